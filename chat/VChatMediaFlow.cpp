#include "VChatMediaFlow.h"

#include <QTimer>

#include "VChatMessageInfo.h"
#include "VChatRoom.h"
#include "VSdkReadCallBack.h"

VChatMediaFlow::VChatMediaFlow(QObject* parent) : VBaseFlow(parent), m_fetchTimer(new QTimer(this))
{
    m_fetchTimer->setSingleShot(true);
    connect(m_fetchTimer, &QTimer::timeout, this, &VChatMediaFlow::onFetchTimeout);
}

// The SDK may still call an adapter after the flow is gone: each one left
// goes on until its answer and then deletes itself.
VChatMediaFlow::~VChatMediaFlow()
{
    const QList<VSdkReadCallBack*> left = m_waiting;
    m_waiting.clear();
    for (VSdkReadCallBack* adapter : left)
        adapter->release();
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
        VSdkReadCallBack* adapter = makeAdapter();
        m_adapter = adapter;
        m_waiting.append(adapter);
        m_fetchTimer->start(m_fetchTimeout);
        adapter->expect();
        if (fetch(room, request, adapter)) {
            // An answer given at once has started the next fetch already.
            return;
        }
        // Refused: the SDK holds no call on it.
        adapter->cancel();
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
    for (int i = 0; i < m_waiting.size(); ++i) {
        if (m_waiting.at(i) == adapter) {
            m_waiting.takeAt(i)->release();
            return;
        }
    }
}
