/*
 * Fetches one record and fills it into its project, then answers the caller's script callback and
 * the subclass. A success runs in a fixed order: take the head, fill, callback, emitSuccess, move
 * on. The service call and the fill method are member pointers from setupInfo, which therefore has
 * to run before queue.
 */
#include "VRecordInfoFlow.h"

#include "VFlowCallback.h"
#include "VNetworkDBService.h"

void VRecordInfoFlow::setupInfo(VTolVaneUser* user, VNetworkDBService* network, const Texts& texts,
                                Send send, Fill fill, const char* successSlot,
                                const char* errorSlot, const char* timeoutSlot)
{
    m_send = send;
    m_fill = fill;
    setup(user, network, texts, successSlot, errorSlot, timeoutSlot);
}

void VRecordInfoFlow::queue(VProjectInfo* project, const QString& recordId,
                            const QJSValue& finished)
{
    enqueue(VRecordInfoRequest{project, recordId, finished});
}

void VRecordInfoFlow::sendHead()
{
    const VRecordInfoRequest& request = head();
    (m_network->*m_send)(request.target->id(), request.recordId, &m_listener);
}

void VRecordInfoFlow::handleSuccess(const QJsonObject& json)
{
    VRecordInfoRequest request;
    if (!takeHead(json, &request, true))
        return;
    const QJsonObject data = json.value(QLatin1String("Data")).toObject();
    // Guarded because the callback below can run script that deletes the project; the test after
    // it then skips the signal.
    const QPointer<VProjectInfo> project = request.target;
    (project->*m_fill)(data, false);
    VFlowCallback::call(request.finished, 0, QJSValue(request.recordId));
    if (project)
        emitSuccess(project, data);
    doExecute();
}

void VRecordInfoFlow::reportError(const VRecordInfoRequest& request, int code, const QString& error,
                                  const QString& data)
{
    // An error reaches both the signal and the callback, a cancellation only the callback.
    emitError(code, error, data);
    reportCancelled(request);
}

// The detail page waits for an answer to hide its indicator.
void VRecordInfoFlow::reportCancelled(const VRecordInfoRequest& request)
{
    VFlowCallback::call(request.finished, -1, QJSValue(QString::fromUtf8(texts().failureText)));
}
