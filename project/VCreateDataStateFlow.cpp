/*
 * Sends a source type with a JSON object of entities and reports the result by signal. sendHead
 * reads both from the head of the queue; the three slots receive the outcome, with errors and
 * timeouts handed to the base class, which reports back through reportError.
 */
#include "VCreateDataStateFlow.h"

#include "VNetworkDBService.h"

VCreateDataStateFlow::VCreateDataStateFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VCreateDataStateFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VCreateDataStateFlow",
                             "onCreateDataStateSuccess",
                             "onCreateDataStateError",
                             CreateDataStateErrorCode,
                             "已阅读失败",
                             "已阅读超时",
                             "已阅读失败",
                             " --> 尝试重新提交已阅读, 剩余次数:"};
    // The slots are named as text and looked up at run time, so their signatures here must match
    // the header exactly.
    setup(user, network, texts, SLOT(onCreateDataStateSuccess(QJsonObject)),
          SLOT(onCreateDataStateError(int, int, QString, QByteArray)), SLOT(onConnectionTimeOut()));
}

void VCreateDataStateFlow::sendHead()
{
    m_network->createDataState(head().sourceType, head().entities, &m_listener);
}

void VCreateDataStateFlow::onCreateDataStateSuccess(QJsonObject json)
{
    VCreateDataStateRequest request;
    if (!takeHead(json, &request, true))
        return;
    // toObject gives an empty object when "Data" is missing or is not an object; the success
    // signal still goes out then.
    emit createDataStateSuccess(json.value(QLatin1String("Data")).toObject());
    doExecute();
}

void VCreateDataStateFlow::onCreateDataStateError(int errorSource, int code, QString error,
                                                  QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VCreateDataStateFlow::onConnectionTimeOut()
{
    handleTimeout();
}

void VCreateDataStateFlow::reportError(const VCreateDataStateRequest& request, int code,
                                       const QString& error, const QString& data)
{
    Q_UNUSED(request)
    emit createDataStateError(code, error, data);
}
