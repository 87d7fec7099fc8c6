/*
 * Runs unread-state requests side by side, each tracked in m_pending as a pair of listener and
 * timer. execute creates the pair and hands the listener to the data state service; the success,
 * error and time-out slots find the pair through sender(), remove it with finish and then emit at
 * most one signal. Removal is what marks a request as settled: a later event from the same pair
 * gets index -1 and is dropped.
 */
#include "VGetMyProjectUnReadDataState.h"

#include <QDebug>
#include <QTimer>

#include "VDataStateService.h"
#include "VHttpJsonListener.h"
#include "VNetworkDBService.h"
#include "VRedaction.h"
#include "VTolVaneUser.h"
#include "VUtils.h"

namespace {
const char kFailureText[] = "获取未读列表失败";
const char kTimeoutText[] = "获取未读列表超时";
}  // namespace

VGetMyProjectUnReadDataState::VGetMyProjectUnReadDataState(QObject* parent) : VBaseFlow(parent) {}

// A request still in flight must not answer a listener that is gone.
VGetMyProjectUnReadDataState::~VGetMyProjectUnReadDataState()
{
    for (const Pending& p : qAsConst(m_pending)) {
        // Disconnected first, so that nothing abortRequest emits can reach the slots, where finish
        // would change m_pending during this loop.
        p.listener->disconnect(this);
        p.listener->abortRequest();
    }
}

void VGetMyProjectUnReadDataState::init(VTolVaneUser* user, VNetworkDBService* network)
{
    m_user = user;
    m_network = network;
    // No other method here changes the state, so 1 means that init has run and 0 that it has not.
    m_state = 1;
}

int VGetMyProjectUnReadDataState::state() const
{
    return m_state;
}

int VGetMyProjectUnReadDataState::pendingCount() const
{
    return m_pending.size();
}

void VGetMyProjectUnReadDataState::execute()
{
    // Before init, or with a null argument to it, the call ends without a signal and without a
    // pending entry.
    if (!m_network || !m_user)
        return;
    // Parented to the flow, so listener and timer are destroyed with it if finish never gets to
    // them.
    auto* listener = new VHttpJsonListener(this);
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(listener, &VHttpJsonListener::returnSuccess, this,
            &VGetMyProjectUnReadDataState::onGetMyProjectUnReadDataStateSuccess);
    connect(listener, &VHttpJsonListener::returnError, this,
            &VGetMyProjectUnReadDataState::onGetMyProjectUnReadDataStateError);
    connect(timer, &QTimer::timeout, this, &VGetMyProjectUnReadDataState::onConnectionTimeOut);
    // The service sends one request at a time: a call queued behind another
    // has its whole time-out from when it is sent, not less.
    connect(listener, &VHttpJsonListener::requestStarted, timer,
            [this, timer] { timer->start(requestTimeout()); });
    // Registered before the service is called, so that even an answer delivered during that call
    // finds its entry.
    m_pending.append(Pending{listener, timer});
    // Runs from now as well, which covers a request whose start is not signalled. Starting a
    // running QTimer restarts it: with a time-out of 30 s and a start after 10 s, it would fire 40
    // s after this call.
    timer->start(requestTimeout());
    m_network->getDataStateService()->getMyProjectUnReadDataState(m_user->getToken(), m_user->id(),
                                                                  listener);
}

int VGetMyProjectUnReadDataState::indexOf(QObject* object) const
{
    for (int i = 0; i < m_pending.size(); ++i) {
        // Matches either half of the pair, so one lookup serves the listener's signals and the
        // timer's.
        if (m_pending.at(i).listener == object || m_pending.at(i).timer == object)
            return i;
    }
    return -1;
}

// The index must be valid; callers test for -1 first. Indexes found earlier are stale afterwards,
// because later entries move down.
void VGetMyProjectUnReadDataState::finish(int index)
{
    const Pending p = m_pending.takeAt(index);
    p.timer->stop();
    // The slot that called finish was itself invoked by this timer or listener, so deletion has to
    // wait for the event loop.
    p.timer->deleteLater();
    p.listener->deleteLater();
}

void VGetMyProjectUnReadDataState::onGetMyProjectUnReadDataStateSuccess(QJsonObject json)
{
    const int i = indexOf(sender());
    // A reply that the listener does not count as current leaves the pair pending with its timer
    // running, so the request can still end properly.
    if (i < 0 || !m_pending.at(i).listener->isCurrentReply()) {
        logLateAnswer("VGetMyProjectUnReadDataState::onGetMyProjectUnReadDataStateSuccess",
                      VUtils::toJsonBytes(json));
        return;
    }
    finish(i);
    emit getMyProjectUnReadDataStateSuccess(json);
}

void VGetMyProjectUnReadDataState::onGetMyProjectUnReadDataStateError(int errorSource, int code,
                                                                      QString error,
                                                                      QByteArray data)
{
    // error and the data summary go into one arg() call, so a "%4" inside the error text is not
    // taken for a placeholder.
    qDebug() << "VGetMyProjectUnReadDataState::onGetMyProjectUnReadDataStateError"
             << QStringLiteral("errorSource:%1,code:%2,error:%3,data:%4")
                    .arg(errorSource)
                    .arg(code)
                    .arg(error, VRedaction::summary(data));
    const int i = indexOf(sender());
    if (i < 0 || !m_pending.at(i).listener->isCurrentReply())
        return;
    // Done before the signals, so a receiver that calls pendingCount() or execute() finds this
    // request already gone.
    finish(i);
    if (errorSource == VHttpJsonListener::ServerSource) {
        // A server code of -1 is replaced by (2145, "获取未读列表失败", "操作失败"). Another server code, say
        // 7, is passed on with its own error text and the body decoded as UTF-8.
        if (code == -1)
            emit getMyProjectUnReadDataStateError(GetMyProjectUnReadDataStateErrorCode,
                                                  QString::fromUtf8(kFailureText),
                                                  QStringLiteral("操作失败"));
        else
            emit getMyProjectUnReadDataStateError(code, error, QString::fromUtf8(data));
        return;
    }
    // Tested after finish, so a cancelled request leaves the pending list although it is not
    // reported.
    if (code == 5)
        return;  // cancelled from outside
    emit getMyProjectUnReadDataStateError(code, error, QStringLiteral("网络异常"));
}

void VGetMyProjectUnReadDataState::onConnectionTimeOut()
{
    const int i = indexOf(sender());
    if (i < 0)
        return;
    // Fetched before finish, which invalidates the index. The object itself outlives finish, since
    // it is only scheduled for deletion, and can still be cancelled below.
    VHttpJsonListener* listener = m_pending.at(i).listener;
    finish(i);
    // Only this request is cancelled; its answer, if any, is then dropped.
    cancelRequest(listener);
    emit getMyProjectUnReadDataStateError(TimeoutCode, QString::fromUtf8(kTimeoutText),
                                          QString::fromUtf8(kFailureText));
}
