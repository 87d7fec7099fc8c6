#include "VGetMyDepartmentByConditionsFlow.h"

#include <QJSValueList>

#include "VNetworkDBService.h"
#include "VUtils.h"

namespace {
const char kFailureText[] = "查询公司内我所在的部门失败";

void callBack(QJSValue callback, int code, const QString& text)
{
    if (callback.isCallable())
        callback.call(QJSValueList{QJSValue(code), QJSValue(text)});
}
}  // namespace

VGetMyDepartmentByConditionsFlow::VGetMyDepartmentByConditionsFlow(QObject* parent)
    : VQueuedRequestFlow(parent)
{
}

void VGetMyDepartmentByConditionsFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    Texts texts{"VGetMyDepartmentByConditionsFlow",
                "onInnerGetMyDepartmentByConditionsSuccess",
                "onInnerGetMyDepartmentByConditionsError",
                2153,
                kFailureText,
                "查询公司内我所在的部门超时",
                kFailureText,
                " --> 尝试重新获取部门员工,剩余次数:"};
    texts.cancelRule = CancelReportsQueue;
    setup(user, service, texts, SLOT(onInnerGetMyDepartmentByConditionsSuccess(QJsonObject)),
          SLOT(onInnerGetMyDepartmentByConditionsError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

void VGetMyDepartmentByConditionsFlow::execute(QString companyId, QJSValue callback)
{
    if (companyId.isEmpty())
        return;
    enqueue(Request{companyId, callback});
}

void VGetMyDepartmentByConditionsFlow::sendHead()
{
    m_network->getMyDepartmentByConditions(head().companyId, QString(), &m_listener);
}

bool VGetMyDepartmentByConditionsFlow::headGone() const
{
    return !m_queue.isEmpty() && head().companyId.isEmpty();
}

void VGetMyDepartmentByConditionsFlow::onInnerGetMyDepartmentByConditionsSuccess(QJsonObject json)
{
    Request request;
    if (!takeHead(json, &request))
        return;
    callBack(request.callback, 0,
             QString::fromUtf8(VUtils::toJsonBytes(json.value(QLatin1String("Data")).toObject())));
    emit getMyDepartmentByConditionsSuccess(request.companyId, json);
    doExecute();
}

void VGetMyDepartmentByConditionsFlow::onInnerGetMyDepartmentByConditionsError(int errorSource,
                                                                               int code,
                                                                               QString error,
                                                                               QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetMyDepartmentByConditionsFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

// Every failure reaches the callback too, so a page never waits for ever.
void VGetMyDepartmentByConditionsFlow::reportError(const Request& request, int code,
                                                   const QString& error, const QString& data)
{
    callBack(request.callback, -1, error);
    emit getMyDepartmentByConditionsError(code, error, data);
}

void VGetMyDepartmentByConditionsFlow::reportCancelled(const Request& request)
{
    callBack(request.callback, -1, QString::fromUtf8(kFailureText));
}
