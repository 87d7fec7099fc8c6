/*
 * Asks for a page of records and shows its progress in the project's load state, which it sets
 * through a member pointer from setupList. queue marks the project as loading and sendHead sends
 * the request. A failure or a cancellation resets the state, while a success leaves it as it is
 * for the receiver of emitSuccess.
 */
#include "VRecordListFlow.h"

#include "VNetworkDBService.h"

void VRecordListFlow::setupList(VTolVaneUser* user, VNetworkDBService* network, const Texts& texts,
                                Send send, SetLoadState setLoadState, const char* successSlot,
                                const char* errorSlot, const char* timeoutSlot)
{
    m_send = send;
    m_setLoadState = setLoadState;
    setup(user, network, texts, successSlot, errorSlot, timeoutSlot);
}

void VRecordListFlow::queue(VProjectInfo* project, const QString& conditions, bool needRefresh)
{
    // Set before enqueue: a 0 from a failure reported within that call would otherwise be
    // overwritten by 2.
    if (project)
        (project->*m_setLoadState)(2);
    enqueue(VRecordListRequest{project, conditions, needRefresh});
}

void VRecordListFlow::sendHead()
{
    const VRecordListRequest& request = head();
    (m_network->*m_send)(request.target->id(), request.conditions, &m_listener);
}

void VRecordListFlow::handleSuccess(const QJsonObject& json)
{
    VRecordListRequest request;
    if (!takeHead(json, &request, true))
        return;
    emitSuccess(request.target.data(), json.value(QLatin1String("Data")).toObject(),
                request.needRefresh);
    doExecute();
}

void VRecordListFlow::reportError(const VRecordListRequest& request, int code, const QString& error,
                                  const QString& data)
{
    // A receiver of the error can delete the project, hence the guard before the reset.
    const QPointer<VProjectInfo> project = request.target;
    emitError(code, error, data);
    if (project)
        (project->*m_setLoadState)(0);
}

// No report, but no page is coming either.
void VRecordListFlow::reportCancelled(const VRecordListRequest& request)
{
    (request.target->*m_setLoadState)(0);
}
