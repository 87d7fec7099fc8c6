#include "SyncMessageCallBack.h"

#include <QDebug>

SyncMessageCallBack::SyncMessageCallBack(QObject* parent) : VSdkReadCallBack(parent) {}

void SyncMessageCallBack::OnSuccess()
{
    emit success();
    answered();
}

void SyncMessageCallBack::OnError(int code, const char* desc)
{
    const QString text = QString::fromUtf8(desc ? desc : "");
    qDebug() << "SyncMessageCallBack::OnError" << code << text;
    emit error(code, text);
    answered();
}
