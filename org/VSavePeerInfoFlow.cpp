/*
 * Saves edited peers through a queue, choosing the server call by the peer's type. execute stores
 * the peer with its flag, sendHead sends the front entry or fails it at once when its type or
 * class does not fit, and the slots named in init receive the outcome. On success the entry is
 * taken, signalled and followed by the next one; errors and timeouts pass to the base class and
 * come out through reportError.
 */
#include "VSavePeerInfoFlow.h"

#include "VFriendInfo.h"
#include "VNetworkDBService.h"
#include "VProjectGroup.h"
#include "VProjectInfo.h"

namespace {
const char kFailureText[] = "保存联系人信息失败";
}

VSavePeerInfoFlow::VSavePeerInfoFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VSavePeerInfoFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    Texts texts{"VSavePeerInfoFlow",   "onSavePeerInfoSuccess",
                "onSavePeerInfoError", -1,
                kFailureText,          "保存联系人信息超时",
                kFailureText,          " --> 尝试重新保存peer信息, 剩余次数:"};
    // A cancellation from outside reports every queued peer (-1, failure text, "操作失败").
    texts.cancelRule = CancelReportsQueue;
    setup(user, service, texts, SLOT(onSavePeerInfoSuccess(QJsonObject)),
          SLOT(onSavePeerInfoError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
    // The flow has no failure code of its own: a server -1 is reported as it came.
    setServerFailureMapped(false);
}

void VSavePeerInfoFlow::execute(VPeerInfo* peer, bool flag)
{
    if (!peer)
        return;
    Request request;
    request.target = peer;
    request.flag = flag;
    enqueue(request);
}

void VSavePeerInfoFlow::sendHead()
{
    VPeerInfo* peer = head().target;
    switch (peer->peerType()) {
        case VPeerInfo::Friend:
            // The type value and the actual class must agree: a peer that says Friend but is no
            // VFriendInfo leaves the switch and ends in the type error at the bottom.
            if (auto* info = qobject_cast<VFriendInfo*>(peer)) {
                m_network->modifyContact(info, &m_listener);
                return;
            }
            break;
        case VPeerInfo::Project:
            if (auto* project = qobject_cast<VProjectInfo*>(peer)) {
                m_network->modifyProject(project, head().flag, &m_listener);
                return;
            }
            break;
        case VPeerInfo::Group:
            m_network->modifyGroup(peer, &m_listener);
            return;
        case VPeerInfo::ProjectGroup: {
            // Without its project nothing can be sent: reported at once, not retried.
            auto* group = qobject_cast<VProjectGroup*>(peer);
            if (!group || !group->owner()) {
                failNow(VHttpJsonListener::ServerSource, -1, QStringLiteral("参数不合法"),
                        QByteArray(kFailureText));
                return;
            }
            m_network->modifyProjectGroupInfo(group, &m_listener);
            return;
        }
        default:
            break;
    }
    failNow(VHttpJsonListener::ServerSource, -1, QStringLiteral("类型不正确"),
            QByteArray(kFailureText));
}

void VSavePeerInfoFlow::onSavePeerInfoSuccess(QJsonObject json)
{
    Request request;
    if (!takeHead(json, &request, true))
        return;
    // Guarded because a slot run by the first signal may delete the peer; the project signal is
    // then skipped, while doExecute still runs.
    const QPointer<VPeerInfo> peer = request.target;
    emit savePeerInfoSuccess(peer);
    if (peer && peer->peerType() == VPeerInfo::Project)
        emit saveProjectInfoSuccess(peer->id(), peer->name());
    doExecute();
}

void VSavePeerInfoFlow::onSavePeerInfoError(int errorSource, int code, QString error,
                                            QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VSavePeerInfoFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VSavePeerInfoFlow::reportError(const Request& request, int code, const QString& error,
                                    const QString& data)
{
    // With the peer gone there is nothing to name in the signal, so the error is dropped silently.
    if (request.target)
        emit savePeerInfoError(request.target, code, error, data);
}
