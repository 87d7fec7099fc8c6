#include "VCurlMulti.h"

#include <poll.h>

#include <mutex>

#include <QMutex>
#include <QPointer>
#include <QThread>
#include <QSocketNotifier>

#include <curl/curl.h>

#include "VHttpReply.h"

namespace {
// Every multi, for startQueued.
QMutex g_multisLock;
QList<VCurlMulti*> g_multis;
}  // namespace

void VCurlMulti::initGlobal()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

VCurlMulti::VCurlMulti(QObject* parent) : QObject(parent)
{
    initGlobal();
    m_multi = curl_multi_init();
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &VCurlMulti::onSocket);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &VCurlMulti::onTimer);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_MAX_HOST_CONNECTIONS, long(PerHost));
    curl_multi_setopt(m_multi, CURLMOPT_PIPELINING, long(CURLPIPE_NOTHING));
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
    QMutexLocker lock(&g_multisLock);
    g_multis.append(this);
}

VCurlMulti::~VCurlMulti()
{
    {
        QMutexLocker lock(&g_multisLock);
        g_multis.removeOne(this);
    }
    // Replies that outlive their manager end here, without a transfer.
    const auto replies = m_replies;
    for (auto it = replies.begin(); it != replies.end(); ++it)
        it.value()->detach();
    m_replies.clear();
    curl_multi_cleanup(m_multi);
    for (auto it = m_sockets.begin(); it != m_sockets.end(); ++it) {
        delete it->read;
        delete it->write;
    }
}

bool VCurlMulti::add(VHttpReply* reply, CURL* easy)
{
    if (curl_multi_add_handle(m_multi, easy) != CURLM_OK)
        return false;
    m_replies.insert(easy, reply);
    return true;
}

void VCurlMulti::queue(VHttpReply* reply)
{
    m_queued.append(reply);
}

void VCurlMulti::unqueue(VHttpReply* reply)
{
    m_queued.removeAll(reply);
    m_queued.removeAll(nullptr);
}

void VCurlMulti::remove(CURL* easy)
{
    if (m_replies.remove(easy))
        curl_multi_remove_handle(m_multi, easy);
}

void VCurlMulti::kick()
{
    if (!m_timer.isActive() || m_timer.remainingTime() > 0)
        m_timer.start(0);
}

void VCurlMulti::startQueued()
{
    QList<VCurlMulti*> own;
    {
        QMutexLocker lock(&g_multisLock);
        for (VCurlMulti* multi : qAsConst(g_multis)) {
            if (multi->thread() == QThread::currentThread())
                own.append(multi);
        }
    }
    // Only this thread ends its multis, so they outlive the loop.
    for (VCurlMulti* multi : qAsConst(own))
        multi->startOwnQueued();
}

void VCurlMulti::startOwnQueued()
{
    // Replies made since the event loop last turned start from it; started
    // here, nothing of theirs signals yet.
    const QList<QPointer<VHttpReply>> queued = m_queued;
    for (const QPointer<VHttpReply>& reply : queued) {
        if (reply)
            reply->startEarly();
    }
    // Transfers not begun yet wait for the time-out curl asked for at once.
    if (!m_timer.isActive() || m_timer.remainingTime() > 0)
        return;
    m_timer.stop();
    // Neither call reads: curl takes a socket's readiness from what it is
    // told here, and the answers wait in the sockets for the event loop.
    int running = 0;
    curl_multi_socket_action(m_multi, CURL_SOCKET_TIMEOUT, 0, &running);
    QList<int> writable;
    for (auto it = m_sockets.cbegin(); it != m_sockets.cend(); ++it) {
        if (!it->write || !it->write->isEnabled())
            continue;
        pollfd p{it.key(), POLLOUT, 0};
        if (poll(&p, 1, 0) == 1 && (p.revents & POLLOUT) && !(p.revents & (POLLERR | POLLHUP)))
            writable.append(it.key());
    }
    for (int fd : qAsConst(writable))
        curl_multi_socket_action(m_multi, curl_socket_t(fd), CURL_CSELECT_OUT, &running);
    // What ended or comes next (a refused connection, the next step) is
    // taken up at the event loop's next turn.
    kick();
}

int VCurlMulti::onSocket(CURL*, int fd, int what, void* self, void*)
{
    auto* multi = static_cast<VCurlMulti*>(self);
    Socket& s = multi->m_sockets[fd];
    const bool wantRead = what == CURL_POLL_IN || what == CURL_POLL_INOUT;
    const bool wantWrite = what == CURL_POLL_OUT || what == CURL_POLL_INOUT;
    if (what == CURL_POLL_REMOVE) {
        multi->dropNotifiers(fd);
        return 0;
    }
    if (wantRead && !s.read) {
        s.read = new QSocketNotifier(fd, QSocketNotifier::Read);
        connect(s.read, &QSocketNotifier::activated, multi,
                [multi, fd] { multi->act(fd, CURL_CSELECT_IN); });
    }
    if (wantWrite && !s.write) {
        s.write = new QSocketNotifier(fd, QSocketNotifier::Write);
        connect(s.write, &QSocketNotifier::activated, multi,
                [multi, fd] { multi->act(fd, CURL_CSELECT_OUT); });
    }
    if (s.read)
        s.read->setEnabled(wantRead);
    if (s.write)
        s.write->setEnabled(wantWrite);
    return 0;
}

void VCurlMulti::dropNotifiers(int fd)
{
    const Socket s = m_sockets.take(fd);
    // A notifier may be the one whose signal runs now.
    for (QSocketNotifier* n : {s.read, s.write}) {
        if (!n)
            continue;
        n->setEnabled(false);
        n->disconnect(this);
        n->deleteLater();
    }
}

int VCurlMulti::onTimer(CURLM*, long ms, void* self)
{
    auto* multi = static_cast<VCurlMulti*>(self);
    if (ms < 0)
        multi->m_timer.stop();
    else
        multi->m_timer.start(int(qMin<long>(ms, 1 << 30)));
    return 0;
}

void VCurlMulti::act(int fd, int events)
{
    int running = 0;
    curl_multi_socket_action(m_multi, curl_socket_t(fd), events, &running);
    collect();
}

void VCurlMulti::collect()
{
    QList<QPair<CURL*, CURLcode>> done;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m_multi, &left)) {
        if (msg->msg == CURLMSG_DONE)
            done.append({msg->easy_handle, msg->data.result});
    }
    // Signals only now, with curl off the stack: a slot may abort, delete or
    // start replies, or run an event loop.
    QList<QPointer<VHttpReply>> replies;
    replies.reserve(m_replies.size());
    for (VHttpReply* r : qAsConst(m_replies))
        replies.append(r);
    QSet<CURL*> ending;
    for (const auto& d : qAsConst(done))
        ending.insert(d.first);
    QPointer<VCurlMulti> self(this);
    for (const QPointer<VHttpReply>& r : qAsConst(replies)) {
        // An ending transfer flushes when it ends.
        if (r && !ending.contains(r->m_easy))
            r->flush();
        if (!self)
            return;
    }
    for (const auto& d : qAsConst(done)) {
        VHttpReply* r = m_replies.value(d.first);
        if (r)
            r->transferDone(int(d.second));
        if (!self)
            return;
    }
}
