/*
 * Sends a record's values to the server, as a creation or as a modification. Which one it is
 * depends on the setup method that ran, since sendHead goes by whether m_create is set; one of the
 * two has to run before queue. Both share the reply handling and end in finish, which sets the
 * save state and lets the project announce the end of the edit.
 */
#include "VRecordSaveFlow.h"

#include <QJsonArray>

#include "VNetworkDBService.h"
#include "VProjectInfo.h"

void VRecordSaveFlow::setupCreate(VTolVaneUser* user, VNetworkDBService* network,
                                  const Texts& texts, Create send, const char* successSlot,
                                  const char* errorSlot, const char* timeoutSlot)
{
    m_create = send;
    setup(user, network, texts, successSlot, errorSlot, timeoutSlot);
    // A creation that failed in transport may have reached the server.
    setRetryEnabled(false);
}

void VRecordSaveFlow::setupModify(VTolVaneUser* user, VNetworkDBService* network,
                                  const Texts& texts, Modify send, const char* successSlot,
                                  const char* errorSlot, const char* timeoutSlot)
{
    m_modify = send;
    setup(user, network, texts, successSlot, errorSlot, timeoutSlot);
}

void VRecordSaveFlow::queue(VProjectBaseInfo* record)
{
    enqueue(VRecordSaveRequest{record});
}

void VRecordSaveFlow::sendHead()
{
    VProjectBaseInfo* record = head().target.data();
    const QJsonObject row = record->getJson();
    const QJsonObject suite = record->getEntities();
    if (m_create)
        (m_network->*m_create)(record->projectId(), row, suite, &m_listener);
    else
        (m_network->*m_modify)(record->projectId(), record->id(), row, suite, &m_listener);
}

void VRecordSaveFlow::handleSuccess(const QJsonObject& json)
{
    // The head stays in the queue here; takeFirst below removes it once the reply has proved good.
    if (!takeStepReply(json, true))
        return;
    const QJsonArray rows =
        json.value(QLatin1String("Data")).toObject().value(QLatin1String("Rows")).toArray();
    // With an empty Rows array a creation fails with code -1, while a modification goes on and
    // emits an empty row.
    if (m_create && rows.isEmpty()) {
        // Nothing was stored that the list could show.
        failNow(VHttpJsonListener::ServerSource, -1, QString(), QByteArray());
        return;
    }
    const QPointer<VProjectBaseInfo> record = m_queue.takeFirst().target;
    // Set ahead of the signal so that its receivers already see state 0.
    record->setSaveState(0);
    emitSuccess(record, rows.at(0).toObject());
    // A receiver may have deleted the record during the signal.
    if (record)
        finish(record, 0);
    doExecute();
}

void VRecordSaveFlow::reportError(const VRecordSaveRequest& request, int code, const QString& error,
                                  const QString& data)
{
    const QPointer<VProjectBaseInfo> record = request.target;
    emitError(code, error, data);
    if (record)
        finish(record, 3);
}

void VRecordSaveFlow::reportCancelled(const VRecordSaveRequest& request)
{
    finish(request.target, 3);
}

void VRecordSaveFlow::finish(VProjectBaseInfo* record, int saveState)
{
    record->setSaveState(saveState);
    // A record without a project only gets its new state.
    if (VProjectInfo* project = record->projectInfo())
        project->emitEditFinished();
}
