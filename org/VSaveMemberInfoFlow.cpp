/*
 * Queues edited members and posts the one at the front: execute adds an entry, sendHead sends it,
 * and the outcome arrives in one of the three slots registered in init. Success takes the entry
 * off, signals it and starts the next; errors and timeouts go to the base class's handling and
 * come out through reportError.
 */
#include "VSaveMemberInfoFlow.h"

#include "VGroupInfo.h"
#include "VGroupMember.h"
#include "VNetworkDBService.h"

VSaveMemberInfoFlow::VSaveMemberInfoFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VSaveMemberInfoFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    Texts texts{"VSaveMemberInfoFlow",   "onSaveMemberInfoSuccess",
                "onSaveMemberInfoError", 2027,
                "保存成员信息失败",      "保存成员信息超时",
                "保存成员信息失败",      " --> 尝试重新保存成员信息, 剩余次数:"};
    // A cancellation from outside reports every queued member (2027).
    texts.cancelRule = CancelReportsQueue;
    setup(user, service, texts, SLOT(onSaveMemberInfoSuccess(QJsonObject)),
          SLOT(onSaveMemberInfoError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

void VSaveMemberInfoFlow::execute(VGroupMember* member)
{
    if (member)
        enqueue(Request{member});
}

// Members of other groups than groups and project groups are not posted and
// so fail at once.
void VSaveMemberInfoFlow::sendHead()
{
    VGroupMember* member = head().target;
    // The JSON is built here, not in execute, so edits made while the entry waited are sent too.
    m_network->modifyMember(member->group(), member->getJson(), &m_listener);
}

void VSaveMemberInfoFlow::onSaveMemberInfoSuccess(QJsonObject json)
{
    Request request;
    if (!takeHead(json, &request, true))
        return;
    // The target is a guarded pointer, so the signal carries null when the member was destroyed
    // before the reply.
    emit saveMemberInfoSuccess(request.target);
    doExecute();
}

void VSaveMemberInfoFlow::onSaveMemberInfoError(int errorSource, int code, QString error,
                                                QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VSaveMemberInfoFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VSaveMemberInfoFlow::reportError(const Request& request, int code, const QString& error,
                                      const QString& data)
{
    emit saveMemberInfoError(code, error, data, request.target ? request.target->group() : nullptr);
}
