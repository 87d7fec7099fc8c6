#include "VGetVerifyApplyFlow.h"

#include <QJsonArray>

#include "VGroupService.h"
#include "VNetworkDBService.h"
#include "VOrgHost.h"
#include "VProjectService.h"
#include "VTolVaneUser.h"

namespace {
const char kFailureText[] = "获取验证申请列表失败";
}

VGetVerifyApplyFlow::VGetVerifyApplyFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VGetVerifyApplyFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    // A time-out reports as a server failure of the flow.
    static const Texts texts{"VGetVerifyApplyFlow",
                             "onGetVerifyApplySuccess",
                             "onGetVerifyApplyError",
                             2023,
                             kFailureText,
                             kFailureText,
                             "操作失败",
                             " --> 尝试重新获取验证申请, 剩余次数:"};
    setup(user, service, texts, SLOT(onGetVerifyApplySuccess(QJsonObject)),
          SLOT(onGetVerifyApplyError(int, int, QString, QByteArray)),
          SLOT(onGetVerifyApplyTimeOut()));
    setTimeoutCode(2023);
    if (stepListener(1) != &m_groupListener)
        addStep(&m_groupListener, SLOT(onGetGroupInfosSuccess(QJsonObject)),
                SLOT(onGetVerifyApplyError(int, int, QString, QByteArray)));
}

void VGetVerifyApplyFlow::setOrgHost(VOrgHost* host)
{
    m_host = host;
}

void VGetVerifyApplyFlow::execute(int peerType, QString conditions)
{
    Request request;
    request.peerType = peerType;
    request.conditions = conditions;
    enqueue(request);
}

void VGetVerifyApplyFlow::sendHead()
{
    m_network->getVerifyApply(head().conditions, &m_listener);
}

void VGetVerifyApplyFlow::sendStep(int step)
{
    Q_UNUSED(step)
    const QString token = m_user ? m_user->getToken() : QString();
    const QString userId = m_user ? m_user->id() : QString();
    if (head().peerType == VPeerInfo::Project)
        m_network->getProjectService()->getProjectsByConditions(
            token, userId, QStringLiteral("p.Id in (%1)").arg(head().unknownIds), &m_groupListener);
    else
        m_network->getGroupService()->getGroupsByConditions(
            token, userId, QStringLiteral("Id in (%1)").arg(head().unknownIds), &m_groupListener);
}

void VGetVerifyApplyFlow::onGetVerifyApplySuccess(QJsonObject json)
{
    if (!takeStepReply(json))
        return;
    Request& request = m_queue.first();
    request.data = json.value(QLatin1String("Data")).toObject();
    const int peerType = request.peerType;
    request.unknownIds =
        m_host ? m_host->getNewGroupsFromApplies(VPeerInfo::VPeerType(peerType), request.data)
               : QString();
    // Only projects and groups are fetched; a list naming other unknown
    // peers (a company) is reported as it is.
    if (request.unknownIds.isEmpty() ||
        (peerType != VPeerInfo::Project && peerType != VPeerInfo::Group)) {
        report(m_queue.takeFirst());
        doExecute();
        return;
    }
    nextStep();
}

void VGetVerifyApplyFlow::onGetGroupInfosSuccess(QJsonObject json)
{
    if (!takeStepReply(json))
        return;
    const Request request = m_queue.takeFirst();
    const QJsonArray rows =
        json.value(QLatin1String("Data")).toObject().value(QLatin1String("Rows")).toArray();
    if (m_host) {
        for (const QJsonValue& value : rows) {
            if (request.peerType == VPeerInfo::Project)
                m_host->projectFromRow(value.toObject());
            else
                m_host->groupFromRow(value.toObject());
        }
    }
    report(request);
    doExecute();
}

void VGetVerifyApplyFlow::report(const Request& request)
{
    emit getVerifyApplySuccess(VPeerInfo::VPeerType(request.peerType), request.data);
}

void VGetVerifyApplyFlow::onGetVerifyApplyError(int errorSource, int code, QString error,
                                                QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetVerifyApplyFlow::onGetVerifyApplyTimeOut()
{
    handleTimeout();
}

void VGetVerifyApplyFlow::reportError(const Request& request, int code, const QString& error,
                                      const QString& data)
{
    Q_UNUSED(request)
    emit getVerifyApplyError(code, error, data);
}
