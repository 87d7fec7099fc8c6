/*
 * Queries a project's data by id and answers each request in two ways, through the script callback
 * stored with it and through a signal. execute() queues both id and callback, sendHead() sends the
 * id, and the success slot or reportError() delivers the outcome. A cancelled request is answered
 * through its callback alone.
 */
#include "VCheckProjectDataFlow.h"

#include "VFlowCallback.h"
#include "VNetworkDBService.h"
#include "VUtils.h"

namespace {
// Decoded with fromUtf8() for the callbacks, so the source must stay in UTF-8.
const char kFailureText[] = "获取项目备忘、工地直播、资料失败";
}

VCheckProjectDataFlow::VCheckProjectDataFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VCheckProjectDataFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VCheckProjectDataFlow",
                             "onInnerCheckProjectDataSuccess",
                             "onInnerCheckProjectDataError",
                             CheckProjectDataErrorCode,
                             kFailureText,
                             "获取项目备忘、工地直播、资料超时",
                             kFailureText,
                             "--> 尝试重新查询项目数据, 剩余次数: ",
                             true,
                             false,
                             CancelReportsQueue};
    setup(user, network, texts, SLOT(onInnerCheckProjectDataSuccess(QJsonObject)),
          SLOT(onInnerCheckProjectDataError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
    setNetworkFailureData(ReceivedData);
}

void VCheckProjectDataFlow::execute(QString projectId, QJSValue finished)
{
    enqueue(VCheckProjectDataRequest{projectId, finished});
}

bool VCheckProjectDataFlow::headGone() const
{
    // Requests here hold an id instead of an object that could be deleted, so an empty id stands
    // for a missing target. The size is tested first because head() needs an entry.
    return queueSize() > 0 && head().projectId.isEmpty();
}

void VCheckProjectDataFlow::sendHead()
{
    m_network->checkProjectData(head().projectId, &m_listener);
}

void VCheckProjectDataFlow::onInnerCheckProjectDataSuccess(QJsonObject json)
{
    VCheckProjectDataRequest request;
    if (!takeHead(json, &request))
        return;
    // The callback gets 0 and only the "Data" part as text, while the signal below carries the
    // whole reply. A reply without "Data" passes on an empty object.
    VFlowCallback::call(request.finished, 0,
                        VUtils::toJsonString(json.value(QLatin1String("Data")).toObject()));
    emit checkProjectDataSuccess(request.projectId, json);
    doExecute();
}

void VCheckProjectDataFlow::onInnerCheckProjectDataError(int errorSource, int code, QString error,
                                                         QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VCheckProjectDataFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VCheckProjectDataFlow::reportError(const VCheckProjectDataRequest& request, int code,
                                        const QString& error, const QString& data)
{
    // The delete question waits for the callback, whatever the failure.
    VFlowCallback::call(request.finished, -1, QString::fromUtf8(kFailureText));
    // Unlike the callback, which gets -1 and a fixed text, the signal keeps the actual code and
    // message.
    emit checkProjectDataError(code, error, data);
}

void VCheckProjectDataFlow::reportCancelled(const VCheckProjectDataRequest& request)
{
    // Without this call a script waiting on a cancelled request would hear nothing, as no signal
    // is sent here.
    VFlowCallback::call(request.finished, -1, QString::fromUtf8(kFailureText));
}
