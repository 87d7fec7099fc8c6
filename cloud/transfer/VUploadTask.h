#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSslError>
#include <QString>

#include "VTransferFile.h"
#include "VUploadReply.h"

class QFile;
class QNetworkReply;
class QThread;
class VCalSpeedTime;
class VCloudFile;

// One upload of a cloud file to the object store, with its preview first when
// it has one: up to 20971520 bytes in one request, else a first step and one
// follow step per granted slice. Ends with exactly one uploadFinished() or
// uploadError(). The file's hash, size, name and preview come in its copy, made
// on the GUI thread; the file is reached only through calls posted with its ticket.
// The task's signals carry no file: the manager reports it from the GUI thread.
class VUploadTask : public QObject
{
    Q_OBJECT
public:
    enum
    {
        SingleLimit = 20971520,
        RequestedSlice = 2097152,
        // The smallest slice taken from the object store: a quarter of the one asked for.
        MinSlice = RequestedSlice / 4,
        NoReplyCode = 2066,
        CancelledCode = 2083,
        StalledCode = 2098,
        NoRetryCode = 99
    };

    VUploadTask(QString url, QString localFilePath, QByteArray sign, QString previewPath,
                QByteArray previewSign, const VTransferFile& file, QObject* parent = nullptr);
    ~VUploadTask() override;

    // The file-service base ("http://host[:port][/prefix]"): the host header of every
    // request and the preview's address; and its application id.
    void setFileService(const QString& base, const QString& appId);
    void setWatchdogInterval(int ms);

signals:
    void uploadFinished(QJsonObject json, VCloudFile* file, QString localFilePath);
    void uploadError(int code, QString error, VCloudFile* file);
    void beginCalSpeed();
    void stopCalSpeed();
    void sendDownloadedBytes(qulonglong downloadedBytes);

public slots:
    void onBeginUpload();
    void onBeginUploadPreview();
    void onCancelUpload();
    void onDisConnected();
    void onSslErrors(QNetworkReply* reply, QList<QSslError> errorList);
    void onUploadProgress(qint64 bytesSent, qint64 bytesTotal);
    void onUploadPreviewFinished();
    void onSingleUploadFinished();
    void onSliceUploadFileFirstStepFinished();
    void onSliceUploadFileFollowStepFinished();
    void onNetworkAccessibleChanged(QNetworkAccessManager::NetworkAccessibility accessible);

private:
    void uploadBySize();
    void singleUpload();
    void beginSliceUpload();
    void sliceUploadFileFirstStep(int sliceSize);
    void sliceUploadFileFollowStep(QByteArray session, qint64 offset, int sliceSize);
    void uploadPreview();
    static QJsonObject parseReply(const QByteArray& bytes);
    bool checkReply(QNetworkReply* reply, const QJsonObject& json, int retriesLeft, bool isPreview);
    static void makeFormPart(QList<VUploadReply::Part>* form, const QByteArray& name,
                             const QByteArray& body);
    void resetTask();

    void ensureNetwork();
    // Our own HTTP/1.1 writer, or Qt's client when a proxy applies.
    QNetworkReply* post(const QString& address, const QList<VUploadReply::Part>& form,
                        const QByteArray& hostName, const QByteArray& authorization,
                        qint64 payload);
    // Watches the next request, total its bytes.
    void startWatchdog(qint64 total);
    QNetworkReply* takeReply();
    void finish(const QJsonObject& data, const QString& path);
    void fail(int code, const QString& text, bool toFile);

    QNetworkAccessManager* network = nullptr;
    QString url;
    QString localFilePath;
    QByteArray sign;
    QString previewPath;
    QByteArray previewSign;
    VTransferFile file;
    QNetworkReply* reply = nullptr;
    QThread* watchThread = nullptr;
    VCalSpeedTime* watch = nullptr;
    QFile* sliceFile = nullptr;
    qint64 fileSize = 0;
    qint64 totalSent = 0;
    qint64 lastBytesSent = 0;
    bool canceled = false;
    bool disconnected = false;
    QByteArray session;
    qint64 offset = 0;
    int sliceSize = 0;
    int retriesLeft = 2;

    QByteArray m_hash;
    qint64 m_knownSize = 0;
    QString m_name;
    QString m_filePreview;
    QString m_serviceBase;
    QString m_appId;
    qint64 m_payload = 0;
    // The slice whose progress was last reported, and how much of it.
    qint64 m_progressOffset = -1;
    qint64 m_sliceReported = 0;
    bool m_reported = false;
    bool m_retryDue = false;
    int m_watchdogInterval = 1000;
};
