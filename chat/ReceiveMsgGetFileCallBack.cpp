#include "ReceiveMsgGetFileCallBack.h"

#include <QDebug>

ReceiveMsgGetFileCallBack::ReceiveMsgGetFileCallBack(QObject* parent) : QObject(parent) {}

void ReceiveMsgGetFileCallBack::OnSuccess(const char* path)
{
    emit getFileSuccess(QString::fromUtf8(path ? path : ""));
}

void ReceiveMsgGetFileCallBack::OnError(int code, const char* desc)
{
    const QString text = QString::fromUtf8(desc ? desc : "");
    emit getFileError(code, text);
    qDebug() << "ReceiveMsgGetFileCallBack::OnError" << QStringLiteral("接收文件失败") << code
             << text;
}
