/*
 * Signals the outcome, then reports it with answered(), once per result call, so that the count of
 * awaited answers comes out even on errors too.
 */
#include "LogoutChatServiceCallBack.h"

#include <QDebug>

LogoutChatServiceCallBack::LogoutChatServiceCallBack(QObject* parent) : VSdkReadCallBack(parent) {}

void LogoutChatServiceCallBack::OnSuccess()
{
    emit logoutSuccess();
    answered();
}

void LogoutChatServiceCallBack::OnError(int code, const char* desc)
{
    const QString text = QString::fromUtf8(desc ? desc : "");
    qDebug() << "LogoutChatServiceCallBack::OnError" << QStringLiteral("登出失败：") << code
             << text;
    emit logoutError(code, text);
    answered();
}
