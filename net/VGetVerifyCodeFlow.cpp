#include "VGetVerifyCodeFlow.h"

#include "VNetworkDBService.h"
#include "VUtils.h"

namespace {
const char kFailureText[] = "获取验证码失败";
const char kTimeoutText[] = "获取验证码超时";
}  // namespace

VGetVerifyCodeFlow::VGetVerifyCodeFlow(QObject* parent) : VBaseFlow(parent) {}

// A request still in flight must not answer a listener that is gone.
VGetVerifyCodeFlow::~VGetVerifyCodeFlow()
{
    m_registeredListener.disconnect(this);
    m_registeredListener.abortRequest();
    m_codeListener.disconnect(this);
    m_codeListener.abortRequest();
}

void VGetVerifyCodeFlow::init(VNetworkDBService* service)
{
    m_service = service;
    connect(&m_registeredListener, &VHttpJsonListener::returnSuccess, this,
            &VGetVerifyCodeFlow::onIsRegisteredSuccess);
    connect(&m_registeredListener, &VHttpJsonListener::returnError, this,
            &VGetVerifyCodeFlow::onGetVerifyCodeError);
    connect(&m_codeListener, &VHttpJsonListener::returnSuccess, this,
            &VGetVerifyCodeFlow::onGetVerifyCodeSuccess);
    connect(&m_codeListener, &VHttpJsonListener::returnError, this,
            &VGetVerifyCodeFlow::onGetVerifyCodeError);
    m_state = Idle;
}

int VGetVerifyCodeFlow::state() const
{
    return m_state;
}
int VGetVerifyCodeFlow::queueSize() const
{
    return m_queue.size();
}

void VGetVerifyCodeFlow::execute(QString mobilePhone, QString areaCode, int codeType,
                                 QJSValue callback)
{
    m_queue.append(Request{mobilePhone, areaCode, codeType, callback});
    if (m_state != Running)
        doExecute();
}

void VGetVerifyCodeFlow::doExecute()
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
    m_service->isRegistered(r.mobilePhone, r.areaCode, &m_registeredListener);
}

void VGetVerifyCodeFlow::onIsRegisteredSuccess(QJsonObject json)
{
    if (!m_registeredListener.isCurrentReply() || m_queue.isEmpty()) {
        // The reply's content stays out of the log.
        logLateAnswer("VGetVerifyCodeFlow::onIsRegisteredSuccess", QByteArray());
        return;
    }
    stopTimeout();
    const bool registered = json.value(QLatin1String("Data")).toBool(false);
    const Request& r = m_queue.head();
    if (r.codeType == 1 && registered) {
        handleError(VHttpJsonListener::ServerSource, RegisteredCode,
                    QStringLiteral("手机号已注册"));
        return;
    }
    if (r.codeType != 1 && !registered) {
        handleError(VHttpJsonListener::ServerSource, NotRegisteredCode,
                    QStringLiteral("手机号未注册"));
        return;
    }
    startTimeout(this, SLOT(onInnerConnectionTimeOut()));
    m_service->getVerifyCode(r.mobilePhone, r.areaCode, r.codeType, &m_codeListener);
}

void VGetVerifyCodeFlow::onGetVerifyCodeSuccess(QJsonObject json)
{
    if (!m_codeListener.isCurrentReply() || m_queue.isEmpty()) {
        logLateAnswer("VGetVerifyCodeFlow::onGetVerifyCodeSuccess", QByteArray());
        return;
    }
    stopTimeout();
    m_queue.finishHead(0, VUtils::toJsonString(VUtils::getFirstRow(json)));
    doExecute();
}

void VGetVerifyCodeFlow::onGetVerifyCodeError(int errorSource, int code, QString error,
                                              QByteArray data)
{
    Q_UNUSED(data)
    auto* listener = qobject_cast<VHttpJsonListener*>(sender());
    if ((listener && !listener->isCurrentReply()) || m_queue.isEmpty())
        return;
    handleError(errorSource, code, error);
}

void VGetVerifyCodeFlow::handleError(int errorSource, int code, const QString& error)
{
    stopTimeout();
    m_queue.finishError(errorSource, code, error, GetVerifyCodeErrorCode, QString::fromUtf8(kFailureText));
    doExecute();
}

void VGetVerifyCodeFlow::onInnerConnectionTimeOut()
{
    stopTimeout();
    // Only this request is cancelled; an answer that still comes is late.
    cancelRequest(&m_registeredListener);
    cancelRequest(&m_codeListener);
    handleError(VHttpJsonListener::ServerSource, TimeoutCode, QString::fromUtf8(kTimeoutText));
}
