/*
 * Deletes a queued record by its project id and its own id, then hands the reply's Data object to
 * the subclass; setupDelete has to come first, because sendHead calls through the pointer it
 * stores.
 */
#include "VRecordDeleteFlow.h"

#include "VNetworkDBService.h"

void VRecordDeleteFlow::setupDelete(VTolVaneUser* user, VNetworkDBService* network,
                                    const Texts& texts, Send send, const char* successSlot,
                                    const char* errorSlot, const char* timeoutSlot)
{
    m_send = send;
    setup(user, network, texts, successSlot, errorSlot, timeoutSlot);
}

void VRecordDeleteFlow::queue(VProjectBaseInfo* record)
{
    enqueue(VRecordDeleteRequest{record});
}

void VRecordDeleteFlow::sendHead()
{
    // The ids are read when the request starts, not when it was queued.
    VProjectBaseInfo* record = head().target.data();
    (m_network->*m_send)(record->projectId(), record->id(), &m_listener);
}

void VRecordDeleteFlow::handleSuccess(const QJsonObject& json)
{
    VRecordDeleteRequest request;
    if (!takeHead(json, &request, true))
        return;
    // A missing Data, or one that is no object, gives an empty object.
    emitSuccess(request.target.data(), json.value(QLatin1String("Data")).toObject());
    doExecute();
}

void VRecordDeleteFlow::reportError(const VRecordDeleteRequest& request, int code,
                                    const QString& error, const QString& data)
{
    Q_UNUSED(request)
    emitError(code, error, data);
}
