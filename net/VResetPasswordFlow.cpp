#include "VResetPasswordFlow.h"

#include "VNetworkDBService.h"
#include "VRegisterUserFlow.h"

VResetPasswordFlow::VResetPasswordFlow(QObject* parent)
    : VScriptCallbackFlow(parent, {ResetPasswordErrorCode, "重置密码失败", "重置密码超时",
                                   SLOT(onInnerConnectionTimeOut())})
{
}

void VResetPasswordFlow::init(VNetworkDBService* service)
{
    connect(m_listener, &VHttpJsonListener::returnSuccess, this,
            &VResetPasswordFlow::onResetPasswordSuccess);
    connect(m_listener, &VHttpJsonListener::returnError, this,
            &VResetPasswordFlow::onResetPasswordError);
    setup(service);
}

void VResetPasswordFlow::execute(QString mobilePhone, QString areaCode, QString verifyCode,
                                 QString password, QJSValue callback)
{
    enqueue({mobilePhone, areaCode, verifyCode, password, callback});
}

void VResetPasswordFlow::sendHead()
{
    const VResetPasswordRequest& r = m_queue.head();
    m_service->resetPassword(r.mobilePhone, r.areaCode, r.verifyCode, r.password, m_listener);
}

void VResetPasswordFlow::onResetPasswordSuccess(QJsonObject json)
{
    if (!takeAnswer(m_listener, "VResetPasswordFlow::onResetPasswordSuccess"))
        return;
    finishHead(0, VRegisterUserFlow::answerText(json));
}

void VResetPasswordFlow::onResetPasswordError(int errorSource, int code, QString error,
                                              QByteArray data)
{
    Q_UNUSED(data)
    handleError(errorSource, code, error);
}

void VResetPasswordFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}
