#include "VCloudFile.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "VCloudFolder.h"
#include "VCloudStorage.h"
#include "VSafePath.h"
#include "VUtils.h"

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
    if (QFileInfo(path).isFile() && !QFile::remove(path)) {
        qDebug().noquote() << "delete file" << path << " faild!";
        return false;
    }
    return true;
}
