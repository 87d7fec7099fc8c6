#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <functional>

class QTcpSocket;
class QTimer;
class VHttpJsonListener;

// Base of every flow: the request time-out, the retry budget, the
// classification of network failures with its reachability probe, the
// network-error log record and the handling of late answers.
class VBaseFlow : public QObject
{
    Q_OBJECT
public:
    enum
    {
        DefaultRequestTimeout = 30000,
        DefaultProbeTimeout = 1000,
        DefaultRetries = 2
    };
    // Client codes a flow reports.
    enum
    {
        TimeoutCode = 991,
        LateAnswerCode = 997,
        NotLoginedCode = 2001
    };
    // classifyNetworkError results.
    enum
    {
        TransientError = 0,
        FinalError = 1,
        NetworkDown = 2
    };

    explicit VBaseFlow(QObject* parent = nullptr);

    void setRequestTimeout(int ms);
    int requestTimeout() const;
    void setProbeTimeout(int ms);
    int probeTimeout() const;
    int retriesLeft() const;

    // Connects the request timer to member of receiver (SLOT text form) and starts it.
    void startTimeout(QObject* receiver, const char* member);
    void stopTimeout();

    static bool isFinalNetworkError(int code);
    // The probe runs without blocking; done gets 1 final, 0 transient with
    // the server reachable, 2 network down.
    void classifyNetworkError(int code, std::function<void(int)> done);
    // TCP reachability of host (empty: the default web host). The port is
    // the one in host, else the scheme's (443 for https), else 80.
    void isNetworkAvailable(const QString& host, std::function<void(bool)> done);
    // port 0: the port of host as above.
    void checkNetwork(const QString& host, quint16 port, std::function<void(bool)> done);
    // Host name and port that a probe of host connects to.
    static void probeTarget(const QString& host, QString* name, quint16* port);
    static QString stripUrlScheme(QString url);

    void logNetworkError(QJsonObject& record, int code, QString error, QByteArray data);
    void writeNetworkErrorLog(QJsonObject& record);

protected:
    // The retry step of a network failure: done(true) when the request is to
    // be sent again (a retry is then used up), done(false) when the failure
    // is reported. Retries need a transient failure, a reachable server,
    // retries left and a signed-in user; no probe runs when the last two fail.
    // signedIn is asked before the probe and again when it ends: a sign-out
    // while it runs leaves nothing to send again.
    void checkRetry(int code, std::function<bool()> signedIn, std::function<void(bool)> done);
    // Called whenever the flow's queue runs empty.
    void resetRetries();
    // The debug line of a late answer (997); nothing else happens with it.
    static void logLateAnswer(const char* function, const QByteArray& data);
    // On a time-out: cancels only the listener's request in flight, never
    // other requests of the same service.
    static void cancelRequest(VHttpJsonListener* listener);

    QTimer* requestTimer;
    int m_retriesLeft = DefaultRetries;
    QTcpSocket* probeSocket;

private slots:
    void onConnected();
    void onConnectError(QAbstractSocket::SocketError socketError);
    void onConnectTimeout();

private:
    void finishProbe(bool reachable);

    QTimer* m_probeTimer;
    std::function<void(bool)> m_probeDone;
    int m_requestTimeout = DefaultRequestTimeout;
    int m_probeTimeout = DefaultProbeTimeout;
};
