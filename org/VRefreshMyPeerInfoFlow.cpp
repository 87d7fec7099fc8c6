#include "VRefreshMyPeerInfoFlow.h"

#include "VNetworkDBService.h"
#include "VSqlConditions.h"
#include "VUtils.h"

VRefreshMyPeerInfoFlow::VRefreshMyPeerInfoFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VRefreshMyPeerInfoFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    static const Texts texts{"VRefreshMyPeerInfoFlow",   "onRefreshMyPeerInfoSuccess",
                             "onRefreshMyPeerInfoError", 2033,
                             "刷新联系人信息失败",       "刷新联系人信息超时",
                             "刷新联系人信息失败",       " --> 尝试重新刷新peerinfo ,剩余次数:"};
    setup(user, service, texts, SLOT(onRefreshMyPeerInfoSuccess(QJsonObject)),
          SLOT(onRefreshMyPeerInfoError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

bool VRefreshMyPeerInfoFlow::isServedType(int peerType)
{
    switch (peerType) {
        case VPeerInfo::Friend:
        case VPeerInfo::Company:
        case VPeerInfo::Project:
        case VPeerInfo::Space:
        case VPeerInfo::BlackContact:
        case VPeerInfo::AttentionSpace:
            return true;
        default:
            return false;
    }
}

QString VRefreshMyPeerInfoFlow::conditions(int peerType, const QString& peerId)
{
    const char* column = nullptr;
    switch (peerType) {
        case VPeerInfo::Friend:
            column = "c.ContactId = %1";
            break;
        case VPeerInfo::Company:
            column = "e.CompanyId = %1";
            break;
        case VPeerInfo::Space:
        case VPeerInfo::AttentionSpace:
            column = "sm.SpaceId = %1";
            break;
        case VPeerInfo::BlackContact:
            column = "b.BlackUserId = %1";
            break;
        default:
            return QString();
    }
    bool ok = false;
    const QString text = VSqlConditions(QLatin1String(column)).arg(peerId).toString(&ok);
    return ok ? text : QString();
}

void VRefreshMyPeerInfoFlow::execute(int peerType, QString peerId, int sourceType)
{
    Request request;
    request.peerType = peerType;
    request.peerId = peerId;
    request.sourceType = sourceType;
    enqueue(request);
}

bool VRefreshMyPeerInfoFlow::headGone() const
{
    return !m_queue.isEmpty() && !isServedType(m_queue.first().peerType);
}

void VRefreshMyPeerInfoFlow::sendHead()
{
    const Request& request = head();
    if (request.peerType == VPeerInfo::Project) {
        if (request.sourceType == MobileProjectQuery)
            m_network->getProjectsByConditionsOfMobile(request.peerId, QString(), &m_listener);
        else
            m_network->getMyProjectInfo(request.peerId, &m_listener);
        return;
    }
    const QString text = conditions(request.peerType, request.peerId);
    if (text.isEmpty())
        return;  // not posted: failed at once
    switch (request.peerType) {
        case VPeerInfo::Friend:
            m_network->getFriendList(text, &m_listener);
            break;
        case VPeerInfo::Company:
            m_network->getCompanyList(text, &m_listener);
            break;
        case VPeerInfo::Space:
            m_network->getSpaceList(text, &m_listener);
            break;
        case VPeerInfo::BlackContact:
            m_network->getBlackContacts(text, &m_listener);
            break;
        case VPeerInfo::AttentionSpace:
            m_network->getUserAttentionSpaces(request.sourceType, text, &m_listener);
            break;
        default:
            break;
    }
}

void VRefreshMyPeerInfoFlow::onRefreshMyPeerInfoSuccess(QJsonObject json)
{
    if (!takeStepReply(json))
        return;
    const QJsonObject row = VUtils::getFirstRow(json);
    Request& request = m_queue.first();
    if (row.isEmpty() && request.peerType == VPeerInfo::Project && request.switchAllowed) {
        // Asked once more with the other project query.
        request.switchAllowed = false;
        request.sourceType = request.sourceType == MobileProjectQuery ? 10 : MobileProjectQuery;
        doExecute();
        return;
    }
    const Request done = m_queue.takeFirst();
    if (row.isEmpty())
        emit refreshMyPeerInfoSuccess(-1, VPeerInfo::VPeerType(done.peerType), done.peerId, json);
    else
        emit refreshMyPeerInfoSuccess(0, VPeerInfo::VPeerType(done.peerType), done.peerId, row);
    doExecute();
}

void VRefreshMyPeerInfoFlow::onRefreshMyPeerInfoError(int errorSource, int code, QString error,
                                                      QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VRefreshMyPeerInfoFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VRefreshMyPeerInfoFlow::reportError(const Request& request, int code, const QString& error,
                                         const QString& data)
{
    Q_UNUSED(request)
    emit refreshMyPeerInfoError(code, error, data);
}
