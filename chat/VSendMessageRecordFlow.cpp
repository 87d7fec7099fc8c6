/*
 * Sends message records to the server one at a time from the front of the queue and takes a record
 * off when it succeeds. On a final failure reportError() looks at m_networkFailure: a refused
 * record is logged and left out, while one lost to the network or a time-out goes back to the
 * front and parks the queue. execute() ends the parking when the next record comes.
 */
#include "VSendMessageRecordFlow.h"

#include <QDebug>

#include "VNetworkDBService.h"

VSendMessageRecordFlow::VSendMessageRecordFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VSendMessageRecordFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    static Texts texts{"VSendMessageRecordFlow", "onSendRecordSuccess",
                       "onSendRecordError",      -1,
                       "发送消息失败",           "发送消息超时",
                       "发送消息失败",           "--> 尝试重新发送 剩余次数: "};
    setup(user, service, texts, SLOT(onSendRecordSuccess(QJsonObject)),
          SLOT(onSendRecordError(int, int, QString, QByteArray)), SLOT(onInnerConnectionTimeOut()));
}

void VSendMessageRecordFlow::execute(const VMessageRecord& record)
{
    // Appended before the parking ends, so with A parked and B new the queue is A, B and A goes
    // first.
    m_queue.append(record);
    if (m_parked) {
        m_parked = false;
        doExecute();
        return;
    }
    start();
}

void VSendMessageRecordFlow::sendHead()
{
    const VMessageRecord& r = head();
    m_network->sendMessage(r.roomId, r.messageType, r.message, &m_listener);
}

void VSendMessageRecordFlow::onSendRecordSuccess(QJsonObject json)
{
    VMessageRecord done;
    if (!takeHead(json, &done, true))
        return;
    doExecute();
}

void VSendMessageRecordFlow::onSendRecordError(int errorSource, int code, QString error,
                                               QByteArray data)
{
    // Set before handleError(), because reportError() reads it to choose between dropping the
    // record and keeping it.
    m_networkFailure = errorSource == VHttpJsonListener::NetworkSource;
    handleError(errorSource, code, error, data);
}

void VSendMessageRecordFlow::onInnerConnectionTimeOut()
{
    m_networkFailure = true;
    handleTimeout();
}

void VSendMessageRecordFlow::reportError(const VMessageRecord& record, int code,
                                         const QString& error, const QString& data)
{
    Q_UNUSED(data)
    if (!m_networkFailure) {
        qWarning().noquote() << "VSendMessageRecordFlow: the server refused the record of room"
                             << record.roomId << "message" << record.messageId << ":" << code
                             << error;
        return;
    }
    qWarning().noquote() << "VSendMessageRecordFlow: network error" << code << error
                         << "for the record of room" << record.roomId << "message"
                         << record.messageId << "; sent again with the next record";
    // Put back and parked together, since canSend() would otherwise let the same record go again
    // at once.
    m_queue.prepend(record);
    m_parked = true;
}

bool VSendMessageRecordFlow::canSend() const
{
    return !m_parked && VQueuedRequestFlow::canSend();
}

void VSendMessageRecordFlow::handleCancelled()
{
    m_parked = true;
}
