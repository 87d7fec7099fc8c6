#include "VHttpReply.h"

#include <cerrno>

#include <QCoreApplication>
#include <QHostAddress>
#include <QLocale>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkProxyFactory>
#include <QSslCertificate>
#include <QSslConfiguration>

#include <curl/curl.h>

#include "VCurlMulti.h"
#include "VHttpLimits.h"

namespace {

// Progress is reported at most this often (and always first and last).
const int ProgressMs = 100;
// Consumed content is dropped from the front once this much has been read.
const qint64 CompactAfter = 64 * 1024;
// curl's receive buffer: what one write of the body brings at most; an
// answer streamed through a read buffer bound takes larger blocks.
const long ReceiveBlock = 64 * 1024;
const long StreamBlock = 1024 * 1024;
const long DecodedBlock = 48 * 1024;

int g_connectTimeout = 0;
int g_inactivityTimeout = 0;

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

// A field name is a token; names and values carry no CR, LF or NUL.
bool safeField(const QByteArray& name, const QByteArray& value)
{
    if (name.isEmpty())
        return false;
    for (char c : name) {
        const auto u = uchar(c);
        if (u <= 32 || u >= 127 || c == ':' || c == '(' || c == ')' || c == ',' || c == ';' ||
            c == '<' || c == '>' || c == '@' || c == '[' || c == ']' || c == '\\' || c == '"' ||
            c == '/' || c == '?' || c == '=' || c == '{' || c == '}')
            return false;
    }
    for (char c : value) {
        if (c == '\r' || c == '\n' || c == '\0')
            return false;
    }
    return true;
}

// A device's position set; at 0 through reset(), which devices such as a
// multipart's honour where a plain seek is not enough.
bool place(QIODevice* device, qint64 at)
{
    return at == 0 ? device->reset() : device->seek(at);
}

bool isLoopback(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// The proxy the request goes through, as curl names it ("" for none).
QByteArray proxyFor(const QUrl& url, const QNetworkProxy& own, QNetworkProxy* chosen)
{
    QNetworkProxy proxy = own;
    if (proxy.type() == QNetworkProxy::DefaultProxy) {
        const QList<QNetworkProxy> list =
            QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(url));
        proxy = list.isEmpty() ? QNetworkProxy(QNetworkProxy::NoProxy) : list.first();
    }
    // As Qt's client: loopback peers are never proxied.
    if (isLoopback(url.host()))
        return QByteArray("");
    *chosen = proxy;
    QByteArray scheme;
    switch (proxy.type()) {
        case QNetworkProxy::HttpProxy:
            scheme = "http://";
            break;
        case QNetworkProxy::Socks5Proxy:
            scheme = "socks5h://";
            break;
        default:
            return QByteArray("");
    }
    QString host = proxy.hostName();
    if (host.contains(QLatin1Char(':')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    return scheme + QUrl::toAce(host) + ':' + QByteArray::number(proxy.port());
}

}  // namespace

int VHttpLimits::connectTimeout()
{
    return g_connectTimeout > 0 ? g_connectTimeout : 30000;
}

int VHttpLimits::inactivityTimeout()
{
    return g_inactivityTimeout > 0 ? g_inactivityTimeout : 120000;
}

void VHttpLimits::setConnectTimeout(int ms)
{
    g_connectTimeout = ms;
}

void VHttpLimits::setInactivityTimeout(int ms)
{
    g_inactivityTimeout = ms;
}

bool VHttpReply::handles(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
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
                       QIODevice* body, VCurlMulti* multi, QNetworkCookieJar* jar,
                       QObject* parent, const QNetworkProxy& proxy)
    : QNetworkReply(parent), m_multi(multi), m_jar(jar), m_proxy(proxy), m_bodyDevice(body)
{
    setRequest(request);
    setUrl(request.url());
    setOperation(op);
    m_allUploadProgress =
        request.attribute(QNetworkRequest::EmitAllUploadProgressSignalsAttribute).toBool();
    m_errorText = new char[CURL_ERROR_SIZE];
    m_errorText[0] = '\0';
    m_idle.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, &VHttpReply::onIdle);
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    // Started from the event loop, so the caller connects first.
    QTimer::singleShot(0, this, &VHttpReply::start);
    if (m_multi)
        m_multi->queue(this);
}

VHttpReply::~VHttpReply()
{
    stop();
    if (m_easy)
        curl_easy_cleanup(m_easy);
    curl_slist_free_all(m_headers);
    delete[] m_errorText;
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
        piece.bytes = length >= 0 ? device->read(length) : device->readAll();
        piece.length = piece.bytes.size();
    } else {
        piece.device = device;
        piece.start = device->pos();
        piece.length = length >= 0 ? qMin(length, device->size() - piece.start)
                                   : device->size() - piece.start;
    }
    pieces->append(piece);
    return true;
}

void VHttpReply::start()
{
    if (m_done || m_started)
        return;
    m_started = true;
    if (m_multi)
        m_multi->unqueue(this);
    const QByteArray bad = unsafeField();
    if (!bad.isNull()) {
        failWith(ProtocolInvalidOperationError,
                 QStringLiteral("Header field %1 refused: a bad name or CR, LF or NUL in its value")
                     .arg(QString::fromLatin1(bad.left(64).toPercentEncoding())));
        return;
    }
    if (!m_multi) {
        failWith(OperationCanceledError,
                 QCoreApplication::translate("QNetworkReplyHttpImpl", "Operation canceled"));
        return;
    }
    if (!makeBody(&m_out))
        return;
    launch();
}

void VHttpReply::startEarly()
{
    if (m_done || m_started || !m_multi || (m_bodyDevice && !m_bodyDevice->isOpen()) ||
        !unsafeField().isNull())
        return;
    start();
}

QByteArray VHttpReply::unsafeField() const
{
    const QNetworkRequest req = request();
    for (const QByteArray& name : req.rawHeaderList()) {
        if (!safeField(name, req.rawHeader(name)))
            return name.isNull() ? QByteArray("") : name;
    }
    return QByteArray();
}

bool VHttpReply::launch()
{
    if (!m_easy)
        m_easy = curl_easy_init();
    else
        curl_easy_reset(m_easy);
    CURL* e = m_easy;
    const QNetworkAccessManager::Operation op = operation();
    const QNetworkRequest req = request();
    const QUrl target = url();

    qint64 bodySize = 0;
    for (const Piece& piece : qAsConst(m_out))
        bodySize += piece.length;
    const bool withBody = !m_out.isEmpty() || op == QNetworkAccessManager::PostOperation ||
                          op == QNetworkAccessManager::PutOperation;
    m_bodySize = withBody ? bodySize : -1;
    m_piece = 0;
    m_pieceOffset = 0;
    if (!m_out.isEmpty() && m_out.first().device)
        place(m_out.first().device, m_out.first().start);

    const QByteArray address =
        target.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveFragment).toEncoded();
    curl_easy_setopt(e, CURLOPT_URL, address.constData());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_TCP_NODELAY, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, m_errorText);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(VHttpLimits::connectTimeout()));
    // A decoded block inflates at most some thousandfold (zlib's bound is
    // 1032): read in blocks small enough that what a paused transfer keeps
    // decoded stays within curl's own bound (64 MiB).
    const qint64 bound = readBufferSize();
    m_autoDecompress = !req.hasRawHeader("Accept-Encoding");
    long block = bound > 0 ? long(qBound(qint64(16 * 1024), bound, qint64(StreamBlock)))
                           : ReceiveBlock;
    if (m_autoDecompress && bound > 0)
        block = qMin(block, DecodedBlock);
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, block);
    QNetworkProxy chosen(QNetworkProxy::NoProxy);
    const QByteArray proxy = proxyFor(target, m_proxy, &chosen);
    curl_easy_setopt(e, CURLOPT_PROXY, proxy.constData());
    if (!proxy.isEmpty() && !chosen.user().isEmpty()) {
        curl_easy_setopt(e, CURLOPT_PROXYUSERNAME, chosen.user().toUtf8().constData());
        curl_easy_setopt(e, CURLOPT_PROXYPASSWORD, chosen.password().toUtf8().constData());
    }

    // TLS: the peer and its name verified, with the request's authorities.
    // Only an https request is asked for its TLS settings: any of Qt's TLS
    // objects sets up its TLS back end (library, ciphers, curves), which a
    // plain request does not need.
    bool insecure = m_ignoreAllSsl;
    QByteArray pem;
    if (target.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0) {
        const QSslConfiguration tls = req.sslConfiguration();
        insecure = insecure || tls.peerVerifyMode() == QSslSocket::VerifyNone;
        for (const QSslCertificate& c : tls.caCertificates())
            pem += c.toPem();
    }
    curl_easy_setopt(e, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, insecure ? 0L : 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, insecure ? 0L : 2L);
    if (insecure) {
        // Never shared with requests that verify.
        curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    }
    if (!pem.isEmpty()) {
        curl_blob blob{pem.data(), size_t(pem.size()), CURL_BLOB_COPY};
        curl_easy_setopt(e, CURLOPT_CAINFO_BLOB, &blob);
    }

    // The request's fields, as Qt's client writes them.
    curl_slist_free_all(m_headers);
    m_headers = nullptr;
    const auto add = [this](const QByteArray& line) {
        m_headers = curl_slist_append(m_headers, line.constData());
    };
    for (const QByteArray& name : req.rawHeaderList()) {
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0 ||
            name.compare("Connection", Qt::CaseInsensitive) == 0)
            continue;
        const QByteArray value = req.rawHeader(name);
        // "Name;" is curl's form of a field with an empty value.
        add(value.isEmpty() ? name + ';' : name + ": " + value);
    }
    if (!req.hasRawHeader("User-Agent"))
        add("User-Agent: Mozilla/5.0");
    if (!req.hasRawHeader("Accept-Language"))
        add("Accept-Language: " + acceptLanguage());
    if (!req.hasRawHeader("Accept"))
        add("Accept:");
    if (!req.hasRawHeader("Expect"))
        add("Expect:");
    add("Connection: Keep-Alive");
    // As Qt's client: compressed answers are offered, and decoded, only when
    // the caller did not name encodings itself.
    if (m_autoDecompress) {
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    } else {
        curl_easy_setopt(e, CURLOPT_HTTP_CONTENT_DECODING, 0L);
        curl_easy_setopt(e, CURLOPT_HTTP_TRANSFER_DECODING, 1L);
    }
    if (op == QNetworkAccessManager::PostOperation && !req.hasRawHeader("Content-Type")) {
        // As Qt's client: a POST with a body or a query is a form unless typed.
        add(bodySize > 0 || target.hasQuery()
                ? QByteArray("Content-Type: application/x-www-form-urlencoded")
                : QByteArray("Content-Type:"));
    }

    switch (op) {
        case QNetworkAccessManager::HeadOperation:
            curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
            break;
        case QNetworkAccessManager::PostOperation:
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(bodySize));
            break;
        case QNetworkAccessManager::PutOperation:
            curl_easy_setopt(e, CURLOPT_UPLOAD, 1L);
            curl_easy_setopt(e, CURLOPT_INFILESIZE_LARGE, curl_off_t(bodySize));
            break;
        case QNetworkAccessManager::DeleteOperation:
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "DELETE");
            break;
        case QNetworkAccessManager::CustomOperation: {
            const QByteArray verb = req.attribute(QNetworkRequest::CustomVerbAttribute).toByteArray();
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, verb.constData());
            if (withBody) {
                curl_easy_setopt(e, CURLOPT_POST, 1L);
                curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(bodySize));
            }
            break;
        }
        default:
            break;
    }
    if (withBody && (op == QNetworkAccessManager::DeleteOperation ||
                     op == QNetworkAccessManager::GetOperation)) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(bodySize));
    }
    if (op != QNetworkAccessManager::PostOperation && op != QNetworkAccessManager::PutOperation &&
        withBody && !req.hasRawHeader("Content-Type"))
        add("Content-Type:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, m_headers);

    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &VHttpReply::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &VHttpReply::onWrite);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(e, CURLOPT_READFUNCTION, &VHttpReply::onRead);
    curl_easy_setopt(e, CURLOPT_READDATA, this);
    curl_easy_setopt(e, CURLOPT_SEEKFUNCTION, &VHttpReply::onSeek);
    curl_easy_setopt(e, CURLOPT_SEEKDATA, this);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &VHttpReply::onProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, &VHttpReply::onConnected);
    curl_easy_setopt(e, CURLOPT_PREREQDATA, this);

    m_status = 0;
    m_fields.clear();
    m_headBytes = 0;
    if (!m_multi || !m_multi->add(this, e)) {
        failWith(UnknownNetworkError, QStringLiteral("The transfer could not start"));
        return false;
    }
    m_running = true;
    return true;
}

int VHttpReply::onConnected(void* self, char*, char*, int, int)
{
    // The inactivity clock runs once the request has its connection (not
    // while it waits for one to its host).
    auto* r = static_cast<VHttpReply*>(self);
    r->m_activity = true;
    if (!r->m_idle.isActive())
        r->m_idle.start(VHttpLimits::inactivityTimeout());
    return CURL_PREREQFUNC_OK;
}

void VHttpReply::refuse(const QString& text)
{
    if (m_refusal == NoError) {
        m_refusal = ProtocolFailure;
        m_refusalText = text;
    }
}

size_t VHttpReply::onHeader(char* data, size_t size, size_t count, void* self)
{
    auto* r = static_cast<VHttpReply*>(self);
    const size_t length = size * count;
    r->m_activity = true;
    r->m_headBytes += qint64(length);
    if (r->m_headBytes > VHttpLimits::HeadBytes) {
        r->refuse(QStringLiteral("The answer's head is larger than %1 bytes")
                      .arg(VHttpLimits::HeadBytes));
        return 0;
    }
    if (qint64(length) > VHttpLimits::FieldBytes) {
        r->refuse(QStringLiteral("A header field of the answer is larger than %1 bytes")
                      .arg(VHttpLimits::FieldBytes));
        return 0;
    }
    return r->headLine(QByteArray(data, int(length))) ? length : 0;
}

bool VHttpReply::headLine(const QByteArray& raw)
{
    QByteArray line = raw;
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    // Trailers after a chunked body are not read.
    if (m_headDone)
        return true;
    if (line.startsWith("HTTP/")) {
        m_fields.clear();
        const QList<QByteArray> parts = line.split(' ');
        bool ok = false;
        const QByteArray code = parts.value(1);
        m_status = code.size() == 3 ? code.toInt(&ok) : 0;
        if (!ok || m_status < 100) {
            refuse(QStringLiteral("The answer's status line is not valid"));
            return false;
        }
        const int second = line.indexOf(' ', line.indexOf(' ') + 1);
        m_reason = second < 0 ? QByteArray() : line.mid(second + 1).trimmed();
        return true;
    }
    if (line.isEmpty()) {
        // An interim answer (100 Continue) is followed by the real one.
        if (m_status >= 100 && m_status < 200) {
            m_status = 0;
            m_fields.clear();
            return true;
        }
        return endOfHead();
    }
    if ((line.startsWith(' ') || line.startsWith('\t')) && !m_fields.isEmpty()) {
        m_fields.last().second += ' ' + line.trimmed();
        return true;
    }
    if (m_fields.size() >= VHttpLimits::FieldCount) {
        refuse(QStringLiteral("The answer has more than %1 header fields")
                   .arg(VHttpLimits::FieldCount));
        return false;
    }
    const int colon = line.indexOf(':');
    if (colon <= 0)
        return true;
    m_fields.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    return true;
}

bool VHttpReply::endOfHead()
{
    // Repeated fields join as Qt's client joins them.
    QList<QPair<QByteArray, QByteArray>> joined;
    QHash<QByteArray, int> at;
    for (const auto& field : qAsConst(m_fields)) {
        const QByteArray key = field.first.toLower();
        const auto found = at.constFind(key);
        if (found == at.constEnd()) {
            at.insert(key, joined.size());
            joined.append(field);
            continue;
        }
        QByteArray& value = joined[*found].second;
        value += (key == "set-cookie" ? "\n" : ", ") + field.second;
    }
    for (const auto& field : qAsConst(joined))
        setRawHeader(field.first, field.second);
    m_fields.clear();

    const QByteArray length = rawHeader("Content-Length");
    m_contentLength = -1;
    if (!length.isNull()) {
        bool ok = false;
        const qint64 n = length.toLongLong(&ok);
        if (!ok || n < 0) {
            refuse(QStringLiteral("The answer's Content-Length is not valid"));
            return false;
        }
        m_contentLength = n;
    }
    // Chunked once and last, or not at all: anything else frames the body two ways.
    const QList<QByteArray> transfer = rawHeader("Transfer-Encoding").toLower().split(',');
    int chunked = 0;
    for (const QByteArray& coding : transfer)
        chunked += coding.trimmed() == "chunked" ? 1 : 0;
    if (chunked > 1 || (chunked == 1 && transfer.last().trimmed() != "chunked")) {
        refuse(QStringLiteral("The answer's Transfer-Encoding is not valid"));
        return false;
    }
    const QByteArray encoding = rawHeader("Content-Encoding").trimmed();
    if (m_autoDecompress && !encoding.isEmpty() &&
        encoding.compare("identity", Qt::CaseInsensitive) != 0) {
        // curl decodes it; the length is the compressed one, which Qt's
        // client keeps only as an attribute.
        if (m_contentLength >= 0) {
            setAttribute(QNetworkRequest::OriginalContentLengthAttribute, m_contentLength);
            setRawHeader("Content-Length", QByteArray());
        }
        m_contentLength = -1;
    }
    const bool bodiless = operation() == QNetworkAccessManager::HeadOperation ||
                          m_status == 204 || m_status == 304;
    const qint64 limit = bodyLimit();
    if (!bodiless && limit > 0 && m_contentLength > limit) {
        refuse(QStringLiteral("The answer is larger than %1 bytes").arg(limit));
        return false;
    }
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, m_status);
    setAttribute(QNetworkRequest::HttpReasonPhraseAttribute, QString::fromLatin1(m_reason));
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
    const QVariant save = request().attribute(QNetworkRequest::CookieSaveControlAttribute,
                                              QNetworkRequest::Automatic);
    if (m_jar && save.toInt() == QNetworkRequest::Automatic) {
        const auto cookies =
            qvariant_cast<QList<QNetworkCookie>>(header(QNetworkRequest::SetCookieHeader));
        if (!cookies.isEmpty())
            m_jar->setCookiesFromUrl(cookies, url());
    }
    m_headDone = true;
    m_headPending = true;
    return true;
}

qint64 VHttpReply::bodyLimit() const
{
    if (m_answerLimit > 0)
        return m_answerLimit;
    return readBufferSize() > 0 ? 0 : m_memoryLimit;
}

size_t VHttpReply::onWrite(char* data, size_t size, size_t count, void* self)
{
    auto* r = static_cast<VHttpReply*>(self);
    const qint64 length = qint64(size * count);
    r->m_activity = true;
    const qint64 limit = r->bodyLimit();
    if (limit > 0 && r->m_delivered + length > limit) {
        r->refuse(QStringLiteral("The answer is larger than %1 bytes").arg(limit));
        return 0;
    }
    const qint64 held = r->m_content.size() - r->m_readPos;
    const qint64 bound = qMin(r->readBufferSize(), VHttpLimits::LargestBuffer);
    if (bound > 0 && held > 0 && held + length > bound) {
        r->m_paused = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    if (r->m_readPos > 0 && r->m_readPos == r->m_content.size()) {
        r->m_content.resize(0);
        r->m_readPos = 0;
    }
    // Bounded: room for a block at once, kept while the reader drains it.
    const qint64 room = qMin(bound, qint64(StreamBlock));
    if (room > 0 && r->m_content.capacity() < room)
        r->m_content.reserve(int(qMax(room, held + length)));
    r->m_content.append(data, int(length));
    r->m_delivered += length;
    r->m_dataPending = true;
    return size_t(length);
}

size_t VHttpReply::onRead(char* data, size_t size, size_t count, void* self)
{
    auto* r = static_cast<VHttpReply*>(self);
    const qint64 room = qint64(size * count);
    r->m_activity = true;
    qint64 written = 0;
    while (written < room && r->m_piece < r->m_out.size()) {
        Piece& p = r->m_out[r->m_piece];
        const qint64 take = qMin(room - written, p.length - r->m_pieceOffset);
        if (take <= 0) {
            ++r->m_piece;
            r->m_pieceOffset = 0;
            if (r->m_piece < r->m_out.size() && r->m_out[r->m_piece].device) {
                const Piece& next = r->m_out.at(r->m_piece);
                place(next.device, next.start);
            }
            continue;
        }
        qint64 n = take;
        if (p.device) {
            n = p.device->read(data + written, take);
            if (n <= 0) {
                r->m_refusal = ContentAccessDenied;
                r->m_refusalText = p.device->errorString();
                return CURL_READFUNC_ABORT;
            }
        } else {
            memcpy(data + written, p.bytes.constData() + r->m_pieceOffset, size_t(take));
        }
        r->m_pieceOffset += n;
        written += n;
    }
    return size_t(written);
}

int VHttpReply::onSeek(void* self, qint64 offset, int origin)
{
    auto* r = static_cast<VHttpReply*>(self);
    if (origin != SEEK_SET || offset < 0)
        return CURL_SEEKFUNC_CANTSEEK;
    qint64 left = offset;
    for (int i = 0; i < r->m_out.size(); ++i) {
        const Piece& p = r->m_out.at(i);
        if (left <= p.length) {
            if (p.device && !place(p.device, p.start + left))
                return CURL_SEEKFUNC_FAIL;
            r->m_piece = i;
            r->m_pieceOffset = left;
            return CURL_SEEKFUNC_OK;
        }
        left -= p.length;
    }
    return left == 0 ? CURL_SEEKFUNC_OK : CURL_SEEKFUNC_FAIL;
}

int VHttpReply::onProgress(void* self, qint64, qint64, qint64, qint64 ulNow)
{
    auto* r = static_cast<VHttpReply*>(self);
    if (r->m_bodySize >= 0 && ulNow != r->m_uploaded) {
        r->m_uploaded = ulNow;
        r->m_uploadPending = true;
        r->m_activity = true;
    }
    return 0;
}

void VHttpReply::flush()
{
    if (m_done)
        return;
    QPointer<VHttpReply> self(this);
    if (m_uploadPending) {
        m_uploadPending = false;
        if (m_allUploadProgress || progressDue(&m_uploadChoke, m_uploaded == m_bodySize)) {
            emit uploadProgress(m_uploaded, m_bodySize);
            if (!self || m_done)
                return;
        }
    }
    if (m_headPending) {
        m_headPending = false;
        emit metaDataChanged();
        if (!self || m_done)
            return;
    }
    if (m_dataPending) {
        m_dataPending = false;
        m_offered = m_delivered;
        emit readyRead();
        if (!self || m_done)
            return;
        const qint64 total = m_contentLength;
        if (progressDue(&m_downloadChoke, m_delivered == total))
            emit downloadProgress(m_delivered, total);
    }
}

QList<QSslError> VHttpReply::tlsErrors() const
{
    long verify = 0;
    if (m_easy)
        curl_easy_getinfo(m_easy, CURLINFO_SSL_VERIFYRESULT, &verify);
    QSslError::SslError e = QSslError::UnspecifiedError;
    switch (verify) {
        case 9:
            e = QSslError::CertificateNotYetValid;
            break;
        case 10:
            e = QSslError::CertificateExpired;
            break;
        case 18:
            e = QSslError::SelfSignedCertificate;
            break;
        case 19:
            e = QSslError::SelfSignedCertificateInChain;
            break;
        case 20:
            e = QSslError::UnableToGetLocalIssuerCertificate;
            break;
        case 21:
            e = QSslError::UnableToVerifyFirstCertificate;
            break;
        case 23:
            e = QSslError::CertificateRevoked;
            break;
        case 0:
            e = QString::fromLatin1(m_errorText).contains(QLatin1String("subject name"))
                    ? QSslError::HostNameMismatch
                    : QSslError::UnspecifiedError;
            break;
        default:
            break;
    }
    return {QSslError(e)};
}

bool VHttpReply::sslIgnored(const QList<QSslError>& errors) const
{
    if (m_ignoreAllSsl)
        return true;
    if (m_ignoredSsl.isEmpty())
        return false;
    for (const QSslError& e : errors) {
        bool found = false;
        for (const QSslError& i : m_ignoredSsl)
            found = found || i.error() == e.error();
        if (!found)
            return false;
    }
    return true;
}

void VHttpReply::transferDone(int result)
{
    if (m_done)
        return;
    const auto code = CURLcode(result);
    if (m_refusal == NoError && (code == CURLE_BAD_CONTENT_ENCODING || code == CURLE_WRITE_ERROR)) {
        // As Qt's client: what the failed arrival decoded is not offered.
        const qint64 unoffered = m_delivered - m_offered;
        m_content.chop(int(qMin<qint64>(unoffered, m_content.size() - m_readPos)));
        m_delivered = m_offered;
        m_dataPending = false;
    }
    QPointer<VHttpReply> self(this);
    flush();
    if (!self || m_done)
        return;
    stop();
    if (code == CURLE_OK && m_refusal == NoError) {
        complete();
        return;
    }
    if (m_refusal != NoError) {
        failWith(m_refusal, m_refusalText);
        return;
    }
    long osError = 0;
    curl_easy_getinfo(m_easy, CURLINFO_OS_ERRNO, &osError);
    const QString detail = QString::fromUtf8(m_errorText).trimmed();
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
            failWith(HostNotFoundError, qhttp("Host %1 not found").arg(url().host()));
            return;
        case CURLE_COULDNT_RESOLVE_PROXY:
            failWith(ProxyNotFoundError, detail);
            return;
        case CURLE_COULDNT_CONNECT:
            if (osError == ECONNREFUSED)
                failWith(ConnectionRefusedError, qhttp("Connection refused"));
            else if (osError == ETIMEDOUT)
                failWith(TimeoutError, QCoreApplication::translate(
                                           "QAbstractSocket", "Socket operation timed out"));
            else
                failWith(UnknownNetworkError, detail);
            return;
        case CURLE_OPERATION_TIMEDOUT:
            failWith(TimeoutError,
                     QCoreApplication::translate("QAbstractSocket", "Socket operation timed out"));
            return;
        case CURLE_RECV_ERROR:
            // curl's chunk parser reports its faults so.
            if (detail.contains(QLatin1String("chunk"), Qt::CaseInsensitive)) {
                failWith(ProtocolFailure, detail);
                return;
            }
            failWith(RemoteHostClosedError, qhttp("Connection closed"));
            return;
        case CURLE_GOT_NOTHING:
        case CURLE_SEND_ERROR:
        case CURLE_PARTIAL_FILE:
            failWith(RemoteHostClosedError, qhttp("Connection closed"));
            return;
        case CURLE_PEER_FAILED_VERIFICATION: {
            // Reported as Qt's client does; the caller may ignore them once.
            const QList<QSslError> errors = tlsErrors();
            emit sslErrors(errors);
            if (!self || m_done)
                return;
            if (!m_sslRetried && sslIgnored(errors)) {
                m_sslRetried = true;
                m_ignoreAllSsl = true;
                m_headDone = false;
                m_errorText[0] = '\0';
                launch();
                return;
            }
            failWith(SslHandshakeFailedError, qhttp("SSL handshake failed"));
            return;
        }
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_CACERT_BADFILE:
            failWith(SslHandshakeFailedError, qhttp("SSL handshake failed"));
            return;
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_WRITE_ERROR:
            failWith(ProtocolFailure, qhttp("Data corrupted"));
            return;
        default:
            failWith(ProtocolFailure, detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(code))
                                                       : detail);
            return;
    }
}

void VHttpReply::stop()
{
    m_idle.stop();
    if (m_running && m_multi)
        m_multi->remove(m_easy);
    m_running = false;
}

void VHttpReply::detach()
{
    stop();
    m_multi = nullptr;
    if (m_done)
        return;
    m_done = true;
    setError(OperationCanceledError,
             QCoreApplication::translate("QNetworkReplyHttpImpl", "Operation canceled"));
    setFinished(true);
}

void VHttpReply::onIdle()
{
    if (m_done)
        return;
    if (m_activity || m_paused) {
        m_activity = false;
        m_idle.start(VHttpLimits::inactivityTimeout());
        return;
    }
    stop();
    failWith(TimeoutError,
             QCoreApplication::translate("QAbstractSocket", "Socket operation timed out"));
}

void VHttpReply::complete()
{
    if (m_done)
        return;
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
    m_done = true;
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

void VHttpReply::failWith(NetworkError code, const QString& text)
{
    if (m_done)
        return;
    m_done = true;
    stop();
    m_out.clear();
    finishSignals(code, text);
}

void VHttpReply::abort()
{
    if (m_done)
        return;
    QNetworkReply::close();
    failWith(OperationCanceledError,
             QCoreApplication::translate("QNetworkReplyHttpImpl", "Operation canceled"));
}

void VHttpReply::close()
{
    // As Qt's client: closing a running reply cancels it.
    if (m_done)
        QNetworkReply::close();
    else
        abort();
}

void VHttpReply::setReadBufferSize(qint64 size)
{
    QNetworkReply::setReadBufferSize(size);
    if (m_paused && !m_unpauseQueued)
        unpause();
}

void VHttpReply::unpause()
{
    m_unpauseQueued = false;
    if (!m_paused || m_done || !m_running)
        return;
    m_paused = false;
    m_activity = true;
    curl_easy_pause(m_easy, CURLPAUSE_CONT);
    if (m_multi)
        m_multi->kick();
    flush();
}

void VHttpReply::ignoreSslErrors()
{
    // Also before the connection exists, as Qt's client allows.
    m_ignoreAllSsl = true;
}

void VHttpReply::ignoreSslErrorsImplementation(const QList<QSslError>& errors)
{
    m_ignoredSsl = errors;
}

void VHttpReply::sslConfigurationImplementation(QSslConfiguration& configuration) const
{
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

QByteArray VHttpReply::takeBody(qint64 maxSize, QByteArray spare)
{
    if (maxSize <= 0 || m_readPos != 0 || m_content.isEmpty() || m_content.size() > maxSize ||
        QIODevice::bytesAvailable() > 0)
        return read(maxSize);
    spare.resize(0);
    QByteArray whole;
    whole.swap(m_content);
    m_content.swap(spare);
    roomAgain();
    return whole;
}

void VHttpReply::roomAgain()
{
    if (m_paused && !m_unpauseQueued) {
        // The transfer goes on from the event loop.
        m_unpauseQueued = true;
        QMetaObject::invokeMethod(this, &VHttpReply::unpause, Qt::QueuedConnection);
    }
}

qint64 VHttpReply::readData(char* data, qint64 maxSize)
{
    const qint64 n = qMin<qint64>(maxSize, m_content.size() - m_readPos);
    if (n <= 0)
        return m_done ? -1 : 0;
    memcpy(data, m_content.constData() + m_readPos, size_t(n));
    m_readPos += n;
    if (m_readPos == m_content.size()) {
        m_content.resize(0);
        m_readPos = 0;
    } else if (m_readPos > CompactAfter && m_readPos > m_content.size() / 2) {
        m_content.remove(0, int(m_readPos));
        m_readPos = 0;
    }
    roomAgain();
    return n;
}
