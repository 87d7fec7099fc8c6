#include "VGetCompanieAppsOfDeviceTypeFlow.h"

#include <QJSValueList>

#include "VNetworkDBService.h"
#include "VTolVaneUser.h"
#include "VUserAppService.h"
#include "VUtils.h"

namespace {
void callBack(QJSValue callback, const QJSValueList& arguments)
{
    if (callback.isCallable())
        callback.call(arguments);
}
}  // namespace

VGetCompanieAppsOfDeviceTypeFlow::VGetCompanieAppsOfDeviceTypeFlow(QObject* parent)
    : VQueuedRequestFlow(parent)
{
}

void VGetCompanieAppsOfDeviceTypeFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    Texts texts{"VGetCompanieAppsOfDeviceTypeFlow",
                "onGetAppsSuccess",
                "onGetAppsError",
                2146,
                "获取用户可见APP失败",
                "获取用户可见APP超时",
                "获取用户可见APP失败",
                " --> 尝试重新获取查询用户可见的App,剩余次数:"};
    texts.cancelRule = CancelReportsQueue;
    setup(user, service, texts, SLOT(onGetAppsSuccess(QJsonObject)),
          SLOT(onGetAppsError(int, int, QString, QByteArray)), SLOT(onConnectionTimeout()));
}

void VGetCompanieAppsOfDeviceTypeFlow::execute(QString companyId, int deviceType,
                                               QString conditions, QJSValue callback)
{
    enqueue(Request{companyId, deviceType, conditions, callback});
}

void VGetCompanieAppsOfDeviceTypeFlow::sendHead()
{
    const Request& r = head();
    m_network->getUserAppService()->getCompanieAppsOfDeviceType(
        m_user ? m_user->getToken() : QString(), m_user ? m_user->id() : QString(), r.companyId,
        r.deviceType, r.conditions, &m_listener);
}

void VGetCompanieAppsOfDeviceTypeFlow::onGetAppsSuccess(QJsonObject json)
{
    Request request;
    if (!takeHead(json, &request))
        return;
    callBack(request.callback, {QJSValue(0), QJSValue(request.companyId),
                                QJSValue(QString::fromUtf8(VUtils::toJsonBytes(
                                    json.value(QLatin1String("Data")).toObject())))});
    doExecute();
}

void VGetCompanieAppsOfDeviceTypeFlow::onGetAppsError(int errorSource, int code, QString error,
                                                      QByteArray data)
{
    m_cancelText = error;
    handleError(errorSource, code, error, data);
}

void VGetCompanieAppsOfDeviceTypeFlow::onConnectionTimeout()
{
    handleTimeout();
}

void VGetCompanieAppsOfDeviceTypeFlow::reportError(const Request& request, int code,
                                                   const QString& error, const QString& data)
{
    callBack(request.callback, {QJSValue(code), QJSValue(request.companyId), QJSValue(error)});
    emit getAppsError(code, error, data);
}

void VGetCompanieAppsOfDeviceTypeFlow::reportCancelled(const Request& request)
{
    callBack(request.callback, {QJSValue(5), QJSValue(request.companyId), QJSValue(m_cancelText)});
}
