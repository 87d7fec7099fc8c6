#include "VUploadFileService.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "IHttpListener.h"

VUploadFileService::VUploadFileService(QObject* parent)
    : QObject(parent), m_manager(new QNetworkAccessManager(this))
{
    connect(m_manager, &QNetworkAccessManager::finished, this, &VUploadFileService::finished);
}

void VUploadFileService::setUrl(const QString& url)
{
    m_url = url;
}
QString VUploadFileService::url() const
{
    return m_url;
}

QJsonObject VUploadFileService::upload(const QString& filePath, const QByteArray& fileParams,
                                       IHttpListener* listener)
{
    auto* file = new QFile(filePath);
    if (!file->open(QIODevice::ReadOnly)) {
        // Nothing to send: say so instead of posting an empty file part.
        const QString error = file->errorString();
        delete file;
        if (listener)
            listener->onError(-1, error, QByteArray());
        return QJsonObject();
    }
    QNetworkRequest request(QUrl(m_url, QUrl::TolerantMode));
    auto* multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);

    QHttpPart textPart;
    textPart.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/plain"));
    textPart.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"fileParams\""));
    textPart.setBody(fileParams);

    QHttpPart filePart;
    filePart.setHeader(QNetworkRequest::ContentTypeHeader,
                       QStringLiteral("application/octet-stream"));
    filePart.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"uploadedFile\"; filename=\"%1\"")
                           .arg(QFileInfo(filePath).fileName()));
    filePart.setBodyDevice(file);
    file->setParent(multiPart);

    multiPart->append(textPart);
    multiPart->append(filePart);
    QNetworkReply* reply = m_manager->post(request, multiPart);
    multiPart->setParent(reply);
    m_pending.append(qMakePair(listener, file));
    return QJsonObject();
}

void VUploadFileService::finished(QNetworkReply* reply)
{
    if (m_pending.isEmpty()) {
        reply->deleteLater();
        return;
    }
    const QPair<IHttpListener*, QFile*> pair = m_pending.takeFirst();
    const QByteArray body = reply->readAll();
    if (pair.first) {
        if (reply->error() == QNetworkReply::NoError)
            pair.first->onSuccess(body);
        else
            pair.first->onError(int(reply->error()), reply->errorString(), body);
    }
    pair.second->close();
    reply->deleteLater();
}
