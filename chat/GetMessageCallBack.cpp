/*
 * Signals each answer first and calls answered() after it, on success and error alike, so the
 * count moves once per answer.
 */
#include "GetMessageCallBack.h"

#include <QDebug>
#include <QThread>

GetMessageCallBack::GetMessageCallBack(QObject* parent) : VSdkReadCallBack(parent) {}

void GetMessageCallBack::OnSuccess(const std::vector<LocalMessage>& localMsgs)
{
    emit getMessageSuccess(localMsgs);
    answered();
}

void GetMessageCallBack::OnSuccess(std::vector<LocalMessage>&& localMsgs)
{
    if (QThread::currentThread() == thread()) {
        OnSuccess(static_cast<const std::vector<LocalMessage>&>(localMsgs));
        return;
    }
    // The page is moved into the queued call, because the caller's vector may be gone when it
    // runs; the signal and answered() then both happen on this object's thread.
    QMetaObject::invokeMethod(
        this,
        [this, page = std::move(localMsgs)] { OnSuccess(page); },
        Qt::QueuedConnection);
}

void GetMessageCallBack::OnError(int code, const char* desc)
{
    const QString text = QString::fromUtf8(desc ? desc : "");
    qDebug() << "GetMessageCallBack::OnError" << code << text;
    emit getMessageError(code, text);
    answered();
}
