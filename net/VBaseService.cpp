#include "VBaseService.h"

#include <QMetaObject>
#include <QUrl>

#include "HttpWindow.h"
#include "VHttpRequestManager.h"
#include "VNetworkAccessManagerFactory.h"
#include "VServiceReply.h"
#include "VUtils.h"

VBaseService::VBaseService(QObject* parent) : QObject(parent)
{
    m_httpWindow = new HttpWindow(nullptr, this);
    m_requestManager = new VHttpRequestManager(nullptr, this);
    m_requestManager->setHeader(QNetworkRequest::ContentTypeHeader,
                                QStringLiteral("application/x-www-form-urlencoded"));
}

VBaseService::~VBaseService()
{
    // Requests in flight end on the manager still alive.
    delete m_requestManager;
    delete m_httpWindow;
}

void VBaseService::setNetworkAccessManager(QNetworkAccessManager* manager)
{
    m_manager = manager;
    m_requestManager->setNetworkAccessManager(manager);
    m_httpWindow->setNetworkAccessManager(manager);
}

void VBaseService::ensureNetworkAccessManager()
{
    // A manager of the service's own, made as the engine's are (shared cookie
    // jar, agent): it lives until the requests running on it are gone, which
    // the engine's, released before the application object, does not.
    if (!m_manager)
        setNetworkAccessManager(VNetworkAccessManagerFactory().create(this));
}

QString VBaseService::serviceName() const
{
    return QString::fromLatin1(metaObject()->className()).mid(1);
}

void VBaseService::setBaseUrl(const QString& url) { m_baseUrl = url; }
QString VBaseService::baseUrl() const { return m_baseUrl; }
void VBaseService::setLastErrorCode(int code) { m_lastErrorCode = code; }
int VBaseService::lastErrorCode() const { return m_lastErrorCode; }
void VBaseService::setLastError(const QString& error) { m_lastError = error; }
QString VBaseService::lastError() const { return m_lastError; }
QJsonObject VBaseService::lastReply() const { return m_lastReply; }
VHttpRequestManager* VBaseService::requestManager() const { return m_requestManager; }
HttpWindow* VBaseService::httpWindow() const { return m_httpWindow; }

QString VBaseService::urlFor(const QString& method) const
{
    return QStringLiteral("%0%1/%2").arg(m_baseUrl, serviceName(), method);
}

quint64 VBaseService::postAsync(const QString& method, const QJsonObject& body,
                                IHttpListener* listener)
{
    ensureNetworkAccessManager();
    return m_requestManager->post(listener, QUrl(urlFor(method)), VUtils::toJsonBytes(body));
}

QJsonObject VBaseService::callSync(const QString& method, const QJsonObject& body)
{
    ensureNetworkAccessManager();
    m_httpWindow->post(QUrl(urlFor(method)), VUtils::toJsonBytes(body));
    m_lastReply = VUtils::bytesToJsonObject(m_httpWindow->replyData());
    return m_lastReply;
}

QJsonObject VBaseService::call(const QString& method, const QJsonObject& body,
                               IHttpListener* listener)
{
    return VServiceReply::data(this, method, body, listener, VServiceReply::Exact,
                               VServiceReply::WholeReply);
}

void VBaseService::abort()
{
    m_requestManager->abortAll();
}
