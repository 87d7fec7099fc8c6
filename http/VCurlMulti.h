#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

typedef void CURL;
typedef void CURLM;
class QSocketNotifier;
class VHttpReply;

// One libcurl multi handle on the thread of its owner (an access manager),
// driven by that thread's event loop: curl's sockets through socket
// notifiers, its time-outs through a timer. Connections are kept alive and
// reused by the replies it runs, at most PerHost to one host.
class VCurlMulti : public QObject
{
    Q_OBJECT
public:
    static const int PerHost = 6;

    explicit VCurlMulti(QObject* parent = nullptr);
    // libcurl's set-up for the program (its TLS library's with it): once,
    // from any thread, before any other thread uses libcurl; a multi does it
    // when it has not been done.
    static void initGlobal();
    ~VCurlMulti() override;

    bool add(VHttpReply* reply, CURL* easy);
    // A reply made and not started yet, for startQueued.
    void queue(VHttpReply* reply);
    void unqueue(VHttpReply* reply);
    void remove(CURL* easy);
    // Lets curl go on after a transfer was unpaused or its time-out changed.
    void kick();
    // Starts, without the event loop, the transfers added to the multis of
    // the calling thread and not begun yet, and writes their requests on the
    // connections that are up at once (a local server's): the server answers
    // while the thread is busy elsewhere. Answers are read, and replies
    // signal, from the event loop only.
    static void startQueued();

private:
    struct Socket
    {
        QSocketNotifier* read = nullptr;
        QSocketNotifier* write = nullptr;
    };
    static int onSocket(CURL* easy, int fd, int what, void* self, void* socketData);
    static int onTimer(CURLM* multi, long ms, void* self);
    void dropNotifiers(int fd);
    void act(int fd, int events);
    void startOwnQueued();
    void collect();

    CURLM* m_multi = nullptr;
    QTimer m_timer;
    QHash<int, Socket> m_sockets;
    QHash<CURL*, VHttpReply*> m_replies;
    QList<QPointer<VHttpReply>> m_queued;
};
