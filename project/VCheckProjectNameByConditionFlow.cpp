/*
 * Queues checks of a project name and answers each through the caller's callback. execute stores
 * the id, name, company id and callback as one request; sendHead passes the head's values to the
 * network service, and the outcome comes back in onSuccess, onError or onTimeOut. A reply counts
 * as an answer only if its "Data" is a whole number; otherwise it takes the failure path.
 */
#include "VCheckProjectNameByConditionFlow.h"

#include <QDebug>
#include <cmath>

#include "VFlowCallback.h"
#include "VNetworkDBService.h"

namespace {
// Shared by the setup texts and the callback, so a caller sees one wording however the check
// failed.
const char kFailureText[] = "校验项目名称是否重复失败";

// "Data" as a whole number; false when it is missing or anything else.
bool readCount(const QJsonValue& value, int* count)
{
    // A missing key yields an undefined value and fails here, as does a count sent as text such as
    // "3".
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    // The bound is the largest int, so the cast below cannot overflow: 3.0 passes, 2.5 fails
    // because floor gives 2, and 2147483648 is out of range.
    if (std::floor(number) != number || std::fabs(number) > 2147483647.0)
        return false;
    *count = int(number);
    return true;
}
}  // namespace

VCheckProjectNameByConditionFlow::VCheckProjectNameByConditionFlow(QObject* parent)
    : VQueuedRequestFlow(parent)
{
}

void VCheckProjectNameByConditionFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VCheckProjectNameByConditionFlow",
                             "onSuccess",
                             "onError",
                             CheckProjectNameErrorCode,
                             kFailureText,
                             "校验项目名称是否重复超时",
                             kFailureText,
                             " --> 尝试重新查询,  剩余次数:",
                             true,
                             false,
                             CancelReportsQueue};
    // SLOT turns each signature into text matched at run time, so the compiler does not notice
    // when a renamed slot or changed parameter is not repeated here.
    setup(user, network, texts, SLOT(onSuccess(QJsonObject)),
          SLOT(onError(int, int, QString, QByteArray)), SLOT(onTimeOut()));
}

void VCheckProjectNameByConditionFlow::execute(QString id, QString name, QString companyId,
                                               QJSValue finished)
{
    enqueue(VCheckProjectNameRequest{id, name, companyId, finished});
}

void VCheckProjectNameByConditionFlow::sendHead()
{
    const VCheckProjectNameRequest& request = head();
    m_network->checkProjectByCondition(request.id, request.name, request.companyId, &m_listener);
}

void VCheckProjectNameByConditionFlow::onSuccess(QJsonObject json)
{
    VCheckProjectNameRequest request;
    if (!takeHead(json, &request))
        return;
    int count = 0;
    if (readCount(json.value(QLatin1String("Data")), &count)) {
        VFlowCallback::call(request.finished, 0, count);
    } else {
        // Without a count the name is not known to be free.
        qDebug() << "VCheckProjectNameByConditionFlow::onSuccess"
                 << "Data is not a count";
        // The request is already taken, so it is reported directly and not through handleError.
        reportError(request, CheckProjectNameErrorCode, QString::fromUtf8(kFailureText),
                    QStringLiteral("操作失败"));
    }
    // Runs after a good and a bad reply alike, so an unreadable count does not hold up the queue.
    doExecute();
}

void VCheckProjectNameByConditionFlow::onError(int errorSource, int code, QString error,
                                               QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VCheckProjectNameByConditionFlow::onTimeOut()
{
    handleTimeout();
}

void VCheckProjectNameByConditionFlow::reportError(const VCheckProjectNameRequest& request,
                                                   int code, const QString& error,
                                                   const QString& data)
{
    // The signal carries the real code and details; the callback gets only -1 and the fixed text.
    emit checkProjectNameError(code, error, data);
    VFlowCallback::call(request.finished, -1, QString::fromUtf8(kFailureText));
}

void VCheckProjectNameByConditionFlow::reportCancelled(const VCheckProjectNameRequest& request)
{
    // A cancel answers the callback but emits no checkProjectNameError.
    VFlowCallback::call(request.finished, -1, QString::fromUtf8(kFailureText));
}
