#include "VUploadReply.h"

#include <QHttpMultiPart>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QRandomGenerator>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#include "VNetworkAccessManager.h"

namespace {

// Bytes handed to the socket ahead of what it has sent.
const qint64 WriteAhead = 512 * 1024;
// A device's bytes go through one buffer of this size.
const int ReadBlock = 256 * 1024;
// Progress is reported at most this often (and once when all is sent).
const int ProgressMs = 100;
// The object store answers with a short JSON document.
const qint64 MaxAnswer = 16 * 1024 * 1024;
const char* const KeyProperty = "uploadConnection";

QByteArray connectionKey(const QUrl& url)
{
    const bool tls = url.scheme() == QLatin1String("https");
    return (tls ? "https://" : "http://") + url.host().toUtf8() + ':' +
           QByteArray::number(url.port(tls ? 443 : 80));
}

QNetworkReply::NetworkError statusError(int status)
{
    switch (status) {
        case 401:
            return QNetworkReply::AuthenticationRequiredError;
        case 403:
            return QNetworkReply::ContentAccessDenied;
        case 404:
            return QNetworkReply::ContentNotFoundError;
        case 405:
            return QNetworkReply::ContentOperationNotPermittedError;
        case 407:
            return QNetworkReply::ProxyAuthenticationRequiredError;
        case 409:
            return QNetworkReply::ContentConflictError;
        case 410:
            return QNetworkReply::ContentGoneError;
        case 418:
            return QNetworkReply::UnknownContentError;
        case 500:
            return QNetworkReply::InternalServerError;
        case 501:
            return QNetworkReply::OperationNotImplementedError;
        case 503:
            return QNetworkReply::ServiceUnavailableError;
        default:
            break;
    }
    if (status >= 500)
        return QNetworkReply::UnknownServerError;
    if (status >= 400)
        return QNetworkReply::UnknownContentError;
    return QNetworkReply::NoError;
}

QNetworkReply::NetworkError socketError(QAbstractSocket::SocketError e)
{
    switch (e) {
        case QAbstractSocket::ConnectionRefusedError:
            return QNetworkReply::ConnectionRefusedError;
        case QAbstractSocket::RemoteHostClosedError:
            return QNetworkReply::RemoteHostClosedError;
        case QAbstractSocket::HostNotFoundError:
            return QNetworkReply::HostNotFoundError;
        case QAbstractSocket::SocketTimeoutError:
            return QNetworkReply::TimeoutError;
        case QAbstractSocket::SslHandshakeFailedError:
        case QAbstractSocket::SslInternalError:
        case QAbstractSocket::SslInvalidUserDataError:
            return QNetworkReply::SslHandshakeFailedError;
        case QAbstractSocket::NetworkError:
            return QNetworkReply::UnknownNetworkError;
        default:
            return QNetworkReply::UnknownNetworkError;
    }
}

}  // namespace

bool VUploadReply::handles(const QUrl& url)
{
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return false;
    if (url.scheme() == QLatin1String("https") && !QSslSocket::supportsSsl())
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

QByteArray VUploadReply::boundary()
{
    QByteArray random(24, Qt::Uninitialized);
    for (char& c : random)
        c = char(QRandomGenerator::global()->bounded(256));
    return "boundary_.oOo._" +
           random.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QHttpMultiPart* VUploadReply::toMultiPart(const QList<Part>& parts, const QByteArray& boundary)
{
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    form->setBoundary(boundary);
    for (const Part& p : parts) {
        QHttpPart part;
        if (!p.contentType.isEmpty())
            part.setRawHeader("Content-Type", p.contentType);
        part.setRawHeader("Content-Disposition", p.disposition);
        if (p.device && p.length >= 0) {
            if (!p.device->isOpen())
                p.device->open(QIODevice::ReadOnly);
            part.setBody(p.device->read(p.length));
            p.device->setParent(form);
        } else if (p.device) {
            part.setBodyDevice(p.device);
            p.device->setParent(form);
        } else {
            part.setBody(p.body);
        }
        form->append(part);
    }
    return form;
}

VUploadReply::VUploadReply(const QNetworkRequest& request, const QList<Part>& parts,
                           const QByteArray& formBoundary, QPointer<QAbstractSocket>* spare,
                           QObject* parent)
    : QNetworkReply(parent), m_parts(parts), m_boundary(formBoundary), m_spare(spare)
{
    for (const Part& p : qAsConst(m_parts)) {
        if (p.device)
            p.device->setParent(this);
    }
    setRequest(request);
    setUrl(request.url());
    setOperation(QNetworkAccessManager::PostOperation);
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    // Started from the event loop, so the caller connects first.
    QTimer::singleShot(0, this, &VUploadReply::start);
}

VUploadReply::~VUploadReply()
{
    releaseSocket(false);
}

void VUploadReply::start()
{
    if (m_done)
        return;
    QByteArray text;
    qint64 bodySize = 0;
    auto flush = [&] {
        if (text.isEmpty())
            return;
        Piece piece;
        piece.bytes = text;
        piece.length = text.size();
        bodySize += piece.length;
        m_out.append(piece);
        text.clear();
    };
    for (const Part& p : qAsConst(m_parts)) {
        text += "--" + m_boundary + "\r\n";
        if (!p.contentType.isEmpty())
            text += "Content-Type: " + p.contentType + "\r\n";
        text += "Content-Disposition: " + p.disposition + "\r\n\r\n";
        if (p.device) {
            if (!p.device->isOpen() && !p.device->open(QIODevice::ReadOnly)) {
                failWith(ContentAccessDenied, p.device->errorString());
                return;
            }
            if (p.device->isSequential()) {
                // No length to announce: read whole.
                text += p.device->readAll();
            } else {
                flush();
                Piece piece;
                piece.device = p.device;
                piece.start = p.device->pos();
                piece.length = p.length >= 0 ? p.length : p.device->size() - piece.start;
                bodySize += piece.length;
                m_out.append(piece);
            }
        } else {
            text += p.body;
        }
        text += "\r\n";
    }
    text += "--" + m_boundary + "--\r\n";
    flush();
    m_parts.clear();

    const QUrl target = url();
    QByteArray path = target.path(QUrl::FullyEncoded).toLatin1();
    if (path.isEmpty())
        path = "/";
    if (target.hasQuery())
        path += '?' + target.query(QUrl::FullyEncoded).toLatin1();
    QByteArray head = "POST " + path + " HTTP/1.1\r\n";
    const QNetworkRequest req = request();
    bool host = false;
    for (const QByteArray& name : req.rawHeaderList()) {
        if (name.compare("Host", Qt::CaseInsensitive) == 0)
            host = true;
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0 ||
            name.compare("Connection", Qt::CaseInsensitive) == 0)
            continue;
        head += name + ": " + req.rawHeader(name) + "\r\n";
    }
    if (!host) {
        head += "Host: " + target.host(QUrl::FullyEncoded).toLatin1();
        if (target.port() != -1)
            head += ':' + QByteArray::number(target.port());
        head += "\r\n";
    }
    if (!req.hasRawHeader("User-Agent"))
        head += "User-Agent: " + VNetworkAccessManager::userAgent() + "\r\n";
    head += "Content-Length: " + QByteArray::number(bodySize) + "\r\n";
    head += "Connection: Keep-Alive\r\n\r\n";
    m_bodyStart = head.size();
    m_bodySize = bodySize;
    if (m_out.isEmpty() || m_out.first().device) {
        Piece piece;
        m_out.prepend(piece);
    }
    m_out.first().bytes.prepend(head);
    m_out.first().length += head.size();
    m_outSize = m_bodyStart + bodySize;
    connectSocket(false);
}

void VUploadReply::connectSocket(bool fresh)
{
    const QByteArray key = connectionKey(url());
    if (!fresh && m_spare && *m_spare && (*m_spare)->state() == QAbstractSocket::ConnectedState &&
        (*m_spare)->property(KeyProperty).toByteArray() == key &&
        (*m_spare)->bytesAvailable() == 0) {
        m_socket = m_spare->data();
        m_spare->clear();
        m_socket->setParent(this);
        m_reused = true;
    } else {
        m_reused = false;
        if (url().scheme() == QLatin1String("https")) {
            auto* tls = new QSslSocket(this);
            QSslConfiguration config = QSslConfiguration::defaultConfiguration();
            config.setPeerVerifyMode(QSslSocket::VerifyPeer);
            config.setProtocol(QSsl::SecureProtocols);
            tls->setSslConfiguration(config);
            m_socket = tls;
        } else {
            m_socket = new QTcpSocket(this);
        }
        m_socket->setProperty(KeyProperty, key);
    }
    connect(m_socket, &QAbstractSocket::bytesWritten, this, &VUploadReply::onBytesWritten);
    connect(m_socket, &QIODevice::readyRead, this, &VUploadReply::onReadyRead);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, &VUploadReply::onSocketError);
    connect(m_socket, &QAbstractSocket::disconnected, this, &VUploadReply::onDisconnected);
    if (m_reused) {
        onConnected();
        return;
    }
    const QUrl target = url();
    if (auto* tls = qobject_cast<QSslSocket*>(m_socket)) {
        connect(tls, &QSslSocket::encrypted, this, &VUploadReply::onConnected);
        connect(tls, qOverload<const QList<QSslError>&>(&QSslSocket::sslErrors), this,
                [this](const QList<QSslError>& errors) { emit sslErrors(errors); });
        tls->connectToHostEncrypted(target.host(), quint16(target.port(443)));
    } else {
        connect(m_socket, &QAbstractSocket::connected, this, &VUploadReply::onConnected);
        m_socket->connectToHost(target.host(), quint16(target.port(80)));
    }
}

void VUploadReply::onConnected()
{
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    sendMore();
}

void VUploadReply::sendMore()
{
    while (!m_done && m_outPos < m_outSize && m_socket->bytesToWrite() < WriteAhead) {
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

bool VUploadReply::rewind()
{
    m_outPos = 0;
    m_piece = 0;
    m_pieceOffset = 0;
    for (const Piece& piece : qAsConst(m_out)) {
        if (piece.device && !piece.device->seek(piece.start))
            return false;
    }
    return true;
}

void VUploadReply::onBytesWritten(qint64)
{
    if (m_done)
        return;
    const qint64 sent = qMin(m_outPos - m_socket->bytesToWrite() - m_bodyStart, m_bodySize);
    if (sent > 0 && (sent == m_bodySize || !m_progressClock.isValid() ||
                     m_progressClock.elapsed() >= ProgressMs)) {
        m_progressClock.start();
        emit uploadProgress(sent, m_bodySize);
    }
    sendMore();
}

void VUploadReply::onReadyRead()
{
    if (m_done)
        return;
    m_in += m_socket->readAll();
    m_anyAnswer = true;
    if (m_in.size() > MaxAnswer) {
        failWith(ProtocolFailure, QStringLiteral("the answer is too large"));
        return;
    }
    if (!m_headDone && !parseHead())
        return;
    if (m_headDone && parseBody())
        complete();
}

bool VUploadReply::parseHead()
{
    for (;;) {
        const int end = m_in.indexOf("\r\n\r\n");
        if (end < 0)
            return false;
        const QList<QByteArray> lines = m_in.left(end).split('\n');
        m_in.remove(0, end + 4);
        const QList<QByteArray> status = lines.value(0).trimmed().split(' ');
        if (status.size() < 2 || !status.at(0).startsWith("HTTP/1.")) {
            failWith(ProtocolInvalidOperationError, QStringLiteral("not an HTTP answer"));
            return false;
        }
        bool ok = false;
        m_status = status.at(1).toInt(&ok);
        if (!ok) {
            failWith(ProtocolInvalidOperationError, QStringLiteral("not an HTTP answer"));
            return false;
        }
        // An interim answer (100 Continue) is followed by the real one.
        if (m_status >= 100 && m_status < 200)
            continue;
        m_keepAlive = status.at(0) == "HTTP/1.1";
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const int colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed();
            const QByteArray value = line.mid(colon + 1).trimmed();
            setRawHeader(name, value);
            if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
                m_contentLength = value.toLongLong();
            else if (name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0)
                m_chunked = value.toLower().contains("chunked");
            else if (name.compare("Connection", Qt::CaseInsensitive) == 0)
                m_keepAlive = value.toLower().contains("keep-alive") ||
                              (m_keepAlive && !value.toLower().contains("close"));
        }
        QByteArray reason;
        for (int i = 2; i < status.size(); ++i)
            reason += (i > 2 ? " " : "") + status.at(i);
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, m_status);
        setAttribute(QNetworkRequest::HttpReasonPhraseAttribute, QString::fromLatin1(reason));
        m_headDone = true;
        emit metaDataChanged();
        return true;
    }
}

bool VUploadReply::parseBody()
{
    if (m_chunked) {
        for (;;) {
            const int lineEnd = m_in.indexOf("\r\n");
            if (lineEnd < 0)
                return false;
            bool ok = false;
            const qint64 size =
                m_in.left(lineEnd).split(';').value(0).trimmed().toLongLong(&ok, 16);
            if (!ok || size < 0) {
                failWith(ProtocolFailure, QStringLiteral("a bad chunk"));
                return false;
            }
            if (size == 0) {
                // Trailers end with an empty line.
                const int trailerEnd = m_in.indexOf("\r\n", lineEnd + 2);
                if (trailerEnd < 0)
                    return false;
                if (trailerEnd != lineEnd + 2) {
                    const int all = m_in.indexOf("\r\n\r\n", lineEnd);
                    if (all < 0)
                        return false;
                    m_in.remove(0, all + 4);
                } else {
                    m_in.remove(0, trailerEnd + 2);
                }
                return true;
            }
            if (m_in.size() < lineEnd + 2 + size + 2)
                return false;
            m_content += m_in.mid(lineEnd + 2, int(size));
            m_in.remove(0, int(lineEnd + 2 + size + 2));
        }
    }
    if (m_contentLength >= 0) {
        if (m_in.size() < m_contentLength)
            return false;
        m_content = m_in.left(int(m_contentLength));
        m_in.remove(0, int(m_contentLength));
        return true;
    }
    if (m_status == 204 || m_status == 304) {
        return true;
    }
    // Without a length the answer ends with the connection.
    m_keepAlive = false;
    m_content = m_in;
    return false;
}

void VUploadReply::complete()
{
    if (m_done)
        return;
    m_done = true;
    const bool allSent = m_outPos == m_outSize && m_socket && m_socket->bytesToWrite() == 0;
    releaseSocket(m_keepAlive && allSent && m_in.isEmpty());
    m_out.clear();
    const NetworkError code = statusError(m_status);
    if (code != NoError) {
        setError(code, QStringLiteral("Error transferring %1 - server replied: %2")
                           .arg(url().toString(),
                                attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()));
        emit errorOccurred(code);
    }
    setFinished(true);
    if (bytesAvailable() > 0)
        emit readyRead();
    emit finished();
}

void VUploadReply::onSocketError()
{
    if (m_done || !m_socket)
        return;
    const QAbstractSocket::SocketError e = m_socket->error();
    if (endOnClose(e == QAbstractSocket::RemoteHostClosedError))
        return;
    failWith(socketError(e), m_socket->errorString());
}

bool VUploadReply::endOnClose(bool closedByPeer)
{
    // A body without length or chunks ends with the connection.
    if (closedByPeer && m_headDone && !m_chunked && m_contentLength < 0) {
        m_content = m_in;
        m_in.clear();
        m_keepAlive = false;
        complete();
        return true;
    }
    // A kept connection the server closed meanwhile: once more on a new one.
    if (m_reused && !m_anyAnswer && rewind()) {
        releaseSocket(false);
        m_in.clear();
        connectSocket(true);
        return true;
    }
    return false;
}

void VUploadReply::onDisconnected()
{
    if (m_done)
        return;
    if (m_socket && m_socket->bytesAvailable() > 0)
        onReadyRead();
    if (m_done || endOnClose(true))
        return;
    failWith(RemoteHostClosedError, QStringLiteral("Connection closed"));
}

void VUploadReply::failWith(NetworkError code, const QString& text)
{
    if (m_done)
        return;
    m_done = true;
    releaseSocket(false);
    m_out.clear();
    setError(code, text);
    emit errorOccurred(code);
    setFinished(true);
    emit finished();
}

void VUploadReply::releaseSocket(bool keep)
{
    if (!m_socket)
        return;
    QAbstractSocket* s = m_socket;
    m_socket = nullptr;
    s->disconnect(this);
    if (keep && m_spare && s->state() == QAbstractSocket::ConnectedState) {
        if (*m_spare)
            (*m_spare)->deleteLater();
        s->setParent(parent());
        *m_spare = s;
        return;
    }
    s->abort();
    s->deleteLater();
}

void VUploadReply::abort()
{
    if (m_done)
        return;
    failWith(OperationCanceledError, QStringLiteral("Operation canceled"));
}

qint64 VUploadReply::bytesAvailable() const
{
    return (m_content.size() - m_readPos) + QIODevice::bytesAvailable();
}

qint64 VUploadReply::readData(char* data, qint64 maxSize)
{
    const qint64 n = qMin<qint64>(maxSize, m_content.size() - m_readPos);
    if (n <= 0)
        return m_done ? -1 : 0;
    memcpy(data, m_content.constData() + m_readPos, size_t(n));
    m_readPos += n;
    return n;
}
