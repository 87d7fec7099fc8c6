/*
 * Runs a queue of request records one at a time on top of the cycle of VRequestFlow. enqueue
 * appends a record and calls start, sendHead hands the first one to the subclass, and the outcome
 * takes it off again through handleSuccess or reportFailure. The queue is the shared state, and a
 * record's objects are tested again at each stage because they can be destroyed while it waits.
 */
#include "VCloudBaseFlow.h"

#include "VCloudAPIService.h"
#include "VRedaction.h"

VCloudBaseFlow::Record::~Record() = default;

// A QPointer turns null when its object is destroyed, so one lost target out of three makes the
// whole record dead. A record without targets counts as alive.
bool VCloudBaseFlow::Record::alive() const
{
    for (const QPointer<QObject>& target : targets) {
        if (!target)
            return false;
    }
    return true;
}

VCloudBaseFlow::VCloudBaseFlow(QObject* parent) : VRequestFlow(parent) {}

VCloudBaseFlow::~VCloudBaseFlow() = default;

int VCloudBaseFlow::queueSize() const
{
    return m_requests.size();
}

void VCloudBaseFlow::setup(VCloudUser* user, VCloudAPIService* service, Texts texts,
                           const char* successSlot, const char* errorSlot, const char* timeoutSlot)
{
    // Retries need a reachable server only.
    texts.retryNeedsLogin = false;
    cloudUser = user;
    api = service;
    VRequestFlow::setup(nullptr, nullptr, texts, successSlot, errorSlot, timeoutSlot);
}

bool VCloudBaseFlow::enqueue(RecordPtr record)
{
    if (!record || !record->alive())
        return false;
    m_requests.append(std::move(record));
    start();
    return true;
}

void VCloudBaseFlow::sendHead()
{
    sendRecord(*m_requests.first());
}

void VCloudBaseFlow::handleSuccess(const QJsonObject& json)
{
    if (!takeSuccessfulReply(json))
        return;
    // Taken off before the work, so this pointer keeps the record valid even if reportSuccess
    // changes the queue.
    const RecordPtr record = m_requests.takeFirst();
    if (record->alive())
        reportSuccess(*record, json);
    doExecute();
}

VCloudBaseFlow::RecordPtr VCloudBaseFlow::takeHead()
{
    return m_requests.isEmpty() ? RecordPtr() : m_requests.takeFirst();
}

void VCloudBaseFlow::pushFront(RecordPtr record)
{
    if (record && record->alive())
        m_requests.prepend(std::move(record));
}

void VCloudBaseFlow::reportFailure(int code, const QString& error, const QString& data,
                                   int receivedCode, const QString& receivedError)
{
    Q_UNUSED(receivedCode)
    Q_UNUSED(receivedError)
    const RecordPtr record = m_requests.isEmpty() ? RecordPtr() : m_requests.takeFirst();
    // Redacted once, so the error signal and recordFailed both get the cleaned text.
    const QString shown = VRedaction::redactText(data);
    reportError(code, error, shown);
    // Tested after the signal, because its receivers may have destroyed the record's objects.
    if (record && record->alive())
        recordFailed(*record, code, error, shown);
}

void VCloudBaseFlow::recordFailed(Record& record, int code, const QString& error,
                                  const QString& data)
{
    Q_UNUSED(record)
    Q_UNUSED(code)
    Q_UNUSED(error)
    Q_UNUSED(data)
}

void VCloudBaseFlow::clearQueue()
{
    m_requests.clear();
}

void VCloudBaseFlow::dropHead()
{
    if (!m_requests.isEmpty())
        m_requests.removeFirst();
}

bool VCloudBaseFlow::headGone() const
{
    return !m_requests.isEmpty() && !m_requests.first()->alive();
}

bool VCloudBaseFlow::canSend() const
{
    return api != nullptr;
}
