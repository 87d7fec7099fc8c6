/*
 * Sends a file's new name to the server and undoes the local rename if that fails. By the time
 * execute() runs, the file already carries the new name, and the record keeps the old name, icon,
 * extension and id for the way back. The base class drives the steps through the overrides: a
 * share request, then the rename itself. Success fills the file from the reply and saves it;
 * failure, cancellation or a dropped record goes through restore().
 */
#include "VModifyFileNameFlow.h"

#include <QFile>

#include "VCloudAPIService.h"
#include "VCloudFile.h"
#include "VCloudFlow.h"
#include "VCloudFolder.h"

struct VModifyFileNameFlow::Request : VCloudBaseFlow::Record
{
    // Taken when the rename is queued; it decides whether restore() also has to move a copy on
    // disk.
    bool wasCached = false;
    QString oldName;
    QIcon oldIcon;
    QString oldExt;
    // Used for requests in place of file->id(), which may be empty while the rename is pending.
    QString fileId;

    // Relies on execute() having put the file in as the first target.
    VCloudFile* file() const { return static_cast<VCloudFile*>(targets.at(0).data()); }
};

VModifyFileNameFlow::Request& VModifyFileNameFlow::request(Record& record)
{
    return static_cast<Request&>(record);
}

namespace {

// Status 2 is the one execute() sets, so a file whose rename is pending is not queued a second
// time.
bool busy(const VCloudItem* item)
{
    return item->itemStatus() == 1 || item->itemStatus() == 2 || item->itemStatus() == 7;
}
}  // namespace

void VModifyFileNameFlow::init(VCloudUser* user, VCloudAPIService* service)
{
    setupTree(
        user, service,
        {"VModifyFileNameFlow", "onModifyFileNameSuccess", "onModifyFileNameError", FailureCode,
         "修改文件名失败", "修改文件名超时", "修改文件名失败", " --> 重试中, 剩余次数:"},
        SLOT(onModifyFileNameSuccess(QJsonObject)),
        SLOT(onModifyFileNameError(int, int, QString, QByteArray)), SLOT(onConnectionTimeout()));
}

void VModifyFileNameFlow::execute(VCloudFile* file, QString fileId, QString oldName, QIcon oldIcon,
                                  QString oldExt)
{
    if (!file || busy(file))
        return;
    file->setItemStatus(2);
    auto record = std::make_shared<Request>();
    record->targets << file;
    record->wasCached = file->isCached();
    record->oldName = oldName;
    record->oldIcon = oldIcon;
    record->oldExt = oldExt;
    record->fileId = fileId;
    enqueue(record);
}

// Puts the file back as it was before the rename. With notify false, code and error are not used.
void VModifyFileNameFlow::restore(Request& r, bool notify, int code, const QString& error)
{
    VCloudFile* file = r.file();
    file->setItemStatus(0);
    file->setIcon(r.oldIcon);
    file->setExt(r.oldExt);
    file->setId(r.fileId);
    VCloudFolder* parent = file->parentFolder();
    if (r.wasCached && parent) {
        // Read while the file still has its new name; after setName() the path would no longer
        // lead to the copy on disk.
        const QString current = file->getLocalPath();
        const QString old = parent->getLocalPath() + QLatin1Char('/') + r.oldName;
        // Switched on only around the disk rename and off again whether or not it succeeded.
        file->setFileStatusOn(2);
        // A copy that cannot go back keeps the new name, on disk and in the tree.
        if (QFile::rename(current, old)) {
            file->setLocalState(0);
            file->setName(r.oldName);
        }
        file->setFileStatusOff(2);
    } else {
        // There is no local copy to move, or no folder to move it in, so only the name in the tree
        // goes back.
        file->setName(r.oldName);
        file->setLocalState(0);
    }
    if (notify)
        file->emitmodifyFileNameError(code, error);
}

bool VModifyFileNameFlow::stillWanted(Record& record)
{
    // A file that lost its folder cannot be renamed any more.
    return request(record).file()->parentFolder() != nullptr;
}

void VModifyFileNameFlow::dropQuietly(Record& record)
{
    restore(request(record), false, 0, QString());
}

VCloudFolder* VModifyFileNameFlow::rightFolder(Record& record)
{
    return request(record).file()->parentFolder();
}

void VModifyFileNameFlow::sendShareRequest(Record& record, VCloudFolder* folder)
{
    api->getShareItemAuth(folder->storageId(), folder->id(), request(record).file()->itemType(),
                          request(record).fileId, &m_listener);
}

void VModifyFileNameFlow::sendOperation(Record& record)
{
    // Needs a file that is still in a folder, which stillWanted() tests. The name sent is the
    // file's current, new one.
    VCloudFile* file = request(record).file();
    api->modifyFileName(file->parentFolder()->storageId(), request(record).fileId, file->name(),
                        &listener);
}

QString VModifyFileNameFlow::refusalText(int mode) const
{
    // A missing item gets its own text, because asking for permission would not help there.
    return mode == ItemGoneMode
               ? QStringLiteral("文件未找到，可能已被他人移走或删除，请刷新后重试。")
               : QStringLiteral("您没有修改文件名的权限，请联系项目管理员开通。");
}

const char* VModifyFileNameFlow::refusalLog() const
{
    return "没有修改文件名的权限!";
}

void VModifyFileNameFlow::onModifyFileNameSuccess(QJsonObject json)
{
    // The server renamed it: the answer is taken whatever happened to the folder meanwhile.
    if (!takeStepReply(json, true))
        return;
    const RecordPtr record = takeHead();
    VCloudFile* file = request(*record).file();
    QJsonObject row = json.value(QLatin1String("Data")).toObject();
    // Back under the key the item map holds, so the server's id re-keys it.
    if (file->id().isEmpty())
        file->setIdOnly(request(*record).fileId);
    file->fillInfo(row);
    file->setItemStatus(0);
    file->emitmodifyFileNameSuccess();
    // A file without a folder still takes the server's data; only the folder stamp and the save
    // are left out.
    if (VCloudFolder* parent = file->parentFolder()) {
        stampFolder(parent, row);
        row.insert(QStringLiteral("RecordState"), 2);
        if (parent->needSave())
            VCloudFlow::instance()->saveFile(row);
    }
    emit modifyFileNameSuccess(json);
    // Last, so the signals for this file are out before the next record is taken up.
    doExecute();
}

void VModifyFileNameFlow::recordFailed(Record& record, int code, const QString& error,
                                       const QString& data)
{
    // Undone before the flow's own signal, so receivers find the file already restored. The file
    // emits its error signal too.
    restore(request(record), true, code, error);
    emit modifyFileNameError(code, error, data.toUtf8());
}

void VModifyFileNameFlow::handleCancelled()
{
    // Every rename that will not be asked any more is undone, quietly.
    cancelAllQuietly();
}

void VModifyFileNameFlow::onModifyFileNameError(int errorSource, int code, QString error,
                                                QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VModifyFileNameFlow::onConnectionTimeout()
{
    handleTimeout();
}
