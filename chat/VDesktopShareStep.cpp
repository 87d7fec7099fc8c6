#include "VDesktopShareStep.h"

#include "VChatRoom.h"
#include "VNetworkDBService.h"
#include "VSqlConditions.h"
#include "VUtils.h"

VDesktopShareStep::VDesktopShareStep(Kind kind, QObject* parent)
    : VQueuedRequestFlow(parent), m_kind(kind)
{
}

void VDesktopShareStep::init(VTolVaneUser* user, VNetworkDBService* service)
{
    static const Texts accept{
        "VDesktopShareFlow", "onAcceptApplySuccess", "onAcceptApplyError", 2021,
        "接受邀请失败",      "接受邀请失败",         "操作失败",           ""};
    static const Texts get{"VDesktopShareFlow", "onGetApplySuccess", "onGetApplyError", 2022,
                           "获取邀请失败",      "获取邀请失败",      "操作失败",        ""};
    Texts texts = m_kind == Accept ? accept : get;
    texts.retryNeedsLogin = false;
    setup(user, service, texts, SLOT(onSuccess(QJsonObject)),
          SLOT(onError(int, int, QString, QByteArray)), SLOT(onTimeOut()));
    setRetryEnabled(false);
    setTimeoutCode(texts.failureCode);
}

void VDesktopShareStep::execute(VChatRoom* room, const QString& applyId)
{
    enqueue(VDesktopShareRequest{room, applyId});
}

QString VDesktopShareStep::applyCondition(const QString& applyId)
{
    bool ok = false;
    const QString text = VSqlConditions(QStringLiteral("m.Id = %1")).arg(applyId).toString(&ok);
    return ok ? text : QString();
}

void VDesktopShareStep::sendHead()
{
    if (m_kind == Accept) {
        m_network->receiveMessageApply(head().applyId, 1, &m_listener);
        return;
    }
    const QString condition = applyCondition(head().applyId);
    if (condition.isEmpty()) {
        failNow(VHttpJsonListener::ServerSource, RefusedCode, QString(), QByteArray());
        return;
    }
    m_network->getMessageApply(condition, &m_listener);
}

bool VDesktopShareStep::headGone() const
{
    return !m_queue.isEmpty() && m_queue.first().room.isNull();
}

void VDesktopShareStep::onSuccess(QJsonObject json)
{
    VDesktopShareRequest request;
    if (!takeHead(json, &request, true))
        return;
    if (request.room)
        emit succeeded(request.room, VUtils::getFirstRow(json));
    doExecute();
}

void VDesktopShareStep::onError(int errorSource, int code, QString error, QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VDesktopShareStep::onTimeOut()
{
    handleTimeout();
}

void VDesktopShareStep::reportError(const VDesktopShareRequest& request, int code,
                                    const QString& error, const QString& data)
{
    if (request.room)
        emit failed(code, error, data);
}
