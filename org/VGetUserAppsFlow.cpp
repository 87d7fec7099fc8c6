#include "VGetUserAppsFlow.h"

#include <QJSValueList>

#include "VNetworkDBService.h"
#include "VTolVaneUser.h"
#include "VUserAppService.h"
#include "VUtils.h"

namespace {
void callBack(const VGetUserAppsRequest& request, int code, const QString& text)
{
    QJSValue callback = request.callback;
    if (callback.isCallable())
        callback.call({QJSValue(code), QJSValue(request.sourceId), QJSValue(request.sourceType),
                       QJSValue(text)});
}
}  // namespace

VGetUserAppsFlow::VGetUserAppsFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VGetUserAppsFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    Texts texts{"VGetUserAppsFlow",    "onGetUserAppsSuccess",
                "onGetUserAppsError",  2146,
                "获取用户可见APP失败", "获取用户可见APP超时",
                "获取用户可见APP失败", " --> 尝试重新获取查询用户可见的App,剩余次数:"};
    texts.cancelRule = CancelReportsQueue;
    setup(user, service, texts, SLOT(onGetUserAppsSuccess(QJsonObject)),
          SLOT(onGetUserAppsError(int, int, QString, QByteArray)), SLOT(onConnectionTimeout()));
}

void VGetUserAppsFlow::execute(QString sourceId, int sourceType, QString conditions,
                               QJSValue callback)
{
    enqueue(Request{sourceId, sourceType, conditions, callback});
}

void VGetUserAppsFlow::sendHead()
{
    const Request& r = head();
    m_network->getUserAppService()->getUserApps(m_user ? m_user->getToken() : QString(),
                                                m_user ? m_user->id() : QString(), r.sourceType,
                                                r.sourceId, r.conditions, &m_listener);
}

void VGetUserAppsFlow::onGetUserAppsSuccess(QJsonObject json)
{
    Request request;
    if (!takeHead(json, &request))
        return;
    callBack(request, 0,
             QString::fromUtf8(VUtils::toJsonBytes(json.value(QLatin1String("Data")).toObject())));
    doExecute();
}

void VGetUserAppsFlow::onGetUserAppsError(int errorSource, int code, QString error, QByteArray data)
{
    m_cancelText = error;
    handleError(errorSource, code, error, data);
}

void VGetUserAppsFlow::onConnectionTimeout()
{
    handleTimeout();
}

// Server failures and time-outs are also signalled; a transport failure
// reaches the callback alone.
void VGetUserAppsFlow::reportError(const Request& request, int code, const QString& error,
                                   const QString& data)
{
    callBack(request, code, error);
    if (failureSource() == VHttpJsonListener::ServerSource)
        emit getUserAppsError(code, error, data, request.sourceId, request.sourceType);
}

void VGetUserAppsFlow::reportCancelled(const Request& request)
{
    callBack(request, 5, m_cancelText);
}
