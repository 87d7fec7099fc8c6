#include "VHttpRequestManager.h"

#include <QNetworkAccessManager>

VHttpRequestManager::VHttpRequestManager(QNetworkAccessManager* networkAccessManager,
                                         QObject* parent)
    : QObject(parent), m_networkAccessManager(networkAccessManager)
{
}

VHttpRequestManager::VHttpRequestManager(QObject* parent) : QObject(parent) {}

void VHttpRequestManager::setNetworkAccessManager(QNetworkAccessManager* manager)
{
    if (m_networkAccessManager != manager)
        m_networkAccessManager = manager;
}

QNetworkAccessManager* VHttpRequestManager::networkAccessManager() const
{
    return m_networkAccessManager;
}

void VHttpRequestManager::setHeader(QNetworkRequest::KnownHeaders header, const QVariant& value)
{
    m_request.setHeader(header, value);
}

int VHttpRequestManager::maxConcurrent() const { return m_maxConcurrent; }
void VHttpRequestManager::setRequestTimeout(int ms) { m_requestTimeout = ms; }
int VHttpRequestManager::pendingCount() const { return m_pendingRequests.size(); }
int VHttpRequestManager::runningCount() const { return m_runningRequests.size(); }

void VHttpRequestManager::setMaxConcurrent(int count)
{
    if (m_maxConcurrent == count)
        return;
    m_maxConcurrent = count;
    emit maxConcurrentChanged();
}

QNetworkRequest VHttpRequestManager::requestFor(const QUrl& url)
{
    m_request.setUrl(url);
    return m_request;
}

void VHttpRequestManager::enqueue(VHttpRequest* request)
{
    if (m_networkAccessManager)
        request->setNetworkAccessManager(m_networkAccessManager);
    request->setTimeout(m_requestTimeout);
    m_pendingRequests.append(request);
    schedule();
}

void VHttpRequestManager::get(IHttpListener* listener, QUrl url)
{
    enqueue(new VListenerHttpRequest(listener, requestFor(url), VHttpRequest::GetMethod,
                                     QByteArray(), this));
}

void VHttpRequestManager::post(IHttpListener* listener, QUrl url, QByteArray data)
{
    enqueue(new VListenerHttpRequest(listener, requestFor(url), VHttpRequest::PostMethod, data,
                                     this));
}

void VHttpRequestManager::get(QObject* caller, QByteArray slotName, QUrl url)
{
    enqueue(new VConnectSlotHttpRequest(caller, slotName, requestFor(url), VHttpRequest::GetMethod,
                                        QByteArray(), this));
}

void VHttpRequestManager::post(QObject* caller, QByteArray slotName, QUrl url, QByteArray data)
{
    enqueue(new VConnectSlotHttpRequest(caller, slotName, requestFor(url),
                                        VHttpRequest::PostMethod, data, this));
}

void VHttpRequestManager::get(QJSValue callbackFun, QUrl url)
{
    enqueue(new VCallbackHttpRequest(callbackFun, requestFor(url), VHttpRequest::GetMethod,
                                     QByteArray(), this));
}

void VHttpRequestManager::post(QJSValue callbackFun, QUrl url, QByteArray data)
{
    enqueue(new VCallbackHttpRequest(callbackFun, requestFor(url), VHttpRequest::PostMethod, data,
                                     this));
}

void VHttpRequestManager::schedule()
{
    if (m_pendingRequests.isEmpty())
        return;
    if (m_runningRequests.size() >= m_maxConcurrent)
        return;
    VHttpRequest* request = m_pendingRequests.takeFirst();
    connect(request, &VHttpRequest::finished, this, &VHttpRequestManager::onRequestFinished);
    m_runningRequests.append(request);
    request->send();
}

void VHttpRequestManager::onRequestFinished()
{
    auto* request = qobject_cast<VHttpRequest*>(sender());
    if (!request)
        return;
    m_runningRequests.removeOne(request);
    disconnect(request, nullptr, this, nullptr);
    request->deleteLater();
    schedule();
}

void VHttpRequestManager::abortAll()
{
    const QList<VHttpRequest*> pending = m_pendingRequests;
    m_pendingRequests.clear();
    for (VHttpRequest* request : pending)
        request->deleteLater();
    const QList<VHttpRequest*> running = m_runningRequests;
    m_runningRequests.clear();
    for (VHttpRequest* request : running) {
        disconnect(request, nullptr, this, nullptr);
        request->setAborted(true);
        request->abort();
    }
}
