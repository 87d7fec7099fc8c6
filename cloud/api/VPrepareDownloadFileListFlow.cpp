#include "VPrepareDownloadFileListFlow.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

#include "VCloudAPIService.h"
#include "VCloudDownloadHost.h"
#include "VCloudFile.h"
#include "VCloudFlow.h"
#include "VCloudFolder.h"
#include "VCloudStorage.h"
#include "VSafePath.h"
#include "VUtils.h"

namespace {

const char* const busyText = "本地文件已打开或被其他程序占用，请关闭后再下载。";

}  // namespace

VPrepareDownloadFileListFlow::VPrepareDownloadFileListFlow(QObject* parent) : VCloudBaseFlow(parent)
{
    qRegisterMetaType<VCloudFile*>("VCloudFile*");
}

void VPrepareDownloadFileListFlow::init(VCloudUser* user, VCloudAPIService* service)
{
    Texts texts{"VPrepareDownloadFileListFlow",
                "onPrepareDownloadFileListSuccess",
                "onPrepareDownloadFileListError",
                FailedCode,
                "下载服务器文件失败",
                "下载服务器文件超时",
                "下载服务器文件失败",
                ""};
    texts.cancelRule = CancelAsNetworkError;
    setup(user, service, texts, SLOT(onPrepareDownloadFileListSuccess(QJsonObject)),
          SLOT(onPrepareDownloadFileListError(int, int, QString, QByteArray)),
          SLOT(onConnectionTimeout()));
    setRetryEnabled(false);
}

void VPrepareDownloadFileListFlow::execute(VCloudStorage* storage, VCloudFile* file,
                                           const QString& localDir, bool resume,
                                           const QString& localHash, bool needOpen,
                                           bool forceUpdate)
{
    if (!file || file->itemStatus() == 1 || file->itemStatus() == 2)
        return;
    auto record = std::make_shared<DownloadRequest>();
    record->targets << file;
    record->storage = storage;
    record->file = file;
    QJsonObject row{{QStringLiteral("Id"), file->id()},
                    {QStringLiteral("RootType"), file->rootType()}};
    record->entities = QJsonObject{{QStringLiteral("Rows"), QJsonArray{row}}};
    record->localDir = localDir;
    record->needOpen = needOpen;
    record->forceUpdate = forceUpdate;
    record->resume = resume;
    record->localHash = localHash;
    file->setItemStatus(1);
    enqueue(record);
}

void VPrepareDownloadFileListFlow::sendRecord(Record& record)
{
    auto& r = static_cast<DownloadRequest&>(record);
    m_sent = r.file;
    QString storageId = r.file->storageIdForDownload();
    if (storageId.isEmpty() && r.file->parentFolder())
        storageId = r.file->parentFolder()->storageId();
    api->prepareDownloadFileList(storageId, r.entities, &m_listener);
}

void VPrepareDownloadFileListFlow::onPrepareDownloadFileListSuccess(QJsonObject json)
{
    handleSuccess(json);
}

void VPrepareDownloadFileListFlow::onPrepareDownloadFileListError(int errorSource, int code,
                                                                  QString error, QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VPrepareDownloadFileListFlow::onConnectionTimeout()
{
    handleTimeout();
}

void VPrepareDownloadFileListFlow::fail(VCloudFile* file, int code, const QString& error,
                                        const QString& data)
{
    if (file) {
        file->setItemStatus(3);
        file->emitdownloadError(code, error);
    }
    emit prepareDownloadFileListError(code, error, data.toUtf8(), file);
}

void VPrepareDownloadFileListFlow::reportError(int code, const QString& error, const QString& data)
{
    fail(m_sent, code, error, data);
}

void VPrepareDownloadFileListFlow::reportSuccess(Record& record, const QJsonObject& json)
{
    const auto& r = static_cast<DownloadRequest&>(record);
    VCloudFile* file = r.file;
    const QJsonObject data = json.value(QLatin1String("Data")).toObject();
    const QJsonObject row = VUtils::getFirstRow(json);
    if (row.isEmpty()) {
        fail(file, FormatCode, QStringLiteral("JSON格式错误"), QStringLiteral("操作失败"));
        return;
    }
    if (row.value(QLatin1String("Result")).toInt() != 0) {
        fail(file, RefusedCode, QStringLiteral("下载服务器文件被拒绝"),
             QStringLiteral("下载文件失败"));
        return;
    }
    // The name comes from the server: one plain entry under the local folder.
    const QString localPath = VSafePath::resolve(r.localDir, file->name());
    if (localPath.isEmpty()) {
        fail(file, RefusedCode, QStringLiteral("文件名不合法。"), QString());
        return;
    }
    if (!r.resume && !r.forceUpdate && QFileInfo::exists(localPath)) {
        const QString localHash = r.localHash.isEmpty()
                                      ? QString::fromLatin1(VUtils::getFileSha1(localPath))
                                      : r.localHash;
        const QString linkPath = file->linkState() == 1 ? file->linkFile() : QString();
        const QString serverHash = row.value(QLatin1String("FileHash")).toString();
        if (!localHash.isEmpty() && serverHash.compare(localHash, Qt::CaseInsensitive) == 0) {
            file->updateInfo(row);
            file->setItemStatus(0);
            file->setLocalState(0);
            VCloudFlow::instance()->saveFileItem(file);
            finishWithoutTransfer(r, localPath, linkPath);
            return;
        }
        if (!QFile::remove(localPath)) {
            // Left at 1 the file could never be downloaded again.
            fail(file, RefusedCode, QString::fromUtf8(busyText), QString());
            return;
        }
        VCloudDownloadHost* host = VCloudDownloadHost::instance();
        if (!host || !host->createFileOnDisk(localPath, file)) {
            fail(file, RefusedCode, QStringLiteral("文件无法创建。"), QString());
            return;
        }
    }
    const QUrl url(row.value(QLatin1String("FilePath")).toString() + QStringLiteral("?sign=") +
                       data.value(QLatin1String("Sign")).toString(),
                   QUrl::TolerantMode);
    if (!VUtils::isWebUrl(url)) {
        fail(file, RefusedCode, QStringLiteral("文件下载地址不合法。"), QString());
        return;
    }
    file->setItemStatus(1);
    emit prepareDownloadFileListSuccess(url, r.localDir, file, row, r.needOpen);
}

void VPrepareDownloadFileListFlow::finishWithoutTransfer(const DownloadRequest& request,
                                                         const QString& localPath,
                                                         const QString& linkPath)
{
    VCloudFile* file = request.file;
    VCloudFolder* parent = file->parentFolder();
    VCloudFolder* rootFolder = parent ? parent->downloadRootFolder() : nullptr;
    if (rootFolder) {
        if (VCloudDownloadHost* host = VCloudDownloadHost::instance())
            host->folderFileDone(rootFolder);
        return;
    }
    if (!linkPath.isEmpty()) {
        file->emitdownloadFinished(copyToLink(localPath, linkPath) ? linkPath : localPath,
                                   request.needOpen);
        return;
    }
    file->emitdownloadFinished(localPath, request.needOpen);
}

bool VPrepareDownloadFileListFlow::copyToLink(const QString& localPath, const QString& linkPath)
{
    if (localPath == linkPath)
        return true;
    if (QFileInfo::exists(linkPath) && !QFile::remove(linkPath)) {
        emit prepareDownloadFileListError(RefusedCode, QString::fromUtf8(busyText), QByteArray(),
                                          nullptr);
        return false;
    }
    return QFile::copy(localPath, linkPath);
}
