/*
 * Passes each result call on as one signal; an error is logged first, and a null description
 * becomes an empty text.
 */
#include "ForceOffLineCallBack.h"

#include <QDebug>

ForceOffLineCallBack::ForceOffLineCallBack(QObject* parent) : QObject(parent) {}

void ForceOffLineCallBack::OnSuccess()
{
    emit forceOffLineSuccess();
}

void ForceOffLineCallBack::OnError(int code, const char* desc)
{
    const QString text = QString::fromUtf8(desc ? desc : "");
    qDebug() << "ForceOffLineCallBack::onError" << QStringLiteral("强制离线失败") << code << text;
    emit forceOffLineError(code, text);
}
