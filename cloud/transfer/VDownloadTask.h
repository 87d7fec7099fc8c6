#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSslError>
#include <QString>
#include <QUrl>
#include <QVector>

#include "ContinueData.h"
#include "VTransferFile.h"

class QEventLoop;
class QFile;
class QNetworkAccessManager;
class QNetworkReply;
class QThread;
class QTimer;
class VCalSpeedTime;
class VCloudFile;
class VDownloadPart;
class VDownloadRecord;

// Downloads one cloud file to one local path: a probe GET (302 followed up to
// three times) for the size, then one to six ranged parts on threads of their
// own, every chunk written in place; a stop leaves the partial file and its
// resume record. Ends with exactly one done() or downloadError().
//
// The cloud file is only reached through calls posted with its ticket to the
// GUI thread; its id and size come in its copy, made when the task was queued.
class VDownloadTask : public QObject
{
    Q_OBJECT
public:
    enum
    {
        FailedCode = 2067,
        CancelledCode = 2082,
        PassiveAbortCode = 2087,
        StoppedCode = 2088,
        RedirectCode = 2089,
        DefaultProbeTimeout = 30000,
        DefaultProgressInterval = 100
    };
    // File status marks the task sets on the cloud file.
    enum
    {
        MarkWriting = 3,
        MarkWritten = 4,
        MarkCancelled = 5
    };

    struct Range
    {
        qint64 start;
        qint64 end;
    };
    // The split of a fresh download: 1 part below 64 MiB, then one more per
    // doubling up to 6 from 1 GiB; block = size / n rounded up.
    static QVector<Range> splitRanges(qint64 fileSize, qint64* block = nullptr);
    static bool isAllowedUrl(const QUrl& url);
    // The target file cannot be opened: the platform's text, told in Chinese first.
    static QString openFailureText(const QString& path, const QString& error);

    VDownloadTask(const QUrl& url, const QString& targetPath, const VTransferFile& file,
                  const QString& fileId, qint64 knownSize, const QJsonObject& json, bool needOpen,
                  bool resuming, QObject* parent = nullptr);
    ~VDownloadTask() override;

    void setProbeTimeout(int ms);
    void setWatchdogInterval(int ms);
    // Progress to the cloud file is summed over this interval.
    void setProgressInterval(int ms);

signals:
    // The file travels as its copy: these signals carry no file object.
    void downloadError(int errorCode, QString errMsg, VCloudFile* file);
    // Declared for the manager's reconnecting queue; not emitted.
    void reConnecting(QUrl downloadUrl, QString localDir, VCloudFile* file, QJsonObject json,
                      bool needOpen);
    void done(VCloudFile* file, QString absPath, QJsonObject json, bool needOpen);
    void beginPart();
    void beginCalSpeed();
    void stopCalSpeed();
    void sendDownloadedBytes(qulonglong downloadedBytes);

public slots:
    void downloadFile(uint downloadMode = 0, ContinueData* pData = nullptr);
    void onPartFinished(uint index, qulonglong downloadedBytes);
    void onPartReadyRead(uint index, qulonglong startPostion, qulonglong downloadBytes, int size,
                         QByteArray downloadData);
    void onPartError(int errorCode, uint index, QString errorMsg);
    void onPartWriteFailed(uint index, qulonglong position, QString errorText);
    void onPartStop(uint index, qulonglong downloadBytes);
    void onStopedWhenError(int errorCode, uint index, qulonglong downloadBytes, QString errorMsg);
    void onSslErrors(QNetworkReply* reply, QList<QSslError> errorList);
    void onTimeout();
    void onReConnecting();
    void cancel();
    void stop();

private:
    struct PartEntry
    {
        uint index = 0;
        qint64 start = 0;
        qint64 end = 0;
        qint64 block = 0;
        VDownloadPart* part = nullptr;
        QThread* thread = nullptr;
        qint64 written = 0;
        bool signalled = false;
    };

    bool probe(int* code, QString* text);
    void failProbe(int code, const QString& text);
    // A stop or cancel before the parts start ends the probe.
    void abortProbe();
    bool prepareFile(QString* text);
    void startParts(ContinueData* pData);
    // The record of the run as its parts start: every range still to fetch.
    void writeStartRecord(const QVector<PartEntry>& entries);
    // Takes the part out of the map and lets its thread end.
    PartEntry takePart(uint index, int waitMs);
    void addEntry(const PartEntry& entry);
    void signalParts(const char* member);
    void finishRun();
    // Empty when the file on disk is the server's: its size, every byte written, and the
    // row's SHA-1 where it gives one.
    QString verifyFile();
    // A resumed run whose result is wrong fetches the whole file once more.
    bool restartFromZero();
    // The server's file changed during the run: probe again and fetch the new version whole.
    void restartWithNewProbe();
    void failRun(const QString& text);
    void report(int code, const QString& text);
    // The end of a stopped run: 2088, or 2067 with its text after a stall.
    void reportStop();
    void flushProgress();
    void releaseFiles(bool removeData, bool removeRecord);

    bool needOpen;
    bool noMoreWrites = false;
    bool errorSeen = false;
    bool finished = false;
    bool recordOpen = false;
    bool resuming;
    bool stalled = false;
    bool m_probing = false;
    bool m_probeAborted = false;
    bool m_partsStarted = false;
    bool m_cancelRequested = false;
    bool m_stopRequested = false;
    bool m_ended = false;
    bool m_resumedRun = false;
    bool m_restarted = false;
    bool m_versionRestarted = false;
    // A write or seek of the data file failed: the run ends with its own error.
    bool m_writeFailed = false;
    QString m_writeText;
    // The probe's validators of the server's file.
    QByteArray m_etag;
    QByteArray m_lastModified;
    QNetworkAccessManager* m_probeManager = nullptr;
    QUrl url;
    QFile* m_dataFile = nullptr;
    VDownloadRecord* m_record = nullptr;
    VTransferFile file;
    QString targetPath;
    QString fileId;
    qint64 m_knownSize;
    QJsonObject json;
    QEventLoop* m_probeLoop = nullptr;
    QTimer* m_probeTimer = nullptr;
    qint64 totalDownloadedBytes = 0;
    qint64 fileSize = 0;
    int runningParts = 0;
    int firstErrorCode = 0;
    QString firstErrorText;
    QString m_cancelText;
    QMap<uint, PartEntry> m_parts;
    QVector<ContinuePart> m_entries;
    QThread* m_watchdogThread = nullptr;
    VCalSpeedTime* m_watchdog = nullptr;
    QTimer* m_progressTimer = nullptr;
    qint64 m_pendingDelta = 0;
    int m_probeTimeout = DefaultProbeTimeout;
    int m_watchdogInterval = 1000;
    int m_progressInterval = DefaultProgressInterval;
};
