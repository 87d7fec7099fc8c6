#include "VRemoveMembersFlow.h"

#include "VGroupInfo.h"
#include "VGroupMember.h"
#include "VNetworkDBService.h"

VRemoveMembersFlow::VRemoveMembersFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VRemoveMembersFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    Texts texts{"VRemoveMembersFlow",        "onInnerRemoveMembersSuccess",
                "onInnerRemoveMembersError", 2011,
                "移除内部群成员失败",        "移除内部群成员超时",
                "移除内部群成员失败",        "--> 尝试重新删除成员 , 剩余次数:"};
    // A cancellation from outside reports every queued group (2011).
    texts.cancelRule = CancelReportsQueue;
    setup(user, service, texts, SLOT(onInnerRemoveMembersSuccess(QJsonObject)),
          SLOT(onInnerRemoveMembersError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
    setNetworkFailureData(ReceivedData);
}

quint64 VRemoveMembersFlow::lastQueued() const
{
    return m_serial;
}

quint64 VRemoveMembersFlow::reporting() const
{
    return m_reporting;
}

void VRemoveMembersFlow::execute(VGroupInfo* group, QStringList memberIds)
{
    if (memberIds.isEmpty())
        return;
    Request request;
    request.target = group;
    request.memberIds = memberIds;
    request.serial = ++m_serial;
    enqueue(request);
}

void VRemoveMembersFlow::executeMember(VGroupMember* member)
{
    if (!member)
        return;
    Request request;
    request.target = member->group();
    request.member = member;
    request.serial = ++m_serial;
    enqueue(request);
}

void VRemoveMembersFlow::executeByPeer(VGroupInfo* group, VPeerInfo* peer)
{
    if (group)
        executeMember(group->getMemberByInfo(peer));
}

void VRemoveMembersFlow::sendHead()
{
    const Request& request = head();
    if (request.member) {
        m_network->removeMember(request.target, request.member->memberId(), &m_listener);
    } else if (!request.memberIds.isEmpty()) {
        m_network->removeMembers(request.target, request.memberIds, &m_listener);
    } else {
        // The one member went away before it was sent: nothing the network
        // could mend, so it is reported at once.
        setServerFailureMapped(false);
        failNow(VHttpJsonListener::ServerSource, -1, QStringLiteral("数据为空"),
                QByteArray("移除群成员失败"));
        setServerFailureMapped(true);
    }
}

void VRemoveMembersFlow::onInnerRemoveMembersSuccess(QJsonObject json)
{
    Request request;
    if (!takeHead(json, &request, true))
        return;
    if (request.member) {
        request.target->removeMember(request.member);
    } else {
        for (const QString& id : qAsConst(request.memberIds)) {
            if (VGroupMember* member = request.target->getMemberByMemberId(id))
                request.target->removeMember(member);
        }
    }
    m_reporting = request.serial;
    emit removeMembersSuccess(request.target);
    m_reporting = 0;
    doExecute();
}

void VRemoveMembersFlow::onInnerRemoveMembersError(int errorSource, int code, QString error,
                                                   QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VRemoveMembersFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VRemoveMembersFlow::reportError(const Request& request, int code, const QString& error,
                                     const QString& data)
{
    m_reporting = request.serial;
    emit removeMembersError(code, error, data, request.target);
    m_reporting = 0;
}
