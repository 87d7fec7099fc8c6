#include "VGetDefinedDictionaryByConditionsFlow.h"

#include "VFlowCallback.h"
#include "VNetworkDBService.h"
#include "VUtils.h"

namespace {
const char kFailureText[] = "获取自定义数字字典失败";
}

VGetDefinedDictionaryByConditionsFlow::VGetDefinedDictionaryByConditionsFlow(QObject* parent)
    : VQueuedRequestFlow(parent)
{
}

void VGetDefinedDictionaryByConditionsFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VGetDefinedDictionaryByConditionsFlow",
                             "onInnerGetDefinedDictionaryByConditionsSuccess",
                             "onInnerGetDefinedDictionaryByConditionsError",
                             GetDefinedDictionaryErrorCode,
                             kFailureText,
                             "获取自定义数字字典超时",
                             kFailureText,
                             " --> 尝试重新获取自定义数字字典, 剩余次数:",
                             true,
                             false,
                             CancelReportsQueue};
    setup(user, network, texts, SLOT(onInnerGetDefinedDictionaryByConditionsSuccess(QJsonObject)),
          SLOT(onInnerGetDefinedDictionaryByConditionsError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
    setNetworkFailureData(ReceivedData);
}

void VGetDefinedDictionaryByConditionsFlow::execute(QString companyId, int sourceType,
                                                    QJSValue finished)
{
    enqueue(VDefinedDictionaryRequest{companyId, QJsonObject(), sourceType, finished});
}

bool VGetDefinedDictionaryByConditionsFlow::headGone() const
{
    return queueSize() > 0 && head().companyId.isEmpty();
}

void VGetDefinedDictionaryByConditionsFlow::sendHead()
{
    m_network->getDefinedDictionaryByConditions(
        head().companyId, QStringLiteral("dd.SourceType = %1").arg(head().sourceType), &m_listener);
}

void VGetDefinedDictionaryByConditionsFlow::onInnerGetDefinedDictionaryByConditionsSuccess(
    QJsonObject json)
{
    VDefinedDictionaryRequest request;
    if (!takeHead(json, &request, true))
        return;
    VFlowCallback::call(request.finished, 0,
                        VUtils::toJsonString(json.value(QLatin1String("Data")).toObject()));
    emit getDefinedDictionaryByConditionsSuccess(request.companyId, json);
    doExecute();
}

void VGetDefinedDictionaryByConditionsFlow::onInnerGetDefinedDictionaryByConditionsError(
    int errorSource, int code, QString error, QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetDefinedDictionaryByConditionsFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VGetDefinedDictionaryByConditionsFlow::reportError(const VDefinedDictionaryRequest& request,
                                                        int code, const QString& error,
                                                        const QString& data)
{
    const bool transport = failureSource() == VHttpJsonListener::NetworkSource;
    VFlowCallback::call(request.finished, -1, transport ? error : QString::fromUtf8(kFailureText));
    emit getDefinedDictionaryByConditionsError(code, error, data);
}

void VGetDefinedDictionaryByConditionsFlow::reportCancelled(
    const VDefinedDictionaryRequest& request)
{
    VFlowCallback::call(request.finished, -1, QString::fromUtf8(kFailureText));
}
