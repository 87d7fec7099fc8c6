#include "VCloudTreeFlow.h"

#include <QDebug>

#include "VCloudFlow.h"
#include "VCloudFolder.h"
#include "VRefreshFolderFlow.h"
#include "VUtils.h"

void VCloudTreeFlow::setupTree(VCloudUser* user, VCloudAPIService* service, const Texts& texts,
                               const char* operationSuccessSlot, const char* errorSlot,
                               const char* timeoutSlot)
{
    setup(user, service, texts, SLOT(onGetFolderShareModeSuccess(QJsonObject)), errorSlot,
          timeoutSlot);
    if (!stepListener(OperationStep))
        addStep(&listener, operationSuccessSlot, errorSlot);
}

bool VCloudTreeFlow::stillWanted(Record& record)
{
    Q_UNUSED(record)
    return true;
}

void VCloudTreeFlow::dropQuietly(Record& record)
{
    Q_UNUSED(record)
}

void VCloudTreeFlow::dropHeadQuietly()
{
    const RecordPtr record = takeHead();
    if (record && record->alive())
        dropQuietly(*record);
}

void VCloudTreeFlow::dropHeadNow()
{
    dropHeadQuietly();
    doExecute();
}

void VCloudTreeFlow::sendRecord(Record& record)
{
    // Called from the request cycle: dropping here starts the next head at once.
    if (!stillWanted(record)) {
        dropHeadNow();
        return;
    }
    VCloudFolder* folder = rightFolder(record);
    if (folder && folder->beShared())
        sendShareRequest(record, folder);
    else
        goToStep(OperationStep);
}

void VCloudTreeFlow::sendStep(int step)
{
    Q_UNUSED(step)
    sendOperation(*head<Record>());
}

void VCloudTreeFlow::onGetFolderShareModeSuccess(QJsonObject json)
{
    if (!takeStepReply(json, true))
        return;
    Record& record = *head<Record>();
    if (!stillWanted(record)) {
        dropHeadNow();
        return;
    }
    const int mode = json.value(QLatin1String("Data")).toInt(0);
    if (mode == 2) {
        permitted(record);
        return;
    }
    qDebug()
        << QStringLiteral("%1::onGetFolderShareModeSuccess").arg(QLatin1String(texts().className))
        << QString::fromUtf8(refusalLog()) << mode;
    refuse(record, rightFolder(record), mode);
}

void VCloudTreeFlow::permitted(Record& record)
{
    Q_UNUSED(record)
    goToStep(OperationStep);
}

void VCloudTreeFlow::refuse(Record& record, VCloudFolder* checked, int mode)
{
    Q_UNUSED(record)
    QPointer<VCloudFolder> folder(checked);
    fail(refusalCode(), refusalText(mode));
    refresh(folder);
}

bool VCloudTreeFlow::takeOperationReply(const QJsonObject& json)
{
    if (!takeStepReply(json, true))
        return false;
    if (stillWanted(*head<Record>()))
        return true;
    dropHeadNow();
    return false;
}

void VCloudTreeFlow::fail(int code, const QString& error)
{
    failNow(VHttpJsonListener::ServerSource, code, error, QByteArray("操作失败"));
}

void VCloudTreeFlow::refresh(VCloudFolder* folder)
{
    if (folder)
        VCloudFlow::instance()->getRefreshFolderFlow()->execute(folder, true, false);
}

void VCloudTreeFlow::reportSuccess(Record& record, const QJsonObject& json)
{
    // Each flow answers in its own success slot.
    Q_UNUSED(record)
    Q_UNUSED(json)
}

void VCloudTreeFlow::reportError(int code, const QString& error, const QString& data)
{
    // Each flow signals from recordFailed, which knows the record.
    Q_UNUSED(code)
    Q_UNUSED(error)
    Q_UNUSED(data)
}

int VCloudTreeFlow::refusalCode() const
{
    return texts().failureCode;
}

void VCloudTreeFlow::stampFolder(VCloudFolder* folder, const QJsonObject& data)
{
    folder->setLastModifyDate(
        VUtils::jsonToDateTime(data.value(QLatin1String("LastModifyDate")).toString()));
    folder->setLastModifyPersonId(data.value(QLatin1String("LastModifyPersonId")).toString());
}

void VCloudTreeFlow::cancelAllQuietly()
{
    const QList<RecordPtr> dropped = records();
    VCloudBaseFlow::handleCancelled();
    for (const RecordPtr& record : dropped) {
        if (record->alive())
            dropQuietly(*record);
    }
}
