#include "VHttpReply.h"

#include <QCoreApplication>
#include <QLocale>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#include <zlib.h>

#include "VHttpConnections.h"
#include "VHttpAccessManager.h"

namespace {

// Bytes handed to the socket ahead of what it has sent.
const qint64 WriteAhead = 512 * 1024;
// A device's bytes go through one buffer of this size.
const int ReadBlock = 256 * 1024;
// Progress is reported at most this often (and always first and last).
const int ProgressMs = 100;
// Consumed content is dropped from the front once this much has been read.
const qint64 CompactAfter = 64 * 1024;
const qint64 ChunkCrLf = -2;
// A compressed body is decoded into the content this much at a time.
const int InflateBlock = 64 * 1024;
// How much of a compressed body's start is kept to try it as raw deflate.
const int InflateHeadKeep = 4096;

QString qhttp(const char* text)
{
    return QCoreApplication::translate("QHttp", text);
}

QByteArray acceptLanguage()
{
    const QString locale = QLocale::system().name().replace(QLatin1Char('_'), QLatin1Char('-'));
    if (locale == QLatin1String("C"))
        return "en,*";
    if (locale.startsWith(QLatin1String("en-")))
        return locale.toLatin1() + ",*";
    return locale.toLatin1() + ",en,*";
}

bool isTls(const QUrl& url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

// Whether progress is reported now: first, last, else at most every ProgressMs.
bool progressDue(QElapsedTimer* clock, bool last)
{
    if (!clock->isValid()) {
        clock->start();
        return true;
    }
    if (!last && clock->elapsed() < ProgressMs)
        return false;
    clock->restart();
    return true;
}

}  // namespace

bool VHttpReply::handles(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    if (scheme == QLatin1String("https") && !QSslSocket::supportsSsl())
        return false;
    const QNetworkProxy app = QNetworkProxy::applicationProxy();
    if (app.type() != QNetworkProxy::NoProxy && app.type() != QNetworkProxy::DefaultProxy)
        return false;
    const QList<QNetworkProxy> proxies =
        QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(url));
    for (const QNetworkProxy& p : proxies) {
        if (p.type() != QNetworkProxy::NoProxy && p.type() != QNetworkProxy::DefaultProxy)
            return false;
    }
    return true;
}

QNetworkReply::NetworkError VHttpReply::statusError(int status)
{
    switch (status) {
        case 400:
        case 418:
            return ProtocolInvalidOperationError;
        case 401:
            return AuthenticationRequiredError;
        case 403:
            return ContentAccessDenied;
        case 404:
            return ContentNotFoundError;
        case 405:
            return ContentOperationNotPermittedError;
        case 407:
            return ProxyAuthenticationRequiredError;
        case 409:
            return ContentConflictError;
        case 410:
            return ContentGoneError;
        case 500:
            return InternalServerError;
        case 501:
            return OperationNotImplementedError;
        case 503:
            return ServiceUnavailableError;
        default:
            break;
    }
    if (status > 500)
        return UnknownServerError;
    if (status >= 400)
        return UnknownContentError;
    return NoError;
}

VHttpReply::VHttpReply(QNetworkAccessManager::Operation op, const QNetworkRequest& request,
                       QIODevice* body, VHttpConnections* connections, QNetworkCookieJar* jar,
                       QObject* parent)
    : QNetworkReply(parent), m_bodyDevice(body), m_connections(connections), m_jar(jar)
{
    setRequest(request);
    setUrl(request.url());
    setOperation(op);
    m_key = VHttpConnections::key(request.url());
    m_allUploadProgress =
        request.attribute(QNetworkRequest::EmitAllUploadProgressSignalsAttribute).toBool();
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    // Started from the event loop, so the caller connects first.
    QTimer::singleShot(0, this, &VHttpReply::start);
}

VHttpReply::~VHttpReply()
{
    if (m_connections)
        m_connections->cancel(this);
    releaseSocket(false);
    if (m_inflate) {
        inflateEnd(m_inflate);
        delete m_inflate;
    }
}

bool VHttpReply::makeBody(QList<Piece>* pieces)
{
    return !m_bodyDevice || appendDevice(m_bodyDevice, -1, pieces);
}

bool VHttpReply::appendDevice(QIODevice* device, qint64 length, QList<Piece>* pieces)
{
    if (!device->isOpen() && !device->open(QIODevice::ReadOnly)) {
        failWith(ContentAccessDenied, device->errorString());
        return false;
    }
    Piece piece;
    if (device->isSequential()) {
        // No length to announce: read whole.
        piece.bytes = device->readAll();
        piece.length = piece.bytes.size();
    } else {
        piece.device = device;
        piece.start = device->pos();
        piece.length = length >= 0 ? length : device->size() - piece.start;
    }
    pieces->append(piece);
    return true;
}

void VHttpReply::start()
{
    if (m_done)
        return;
    if (!makeBody(&m_out))
        return;
    const QNetworkAccessManager::Operation op = operation();
    const bool withBody = !m_out.isEmpty() || op == QNetworkAccessManager::PostOperation ||
                          op == QNetworkAccessManager::PutOperation;
    qint64 bodySize = 0;
    for (const Piece& piece : qAsConst(m_out))
        bodySize += piece.length;

    QByteArray method;
    switch (op) {
        case QNetworkAccessManager::HeadOperation:
            method = "HEAD";
            break;
        case QNetworkAccessManager::PostOperation:
            method = "POST";
            break;
        case QNetworkAccessManager::PutOperation:
            method = "PUT";
            break;
        case QNetworkAccessManager::DeleteOperation:
            method = "DELETE";
            break;
        default:
            method = "GET";
            break;
    }
    QUrl target = url();
    if (target.path().isEmpty())
        target.setPath(QStringLiteral("/"));
    const QByteArray path = target.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority |
                                             QUrl::RemoveFragment | QUrl::NormalizePathSegments);
    QByteArray head = method + ' ' + path + " HTTP/1.1\r\n";
    const QNetworkRequest req = request();
    for (const QByteArray& name : req.rawHeaderList()) {
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0 ||
            name.compare("Connection", Qt::CaseInsensitive) == 0)
            continue;
        head += name + ": " + req.rawHeader(name) + "\r\n";
    }
    if (!req.hasRawHeader("Host")) {
        QByteArray host = target.host(QUrl::FullyEncoded).toLatin1();
        if (host.contains(':'))
            host = '[' + host + ']';
        const int port = target.port();
        if (port != -1 && port != (isTls(target) ? 443 : 80))
            host += ':' + QByteArray::number(port);
        head += "Host: " + host + "\r\n";
    }
    if (!req.hasRawHeader("User-Agent"))
        head += "User-Agent: " + QByteArrayLiteral("Mozilla/5.0") + "\r\n";
    // As Qt's client: compressed answers are offered, and decoded, only when
    // the caller did not name encodings itself.
    if (!req.hasRawHeader("Accept-Encoding")) {
        head += "Accept-Encoding: gzip, deflate\r\n";
        m_autoDecompress = true;
    }
    if (!req.hasRawHeader("Accept-Language"))
        head += "Accept-Language: " + acceptLanguage() + "\r\n";
    // As Qt's client: a POST with a body or a query is a form unless typed.
    if (op == QNetworkAccessManager::PostOperation && !req.hasRawHeader("Content-Type") &&
        (bodySize > 0 || target.hasQuery()))
        head += "Content-Type: application/x-www-form-urlencoded\r\n";
    if (withBody)
        head += "Content-Length: " + QByteArray::number(bodySize) + "\r\n";
    head += "Connection: Keep-Alive\r\n\r\n";
    m_bodyStart = head.size();
    m_bodySize = withBody ? bodySize : -1;
    if (m_out.isEmpty() || m_out.first().device)
        m_out.prepend(Piece());
    m_out.first().bytes.prepend(head);
    m_out.first().length += head.size();
    m_outSize = m_bodyStart + bodySize;
    if (!m_connections) {
        connectSocket(nullptr);
        return;
    }
    m_waiting = true;
    m_connections->acquire(m_key, this, [this](QAbstractSocket* idle) {
        m_waiting = false;
        connectSocket(idle);
    });
}

void VHttpReply::connectSocket(QAbstractSocket* idle)
{
    m_reused = idle != nullptr;
    if (idle) {
        m_socket = idle;
        m_socket->setParent(this);
    } else if (isTls(url())) {
        auto* tls = new QSslSocket(this);
        QSslConfiguration config = request().sslConfiguration();
        VHttpAccessManager::verifyPeer(&config);
        tls->setSslConfiguration(config);
        if (m_ignoreAllSsl)
            tls->ignoreSslErrors();
        else if (!m_ignoredSsl.isEmpty())
            tls->ignoreSslErrors(m_ignoredSsl);
        m_socket = tls;
    } else {
        m_socket = new QTcpSocket(this);
    }
    m_socket->setReadBufferSize(readBufferSize());
    connect(m_socket, &QAbstractSocket::bytesWritten, this, &VHttpReply::onBytesWritten);
    connect(m_socket, &QIODevice::readyRead, this, &VHttpReply::onReadyRead);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, &VHttpReply::onSocketError);
    connect(m_socket, &QAbstractSocket::disconnected, this, &VHttpReply::onDisconnected);
    if (m_reused) {
        onConnected();
        return;
    }
    const QUrl target = url();
    if (auto* tls = qobject_cast<QSslSocket*>(m_socket)) {
        connect(tls, &QSslSocket::encrypted, this, [this] {
            emit encrypted();
            onConnected();
        });
        connect(tls, qOverload<const QList<QSslError>&>(&QSslSocket::sslErrors), this,
                [this](const QList<QSslError>& errors) { emit sslErrors(errors); });
        tls->connectToHostEncrypted(target.host(), quint16(target.port(443)));
    } else {
        connect(m_socket, &QAbstractSocket::connected, this, &VHttpReply::onConnected);
        m_socket->connectToHost(target.host(), quint16(target.port(80)));
    }
}

void VHttpReply::onConnected()
{
    if (m_done || !m_socket)
        return;
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    if (isTls(url()))
        setAttribute(QNetworkRequest::ConnectionEncryptedAttribute, true);
    sendMore();
}

void VHttpReply::sendMore()
{
    while (!m_done && m_socket && m_outPos < m_outSize && m_socket->bytesToWrite() < WriteAhead) {
        const Piece& piece = m_out.at(m_piece);
        const qint64 left = piece.length - m_pieceOffset;
        if (left <= 0) {
            ++m_piece;
            m_pieceOffset = 0;
            continue;
        }
        qint64 written = 0;
        if (piece.device) {
            if (m_buffer.isEmpty())
                m_buffer.resize(ReadBlock);
            const qint64 got = piece.device->read(m_buffer.data(), qMin<qint64>(left, ReadBlock));
            if (got <= 0) {
                failWith(ContentAccessDenied, got < 0 ? piece.device->errorString()
                                                      : QStringLiteral("the content ended early"));
                return;
            }
            written = m_socket->write(m_buffer.constData(), got);
            if (written != got)
                return;
        } else {
            written = m_socket->write(piece.bytes.constData() + m_pieceOffset,
                                      qMin<qint64>(left, WriteAhead));
            if (written <= 0)
                return;
        }
        m_pieceOffset += written;
        m_outPos += written;
    }
}

bool VHttpReply::rewind()
{
    m_outPos = 0;
    m_piece = 0;
    m_pieceOffset = 0;
    for (const Piece& piece : qAsConst(m_out)) {
        // From the start a device resets, as Qt's client does (a multipart
        // body rewinds its parts only so).
        if (piece.device && !(piece.start == 0 ? piece.device->reset()
                                               : piece.device->seek(piece.start)))
            return false;
    }
    return true;
}

void VHttpReply::onBytesWritten(qint64)
{
    if (m_done || !m_socket)
        return;
    if (m_bodySize > 0) {
        const qint64 sent = qMin(m_outPos - m_socket->bytesToWrite() - m_bodyStart, m_bodySize);
        if (sent > 0 &&
            (m_allUploadProgress || progressDue(&m_uploadChoke, sent == m_bodySize))) {
            QPointer<VHttpReply> self(this);
            emit uploadProgress(sent, m_bodySize);
            if (!self || m_done)
                return;
        }
    }
    sendMore();
}

void VHttpReply::onReadyRead()
{
    readSocket(false);
}

void VHttpReply::readSocket(bool all)
{
    if (m_done || !m_socket)
        return;
    const qint64 limit = readBufferSize();
    if (all || limit <= 0) {
        m_in += m_socket->readAll();
    } else {
        // The socket keeps the rest (and stops reading) until the caller reads.
        const qint64 room = limit - bytesAvailable() - m_in.size();
        if (room <= 0)
            return;
        m_in += m_socket->read(room);
    }
    m_anyAnswer = true;
    if (m_answerLimit > 0 && m_in.size() + m_content.size() > m_answerLimit) {
        failWith(ProtocolFailure, QStringLiteral("the answer is too large"));
        return;
    }
    if (!m_headDone) {
        QPointer<VHttpReply> self(this);
        if (!parseHead() || !self || m_done)
            return;
    }
    const qint64 before = m_delivered;
    const bool whole = parseBody();
    if (m_done)
        return;
    QPointer<VHttpReply> self(this);
    deliver(before);
    if (self && !m_done && whole)
        complete();
}

bool VHttpReply::parseHead()
{
    for (;;) {
        const int end = m_in.indexOf("\r\n\r\n");
        if (end < 0)
            return false;
        const QList<QByteArray> lines = m_in.left(end).split('\n');
        m_in.remove(0, end + 4);
        const QByteArray statusLine = lines.value(0).trimmed();
        const int firstSpace = statusLine.indexOf(' ');
        const QByteArray version = statusLine.left(firstSpace);
        bool ok = false;
        const int secondSpace = statusLine.indexOf(' ', firstSpace + 1);
        m_status = firstSpace > 0 ? statusLine.mid(firstSpace + 1, secondSpace < 0 ? -1 : secondSpace - firstSpace - 1)
                                        .toInt(&ok)
                                  : 0;
        if (!ok || !version.startsWith("HTTP/1.")) {
            failWith(ProtocolFailure, qhttp("Data corrupted"));
            return false;
        }
        // An interim answer (100 Continue) is followed by the real one.
        if (m_status >= 100 && m_status < 200)
            continue;
        const QByteArray reason = secondSpace < 0 ? QByteArray() : statusLine.mid(secondSpace + 1);
        m_keepAlive = version == "HTTP/1.1";
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const int colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed();
            QByteArray value = line.mid(colon + 1).trimmed();
            // Repeated fields join as Qt's client joins them.
            QByteArray joined = rawHeader(name);
            if (!joined.isEmpty())
                joined += name.compare("Set-Cookie", Qt::CaseInsensitive) == 0 ? "\n" : ", ";
            setRawHeader(name, joined + value);
            const QByteArray lower = value.toLower();
            if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
                m_contentLength = value.toLongLong();
            else if (name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0)
                m_chunked = lower.contains("chunked");
            else if (name.compare("Connection", Qt::CaseInsensitive) == 0)
                m_keepAlive = lower.contains("keep-alive") || (m_keepAlive && !lower.contains("close"));
        }
        if (m_chunked)
            m_contentLength = -1;
        const QByteArray encoding = rawHeader("Content-Encoding");
        if (m_autoDecompress && (encoding.compare("gzip", Qt::CaseInsensitive) == 0 ||
                                 encoding.compare("deflate", Qt::CaseInsensitive) == 0)) {
            // The length is the compressed one: Qt's client keeps it only as
            // an attribute.
            m_decode = true;
            const QByteArray length = rawHeader("Content-Length");
            if (!length.isNull()) {
                setAttribute(QNetworkRequest::OriginalContentLengthAttribute,
                             qint64(strtoull(length.constData(), nullptr, 0)));
                setRawHeader("Content-Length", QByteArray());
            }
        }
        if (operation() == QNetworkAccessManager::HeadOperation || m_status == 204 ||
            m_status == 304) {
            m_chunked = false;
            m_contentLength = 0;
        }
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, m_status);
        setAttribute(QNetworkRequest::HttpReasonPhraseAttribute, QString::fromLatin1(reason));
        setAttribute(QNetworkRequest::HttpPipeliningWasUsedAttribute, false);
        setAttribute(QNetworkRequest::Http2WasUsedAttribute, false);
        switch (m_status) {
            case 301:
            case 302:
            case 303:
            case 305:
            case 307:
            case 308: {
                const QByteArray location = rawHeader("Location");
                QUrl target(QString::fromUtf8(location));
                if (!target.isValid())
                    target = QUrl(QString::fromLatin1(location));
                setAttribute(QNetworkRequest::RedirectionTargetAttribute, target);
                break;
            }
            default:
                break;
        }
        const QVariant load = request().attribute(QNetworkRequest::CookieSaveControlAttribute,
                                                  QNetworkRequest::Automatic);
        if (m_jar && load.toInt() == QNetworkRequest::Automatic) {
            const auto cookies =
                qvariant_cast<QList<QNetworkCookie>>(header(QNetworkRequest::SetCookieHeader));
            if (!cookies.isEmpty())
                m_jar->setCookiesFromUrl(cookies, url());
        }
        m_headDone = true;
        emit metaDataChanged();
        return true;
    }
}

bool VHttpReply::parseBody()
{
    if (m_chunked) {
        int pos = 0;
        bool whole = false;
        for (;;) {
            if (m_chunkLeft > 0) {
                const qint64 take = qMin<qint64>(m_chunkLeft, m_in.size() - pos);
                if (take <= 0)
                    break;
                if (!putBody(m_in.constData() + pos, take))
                    return false;
                m_received += take;
                pos += int(take);
                m_chunkLeft -= take;
                if (m_chunkLeft == 0)
                    m_chunkLeft = ChunkCrLf;
                continue;
            }
            if (m_chunkLeft == ChunkCrLf) {
                if (m_in.size() - pos < 2)
                    break;
                pos += 2;
                m_chunkLeft = -1;
                continue;
            }
            const int lineEnd = m_in.indexOf("\r\n", pos);
            if (lineEnd < 0)
                break;
            bool ok = false;
            const qint64 size =
                m_in.mid(pos, lineEnd - pos).split(';').value(0).trimmed().toLongLong(&ok, 16);
            if (!ok || size < 0) {
                failWith(ProtocolFailure, qhttp("Data corrupted"));
                return false;
            }
            if (size > 0) {
                pos = lineEnd + 2;
                m_chunkLeft = size;
                continue;
            }
            // The last chunk; trailers end with an empty line.
            if (m_in.mid(lineEnd + 2, 2) == "\r\n") {
                pos = lineEnd + 4;
            } else {
                const int all = m_in.indexOf("\r\n\r\n", lineEnd);
                if (all < 0)
                    break;
                pos = all + 4;
            }
            whole = true;
            break;
        }
        m_in.remove(0, pos);
        return whole;
    }
    if (m_contentLength >= 0) {
        const qint64 take = qMin<qint64>(m_contentLength - m_received, m_in.size());
        if (!takeIn(take))
            return false;
        m_received += take;
        return m_received == m_contentLength;
    }
    // Without a length the body ends with the connection.
    m_keepAlive = false;
    m_received += m_in.size();
    takeIn(m_in.size());
    return false;
}

bool VHttpReply::putBody(const char* data, qint64 size)
{
    if (m_decode)
        return inflateBody(data, size);
    m_content.append(data, int(size));
    m_delivered += size;
    return true;
}

bool VHttpReply::takeIn(qint64 size)
{
    // All of it into an empty content: handed over without a copy.
    if (!m_decode && size == m_in.size() && m_content.isEmpty()) {
        m_delivered += size;
        m_content.swap(m_in);
        m_readPos = 0;
        return true;
    }
    if (!putBody(m_in.constData(), size))
        return false;
    m_in.remove(0, int(size));
    return true;
}

bool VHttpReply::inflateBody(const char* data, qint64 size)
{
    if (m_inflateEnded || size <= 0)
        return true;
    if (!m_inflate) {
        m_inflate = new z_stream{};
        // 15 + 32: gzip or zlib, told by the header.
        if (inflateInit2(m_inflate, MAX_WBITS + 32) != Z_OK) {
            delete m_inflate;
            m_inflate = nullptr;
            failWith(ProtocolFailure, qhttp("Data corrupted"));
            return false;
        }
    }
    if (!m_rawTried && m_inflateHeadWhole && m_delivered == 0) {
        if (m_inflateHead.size() + size <= InflateHeadKeep)
            m_inflateHead.append(data, int(size));
        else
            m_inflateHeadWhole = false;
    }
    // As Qt's client: what this arrival decoded is dropped when it fails.
    const int before = m_content.size();
    m_inflate->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    m_inflate->avail_in = uInt(size);
    for (;;) {
        const int at = m_content.size();
        m_content.resize(at + InflateBlock);
        m_inflate->next_out = reinterpret_cast<Bytef*>(m_content.data() + at);
        m_inflate->avail_out = InflateBlock;
        const int ret = inflate(m_inflate, Z_NO_FLUSH);
        const bool full = m_inflate->avail_out == 0;
        m_content.resize(at + InflateBlock - int(m_inflate->avail_out));
        if (ret == Z_STREAM_END) {
            // Bytes after the stream's end are ignored, as by Qt's client.
            m_inflateEnded = true;
            break;
        }
        if (ret == Z_BUF_ERROR)
            break;
        if (ret < 0 || ret == Z_NEED_DICT) {
            m_content.resize(before);
            // "deflate" sent without its zlib header: raw deflate, tried
            // only from the body's start.
            if (ret == Z_DATA_ERROR && !m_rawTried && m_inflateHeadWhole &&
                m_inflate->total_out == 0) {
                m_rawTried = true;
                inflateEnd(m_inflate);
                *m_inflate = z_stream{};
                if (inflateInit2(m_inflate, -MAX_WBITS) == Z_OK) {
                    const QByteArray again = m_inflateHead;
                    m_inflateHead.clear();
                    return inflateBody(again.constData(), again.size());
                }
                delete m_inflate;
                m_inflate = nullptr;
            }
            failWith(ProtocolFailure, qhttp("Data corrupted"));
            return false;
        }
        if (m_answerLimit > 0 && m_delivered + (m_content.size() - before) > m_answerLimit) {
            failWith(ProtocolFailure, QStringLiteral("the answer is too large"));
            return false;
        }
        if (m_inflate->avail_in == 0 && !full)
            break;
    }
    if (m_content.size() > before || m_rawTried)
        m_inflateHead.clear();
    m_delivered += m_content.size() - before;
    return true;
}

void VHttpReply::deliver(qint64 before)
{
    if (m_delivered == before)
        return;
    QPointer<VHttpReply> self(this);
    emit readyRead();
    if (!self || m_done)
        return;
    // A decoded body's length is not known ahead.
    const qint64 total = m_decode ? -1 : m_contentLength;
    if (!progressDue(&m_downloadChoke, m_delivered == total))
        return;
    emit downloadProgress(m_delivered, total);
}

void VHttpReply::complete()
{
    if (m_done)
        return;
    m_done = true;
    const bool allSent = m_outPos == m_outSize && m_socket && m_socket->bytesToWrite() == 0;
    releaseSocket(m_keepAlive && allSent && m_in.isEmpty());
    m_out.clear();
    const NetworkError code = statusError(m_status);
    QString text;
    if (code == AuthenticationRequiredError)
        text = qhttp("Host requires authentication");
    else if (code == ProxyAuthenticationRequiredError)
        text = qhttp("Proxy requires authentication");
    else if (code != NoError)
        text = QCoreApplication::translate("QNetworkReply",
                                           "Error transferring %1 - server replied: %2")
                   .arg(url().toString(),
                        attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    finishSignals(code, text);
}

void VHttpReply::finishSignals(NetworkError code, const QString& text)
{
    QPointer<VHttpReply> self(this);
    if (code != NoError) {
        setError(code, text);
        emit errorOccurred(code);
        if (!self)
            return;
    }
    setFinished(true);
    // As Qt's client: the announced length, and an upload's end as (0, 0).
    bool announced = false;
    const qint64 total = header(QNetworkRequest::ContentLengthHeader).toLongLong(&announced);
    emit downloadProgress(m_delivered, announced && total >= 0 ? total : m_delivered);
    if (!self)
        return;
    if (m_bodySize >= 0) {
        emit uploadProgress(0, 0);
        if (!self)
            return;
    }
    emit readChannelFinished();
    if (!self)
        return;
    emit finished();
}

void VHttpReply::onSocketError()
{
    if (m_done || !m_socket)
        return;
    // What arrived before the close counts first (the error may come before readyRead).
    QPointer<VHttpReply> self(this);
    if (m_socket->bytesAvailable() > 0)
        readSocket(true);
    if (!self || m_done || !m_socket)
        return;
    const QAbstractSocket::SocketError e = m_socket->error();
    if (endOnClose(e == QAbstractSocket::RemoteHostClosedError))
        return;
    switch (e) {
        case QAbstractSocket::ConnectionRefusedError:
            failWith(ConnectionRefusedError, qhttp("Connection refused"));
            break;
        case QAbstractSocket::RemoteHostClosedError:
            failWith(RemoteHostClosedError, qhttp("Connection closed"));
            break;
        case QAbstractSocket::HostNotFoundError:
            failWith(HostNotFoundError, qhttp("Host %1 not found").arg(url().host()));
            break;
        case QAbstractSocket::SocketTimeoutError:
            failWith(TimeoutError, QCoreApplication::translate("QAbstractSocket",
                                                               "Socket operation timed out"));
            break;
        case QAbstractSocket::SslHandshakeFailedError:
        case QAbstractSocket::SslInternalError:
        case QAbstractSocket::SslInvalidUserDataError:
            failWith(SslHandshakeFailedError, qhttp("SSL handshake failed"));
            break;
        default:
            failWith(UnknownNetworkError, m_socket->errorString());
            break;
    }
}

bool VHttpReply::endOnClose(bool closedByPeer)
{
    // A body without length or chunks ends with the connection.
    if (closedByPeer && m_headDone && !m_chunked && m_contentLength < 0) {
        m_keepAlive = false;
        complete();
        return true;
    }
    // Closed before any answer (a kept one the server closed meanwhile, or the
    // server dropped the request): once more on a new one.
    if ((m_reused || (m_retryFresh && closedByPeer)) && !m_anyAnswer && !m_retried && rewind()) {
        m_retried = true;
        QAbstractSocket* dead = m_socket;
        m_socket = nullptr;
        dead->disconnect(this);
        VHttpConnections::discard(dead);
        m_in.clear();
        connectSocket(nullptr);
        return true;
    }
    return false;
}

void VHttpReply::onDisconnected()
{
    if (m_done)
        return;
    QPointer<VHttpReply> self(this);
    if (m_socket && m_socket->bytesAvailable() > 0)
        readSocket(true);
    if (!self || m_done || endOnClose(true))
        return;
    failWith(RemoteHostClosedError, qhttp("Connection closed"));
}

void VHttpReply::failWith(NetworkError code, const QString& text)
{
    if (m_done)
        return;
    m_done = true;
    if (m_connections && m_waiting)
        m_connections->cancel(this);
    m_waiting = false;
    releaseSocket(false);
    m_out.clear();
    finishSignals(code, text);
}

void VHttpReply::releaseSocket(bool keep)
{
    if (!m_socket)
        return;
    QAbstractSocket* s = m_socket;
    m_socket = nullptr;
    s->disconnect(this);
    if (m_connections) {
        m_connections->release(m_key, s, keep);
        return;
    }
    VHttpConnections::discard(s);
}

void VHttpReply::abort()
{
    if (m_done)
        return;
    QNetworkReply::close();
    failWith(OperationCanceledError,
             QCoreApplication::translate("QNetworkReplyHttpImpl", "Operation canceled"));
}

void VHttpReply::setReadBufferSize(qint64 size)
{
    QNetworkReply::setReadBufferSize(size);
    if (m_socket)
        m_socket->setReadBufferSize(size);
}

void VHttpReply::close()
{
    // As Qt's client: closing a running reply cancels it.
    if (m_done)
        QNetworkReply::close();
    else
        abort();
}

void VHttpReply::ignoreSslErrors()
{
    // Also before the connection exists, as Qt's client allows.
    m_ignoreAllSsl = true;
    if (auto* tls = qobject_cast<QSslSocket*>(m_socket))
        tls->ignoreSslErrors();
}

void VHttpReply::ignoreSslErrorsImplementation(const QList<QSslError>& errors)
{
    m_ignoredSsl = errors;
    if (auto* tls = qobject_cast<QSslSocket*>(m_socket))
        tls->ignoreSslErrors(errors);
}

void VHttpReply::sslConfigurationImplementation(QSslConfiguration& configuration) const
{
    if (auto* tls = qobject_cast<QSslSocket*>(m_socket))
        configuration = tls->sslConfiguration();
    else
        configuration = request().sslConfiguration();
}

qint64 VHttpReply::bytesAvailable() const
{
    return (m_content.size() - m_readPos) + QIODevice::bytesAvailable();
}

bool VHttpReply::canReadLine() const
{
    return m_content.indexOf('\n', int(m_readPos)) >= 0 || QIODevice::canReadLine();
}

qint64 VHttpReply::readData(char* data, qint64 maxSize)
{
    const qint64 n = qMin<qint64>(maxSize, m_content.size() - m_readPos);
    if (n <= 0)
        return m_done ? -1 : 0;
    memcpy(data, m_content.constData() + m_readPos, size_t(n));
    m_readPos += n;
    if (readBufferSize() > 0 && !m_readQueued && m_socket && m_socket->bytesAvailable() > 0) {
        // Room again: what the socket holds comes next, from the event loop.
        m_readQueued = true;
        QMetaObject::invokeMethod(this, [this] {
            m_readQueued = false;
            readSocket(false);
        }, Qt::QueuedConnection);
    }
    if (m_readPos == m_content.size()) {
        m_content.clear();
        m_readPos = 0;
    } else if (m_readPos > CompactAfter && m_readPos > m_content.size() / 2) {
        m_content.remove(0, int(m_readPos));
        m_readPos = 0;
    }
    return n;
}
