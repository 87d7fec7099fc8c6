/*
 * Asks the server to withdraw the user's confirmation of a memo and then brings the local memo
 * into line. execute() queues the memo, and sendHead() sends its project id with the id of the
 * user's entry. The entry is changed and moved only in the success slot, once takeHead() has
 * accepted the reply.
 */
#include "VCancelProjectSignFlow.h"

#include "VNetworkDBService.h"
#include "VProjectSign.h"

VCancelProjectSignFlow::VCancelProjectSignFlow(QObject* parent) : VMemoSignFlow(parent) {}

void VCancelProjectSignFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VCancelProjectSignFlow",
                             "onCancelProjectSignSuccess",
                             "onCancelProjectSignError",
                             CancelProjectSignErrorCode,
                             "取消确认失败",
                             "取消确认超时",
                             "取消确认失败",
                             " --> 尝试重新取消确认备忘, 剩余次数:"};
    setup(user, network, texts, SLOT(onCancelProjectSignSuccess(QJsonObject)),
          SLOT(onCancelProjectSignError(int, int, QString, QByteArray)),
          SLOT(onConnectionTimeOut()));
}

void VCancelProjectSignFlow::execute(VMemoInfo* memo)
{
    enqueue(VMemoSignRequest{memo});
}

void VCancelProjectSignFlow::sendHead()
{
    VMemoInfo* memo = head().target.data();
    m_network->cancelProjectSign(memo->projectId(), userEntry(memo)->id(), &m_listener);
}

void VCancelProjectSignFlow::onCancelProjectSignSuccess(QJsonObject json)
{
    VMemoSignRequest request;
    if (!takeHead(json, &request, true))
        return;
    VMemoInfo* memo = request.target.data();
    VProjectSign* entry = userEntry(memo);
    // Both states are set before signedCount() is read for the move, so a count taken from the
    // states no longer includes this entry: with three confirmed before, two remain and it goes to
    // place 2.
    entry->setSignState(2);
    entry->setRecordState(0);
    // The first place after the confirmed entries.
    memo->moveProjectSign(entry, memo->signedCount());
    // Sent after the move, so handlers find the memo already updated.
    emit cancelProjectSignSuccess(memo);
    doExecute();
}

void VCancelProjectSignFlow::onCancelProjectSignError(int errorSource, int code, QString error,
                                                      QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VCancelProjectSignFlow::onConnectionTimeOut()
{
    handleTimeout();
}

void VCancelProjectSignFlow::reportError(const VMemoSignRequest& request, int code,
                                         const QString& error, const QString& data)
{
    // The signal carries no memo, so its receivers learn the error but not which request it
    // belongs to.
    Q_UNUSED(request)
    emit cancelProjectSignError(code, error, data);
}
