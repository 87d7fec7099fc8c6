#include "VPrepareUploadFileListFlow.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QStandardPaths>
#include <QUuid>

#include "VCloudAPIService.h"
#include "VCloudFile.h"
#include "VCloudFlow.h"
#include "VCloudFolder.h"
#include "VCloudStorage.h"
#include "VCloudUser.h"
#include "VPrepareUploadDepartmentFileListFlow.h"
#include "VSafePath.h"
#include "VUpdateFilePreviewFlow.h"
#include "VUtils.h"

namespace {

const char* const noRightText = "您没有上传文件的权限，请联系项目管理员开通。";

}  // namespace

VPrepareUploadFileListFlow::VPrepareUploadFileListFlow(QObject* parent) : VCloudBaseFlow(parent)
{
    qRegisterMetaType<VCloudFile*>("VCloudFile*");
    qRegisterMetaType<VCloudFolder*>("VCloudFolder*");
}

void VPrepareUploadFileListFlow::init(VCloudUser* user, VCloudAPIService* service,
                                      VUpdateFilePreviewFlow* previewFlow)
{
    Texts texts{"VPrepareUploadFileListFlow",   "onPrepareUploadFileListSuccess",
                "onPrepareUploadFileListError", FailedCode,
                "上传文件到服务器失败",         "上传文件到服务器超时",
                "上传文件到服务器失败",         ""};
    // The share check answers on the first listener, the preparation on its own.
    setup(user, service, texts, SLOT(onGetFolderShareModeSuccess(QJsonObject)),
          SLOT(onPrepareUploadFileListError(int, int, QString, QByteArray)),
          SLOT(onConnectionTimeout()));
    if (!stepListener(1))
        addStep(&m_prepareListener, SLOT(onPrepareUploadFileListSuccess(QJsonObject)),
                SLOT(onPrepareUploadFileListError(int, int, QString, QByteArray)));
    setRetryEnabled(false);
    m_previewFlow = previewFlow;
}

void VPrepareUploadFileListFlow::execute(VCloudStorage* storage, VCloudFolder* folder,
                                         VCloudFile* file, const QString& localFilePath, bool isNew,
                                         bool forceUpdate)
{
    if (!file)
        return;
    const int status = file->itemStatus();
    if (status == 1 || status == 7 || status == 2)
        return;
    if (file->hash().isEmpty())
        file->setHash(VUtils::getFileSha1(localFilePath));
    QJsonObject row{{QStringLiteral("FileName"), file->name()},
                    {QStringLiteral("FileSize"), double(file->size())},
                    {QStringLiteral("FileExt"), file->ext()},
                    {QStringLiteral("FileHash"), QString::fromLatin1(file->hash())},
                    {QStringLiteral("Id"), isNew ? QString() : file->id()},
                    {QStringLiteral("VersionNo"), file->versionNo()}};
    if (VUtils::isValidImage(localFilePath)) {
        row.insert(QStringLiteral("NeedPreview"), true);
        row.insert(QStringLiteral("PreviewExt"), QStringLiteral("jpg"));
    }
    auto record = std::make_shared<UploadRequest>();
    record->storage = storage;
    record->folder = folder;
    record->file = file;
    record->entities = QJsonObject{{QStringLiteral("Rows"), QJsonArray{row}},
                                   {QStringLiteral("ForceUpdate"), forceUpdate}};
    record->localFilePath = localFilePath;
    record->fileSize = file->size();
    record->isNew = isNew;
    file->setItemStatus(2);
    enqueue(record);
}

void VPrepareUploadFileListFlow::sendRecord(Record& record)
{
    auto& r = static_cast<UploadRequest&>(record);
    if (!r.folder) {
        // Nothing to send to: ends the record quietly (the facade still counts it down).
        failNow(VHttpJsonListener::ServerSource, RefusedCode, QString(), QByteArray());
        return;
    }
    if (r.folder->beShared()) {
        api->getFolderShareMode(r.folder->storageId(), r.folder->sourceId(), r.folder->id(),
                                QString(), &m_listener);
        return;
    }
    nextStep();
}

void VPrepareUploadFileListFlow::sendStep(int step)
{
    Q_UNUSED(step)
    auto* r = head<UploadRequest>();
    if (!r || !r->folder) {
        failNow(VHttpJsonListener::ServerSource, RefusedCode, QString(), QByteArray());
        return;
    }
    VCloudFolder* folder = r->folder;
    switch (folder->folderType()) {
        case 21:
            api->prepareUploadProjectFileList(folder->storageId(), folder->sourceId(),
                                              folder->name(), folder->createPersonId(), r->entities,
                                              &m_prepareListener);
            break;
        case 22:
            VPrepareUploadDepartmentFileListFlow::send(api, folder, r->entities,
                                                       &m_prepareListener);
            break;
        default:
            api->prepareUploadFileList(folder->storageId(), folder->id(), r->entities,
                                       &m_prepareListener);
            break;
    }
}

void VPrepareUploadFileListFlow::onGetFolderShareModeSuccess(QJsonObject json)
{
    if (!takeReply(json))
        return;
    if (!VUtils::isSuccess(json)) {
        failNow(VHttpJsonListener::ServerSource, FormatCode, QStringLiteral("JSON格式错误"),
                VUtils::toJsonBytes(json));
        return;
    }
    auto* r = head<UploadRequest>();
    if (!r->folder) {
        failNow(VHttpJsonListener::ServerSource, RefusedCode, QString(), QByteArray());
        return;
    }
    if (json.value(QLatin1String("Data")).toInt() == 2) {
        nextStep();
        return;
    }
    qDebug() << "VPrepareUploadFileListFlow::onGetFolderShareModeSuccess"
             << "没有上传文件的权限!";
    QPointer<VCloudFolder> folder = r->folder;
    failNow(VHttpJsonListener::ServerSource, RefusedCode, QString::fromUtf8(noRightText),
            QByteArray("上传文件失败"));
    if (folder)
        emit refreshFolder(folder, false);
}

void VPrepareUploadFileListFlow::onPrepareUploadFileListSuccess(QJsonObject json)
{
    if (VUtils::isSuccess(json) && !VUtils::getFirstRow(json).isEmpty()) {
        handleSuccess(json);
        return;
    }
    if (takeReply(json))
        failNow(VHttpJsonListener::ServerSource, FormatCode, QStringLiteral("JSON格式错误"),
                VUtils::toJsonBytes(json));
}

void VPrepareUploadFileListFlow::onPrepareUploadFileListError(int errorSource, int code,
                                                              QString error, QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VPrepareUploadFileListFlow::onConnectionTimeout()
{
    handleTimeout();
}

void VPrepareUploadFileListFlow::reportSuccess(Record& record, const QJsonObject& json)
{
    auto& r = static_cast<UploadRequest&>(record);
    QJsonObject data = json.value(QLatin1String("Data")).toObject();
    QJsonObject row = VUtils::getFirstRow(json);
    VCloudFolder* folder = r.folder;
    VCloudFile* file = r.file;
    if (!folder || folder->isDeleteFolder() || !file) {
        emit reduceUploadPrepareSize(file);
        return;
    }
    if (data.value(QLatin1String("AutoCreate")).toBool()) {
        folder->setItemStatus(0);
        folder->setLocalState(0);
        folder->fillInfo(data);
        data.insert(QStringLiteral("RecordState"), 1);
        if (folder->needSave())
            VCloudFlow::instance()->saveFolder(data);
    }
    if (row.value(QLatin1String("Result")).toInt() != 0) {
        qDebug() << "VPrepareUploadFileListFlow::onPrepareUploadFileListSuccess"
                 << "无法上传此文件!";
        emit refreshFolder(folder, true);
        failRecord(r, VHttpJsonListener::ServerSource, RefusedCode,
                   QStringLiteral("上传文件到服务器被拒绝"), QStringLiteral("上传文件失败"));
        return;
    }
    row.insert(QStringLiteral("LocalState"), file->localState());
    file->updateInfo(row);
    if (!data.contains(QLatin1String("AutoCreate"))) {
        if (VCloudFolder* parent = file->parentFolder()) {
            parent->setLastModifyDate(
                VUtils::jsonToDateTime(data.value(QLatin1String("LastModifyDate")).toString()));
            parent->setLastModifyPersonId(
                data.value(QLatin1String("LastModifyPersonId")).toString());
        }
    }
    QString previewPath;
    if (!file->filePreview().isEmpty()) {
        previewPath = makeThumbnail(r.localFilePath);
        if (previewPath.isEmpty() && m_previewFlow)
            m_previewFlow->execute(file, 0, QString());
    }
    const QByteArray previewSign =
        data.contains(QLatin1String("PreviewSign"))
            ? data.value(QLatin1String("PreviewSign")).toString().toUtf8()
            : QByteArray();
    emit prepareUploadFileListSuccess(file, data.value(QLatin1String("Bucket")).toString(),
                                      row.value(QLatin1String("FilePath")).toString(),
                                      data.value(QLatin1String("Sign")).toString().toUtf8(),
                                      r.localFilePath, previewPath, previewSign);
}

QString VPrepareUploadFileListFlow::makeThumbnail(const QString& localFilePath) const
{
    // Private to the user, one fresh folder per thumbnail: nobody else can
    // put a file where the upload will read it, and two images of one base
    // name never meet.
    QString root = m_thumbnailRoot;
    if (root.isEmpty())
        root = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
               QStringLiteral("/uploadPreviews");
    const QString userId = cloudUser ? cloudUser->id() : QString();
    const QString userDir =
        VSafePath::resolve(root, userId.isEmpty() ? QStringLiteral("anonymous") : userId);
    if (userDir.isEmpty() || !QDir().mkpath(userDir))
        return QString();
    QFile::setPermissions(userDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString dir = userDir + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::Id128);
    if (!QDir().mkdir(dir))
        return QString();
    const QString thumb = VUtils::createThumbImage(localFilePath, dir);
    if (thumb.isEmpty())
        QDir(dir).removeRecursively();
    return thumb;
}

void VPrepareUploadFileListFlow::reportError(int code, const QString& error, const QString& data)
{
    // Reported per record in recordFailed.
    Q_UNUSED(code)
    Q_UNUSED(error)
    Q_UNUSED(data)
}

void VPrepareUploadFileListFlow::recordFailed(Record& record, int code, const QString& error,
                                              const QString& data)
{
    failRecord(static_cast<UploadRequest&>(record), failureSource(), code, error, data);
}

void VPrepareUploadFileListFlow::failRecord(UploadRequest& r, int source, int code,
                                            const QString& error, const QString& data)
{
    VCloudFile* file = r.file;
    emit reduceUploadPrepareSize(file);
    if (!r.folder || r.folder->isDeleteFolder() || !file)
        return;
    QString text = error;
    int c = code;
    if (c == -1) {
        text = QStringLiteral("上传文件到服务器失败");
        c = FailedCode;
    }
    if (source == VHttpJsonListener::ServerSource) {
        if (c == 6 && VUpdateFilePreviewFlow::isVersionConflict(data.toUtf8())) {
            text = QStringLiteral("上传文件版本冲突");
            c = ConflictCode;
        }
        if (c != ConflictCode)
            emit prepareUploadFileListError(c, text, data.toUtf8());
    } else {
        emit prepareUploadFileListError(c, text, QByteArray("网络异常"));
    }
    file->setItemStatus(4);
    file->emituploadError(c, text);
}

void VPrepareUploadFileListFlow::handleCancelled()
{
    // Every dropped file ends, so the facade's count falls and none stays busy.
    const QList<RecordPtr> dropped = records();
    VRequestFlow::handleCancelled();
    for (const RecordPtr& record : dropped) {
        auto& r = static_cast<UploadRequest&>(*record);
        VCloudFile* file = r.file;
        emit reduceUploadPrepareSize(file);
        if (!file)
            continue;
        file->setItemStatus(4);
        file->emituploadError(FailedCode, QStringLiteral("上传文件到服务器失败"));
    }
}
