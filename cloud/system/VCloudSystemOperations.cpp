// VCloudSystem: creating, renaming and deleting folders and files.
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include "VAddFolderFlow.h"
#include "VCalHash.h"
#include "VCloudFile.h"
#include "VCloudFlow.h"
#include "VCloudFolder.h"
#include "VCloudStorage.h"
#include "VCloudSystem.h"
#include "VDeleteChildFolderAndFileListFlow.h"
#include "VDeleteFileFlow.h"
#include "VDeleteFolderFlow.h"
#include "VFileOps.h"
#include "VModifyFileNameFlow.h"
#include "VModifyFolderFlow.h"
#include "VPrepareUploadFileListFlow.h"
#include "VTransferFiles.h"
#include "VTransferGate.h"

namespace {
struct NewFileKind
{
    const char* name;
    const char* suffix;
};

// By the views' NewFileType values; zip and rar make a text document too.
NewFileKind newFileKind(int type)
{
    switch (type) {
        case 2:
            return {"新建 Microsoft PowerPoint 97-2003 演示文稿", ".ppt"};
        case 3:
            return {"新建 Microsoft PowerPoint 2007 幻灯片", ".pptx"};
        case 5:
            return {"新建位图图像", ".bmp"};
        case 6:
            return {"新建MicrosoftWord97-2003文档", ".doc"};
        case 7:
            return {"新建MicrosoftWord 文档", ".docx"};
        case 8:
            return {"新建 Microsoft Excel 97-2003 工作表", ".xls"};
        case 9:
            return {"新建 Microsoft Excel 工作表", ".xlsx"};
        case 10:
            return {"新建 RTF 文档", ".rtf"};
        default:
            return {"新建文本文档", ".txt"};
    }
}

// The access faults of a local folder, as the views show them.
QString accessFaults(const QString& dir, const char* noWrite, const char* noRead)
{
    QString text;
    if (!VFileOps::isWritable(dir))
        text += QString::fromUtf8(noWrite);
    if (!VFileOps::isReadable(dir))
        text += QString::fromUtf8(noRead);
    return text;
}
}  // namespace

void VCloudSystem::connectOperationFlows()
{
    connect(m_flows->getAddFolderFlow(), &VAddFolderFlow::addFolderSuccess, this,
            &VCloudSystem::onAddFolderSuccess);
    connect(m_flows->getAddFolderFlow(), &VAddFolderFlow::addFolderError, this,
            [this](int code, QString error, QByteArray data) {
                onErrorOccurred(code, error, QString::fromUtf8(data));
            });
    connect(m_flows, &VCloudFlow::deleteFile, this, &VCloudSystem::onDeleteFile);
    connect(m_flows, &VCloudFlow::deleteFolder, this, &VCloudSystem::onDeleteFolder);
}

VCloudFolder* VCloudSystem::addFolder(VCloudFolder* parent, QString folderName, bool isAutoRename,
                                      QString localPath, bool isPaste)
{
    if (!parent || folderName.isEmpty()) {
        qDebug() << "VCloudSystem::addFolder"
                 << "父目录为空,或新目录的名字为空";
        return nullptr;
    }
    if (parent->isDeleteFolder()) {
        qDebug() << "VCloudSystem::addFolder"
                 << "父目录将被删除";
        return nullptr;
    }
    const QString name = isPaste ? folderName : parent->getUniqueName(folderName, 1);
    VCloudFolder* folder = parent->newChildFolder(name, 99);
    if (isAutoRename)
        folder->setFileStatusOn(1);
    parent->addFolder(folder);
    m_flows->getAddFolderFlow()->execute(m_storage, parent, folder, localPath, 0);
    return folder;
}

void VCloudSystem::onAddFolderSuccess(VCloudFolder* newFolder, QString localPath)
{
    if (!newFolder || localPath.isEmpty())
        return;
    if (newFolder->isDeleteFolder()) {
        qDebug() << "VCloudSystem::onAddFolderSuccess"
                 << "newfolder:" << newFolder->name() << "即将被删除";
        return;
    }
    const QDir dir(localPath);
    if (!dir.exists())
        return;
    // Each sub-directory becomes a cloud folder, which brings this handler back for its contents.
    // Links are not followed: they could lead anywhere on the disk.
    for (const QFileInfo& entry :
         dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (!entry.isSymLink())
            addFolder(newFolder, entry.fileName(), false, entry.absoluteFilePath(), false);
    }
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (!entry.isSymLink())
            uploadFile(newFolder, entry.absoluteFilePath(), true);
    }
}

VCloudFile* VCloudSystem::addFile(VCloudFolder* parent, int newFileType, bool isAutoRename)
{
    if (!parent) {
        qDebug() << "VCloudSystem::addFile"
                 << " 父目录为空";
        return nullptr;
    }
    const QString dir = parent->getLocalPath();
    if (!QDir(dir).exists()) {
        const bool made = QDir().mkpath(dir);
        emit awake();
        if (!made) {
            const QString text = QStringLiteral("创建父目录失败，请检查是否有目录的写权限。");
            qDebug() << "VCloudSystem::addFile" << text << dir;
            parent->emitaddFileError(-1, text);
            return nullptr;
        }
    }
    const NewFileKind kind = newFileKind(newFileType);
    const QString name =
        parent->getUniqueName(QString::fromUtf8(kind.name) + QLatin1String(kind.suffix), 2);
    const QString path = dir + QLatin1Char('/') + name;
    VCloudFile* file = parent->addLocalFile(path, 0);
    file->setFileStatusOn(3);
    if (isAutoRename)
        file->setFileStatusOn(1);
    QFile disk(path);
    if (disk.open(QIODevice::ReadWrite) && disk.seek(0)) {
        disk.close();
        m_flows->getPrepareUploadFileListFlow()->execute(m_storage, parent, file, path, true,
                                                         false);
        return file;
    }
    file->setFileStatusOff(3);
    disk.close();
    file->deleteSelf(true, true);
    const QString text = QStringLiteral("无法创建此文件，请检查是否有父目录的写权限。");
    qDebug() << "VCloudSystem::addFile" << text << path;
    parent->emitaddFileError(-1, text);
    onErrorOccurred(-1, text, QString());
    return nullptr;
}

void VCloudSystem::modifyFileName(VCloudFile* file, QString fileName)
{
    if (reportOffline())
        return;
    VCloudFolder* parent = file ? file->parentFolder() : nullptr;
    if (!parent || fileName.isEmpty() || parent->isDeleteFolder()) {
        qDebug() << "VCloudSystem::modifyFileName"
                 << "文件对象为空,或父目录为空,或文件名为空";
        return;
    }
    if (!isValidFileNameLength(file, fileName)) {
        qDebug() << "VCloudSystem::modifyFileName"
                 << "文件名超长";
        return;
    }
    if (fileName == file->name() || file->isUploading() || file->isDownloading())
        return;
    const QString oldPath = file->getLocalPath();
    const QString newPath = parent->getLocalPath() + QLatin1Char('/') + fileName;
    if (fileName.compare(file->name(), Qt::CaseInsensitive) != 0) {
        for (VCloudFile* sibling : parent->fileList()) {
            if (sibling != file && sibling->name().compare(fileName, Qt::CaseInsensitive) == 0) {
                const QString text = QStringLiteral("此位置已有同名文件,修改文件名失败");
                qDebug() << "VCloudSystem::modifyFileName" << text;
                file->emitmodifyFileNameError(-1, text);
                return;
            }
        }
        if (QFileInfo::exists(newPath)) {
            const QString text = QStringLiteral("本地已有同名文件,修改文件名失败");
            qDebug() << "VCloudSystem::modifyFileName" << text;
            file->emitmodifyFileNameError(-1, text);
            return;
        }
    }
    if (QFileInfo::exists(oldPath)) {
        const QString text = accessFaults(parent->getLocalPath(), " 无权写入 ", " 无权读取 ");
        if (!text.isEmpty()) {
            file->emitmodifyFileNameError(-1, text);
            qDebug() << "VCloudSystem::modifyFileName" << text;
            return;
        }
    }
    const QIcon oldIcon = file->icon();
    const QString oldExt = file->ext();
    const QString oldName = file->name();
    file->setExt(QFileInfo(newPath).suffix());
    file->setName(fileName);
    if (file->name() != fileName) {
        // The cached copy could not be renamed (open elsewhere): the server keeps the old name.
        file->setExt(oldExt);
        const QString text =
            QStringLiteral(
                "修改文件名失败，可能此文件已在另一程序中打开\n\n请关闭该文件，然后重试。"
                "\n\n") +
            oldPath;
        qDebug() << "VCloudSystem::modifyFileName" << text;
        file->emitmodifyFileNameError(-1, text);
        return;
    }
    if (file->localState() == 1)
        return;
    const QString oldId = file->id();
    // A new extension gets a new id from the server; until then the node stays findable
    // under its old key.
    if (file->ext() != oldExt)
        file->setIdOnly(QString());
    m_flows->getModifyFileNameFlow()->execute(file, oldId, oldName, oldIcon, oldExt);
}

void VCloudSystem::modifyFolder(VCloudFolder* folder, QString folderName)
{
    if (reportOffline())
        return;
    if (!folder || !folder->parentFolder()) {
        qDebug() << "VCloudSystem::modifyFolder"
                 << " 目录为空,或目录名为空";
        return;
    }
    if (folder->isDeleteFolder()) {
        qDebug() << "VCloudSystem::modifyFolder"
                 << "当前目录正在被删除";
        return;
    }
    if (!isValidFileNameLength(folder, folderName)) {
        qDebug() << "VCloudSystem::modifyFolder"
                 << "目录名超长";
        return;
    }
    QString name = folderName.trimmed();
    while (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    if (name.isEmpty()) {
        qDebug() << "VCloudSystem::modifyFolder"
                 << " 目录为空,或目录名为空";
        return;
    }
    VCloudFolder* parent = folder->parentFolder();
    const QString newPath = parent->getLocalPath() + QLatin1Char('/') + name;
    if (folder->name().compare(folderName, Qt::CaseInsensitive) != 0) {
        for (VCloudFolder* sibling : parent->folderList()) {
            if (sibling != folder && sibling->name().compare(name, Qt::CaseInsensitive) == 0) {
                const QString text =
                    QStringLiteral("此目录已包含名为【%1】的文件夹,父项中已经存在此目录").arg(name);
                qDebug() << "VCloudSystem::modifyFolder" << text;
                folder->emitmodifyFolderError(-1, text);
                return;
            }
        }
        if (QFileInfo(newPath).isDir()) {
            qDebug() << "VCloudSystem::modifyFolder"
                     << "重命名失败,本地已经存在此目录" << newPath;
            folder->emitmodifyFolderError(-1, QStringLiteral("重命名失败,本地已经存在此目录"));
            return;
        }
    }
    const QString oldPath = folder->getLocalPath();
    const QString oldName = folder->name();
    VCloudStorage* storage = folder->storage();
    if (QFileInfo(oldPath).isDir()) {
        const QString text = accessFaults(parent->getLocalPath(), "无法编辑此目录，没有修改权限",
                                          "无法编辑此目录，没有读取权限");
        if (!text.isEmpty()) {
            qDebug() << "VCloudSystem::modifyFolder" << text;
            folder->emitmodifyFolderError(-1, text);
            return;
        }
        if (storage)
            storage->removePathsUnder(folder);
        folder->setFileStatusOn(2);
        if (!VFileOps::rename(oldPath, newPath)) {
            if (storage)
                storage->registerSubtree(folder);
            const QString failure = QStringLiteral(
                                        "修改目录名失败，可能其中的文件夹或文件已在另一程序中打开"
                                        "\n\n请关闭该文件夹或文件，然后重试。\n\n") +
                                    oldPath;
            qDebug() << "VCloudSystem::modifyFolder" << failure;
            folder->emitmodifyFolderError(-1, failure);
            folder->setFileStatusOff(2);
            return;
        }
    } else if (storage) {
        storage->removePathsUnder(folder);
    }
    folder->rename(name);
    folder->setFileStatusOff(2);
    if (storage)
        storage->registerSubtree(folder);
    m_flows->getModifyFolderFlow()->execute(storage, folder, oldName);
}

void VCloudSystem::deleteFile(VCloudFile* file)
{
    if (!file)
        return;
    switch (file->itemStatus()) {
        case 8:
            removeWaitingUploadList(file);
            if (file->localState() == 1) {
                file->deleteSelf(false, true);
                return;
            }
            break;
        case 6:
            // The upload hash stops at once; the file then goes like any other: one that
            // was never on the server leaves the folder now, keeping the user's copy.
            cancelUpload(file);
            if (file->itemStatus() == 6)
                return;
            if (file->localState() == 1) {
                file->deleteSelf(false, true);
                return;
            }
            break;
        case 2:
            cancelUpload(file);
            return;
        case 1:
            emit cancelDownloadByFileId(file->id(), true);
            return;
        default:
            break;
    }
    const QString path = file->getLocalPath();
    const bool localCopy = !path.isEmpty() && QFileInfo::exists(path);
    if (localCopy && !file->deleteCache()) {
        const QString text =
            QStringLiteral(
                "删除缓存文件失败，可能缓存文件已在另一程序中打开\n\n请关闭该文件并重试。\n\n") +
            path;
        qDebug() << "VCloudSystem::deleteFile" << text;
        file->emitDeleteFileError(-1, text);
    }
    if (reportOffline())
        return;
    if (file->isDeleting()) {
        qDebug() << "VCloudSystem::deleteFile"
                 << "此文件正在删除";
        return;
    }
    file->setIsDeleting(true);
    m_flows->getDeleteFileFlow()->execute(file, localCopy);
}

void VCloudSystem::onDeleteFile(VCloudFile* file)
{
    if (!file)
        return;
    switch (file->itemStatus()) {
        case 8:
            removeWaitingUploadList(file);
            file->deleteSelf(true, true);
            return;
        case 6:
        case 2:
            file->setDeleteFlag(true);
            cancelUpload(file);
            return;
        case 1:
            file->setDeleteFlag(true);
            emit cancelDownloadByFileId(file->id(), false);
            return;
        default:
            file->deleteSelf(true, true);
            return;
    }
}

void VCloudSystem::stopTransfersInDeletedFolder(VCloudFolder* folder)
{
    // The managers and the hasher stop what lies in a marked folder.
    markDeleted(folder);
    dropWaitingUploadsInDeletedFolders();
    if (m_hashScheduler)
        m_hashScheduler->stopAllByFolderDeleteFlag();
    // The managers' threads read the marks, never the files.
    VTransferFiles::instance()->markDeleted();
    // Each manager answers through its gate; the wait is bounded.
    VTransferGate::open(VTransferGate::UploadFolderDelete);
    emit stopAllUploadingByFolderDeleteFlag();
    VTransferGate::waitAndClose(VTransferGate::UploadFolderDelete,
                                m_uploadThread.isRunning() ? m_folderDeleteWait : 0);
    emit stopReConnectingByFolderDeleteFlag();
    VTransferGate::open(VTransferGate::DownloadFolderDelete);
    emit stopAllDownloadingByFolderDeleteFlag();
    VTransferGate::waitAndClose(VTransferGate::DownloadFolderDelete,
                                m_downloadThread.isRunning() ? m_folderDeleteWait : 0);
}

void VCloudSystem::markDeleted(VCloudFolder* folder)
{
    folder->setDeleteFolder(true);
    for (VCloudFolder* child : folder->folderList())
        markDeleted(child);
}

void VCloudSystem::deleteFolder(VCloudFolder* parent, VCloudFolder* folder)
{
    if (reportOffline())
        return;
    if (!parent || !folder) {
        qDebug() << "VCloudSystem::deleteFolder"
                 << "要删除的目录或其父目录对象为空";
        return;
    }
    if (folder->isDeleting()) {
        qDebug() << "VCloudSystem::deleteFolder"
                 << "目录正在删除";
        return;
    }
    folder->setIsDeleting(true);
    stopTransfersInDeletedFolder(folder);
    m_flows->getDeleteFolderFlow()->execute(parent, folder);
}

void VCloudSystem::onDeleteFolder(VCloudFolder* folder)
{
    if (!folder)
        return;
    stopTransfersInDeletedFolder(folder);
    folder->deleteSelf(true, true);
}

void VCloudSystem::deleteChildFolderAndFileList(VCloudFolder* parent, QString entities)
{
    m_flows->getDeleteChildFolderAndFileListFlow()->execute(
        parent, QJsonDocument::fromJson(entities.toUtf8()).object());
}
