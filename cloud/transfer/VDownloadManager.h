#pragma once

#include <QJsonObject>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "ContinueData.h"
#include "VTransferFile.h"

class QThread;
class VCloudFile;
class VDownloadTask;
class VReConnectingServer;

// Owns every download of a cloud file: checks a prepared download, resumes it
// from a valid record or starts afresh, runs one task per file on a thread of
// its own, stops and cancels on request and forwards each end to the cloud
// facade. Its slots run on the worker thread the facade moves it to, except
// prepareDownload, which runs on the file's (GUI) thread, copies what the task
// needs and hands the rest over. No file object is touched on the manager's
// thread; the reports name their file on the GUI thread (VTransferFiles).
// Counts and names are read from the GUI thread under a lock.
class VDownloadManager : public QObject
{
    Q_OBJECT
public:
    enum
    {
        RefusedCode = 2067,
        CancelledCode = 2082,
        StoppedCode = 2088
    };

    static VDownloadManager* instance();
    static void destroyInstance();

    int downloadingCount();
    int reconnectingCount();
    int downloadingCountByProjectId(const QString& projectId);
    int reconnectingCountByProjectId(const QString& projectId);
    QStringList downloadingFileNames();
    QStringList reconnectingFileNames();

    // Given to every new task (the tests' short intervals).
    void setTaskProbeTimeout(int ms) { m_probeTimeout = ms; }
    void setTaskWatchdogInterval(int ms) { m_watchdogInterval = ms; }

signals:
    void downloadFinished(VCloudFile* file, QString absPath, QJsonObject json, bool needOpen);
    void downloadError(int errorCode, QString errorMsg, VCloudFile* cloudFile,
                       bool isDelete = false);
    void beginDownload(uint downloadMode, ContinueData* pData = nullptr);
    void taskAdded(QString fileId);
    void taskReduce(QString fileId);
    void beginReConnecting();
    void stopReConnecting();
    void reDownloadFile(VCloudFile* file, bool needOpen, bool forceUpdate = false,
                        QString storageIdForDownload = QString());

public slots:
    // On the file's thread (a direct connection or call).
    void prepareDownload(QUrl downloadUrl, QString localDir, VCloudFile* file, QJsonObject json,
                         bool needOpen);
    void cancelDownload(QString fileId, bool isDelete);
    void onStopAllDownloading();
    void stopDownload(QString fileId);
    void onReconnecting(QUrl downloadUrl, QString localDir, VCloudFile* file, QJsonObject json,
                        bool needOpen);
    void onConnected();
    void onStopReConnecting();
    void onStopReConnectingByProjectId(QString projectId);
    void onStopAllDownloadingByProjectId(QString projectId);
    void onStopAllDownloadingByFolderDeleteFlag();
    void onStopReConnectingByFolderDeleteFlag();
    void onDone(VCloudFile* file, QString absPath, QJsonObject json, bool needOpen);
    void onDownloadError(int errorCode, QString errorMsg, VCloudFile* file);

private:
    VDownloadManager();
    ~VDownloadManager() override;

    struct DownloadingEntry
    {
        QThread* thread = nullptr;
        VDownloadTask* task = nullptr;
        VTransferFile file;
        QString fileId;
        QString projectId;
        bool stopping = false;
        bool isDelete = false;
    };
    struct ReconnectingEntry
    {
        QUrl url;
        QString localDir;
        VTransferFile file;
        QString projectId;
        QJsonObject json;
        bool needOpen = false;
    };

    // The manager's thread's part of prepareDownload.
    void startDownload(const QUrl& downloadUrl, const QString& localDir, const VTransferFile& file,
                       const QJsonObject& json, bool needOpen);
    void startTask(const QUrl& url, const QString& targetPath, const VTransferFile& file,
                   const QJsonObject& json, bool needOpen, ContinueData* resumeData);
    DownloadingEntry removeTask(const QString& fileId);
    // The map key of the task that reports.
    QString keyOfSender();
    void releaseShutdownWhenIdle();
    void refuse(const VTransferFile& file, const QString& text);
    // The end reports, made on the GUI thread; nothing is reported for a file that is gone.
    void reportError(const VTransferFile& file, int code, const QString& text, bool isDelete);
    void reportFinished(const VTransferFile& file, const QString& absPath, const QJsonObject& json,
                        bool needOpen);
    void sendToTask(DownloadingEntry& entry, const char* member);
    void stopReConnectingWhenEmpty();
    static bool underDeletedFolder(const VTransferFile& file);

    QMap<QString, DownloadingEntry> m_downloading;
    QMap<QString, ReconnectingEntry> m_reconnecting;
    QThread* m_proberThread = nullptr;
    VReConnectingServer* m_prober = nullptr;
    bool m_needCreateProber = true;
    // Guards both maps against the GUI thread's counts and names.
    QMutex m_lock;
    int m_probeTimeout = 30000;
    int m_watchdogInterval = 1000;
};
