#include "VCloudFile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTime>
#include <QTimer>
#include <QUrl>

#include "VCloudFolder.h"
#include "VCloudRow.h"
#include "VCloudStorage.h"
#include "VFileOps.h"
#include "VSafePath.h"
#include "VUtility.h"
#include "VUtils.h"

namespace {
int g_previewRetryDelay = 300;

bool sameFile(const QString& a, const QString& b)
{
    return !a.isEmpty() && QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// Replaces target by a copy of source, creating its folder.
bool copyOver(const QString& source, const QString& target)
{
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (QFileInfo::exists(target))
        QFile::remove(target);
    return QFile::copy(source, target);
}
}  // namespace

VCloudFile::VCloudFile(QObject* parent) : VCloudItem(parent)
{
    m_itemType = FileItem;
}

VCloudFile::VCloudFile(VCloudStorage* storage, QObject* parent)
    : VCloudItem(storage, FileItem, parent)
{
}

VCloudFile::VCloudFile(QString storageIdForDownload, QString name, QObject* parent)
    : VCloudItem(nullptr, FileItem, parent)
{
    m_storageIdForDownload = storageIdForDownload;
    m_name = name;
    m_ext = VUtils::getFileSuffix(name);
    m_isForDownload = true;
}

QString VCloudFile::filePreviewFolder() const
{
    if (!m_storage)
        return QString();
    const QString data = m_storage->localDataPath();
    return data.isEmpty() ? QString() : data + QStringLiteral("/filePreview");
}

QString VCloudFile::filePreviewCachePath() const
{
    if (m_filePreview.isEmpty())
        return QString();
    // The server names both the id and the preview address: only a plain id with an
    // image suffix becomes a cache file name.
    const QString suffix = VUtils::getFileSuffix(m_filePreview);
    if (suffix.isEmpty() || !VUtils::isImageFile(suffix))
        return QString();
    const QString folder = filePreviewFolder();
    if (folder.isEmpty())
        return QString();
    return VSafePath::resolve(folder, m_id + QLatin1Char('.') + suffix);
}

QString VCloudFile::filePreviewCache()
{
    const QString path = filePreviewCachePath();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QString();
    const QString url =
        path.startsWith(QLatin1String("qrc")) ? path : QUrl::fromLocalFile(path).toString();
    return url + m_previewSuffix;
}

bool VCloudFile::isImageWithoutPreview() const
{
    return VUtils::isImageFile(m_ext) && m_filePreview.isEmpty() && m_fileUrl.isEmpty();
}

bool VCloudFile::UpdateFileInfo(QString path)
{
    const QFileInfo info(path);
    if (info.isDir() || !info.exists()) {
        qDebug().noquote() << "VCloudFile::UpdateFileInfo" << QStringLiteral("文件不存在") << path;
        return false;
    }
    setName(info.fileName());
    setSize(info.size());
    setLastModifyDate(info.lastModified());
    if (m_parent)
        m_parent->setNeedSort(true);
    return true;
}

void VCloudFile::setSize(qint64 size)
{
    if (edit(this, m_size, size, &VCloudFile::sizeChanged))
        parentNeedsSort(2);
}

void VCloudFile::setHash(QByteArray hash)
{
    edit(this, m_hash, hash, &VCloudFile::hashChanged);
}

void VCloudFile::setFileSource(int fileSource)
{
    VEntityList::set(this, m_fileSource, fileSource, &VCloudFile::fileSourceChanged);
}

void VCloudFile::setFileUrl(QString fileUrl)
{
    VEntityList::set(this, m_fileUrl, fileUrl, &VCloudFile::fileUrlChanged);
}

void VCloudFile::setFilePreview(QString filePreview)
{
    if (!VEntityList::assign(m_filePreview, filePreview))
        return;
    emit filePreviewChanged();
    emit filePreviewCacheChanged();
}

void VCloudFile::setLinkState(int linkState)
{
    VEntityList::set(this, m_linkState, linkState, &VCloudFile::linkStateChanged);
}

void VCloudFile::setLinkFile(QString linkFile)
{
    VEntityList::set(this, m_linkFile, linkFile, &VCloudFile::linkFileChanged);
}

void VCloudFile::setHaveDownloadedBytes(qulonglong downloadedBytes)
{
    m_haveDownloadedBytes = downloadedBytes;
    emit haveDownloadedBytesChanged();
}

void VCloudFile::setIsForDownload(bool isForDownload)
{
    m_isForDownload = isForDownload;
    emit isForDownloadChanged(isForDownload);
}

void VCloudFile::setLocalDir(QString localDir)
{
    m_localDir = localDir;
}

void VCloudFile::setStorageIdForDownload(QString storageId)
{
    m_storageIdForDownload = storageId;
}

void VCloudFile::setDeleteFlag(bool isDelete)
{
    m_deleteFlag = isDelete;
}

bool VCloudFile::isDeleteFlagSetted()
{
    return m_deleteFlag;
}

void VCloudFile::emitstartUpload()
{
    emit startUpload();
}

void VCloudFile::emitstartDownload()
{
    emit startDownload();
}

QString VCloudFile::hashToString() const
{
    return QString::fromLatin1(m_hash);
}

void VCloudFile::emitGetLocalPathError(int code, QString error)
{
    emit getLocalPathError(code, error, m_id);
}

void VCloudFile::emitGetLocalPathSuccess(QString localPath)
{
    emit getLocalPathSuccess(localPath, m_id);
}

void VCloudFile::emitOpenFile()
{
    emit openFile();
}

void VCloudFile::emitdownloadError(int code, QString error)
{
    emit downloadError(code, error);
}

void VCloudFile::emitdownloadFinished(QString absPath, bool needOpen)
{
    emit downloadFinished(absPath, needOpen);
}

void VCloudFile::emitdownloadProgress(qlonglong bytesRecv, qlonglong bytesTotal,
                                      qlonglong bytesDelta)
{
    emit downloadProgress(bytesRecv, bytesTotal);
    if (m_parent && m_parent->itemStatus() == 1 && bytesDelta > 0)
        m_parent->emitDownloadProgress(static_cast<qulonglong>(bytesDelta));
}

void VCloudFile::emitmodifyFileNameError(int code, QString error)
{
    emit modifyFileNameError(code, error);
}

void VCloudFile::emitmodifyFileNameSuccess()
{
    emit modifyFileNameSuccess();
}

void VCloudFile::emituploadError(int code, QString error)
{
    emit uploadError(code, error);
}

void VCloudFile::emituploadProgress(qlonglong bytesSent, qlonglong bytesTotal)
{
    emit uploadProgress(bytesSent, bytesTotal);
}

void VCloudFile::emituploadFinished(QString localFile, QString sourceUrl)
{
    emit uploadFinished(localFile, sourceUrl);
    if (!VUtils::isImageFile(m_ext))
        return;
    const QString cached = getLocalPath();
    // An upload of the cached copy itself keeps it.
    if (!cached.isEmpty() && !sameFile(localFile, cached)) {
        if (QFileInfo::exists(cached))
            QFile::remove(cached);
        if (QFileInfo(localFile).isFile())
            copyOver(localFile, cached);
    }
    emit filePreviewCacheChanged();
}

void VCloudFile::deleteSelf(bool needDeleteCache, bool needNotify)
{
    unregisterPath();
    if (needDeleteCache)
        deleteCache();
    if (m_parent && needNotify)
        m_parent->removeFile(this);
    else
        unregisterFromStorage();
    setParent(nullptr);
    // A running transfer or upload hash still holds the object.
    if (m_itemStatus != 1 && m_itemStatus != 2 && m_itemStatus != 6)
        deleteLater();
}

bool VCloudFile::deleteCache()
{
    const QString preview = filePreviewCachePath();
    if (!preview.isEmpty() && QFileInfo::exists(preview) && !QFile::remove(preview))
        qDebug().noquote() << "delete preview file" << preview << " faild!";
    const QString path = getLocalPath();
    if (path.isEmpty())
        return true;
    const QString resume = path + QStringLiteral(".~vcc");
    if (QFileInfo(resume).isFile())
        QFile::remove(resume);
    if (QFileInfo(path).isFile() && !VFileOps::removeFile(path)) {
        qDebug().noquote() << "delete file" << path << " faild!";
        return false;
    }
    return true;
}

void VCloudFile::setPreviewRetryDelay(int ms)
{
    g_previewRetryDelay = ms;
}

QJsonObject VCloudFile::getInfo()
{
    QJsonObject row = VCloudItem::getInfo();
    row.insert(QStringLiteral("FileSize"), m_size);
    row.insert(QStringLiteral("FileHash"), QString::fromLatin1(m_hash));
    return row;
}

void VCloudFile::fillInfo(const QJsonObject& row)
{
    doFillInfo(row, true);
}

void VCloudFile::updateInfo(const QJsonObject& row)
{
    doFillInfo(row, false);
}

void VCloudFile::doFillInfo(const QJsonObject& row, bool fetchPreview)
{
    if (row.isEmpty())
        return;
    VCloudItem::fillInfo(row);
    setSize(VCloudRow::number64(row, "FileSize"));
    setHash(VCloudRow::text(row, "FileHash").toLatin1());
    setFileSource(VCloudRow::number(row, "FileSource"));
    setFileUrl(VCloudRow::text(row, "FileUrl"));
    setFilePreview(VCloudRow::text(row, "FilePreview"));
    setRecordState(VCloudRow::has(row, "RecordState") ? VCloudRow::number(row, "RecordState") : 0);
    if (fetchPreview)
        checkFilePreview();
}

void VCloudFile::checkFilePreview()
{
    if (m_filePreview.isEmpty() || !m_storage)
        return;
    const QString cachePath = filePreviewCachePath();
    // Nothing is fetched that could not be cached under a safe name.
    if (cachePath.isEmpty())
        return;
    const bool absolute = m_filePreview.startsWith(QLatin1String("http://")) ||
                          m_filePreview.startsWith(QLatin1String("https://"));
    const QString address = absolute ? m_filePreview : m_storage->getCloudFileUrl() + m_filePreview;
    if (m_storage->settingsValue(m_id, QVariant()).toString() != address ||
        !QFileInfo(cachePath).isFile()) {
        m_previewRetries = 3;
        m_previewUrl = address;
        downloadFilePreview();
    }
}

void VCloudFile::downloadFilePreview()
{
    const QString folder = filePreviewFolder();
    if (folder.isEmpty() || m_previewUrl.isEmpty())
        return;
    QDir().mkpath(folder);
    VUtility::instance()->downloadImage(
        this,
        QByteArrayLiteral("getFilePreviewFinished(VDownloadImage::ErrorType,QString,QString)"),
        QUrl(m_previewUrl), folder, m_id);
}

void VCloudFile::getFilePreviewFinished(VDownloadImage::ErrorType error, QString path, QString name)
{
    const QString cachePath = filePreviewCachePath();
    if (error == VDownloadImage::NoError) {
        if (!VUtils::isSameSuffix(name, m_filePreview))
            qDebug().noquote() << "VCloudFile::getFilePreviewFinished"
                               << QStringLiteral("预览图片扩展名和图片格式不符，请检查:") << m_id
                               << m_name << m_filePreview;
        // A body saved under another suffix is not the cache file; it does not stay.
        const QString saved = QDir(path).filePath(name);
        if (!name.isEmpty() && !sameFile(saved, cachePath) &&
            QFileInfo(saved).absolutePath() == QFileInfo(filePreviewFolder()).absoluteFilePath())
            QFile::remove(saved);
        if (!cachePath.isEmpty() && QFileInfo(cachePath).isFile()) {
            if (m_storage)
                m_storage->setSettingsValue(m_id, m_previewUrl);
            m_previewSuffix = QStringLiteral("?%1").arg(QRandomGenerator::global()->generate());
            emit filePreviewCacheChanged();
        }
        return;
    }
    if (!cachePath.isEmpty() && QFileInfo::exists(cachePath))
        QFile::remove(cachePath);
    if (error == VDownloadImage::DownloadError) {
        // A timer bound to this object: a file deleted meanwhile gets no retry.
        if (m_previewRetries-- > 0)
            QTimer::singleShot(g_previewRetryDelay, this, &VCloudFile::downloadFilePreview);
    }
}

void VCloudFile::emituploadPreviewFinished(QString localFile, QString accessUrl)
{
    const QString cachePath = filePreviewCachePath();
    if (!cachePath.isEmpty() && !sameFile(localFile, cachePath)) {
        if (QFileInfo::exists(cachePath))
            QFile::remove(cachePath);
        if (QFileInfo(localFile).isFile() && copyOver(localFile, cachePath)) {
            if (m_storage)
                m_storage->setSettingsValue(m_id, accessUrl);
            QFile::remove(localFile);
        }
    }
    emit uploadPreviewFinished(localFile, accessUrl);
    emit filePreviewCacheChanged();
}
