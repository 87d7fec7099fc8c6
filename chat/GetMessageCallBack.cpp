#include "GetMessageCallBack.h"

#include <QDebug>

GetMessageCallBack::GetMessageCallBack(QObject* parent) : VSdkReadCallBack(parent) {}

void GetMessageCallBack::OnSuccess(const std::vector<LocalMessage>& localMsgs)
{
    emit getMessageSuccess(localMsgs);
    answered();
}

void GetMessageCallBack::OnError(int code, const char* desc)
{
    const QString text = QString::fromUtf8(desc ? desc : "");
    qDebug() << "GetMessageCallBack::OnError" << code << text;
    emit getMessageError(code, text);
    answered();
}
