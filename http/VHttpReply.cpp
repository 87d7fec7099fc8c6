/*
 * Runs one HTTP request through curl behind the QNetworkReply interface. start checks the request,
 * and launch sets up the easy handle and gives it to the multi; curl then calls back with head
 * lines, body blocks and upload reads, which store state and pending flags instead of emitting
 * this reply's signals. flush turns the flags into signals, and transferDone picks the ending.
 * Content waits in m_content until it is read, and a read buffer bound pauses the transfer when it
 * is reached. m_done is set before the ending signals, so a reply ends once.
 */
#include "VHttpReply.h"

#include <algorithm>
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
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include "VCurlMulti.h"
#include "VHttpInflate.h"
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
// The inactivity clock looks this many times per time-out.
const int IdleTicks = 20;

// Overrides in ms, shared by all replies without a lock. They are read at different moments: the
// deadline when a reply is built, the connect time-out in launch, the inactivity time-out at each
// look of the idle timer. A change reaches a transfer already running only through the last.
int g_connectTimeout = 0;
int g_inactivityTimeout = 0;
int g_requestDeadline = 0;

// curl verifies through OpenSSL, whose checks we take over (see onSslContext).
bool opensslBackend()
{
    // Asked of curl on first use and kept for later calls. Any other back end leaves the name
    // check to curl, through CURLOPT_SSL_VERIFYHOST in launch.
    static const bool openssl = [] {
        const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
        return info && info->ssl_version &&
               QByteArray(info->ssl_version).startsWith("OpenSSL");
    }();
    return openssl;
}

int replyIndex()
{
    // The slot of an SSL_CTX where onSslContext leaves the reply and onVerify finds it. It is
    // reserved once; a new index per call would make the two look in different slots.
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

// Maps OpenSSL's verification codes to Qt's, so callers can compare and ignore them as QSslError.
// A code without a case, 0 included, becomes UnspecifiedError.
QSslError::SslError sslErrorOf(int code)
{
    switch (code) {
        case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
            return QSslError::UnableToGetIssuerCertificate;
        case X509_V_ERR_UNABLE_TO_DECRYPT_CERT_SIGNATURE:
            return QSslError::UnableToDecryptCertificateSignature;
        case X509_V_ERR_UNABLE_TO_DECODE_ISSUER_PUBLIC_KEY:
            return QSslError::UnableToDecodeIssuerPublicKey;
        case X509_V_ERR_CERT_SIGNATURE_FAILURE:
            return QSslError::CertificateSignatureFailed;
        case X509_V_ERR_CERT_NOT_YET_VALID:
            return QSslError::CertificateNotYetValid;
        case X509_V_ERR_CERT_HAS_EXPIRED:
            return QSslError::CertificateExpired;
        case X509_V_ERR_ERROR_IN_CERT_NOT_BEFORE_FIELD:
            return QSslError::InvalidNotBeforeField;
        case X509_V_ERR_ERROR_IN_CERT_NOT_AFTER_FIELD:
            return QSslError::InvalidNotAfterField;
        case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
            return QSslError::SelfSignedCertificate;
        case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
            return QSslError::SelfSignedCertificateInChain;
        case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
            return QSslError::UnableToGetLocalIssuerCertificate;
        case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
            return QSslError::UnableToVerifyFirstCertificate;
        case X509_V_ERR_CERT_REVOKED:
            return QSslError::CertificateRevoked;
        case X509_V_ERR_INVALID_CA:
            return QSslError::InvalidCaCertificate;
        case X509_V_ERR_PATH_LENGTH_EXCEEDED:
            return QSslError::PathLengthExceeded;
        case X509_V_ERR_INVALID_PURPOSE:
            return QSslError::InvalidPurpose;
        case X509_V_ERR_CERT_UNTRUSTED:
            return QSslError::CertificateUntrusted;
        case X509_V_ERR_CERT_REJECTED:
            return QSslError::CertificateRejected;
        case X509_V_ERR_HOSTNAME_MISMATCH:
        case X509_V_ERR_IP_ADDRESS_MISMATCH:
            return QSslError::HostNameMismatch;
        default:
            return QSslError::UnspecifiedError;
    }
}

// Copies the certificate by way of its DER encoding; x509 stays the caller's. Null, or a failed
// encoding, gives a null certificate.
QSslCertificate certificateOf(X509* x509)
{
    if (!x509)
        return QSslCertificate();
    const int size = i2d_X509(x509, nullptr);
    if (size <= 0)
        return QSslCertificate();
    QByteArray der(size, Qt::Uninitialized);
    // i2d_X509 moves the pointer it is given past the bytes it wrote, so it gets one of its own.
    auto* at = reinterpret_cast<unsigned char*>(der.data());
    i2d_X509(x509, &at);
    return QSslCertificate(der, QSsl::Der);
}

// Counts 0x00 to 0x1f and 0x7f, the tab included. The cast matters where char is signed: 0xe4
// would compare as -28 and pass for a control byte.
bool hasControl(const QByteArray& bytes)
{
    for (char c : bytes) {
        if (uchar(c) < 0x20 || uchar(c) == 0x7f)
            return true;
    }
    return false;
}

// Looks the text up in the context of Qt's own messages, so translations loaded for Qt serve here
// too. Without one the English text comes back.
QString qhttp(const char* text)
{
    return QCoreApplication::translate("QHttp", text);
}

// The system locale in the form of the header field: de_DE gives de-DE,en,* while en_US gives
// en-US,* and the C locale en,*.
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
    // After a report, calls at 40 and 99 ms are swallowed and one at 120 ms goes out and starts
    // the interval again. Nothing is lost, as each report carries a running total.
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
        // Space and the control characters fall under the first test, DEL and all beyond ASCII
        // under the second; the rest are separators that cannot be part of a token.
        if (u <= 32 || u >= 127 || c == ':' || c == '(' || c == ')' || c == ',' || c == ';' ||
            c == '<' || c == '>' || c == '@' || c == '[' || c == ']' || c == '\\' || c == '"' ||
            c == '/' || c == '?' || c == '=' || c == '{' || c == '}')
            return false;
    }
    // A CR LF here would end the line, and what follows would be sent as a field of its own.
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
    // Knows the name localhost and literal addresses only. No lookup is made, so another name that
    // resolves to a loopback address is not recognised.
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// The proxy the request goes through, as curl names it ("" for none).
QByteArray proxyFor(const QUrl& url, const QNetworkProxy& own, QNetworkProxy* chosen)
{
    // A proxy set for this reply wins; only DefaultProxy asks the application's factory, whose
    // first answer is taken. chosen is written only for a peer that is not loopback, and launch
    // reads the user and password from it.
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
            // The h leaves resolving the target's name to the proxy.
            scheme = "socks5h://";
            break;
        // NoProxy ends here. The empty string also keeps curl from taking a proxy out of the
        // environment, which it would do with the option unset.
        default:
            return QByteArray("");
    }
    QString host = proxy.hostName();
    // An IPv6 literal is put in brackets, so that its colons are not taken for the one before the
    // port.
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

int VHttpLimits::requestDeadline()
{
    return g_requestDeadline > 0 ? g_requestDeadline : 60000;
}

void VHttpLimits::setRequestDeadline(int ms)
{
    g_requestDeadline = ms;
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

bool VHttpReply::safeCookie(const QNetworkCookie& cookie)
{
    return !hasControl(cookie.name()) && !hasControl(cookie.value());
}

// Maps a final status to Qt's error. A status without a case falls to its class: 502 gives
// UnknownServerError, 429 UnknownContentError. Below 400 there is no error, so a redirect ends as
// a success and its target is in an attribute.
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

// Prepares the reply without touching the network; the transfer begins in start. The body device,
// the multi and the cookie jar are used but not deleted by this class.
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
    // curl writes its message here for as long as the handle exists, so the buffer is freed after
    // the handle. It starts as an empty text because curl does not fill it for each failure, and
    // transferDone reads it anyway.
    m_errorText = new char[CURL_ERROR_SIZE];
    m_errorText[0] = '\0';
    m_idle.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, &VHttpReply::onIdle);
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        failWith(TimeoutError,
                 QCoreApplication::translate("QAbstractSocket", "Socket operation timed out"));
    });
    // Counted from now: the wait for a connection slot is part of it.
    if (op == QNetworkAccessManager::GetOperation || op == QNetworkAccessManager::HeadOperation ||
        op == QNetworkAccessManager::DeleteOperation)
        m_deadline.start(VHttpLimits::requestDeadline());
    // Unbuffered, so reads come straight out of m_content. takeBody can swap that buffer away only
    // while QIODevice holds no bytes itself.
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    // Started from the event loop, so the caller connects first.
    QTimer::singleShot(0, this, &VHttpReply::start);
    // Undone by unqueue in start, and in the destructor for a reply that never got there.
    if (m_multi)
        m_multi->queue(this);
}

VHttpReply::~VHttpReply()
{
    if (m_multi)
        m_multi->unqueue(this);
    // The handle has to leave the multi before it is cleaned up. The header list and the error
    // buffer go last, because the handle points at both.
    stop();
    if (m_easy)
        curl_easy_cleanup(m_easy);
    curl_slist_free_all(m_headers);
    delete[] m_errorText;
}

// True without a body device. False means that appendDevice has already ended the reply, so start
// has nothing left to report.
bool VHttpReply::makeBody(QList<Piece>* pieces)
{
    return !m_bodyDevice || appendDevice(m_bodyDevice, -1, pieces);
}

// Adds what the device has left, or at most length bytes of it when length is not negative, as one
// piece of the upload. False after failWith when the device cannot be opened.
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
        // Holding the bytes also lets onSeek go back to them, which a sequential device cannot do.
        // A short read announces what was read, not what was asked for.
        piece.length = piece.bytes.size();
    } else {
        piece.device = device;
        // The body begins where the device stands: at 100 of 1000 bytes the piece has start 100
        // and length 900.
        piece.start = device->pos();
        piece.length = length >= 0 ? qMin(length, device->size() - piece.start)
                                   : device->size() - piece.start;
    }
    pieces->append(piece);
    return true;
}

// Zero or less turns the deadline off; a positive value counts from this call, not from the
// construction. Any call also sets m_deadlineSet, after which setReadBufferSize leaves the
// deadline alone.
void VHttpReply::setDeadline(int ms)
{
    m_deadlineSet = true;
    if (ms > 0 && !m_done)
        m_deadline.start(ms);
    else
        m_deadline.stop();
}

// A reply started early comes here a second time from the constructor's timer, and m_started makes
// that call do nothing. The fields, the multi and the body are checked in that order, and a
// failure ends the reply through failWith.
void VHttpReply::start()
{
    if (m_multi)
        m_multi->unqueue(this);
    if (m_done || m_started)
        return;
    m_started = true;
    const QByteArray bad = unsafeField();
    if (!bad.isNull()) {
        // Percent encoding leaves no control byte of the refused name in the message, and only its
        // first 64 bytes are shown.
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

// Starts ahead of the event loop only when the checks in start are known to pass. Otherwise the
// failure waits for the constructor's timer, so that the caller has connected to the signals by
// then.
void VHttpReply::startEarly()
{
    if (m_done || m_started || !m_multi || (m_bodyDevice && !m_bodyDevice->isOpen()) ||
        !unsafeField().isNull())
        return;
    start();
}

// Gives the name of the first refused field, or null when all pass. A refused field without a name
// comes back as empty but not null, because start tells the two apart by isNull.
QByteArray VHttpReply::unsafeField() const
{
    const QNetworkRequest req = request();
    for (const QByteArray& name : req.rawHeaderList()) {
        if (!safeField(name, req.rawHeader(name)))
            return name.isNull() ? QByteArray("") : name;
    }
    return QByteArray();
}

// Builds all curl options from the request and hands the handle to the multi. It runs again on the
// same handle when transferDone retries after ignored TLS errors, so the options, the upload
// position and the counters of the head are set anew each time. False after failWith.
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
    // -1 means that no body is sent, which keeps onProgress and finishSignals from reporting an
    // upload. A POST or PUT without a device has a body of size 0 instead.
    m_bodySize = withBody ? bodySize : -1;
    m_piece = 0;
    m_pieceOffset = 0;
    // Puts the first device back to its start, which a second launch needs. onRead places the
    // later ones when their turn comes.
    if (!m_out.isEmpty() && m_out.first().device)
        place(m_out.first().device, m_out.first().start);

    // User info in the address would make curl send credentials of its own accord, and a fragment
    // is not part of a request. curl copies the string, so it may end with this method.
    const QByteArray address =
        target.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveFragment).toEncoded();
    curl_easy_setopt(e, CURLOPT_URL, address.constData());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    // Keeps curl from using signals for its time-outs, which does not go together with threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_TCP_NODELAY, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, m_errorText);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(VHttpLimits::connectTimeout()));
    const qint64 bound = readBufferSize();
    m_autoDecompress = !req.hasRawHeader("Accept-Encoding");
    // A bound of 4 KB asks for blocks of 16 KB, one of 300 KB for 300 KB, and one of 8 MB for 1
    // MB. A block can thus be larger than the bound; bodyBytes takes it when nothing else is held.
    const long block = bound > 0 ? long(qBound(qint64(16 * 1024), bound, qint64(StreamBlock)))
                                 : ReceiveBlock;
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, block);
    // The proxy's answer to CONNECT is not the server's head.
    curl_easy_setopt(e, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    QNetworkProxy chosen(QNetworkProxy::NoProxy);
    const QByteArray proxy = proxyFor(target, m_proxy, &chosen);
    curl_easy_setopt(e, CURLOPT_PROXY, proxy.constData());
    m_viaProxy = !proxy.isEmpty();
    if (!proxy.isEmpty() && !chosen.user().isEmpty()) {
        // Given apart from the proxy's address, where a colon or an at sign in them would have to
        // be escaped.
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
        // Only VerifyNone turns the checks off; every other mode verifies the peer.
        insecure = insecure || tls.peerVerifyMode() == QSslSocket::VerifyNone;
        for (const QSslCertificate& c : tls.caCertificates())
            pem += c.toPem();
    }
    curl_easy_setopt(e, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, insecure ? 0L : 1L);
    // With OpenSSL the name is checked in its verification, with the others,
    // so that each failed check can be told and ignored alone.
    const bool ownChecks = opensslBackend();
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, insecure || ownChecks ? 0L : 2L);
    if (ownChecks) {
        curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, &VHttpReply::onSslContext);
        curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, this);
    }
    // Filled by onVerify during the handshake. What a first attempt found must not count against
    // the retry.
    m_tlsErrors.clear();
    m_tlsRefused = false;
    if (insecure || !m_ignoredSsl.isEmpty()) {
        // Never shared with requests that verify everything.
        curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
        // The option above keeps this request from taking over an open connection, this one from
        // leaving its own to others. Without the session cache no later handshake can resume the
        // session and so pass over the certificate checks.
        curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_SESSIONID_CACHE, 0L);
    }
    // Without certificates in the configuration the option stays unset and curl's default
    // authorities apply. curl has to copy the blob, since pem ends with this method and the
    // transfer does not.
    if (!pem.isEmpty()) {
        curl_blob blob{pem.data(), size_t(pem.size()), CURL_BLOB_COPY};
        curl_easy_setopt(e, CURLOPT_CAINFO_BLOB, &blob);
    }

    // The request's fields, as Qt's client writes them.
    curl_slist_free_all(m_headers);
    // The next append has to start a new list; with the old pointer it would walk the one just
    // freed.
    m_headers = nullptr;
    const auto add = [this](const QByteArray& line) {
        m_headers = curl_slist_append(m_headers, line.constData());
    };
    for (const QByteArray& name : req.rawHeaderList()) {
        // curl derives the length from the body size set below, and Connection is added by this
        // method. The caller's own fields would send them twice.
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
    // A name with nothing after its colon makes curl leave out the field it would add by itself:
    // here Accept, and for the next one Expect, which could hold a large upload back until the
    // server answers.
    if (!req.hasRawHeader("Accept"))
        add("Accept:");
    if (!req.hasRawHeader("Expect"))
        add("Expect:");
    // As Qt's client: compressed answers are offered, and decoded, only when
    // the caller did not name encodings itself. zlib decodes them as Qt's
    // client reads them, which curl's decoder does not all do.
    if (m_autoDecompress)
        add("Accept-Encoding: gzip, deflate");
    add("Connection: Keep-Alive");
    // The body arrives still compressed and VHttpInflate decodes it. Chunked framing is still
    // taken off by curl, so bodyBytes sees no chunk sizes.
    curl_easy_setopt(e, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    curl_easy_setopt(e, CURLOPT_HTTP_TRANSFER_DECODING, 1L);
    if (op == QNetworkAccessManager::PostOperation && !req.hasRawHeader("Content-Type")) {
        // As Qt's client: a POST with a body or a query is a form unless typed.
        add(bodySize > 0 || target.hasQuery()
                ? QByteArray("Content-Type: application/x-www-form-urlencoded")
                : QByteArray("Content-Type:"));
    }

    // A plain GET needs no option, being curl's default on a new or reset handle.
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
                // This is what makes curl send a body; the verb stays the one given through
                // CURLOPT_CUSTOMREQUEST.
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
    // With CURLOPT_POST curl would add a form type by itself. The empty field keeps it out where
    // the caller named no type.
    if (op != QNetworkAccessManager::PostOperation && op != QNetworkAccessManager::PutOperation &&
        withBody && !req.hasRawHeader("Content-Type"))
        add("Content-Type:");
    // curl keeps this pointer and does not copy the list, so the list is freed only by the next
    // launch or the destructor.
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
    // curl calls the progress callback only when this is off.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, &VHttpReply::onConnected);
    curl_easy_setopt(e, CURLOPT_PREREQDATA, this);

    m_status = 0;
    m_statusLine.clear();
    m_badCookies.clear();
    m_lines = 0;
    m_headBytes = 0;
    m_trailerLines = 0;
    m_trailerBytes = 0;
    m_headDone = false;
    m_inflate.reset();
    if (!m_multi || !m_multi->add(this, e)) {
        failWith(UnknownNetworkError, QStringLiteral("The transfer could not start"));
        return false;
    }
    // Set only after the multi took the handle, so that stop removes just a handle that was added.
    m_running = true;
    return true;
}

int VHttpReply::onConnected(void* self, char*, char*, int, int)
{
    // The inactivity clock runs once the request has its connection (not
    // while it waits for one to its host).
    auto* r = static_cast<VHttpReply*>(self);
    r->m_activity = true;
    if (!r->m_idle.isActive()) {
        r->m_lastActive.start();
        // At least 1 ms: a time-out below 20 ms would divide to 0 and the timer would fire without
        // pause.
        r->m_idle.start(qMax(1, VHttpLimits::inactivityTimeout() / IdleTicks));
    }
    return CURL_PREREQFUNC_OK;
}

// Takes the certificate checks over from curl for this reply's context. It stores the reply there,
// installs onVerify and tells OpenSSL which host to expect. With verification off, only the
// settings at the top are made.
int VHttpReply::onSslContext(void*, void* context, void* self)
{
    auto* r = static_cast<VHttpReply*>(self);
    auto* ctx = static_cast<SSL_CTX*>(context);
    // Connection secrets are never written out, whatever SSLKEYLOGFILE says.
    SSL_CTX_set_keylog_callback(ctx, nullptr);
    // The reply is known to the verification only while its handshake runs.
    SSL_CTX_set_options(ctx, SSL_OP_NO_RENEGOTIATION);
    if (!(SSL_CTX_get_verify_mode(ctx) & SSL_VERIFY_PEER))
        return CURLE_OK;
    SSL_CTX_set_ex_data(ctx, replyIndex(), r);
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, &VHttpReply::onVerify);
    X509_VERIFY_PARAM* param = SSL_CTX_get0_param(ctx);
    const QString host = r->url().host();
    // An address is compared with the address entries of the certificate, a name with its host
    // names. The name is given in its ASCII form, as certificates carry it.
    if (!QHostAddress(host).isNull()) {
        X509_VERIFY_PARAM_set1_ip_asc(param, host.toLatin1().constData());
    } else {
        const QByteArray name = QUrl::toAce(host);
        // A wildcard has to stand for a whole label; one that covers part of a label, such as f*,
        // does not match.
        X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        X509_VERIFY_PARAM_set1_host(param, name.constData(), size_t(name.size()));
    }
    return CURLE_OK;
}

// OpenSSL calls this during the verification of the chain. Returning 1 lets it go on past a
// failure, so the caller gets the whole list and not just its first entry. The verdict is carried
// by the error left in the store, which curl reads after the handshake.
int VHttpReply::onVerify(int ok, x509_store_ctx_st* store)
{
    auto* ssl = static_cast<SSL*>(
        X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
    auto* r = ssl ? static_cast<VHttpReply*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl),
                                                                 replyIndex()))
                  : nullptr;
    // A passed check, or a context without a reply, keeps OpenSSL's own verdict.
    if (ok || !r)
        return ok;
    // Every check runs; the result stays failed once one that is not
    // ignored failed.
    const QSslError error(sslErrorOf(X509_STORE_CTX_get_error(store)),
                          certificateOf(X509_STORE_CTX_get_current_cert(store)));
    if (!r->m_tlsErrors.contains(error))
        r->m_tlsErrors.append(error);
    // An example with two failures: a self-signed certificate that is ignored clears the store's
    // error, then an expiry that is not ignored sets m_tlsRefused. From there an ignored error no
    // longer resets the store to X509_V_OK, so the handshake is still reported as failed.
    if (!r->sslAccepted(error))
        r->m_tlsRefused = true;
    else if (!r->m_tlsRefused)
        X509_STORE_CTX_set_error(store, X509_V_OK);
    return 1;
}

// Only notes the reason, because a handle cannot be taken out of the multi within its own
// callback. The callback then fails, and transferDone or unpause hands the text to failWith. The
// first reason is kept.
void VHttpReply::refuse(const QString& text)
{
    if (m_refusal == NoError) {
        m_refusal = ProtocolFailure;
        m_refusalText = text;
    }
}

// curl takes any count but the full length as a failure and ends the transfer with a write error;
// transferDone then finds the reason in m_refusal.
size_t VHttpReply::onHeader(char* data, size_t size, size_t count, void* self)
{
    auto* r = static_cast<VHttpReply*>(self);
    const size_t length = size * count;
    r->m_activity = true;
    return r->headLine(data, qint64(length)) ? length : 0;
}

// Called for each line of each head. It counts the line against the limits, keeps the status line,
// marks bad cookie fields, and decides at the blank line whether the head was an interim or the
// final one. False after refuse.
bool VHttpReply::headLine(const char* data, qint64 length)
{
    if (m_headDone) {
        // Trailers, on a budget of their own; not read.
        m_trailerBytes += length;
        if (m_trailerBytes > VHttpLimits::HeadBytes || ++m_trailerLines > VHttpLimits::FieldCount) {
            refuse(QStringLiteral("The answer's trailers are larger than %1 bytes or %2 fields")
                       .arg(VHttpLimits::HeadBytes)
                       .arg(VHttpLimits::FieldCount));
            return false;
        }
        return true;
    }
    // Interim heads are not given back: the counters are reset only in launch, so an endless run
    // of 100 answers reaches the limit as well.
    m_headBytes += length;
    if (m_headBytes > VHttpLimits::HeadBytes) {
        refuse(QStringLiteral("The answer's head is larger than %1 bytes")
                   .arg(VHttpLimits::HeadBytes));
        return false;
    }
    // The two extra bytes are the CR LF of the line.
    if (length > VHttpLimits::FieldBytes + 2) {
        refuse(QStringLiteral("A header field of the answer is larger than %1 bytes")
                   .arg(VHttpLimits::FieldBytes));
        return false;
    }
    // Status lines of interim answers included.
    if (++m_lines > VHttpLimits::FieldCount + 8) {
        refuse(QStringLiteral("The answer has more than %1 header fields")
                   .arg(VHttpLimits::FieldCount));
        return false;
    }
    const bool blank = (length == 2 && data[0] == '\r' && data[1] == '\n') ||
                       (length == 1 && data[0] == '\n');
    if (!blank) {
        // The first line of a head is its status line, which curl has read.
        if (m_statusLine.isNull()) {
            m_statusLine = QByteArray(data, int(length));
            return true;
        }
        // curl ends a field at a bare CR: a cookie field that holds one
        // gives no cookie (its fields, in order, as curl counts them).
        const QByteArray line = QByteArray::fromRawData(data, int(length));
        if (line.size() > 11 && qstrnicmp(data, "set-cookie:", 11) == 0) {
            // The line end consists of control characters itself and has to go before the test, or
            // every cookie would be marked as bad.
            QByteArray value = line.mid(11);
            while (value.endsWith('\n') || value.endsWith('\r'))
                value.chop(1);
            m_badCookies << hasControl(value);
        }
        return true;
    }
    long code = 0;
    long version = 0;
    curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &code);
    curl_easy_getinfo(m_easy, CURLINFO_HTTP_VERSION, &version);
    if (version != CURL_HTTP_VERSION_1_0 && version != CURL_HTTP_VERSION_1_1) {
        refuse(QStringLiteral("The answer's status line is not HTTP/1.x"));
        return false;
    }
    if (code < 100 || code > 999) {
        refuse(QStringLiteral("The answer's status line is not valid"));
        return false;
    }
    if (code == 101) {
        refuse(QStringLiteral("The server switched protocols, which was not asked for"));
        return false;
    }
    if (code < 200) {
        // An interim answer (100 Continue) is followed by the real one.
        m_statusLine = QByteArray();
        // The null status line set above makes the next line count as a status line again. The
        // cookie marks go too, since endOfHead matches them by position with the fields of the
        // final head alone.
        m_badCookies.clear();
        return true;
    }
    m_status = int(code);
    return endOfHead();
}

// Turns the final head into raw headers and attributes and settles how the body is read: its
// length, its decoder and whether it may be taken at all. False after refuse; m_headPending is not
// set then, so no metaDataChanged goes out for a refused head.
bool VHttpReply::endOfHead()
{
    // The fields of the final head as curl parsed them, in their order;
    // repeated ones join as Qt's client joins them.
    QList<QPair<QByteArray, QByteArray>> joined;
    QHash<QByteArray, int> at;
    QList<QByteArray> setCookies;
    curl_header* field = nullptr;
    // The origin leaves out interim heads and trailers, and -1 asks for the last request on the
    // handle.
    while ((field = curl_easy_nextheader(m_easy, CURLH_HEADER, -1, field))) {
        const QByteArray name(field->name);
        const QByteArray value = QByteArray(field->value).trimmed();
        const QByteArray key = name.toLower();
        if (key == "set-cookie")
            setCookies << value;
        // The map holds the position in joined under the lower case name. Two Vary fields with a
        // and b become one with "a, b" in the place of the first; cookies are joined by a line
        // feed, because their dates contain commas.
        const auto found = at.constFind(key);
        if (found == at.constEnd()) {
            at.insert(key, joined.size());
            joined.append({name, value});
            continue;
        }
        QByteArray& all = joined[*found].second;
        all += (key == "set-cookie" ? "\n" : ", ") + value;
    }
    for (const auto& f : qAsConst(joined))
        setRawHeader(f.first, f.second);

    // The reason phrase, which curl does not keep: after the code on the
    // status line it read.
    QByteArray reason = m_statusLine;
    while (reason.endsWith('\n') || reason.endsWith('\r'))
        reason.chop(1);
    // From "HTTP/1.1 404 Not Found" this keeps "404 Not Found", and the next step drops the three
    // digits. A line where the code does not follow the first space gives an empty reason.
    const int space = reason.indexOf(' ');
    reason = space < 0 ? QByteArray() : reason.mid(space + 1).trimmed();
    reason = reason.startsWith(QByteArray::number(m_status)) ? reason.mid(3).trimmed()
                                                             : QByteArray();

    const QByteArray length = rawHeader("Content-Length");
    // -1 stands for a length that is not known, and flush passes it on as the total of
    // downloadProgress.
    m_contentLength = -1;
    if (!length.isNull()) {
        bool ok = false;
        const qint64 n = length.toLongLong(&ok);
        // Two fields of 10 were joined to "10, 10" above, which is not a number and so is refused
        // here as well.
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
    // "gzip, chunked" passes, while "chunked, gzip" and "chunked, chunked" do not.
    if (chunked > 1 || (chunked == 1 && transfer.last().trimmed() != "chunked")) {
        refuse(QStringLiteral("The answer's Transfer-Encoding is not valid"));
        return false;
    }
    // These answers have no body whatever their fields say, so neither an unknown coding nor a
    // large length is a reason to refuse them.
    const bool bodiless = operation() == QNetworkAccessManager::HeadOperation ||
                          m_status == 204 || m_status == 304;
    const QByteArray encoding = rawHeader("Content-Encoding").trimmed().toLower();
    if (m_autoDecompress && !encoding.isEmpty() && encoding != "identity") {
        if (encoding != "gzip" && encoding != "deflate") {
            if (!bodiless) {
                refuse(QStringLiteral("The answer's content coding %1 was not offered")
                           .arg(QString::fromLatin1(encoding.left(64).toPercentEncoding())));
                return false;
            }
        } else if (!bodiless) {
            m_inflate.reset(new VHttpInflate);
        }
        // The length is the coded one, which Qt's client keeps only as an
        // attribute.
        if (m_contentLength >= 0) {
            setAttribute(QNetworkRequest::OriginalContentLengthAttribute, m_contentLength);
            // Setting a null value removes the field.
            setRawHeader("Content-Length", QByteArray());
        }
        m_contentLength = -1;
    }
    const qint64 limit = bodyLimit();
    // An announced length is refused before any of the body arrives. Without one, bodyBytes and
    // decodeHeld count what comes in.
    if (!bodiless && limit > 0 && m_contentLength > limit) {
        refuse(QStringLiteral("The answer is larger than %1 bytes").arg(limit));
        return false;
    }
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, m_status);
    setAttribute(QNetworkRequest::HttpReasonPhraseAttribute, QString::fromLatin1(reason));
    setAttribute(QNetworkRequest::HttpPipeliningWasUsedAttribute, false);
    setAttribute(QNetworkRequest::Http2WasUsedAttribute, false);
    curl_header* location = nullptr;
    if (m_status >= 300 && m_status < 400 &&
        curl_easy_header(m_easy, "Location", 0, CURLH_HEADER, -1, &location) == CURLHE_OK) {
        // As Qt's client: the field's value, resolved by the caller.
        const QByteArray value = QByteArray(location->value).trimmed();
        QUrl target(QString::fromUtf8(value));
        if (!target.isValid())
            target = QUrl(QString::fromLatin1(value));
        setAttribute(QNetworkRequest::RedirectionTargetAttribute, target);
    }
    const QVariant save = request().attribute(QNetworkRequest::CookieSaveControlAttribute,
                                              QNetworkRequest::Automatic);
    if (m_jar && save.toInt() == QNetworkRequest::Automatic) {
        // A field with a control character gives no cookie at all, not what
        // the parse would make of it.
        QList<QNetworkCookie> cookies;
        for (int i = 0; i < setCookies.size(); ++i) {
            const QByteArray& line = setCookies.at(i);
            // The marks were taken from the same fields in the same order, so the index fits both
            // lists; past the end of the marks value gives false.
            if (m_badCookies.value(i) || hasControl(line))
                continue;
            for (const QNetworkCookie& c : QNetworkCookie::parseCookies(line)) {
                if (safeCookie(c))
                    cookies << c;
            }
        }
        if (!cookies.isEmpty())
            m_jar->setCookiesFromUrl(cookies, url());
    }
    // From here on headLine takes its lines for trailers and bodyBytes accepts data. It is set
    // last, so a head that was refused never gets that far.
    m_headDone = true;
    m_headPending = true;
    return true;
}

// The most the body may have, 0 for no limit. m_answerLimit goes first when set; otherwise a read
// buffer bound lifts the limit, since the body is then not held whole, and without a bound
// m_memoryLimit applies.
qint64 VHttpReply::bodyLimit() const
{
    if (m_answerLimit > 0)
        return m_answerLimit;
    return readBufferSize() > 0 ? 0 : m_memoryLimit;
}

// Takes the block whole, pauses or fails. A paused block is kept by curl and offered again after
// curl_easy_pause, so no part of it may have been stored, or that part would appear twice.
size_t VHttpReply::onWrite(char* data, size_t size, size_t count, void* self)
{
    auto* r = static_cast<VHttpReply*>(self);
    // bodyBytes returns false both for a pause and for a failure, and this flag tells them apart.
    r->m_pausedWrite = false;
    if (r->bodyBytes(data, qint64(size * count)))
        return size * count;
    return r->m_pausedWrite ? CURL_WRITEFUNC_PAUSE : 0;
}

bool VHttpReply::bodyBytes(const char* data, qint64 length)
{
    m_activity = true;
    if (!m_headDone) {
        refuse(QStringLiteral("The answer's body came without a head"));
        return false;
    }
    const qint64 held = m_content.size() - m_readPos;
    // 0 means no bound, and the minimum leaves it at 0.
    const qint64 bound = qMin(readBufferSize(), VHttpLimits::LargestBuffer);
    if (m_inflate) {
        // How much a block decodes to is not known beforehand, so it is taken whole and the bound
        // is applied to the output in decodeHeld. While the decoder still has input it could not
        // place, further blocks have to wait in curl.
        if (m_inflate->full() || (bound > 0 && held >= bound)) {
            m_paused = true;
            m_pausedWrite = true;
            return false;
        }
        m_inflate->append(data, length);
        return decodeHeld();
    }
    const qint64 limit = bodyLimit();
    if (limit > 0 && m_delivered + length > limit) {
        refuse(QStringLiteral("The answer is larger than %1 bytes").arg(limit));
        return false;
    }
    // With a bound of 100 KB and 60 KB unread, a block of 64 KB would make 124 KB, so curl is
    // paused. With nothing unread the block is taken whatever its size; one larger than the bound
    // would otherwise never get through.
    if (bound > 0 && held > 0 && held + length > bound) {
        m_paused = true;
        m_pausedWrite = true;
        return false;
    }
    // All was read, so the buffer starts at its front again instead of growing behind bytes
    // already given out.
    if (m_readPos > 0 && m_readPos == m_content.size()) {
        m_content.resize(0);
        m_readPos = 0;
    }
    // Bounded: room for a block at once, kept while the reader drains it.
    const qint64 room = qMin(bound, qint64(StreamBlock));
    if (room > 0 && m_content.capacity() < room)
        m_content.reserve(int(qMax(room, held + length)));
    m_content.append(data, int(length));
    m_delivered += length;
    m_dataPending = true;
    return true;
}

// Decodes as much of the held input as the bound and the limit leave room for. It runs for each
// new block, and again from unpause when the reader has made room. False with m_corrupt set when
// the data is not readable, or after refuse when the limit is passed.
bool VHttpReply::decodeHeld()
{
    if (m_readPos > 0 && m_readPos == m_content.size()) {
        m_content.resize(0);
        m_readPos = 0;
    }
    const qint64 held = m_content.size() - m_readPos;
    const qint64 bound = qMin(readBufferSize(), VHttpLimits::LargestBuffer);
    // An example: a bound of 1000 with 400 unread leaves 600. With a limit of 5000 and 4800
    // delivered, left is 201, so 201 bytes are asked for. Without bound and limit it stays -1,
    // which decodes everything.
    qint64 most = bound > 0 ? qMax<qint64>(0, bound - held) : -1;
    const qint64 limit = bodyLimit();
    if (limit > 0) {
        // One byte past the limit shows it is passed.
        const qint64 left = qMax<qint64>(0, limit - m_delivered + 1);
        most = most < 0 ? left : qMin(most, left);
    }
    const qint64 before = m_content.size();
    const bool ok = m_inflate->decode(&m_content, most);
    const qint64 got = m_content.size() - before;
    m_delivered += got;
    m_dataPending = m_dataPending || got > 0;
    // Bytes decoded before the fault are in m_content already. When a curl callback led here,
    // transferDone takes back those the caller was not told of.
    if (!ok) {
        m_corrupt = true;
        return false;
    }
    if (limit > 0 && m_delivered > limit) {
        // Drops the extra byte again, so the reader gets no more than the limit.
        m_content.chop(int(m_delivered - limit));
        m_delivered = limit;
        refuse(QStringLiteral("The answer is larger than %1 bytes").arg(limit));
        return false;
    }
    return true;
}

// Fills curl's buffer from the pieces in their order, going over to the next one within a call if
// there is room. Returning 0 tells curl that the body is complete.
size_t VHttpReply::onRead(char* data, size_t size, size_t count, void* self)
{
    auto* r = static_cast<VHttpReply*>(self);
    const qint64 room = qint64(size * count);
    r->m_activity = true;
    qint64 written = 0;
    while (written < room && r->m_piece < r->m_out.size()) {
        Piece& p = r->m_out[r->m_piece];
        const qint64 take = qMin(room - written, p.length - r->m_pieceOffset);
        // The piece is used up, or was empty from the start. The next device is put to its start
        // only now.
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
            // Fewer bytes than asked for are fine, as the loop asks again. None at all is an
            // error, since the announced length could then not be kept.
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

// curl goes back in the body when it has to send it again, for instance after a reused connection
// proved dead. With pieces of 100 and 50 bytes, offset 120 lands at 20 in the second. Offset 100
// lands at the end of the first, and onRead moves on from there.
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
    // Reached with an empty body, where only offset 0 can be met, or with an offset past the end.
    return left == 0 ? CURL_SEEKFUNC_OK : CURL_SEEKFUNC_FAIL;
}

int VHttpReply::onProgress(void* self, qint64, qint64, qint64, qint64 ulNow)
{
    auto* r = static_cast<VHttpReply*>(self);
    // curl calls this whether or not bytes moved, so only a changed count is activity. What
    // arrives is noted in onHeader and bodyBytes.
    if (r->m_bodySize >= 0 && ulNow != r->m_uploaded) {
        r->m_uploaded = ulNow;
        r->m_uploadPending = true;
        r->m_activity = true;
    }
    return 0;
}

// Emits what the callbacks have noted, with metaDataChanged before the first readyRead. A slot may
// delete or abort the reply, so both are checked after an emit before members are used again. Each
// flag is cleared before its signal, so that news arriving during a slot is not lost.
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
        // Marks how much the caller has been told of; transferDone may take back only what came
        // after it.
        m_offered = m_delivered;
        emit readyRead();
        if (!self || m_done)
            return;
        const qint64 total = m_contentLength;
        if (progressDue(&m_downloadChoke, m_delivered == total))
            emit downloadProgress(m_delivered, total);
    }
}

// Gives the list onVerify collected or, when it is empty, a single error made from curl's result.
// It is never empty, so sslErrors has something to name.
QList<QSslError> VHttpReply::tlsErrors() const
{
    if (!m_tlsErrors.isEmpty())
        return m_tlsErrors;
    // What curl's own check found.
    long verify = 0;
    if (m_easy)
        curl_easy_getinfo(m_easy, CURLINFO_SSL_VERIFYRESULT, &verify);
    // A name that curl itself found wrong does not show in the verification result, which stays 0;
    // only the message tells.
    if (verify == 0 && QString::fromLatin1(m_errorText).contains(QLatin1String("subject name")))
        return {QSslError(QSslError::HostNameMismatch)};
    return {QSslError(sslErrorOf(int(verify)))};
}

bool VHttpReply::sslAccepted(const QSslError& error) const
{
    if (m_ignoreAllSsl)
        return true;
    // An error ignored for a certificate holds for that certificate only.
    for (const QSslError& i : m_ignoredSsl) {
        // An ignored error without a certificate holds for all certificates.
        if (i.error() == error.error() &&
            (i.certificate().isNull() || i.certificate() == error.certificate()))
            return true;
    }
    return false;
}

// One error that was not ignored is enough to refuse the whole list.
bool VHttpReply::sslIgnored(const QList<QSslError>& errors) const
{
    if (m_ignoreAllSsl)
        return true;
    if (m_ignoredSsl.isEmpty())
        return false;
    for (const QSslError& e : errors) {
        if (!sslAccepted(e))
            return false;
    }
    return true;
}

// Takes curl's result and chooses how the reply goes on: waiting for the reader, complete, a retry
// after TLS errors, or failWith. Pending signals go out first, so the caller learns of the head
// and data that came before the end.
void VHttpReply::transferDone(int result)
{
    if (m_done)
        return;
    const auto code = CURLcode(result);
    if (m_refusal == NoError && (code == CURLE_BAD_CONTENT_ENCODING || code == CURLE_WRITE_ERROR)) {
        // As Qt's client: what the failed arrival decoded is not offered.
        const qint64 unoffered = m_delivered - m_offered;
        // With 1000 bytes offered and 1300 delivered the last 300 go. A reader may have read ahead
        // without a signal, so no more than the unread part is cut.
        m_content.chop(int(qMin<qint64>(unoffered, m_content.size() - m_readPos)));
        m_delivered = m_offered;
        m_dataPending = false;
    }
    QPointer<VHttpReply> self(this);
    flush();
    if (!self || m_done)
        return;
    if (code == CURLE_OK && m_refusal == NoError && m_inflate && m_inflate->full()) {
        // Ends once the reader made room for what is left to decode.
        stop();
        // The transfer itself is over. unpause calls complete once the decoder is no longer full.
        m_drainToFinish = true;
        return;
    }
    stop();
    if (code == CURLE_OK && m_refusal == NoError && !m_headDone) {
        failWith(RemoteHostClosedError, qhttp("Connection closed"));
        return;
    }
    if (code == CURLE_OK && m_refusal == NoError) {
        complete();
        return;
    }
    // Goes before curl's own code, which would only say that a callback failed.
    if (m_refusal != NoError) {
        failWith(m_refusal, m_refusalText);
        return;
    }
    long tunnel = 0;
    curl_easy_getinfo(m_easy, CURLINFO_HTTP_CONNECTCODE, &tunnel);
    // The code is 0 when no CONNECT was answered.
    if (m_viaProxy && tunnel >= 300) {
        // The proxy refused the tunnel; its answer is not the server's.
        if (tunnel == 407)
            failWith(ProxyAuthenticationRequiredError, qhttp("Proxy requires authentication"));
        else
            failWith(UnknownProxyError, QCoreApplication::translate(
                                            "QHttpSocketEngine", "Error communicating with HTTP proxy"));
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
            if (m_viaProxy && osError == ECONNREFUSED)
                failWith(ProxyConnectionRefusedError,
                         QCoreApplication::translate("QHttpSocketEngine", "Connection to proxy refused"));
            else if (osError == ECONNREFUSED)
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
            // One retry only, or a second failure would start the next round. The deadline keeps
            // running across both attempts, while the inactivity clock starts anew with the new
            // connection.
            if (!m_sslRetried && sslIgnored(errors)) {
                // Again, with only what was ignored accepted.
                m_sslRetried = true;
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
        // A refused answer has been dealt with above, so on our side this is a body that
        // VHttpInflate could not decode.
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

// Takes the handle out of the multi without cleaning it up: transferDone still asks it for
// details, and launch may use it again. Further calls do nothing more.
void VHttpReply::stop()
{
    m_idle.stop();
    if (m_running && m_multi)
        m_multi->remove(m_easy);
    m_running = false;
}

// Ends the reply and lets go of its multi. Unlike failWith it emits no signal; the error and the
// finished state can only be asked for. stop comes first because it still needs the multi.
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
        m_lastActive.restart();
    }
    // With 120000 ms a look is due every 6000 ms. A byte that moved just after one look is seen at
    // the next, so a stall ends the request some seconds later than 120 s, not earlier.
    const int timeout = VHttpLimits::inactivityTimeout();
    if (m_lastActive.elapsed() < timeout) {
        m_idle.start(qMax(1, timeout / IdleTicks));
        return;
    }
    stop();
    failWith(TimeoutError,
             QCoreApplication::translate("QAbstractSocket", "Socket operation timed out"));
}

// Ends a transfer that curl finished without a fault. An HTTP error status still makes the reply
// fail here, but the body received with it stays readable.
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

// Sends the ending signals, errorOccurred before all others and finished last; m_done has to be
// set by the caller. The reply counts as finished before the signals that follow the error. A slot
// may delete the reply, hence the check of self after an emit.
void VHttpReply::finishSignals(NetworkError code, const QString& text)
{
    m_deadline.stop();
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
    // Without an announced length the total is what was delivered, so the last report always shows
    // an end. A decoded body is such a case, as endOfHead removed its length.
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

// Ends the reply with an error from any state. m_done goes first, so that a slot which calls abort
// or close in answer to the signals does not end it a second time.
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
    // The base class by name, since this class's own close would call abort again. The device is
    // closed before the signals go out, so slots find nothing to read.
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

// A new bound may make room at once, so a waiting transfer goes on from here without a read.
// unpause is called directly, and its signals can come before this method returns.
void VHttpReply::setReadBufferSize(qint64 size)
{
    QNetworkReply::setReadBufferSize(size);
    // Streamed: the caller's watchdog, not a deadline.
    if (size > 0 && !m_deadlineSet)
        m_deadline.stop();
    if ((m_paused || (m_inflate && m_inflate->full())) && !m_unpauseQueued)
        unpause();
}

// Goes on after the reader made room: first with the input the decoder still holds, then with
// curl. While the decoder stays full curl remains paused, or the held input would grow without
// end.
void VHttpReply::unpause()
{
    m_unpauseQueued = false;
    if (m_done)
        return;
    if (m_inflate && m_inflate->full()) {
        if (!decodeHeld()) {
            stop();
            if (m_corrupt)
                failWith(ProtocolFailure, qhttp("Data corrupted"));
            else
                failWith(m_refusal, m_refusalText);
            return;
        }
        QPointer<VHttpReply> self(this);
        flush();
        if (!self || m_done || m_inflate->full())
            return;
        // The transfer had ended before and the last decoded bytes have been announced. They stay
        // readable after the reply has finished.
        if (m_drainToFinish) {
            complete();
            return;
        }
    }
    if (!m_paused || !m_running)
        return;
    // Cleared before the call, because curl_easy_pause can hand over the kept block at once, and
    // bodyBytes may then pause again.
    m_paused = false;
    m_activity = true;
    curl_easy_pause(m_easy, CURLPAUSE_CONT);
    if (m_multi)
        m_multi->kick();
    // Emits for a block that was delivered within curl_easy_pause.
    flush();
}

void VHttpReply::ignoreSslErrors()
{
    // Also before the connection exists, as Qt's client allows.
    m_ignoreAllSsl = true;
}

// Replaces the former list. launch reads it to keep the connection apart, onVerify and sslIgnored
// to judge the errors, so it has an effect before the start and from a slot of sslErrors.
void VHttpReply::ignoreSslErrorsImplementation(const QList<QSslError>& errors)
{
    m_ignoredSsl = errors;
}

void VHttpReply::sslConfigurationImplementation(QSslConfiguration& configuration) const
{
    configuration = request().sslConfiguration();
}

// The part of the base class covers bytes put back with ungetChar.
qint64 VHttpReply::bytesAvailable() const
{
    return (m_content.size() - m_readPos) + QIODevice::bytesAvailable();
}

// The search starts at m_readPos, so a line feed that was already given out does not count.
bool VHttpReply::canReadLine() const
{
    return m_content.indexOf('\n', int(m_readPos)) >= 0 || QIODevice::canReadLine();
}

// Hands the content over by a swap instead of a copy and takes spare as the next buffer. That
// works only when the content is unread from its front, fits into maxSize and QIODevice holds
// nothing itself; otherwise it is a normal read and spare is dropped.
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

// Many small reads lead to one queued call, since m_unpauseQueued stays set until unpause runs.
// Called directly, unpause could change m_content and emit readyRead within the caller's read.
void VHttpReply::roomAgain()
{
    if ((m_paused || (m_inflate && m_inflate->full())) && !m_unpauseQueued) {
        // The transfer goes on from the event loop.
        m_unpauseQueued = true;
        QMetaObject::invokeMethod(this, &VHttpReply::unpause, Qt::QueuedConnection);
    }
}

// Copies out unread bytes and moves m_readPos. With nothing to give, 0 means that more may come
// and -1 that the reply has ended.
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
        // With 200 KB in the buffer the front is dropped once more than 100 KB have been read,
        // with 80 KB once more than 64 KB have. Each removal moves the rest of the buffer, so
        // doing it for every small read would be slow.
        m_content.remove(0, int(m_readPos));
        m_readPos = 0;
    }
    roomAgain();
    return n;
}
