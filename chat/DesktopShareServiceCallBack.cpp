/*
 * Passes each result call on as one signal. The error text is copied into a QString first, so a
 * queued receiver doesn't depend on the SDK's pointer.
 */
#include "DesktopShareServiceCallBack.h"

#include <QDebug>

DesktopShareServiceCallBack::DesktopShareServiceCallBack(QObject* parent) : QObject(parent) {}

void DesktopShareServiceCallBack::OnSuccess()
{
    emit desktopShareSuccess();
}

void DesktopShareServiceCallBack::OnError(int code, const char* desc)
{
    const QString text = QString::fromUtf8(desc ? desc : "");
    qDebug() << "DesktopShareServiceCallBack::OnError" << QStringLiteral("远程演示失败") << code
             << text;
    emit desktopShareError(code, text);
}
