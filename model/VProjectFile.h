/*
 * Declares a Qt object for one attached file, usable from QML through its properties. Setters
 * store server values or edits and emit signals; setting the path of a picture can start a
 * thumbnail download, while full pictures and other files can be fetched on request. Results come
 * back through the two Finished slots, which move the download states, and local paths are worked
 * out at each call instead of being stored. It can live without an owning VProjectBaseInfo, but
 * getJson needs one to build a row.
 */
#pragma once

#include <functional>

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include "VDownloadImage.h"

class VProjectBaseInfo;

// One file attached to a project record, with its cached picture, thumbnail or file.
class VProjectFile : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString id READ id WRITE setId NOTIFY idChanged)
    Q_PROPERTY(QString fileId READ fileId WRITE setFileId NOTIFY fileIdChanged)
    Q_PROPERTY(int fileType READ fileType WRITE setFileType NOTIFY fileTypeChanged)
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName NOTIFY fileNameChanged)
    Q_PROPERTY(QString fileExt READ fileExt WRITE setFileExt NOTIFY fileExtChanged)
    Q_PROPERTY(int fileSize READ fileSize WRITE setFileSize NOTIFY fileSizeChanged)
    Q_PROPERTY(
        QString filePathUrl READ filePathUrl WRITE writeFilePathUrl NOTIFY filePathUrlChanged)
    Q_PROPERTY(int recordState READ recordState WRITE setRecordState NOTIFY recordStateChanged)
    Q_PROPERTY(int linkState READ linkState WRITE setLinkState NOTIFY linkStateChanged)
    Q_PROPERTY(QString linkFile READ linkFile WRITE setLinkFile NOTIFY linkFileChanged)
    Q_PROPERTY(bool isImage READ isImage NOTIFY isImageChanged)
    Q_PROPERTY(QString localFilePath READ localFilePath NOTIFY localFilePathChanged)
    Q_PROPERTY(QString localThumbPath READ localThumbPath NOTIFY localThumbPathChanged)
    Q_PROPERTY(double sumFileSize READ sumFileSize WRITE setSumFileSize NOTIFY sumFileSizeChanged)
    Q_PROPERTY(VProjectBaseInfo* projectBaseInfo READ projectBaseInfo CONSTANT)
public:
    explicit VProjectFile(QObject* parent = nullptr);
    // The record is only watched, not owned; lifetime follows the separate parent argument.
    VProjectFile(VProjectBaseInfo* projectBaseInfo, QObject* parent);

    QString id() const;
    QString fileId() const;
    int fileType() const;
    QString fileName() const;
    QString fileExt() const;
    int fileSize() const;
    QString filePath() const;
    QString filePathUrl() const;
    QString filePathThumbUrl() const;
    int recordState() const;
    int linkState() const;
    QString linkFile() const;
    bool isImage() const;
    QString localFilePath() const;
    QString localThumbPath() const;
    double sumFileSize() const;
    VProjectBaseInfo* projectBaseInfo() const;
    int downloadTimes() const;
    int fileDownloadState() const;
    int thumbDownloadState() const;
    void setDownloadTimes(int times);

    void fillInfo(QJsonObject json);
    QJsonObject getJson();
    // Starts one try without refilling the counter, unlike downloadFile; a retry comes back here.
    void beginDownloadFile(bool isForceDownload);
    void beginDownloadImage(bool isThumb);

public slots:
    void setId(QString id);
    void setFileExt(QString fileExt);
    void setFileId(QString fileId);
    void setFileName(QString fileName);
    void setFileType(int fileType);
    void setFileSize(int fileSize);
    // The first flag picks the thumbnail (true) or the full picture (false) to look for; the
    // second downloads even when it is cached. Both matter only for pictures.
    void setFilePathUrl(QString filePathUrl, bool isDownloadImageCache, bool isForceDownload);
    void setFilePathUrl(QString filePathUrl, bool isDownloadImageCache);
    void setFilePathUrl(QString filePathUrl);
    void setRecordState(int recordState);
    void setLinkState(int linkState);
    void setLinkFile(QString linkFile);
    bool isFileCached();
    bool isThumbCached();
    QString getLocalFilePathThumb() const;
    void setFilePathThumbUrl(QString filePathThumbUrl);
    // Its name is handed to the downloader as text; keep it in step with beginDownloadImage.
    void getFilePathFinished(VDownloadImage::ErrorType error, QString dir, QString fileName);
    void downloadFileFinished(VDownloadImage::ErrorType error, QString dir, QString fileName);
    void downloadSourceImage(bool isForceDownload);
    void downloadSourceImage();
    void downloadFile(bool isForceDownload);
    void downloadFile();
    void setSumFileSize(double sumFileSize);

signals:
    void fileExtChanged(QString fileExt);
    void fileIdChanged(QString fileId);
    void fileNameChanged(QString fileName);
    void fileTypeChanged(int fileType);
    void idChanged(QString id);
    void recordStateChanged(int recordState);
    void sourceIdChanged(QString sourceId);
    void linkStateChanged(int linkState);
    void linkFileChanged(QString linkFile);
    void filePathUrlChanged(QString filePathUrl);
    void isDownloadFilePathSuccessChanged();
    void isDownloadFilePathCacheSuccessChanged();
    void localFilePathChanged();
    void localThumbPathChanged();
    void isImageChanged(bool isImage);
    void fileSizeChanged(int fileSize);
    void sumFileSizeChanged(double sumFileSize);

private:
    // Tries of one download before it is given up.
    enum
    {
        DownloadAttempts = 3
    };

    void writeFilePathUrl(QString filePathUrl);
    void initCacheDirs();
    // Counts a failed try; a download error is tried again while tries are left.
    // True when the download is given up.
    bool attemptFailed(VDownloadImage::ErrorType error, const char* where,
                       const std::function<void()>& retry);
    // The file (or full picture) is in its cache folder.
    void fileCached(const QString& fileName);

    QString m_id;
    int m_fileType = 0;
    QString m_fileId;
    QString m_fileName;
    QString m_fileExt;
    int m_fileSize = 0;
    // The path as received; getJson sends this back, not the full URL below.
    QString m_filePath;
    // Starts at 1; edits change it through VRecordState or the edit helper.
    int m_recordState = 1;
    // Turns null by itself when the record is destroyed, so test it before use.
    QPointer<VProjectBaseInfo> m_projectBaseInfo;
    QString m_filePathUrl;
    // The URL given to setFilePathThumbUrl, with "_la" put before its suffix.
    QString m_filePathThumbUrl;
    // This and the thumbnail name hold no folder; cachePath joins them to mLocalImageDir at each
    // lookup. Files that are not pictures use m_fileName instead.
    QString m_localFileName;
    QString m_localThumbName;
    // Both folders are set in the constructor; they stay empty when there was no host, which
    // blocks cache lookups and downloads.
    QString mLocalImageDir;
    QString mLocalFileDir;
    // Tries left, shared by picture, thumbnail and file downloads.
    int m_downloadTimes = DownloadAttempts;
    // 0 at the start and after success, 1 once a full picture download has started, 3 after giving
    // up.
    int m_fileDownloadState = 0;
    // Same values for the thumbnail, kept apart so that a failed thumbnail does not mark the full
    // picture as failed.
    int m_thumbDownloadState = 0;
    int m_linkState = 0;
    QString m_linkFile;
    double m_sumFileSize = 0.0;
};
