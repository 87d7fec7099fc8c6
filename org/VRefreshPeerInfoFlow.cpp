#include "VRefreshPeerInfoFlow.h"

#include "VCompanyInfo.h"
#include "VDepartment.h"
#include "VNetworkDBService.h"
#include "VOrgHost.h"
#include "VPeerInfo.h"
#include "VProjectGroup.h"
#include "VProjectInfo.h"
#include "VUtils.h"

namespace {
const char kFailureText[] = "刷新联系人信息失败";
}

VRefreshPeerInfoFlow::VRefreshPeerInfoFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VRefreshPeerInfoFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    static const Texts texts{"VRefreshPeerInfoFlow",
                             "onRefreshPeerInfoSuccess",
                             "onRefreshPeerInfoError",
                             2033,
                             kFailureText,
                             "刷新联系人信息超时",
                             kFailureText,
                             " --> 尝试重新刷新peerinfo ,剩余次数:"};
    setup(user, service, texts, SLOT(onRefreshPeerInfoSuccess(QJsonObject)),
          SLOT(onRefreshPeerInfoError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

void VRefreshPeerInfoFlow::setOrgHost(VOrgHost* host)
{
    m_host = host;
}

bool VRefreshPeerInfoFlow::isServedType(int peerType)
{
    switch (peerType) {
        case VPeerInfo::Common:
        case VPeerInfo::Member:
        case VPeerInfo::BlackContact:
        case VPeerInfo::Friend:
        case VPeerInfo::Company:
        case VPeerInfo::Group:
        case VPeerInfo::ProjectGroup:
        case VPeerInfo::Department:
            return true;
        default:
            return false;
    }
}

void VRefreshPeerInfoFlow::execute(VPeerInfo* peer)
{
    if (peer)
        enqueue(Request{peer});
}

// A peer of a type this flow does not re-read (spaces) is dropped unanswered.
bool VRefreshPeerInfoFlow::headGone() const
{
    return VQueuedRequestFlow::headGone() ||
           (!m_queue.isEmpty() && !isServedType(m_queue.first().target->peerType()));
}

void VRefreshPeerInfoFlow::sendHead()
{
    VPeerInfo* peer = head().target;
    const QString id = peer->id();
    switch (peer->peerType()) {
        case VPeerInfo::Friend:
            m_network->getFriendByConditions(id, &m_listener);
            break;
        case VPeerInfo::Company:
            m_network->getCompaniesByConditions(id, &m_listener);
            break;
        case VPeerInfo::Group:
            m_network->getGroupByConditions(id, &m_listener);
            break;
        case VPeerInfo::ProjectGroup:
            m_network->getProjectGroupByConditions(id, &m_listener);
            break;
        case VPeerInfo::Department:
            m_network->getDepartmentByConditions(id, &m_listener);
            break;
        default:
            m_network->getPeerInfoByConditions(id, &m_listener);
            break;
    }
}

void VRefreshPeerInfoFlow::onRefreshPeerInfoSuccess(QJsonObject json)
{
    if (!takeStepReply(json))
        return;
    const QJsonObject row = VUtils::getFirstRow(json);
    if (row.isEmpty()) {
        // A good answer without the peer is the peer's failure.
        handleError(VHttpJsonListener::ServerSource, json.value(QLatin1String("Code")).toInt(),
                    json.value(QLatin1String("Error")).toString(), VUtils::toJsonBytes(json));
        return;
    }
    const QPointer<VPeerInfo> peer = m_queue.takeFirst().target;
    peer->fillInfo(row);
    if (peer) {
        const int result = attach(peer, row);
        if (peer)
            emit refreshPeerInfoSuccess(peer, result);
    }
    doExecute();
}

int VRefreshPeerInfoFlow::attach(VPeerInfo* peer, const QJsonObject& row)
{
    if (!m_host)
        return 0;
    if (peer->peerType() == VPeerInfo::ProjectGroup) {
        auto* group = qobject_cast<VProjectGroup*>(peer);
        if (!group || group->owner())
            return 0;
        VProjectInfo* project =
            m_host->cachedProject(row.value(QLatin1String("ProjectId")).toString());
        if (!project)
            return -1;
        project->addProjectGroup(group, -1);
        m_host->refreshProjectGroupList(project);
        return 0;
    }
    if (peer->peerType() == VPeerInfo::Department) {
        auto* department = qobject_cast<VDepartment*>(peer);
        if (!department || department->company())
            return 0;
        VCompanyInfo* company =
            m_host->cachedCompany(row.value(QLatin1String("CompanyId")).toString());
        if (!company)
            return -1;
        department->setCompany(company);
        const QString parentId = row.value(QLatin1String("ParentId")).toVariant().toString();
        if (parentId != QLatin1String("-1")) {
            if (VDepartment* parent = company->getDepartment(parentId)) {
                m_host->addDepartment(parent, department, -2);
                m_host->refreshDepartment(parent);
            } else {
                company->addDepartment(department);
                m_host->refreshCompanyOrganization(company);
            }
        } else if (company->root() != department) {
            if (VDepartment* oldRoot = company->root())
                m_host->removePeerFomrCache(oldRoot);
            company->setRoot(department);
            m_host->addPeerToCache(department);
            m_host->refreshCompanyOrganization(company);
        }
    }
    return 0;
}

void VRefreshPeerInfoFlow::onRefreshPeerInfoError(int errorSource, int code, QString error,
                                                  QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VRefreshPeerInfoFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VRefreshPeerInfoFlow::reportError(const Request& request, int code, const QString& error,
                                       const QString& data)
{
    if (request.target)
        emit refreshPeerInfoError(request.target, code, error, data);
}

// Every queued peer that still exists hears of the cancellation.
void VRefreshPeerInfoFlow::handleCancelled()
{
    const QList<Request> dropped = m_queue;
    m_queue.clear();
    for (const Request& request : dropped) {
        if (request.target)
            emit refreshPeerInfoError(request.target, 2033, QString::fromUtf8(kFailureText),
                                      QString::fromUtf8(kFailureText));
    }
}
