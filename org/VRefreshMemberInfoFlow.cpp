#include "VRefreshMemberInfoFlow.h"

#include <QJsonArray>

#include "VGroupInfo.h"
#include "VGroupMember.h"
#include "VNetworkDBService.h"

VRefreshMemberInfoFlow::VRefreshMemberInfoFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VRefreshMemberInfoFlow::init(VNetworkDBService* service)
{
    Texts texts{"VRefreshMemberInfoFlow",
                "onInnerRefreshMemberInfoSuccess",
                "onInnerRefreshMemberInfoError",
                2092,
                "刷新成员信息失败",
                "获取成员列表超时",
                "获取成员列表失败",
                " --> 尝试重新刷新成员信息, 剩余次数:"};
    // No user: retries need only a reachable server.
    texts.retryNeedsLogin = false;
    setup(nullptr, service, texts, SLOT(onInnerRefreshMemberInfoSuccess(QJsonObject)),
          SLOT(onInnerRefreshMemberInfoError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

void VRefreshMemberInfoFlow::execute(VGroupInfo* group, QString conditions)
{
    if (!group)
        return;
    Request request;
    request.target = group;
    request.conditions = conditions;
    enqueue(request);
}

void VRefreshMemberInfoFlow::sendHead()
{
    m_network->getMembers(head().target, head().conditions, QString(), &m_listener);
}

// Only members the group holds are refilled; none is added or removed.
void VRefreshMemberInfoFlow::onInnerRefreshMemberInfoSuccess(QJsonObject json)
{
    Request request;
    if (!takeHead(json, &request, true))
        return;
    const QJsonArray rows =
        json.value(QLatin1String("Data")).toObject().value(QLatin1String("Rows")).toArray();
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        if (VGroupMember* member =
                request.target->getMemberById(row.value(QLatin1String("UserId")).toString()))
            member->fillInfo(row);
    }
    if (request.target)
        emit refreshMemberInfoSuccess(request.target);
    doExecute();
}

void VRefreshMemberInfoFlow::onInnerRefreshMemberInfoError(int errorSource, int code, QString error,
                                                           QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VRefreshMemberInfoFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

// A failed refresh leaves the group's member list as it was (loaded or not).
void VRefreshMemberInfoFlow::reportError(const Request& request, int code, const QString& error,
                                         const QString& data)
{
    Q_UNUSED(request)
    emit refreshMemberInfoError(code, error, data);
}
