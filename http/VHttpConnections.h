#pragma once

#include <functional>

#include <QHash>
#include <QList>
#include <QObject>

class QAbstractSocket;
class QUrl;

// The connections of one thread's HTTP replies, per scheme, host and port: at
// most PerHost open to one peer (a further reply waits for one to free), and
// the kept-alive ones idle until the next request to that peer.
class VHttpConnections : public QObject
{
    Q_OBJECT
public:
    static const int PerHost = 6;

    explicit VHttpConnections(QObject* parent = nullptr);
    ~VHttpConnections() override;

    static QByteArray key(const QUrl& url);

    // Calls ready, at once or when a connection to key frees, with an idle
    // connection (now owned by the caller) or with null: then the caller opens
    // its own, counted until it is released.
    void acquire(const QByteArray& key, QObject* waiter,
                 std::function<void(QAbstractSocket*)> ready);
    // Forgets waiter's wait, if it waits.
    void cancel(QObject* waiter);
    // Ends the caller's use of socket: kept idle when keep and it is still
    // open with nothing unread, closed otherwise.
    void release(const QByteArray& key, QAbstractSocket* socket, bool keep);
    // Closes socket but keeps its place for a new connection of the same caller.
    static void discard(QAbstractSocket* socket);

    int idleCount() const;

private:
    struct Waiter
    {
        QByteArray key;
        QObject* waiter;
        std::function<void(QAbstractSocket*)> ready;
    };
    void dropIdle(QAbstractSocket* socket);
    void scheduleDispatch();
    void dispatch();
    static void close(QAbstractSocket* socket);

    QHash<QByteArray, int> m_open;
    QHash<QByteArray, QList<QAbstractSocket*>> m_idle;
    QList<Waiter> m_waiting;
    bool m_dispatchQueued = false;
};
