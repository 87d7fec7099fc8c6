#include "VRegisterUserFlow.h"

#include "VNetworkDBService.h"
#include "VUtils.h"

namespace {
const char kFailureText[] = "注册用户失败";
const char kTimeoutText[] = "注册新用户超时";
}  // namespace

VRegisterUserFlow::VRegisterUserFlow(QObject* parent) : VBaseFlow(parent) {}

// A request still in flight must not answer a listener that is gone.
VRegisterUserFlow::~VRegisterUserFlow()
{
    m_verifyListener.disconnect(this);
    m_verifyListener.abortRequest();
    m_registerListener.disconnect(this);
    m_registerListener.abortRequest();
}

void VRegisterUserFlow::init(VNetworkDBService* service)
{
    m_service = service;
    connect(&m_verifyListener, &VHttpJsonListener::returnSuccess, this,
            &VRegisterUserFlow::onVerifyCodeSuccess);
    connect(&m_verifyListener, &VHttpJsonListener::returnError, this,
            &VRegisterUserFlow::onRegisterUserError);
    connect(&m_registerListener, &VHttpJsonListener::returnSuccess, this,
            &VRegisterUserFlow::onRegisterUserSuccess);
    connect(&m_registerListener, &VHttpJsonListener::returnError, this,
            &VRegisterUserFlow::onRegisterUserError);
    m_state = Idle;
}

int VRegisterUserFlow::state() const
{
    return m_state;
}
int VRegisterUserFlow::queueSize() const
{
    return m_queue.size();
}

void VRegisterUserFlow::registerUser(QString mobilePhone, QString verifyCode, QJSValue callback)
{
    Request r;
    r.mobilePhone = mobilePhone;
    r.verifyCode = verifyCode;
    r.callback = callback;
    enqueue(r);
}

void VRegisterUserFlow::registerUserByInvitationCode(QString mobilePhone, QString verifyCode,
                                                     QString invitationCode, QJSValue callback)
{
    Request r;
    r.mobilePhone = mobilePhone;
    r.verifyCode = verifyCode;
    r.invitationCode = invitationCode;
    r.callback = callback;
    enqueue(r);
}

void VRegisterUserFlow::registerUserSetPassword(QString mobilePhone, QString password,
                                                QString registerType, QString verifyCode,
                                                QString invitationCode, QJSValue callback)
{
    Request r;
    r.mobilePhone = mobilePhone;
    r.password = password;
    r.registerType = registerType;
    r.verifyCode = verifyCode;
    r.invitationCode = invitationCode;
    r.callback = callback;
    enqueue(r);
}

void VRegisterUserFlow::registerUserByRow(QString mobilePhone, QString password,
                                          QString registerType, QString verifyCode,
                                          QString invitationCode, QString nickName,
                                          QString areaCode, QJSValue callback)
{
    enqueue(Request{mobilePhone, verifyCode, invitationCode, password, registerType, nickName,
                    areaCode, callback});
}

void VRegisterUserFlow::enqueue(const Request& request)
{
    m_queue.append(request);
    if (m_state != Running)
        doExecute();
}

void VRegisterUserFlow::doExecute()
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
    m_service->checkVerifyCode(r.mobilePhone, r.areaCode, 1, r.verifyCode, &m_verifyListener);
}

QString VRegisterUserFlow::answerText(const QJsonObject& reply)
{
    QJsonObject row = VUtils::getFirstRow(reply);
    row.remove(QStringLiteral("Password"));
    return VUtils::toJsonString(row);
}

void VRegisterUserFlow::onVerifyCodeSuccess(QJsonObject json)
{
    if (!m_verifyListener.isCurrentReply() || m_queue.isEmpty()) {
        logLateAnswer("VRegisterUserFlow::onVerifyCodeSuccess", QByteArray());
        return;
    }
    stopTimeout();
    if (!json.value(QLatin1String("Data")).toBool(false)) {
        handleError(VHttpJsonListener::ServerSource, VerifyCodeErrorCode,
                    QStringLiteral("短信验证码错误"));
        return;
    }
    const Request& r = m_queue.head();
    startTimeout(this, SLOT(onInnerConnectionTimeOut()));
    m_service->registerUser(r.mobilePhone, QString(), QString(), r.registerType, r.password,
                            r.nickName, r.areaCode, r.invitationCode, &m_registerListener);
}

void VRegisterUserFlow::onRegisterUserSuccess(QJsonObject json)
{
    if (!m_registerListener.isCurrentReply() || m_queue.isEmpty()) {
        logLateAnswer("VRegisterUserFlow::onRegisterUserSuccess", QByteArray());
        return;
    }
    stopTimeout();
    m_queue.finishHead(0, answerText(json));
    doExecute();
}

void VRegisterUserFlow::onRegisterUserError(int errorSource, int code, QString error,
                                            QByteArray data)
{
    Q_UNUSED(data)
    auto* listener = qobject_cast<VHttpJsonListener*>(sender());
    if ((listener && !listener->isCurrentReply()) || m_queue.isEmpty())
        return;
    handleError(errorSource, code, error);
}

void VRegisterUserFlow::handleError(int errorSource, int code, const QString& error)
{
    stopTimeout();
    m_queue.finishError(errorSource, code, error, RegisterUserErrorCode, QString::fromUtf8(kFailureText));
    doExecute();
}

void VRegisterUserFlow::onInnerConnectionTimeOut()
{
    stopTimeout();
    cancelRequest(&m_verifyListener);
    cancelRequest(&m_registerListener);
    handleError(VHttpJsonListener::ServerSource, TimeoutCode, QString::fromUtf8(kTimeoutText));
}
