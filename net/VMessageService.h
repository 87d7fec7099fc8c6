#pragma once

#include <QMutex>
#include <QObject>
#include <QString>
#include <memory>

class QTimer;
namespace sio {
class Client;
class Message;
}  // namespace sio

// The push channel: announces the signed-in user's desktop presence on the
// push server, keeps it fresh, and turns pushed "sendMessage" events into
// messageAction. socket.io handlers run on the client's network thread.
class VMessageService : public QObject
{
    Q_OBJECT
public:
    explicit VMessageService(QObject* parent = nullptr);
    ~VMessageService() override;

    void connectToServer(const QString& url);
    void registerService(const QString& userId);
    void unregisterService();
    void stopTimers();
    QString url() const;
    QString userId() const;

    // Intervals and protocol, for tests; the defaults are the service's.
    void setIntervals(int reRegisterMs, int connectFailedMs, int reconnectDelayMs,
                      int reconnectDelayMaxMs);
    // Engine.IO 3 (socket.io 2, the default) or 4 (socket.io 3 and 4).
    void setEngineIoVersion(int version);

    // The fields of one pushed payload, or false when it is dropped.
    static bool parsePush(const sio::Message& payload, QString* senderId, QString* peerId,
                          QString* code, QString* message);

signals:
    void messageAction(QString senderId, QString peerId, QString code, QString message);
    void connectSuccess();
    void connectFailed();
    void resetConnFailedTimer();
    void stopConnFailedTimer();

public slots:
    void timerService();
    void connectToServerFailed();
    void onResetConnFailedTimer();
    void onStopConnFailedTimer();

private:
    void installHandlers();
    void emitPresence(const char* event, const QString& userId);
    // Announces the registered user again; never stores an id, so a sign-out
    // on the GUI thread cannot be undone by a late re-announcement.
    void reRegister();

    mutable QMutex m_mutex;
    // Orders the presence events of both threads: no announcement follows
    // the withdrawal of the same id.
    QRecursiveMutex m_presenceMutex;
    QString m_userId;
    QString m_url;
    std::unique_ptr<sio::Client> m_client;
    QTimer* m_reRegisterTimer = nullptr;
    QTimer* m_connectFailedTimer = nullptr;
    int m_reRegisterMs = 10000;
    int m_connectFailedMs = 25000;
    int m_reconnectDelayMs = 3000;
    int m_reconnectDelayMaxMs = 10000;
};
