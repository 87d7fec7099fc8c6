#include "VRegisterUserFlow.h"

#include "VNetworkDBService.h"
#include "VUtils.h"

VRegisterUserFlow::VRegisterUserFlow(QObject* parent)
    : VScriptCallbackFlow(parent, {RegisterUserErrorCode, "注册用户失败", "注册新用户超时",
                                   SLOT(onInnerConnectionTimeOut())})
{
}

void VRegisterUserFlow::init(VNetworkDBService* service)
{
    connect(m_verifyListener, &VHttpJsonListener::returnSuccess, this,
            &VRegisterUserFlow::onVerifyCodeSuccess);
    connect(m_verifyListener, &VHttpJsonListener::returnError, this,
            &VRegisterUserFlow::onRegisterUserError);
    connect(m_registerListener, &VHttpJsonListener::returnSuccess, this,
            &VRegisterUserFlow::onRegisterUserSuccess);
    connect(m_registerListener, &VHttpJsonListener::returnError, this,
            &VRegisterUserFlow::onRegisterUserError);
    setup(service);
}

void VRegisterUserFlow::registerUser(QString mobilePhone, QString verifyCode, QJSValue callback)
{
    VRegisterUserRequest r;
    r.mobilePhone = mobilePhone;
    r.verifyCode = verifyCode;
    r.callback = callback;
    enqueue(r);
}

void VRegisterUserFlow::registerUserByInvitationCode(QString mobilePhone, QString verifyCode,
                                                     QString invitationCode, QJSValue callback)
{
    VRegisterUserRequest r;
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
    VRegisterUserRequest r;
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
    enqueue({mobilePhone, verifyCode, invitationCode, password, registerType, nickName, areaCode,
             callback});
}

void VRegisterUserFlow::sendHead()
{
    const VRegisterUserRequest& r = m_queue.head();
    m_service->checkVerifyCode(r.mobilePhone, r.areaCode, 1, r.verifyCode, m_verifyListener);
}

QString VRegisterUserFlow::answerText(const QJsonObject& reply)
{
    QJsonObject row = VUtils::getFirstRow(reply);
    row.remove(QStringLiteral("Password"));
    return VUtils::toJsonString(row);
}

void VRegisterUserFlow::onVerifyCodeSuccess(QJsonObject json)
{
    if (!takeAnswer(m_verifyListener, "VRegisterUserFlow::onVerifyCodeSuccess"))
        return;
    if (!json.value(QLatin1String("Data")).toBool(false)) {
        failHead(VHttpJsonListener::ServerSource, VerifyCodeErrorCode,
                 QStringLiteral("短信验证码错误"));
        return;
    }
    const VRegisterUserRequest& r = m_queue.head();
    startStepTimeout();
    m_service->registerUser(r.mobilePhone, QString(), QString(), r.registerType, r.password,
                            r.nickName, r.areaCode, r.invitationCode, m_registerListener);
}

void VRegisterUserFlow::onRegisterUserSuccess(QJsonObject json)
{
    if (!takeAnswer(m_registerListener, "VRegisterUserFlow::onRegisterUserSuccess"))
        return;
    finishHead(0, answerText(json));
}

void VRegisterUserFlow::onRegisterUserError(int errorSource, int code, QString error,
                                            QByteArray data)
{
    Q_UNUSED(data)
    handleError(errorSource, code, error);
}

void VRegisterUserFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}
