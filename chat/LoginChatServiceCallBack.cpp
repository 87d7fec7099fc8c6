/*
 * Signals the outcome first and calls answered() last, on success and error alike; after that call
 * nothing here touches the object again.
 */
#include "LoginChatServiceCallBack.h"

#include <QDebug>

LoginChatServiceCallBack::LoginChatServiceCallBack(QObject* parent) : VSdkReadCallBack(parent) {}

void LoginChatServiceCallBack::OnSuccess()
{
    emit loginSuccess();
    answered();
}

void LoginChatServiceCallBack::OnError(int code, const char* desc)
{
    const QString text = QString::fromUtf8(desc ? desc : "");
    qDebug() << "LoginChatServiceCallBack::OnError" << QStringLiteral("登录失败：") << code << text;
    emit loginError(code, text);
    answered();
}
