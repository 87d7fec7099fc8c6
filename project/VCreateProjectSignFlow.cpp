/*
 * Queues confirmations of memos by the current user's sign entry. Only the memo is stored in a
 * request; the entry is looked up through userEntry when sending and again on success. The entry's
 * state changes only after the reply has been accepted, so a failed confirmation leaves the memo
 * as it was.
 */
#include "VCreateProjectSignFlow.h"

#include "VNetworkDBService.h"
#include "VProjectSign.h"

VCreateProjectSignFlow::VCreateProjectSignFlow(QObject* parent) : VMemoSignFlow(parent) {}

void VCreateProjectSignFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VCreateProjectSignFlow",
                             "onCreateProjectSignSuccess",
                             "onCreateProjectSignError",
                             CreateProjectSignErrorCode,
                             "确认失败",
                             "确认超时",
                             "确认失败",
                             " --> 尝试重新确认备忘, 剩余次数:"};
    setup(user, network, texts, SLOT(onCreateProjectSignSuccess(QJsonObject)),
          SLOT(onCreateProjectSignError(int, int, QString, QByteArray)),
          SLOT(onConnectionTimeOut()));
}

void VCreateProjectSignFlow::execute(VMemoInfo* memo)
{
    enqueue(VMemoSignRequest{memo});
}

void VCreateProjectSignFlow::sendHead()
{
    // The entry is turned into JSON at this moment, so changes made to it while the request waited
    // are sent too.
    VMemoInfo* memo = head().target.data();
    m_network->createProjectSign(memo->projectId(), userEntry(memo)->getJson(), &m_listener);
}

void VCreateProjectSignFlow::onCreateProjectSignSuccess(QJsonObject json)
{
    VMemoSignRequest request;
    if (!takeHead(json, &request, true))
        return;
    VMemoInfo* memo = request.target.data();
    // Looked up again and not kept from sendHead, as the memo's entries may have changed while the
    // request ran.
    VProjectSign* entry = userEntry(memo);
    entry->setSignState(1);
    entry->setRecordState(0);
    // Index 0 puts the confirmed entry at the front of the memo's list.
    memo->moveProjectSign(entry, 0);
    // Emitted after the state and order are set, so receivers read the finished memo.
    emit createProjectSignSuccess(memo, json);
    doExecute();
}

void VCreateProjectSignFlow::onCreateProjectSignError(int errorSource, int code, QString error,
                                                      QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VCreateProjectSignFlow::onConnectionTimeOut()
{
    handleTimeout();
}

void VCreateProjectSignFlow::reportError(const VMemoSignRequest& request, int code,
                                         const QString& error, const QString& data)
{
    Q_UNUSED(request)
    emit createProjectSignError(code, error, data);
}
