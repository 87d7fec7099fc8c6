#include "VSetFolderShareInfoFlow.h"

#include <QJsonArray>

#include "VCloudAPIService.h"
#include "VCloudFlow.h"
#include "VCloudFolder.h"
#include "VSetDepartmentFolderShareInfoFlow.h"
#include "VUtils.h"

namespace {
const int ProjectTopType = 21;
const int DepartmentType = 22;
}  // namespace

void VSetFolderShareInfoFlow::init(VCloudUser* user, VCloudAPIService* service)
{
    setup(user, service,
          {"VSetFolderShareInfoFlow", "onSetFolderShareInfoSuccess", "onSetFolderShareInfoError",
           FailureCode, "设置目录共享信息失败", "设置目录共享信息超时", "设置目录共享信息失败",
           " --> 重试中, 剩余次数:"},
          SLOT(onSetFolderShareInfoSuccess(QJsonObject)),
          SLOT(onSetFolderShareInfoError(int, int, QString, QByteArray)),
          SLOT(onConnectionTimeout()));
}

void VSetFolderShareInfoFlow::execute(QObject* folder, int shareState, QJsonObject entities)
{
    if (!qobject_cast<VCloudFolder*>(folder))
        return;
    auto record = std::make_shared<SetShareRequest>();
    record->targets << folder;
    record->shareState = shareState;
    record->entities = entities;
    enqueue(record);
}

void VSetFolderShareInfoFlow::sendRecord(Record& record)
{
    const auto& request = static_cast<SetShareRequest&>(record);
    VCloudFolder* folder = folderOf(record);
    switch (folder->folderType()) {
        case ProjectTopType:
            api->setProjectFolderShareInfo(folder->storageId(), folder->sourceId(), folder->name(),
                                           folder->createPersonId(), request.shareState,
                                           request.entities, &m_listener);
            break;
        case DepartmentType:
            VSetDepartmentFolderShareInfoFlow::send(api, folder, request.shareState,
                                                    request.entities, &m_listener);
            break;
        default:
            api->setFolderShareInfo(folder->storageId(), folder->id(), request.shareState,
                                    request.entities, &m_listener);
            break;
    }
}

void VSetFolderShareInfoFlow::reportSuccess(Record& record, const QJsonObject& json)
{
    const auto& request = static_cast<SetShareRequest&>(record);
    VCloudFolder* folder = folderOf(record);
    QJsonObject data = json.value(QLatin1String("Data")).toObject();
    if (data.value(QLatin1String("AutoCreate")).toBool()) {
        // The server made the folder's record.
        folder->fillInfo(data);
        folder->setItemStatus(0);
        folder->setLocalState(0);
        data.insert(QStringLiteral("RecordState"), 1);
        if (folder->needSave())
            VCloudFlow::instance()->saveFolder(data);
    }
    if (data.value(QLatin1String("Result")).toInt() != 0) {
        const QString refused = QStringLiteral("设置目录共享被拒绝");
        reportError(FailureCode, refused, QStringLiteral("添加目录失败"));
        recordFailed(record, FailureCode, refused, QString());
        return;
    }
    folder->setFolderState(request.shareState);
    folder->setItemStatus(0);
    folder->setLocalState(0);
    folder->mergeShareInfos(data.value(QLatin1String("Rows")).toArray());
    VCloudFolder* parent = folder->parentFolder();
    if (!data.contains(QLatin1String("AutoCreate")) && parent) {
        // A reply without the fields leaves the parent's as they are.
        if (data.contains(QLatin1String("LastModifyDate")))
            parent->setLastModifyDate(
                VUtils::jsonToDateTime(data.value(QLatin1String("LastModifyDate")).toString()));
        if (data.contains(QLatin1String("LastModifyPersonId")))
            parent->setLastModifyPersonId(
                data.value(QLatin1String("LastModifyPersonId")).toString());
    }
    folder->emitsetFolderShareInfoSuccess();
    emit setFolderShareInfoSuccess(folder);
}

void VSetFolderShareInfoFlow::reportError(int code, const QString& error, const QString& data)
{
    emit setFolderShareInfoError(code, error, data);
}

void VSetFolderShareInfoFlow::restore(VCloudFolder* folder)
{
    folder->setFolderState(folder->shareCount() > 0 ? 1 : 0);
    folder->setItemStatus(0);
    folder->setLocalState(0);
}

void VSetFolderShareInfoFlow::recordFailed(Record& record, int code, const QString& error,
                                           const QString& data)
{
    Q_UNUSED(data)
    VCloudFolder* folder = folderOf(record);
    restore(folder);
    folder->emitsetFolderShareInfoError(code, error);
}

void VSetFolderShareInfoFlow::handleCancelled()
{
    // The dialog changed every queued folder already: each gets its state back.
    for (const RecordPtr& record : records()) {
        if (record->alive())
            restore(folderOf(*record));
    }
    VCloudBaseFlow::handleCancelled();
}

void VSetFolderShareInfoFlow::onSetFolderShareInfoSuccess(QJsonObject json)
{
    handleSuccess(json);
}

void VSetFolderShareInfoFlow::onSetFolderShareInfoError(int errorSource, int code, QString error,
                                                        QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VSetFolderShareInfoFlow::onConnectionTimeout()
{
    handleTimeout();
}

VCloudFolder* VSetFolderShareInfoFlow::folderOf(Record& record)
{
    return static_cast<VCloudFolder*>(record.targets.first().data());
}
