#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

class IHttpListener;
class QFile;
class QNetworkAccessManager;
class QNetworkReply;

// Uploads one file as multipart/form-data: a "fileParams" text part and the
// "uploadedFile" part. Replies are paired with listeners in posting order.
class VUploadFileService : public QObject
{
    Q_OBJECT
public:
    explicit VUploadFileService(QObject* parent = nullptr);

    void setUrl(const QString& url);
    QString url() const;
    QJsonObject upload(const QString& filePath, const QByteArray& fileParams,
                       IHttpListener* listener);

public slots:
    void finished(QNetworkReply* reply);

private:
    QString m_url;
    QNetworkAccessManager* m_manager;
    QList<QPair<IHttpListener*, QFile*>> m_pending;
};
