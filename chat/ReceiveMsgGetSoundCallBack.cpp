#include "ReceiveMsgGetSoundCallBack.h"

#include <QDebug>

ReceiveMsgGetSoundCallBack::ReceiveMsgGetSoundCallBack(QObject* parent) : VSdkReadCallBack(parent) {}

void ReceiveMsgGetSoundCallBack::onSuccess(const char* path, uint32_t duration)
{
    emit getSoundSuccess(QString::fromUtf8(path ? path : ""), duration);
    answered();
}

void ReceiveMsgGetSoundCallBack::onError(int code, const char* desc)
{
    const QString text = QString::fromUtf8(desc ? desc : "");
    qDebug() << "ReceiveMsgGetSoundCallBack::onError" << code << text;
    emit getSoundError(code, text);
    answered();
}
