#include "ReceiveMsgGetImageCallBack.h"

#include <QDebug>

ReceiveMsgGetImageCallBack::ReceiveMsgGetImageCallBack(QObject* parent) : VSdkReadCallBack(parent) {}

void ReceiveMsgGetImageCallBack::OnSuccess(const char* path, uint64_t msgId,
                                           const ImageMetaData& meta, const VMsgLocator& locator)
{
    emit getImageSuccess(QString::fromUtf8(path ? path : ""), msgId, meta, locator);
    answered();
}

void ReceiveMsgGetImageCallBack::OnError(int code, const char* desc)
{
    const QString text = QString::fromUtf8(desc ? desc : "");
    qDebug() << "ReceiveMsgGetImageCallBack::OnError" << code << text;
    emit getImageError(code, text);
    answered();
}
