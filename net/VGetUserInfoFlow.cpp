#include "VGetUserInfoFlow.h"

#include <QTimer>

#include "VHttpJsonListener.h"
#include "VNetworkDBService.h"
#include "VTolVaneUser.h"
#include "VUtils.h"

namespace {
const char kFailureText[] = "获取用户信息失败";
const char kTimeoutText[] = "获取用户信息超时";
}  // namespace

VGetUserInfoFlow::VGetUserInfoFlow(QObject* parent) : VBaseFlow(parent) {}

// A request still in flight must not answer a listener that is gone.
VGetUserInfoFlow::~VGetUserInfoFlow()
{
    for (const Pending& p : qAsConst(m_pending)) {
        p.listener->disconnect(this);
        p.listener->abortRequest();
    }
}

void VGetUserInfoFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    m_user = user;
    m_service = service;
}

int VGetUserInfoFlow::pendingCount() const
{
    return m_pending.size();
}

void VGetUserInfoFlow::execute()
{
    if (!m_service)
        return;
    auto* listener = new VHttpJsonListener(this);
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(listener, &VHttpJsonListener::returnSuccess, this,
            &VGetUserInfoFlow::onGetUserInfoSuccess);
    connect(listener, &VHttpJsonListener::returnError, this, &VGetUserInfoFlow::onGetUserInfoError);
    connect(timer, &QTimer::timeout, this, &VGetUserInfoFlow::onInnerConnectionTimeOut);
    m_pending.append(Pending{listener, timer});
    timer->start(requestTimeout());
    // A signed-out user is answered at once, through the error slot.
    m_service->getUserInfo(listener);
}

int VGetUserInfoFlow::indexOfListener(QObject* object) const
{
    for (int i = 0; i < m_pending.size(); ++i) {
        if (m_pending.at(i).listener == object || m_pending.at(i).timer == object)
            return i;
    }
    return -1;
}

void VGetUserInfoFlow::finish(int index)
{
    const Pending p = m_pending.takeAt(index);
    p.timer->stop();
    p.timer->deleteLater();
    p.listener->deleteLater();
}

void VGetUserInfoFlow::onGetUserInfoSuccess(QJsonObject json)
{
    const int i = indexOfListener(sender());
    if (i < 0 || !m_pending.at(i).listener->isCurrentReply()) {
        logLateAnswer("VGetUserInfoFlow::onGetUserInfoSuccess", VUtils::toJsonBytes(json));
        return;
    }
    finish(i);
    if (m_user)
        m_user->fillInfo(VUtils::getFirstRow(json));
    emit getUserInfoSuccess();
}

void VGetUserInfoFlow::onGetUserInfoError(int errorSource, int code, QString error, QByteArray data)
{
    const int i = indexOfListener(sender());
    if (i < 0 || !m_pending.at(i).listener->isCurrentReply())
        return;
    finish(i);
    if (errorSource == VHttpJsonListener::ServerSource) {
        if (code == -1)
            emit getUserInfoError(GetUserInfoErrorCode, QString::fromUtf8(kFailureText),
                                  QStringLiteral("操作失败"));
        else
            emit getUserInfoError(code, error, QString::fromUtf8(data));
        return;
    }
    if (code == 5)
        return;  // cancelled from outside
    emit getUserInfoError(code, error, QStringLiteral("网络异常"));
}

void VGetUserInfoFlow::onInnerConnectionTimeOut()
{
    const int i = indexOfListener(sender());
    if (i < 0)
        return;
    VHttpJsonListener* listener = m_pending.at(i).listener;
    finish(i);
    // Only this request is cancelled; its answer, if any, is then dropped.
    cancelRequest(listener);
    emit getUserInfoError(TimeoutCode, QString::fromUtf8(kTimeoutText),
                          QString::fromUtf8(kFailureText));
}
