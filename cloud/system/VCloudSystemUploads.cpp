// VCloudSystem: upload admission, uploads of files and dropped folders, and their results.
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

#include "VCalHash.h"
#include "VCloudFile.h"
#include "VCloudFlow.h"
#include "VCloudFolder.h"
#include "VCloudStorage.h"
#include "VCloudSystem.h"
#include "VDeleteFileFlow.h"
#include "VDeleteFileOnlyFlow.h"
#include "VFileOps.h"
#include "VPrepareUploadFileListFlow.h"
#include "VRefreshFolderFlow.h"
#include "VUploadManager.h"
#include "VWatcher.h"

// Brings the outcomes of an upload back to the methods that own the slots. A signal that only says
// an upload stopped early goes to onCalHashCanceled, which frees the slot and starts the next
// file. One with a code and text goes to onUploadError, which also settles the file's states. Call
// it once: Qt would run the slots twice per signal after a second call.
void VCloudSystem::connectUploads()
{
    VPrepareUploadFileListFlow* prepare = m_flows->getPrepareUploadFileListFlow();
    connect(m_hashScheduler, &VCalHash::calHashFinished, this, &VCloudSystem::onCalHashFinished);
    connect(m_hashScheduler, &VCalHash::calHashOnFileModifiedFinished, this,
            &VCloudSystem::onCalHashFinishedWhenFileModified);
    connect(m_hashScheduler, &VCalHash::calHashCanceled, this, &VCloudSystem::onCalHashCanceled);
    connect(prepare, &VPrepareUploadFileListFlow::prepareUploadCancel, this,
            &VCloudSystem::onUploadError);
    connect(prepare, &VPrepareUploadFileListFlow::reduceUploadPrepareSize, this,
            &VCloudSystem::onCalHashCanceled);
    connect(prepare, &VPrepareUploadFileListFlow::refreshFolder, this,
            [this](VCloudFolder* folder, bool force) { refreshFolder(folder, force, false); });
    connect(m_uploadManager, &VUploadManager::reduceUploadPrepareSize, this,
            &VCloudSystem::onCalHashCanceled);
    connect(m_uploadManager, &VUploadManager::uploadError, this, &VCloudSystem::onUploadError);
    connect(m_uploadManager, &VUploadManager::uploadFinished, this,
            &VCloudSystem::onUploadFinished);
    connect(m_flows->getRefreshFolderFlow(), &VRefreshFolderFlow::createFilePreview, this,
            &VCloudSystem::onCreateFilePreview);
}

// Counts the files holding a slot together with those still queued.
int VCloudSystem::prepareUploadSize() const
{
    return m_runningUploads.size() + m_waitingUploads.size();
}

// Gate in front of the hasher and the transfer: the file either takes a slot at once or joins the
// end of the waiting list. A file that already holds a slot is left alone, so its upload is not
// started twice. Vanished files are purged first, since their slots would otherwise count against
// the limit.
void VCloudSystem::admitUpload(VCloudFile* file, const QString& uploadPath, bool forceUpdate,
                               bool hashed)
{
    // Slots of files that went without an end report are free again.
    m_runningUploads.erase(std::remove_if(m_runningUploads.begin(), m_runningUploads.end(),
                                          [](const RunningUpload& r) { return !r.file; }),
                           m_runningUploads.end());
    for (const RunningUpload& r : qAsConst(m_runningUploads)) {
        if (r.file == file) {
            qDebug() << "VCloudSystem::admitUpload" << file->name() << "already admitted";
            return;
        }
    }
    WaitingUpload w;
    w.file = file;
    // Parent id and local path are copied now because the file object may be gone by the time the
    // entry is taken out. The stored path is also the key under which the entry is removed from
    // m_waitingMap.
    w.parentId = file->parentFolder() ? file->parentFolder()->id() : QString();
    w.uploadPath = uploadPath;
    w.localPath = file->getLocalPath();
    w.forceUpdate = forceUpdate;
    // Remembered for the drop methods: a queued file that was not in state 0 here is deleted when
    // its entry is dropped, one that was in state 0 is kept.
    w.wasSynchronized = file->localState() == 0;
    w.hashed = hashed;
    w.index = m_waitingUploads.size();
    if (m_runningUploads.size() < m_maxRunningUploads) {
        startUpload(w);
        return;
    }
    // No slot is free, so the file is marked with status 8 and put in both the list, which gives
    // the order, and the map, which finds it by path. The two have to change together.
    file->setItemStatus(8);
    m_waitingUploads.append(w);
    m_waitingMap.insert(w.localPath, w);
}

// The slot is taken before any signal goes out, so a report that comes back during the emit
// already finds it. It records whether the local state was 1 and what that state was, because
// onUploadError needs both after the state may have changed.
void VCloudSystem::startUpload(const WaitingUpload& w)
{
    VCloudFile* file = w.file;
    m_runningUploads.append({w.file, file->localState() == 1, file->localState()});
    file->emitstartUpload();
    // A file whose digest is already known goes straight to the upload flow. Others are hashed
    // first and continue in onCalHashFinished, still holding the same slot.
    if (w.hashed)
        m_flows->uploadChangedFile(file);
    else
        emit calHash(file, w.isMannual, w.forceUpdate);
}

// Frees at most one slot and tells whether the file held one. Callers use the result to tell an
// admitted upload from a report about something else. With a null file it matches the first slot
// whose guarded pointer has become null.
bool VCloudSystem::releaseUpload(VCloudFile* file, RunningUpload* slot)
{
    // A report without its file frees the slot of a file that is gone.
    for (int i = 0; i < m_runningUploads.size(); ++i) {
        if (m_runningUploads.at(i).file.data() != file)
            continue;
        // Copied out before removeAt destroys the entry.
        if (slot)
            *slot = m_runningUploads.at(i);
        m_runningUploads.removeAt(i);
        return true;
    }
    return false;
}

// Fills the free slots in the order of arrival. With a limit of 3, two running and a queue of a
// vanished file, A and B, the vanished one is discarded without using a slot, A starts, and B
// stays queued.
void VCloudSystem::startNextWaitingUpload()
{
    while (!m_waitingUploads.isEmpty() && m_runningUploads.size() < m_maxRunningUploads) {
        // The entry leaves the list and the map before it starts, so a nested call triggered by
        // startUpload cannot take it again.
        const WaitingUpload w = m_waitingUploads.takeFirst();
        m_waitingMap.remove(w.localPath);
        if (w.file)
            startUpload(w);
    }
}

// Uploads a file from disk into a folder, reusing the entry of the same name when isOverWrite is
// set and such an entry exists, and adding a new one otherwise. A returned file has passed the
// checks here, but it may still be queued. Null means nothing was admitted.
VCloudFile* VCloudSystem::uploadFile(VCloudFolder* parentFolder, QString filepath, bool isOverWrite)
{
    if (!parentFolder) {
        qDebug() << "VCloudSystem::uploadFile"
                 << "父目录对象为空";
        return nullptr;
    }
    if (parentFolder->isDeleteFolder()) {
        qDebug() << "VCloudSystem::uploadFile"
                 << "父目录将被删除";
        return nullptr;
    }
    QFile local(filepath);
    // The file is really opened, since being listed as a regular file does not prove that another
    // program lets it be read. Failing here keeps a useless entry from being added to the folder.
    if (!QFileInfo(filepath).isFile() || !VFileOps::isReadable(filepath) ||
        !local.open(QIODevice::ReadOnly) || !local.seek(0)) {
        const QString text = QStringLiteral("此文件不存在或文件无法打开，请检查。");
        qDebug() << "VCloudSystem::uploadFile" << filepath << text;
        parentFolder->emitaddFileError(-1, text);
        onErrorOccurred(-1, text, QString());
        return nullptr;
    }
    local.close();
    const bool isExternal = !filepath.startsWith(parentFolder->getLocalPath());
    VCloudFile* file = nullptr;
    if (isOverWrite)
        file = findSameNameFile(parentFolder, filepath);
    if (!file) {
        file = parentFolder->addLocalFile(filepath, isExternal ? 1 : 0);
    } else {
        const QString tail = QStringLiteral("\n    ") + filepath;
        // Statuses 1 and 7 refuse the overwrite because a download owns the file at that moment,
        // and status 2 because its content is already being sent. Both checks come before the
        // entry's file info is touched.
        if (file->itemStatus() == 1 || file->itemStatus() == 7) {
            onErrorOccurred(-1, QStringLiteral("文件正在下载中，请稍后再上传。") + tail, QString());
            return nullptr;
        }
        if (file->itemStatus() == 2) {
            onErrorOccurred(-1, QStringLiteral("文件正在上传中，请稍后再上传。") + tail, QString());
            return nullptr;
        }
        if (!file->UpdateFileInfo(filepath)) {
            onErrorOccurred(-1, QStringLiteral("找不到此文件，请检查文件是否存在。") + tail,
                            QString());
            return nullptr;
        }
        // onCalHashFinished and the upload preparation read the content through the link file, so
        // it must point to the chosen path before the file is admitted.
        file->setLinkFile(filepath);
    }
    if (!file) {
        onErrorOccurred(-1, QStringLiteral("上传失败，请稍后再试。"), QString());
        return nullptr;
    }
    admitUpload(file, filepath, false, false);
    return file;
}

// Uploads an entry that already exists, for instance again after a failure or with force after a
// conflict. A file in local state 0, or one already uploading, is returned unchanged and nothing
// is admitted, so a non-null result does not mean that a new upload began.
VCloudFile* VCloudSystem::uploadFile(VCloudFile* file, bool forceUpdate)
{
    if (!file) {
        qDebug() << "VCloudSystem::uploadFile"
                 << "文件对象为空";
        onErrorOccurred(-1, QStringLiteral("此文件已失效，请重新刷新下"), QString());
        return nullptr;
    }
    if (file->localState() == 0 || file->isUploading()) {
        qDebug() << "filename:" << file->name() << "  正在上传,或正在等待上传,或正在计算hashcode";
        return file;
    }
    // In link state 1 the content is read from the linked path, otherwise from the file's place in
    // the cache.
    const QString path = file->linkState() == 1 ? file->linkFile() : file->getLocalPath();
    if (!file->UpdateFileInfo(path)) {
        file->setLocalState(0);
        onErrorOccurred(-1, QStringLiteral("无法找到此文件，文件不存在"), QString());
        return nullptr;
    }
    file->setLinkFile(path);
    admitUpload(file, path, forceUpdate, false);
    return file;
}

// Second stage of an admitted upload. An empty digest ends it and gives the slot away, a manual
// run only stores the new size and date, and the normal case goes on to the preparation flow. In
// that last case the slot stays taken until a finish, error or cancel report arrives.
void VCloudSystem::onCalHashFinished(VCloudFile* file, bool isMannual, bool forceUpdate)
{
    if (!file)
        return;
    if (file->hash().isEmpty()) {
        file->setItemStatus(0);
        onErrorOccurred(-1, QStringLiteral("文件校验失败,请检查你的文件"), QString());
        // The upload has ended: its slot goes to the next one.
        if (releaseUpload(file))
            startNextWaitingUpload();
        return;
    }
    if (isMannual) {
        file->setItemStatus(0);
        const QFileInfo info(file->linkFile());
        file->setSize(info.size());
        file->setLastModifyDate(info.lastModified());
        m_flows->saveFileItem(file);
        return;
    }
    // Local state 1 is passed on as a flag, the same test that startUpload uses to note that the
    // upload creates a server record.
    m_flows->getPrepareUploadFileListFlow()->execute(m_storage, file->parentFolder(), file,
                                                     file->linkFile(), file->localState() == 1,
                                                     forceUpdate);
}

// Handles the digest of a cached file that changed on disk. Equal digests end it, so saving a
// document without changing its content uploads nothing. An unreadable file is only logged and
// keeps its old hash, which lets a later change be noticed.
void VCloudSystem::onCalHashFinishedWhenFileModified(VCloudFile* file, QByteArray hash)
{
    if (!file)
        return;
    if (hash.isEmpty()) {
        qDebug() << file->name() + QStringLiteral(":无法读取文件，请关闭文件后重试。");
        return;
    }
    if (hash == file->hash())
        return;
    // State 5 marks a conflict with a newer server version, set in onRefreshLocalFile. Replacing
    // it with 3 would hide that conflict.
    if (file->localState() != 5)
        file->setLocalState(3);
    const QFileInfo info(file->linkFile());
    file->setSize(info.size());
    file->setLastModifyDate(info.lastModified());
    file->setHash(hash);
    VCloudFolder* parent = file->parentFolder();
    if (parent && parent->canWrite()) {
        // Admitted like every other upload, so no more than three run.
        if (!file->isUploading())
            admitUpload(file, file->getLocalPath(), false, true);
        return;
    }
    qDebug() << "VCloudSystem::onCalHashFinishedWhenFileModified"
             << "此目录没有写权限" << (parent ? parent->name() : QString());
    // The new hash and state 3 are kept although nothing is sent. No slot was taken, so none has
    // to be freed.
    file->emituploadError(9, QStringLiteral("此目录没有写权限"));
}

// Ends an upload without an error message. It accepts a null file, which frees the slot of a
// vanished one. The file is deleted last, because nothing may use it afterwards.
void VCloudSystem::onCalHashCanceled(VCloudFile* file)
{
    if (releaseUpload(file))
        startNextWaitingUpload();
    if (file && file->isDeleteFlagSetted())
        file->deleteSelf(true, true);
}

// Ends a failed or canceled upload: frees the slot, settles the file's states, cleans up on the
// server where needed, then lets the next file start. The slot's notes from the start of the
// upload decide what is undone, since the current local state may no longer tell.
void VCloudSystem::onUploadError(int code, QString error, VCloudFile* file)
{
    RunningUpload slot;
    const int before = prepareUploadSize();
    const bool held = releaseUpload(file, &slot);
    qDebug() << "VCloudSystem::onUploadError" << error
             << ",filename :" << (file ? file->name() : QString()) << " 上传失败"
             << " , old mPrepareUploadSize" << before << ",new mPrepareUploadSize"
             << prepareUploadSize();
    if (file && !held && file->itemStatus() != 2 && file->itemStatus() != 4 &&
        !file->hasFileStatus(6)) {
        // The end of a preview-only upload (a thumbnail after a download): the file's
        // content is on the server and its states stay.
        qDebug() << "VCloudSystem::onUploadError"
                 << "预览图上传未完成" << code;
        return;
    }
    if (file) {
        // Read before the flag is cleared below, because it later chooses between the two delete
        // flows.
        const bool transferred = file->hasFileStatus(6);
        file->setFileStatusOff(6);
        file->setItemStatus(4);
        VCloudFolder* parent = file->parentFolder();
        const bool going = (parent && parent->isDeleteFolder()) || file->isDeleteFlagSetted();
        // These two codes undo the upload instead of marking it as failed. A file that started in
        // state 1 ends in state 2 and its record is removed. A re-upload that started in state 3
        // simply returns to 3. Without a slot, the current state decides, and 3 is the fallback.
        if (code == 2083 || code == 2098) {
            // Only a server record this upload made goes; a re-upload keeps the server's file.
            const bool created = held ? slot.createsRecord : file->localState() == 1;
            if (created) {
                file->setLocalState(2);
                // Nothing is removed on the server for a file or folder that is already being
                // deleted, and the user gets no message about it either.
                if (!going) {
                    if (transferred)
                        m_flows->getDeleteFileFlow()->execute(file, true);
                    else
                        m_flows->getDeleteFileOnlyFlow()->execute(file);
                }
            } else {
                file->setLocalState(held ? slot.localStateBefore : 3);
            }
            // A cancel asked for needs no word; a lost connection is a failure the user is told.
            if (code == 2098 && !going)
                onErrorOccurred(code, error, QString());
        } else {
            // Other codes leave the file in state 2, which uploadFile accepts for another try.
            file->setLocalState(2);
            if (!going)
                onErrorOccurred(code, error, QString());
        }
    }
    // Runs after the states are settled and before the file may be deleted. It also runs for a
    // null file, whose slot has just been freed.
    startNextWaitingUpload();
    if (file && file->isDeleteFlagSetted())
        file->deleteSelf(true, true);
}

// Marks the file as synchronized and frees its slot. A file without a slot is handled the same
// way, and starting the next one is harmless then because the limit is checked again.
void VCloudSystem::onUploadFinished(QJsonObject json, VCloudFile* file, QString localFilePath)
{
    Q_UNUSED(json)
    Q_UNUSED(localFilePath)
    releaseUpload(file);
    if (file) {
        file->setLocalState(0);
        file->setRecordState(4);
        file->setItemStatus(0);
        // Flag 1 asks for one rename signal after the upload. It is cleared first so that the next
        // upload of the file reports a click instead.
        if (file->hasFileStatus(1)) {
            file->setFileStatusOff(1);
            file->emitRename();
        } else {
            file->emitFileClicked();
        }
        VCloudFolder* parent = file->parentFolder();
        // A folder marked for deletion is not touched or saved any more.
        if (parent && !parent->isDeleteFolder()) {
            parent->setLastModifyDate(file->lastModifyDate());
            parent->setLastModifyPersonId(file->lastModifyPersonId());
            if (parent->needSave()) {
                m_flows->saveFolderItem(parent);
                m_flows->saveFileItem(file);
            }
        }
    }
    startNextWaitingUpload();
    if (file && file->isDeleteFlagSetted())
        file->deleteSelf(true, true);
}

// An upload still being hashed is ended right here. In a later stage only the request is sent, and
// the slot stays taken until a report comes back.
void VCloudSystem::cancelUpload(VCloudFile* file)
{
    if (!file)
        return;
    if (file->itemStatus() == 6 && m_hashScheduler &&
        m_hashScheduler->hasUploadJob(file->id())) {
        emit cancelUploadHashCoding(file->id());
        // The hasher drops the job without a report: the upload ends here, and its late
        // digest starts nothing.
        file->setItemStatus(0);
        // Must stay the last use of the file, since this call deletes it when its delete flag is
        // set.
        onCalHashCanceled(file);
        return;
    }
    emit cancelUploadByFileId(file->id());
}

// Option 1 sends the local version with force. Option 3 moves it aside under a backup name. Other
// values change nothing.
void VCloudSystem::dealUploadConflict(VCloudFile* file, int option)
{
    if (!file)
        return;
    if (option == 1)
        uploadFile(file, true);
    else if (option == 3)
        copyFileTo(file, QStringLiteral("_本地备份"));
}

void VCloudSystem::processDroppedDir(VCloudFolder* parent, QString path, bool isPaste)
{
    if (!parent || path.isEmpty() || parent->isDeleteFolder())
        return;
    const QFileInfo info(path);
    // A link is not followed: it could lead anywhere on the disk.
    if (info.isSymLink() || !info.isDir())
        return;
    addFolder(parent, info.fileName(), false, path, isPaste);
}

// The parent only serves to check that the target is not on its way out. The content goes into
// mergeFolder.
void VCloudSystem::mergeFolder(VCloudFolder* parentFolder, VCloudFolder* mergeFolder,
                               QString localpath)
{
    if (!parentFolder || !mergeFolder || parentFolder->isDeleteFolder() ||
        mergeFolder->isDeleteFolder())
        return;
    const QFileInfo info(localpath);
    if (info.isSymLink() || !info.isDir())
        return;
    mergeLocalFolder(mergeFolder, localpath);
}

// Walks the local tree and matches it by name. If the cloud folder holds a.txt and the local one
// a.txt and b.txt, the first is overwritten and the second added. A subfolder with a counterpart
// is merged recursively, and one without is added whole. A file that fails does not stop the rest.
void VCloudSystem::mergeLocalFolder(VCloudFolder* folder, const QString& path)
{
    const QFileInfoList entries =
        QDir(path).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden,
                                 QDir::DirsFirst | QDir::Name);
    for (const QFileInfo& entry : entries) {
        // Links are skipped, so the recursion cannot run in a circle or leave the chosen folder.
        if (entry.isSymLink())
            continue;
        if (entry.isDir()) {
            if (VCloudFolder* same = findSameNameFolder(folder, entry.fileName()))
                mergeLocalFolder(same, entry.absoluteFilePath());
            else
                processDroppedDir(folder, entry.absoluteFilePath(), false);
        } else {
            uploadFile(folder, entry.absoluteFilePath(),
                       findSameNameFile(folder, entry.fileName()) != nullptr);
        }
    }
}

// The map is searched by path and the list by object, so both lose the entry. If the mapped file
// has vanished, there is no object to look for, and the list is cleared of all entries without a
// file.
void VCloudSystem::removeWaitingUploadList(VCloudFile* file)
{
    if (!file || !m_waitingMap.contains(file->getLocalPath()))
        return;
    const WaitingUpload w = m_waitingMap.take(file->getLocalPath());
    if (w.file) {
        for (int i = 0; i < m_waitingUploads.size(); ++i) {
            if (m_waitingUploads.at(i).file == w.file) {
                m_waitingUploads.removeAt(i);
                return;
            }
        }
        qDebug() << "VCloudSystem::removeWaitingUploadList"
                 << "fileId:" << file->id() << ",filename:" << file->name() << ",index 不存在";
        return;
    }
    m_waitingUploads.erase(std::remove_if(m_waitingUploads.begin(), m_waitingUploads.end(),
                                          [](const WaitingUpload& r) { return !r.file; }),
                           m_waitingUploads.end());
}

void VCloudSystem::dropWaitingUploadsInDeletedFolders()
{
    // The index moves on only when an entry is kept. After removing entry 1, the former entry 2
    // sits at 1 and is examined next.
    for (int i = 0; i < m_waitingUploads.size();) {
        const WaitingUpload w = m_waitingUploads.at(i);
        VCloudFolder* parent = w.file ? w.file->parentFolder() : nullptr;
        if (w.file && (!parent || !parent->isDeleteFolder())) {
            ++i;
            continue;
        }
        m_waitingMap.remove(w.localPath);
        m_waitingUploads.removeAt(i);
        // A file that was not synchronized when queued goes with its entry, while a synchronized
        // one only loses its waiting status.
        if (w.file && !w.wasSynchronized)
            w.file->deleteSelf(false, true);
        else if (w.file)
            w.file->setItemStatus(0);
    }
}

void VCloudSystem::dropWaitingUploadsOnQuit()
{
    // The lists are emptied before any file is deleted, so code reached through deleteSelf finds
    // no queue to work on.
    const QList<WaitingUpload> waiting = m_waitingUploads;
    m_waitingUploads.clear();
    m_waitingMap.clear();
    for (const WaitingUpload& w : waiting) {
        if (w.file && !w.wasSynchronized)
            w.file->deleteSelf(false, true);
    }
}

void VCloudSystem::onCreateFilePreview(VCloudFile* file)
{
    if (!file)
        return;
    // Link state 0 makes later steps use the cache path rather than a linked file.
    file->setLinkState(0);
    downloadFile(file, false, false, QString());
}

// Moves the file aside rather than copying it: afterwards the old path is free and the backup is a
// new local entry in the same folder. With the postfix _x, a.tar.gz becomes a.tar_x.gz, because
// only the last suffix is split off. The name is made unique within the parent folder.
void VCloudSystem::copyFileTo(VCloudFile* file, QString postfix)
{
    if (!file)
        return;
    const QString path = file->getLocalPath();
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return;
    QString name = info.completeBaseName() + postfix;
    if (!info.suffix().isEmpty())
        name += QLatin1Char('.') + info.suffix();
    VCloudFolder* parent = file->parentFolder();
    if (parent)
        name = parent->getUniqueName(name, 2);
    const QString newPath = info.absolutePath() + QLatin1Char('/') + name;
    // The watcher must not take the backup for a new file of the user's; the wait is bounded.
    if (m_watcher && m_watcher->stopTemporary())
        VWatcher::waitForPause(m_watcherWait);
    if (VFileOps::rename(path, newPath)) {
        // The edited content now lives in the backup, so the original entry no longer counts as
        // changed.
        file->setItemStatus(0);
        file->setLocalState(0);
        if (parent)
            parent->addLocalFile(newPath, 0);
    } else {
        onErrorOccurred(2081, QStringLiteral("备份文件失败"), path);
    }
    // Sent after success and failure alike, since the watcher was paused before the rename.
    emit awake();
}

// Adds up three stages: queued, being hashed and being transferred. The slot list is left out
// because its files are already counted by the hasher or the upload manager.
int VCloudSystem::uploadingFileCount()
{
    return m_waitingUploads.size() + (m_uploadManager ? m_uploadManager->uploadingCount() : 0) +
           (m_hashScheduler ? m_hashScheduler->uploadJobCount() : 0);
}

int VCloudSystem::uploadingFileCountByProjectId(QString projectId)
{
    int waiting = 0;
    for (const WaitingUpload& w : qAsConst(m_waitingUploads)) {
        if (w.file && w.file->parentFolder() && w.file->parentFolder()->sourceId() == projectId)
            ++waiting;
    }
    return waiting + (m_uploadManager ? m_uploadManager->uploadingCountByProjectId(projectId) : 0) +
           (m_hashScheduler ? m_hashScheduler->uploadJobCountByProjectId(projectId) : 0);
}

// Builds an object such as {"Rows":[{"Name":"a.txt"}]}, with transfers first, then queued files,
// then those being hashed. With no uploads, Rows is an empty array.
QJsonObject VCloudSystem::uploadingFilenames()
{
    QStringList names = m_uploadManager ? m_uploadManager->uploadingFileNames() : QStringList();
    for (const WaitingUpload& w : qAsConst(m_waitingUploads)) {
        if (w.file)
            names << w.file->name();
    }
    if (m_hashScheduler)
        names << m_hashScheduler->hashingFileNames();
    QJsonArray rows;
    for (const QString& name : qAsConst(names))
        rows.append(QJsonObject{{QStringLiteral("Name"), name}});
    return QJsonObject{{QStringLiteral("Rows"), rows}};
}

// Forgets the bookkeeping without stopping or deleting a file. A report that arrives later finds
// no slot, so releaseUpload returns false for it.
void VCloudSystem::clearUploads()
{
    m_runningUploads.clear();
    m_waitingUploads.clear();
    m_waitingMap.clear();
}
