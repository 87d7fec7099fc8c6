#include "VResetPasswordFlow.h"

#include "VNetworkDBService.h"
#include "VRegisterUserFlow.h"

namespace {
const char kFailureText[] = "重置密码失败";
const char kTimeoutText[] = "重置密码超时";
}  // namespace

VResetPasswordFlow::VResetPasswordFlow(QObject* parent) : VBaseFlow(parent) {}

// A request still in flight must not answer a listener that is gone.
VResetPasswordFlow::~VResetPasswordFlow()
{
    m_listener.disconnect(this);
    m_listener.abortRequest();
}

void VResetPasswordFlow::init(VNetworkDBService* service)
{
    m_service = service;
    connect(&m_listener, &VHttpJsonListener::returnSuccess, this,
            &VResetPasswordFlow::onResetPasswordSuccess);
    connect(&m_listener, &VHttpJsonListener::returnError, this,
            &VResetPasswordFlow::onResetPasswordError);
    m_state = Idle;
}

int VResetPasswordFlow::state() const
{
    return m_state;
}
int VResetPasswordFlow::queueSize() const
{
    return m_queue.size();
}

void VResetPasswordFlow::execute(QString mobilePhone, QString areaCode, QString verifyCode,
                                 QString password, QJSValue callback)
{
    m_queue.append(Request{mobilePhone, areaCode, verifyCode, password, callback});
    if (m_state != Running)
        doExecute();
}

void VResetPasswordFlow::doExecute()
{
    if (m_queue.isEmpty()) {
        m_state = Idle;
        return;
    }
    if (!m_service)
        return;
    m_state = Running;
    const Request& r = m_queue.head();
    startTimeout(this, SLOT(onInnerConnectionTimeOut()));
    m_service->resetPassword(r.mobilePhone, r.areaCode, r.verifyCode, r.password, &m_listener);
}

void VResetPasswordFlow::onResetPasswordSuccess(QJsonObject json)
{
    if (!m_listener.isCurrentReply() || m_queue.isEmpty()) {
        logLateAnswer("VResetPasswordFlow::onResetPasswordSuccess", QByteArray());
        return;
    }
    stopTimeout();
    m_queue.finishHead(0, VRegisterUserFlow::answerText(json));
    doExecute();
}

void VResetPasswordFlow::onResetPasswordError(int errorSource, int code, QString error,
                                              QByteArray data)
{
    Q_UNUSED(data)
    if (!m_listener.isCurrentReply() || m_queue.isEmpty())
        return;
    handleError(errorSource, code, error);
}

void VResetPasswordFlow::handleError(int errorSource, int code, const QString& error)
{
    stopTimeout();
    m_queue.finishError(errorSource, code, error, ResetPasswordErrorCode, QString::fromUtf8(kFailureText));
    doExecute();
}

void VResetPasswordFlow::onInnerConnectionTimeOut()
{
    stopTimeout();
    cancelRequest(&m_listener);
    handleError(VHttpJsonListener::ServerSource, TimeoutCode, QString::fromUtf8(kTimeoutText));
}
