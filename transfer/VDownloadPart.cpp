/*
 * Fetches one byte range of a URL and passes the body on in chunks by signal. beginDownload sends
 * the request, and checkReply judges the answer before the first chunk goes out. The four halting
 * calls set a flag and abort the reply. Normal ends, errors and aborts then meet in
 * onPartFinished, where the flags, the refusal text and the network error decide which end signal
 * is sent.
 */
#include "VDownloadPart.h"

#include <QDebug>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>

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
    // Disconnected first, because abort emits finished and would run onPartFinished during
    // destruction. The reply goes before the manager, which is its parent and would otherwise
    // delete it first.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        delete m_reply;
    }
    delete m_manager;
}

bool VDownloadPart::isDownloading() const
{
    return m_downloading;
}

void VDownloadPart::beginDownload()
{
    m_downloading = true;
    m_threadId = QString::number(quintptr(QThread::currentThreadId()));
    // Made here without a parent, so it lives in the thread that runs beginDownload; the
    // destructor deletes it.
    m_manager = new VNetworkAccessManager;
    connect(m_manager, &QNetworkAccessManager::sslErrors, this, &VDownloadPart::onSslErrors);
    QNetworkRequest request(m_url);
    // A redirect is not followed: a 302 comes back as the answer itself and checkReply refuses it.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    // Both ends are inclusive: start 0 and end 99 ask for 100 bytes.
    request.setRawHeader("Range", QByteArray("bytes=") + QByteArray::number(m_start) + '-' +
                                      QByteArray::number(m_end));
    m_reply = m_manager->get(request);
    connect(m_reply, &QNetworkReply::finished, this, &VDownloadPart::onPartFinished);
    connect(m_reply, &QNetworkReply::readyRead, this, &VDownloadPart::onPartReadyRead);
}

bool VDownloadPart::checkReply()
{
    // The answer is judged once; later calls repeat the verdict, which an empty m_refusal stands
    // for.
    if (m_checked)
        return m_refusal.isEmpty();
    m_checked = true;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Status 200 means the server ignored the range and sends the file from its first byte, so it
    // fits only a part that starts at 0 and may take the whole file.
    bool ok = status == 206 || (status == 200 && m_wholeFileAllowed && m_start == 0);
    if (ok && status == 206) {
        // "bytes <first>-<last>/<size>": the answer must start where the part asked.
        const QByteArray range = m_reply->rawHeader("Content-Range");
        const int dash = range.indexOf('-');
        const int space = range.indexOf(' ');
        // For "bytes 500-999/2000" the space is at 5 and the dash at 9, so three characters from 6
        // give 500. Without the header both are -1 and the answer is refused.
        ok = dash > space && range.mid(space + 1, dash - space - 1).toLongLong() == m_start;
    }
    if (!ok)
        m_refusal = QStringLiteral("服务器未按请求的范围返回数据,httpCode:%1,index:%2,startPos:%3")
                        .arg(status)
                        .arg(m_index)
                        .arg(m_start);
    return ok;
}

void VDownloadPart::onPartReadyRead()
{
    if (!m_reply || m_cancelled || m_passiveAborted || m_stopped || m_stoppedWhenError)
        return;
    if (!checkReply()) {
        // The abort leads to onPartFinished, which clears m_reply, so the reply must not be used
        // after it.
        m_reply->abort();
        return;
    }
    const QByteArray data = m_reply->readAll();
    if (data.isEmpty())
        return;
    // Sent before the count grows, so the receiver gets the chunk's offset within the part. With
    // start 500 and 300 bytes already in, a chunk of 200 goes out as 500, 300, 200, and the count
    // becomes 500.
    emit partReadyRead(m_index, qulonglong(m_start), qulonglong(m_downloaded), data.size(), data);
    m_downloaded += data.size();
}

void VDownloadPart::onPartFinished()
{
    m_downloading = false;
    if (!m_reply)
        return;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const int error = int(m_reply->error());
    const QString errorString = m_reply->errorString();
    // An answer without a body may never have raised readyRead, so it is judged here.
    if (!m_checked && error == QNetworkReply::NoError)
        checkReply();
    // A body that ends without an error still has to be read before the end report.
    if (error == QNetworkReply::NoError && m_refusal.isEmpty() && m_reply->bytesAvailable() > 0)
        onPartReadyRead();
    m_reply->close();
    // This slot runs from the reply's own signal, so the reply may only be deleted later. With
    // m_reply null, a later halting call just sets its flag.
    m_reply->deleteLater();
    m_reply = nullptr;
    const qulonglong done = qulonglong(m_downloaded);
    // The flags are tested before the error, since an abort also leaves an error on the reply and
    // would pass for a network failure. If several are set, the first in this chain wins.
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
        // Tested before the network error, because refusing a body aborts the reply and so sets an
        // error too.
        emit partStopWhenError(RangeRefusedCode, m_index, done, m_refusal);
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

// The flag must be set before the abort, which can run onPartFinished at once. Without a running
// reply only the flag is set and no end signal follows.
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

// Only logs; the slot does not call ignoreSslErrors, so it does not let the connection continue.
void VDownloadPart::onSslErrors(QNetworkReply* reply, QList<QSslError> errorList)
{
    Q_UNUSED(reply)
    QStringList lines;
    for (const QSslError& e : errorList)
        lines << e.errorString();
    qDebug() << "tid:" << m_threadId << "VDownloadPart::onSslErrors"
             << "ssl error : " + lines.join(QLatin1Char('\n'));
}
