#include "VGetVerifyCodeFlow.h"

#include "VNetworkDBService.h"
#include "VUtils.h"

VGetVerifyCodeFlow::VGetVerifyCodeFlow(QObject* parent)
    : VScriptCallbackFlow(parent, {GetVerifyCodeErrorCode, "获取验证码失败", "获取验证码超时",
                                   SLOT(onInnerConnectionTimeOut())})
{
}

void VGetVerifyCodeFlow::init(VNetworkDBService* service)
{
    connect(m_registeredListener, &VHttpJsonListener::returnSuccess, this,
            &VGetVerifyCodeFlow::onIsRegisteredSuccess);
    connect(m_registeredListener, &VHttpJsonListener::returnError, this,
            &VGetVerifyCodeFlow::onGetVerifyCodeError);
    connect(m_codeListener, &VHttpJsonListener::returnSuccess, this,
            &VGetVerifyCodeFlow::onGetVerifyCodeSuccess);
    connect(m_codeListener, &VHttpJsonListener::returnError, this,
            &VGetVerifyCodeFlow::onGetVerifyCodeError);
    setup(service);
}

void VGetVerifyCodeFlow::execute(QString mobilePhone, QString areaCode, int codeType,
                                 QJSValue callback)
{
    enqueue({mobilePhone, areaCode, codeType, callback});
}

void VGetVerifyCodeFlow::sendHead()
{
    const VGetVerifyCodeRequest& r = m_queue.head();
    m_service->isRegistered(r.mobilePhone, r.areaCode, m_registeredListener);
}

void VGetVerifyCodeFlow::onIsRegisteredSuccess(QJsonObject json)
{
    // The reply's content stays out of the log.
    if (!takeAnswer(m_registeredListener, "VGetVerifyCodeFlow::onIsRegisteredSuccess"))
        return;
    const bool registered = json.value(QLatin1String("Data")).toBool(false);
    const VGetVerifyCodeRequest& r = m_queue.head();
    if (r.codeType == 1 && registered) {
        failHead(VHttpJsonListener::ServerSource, RegisteredCode, QStringLiteral("手机号已注册"));
        return;
    }
    if (r.codeType != 1 && !registered) {
        failHead(VHttpJsonListener::ServerSource, NotRegisteredCode,
                 QStringLiteral("手机号未注册"));
        return;
    }
    startStepTimeout();
    m_service->getVerifyCode(r.mobilePhone, r.areaCode, r.codeType, m_codeListener);
}

void VGetVerifyCodeFlow::onGetVerifyCodeSuccess(QJsonObject json)
{
    if (!takeAnswer(m_codeListener, "VGetVerifyCodeFlow::onGetVerifyCodeSuccess"))
        return;
    finishHead(0, VUtils::toJsonString(VUtils::getFirstRow(json)));
}

void VGetVerifyCodeFlow::onGetVerifyCodeError(int errorSource, int code, QString error,
                                              QByteArray data)
{
    Q_UNUSED(data)
    handleError(errorSource, code, error);
}

void VGetVerifyCodeFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}
