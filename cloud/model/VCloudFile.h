#pragma once

#include <QByteArray>
#include <QString>

#include "VCloudItem.h"
#include "VDownloadImage.h"

// A file node of the cloud tree, or a stand-alone file made only to be downloaded.
class VCloudFile : public VCloudItem
{
    Q_OBJECT
    Q_PROPERTY(qint64 size READ size WRITE setSize NOTIFY sizeChanged)
    Q_PROPERTY(QByteArray hash READ hash WRITE setHash NOTIFY hashChanged)
    Q_PROPERTY(int fileSource READ fileSource WRITE setFileSource NOTIFY fileSourceChanged)
    Q_PROPERTY(QString fileUrl READ fileUrl WRITE setFileUrl NOTIFY fileUrlChanged)
    Q_PROPERTY(QString filePreview READ filePreview WRITE setFilePreview NOTIFY filePreviewChanged)
    Q_PROPERTY(QString filePreviewCache READ filePreviewCache NOTIFY filePreviewCacheChanged)
    Q_PROPERTY(int linkState READ linkState WRITE setLinkState NOTIFY linkStateChanged)
    Q_PROPERTY(QString linkFile READ linkFile WRITE setLinkFile NOTIFY linkFileChanged)
    Q_PROPERTY(qulonglong haveDownloadedBytes READ haveDownloadedBytes WRITE setHaveDownloadedBytes
                   NOTIFY haveDownloadedBytesChanged)
    Q_PROPERTY(
        bool isForDownload READ isForDownload WRITE setIsForDownload NOTIFY isForDownloadChanged)
    Q_PROPERTY(QString localDir READ localDir WRITE setLocalDir)
    Q_PROPERTY(QString storageIdForDownload READ storageIdForDownload WRITE setStorageIdForDownload)
    Q_PROPERTY(QString hashToString READ hashToString)

public:
    explicit VCloudFile(QObject* parent = nullptr);
    VCloudFile(VCloudStorage* storage, QObject* parent);
    VCloudFile(QString storageIdForDownload, QString name, QObject* parent);

    using VCloudItem::deleteSelf;

    qint64 size() const { return m_size; }
    QByteArray hash() const { return m_hash; }
    int fileSource() const { return m_fileSource; }
    QString fileUrl() const { return m_fileUrl; }
    QString filePreview() const { return m_filePreview; }
    QString filePreviewCache();
    int linkState() const { return m_linkState; }
    QString linkFile() const { return m_linkFile; }
    qulonglong haveDownloadedBytes() const { return m_haveDownloadedBytes; }
    bool isForDownload() const { return m_isForDownload; }
    QString localDir() const { return m_localDir; }
    QString storageIdForDownload() const { return m_storageIdForDownload; }

    QJsonObject getInfo() override;
    void fillInfo(const QJsonObject& row) override;
    // Row reader; fetchPreview also checks the preview cache.
    void doFillInfo(const QJsonObject& row, bool fetchPreview);
    // Merges a server row: no preview check.
    void updateInfo(const QJsonObject& row);

    // Name, size and modification time from a local file; false for a missing file
    // or a directory.
    bool UpdateFileInfo(QString path);
    bool isImageWithoutPreview() const;

    // Preview cache: "<local data folder>/filePreview/<id>.<image suffix>"; empty while
    // the id is not a plain name or the preview address has no image suffix.
    QString filePreviewFolder() const;
    QString filePreviewCachePath() const;
    // Fetches the preview when the settings name another address or the cache file is missing.
    void checkFilePreview();
    void downloadFilePreview();
    // Waiting time between preview attempts that failed to download.
    static void setPreviewRetryDelay(int ms);

    void emitGetLocalPathError(int code, QString error);
    void emitGetLocalPathSuccess(QString localPath);
    void emitOpenFile();
    void emitdownloadError(int code, QString error);
    void emitdownloadFinished(QString absPath, bool needOpen);
    // Also feeds the parent folder's total while the whole folder is downloading.
    void emitdownloadProgress(qlonglong bytesRecv, qlonglong bytesTotal, qlonglong bytesDelta);
    void emitmodifyFileNameError(int code, QString error);
    void emitmodifyFileNameSuccess();
    void emituploadError(int code, QString error);
    void emituploadProgress(qlonglong bytesSent, qlonglong bytesTotal);
    void emituploadFinished(QString localFile, QString sourceUrl);
    void emituploadPreviewFinished(QString localFile, QString accessUrl);

public slots:
    void setSize(qint64 size);
    void setHash(QByteArray hash);
    void setFileSource(int fileSource);
    void setFileUrl(QString fileUrl);
    void setFilePreview(QString filePreview);
    void setLinkState(int linkState);
    void setLinkFile(QString linkFile);
    void setHaveDownloadedBytes(qulonglong downloadedBytes);
    void setIsForDownload(bool isForDownload);
    void setLocalDir(QString localDir);
    void setStorageIdForDownload(QString storageId);

    void setDeleteFlag(bool isDelete);
    bool isDeleteFlagSetted();
    void emitstartUpload();
    void emitstartDownload();
    QString hashToString() const;

    void deleteSelf(bool needDeleteCache, bool needNotify) override;
    bool deleteCache() override;

    void getFilePreviewFinished(VDownloadImage::ErrorType error, QString path, QString name);

signals:
    void sizeChanged();
    void hashChanged();
    void fileSourceChanged();
    void fileUrlChanged();
    void filePreviewChanged();
    void filePreviewCacheChanged();
    void linkStateChanged();
    void linkFileChanged();
    void uploadFinished(QString localFile, QString sourceUrl);
    void uploadPreviewFinished(QString localFile, QString accessUrl);
    void uploadError(int code, QString error);
    void uploadProgress(qlonglong bytesSent, qlonglong bytesTotal);
    void downloadProgress(qlonglong bytesRecv, qlonglong bytesTotal);
    void downloadFinished(QString absPath, bool needOpen);
    void downloadError(int code, QString error);
    void modifyFileNameError(int code, QString error);
    void modifyFileNameSuccess();
    void startUpload();
    void startDownload();
    void haveDownloadedBytesChanged();
    void openFile();
    void isForDownloadChanged(bool isForDownload);
    void getLocalPathSuccess(QString localPath, QString fileId);
    void getLocalPathError(int code, QString error, QString fileId);

private:
    qint64 m_size = 0;
    QByteArray m_hash;
    int m_fileSource = 0;
    QString m_fileUrl;
    QString m_filePreview;
    QString m_previewSuffix;
    int m_previewRetries = 0;
    QString m_previewUrl;
    int m_linkState = 0;
    QString m_linkFile;
    qulonglong m_haveDownloadedBytes = 0;
    bool m_isForDownload = false;
    QString m_localDir;
    QString m_storageIdForDownload;
    bool m_deleteFlag = false;
};
