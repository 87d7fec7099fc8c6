#include "VGetConstructionNodeLibByConditionFlow.h"

#include "VFlowCallback.h"
#include "VNetworkDBService.h"
#include "VUtils.h"

namespace {
const char kFailureText[] = "获取施工节点列表失败";
}

VGetConstructionNodeLibByConditionFlow::VGetConstructionNodeLibByConditionFlow(QObject* parent)
    : VQueuedRequestFlow(parent)
{
}

void VGetConstructionNodeLibByConditionFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VGetConstructionNodeLibByConditionFlow",
                             "onSuccess",
                             "onError",
                             GetConstructionNodeLibErrorCode,
                             kFailureText,
                             "获取施工节点列表超时",
                             kFailureText,
                             " --> 尝试重新查询,  剩余次数:",
                             true,
                             false,
                             CancelReportsQueue};
    setup(user, network, texts, SLOT(onSuccess(QJsonObject)),
          SLOT(onError(int, int, QString, QByteArray)), SLOT(onTimeOut()));
}

void VGetConstructionNodeLibByConditionFlow::execute(int libType, QString companyId,
                                                     QJSValue finished)
{
    enqueue(VConstructionNodeLibRequest{libType, companyId, finished});
}

void VGetConstructionNodeLibByConditionFlow::sendHead()
{
    const VConstructionNodeLibRequest& request = head();
    m_network->getConstructionNodeLibByCondition(request.libType, request.companyId, &m_listener);
}

void VGetConstructionNodeLibByConditionFlow::onSuccess(QJsonObject json)
{
    VConstructionNodeLibRequest request;
    if (!takeHead(json, &request))
        return;
    QJsonObject result = json.value(QLatin1String("Data")).toObject();
    result.insert(QStringLiteral("LibType"), request.libType);
    result.insert(QStringLiteral("CompanyId"), request.companyId);
    const QString text = VUtils::toJsonString(result);
    VFlowCallback::call(request.finished, 0, text);
    emit getConstructionNodeLibSuccess(text);
    doExecute();
}

void VGetConstructionNodeLibByConditionFlow::onError(int errorSource, int code, QString error,
                                                     QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetConstructionNodeLibByConditionFlow::onTimeOut()
{
    handleTimeout();
}

void VGetConstructionNodeLibByConditionFlow::reportError(const VConstructionNodeLibRequest& request,
                                                         int code, const QString& error,
                                                         const QString& data)
{
    emit getConstructionNodeLibError(code, error, data);
    VFlowCallback::call(request.finished, -1, QString::fromUtf8(kFailureText));
}

void VGetConstructionNodeLibByConditionFlow::reportCancelled(
    const VConstructionNodeLibRequest& request)
{
    VFlowCallback::call(request.finished, -1, QString::fromUtf8(kFailureText));
}
