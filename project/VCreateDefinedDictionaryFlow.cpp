/*
 * Queues new entries for a company's dictionary and answers each request twice: through its
 * callback and through a signal for other listeners. execute stores company id, row and callback,
 * sendHead sends the first two, and the reply or failure returns through the slots. The callback
 * and the signal do not carry the same content, on success or on failure.
 */
#include "VCreateDefinedDictionaryFlow.h"

#include "VFlowCallback.h"
#include "VNetworkDBService.h"
#include "VUtils.h"

namespace {
const char kFailureText[] = "创建自定义数据字典失败";
}

VCreateDefinedDictionaryFlow::VCreateDefinedDictionaryFlow(QObject* parent)
    : VQueuedRequestFlow(parent)
{
}

void VCreateDefinedDictionaryFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VCreateDefinedDictionaryFlow",
                             "onInnerCreateDefinedDictionarySuccess",
                             "onInnerCreateDefinedDictionaryError",
                             CreateDefinedDictionaryErrorCode,
                             kFailureText,
                             "创建自定义数据字典超时",
                             kFailureText,
                             " --> 尝试重新创建自定义数据字典, 剩余次数:",
                             true,
                             false,
                             CancelReportsQueue};
    // Matched as text at run time: a changed slot signature must be repeated here, or the
    // connection fails without a compile error.
    setup(user, network, texts, SLOT(onInnerCreateDefinedDictionarySuccess(QJsonObject)),
          SLOT(onInnerCreateDefinedDictionaryError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
    setNetworkFailureData(ReceivedData);
}

void VCreateDefinedDictionaryFlow::execute(QString companyId, QJsonObject row, QJSValue finished)
{
    // The 0 fills a field of the shared request type that this flow does not read.
    enqueue(VDefinedDictionaryRequest{companyId, row, 0, finished});
}

bool VCreateDefinedDictionaryFlow::headGone() const
{
    // An empty company id marks the request as gone, as there is no company to add the row to. The
    // size is tested first so that head() is not read on an empty queue.
    return queueSize() > 0 && head().companyId.isEmpty();
}

void VCreateDefinedDictionaryFlow::sendHead()
{
    m_network->createDefinedDictionary(head().companyId, head().row, &m_listener);
}

void VCreateDefinedDictionaryFlow::onInnerCreateDefinedDictionarySuccess(QJsonObject json)
{
    VDefinedDictionaryRequest request;
    if (!takeHead(json, &request))
        return;
    // The callback gets only the "Data" object as text, while the signal below gets the whole
    // reply. A missing "Data" becomes an empty object and still counts as success.
    VFlowCallback::call(request.finished, 0,
                        VUtils::toJsonString(json.value(QLatin1String("Data")).toObject()));
    emit createDefinedDictionarySuccess(request.companyId, json);
    doExecute();
}

void VCreateDefinedDictionaryFlow::onInnerCreateDefinedDictionaryError(int errorSource, int code,
                                                                       QString error,
                                                                       QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VCreateDefinedDictionaryFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VCreateDefinedDictionaryFlow::reportError(const VDefinedDictionaryRequest& request, int code,
                                               const QString& error, const QString& data)
{
    // A transport failure gives its own text; anything else the flow's.
    const bool transport = failureSource() == VHttpJsonListener::NetworkSource;
    // With NetworkSource the callback hears the received error text; with another source it hears
    // the fixed failure text. The signal below passes on error and data in both cases.
    VFlowCallback::call(request.finished, -1, transport ? error : QString::fromUtf8(kFailureText));
    emit createDefinedDictionaryError(code, error, data);
}

void VCreateDefinedDictionaryFlow::reportCancelled(const VDefinedDictionaryRequest& request)
{
    // Only the callback is answered on a cancel; createDefinedDictionaryError is not emitted here.
    VFlowCallback::call(request.finished, -1, QString::fromUtf8(kFailureText));
}
