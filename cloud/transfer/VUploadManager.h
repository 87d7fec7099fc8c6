#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "VTransferFile.h"

class QThread;
class VCloudFile;
class VUploadTask;

// Owns every upload of a cloud file to the object store: checks a prepared
// upload, builds the object's address, runs one task per file on a thread of
// its own, cancels on request and forwards each end to the cloud facade. Its
// slots run on the worker thread the facade moves it to, except the two
// entries that take a file: they run on the file's (GUI) thread, copy what the
// task needs and hand the rest to the manager's thread. No file object is
// touched there; the reports name their file on the GUI thread (VTransferFiles).
// Counts and names are read from the GUI thread under a lock.
class VUploadManager : public QObject
{
    Q_OBJECT
public:
    enum
    {
        RefusedCode = 2066
    };

    // Where the object store is: the program settings "fileServiceBase",
    // "fileServiceAppId", "imageServiceBase" and "imageServiceAppId".
    struct Services
    {
        QString fileBase;
        QString fileAppId;
        QString imageBase;
        QString imageAppId;
        // Read on the GUI thread, where the program settings live.
        static Services fromSettings();
    };

    static VUploadManager* instance();
    static void destroyInstance();

    // The object's address: the bucket and remote path, or the file's own
    // fileUrl under the service its fileSource names (0 files, 1 images).
    static QString uploadUrl(const Services& services, const QString& bucket,
                             const QString& remoteFilePath, const QString& fileUrl, int fileSource);

    int uploadingCount();
    int uploadingCountByProjectId(const QString& projectId);
    QStringList uploadingFileNames();

    void setTaskWatchdogInterval(int ms) { m_watchdogInterval = ms; }
    // Given by the cloud facade at each sign-in; without them uploads end with 2066.
    void setServices(const Services& services);
    Services services();

signals:
    void beginUpload();
    void beginUploadPreview();
    void uploadError(int code, QString error, VCloudFile* file);
    void uploadFinished(QJsonObject json, VCloudFile* file, QString localFilePath);
    void taskAdded(QString fileId);
    void taskReduced(QString fileId);
    void reduceUploadPrepareSize(VCloudFile* file);

public slots:
    // On the file's thread (a direct connection or call).
    void prepareUpload(VCloudFile* file, QString bucket, QString remoteFilePath, QByteArray sign,
                       QString localFilePath, QString previewPath, QByteArray previewSign);
    void prepareUploadPreview(VCloudFile* file, int operationType, QString previewPath,
                              QByteArray previewSign);
    void cancelUpload(QString fileId);
    void onStopAllUploading();
    void onStopAllUploadingByProjectId(QString projectId);
    void onStopAllUploadingByFolderDeleteFlag();
    void onUploadError(int code, QString error, VCloudFile* file);
    void onUploadFinished(QJsonObject json, VCloudFile* file, QString localFilePath);

private:
    VUploadManager();
    ~VUploadManager() override;

    struct UploadingEntry
    {
        VUploadTask* task = nullptr;
        VTransferFile file;
        QThread* thread = nullptr;
        QString fileId;
        QString projectId;
    };

    static bool onFileThread(const char* where);
    // The manager's thread's part of the two entries.
    void startUpload(const VTransferFile& file, const QString& bucket,
                     const QString& remoteFilePath, const QByteArray& sign,
                     const QString& localFilePath, const QString& previewPath,
                     const QByteArray& previewSign);
    void startUploadPreview(const VTransferFile& file, const QString& previewPath,
                            const QByteArray& previewSign);
    bool checkPath(const QString& remoteFilePath, const QString& localFilePath, QString* reason);
    void startTask(const QString& url, const QString& localFilePath, const QByteArray& sign,
                   const QString& previewPath, const QByteArray& previewSign,
                   const VTransferFile& file, const Services& services, bool previewOnly);
    UploadingEntry removeTask(const QString& key);
    // The map key of the task that reports.
    QString keyOfSender();
    // The reports, made on the GUI thread with the file (null when it is gone).
    void reportError(const VTransferFile& file, int code, const QString& error);
    void reportReduced(const VTransferFile& file);
    void reportFinished(const VTransferFile& file, const QJsonObject& json, const QString& path);
    static void forget(const VTransferFile& file);
    void releaseShutdownWhenIdle();
    void cancel(const UploadingEntry& entry);
    static QString previewKey(const QString& fileId);

    QMap<QString, UploadingEntry> m_uploading;
    // Guards the map against the GUI thread's counts and names.
    QMutex m_lock;
    int m_watchdogInterval = 1000;
    Services m_services;
};
