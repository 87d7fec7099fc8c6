/*
 * Runs counting requests through the cycle of VQueuedRequestFlow: setupCount stores the service
 * call, sendHead makes it for the head request, and the reply goes on whole to emitSuccess.
 */
#include "VRecordCountFlow.h"

#include "VNetworkDBService.h"

void VRecordCountFlow::setupCount(VTolVaneUser* user, VNetworkDBService* network,
                                  const Texts& texts, Send send, const char* successSlot,
                                  const char* errorSlot, const char* timeoutSlot)
{
    m_send = send;
    setup(user, network, texts, successSlot, errorSlot, timeoutSlot);
}

void VRecordCountFlow::sendHead()
{
    (m_network->*m_send)(head().projectId, head().conditions, &m_listener);
}

void VRecordCountFlow::handleSuccess(const QJsonObject& json)
{
    VRecordCountRequest request;
    // On false there is no request to answer, so nothing is emitted here.
    if (!takeHead(json, &request, true))
        return;
    emitSuccess(json);
    doExecute();
}

void VRecordCountFlow::reportError(const VRecordCountRequest& request, int code,
                                   const QString& error, const QString& data)
{
    Q_UNUSED(request)
    emitError(code, error, data);
}
