#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

class IHttpListener;
class QFile;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// Uploads one file as multipart/form-data: a "fileParams" text part and the
// "uploadedFile" part with the bare file name. An upload without progress for
// the stall time-out ends with code 4 "request timeout".
class VUploadFileService : public QObject
{
    Q_OBJECT
public:
    enum
    {
        DefaultStallTimeout = 60000,
        StallCode = 4
    };

    explicit VUploadFileService(QObject* parent = nullptr);
    ~VUploadFileService() override;

    void setUrl(const QString& url);
    QString url() const;
    void setStallTimeout(int ms);
    int stallTimeout() const;
    int pendingCount() const;

    // The listener hears the upload's tag first (onRequestPosted) and its
    // answer with that tag.
    QJsonObject upload(const QString& filePath, const QByteArray& fileParams,
                       IHttpListener* listener);
    // Cancels the upload with this tag (its listener hears code 5).
    bool abort(quint64 tag);
    void abortAll();

    // The Content-Disposition file name of a path: no folders, no quotes or line breaks.
    static QString partFileName(const QString& filePath);

public slots:
    void finished(QNetworkReply* reply);

private:
    struct Pending
    {
        IHttpListener* listener;
        QFile* file;
        QNetworkReply* reply;
        QTimer* stallTimer;
        quint64 tag;
        bool stalled;
    };
    void onProgress(QNetworkReply* reply);
    void onStalled(QNetworkReply* reply);
    int indexOf(QNetworkReply* reply) const;

    QString m_url;
    QNetworkAccessManager* m_manager;
    QList<Pending> m_pending;
    int m_stallTimeout = DefaultStallTimeout;
};
