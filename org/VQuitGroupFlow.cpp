#include "VQuitGroupFlow.h"

#include "VGroupInfo.h"
#include "VGroupMember.h"
#include "VNetworkDBService.h"
#include "VSqlConditions.h"
#include "VTolVaneUser.h"
#include "VUtils.h"

VQuitGroupFlow::VQuitGroupFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VQuitGroupFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    Texts texts{"VQuitGroupFlow",         "onInnerGetMembersSuccess",
                "onInnerGetMembersError", 2013,
                "退出内部群失败",         "退出内部群超时",
                "退出内部群失败",         " --> 尝试重新获取群成员, 剩余次数:"};
    setup(user, service, texts, SLOT(onInnerGetMembersSuccess(QJsonObject)),
          SLOT(onInnerGetMembersError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
    addStep(&m_quitListener, SLOT(onInnerQuitGroupSuccess(QJsonObject)),
            SLOT(onInnerQuitGroupError(int, int, QString, QByteArray)));
}

void VQuitGroupFlow::execute(VGroupInfo* group)
{
    if (!group)
        return;
    Request request;
    request.group = group;
    if (group->memberLoaded() && m_user)
        request.member = group->getMemberById(m_user->id());
    request.peerType = group->peerType();
    request.groupId = group->id();
    enqueue(request);
}

// With the own membership at hand the removal goes out at once on the
// first listener; its answer is taken as the removal's.
void VQuitGroupFlow::sendHead()
{
    Request& request = m_queue.first();
    if (request.member && request.memberId.isEmpty())
        request.memberId = request.member->memberId();
    if (!request.memberId.isEmpty()) {
        sendRemoval(&m_listener);
        return;
    }
    bool ok = false;
    const QString conditions = VSqlConditions(QStringLiteral("g.UserId = %1"))
                                   .arg(m_user ? m_user->id() : QString())
                                   .toString(&ok);
    if (!ok) {
        failNow(VHttpJsonListener::ServerSource, -1, QString::fromUtf8(texts().failureText),
                QByteArray("操作失败"));
        return;
    }
    m_network->getMembers(request.group, conditions, QString(), &m_listener);
}

void VQuitGroupFlow::sendStep(int step)
{
    Q_UNUSED(step)
    sendRemoval(&m_quitListener);
}

void VQuitGroupFlow::sendRemoval(VHttpJsonListener* listener)
{
    m_queue.first().removing = true;
    m_network->removeMember(head().group, head().memberId, listener);
}

const char* VQuitGroupFlow::retryLine() const
{
    if (!m_queue.isEmpty() && m_queue.first().removing)
        return " --> 尝试重新退出群组, 剩余次数:";
    return VQueuedRequestFlow::retryLine();
}

bool VQuitGroupFlow::headGone() const
{
    return !m_queue.isEmpty() && !head().removing && head().group.isNull();
}

void VQuitGroupFlow::onInnerGetMembersSuccess(QJsonObject json)
{
    if (!m_queue.isEmpty() && head().removing && currentStep() == 0) {
        quitDone(json);
        return;
    }
    if (!takeStepReply(json, true))
        return;
    const QJsonObject row = VUtils::getFirstRow(json);
    if (row.isEmpty()) {
        // The server does not list the user in the group: nothing to retry.
        setServerFailureMapped(false);
        failNow(VHttpJsonListener::ServerSource, -1, QStringLiteral("获取群成员数据格式错误"),
                QByteArray(texts().failureText));
        setServerFailureMapped(true);
        return;
    }
    m_queue.first().memberId = row.value(QLatin1String("Id")).toVariant().toString();
    nextStep();
}

void VQuitGroupFlow::onInnerGetMembersError(int errorSource, int code, QString error,
                                            QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VQuitGroupFlow::onInnerQuitGroupSuccess(QJsonObject json)
{
    quitDone(json);
}

void VQuitGroupFlow::quitDone(const QJsonObject& json)
{
    Request request;
    if (!takeHead(json, &request, true))
        return;
    emit quitGroupSuccess(VPeerInfo::VPeerType(request.peerType), request.groupId);
    doExecute();
}

void VQuitGroupFlow::onInnerQuitGroupError(int errorSource, int code, QString error,
                                           QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VQuitGroupFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VQuitGroupFlow::reportError(const Request& request, int code, const QString& error,
                                 const QString& data)
{
    Q_UNUSED(request)
    emit quitGroupError(code, error, data);
}
