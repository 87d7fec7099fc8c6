/*
 * Runs account requests one at a time, first in, first out, on top of VRequestFlow. An item stays
 * at the head while its request is under way and leaves on its reply, on its failure or when the
 * queue is cleared.
 */
#include "VAccountRequestFlow.h"

VAccountRequestFlow::VAccountRequestFlow(QObject* parent) : VRequestFlow(parent) {}

int VAccountRequestFlow::queueSize() const
{
    return m_queue.size();
}

void VAccountRequestFlow::setup(VTolVaneUser* user, VNetworkDBService* service, Texts texts,
                                const char* successSlot, const char* errorSlot,
                                const char* timeoutSlot)
{
    texts.lateErrorsWithoutData = true;
    VRequestFlow::setup(user, service, texts, successSlot, errorSlot, timeoutSlot);
}

void VAccountRequestFlow::enqueue(const QVariant& item)
{
    m_queue.append(item);
    start();
}

void VAccountRequestFlow::sendHead()
{
    sendItem(m_queue.first());
}

void VAccountRequestFlow::handleSuccess(const QJsonObject& json)
{
    if (!takeReply(json))
        return;
    // Removed before the report, so queueSize no longer counts it in the handler.
    const QVariant item = m_queue.takeFirst();
    reportSuccess(item, json);
    doExecute();
}

void VAccountRequestFlow::reportFailure(int code, const QString& error, const QString& data,
                                        int receivedCode, const QString& receivedError)
{
    Q_UNUSED(receivedCode)
    Q_UNUSED(receivedError)
    reportError(code, error, data);
    // The error report may have emptied the queue, and removeFirst needs an item.
    if (!m_queue.isEmpty())
        m_queue.removeFirst();
}

void VAccountRequestFlow::clearQueue()
{
    m_queue.clear();
}
