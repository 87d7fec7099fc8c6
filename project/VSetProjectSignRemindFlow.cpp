/*
 * Sets the sign reminder value of a memo to 1 on the server, choosing the target by an SQL
 * condition built from the memo's id. execute queues the memo, sendHead builds the condition and
 * sends, and the slots turn the outcome into a signal. A timeout is reported even when the memo
 * has been deleted meanwhile.
 */
#include "VSetProjectSignRemindFlow.h"

#include "VHttpJsonListener.h"
#include "VNetworkDBService.h"
#include "VSqlConditions.h"

VSetProjectSignRemindFlow::VSetProjectSignRemindFlow(QObject* parent) : VQueuedRequestFlow(parent)
{
}

void VSetProjectSignRemindFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{
        "VSetProjectSignRemindFlow",   "onSetProjectSignRemindSuccess",
        "onSetProjectSignRemindError", SetProjectSignRemindErrorCode,
        "设置是否已发送提醒失败",      "设置是否已发送提醒超时",
        "设置是否已发送提醒失败",      " --> 尝试重新设置是否已发送提醒, 剩余次数:"};
    setup(user, network, texts, SLOT(onSetProjectSignRemindSuccess(QJsonObject)),
          SLOT(onSetProjectSignRemindError(int, int, QString, QByteArray)),
          SLOT(onConnectionTimeOut()));
}

void VSetProjectSignRemindFlow::execute(VMemoInfo* memo)
{
    enqueue(VSetProjectSignRemindRequest{memo});
}

QString VSetProjectSignRemindFlow::conditions(const QString& memoId, bool* ok)
{
    // ok tells the caller whether the condition could be built, so it has to be checked before the
    // text is used.
    return VSqlConditions(QStringLiteral("SourceType = 1 and SourceId = %1"))
        .arg(memoId)
        .toString(ok);
}

void VSetProjectSignRemindFlow::sendHead()
{
    VMemoInfo* memo = head().target.data();
    bool ok = false;
    const QString where = conditions(memo->id(), &ok);
    // Without a valid condition the request fails at once with code -1 and nothing is sent.
    if (!ok) {
        failNow(VHttpJsonListener::ServerSource, -1, QString(), QByteArray());
        return;
    }
    m_network->setProjectSignRemind(memo->projectId(), where, 1, &m_listener);
}

void VSetProjectSignRemindFlow::onSetProjectSignRemindSuccess(QJsonObject json)
{
    VSetProjectSignRemindRequest request;
    if (!takeHead(json, &request, true))
        return;
    emit setProjectSignRemindSuccess(request.target.data(), json);
    doExecute();
}

void VSetProjectSignRemindFlow::onSetProjectSignRemindError(int errorSource, int code,
                                                            QString error, QByteArray data)
{
    handleError(errorSource, code, error, data);
}

// Reported by itself, also for a memo that went away meanwhile.
void VSetProjectSignRemindFlow::onConnectionTimeOut()
{
    // An idle flow or a living memo takes the shared path; what remains is a waiting request whose
    // memo is gone.
    if (queueSize() == 0 || !headGone()) {
        handleTimeout();
        return;
    }
    // The cycle then drops the head silently.
    emit setProjectSignRemindError(TimeoutCode, QStringLiteral("设置是否已发送提醒超时"),
                                   QStringLiteral("设置是否已发送提醒失败"));
    // Still needed after the report, so that the cycle drops the head and moves on.
    handleTimeout();
}

void VSetProjectSignRemindFlow::reportError(const VSetProjectSignRemindRequest& request, int code,
                                            const QString& error, const QString& data)
{
    Q_UNUSED(request)
    emit setProjectSignRemindError(code, error, data);
}
