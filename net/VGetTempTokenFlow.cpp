#include "VGetTempTokenFlow.h"

#include "VNetworkDBService.h"
#include "VUtils.h"

VGetTempTokenFlow::VGetTempTokenFlow(QObject* parent)
    : VScriptCallbackFlow(parent, {GetTempTokenErrorCode, "获取临时访问令牌失败",
                                   "获取临时token超时", SLOT(onConnectionTimeout())})
{
}

void VGetTempTokenFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    Q_UNUSED(user)
    connect(m_listener, &VHttpJsonListener::returnSuccess, this,
            &VGetTempTokenFlow::onGetTempTokenSuccess);
    connect(m_listener, &VHttpJsonListener::returnError, this,
            &VGetTempTokenFlow::onGetTempTokenError);
    setup(service);
}

void VGetTempTokenFlow::execute(QJSValue callback, QJsonObject params)
{
    enqueue({params, callback});
}

void VGetTempTokenFlow::sendHead()
{
    m_service->getTempToken(m_listener);
}

void VGetTempTokenFlow::onGetTempTokenSuccess(QJsonObject json)
{
    // A token stays out of the log.
    if (!takeAnswer(m_listener, "VGetTempTokenFlow::onGetTempTokenSuccess"))
        return;
    QJsonObject params = m_queue.head().params;
    params.insert(QStringLiteral("TempToken"), json.value(QLatin1String("Data")));
    finishHead(0, QString::fromUtf8(VUtils::toJsonBytes(params)));
}

void VGetTempTokenFlow::onGetTempTokenError(int errorSource, int code, QString error,
                                            QByteArray data)
{
    Q_UNUSED(data)
    handleError(errorSource, code, error);
}

void VGetTempTokenFlow::onConnectionTimeout()
{
    handleTimeout();
}
