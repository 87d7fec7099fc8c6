#include "VGetMembersFlow.h"

#include <QDebug>
#include <QJsonArray>

#include "VGroupInfo.h"
#include "VGroupMember.h"
#include "VNetworkDBService.h"

namespace {
const char kFailureText[] = "获取成员列表失败";
}

VGetMembersFlow::VGetMembersFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VGetMembersFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    static const Texts texts{"VGetMembersFlow",
                             "onInnerGetMembersSuccess",
                             "onInnerGetMembersError",
                             2010,
                             kFailureText,
                             "获取成员列表超时",
                             kFailureText,
                             " --> 尝试重新获取成员,剩余次数:"};
    setup(user, service, texts, SLOT(onInnerGetMembersSuccess(QJsonObject)),
          SLOT(onInnerGetMembersError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

QString VGetMembersFlow::pageClause(int offset)
{
    return QStringLiteral(" limit %1,%2").arg(offset).arg(int(PageSize));
}

int VGetMembersFlow::abortAll()
{
    return stopAll();
}

void VGetMembersFlow::execute(VGroupInfo* group)
{
    if (!group)
        return;
    if (group->peerType() == VPeerInfo::Project) {
        qDebug() << "VGetMembersFlow::execute"
                 << "项目下面没有成员，不能获取" << group->name() << group->id();
        return;
    }
    group->setMemberLoadState(2);
    Request request;
    request.target = group;
    request.page = pageClause(0);
    enqueue(request);
}

void VGetMembersFlow::sendHead()
{
    const Request& request = head();
    // A full fetch confirms its members afresh: earlier marks do not count.
    if (request.offset == 0) {
        for (int i = 0; i < request.target->memberCount(); ++i) {
            if (VGroupMember* member = request.target->getMembers(i))
                member->setRefreshed(false);
        }
    }
    m_network->getMembers(request.target, QString(), request.page, &m_listener);
}

void VGetMembersFlow::onInnerGetMembersSuccess(QJsonObject json)
{
    if (!takeStepReply(json, true))
        return;
    Request& request = m_queue.first();
    VGroupInfo* group = request.target;
    const QJsonArray rows =
        json.value(QLatin1String("Data")).toObject().value(QLatin1String("Rows")).toArray();
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        const bool byRecord = row.value(QLatin1String("MemberType")).toInt() == 0;
        VGroupMember* member =
            byRecord ? group->getMemberByMemberId(row.value(QLatin1String("Id")).toString())
                     : group->getMemberById(row.value(QLatin1String("UserId")).toString());
        if (member)
            member->fillInfo(row);
        else
            member = group->addMember(row, -1);
        if (member)
            member->setRefreshed(true);
    }
    if (rows.size() >= PageSize) {
        request.offset += PageSize;
        request.page = pageClause(request.offset);
        doExecute();
        return;
    }
    QList<VGroupMember*> stale;
    for (int i = 0; i < group->memberCount(); ++i) {
        VGroupMember* member = group->getMembers(i);
        if (member && !member->refreshed())
            stale << member;
    }
    for (VGroupMember* member : stale)
        group->removeMember(member);
    group->setMemberLoadState(3);
    const QPointer<VGroupInfo> done = m_queue.takeFirst().target;
    emit getMembersSuccess(done);
    doExecute();
}

void VGetMembersFlow::onInnerGetMembersError(int errorSource, int code, QString error,
                                             QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetMembersFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VGetMembersFlow::reportError(const Request& request, int code, const QString& error,
                                  const QString& data)
{
    if (request.target)
        request.target->setMemberLoadState(0);
    emit getMembersError(code, error, data);
}

// Every queued group goes back to not loaded; one error for them all.
void VGetMembersFlow::handleCancelled()
{
    const QList<Request> dropped = m_queue;
    m_queue.clear();
    for (const Request& request : dropped) {
        if (request.target)
            request.target->setMemberLoadState(0);
    }
    emit getMembersError(2010, QString::fromUtf8(kFailureText), QStringLiteral("操作失败"));
}
