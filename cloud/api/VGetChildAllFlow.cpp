#include "VGetChildAllFlow.h"

#include <QHash>
#include <QJsonArray>

#include "VCloudAPIService.h"
#include "VCloudFile.h"
#include "VCloudFolder.h"
#include "VCloudRow.h"

namespace {
// The folder and every folder below it already in the tree, by id.
void collectFolders(VCloudFolder* folder, QHash<QString, VCloudFolder*>& map)
{
    map.insert(folder->id(), folder);
    for (VCloudFolder* child : folder->folderList())
        collectFolders(child, map);
}

// Files that are being transferred keep their state: only idle ones and
// failed downloads take the server's row.
bool takesRow(const VCloudFile* file)
{
    return file->itemStatus() == 0 || file->itemStatus() == 3;
}
}  // namespace

void VGetChildAllFlow::init(VCloudUser* user, VCloudAPIService* service)
{
    setup(user, service,
          {"VGetChildAllFlow", "onGetChildAllSuccess", "onGetChildAllError", FailureCode,
           "获取当前目录下所有目录与文件失败", "获取当前目录下所有目录与文件超时",
           "获取当前目录下所有目录与文件失败", " --> 重新获取所有子项, 剩余次数:"},
          SLOT(onGetChildAllSuccess(QJsonObject)),
          SLOT(onGetChildAllError(int, int, QString, QByteArray)), SLOT(onConnectionTimeout()));
}

void VGetChildAllFlow::execute(VCloudFolder* folder)
{
    if (!folder)
        return;
    auto record = std::make_shared<Record>();
    record->targets << folder;
    enqueue(record);
}

VCloudFolder* VGetChildAllFlow::folderOf(Record& record)
{
    return static_cast<VCloudFolder*>(record.targets.first().data());
}

void VGetChildAllFlow::sendRecord(Record& record)
{
    VCloudFolder* folder = folderOf(record);
    api->getChildAll(folder->storageId(), folder->id(), &m_listener);
}

void VGetChildAllFlow::reportSuccess(Record& record, const QJsonObject& json)
{
    VCloudFolder* folder = folderOf(record);
    // A folder on its way out gets no answer.
    if (folder->isDeleteFolder())
        return;
    QHash<QString, VCloudFolder*> folders;
    collectFolders(folder, folders);
    QList<QJsonObject> folderRows;
    QList<QJsonObject> fileRows;
    for (const QJsonValue& value :
         json.value(QLatin1String("Data")).toObject().value(QLatin1String("Rows")).toArray()) {
        const QJsonObject row = value.toObject();
        if (!row.contains(QLatin1String("ItemType")))
            continue;
        (VCloudRow::number(row, "ItemType") == 1 ? folderRows : fileRows).append(row);
    }
    for (const QJsonObject& row : qAsConst(folderRows)) {
        const QString id = VCloudRow::text(row, "Id");
        VCloudFolder* parent = folders.value(VCloudRow::text(row, "ParentId"), nullptr);
        if (id.isEmpty() || !parent)
            continue;
        if (VCloudFolder* known = parent->getChildFolder(id))
            known->updateInfo(row);
        else
            folders.insert(id, parent->addFolderFromJson(row));
    }
    for (const QJsonObject& row : qAsConst(fileRows)) {
        const QString id = VCloudRow::text(row, "Id");
        VCloudFolder* parent = folders.value(VCloudRow::text(row, "ParentId"), nullptr);
        if (id.isEmpty() || !parent)
            continue;
        if (VCloudFile* known = parent->getChildFile(id)) {
            if (takesRow(known))
                known->updateInfo(row);
        } else {
            parent->addFileFromJson(row, false);
        }
    }
    emit getChildAllSuccess(folder);
}

void VGetChildAllFlow::reportError(int code, const QString& error, const QString& data)
{
    // The signal carries the folder: sent from recordFailed.
    Q_UNUSED(code)
    Q_UNUSED(error)
    Q_UNUSED(data)
}

void VGetChildAllFlow::recordFailed(Record& record, int code, const QString& error,
                                    const QString& data)
{
    emit getChildAllError(code, error, data.toUtf8(), folderOf(record));
}

void VGetChildAllFlow::handleCancelled()
{
    // Every queued listing whose folder lives hears of it.
    const QList<RecordPtr> dropped = records();
    VCloudBaseFlow::handleCancelled();
    for (const RecordPtr& record : dropped) {
        if (record->alive())
            emit getChildAllError(FailureCode, QStringLiteral("获取当前目录下所有目录与文件失败"),
                                  QByteArray("操作失败"), folderOf(*record));
    }
}

void VGetChildAllFlow::onGetChildAllSuccess(QJsonObject json)
{
    handleSuccess(json);
}

void VGetChildAllFlow::onGetChildAllError(int errorSource, int code, QString error, QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetChildAllFlow::onConnectionTimeout()
{
    handleTimeout();
}
