#include "VChatMediaFlow.h"

#include <QMetaMethod>
#include <QTimer>

#include "VChatMessageInfo.h"
#include "VChatRoom.h"

VChatMediaFlow::VChatMediaFlow(QObject* parent) : VBaseFlow(parent), m_fetchTimer(new QTimer(this))
{
    m_fetchTimer->setSingleShot(true);
    connect(m_fetchTimer, &QTimer::timeout, this, &VChatMediaFlow::onFetchTimeout);
}

// The SDK may still call an adapter after the flow is gone: each one left
// goes on until its answer and then deletes itself.
VChatMediaFlow::~VChatMediaFlow()
{
    const QMetaMethod later =
        QObject::staticMetaObject.method(QObject::staticMetaObject.indexOfSlot("deleteLater()"));
    for (const QPointer<QObject>& adapter : qAsConst(m_waiting)) {
        if (!adapter)
            continue;
        adapter->disconnect(this);
        adapter->setParent(nullptr);
        const QMetaObject* meta = adapter->metaObject();
        for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            if (meta->method(i).methodType() == QMetaMethod::Signal)
                QObject::connect(adapter, meta->method(i), adapter, later);
        }
    }
}

void VChatMediaFlow::setFetchTimeout(int ms)
{
    m_fetchTimeout = ms;
}

void VChatMediaFlow::setChatSdk(VChatSdk* chatSdk)
{
    m_chatSdk = chatSdk;
    m_state = Idle;
}

void VChatMediaFlow::enqueue(const Request& request)
{
    m_queue.append(request);
    if (m_state != Running)
        doExecute();
}

void VChatMediaFlow::dropped(const Request& request)
{
    Q_UNUSED(request)
}

void VChatMediaFlow::doExecute()
{
    while (!m_queue.isEmpty()) {
        m_state = Running;
        const Request request = m_queue.first();
        VChatRoom* room = request.message ? request.message->getParent() : nullptr;
        if (!room) {
            m_queue.removeFirst();
            dropped(request);
            continue;
        }
        QObject* adapter = makeAdapter();
        m_adapter = adapter;
        m_waiting.append(adapter);
        m_fetchTimer->start(m_fetchTimeout);
        if (fetch(room, request, adapter)) {
            // An answer given at once has started the next fetch already.
            return;
        }
        m_fetchTimer->stop();
        m_adapter = nullptr;
        forget(adapter);
        m_queue.removeFirst();
        unanswered(request, false);
    }
    m_state = Idle;
    resetRetries();
}

bool VChatMediaFlow::takeAnswer(QObject* adapter, Request* out)
{
    if (adapter && adapter != m_adapter) {
        // A fetch that timed out answered late: its outcome was reported.
        forget(adapter);
        return false;
    }
    if (!adapter || m_queue.isEmpty())
        return false;
    m_fetchTimer->stop();
    m_adapter = nullptr;
    forget(adapter);
    *out = m_queue.takeFirst();
    return true;
}

void VChatMediaFlow::onFetchTimeout()
{
    if (m_queue.isEmpty() || !m_adapter)
        return;
    // The adapter stays until the SDK answers it; that answer is then ignored.
    m_adapter = nullptr;
    const Request request = m_queue.takeFirst();
    unanswered(request, true);
    doExecute();
}

void VChatMediaFlow::forget(QObject* adapter)
{
    m_waiting.removeAll(adapter);
    m_waiting.removeAll(QPointer<QObject>());
    adapter->deleteLater();
}
