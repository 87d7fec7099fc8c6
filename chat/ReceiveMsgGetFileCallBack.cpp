#include "ReceiveMsgGetFileCallBack.h"

#include <QDebug>

ReceiveMsgGetFileCallBack::ReceiveMsgGetFileCallBack(QObject* parent) : VSdkReadCallBack(parent) {}

void ReceiveMsgGetFileCallBack::OnSuccess(const char* path)
{
    emit getFileSuccess(QString::fromUtf8(path ? path : ""));
    answered();
}

void ReceiveMsgGetFileCallBack::OnError(int code, const char* desc)
{
    const QString text = QString::fromUtf8(desc ? desc : "");
    qDebug() << "ReceiveMsgGetFileCallBack::OnError" << QStringLiteral("接收文件失败") << code
             << text;
    emit getFileError(code, text);
    answered();
}
