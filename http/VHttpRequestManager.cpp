#include "VHttpRequestManager.h"

#include <QNetworkAccessManager>
#include <QPointer>
#include <atomic>

#include "IHttpListener.h"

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

quint64 VHttpRequestManager::nextTag()
{
    static std::atomic<quint64> last{0};
    return ++last;
}

quint64 VHttpRequestManager::enqueue(VHttpRequest* request, IHttpListener* listener)
{
    if (m_networkAccessManager)
        request->setNetworkAccessManager(m_networkAccessManager);
    request->setTimeout(m_requestTimeout);
    const quint64 tag = nextTag();
    request->setTag(tag);
    // Before the request can start: the listener knows its handle first.
    if (listener)
        listener->onRequestPosted(this, tag);
    m_pendingRequests.append(request);
    schedule();
    return tag;
}

quint64 VHttpRequestManager::get(IHttpListener* listener, QUrl url)
{
    return enqueue(new VListenerHttpRequest(listener, requestFor(url), VHttpRequest::GetMethod,
                                            QByteArray(), this),
                   listener);
}

quint64 VHttpRequestManager::post(IHttpListener* listener, QUrl url, QByteArray data)
{
    return enqueue(
        new VListenerHttpRequest(listener, requestFor(url), VHttpRequest::PostMethod, data, this),
        listener);
}

quint64 VHttpRequestManager::get(QObject* caller, QByteArray slotName, QUrl url)
{
    return enqueue(new VConnectSlotHttpRequest(caller, slotName, requestFor(url),
                                               VHttpRequest::GetMethod, QByteArray(), this));
}

quint64 VHttpRequestManager::post(QObject* caller, QByteArray slotName, QUrl url, QByteArray data)
{
    return enqueue(new VConnectSlotHttpRequest(caller, slotName, requestFor(url),
                                               VHttpRequest::PostMethod, data, this));
}

quint64 VHttpRequestManager::get(QJSValue callbackFun, QUrl url)
{
    return enqueue(new VCallbackHttpRequest(callbackFun, requestFor(url), VHttpRequest::GetMethod,
                                            QByteArray(), this));
}

quint64 VHttpRequestManager::post(QJSValue callbackFun, QUrl url, QByteArray data)
{
    return enqueue(new VCallbackHttpRequest(callbackFun, requestFor(url), VHttpRequest::PostMethod,
                                            data, this));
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

static QList<QPointer<VHttpRequest>> guarded(const QList<VHttpRequest*>& requests)
{
    QList<QPointer<VHttpRequest>> list;
    for (VHttpRequest* request : requests)
        list.append(request);
    return list;
}

void VHttpRequestManager::abortAll()
{
    // Both lists are emptied first: a report may post anew, and that request
    // starts at once instead of waiting behind an aborted one.
    // A report may also delete this manager and its requests with it.
    const QList<QPointer<VHttpRequest>> pending = guarded(m_pendingRequests);
    const QList<QPointer<VHttpRequest>> running = guarded(m_runningRequests);
    m_pendingRequests.clear();
    m_runningRequests.clear();
    for (const QPointer<VHttpRequest>& request : running) {
        if (!request)
            continue;
        disconnect(request, nullptr, this, nullptr);
        request->setAborted(true);
        request->abort();
    }
    // The waiting ones report the same cancellation, in arrival order.
    for (const QPointer<VHttpRequest>& request : qAsConst(pending)) {
        if (request)
            request->cancelUnsent();
    }
}

bool VHttpRequestManager::abort(quint64 tag)
{
    if (tag == 0)
        return false;
    for (VHttpRequest* request : qAsConst(m_pendingRequests)) {
        if (request->tag() == tag) {
            m_pendingRequests.removeOne(request);
            request->deleteLater();
            return true;
        }
    }
    for (VHttpRequest* request : qAsConst(m_runningRequests)) {
        if (request->tag() == tag) {
            m_runningRequests.removeOne(request);
            disconnect(request, nullptr, this, nullptr);
            request->setAborted(true);
            request->abort();
            // Its place goes to the next request in line.
            schedule();
            return true;
        }
    }
    return false;
}
