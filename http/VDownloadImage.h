/*
 * Declares a downloader that serves two kinds of requester, a script function or a QObject slot
 * named by text. The public slots that start a download only record the request and return; the
 * outcome comes later through one of the two finish slots, which the request manager finds by
 * name.
 */
#pragma once

#include <QByteArray>
#include <QJSValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkReply;
class VHttpRequestManager;

// Fetches one URL at a time into a local file and tells the requester.
class VDownloadImage : public QObject
{
    Q_OBJECT
public:
    // Script callbacks receive these as plain numbers, so changing a value changes what scripts
    // see.
    enum ErrorType { NoError = 0, DownloadError = 1, SaveError = 2, NotSupportFormat = 3 };
    Q_ENUM(ErrorType)

    explicit VDownloadImage(QObject* parent = nullptr);
    ~VDownloadImage() override;
    int pendingCount() const;

    // "png", "gif", "bmp", "jpg" by the body's signature, or empty.
    static QString detectImageSuffix(const QByteArray& body);

public slots:
    void getImage(QJSValue callbackFun, QUrl url, QString savePath, QString saveName);
    void getFile(QJSValue callbackFun, QUrl url, QString savePath, QString saveName);
    void getImage(QObject* caller, QByteArray slotName, QUrl url, QString savePath,
                  QString saveName);
    void getFile(QObject* caller, QByteArray slotName, QUrl url, QString savePath,
                 QString saveName);
    void abortAll();
    void downloadFinished(QNetworkReply* replys);
    void downloadFileFinished(QNetworkReply* replys);

private:
    // The kind decides which fields count: callback for Script, caller and slotName for Caller.
    struct PendingDownload {
        enum Kind { Script = 0, Caller = 1 } kind;
        QJSValue callback;
        // Becomes null when the caller is deleted, so a late result is not delivered to a dead
        // object.
        QPointer<QObject> caller;
        QByteArray slotName;
        QString savePath;
        QString saveName;
    };

    bool accepts(const QUrl& url) const;
    void enqueueScript(const QJSValue& callback, const QUrl& url, const QString& savePath,
                       const QString& saveName, bool image);
    void enqueueCaller(QObject* caller, const QByteArray& slotName, const QUrl& url,
                       const QString& savePath, const QString& saveName, bool image);
    void enqueue(const PendingDownload& task, const QUrl& url, bool image);
    void report(const PendingDownload& task, ErrorType result, const QString& path,
                const QString& name, const char* where);

    VHttpRequestManager* m_requests;
    // Oldest first, one entry for each get issued and not yet finished.
    QList<PendingDownload> m_tasks;
};

Q_DECLARE_METATYPE(VDownloadImage::ErrorType)
