#include "VHttpRequest.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaMethod>
#include <QRegularExpression>

#include "IHttpListener.h"
#include "VHttpAccessManager.h"
#include "VHttpReply.h"

VHttpRequest::VHttpRequest(const QNetworkRequest& request, RequestMethod method, QByteArray data,
                           QObject* parent)
    : QObject(parent), m_request(request), m_method(method), m_data(data)
{
    // Redirects are followed here, one hop at a time, never by Qt itself.
    m_request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                           QNetworkRequest::ManualRedirectPolicy);
    m_timer.setSingleShot(true);
}

void VHttpRequest::setNetworkAccessManager(QNetworkAccessManager* manager)
{
    m_networkAccessManager = manager;
}

void VHttpRequest::setAborted(bool aborted) { m_aborted = aborted; }
bool VHttpRequest::isAborted() const { return m_aborted; }
void VHttpRequest::setTimeout(int ms) { m_timeout = ms; }
int VHttpRequest::timeout() const { return m_timeout; }
void VHttpRequest::setMaxRedirects(int count) { m_maxRedirects = count; }
void VHttpRequest::setTag(quint64 tag) { m_tag = tag; }
quint64 VHttpRequest::tag() const { return m_tag; }
int VHttpRequest::errorCode() const { return m_errorCode; }
QString VHttpRequest::errorString() const { return m_errorString; }
QNetworkReply* VHttpRequest::reply() const { return m_reply.data(); }
QList<QUrl> VHttpRequest::visitedUrls() const { return m_visitedUrls; }

QByteArray VHttpRequest::readAll() const
{
    if (!m_reply)
        return QByteArray();
    // Keep what was read, so that every reader of this request sees the body.
    auto* self = const_cast<VHttpRequest*>(this);
    // Taken without a copy where the transport holds it whole: a large
    // answer is not held twice.
    if (auto* own = qobject_cast<VHttpReply*>(m_reply.data()))
        self->m_body += own->takeBody(own->bytesAvailable());
    self->m_body += m_reply->readAll();
    return m_body;
}

QByteArray VHttpRequest::takeAll()
{
    QByteArray body = readAll();
    m_body = QByteArray();
    return body;
}

void VHttpRequest::send()
{
    connect(&m_timer, &QTimer::timeout, this, &VHttpRequest::onTimeout, Qt::UniqueConnection);
    emit started();
    // One deadline for the whole exchange, its redirects included: a server
    // that drips bytes holds it no longer.
    m_timer.start(m_timeout);
    sendRequest();
}

void VHttpRequest::abort()
{
    if (m_reply)
        m_reply->abort();
}

void VHttpRequest::cancelUnsent()
{
    if (m_finished || m_reply)
        return;
    m_aborted = true;
    // The text a cancelled reply gives.
    fail(QNetworkReply::OperationCanceledError,
         QCoreApplication::translate("QNetworkReplyHttpImpl", "Operation canceled"));
}

void VHttpRequest::sendRequest()
{
    if (!m_networkAccessManager)
        m_networkAccessManager = new VHttpAccessManager(this);
    m_replyReceived = false;
    m_body.clear();
    m_visitedUrls.append(m_request.url());
    QNetworkReply* reply = nullptr;
    switch (m_method) {
    case GetMethod:
        reply = m_networkAccessManager->get(m_request);
        break;
    case HeadMethod:
        reply = m_networkAccessManager->head(m_request);
        break;
    case PostMethod:
        reply = m_networkAccessManager->post(m_request, m_data);
        break;
    case PutMethod:
        reply = m_networkAccessManager->put(m_request, m_data);
        break;
    case DeleteMethod:
        reply = m_networkAccessManager->deleteResource(m_request);
        break;
    }
    m_reply = reply;
    reply->setParent(this);
    connect(reply, &QNetworkReply::metaDataChanged, this, &VHttpRequest::onMetaDataChanged);
    connect(reply, &QNetworkReply::downloadProgress, this, &VHttpRequest::onDownloadProgress);
    connect(reply, &QNetworkReply::uploadProgress, this, &VHttpRequest::onUploadProgress);
    connect(reply, &QNetworkReply::readyRead, this, &VHttpRequest::onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &VHttpRequest::onFinished);
    connect(reply, &QNetworkReply::sslErrors, this, &VHttpRequest::onSslErrors);
    connect(reply, &QNetworkReply::errorOccurred, this, &VHttpRequest::onError);
}

void VHttpRequest::markReplyReceived()
{
    if (m_replyReceived)
        return;
    m_replyReceived = true;
    emit replyReceived();
}

void VHttpRequest::onMetaDataChanged()
{
    markReplyReceived();
    checkRedirect();
}

void VHttpRequest::onDownloadProgress(qlonglong bytesReceived, qlonglong bytesTotal)
{
    emit downloadProgress(bytesReceived, bytesTotal);
}

void VHttpRequest::onUploadProgress(qlonglong bytesSent, qlonglong bytesTotal)
{
    emit uploadProgress(bytesSent, bytesTotal);
}

void VHttpRequest::onReadyRead()
{
    markReplyReceived();
    emit readyRead();
}

void VHttpRequest::onFinished()
{
    if (sender() && sender() != m_reply)
        return;
    markReplyReceived();
    if (checkRedirect())
        return;
    m_timer.stop();
    finish();
}

bool VHttpRequest::sameOrigin(const QUrl& a, const QUrl& b)
{
    const auto port = [](const QUrl& u) {
        return u.port(u.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443
                                                                                             : 80);
    };
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && port(a) == port(b);
}

bool VHttpRequest::checkRedirect()
{
    if (!m_reply)
        return false;
    QUrl target = m_reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (target.isEmpty())
        return false;
    if (target.isRelative())
        target = m_reply->url().resolved(target);

    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QNetworkReply* previous = m_reply;
    // A redirect's body is never read.
    disconnect(previous, nullptr, this, nullptr);
    previous->abort();
    previous->deleteLater();
    m_reply = nullptr;

    // Every hop is checked like a first address: a redirect never reads local files.
    const QString scheme = target.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        fail(RedirectErrorCode, QStringLiteral("Redirect to a scheme other than http or https"));
        return true;
    }
    if (m_visitedUrls.size() > m_maxRedirects) {
        fail(RedirectErrorCode, QStringLiteral("Too many redirections"));
        return true;
    }
    if (m_visitedUrls.contains(target)) {
        fail(RedirectErrorCode, QStringLiteral("Infinite redirection loop detected"));
        return true;
    }
    const QUrl from = m_request.url();
    if (from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
        scheme == QLatin1String("http")) {
        fail(RedirectErrorCode, QStringLiteral("Redirect from https to http refused"));
        return true;
    }
    emit redirected(target);
    if (!sameOrigin(from, target)) {
        // Credentials and the caller's own fields stay with their origin.
        QNetworkRequest next(target);
        const QList<QNetworkRequest::Attribute> kept = {
            QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::CookieLoadControlAttribute,
            QNetworkRequest::CookieSaveControlAttribute};
        for (QNetworkRequest::Attribute a : kept)
            next.setAttribute(a, m_request.attribute(a));
        for (const QByteArray& name : {QByteArray("Content-Type"), QByteArray("Accept"),
                                       QByteArray("Accept-Language"), QByteArray("Accept-Encoding"),
                                       QByteArray("User-Agent")}) {
            if (m_request.hasRawHeader(name))
                next.setRawHeader(name, m_request.rawHeader(name));
        }
        next.setSslConfiguration(m_request.sslConfiguration());
        m_request = next;
    }
    m_request.setUrl(target);
    // 307 and 308 repeat the same method with the same body; the others go on as GET.
    if (status != 307 && status != 308) {
        m_method = GetMethod;
        m_data.clear();
    }
    sendRequest();
    return true;
}

void VHttpRequest::fail(int code, const QString& text)
{
    m_timer.stop();
    m_errorCode = code;
    m_errorString = text;
    emit error();
    finish();
}

void VHttpRequest::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    if (m_aborted)
        deleteLater();
    emit finished();
}

void VHttpRequest::onError(QNetworkReply::NetworkError code)
{
    m_timer.stop();
    if (!m_timedOut) {
        m_errorCode = int(code);
        m_errorString = m_reply ? m_reply->errorString() : QString();
    }
    if (m_reply) {
        qDebug() << "VHttpRequest::onError"
                 << "HttpCode :" << m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()
                 << "replyerror:" << int(code) << ",reason:"
                 << m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()
                 << " requestUrl:" << m_reply->url().toString(QUrl::RemoveQuery);
    }
    emit error();
}

void VHttpRequest::onSslErrors(QList<QSslError>)
{
    qDebug() << "!! NetworkExchange::onSslErrors";
}

void VHttpRequest::onTimeout()
{
    m_timer.stop();
    m_timedOut = true;
    m_errorCode = TimeoutCode;
    m_errorString = QStringLiteral("request timeout");
    abort();
}

// --- kinds ---

VListenerHttpRequest::VListenerHttpRequest(IHttpListener* listener, const QNetworkRequest& request,
                                           RequestMethod method, QByteArray data, QObject* parent)
    : VHttpRequest(request, method, data, parent), m_listener(listener)
{
    connect(this, &VHttpRequest::finished, this, &VListenerHttpRequest::onFinished);
    connect(this, &VHttpRequest::started, this, [this] {
        if (m_listener)
            m_listener->onRequestStarted(tag());
    });
}

void VListenerHttpRequest::onFinished()
{
    if (!m_listener)
        return;
    // The listener holds the only copy: a large answer can go once it is parsed.
    if (errorCode() == 0)
        m_listener->onTaggedSuccess(tag(), takeAll());
    else
        m_listener->onTaggedError(tag(), errorCode(), errorString(), takeAll());
}

VCallbackHttpRequest::VCallbackHttpRequest(QJSValue callback, const QNetworkRequest& request,
                                           RequestMethod method, QByteArray data, QObject* parent)
    : VHttpRequest(request, method, data, parent), m_callback(callback)
{
    connect(this, &VHttpRequest::finished, this, &VCallbackHttpRequest::onFinished);
}

void VCallbackHttpRequest::onFinished()
{
    if (!m_callback.isCallable())
        return;
    const bool failed = errorCode() != 0;
    const QString text = failed ? errorString() : QString::fromUtf8(readAll());
    m_callback.call(QJSValueList{QJSValue(failed), QJSValue(text)});
}

VConnectSlotHttpRequest::VConnectSlotHttpRequest(QObject* caller, QByteArray slotName,
                                                 const QNetworkRequest& request,
                                                 RequestMethod method, QByteArray data,
                                                 QObject* parent)
    : VHttpRequest(request, method, data, parent)
{
    static const QRegularExpression signature(QStringLiteral("[_A-Za-z][_A-Za-z0-9]*(.+)$"));
    const QRegularExpressionMatch match = signature.match(QString::fromLatin1(slotName));
    if (match.hasMatch()) {
        m_caller = caller;
        m_slotName = match.captured(0).toLatin1();
    }
    connect(this, &VHttpRequest::finished, this, &VConnectSlotHttpRequest::onFinished);
}

QByteArray VConnectSlotHttpRequest::slotName() const
{
    return m_slotName;
}

void VConnectSlotHttpRequest::onFinished()
{
    if (!m_caller || m_slotName.isEmpty())
        return;
    const QMetaObject* meta = m_caller->metaObject();
    const int index = meta->indexOfMethod(QMetaObject::normalizedSignature(m_slotName.constData()));
    if (index < 0)
        return;
    const QMetaMethod method = meta->method(index);
    const int n = method.parameterCount();
    const QByteArray name = m_slotName.left(m_slotName.indexOf('('));
    bool called = false;
    if (n == 0) {
        called = QMetaObject::invokeMethod(m_caller, name.constData(), Qt::AutoConnection);
    } else if (n == 1) {
        called = QMetaObject::invokeMethod(m_caller, name.constData(), Qt::AutoConnection,
                                           Q_ARG(QNetworkReply*, reply()));
    } else if (n == 2) {
        const bool failed = errorCode() != 0;
        const QString text = failed ? errorString() : QString::fromUtf8(readAll());
        called = QMetaObject::invokeMethod(m_caller, name.constData(), Qt::AutoConnection,
                                           Q_ARG(QVariant, QVariant(failed)),
                                           Q_ARG(QVariant, QVariant(text)));
    }
    if (!called)
        qDebug() << "VConnectSlotHttpRequest::onFinished" << "调用槽" << m_slotName << "失败";
}
