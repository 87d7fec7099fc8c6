#pragma once

#include <QHash>
#include <QObject>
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
    ~VCurlMulti() override;

    bool add(VHttpReply* reply, CURL* easy);
    void remove(CURL* easy);
    // Lets curl go on after a transfer was unpaused or its time-out changed.
    void kick();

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
    void collect();

    CURLM* m_multi = nullptr;
    QTimer m_timer;
    QHash<int, Socket> m_sockets;
    QHash<CURL*, VHttpReply*> m_replies;
};
