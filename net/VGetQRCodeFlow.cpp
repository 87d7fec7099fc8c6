#include "VGetQRCodeFlow.h"

#include "VNetworkDBService.h"
#include "VUtils.h"

VGetQRCodeFlow::VGetQRCodeFlow(QObject* parent)
    : VScriptCallbackFlow(parent, {GetQRCodeErrorCode, "获取二维码失败", "获取二维码超时",
                                   SLOT(onInnerConnectionTimeout())})
{
}

void VGetQRCodeFlow::init(VNetworkDBService* service)
{
    connect(m_listener, &VHttpJsonListener::returnSuccess, this,
            &VGetQRCodeFlow::onGetQRCodeSuccess);
    connect(m_listener, &VHttpJsonListener::returnError, this, &VGetQRCodeFlow::onGetQRCodeError);
    setup(service);
}

void VGetQRCodeFlow::execute(int type, QString value, QJSValue callback)
{
    enqueue({type, value, callback});
}

void VGetQRCodeFlow::sendHead()
{
    const VGetQRCodeRequest& r = m_queue.head();
    m_service->getQRCode(r.type, r.value, m_listener);
}

void VGetQRCodeFlow::onGetQRCodeSuccess(QJsonObject json)
{
    if (!takeAnswer(m_listener, "VGetQRCodeFlow::onGetQRCodeSuccess", &json))
        return;
    const QJsonObject row = VUtils::getFirstRow(json);
    finishHead(0, row.value(QLatin1String("QRKey")).toString());
}

void VGetQRCodeFlow::onGetQRCodeError(int errorSource, int code, QString error, QByteArray data)
{
    Q_UNUSED(data)
    handleError(errorSource, code, error);
}

void VGetQRCodeFlow::onInnerConnectionTimeout()
{
    handleTimeout();
}
