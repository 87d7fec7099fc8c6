#include "SendMsgChatServiceCallBack.h"

#include <QDebug>

SendMsgChatServiceCallBack::SendMsgChatServiceCallBack(QObject* parent) : VSdkReadCallBack(parent) {}

void SendMsgChatServiceCallBack::onSuccess(const VMsgLocator& locator, uint64_t msgId)
{
    emit sendMsgSuccess(locator, msgId);
    answered();
}

void SendMsgChatServiceCallBack::onError(int code, const char* desc)
{
    const QString text = QString::fromUtf8(desc ? desc : "");
    qDebug() << "SendMsgChatServiceCallBack::onError" << QStringLiteral("消息发送失败:") << code
             << text;
    emit sendMsgError(code, text);
    answered();
}
