#include "LoginChatServiceCallBack.h"

#include <QDebug>

LoginChatServiceCallBack::LoginChatServiceCallBack(QObject* parent) : QObject(parent) {}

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

void LoginChatServiceCallBack::releaseAfter(int answers)
{
    if (answers <= 0) {
        delete this;
        return;
    }
    m_release.storeRelease(answers);
}

void LoginChatServiceCallBack::answered()
{
    // Answers come on the SDK's threads; the object goes on its own thread.
    if (m_release.loadAcquire() > 0 && m_release.fetchAndSubOrdered(1) == 1)
        deleteLater();
}
