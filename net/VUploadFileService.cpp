#include "VUploadFileService.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "IHttpListener.h"
#include "VHttpAccessManager.h"
#include "VHttpRequestManager.h"

VUploadFileService::VUploadFileService(QObject* parent)
    : QObject(parent), m_manager(new VHttpAccessManager(this))
{
    connect(m_manager, &QNetworkAccessManager::finished, this, &VUploadFileService::finished);
}

VUploadFileService::~VUploadFileService()
{
    // Listeners are not told: they may already be gone.
    const QList<Pending> pending = m_pending;
    m_pending.clear();
    for (const Pending& p : pending) {
        p.reply->disconnect(this);
        p.reply->abort();
        p.reply->deleteLater();
    }
}

void VUploadFileService::setUrl(const QString& url)
{
    m_url = url;
}
QString VUploadFileService::url() const
{
    return m_url;
}
void VUploadFileService::setStallTimeout(int ms)
{
    m_stallTimeout = ms;
}
int VUploadFileService::stallTimeout() const
{
    return m_stallTimeout;
}
int VUploadFileService::pendingCount() const
{
    return m_pending.size();
}

QString VUploadFileService::partFileName(const QString& filePath)
{
    QString name = QFileInfo(filePath).fileName();
    for (QChar& c : name) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\') || c == QLatin1Char('\r') ||
            c == QLatin1Char('\n'))
            c = QLatin1Char('_');
    }
    return name;
}

QJsonObject VUploadFileService::upload(const QString& filePath, const QByteArray& fileParams,
                                       IHttpListener* listener)
{
    auto* file = new QFile(filePath);
    if (!file->open(QIODevice::ReadOnly)) {
        // Nothing to stream: a final failure at once instead of an empty part.
        const QString error = file->errorString();
        delete file;
        if (listener)
            listener->onError(int(QNetworkReply::ContentNotFoundError), error, QByteArray());
        return QJsonObject();
    }
    QNetworkRequest request(QUrl(m_url, QUrl::TolerantMode));
    auto* multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    file->setParent(multiPart);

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
                           .arg(partFileName(filePath)));
    filePart.setBodyDevice(file);

    multiPart->append(textPart);
    multiPart->append(filePart);
    QNetworkReply* reply = m_manager->post(request, multiPart);
    multiPart->setParent(reply);

    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, reply]() { onStalled(reply); });
    connect(reply, &QNetworkReply::uploadProgress, this, [this, reply]() { onProgress(reply); });
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply]() { onProgress(reply); });
    const quint64 tag = VHttpRequestManager::nextTag();
    m_pending.append(Pending{listener, file, reply, timer, tag, false});
    timer->start(m_stallTimeout);
    if (listener)
        listener->onRequestPosted(nullptr, tag);
    return QJsonObject();
}

int VUploadFileService::indexOf(QNetworkReply* reply) const
{
    for (int i = 0; i < m_pending.size(); ++i) {
        if (m_pending.at(i).reply == reply)
            return i;
    }
    return -1;
}

void VUploadFileService::onProgress(QNetworkReply* reply)
{
    const int i = indexOf(reply);
    if (i >= 0)
        m_pending.at(i).stallTimer->start(m_stallTimeout);
}

void VUploadFileService::onStalled(QNetworkReply* reply)
{
    const int i = indexOf(reply);
    if (i < 0)
        return;
    m_pending[i].stalled = true;
    reply->abort();
}

bool VUploadFileService::abort(quint64 tag)
{
    for (const Pending& p : qAsConst(m_pending)) {
        if (p.tag == tag) {
            p.reply->abort();
            return true;
        }
    }
    return false;
}

void VUploadFileService::abortAll()
{
    const QList<Pending> pending = m_pending;
    for (const Pending& p : pending)
        p.reply->abort();
}

void VUploadFileService::finished(QNetworkReply* reply)
{
    // Paired by reply, so an aborted upload never takes another one's answer.
    const int i = indexOf(reply);
    if (i < 0)
        return;
    const Pending p = m_pending.takeAt(i);
    p.stallTimer->stop();
    const QByteArray body = reply->readAll();
    if (p.listener) {
        if (p.stalled)
            p.listener->onTaggedError(p.tag, StallCode, QStringLiteral("request timeout"), body);
        else if (reply->error() == QNetworkReply::NoError)
            p.listener->onTaggedSuccess(p.tag, body);
        else
            p.listener->onTaggedError(p.tag, int(reply->error()), reply->errorString(), body);
    }
    p.file->close();
    reply->deleteLater();
}
