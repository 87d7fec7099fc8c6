#include "VDownloadPart.h"

#include <QDebug>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "VHttpReply.h"
#include "VNetworkAccessManager.h"

VDownloadPart::VDownloadPart(const QUrl& url, qint64 start, qint64 end, uint index,
                             bool wholeFileAllowed, QObject* parent)
    : QObject(parent),
      m_start(start),
      m_end(end),
      m_url(url),
      m_index(index),
      m_wholeFileAllowed(wholeFileAllowed)
{
}

VDownloadPart::~VDownloadPart()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        delete m_reply;
    }
    delete m_manager;
    if (m_file >= 0)
        ::close(m_file);
}

void VDownloadPart::setDataFile(int handle)
{
    if (m_file >= 0)
        ::close(m_file);
    m_file = handle < 0 ? -1 : ::fcntl(handle, F_DUPFD_CLOEXEC, 0);
    if (m_file < 0)
        m_fileError = qt_error_string(handle < 0 ? EBADF : errno);
}

bool VDownloadPart::isDownloading() const
{
    return m_downloading;
}

void VDownloadPart::beginDownload()
{
    m_downloading = true;
    m_threadId = QString::number(quintptr(QThread::currentThreadId()));
    m_manager = new VNetworkAccessManager;
    connect(m_manager, &QNetworkAccessManager::sslErrors, this, &VDownloadPart::onSslErrors);
    QNetworkRequest request(m_url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader("Range", QByteArray("bytes=") + QByteArray::number(m_start) + '-' +
                                      QByteArray::number(m_end));
    // A compressed answer has no usable length and no byte positions.
    request.setRawHeader("Accept-Encoding", "identity");
    // A weak ETag cannot be used for a range; Last-Modified then stands in.
    const QByteArray ifRange = !m_etag.isEmpty() && !m_etag.startsWith("W/") ? m_etag
                                                                              : m_lastModified;
    m_ifRange = !ifRange.isEmpty();
    if (m_ifRange)
        request.setRawHeader("If-Range", ifRange);
    m_reply = m_manager->get(request);
    m_reply->setReadBufferSize(ReadBufferSize);
    connect(m_reply, &QNetworkReply::finished, this, &VDownloadPart::onPartFinished);
    connect(m_reply, &QNetworkReply::readyRead, this, &VDownloadPart::onPartReadyRead);
}

void VDownloadPart::setExpectedTotal(qint64 total)
{
    m_expectedTotal = total;
}

void VDownloadPart::setValidators(const QByteArray& etag, const QByteArray& lastModified)
{
    m_etag = etag;
    m_lastModified = lastModified;
}

bool VDownloadPart::sameVersion(int status) const
{
    const QByteArray etag = m_reply->rawHeader("ETag").trimmed();
    const QByteArray modified = m_reply->rawHeader("Last-Modified").trimmed();
    if (!m_etag.isEmpty() && !etag.isEmpty() && etag != m_etag)
        return false;
    // A whole file after If-Range that names no version of its own cannot be told apart.
    if (m_ifRange && status == 200 && etag.isEmpty() && modified.isEmpty())
        return false;
    return m_lastModified.isEmpty() || modified.isEmpty() || modified == m_lastModified;
}

QByteArray VDownloadPart::takeChunk(qint64 maxSize)
{
    // The held bytes change hands without a copy; the reply fills the last chunk's storage.
    if (auto* http = qobject_cast<VHttpReply*>(m_reply))
        return http->takeBody(maxSize, std::move(m_spare));
    return m_reply->read(maxSize);
}

bool VDownloadPart::writeChunk(const QByteArray& chunk, QString* failure)
{
    if (m_file < 0) {
        *failure = m_fileError;
        return false;
    }
    const char* at = chunk.constData();
    qint64 left = chunk.size();
    qint64 position = m_start + m_downloaded;
    while (left > 0) {
        const ssize_t n = ::pwrite(m_file, at, size_t(left), off_t(position));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *failure = qt_error_string(n < 0 ? errno : ENOSPC);
            return false;
        }
        at += n;
        left -= n;
        position += n;
    }
    return true;
}

void VDownloadPart::refuse(const QString& text)
{
    if (m_refusal.isEmpty())
        m_refusal = text;
}

bool VDownloadPart::checkReply()
{
    if (m_checked)
        return m_refusal.isEmpty();
    m_checked = true;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString refused =
        QStringLiteral("服务器未按请求的范围返回数据,httpCode:%1,index:%2,startPos:%3")
            .arg(status)
            .arg(m_index)
            .arg(m_start);
    const qint64 total = m_expectedTotal;
    if ((status == 200 || status == 206) && !sameVersion(status)) {
        m_versionChanged = true;
        refuse(QStringLiteral("服务器上的文件已更改,index:%1,ETag:%2,Last-Modified:%3")
                   .arg(m_index)
                   .arg(QString::fromLatin1(m_reply->rawHeader("ETag").left(200)),
                        QString::fromLatin1(m_reply->rawHeader("Last-Modified").left(200))));
        return false;
    }
    if (status == 206) {
        // "bytes <first>-<last>/<size>": the range asked for, of the file the probe found.
        const QByteArray range = m_reply->rawHeader("Content-Range").trimmed();
        const int space = range.indexOf(' ');
        const int dash = range.indexOf('-', space + 1);
        const int slash = range.indexOf('/', dash + 1);
        bool okFirst = false, okLast = false, okSize = false;
        const qint64 first = range.mid(space + 1, dash - space - 1).toLongLong(&okFirst);
        const qint64 last = range.mid(dash + 1, slash - dash - 1).toLongLong(&okLast);
        const qint64 size = range.mid(slash + 1).toLongLong(&okSize);
        if (space < 0 || dash < 0 || slash < 0 || !okFirst || !okLast || first != m_start ||
            last < first) {
            refuse(refused);
            return false;
        }
        if (total >= 0 && (!okSize || size != total)) {
            refuse(
                QStringLiteral("服务器返回的文件大小与下载开始时不一致,index:%1,Content-Range:%2,"
                               "文件大小:%3")
                    .arg(m_index)
                    .arg(QString::fromLatin1(range))
                    .arg(total));
            return false;
        }
        const qint64 fileEnd = okSize ? size - 1 : m_end;
        if (last != qMin(m_end, fileEnd)) {
            refuse(refused);
            return false;
        }
        m_expected = last - first + 1;
    } else if (status == 200 && m_wholeFileAllowed && m_start == 0) {
        m_expected = total >= 0 ? total : m_end + 1;
    } else {
        refuse(refused);
        return false;
    }
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() != m_expected) {
        refuse(refused);
        return false;
    }
    return true;
}

void VDownloadPart::onPartReadyRead()
{
    readBody();
}

void VDownloadPart::readBody()
{
    if (!m_reply || m_cancelled || m_passiveAborted || m_stopped || m_stoppedWhenError)
        return;
    if (!checkReply()) {
        m_reply->abort();
        return;
    }
    while (m_reply && m_reply->bytesAvailable() > 0) {
        const qint64 room = m_expected - m_downloaded;
        if (room <= 0) {
            refuse(QStringLiteral("服务器返回的数据超出请求的范围,index:%1,startPos:%2,endPos:%3")
                       .arg(m_index)
                       .arg(m_start)
                       .arg(m_end));
            m_reply->abort();
            return;
        }
        QByteArray chunk = takeChunk(qMin<qint64>(room, ReadBufferSize));
        if (chunk.isEmpty())
            return;
        QString failure;
        if (!writeChunk(chunk, &failure)) {
            // Ends as a stop: what was written before stays usable for a later run.
            emit partWriteFailed(m_index, qulonglong(m_start + m_downloaded), failure);
            request(&m_stopped);
            return;
        }
        emit partReadyRead(m_index, qulonglong(m_start), qulonglong(m_downloaded), chunk.size(),
                           QByteArray());
        m_downloaded += chunk.size();
        m_spare = std::move(chunk);
    }
}

void VDownloadPart::onPartFinished()
{
    m_downloading = false;
    if (!m_reply)
        return;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const int error = int(m_reply->error());
    const QString errorString = m_reply->errorString();
    if (!m_checked && error == QNetworkReply::NoError)
        checkReply();
    // A body that ends without an error still has to be read before the end report; what
    // is left is at most the reply's read buffer.
    if (error == QNetworkReply::NoError && m_refusal.isEmpty() && m_reply->bytesAvailable() > 0)
        readBody();
    if (!m_reply)
        return;
    if (error == QNetworkReply::NoError && m_refusal.isEmpty() && m_downloaded < m_expected &&
        !(m_stopped || m_stoppedWhenError || m_passiveAborted || m_cancelled))
        refuse(QStringLiteral("下载的数据不完整,服务器提前结束了传输,index:%1,已下载字节数:%2,"
                              "应下载字节数:%3")
                   .arg(m_index)
                   .arg(m_downloaded)
                   .arg(m_expected));
    m_reply->close();
    m_reply->deleteLater();
    m_reply = nullptr;
    const qulonglong done = qulonglong(m_downloaded);
    if (m_stopped) {
        qDebug() << QStringLiteral(
                        "停止下载,tid:%1,index:%2,已经在下载的字节:%3,startPos:%4,endPos:%5,"
                        "newStartPos:%6")
                        .arg(m_threadId)
                        .arg(m_index)
                        .arg(m_downloaded)
                        .arg(m_start)
                        .arg(m_end)
                        .arg(m_start + m_downloaded);
        emit partStop(m_index, done);
    } else if (m_stoppedWhenError) {
        emit partStopWhenError(
            -1, m_index, done,
            QStringLiteral("发生网络错误而被动停止下载,tid:%1,index:%2,已下载字节:%3,startPos:%4,"
                           "endPos:%5")
                .arg(m_threadId)
                .arg(m_index)
                .arg(m_downloaded)
                .arg(m_start)
                .arg(m_end));
    } else if (m_passiveAborted) {
        emit partError(2087, m_index,
                       QStringLiteral("被动取消下载, tid:%1, index:%2, 已下载字节数:%3")
                           .arg(m_threadId)
                           .arg(m_index)
                           .arg(m_downloaded));
    } else if (m_cancelled) {
        emit partError(2082, m_index,
                       QStringLiteral("主动取消下载 tid:%1, index:%2, 已下载字节数:%3")
                           .arg(m_threadId)
                           .arg(m_index)
                           .arg(m_downloaded));
    } else if (!m_refusal.isEmpty()) {
        emit partStopWhenError(m_versionChanged ? int(VersionChangedCode) : int(RangeRefusedCode),
                               m_index, done, m_refusal);
    } else if (error != QNetworkReply::NoError) {
        emit partStopWhenError(
            error, m_index, done,
            QStringLiteral("下载错误:errorCode:%1, httpCode:%2,已下载字节数:%3,错误详情:%4")
                .arg(error)
                .arg(status)
                .arg(m_downloaded)
                .arg(errorString));
    } else {
        emit partFinished(m_index, done);
    }
}

void VDownloadPart::request(bool* flag)
{
    m_downloading = false;
    *flag = true;
    if (m_reply)
        m_reply->abort();
}

void VDownloadPart::cancelDownloading()
{
    request(&m_cancelled);
}
void VDownloadPart::abortPassive()
{
    request(&m_passiveAborted);
}
void VDownloadPart::stopDownloading()
{
    request(&m_stopped);
}
void VDownloadPart::stopDownloadingWhenError()
{
    request(&m_stoppedWhenError);
}

void VDownloadPart::onSslErrors(QNetworkReply* reply, QList<QSslError> errorList)
{
    Q_UNUSED(reply)
    QStringList lines;
    for (const QSslError& e : errorList)
        lines << e.errorString();
    qDebug() << "tid:" << m_threadId << "VDownloadPart::onSslErrors"
             << "ssl error : " + lines.join(QLatin1Char('\n'));
}
