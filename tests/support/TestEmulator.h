#pragma once
// A private instance of the local service emulator for one test: started on
// its own free port (so parallel tests never share one), driven through its
// control API, stopped with the object.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QUrl>

class QProcess;
class QTemporaryDir;
class QNetworkAccessManager;

class TestEmulator : public QObject
{
    Q_OBJECT
public:
    explicit TestEmulator(QObject* parent = nullptr);
    ~TestEmulator() override;

    // Starts node with an optional fixture file (a name under
    // tests/emulator/fixtures/ or a path), on a free port or the one given
    // (after stop(), a service restarted on its port). False, with
    // lastError(), on failure.
    bool start(const QString& fixture = QString(), int timeoutMs = 15000, int port = 0);
    // Uses the shared instance of the CTest fixture "emulator" instead of a
    // private one (its port file: TOLVANE_EMULATOR_PORT_FILE).
    bool attachShared();
    void stop();
    bool isRunning() const { return m_port > 0; }

    int port() const { return m_port; }
    // "http://127.0.0.1:<port>/"
    QUrl baseUrl() const;
    QString url(const QString& path) const;
    // The REST base, ending in "/tolvane/services/".
    QString serviceUrl() const;
    // "http://127.0.0.1:<port>", the program's web host.
    QString webHost() const;
    // "ws://127.0.0.1:<port>/im", the instant-messaging gateway.
    QString gatewayUrl() const;

    static QString emulatorDir();
    static QString fixturePath(const QString& name);

    // Control API.
    bool seed(const QJsonObject& data, bool merge = false);
    bool seedFile(const QString& fixture);
    QJsonArray requestLog();
    // Log entries whose path is the REST call <service>/<method>.
    QJsonArray requestsTo(const QString& service, const QString& method);
    // The JSON body a log entry was sent with.
    static QJsonObject requestBody(const QJsonValue& entry);
    bool clearLog();
    // fault: {"action": "delay"|"silence"|"close"|"http500"|"http500Envelope"|
    //         "code"|"notJson"|"reply", "delayMs", "code", "error", "body", "reply",
    //         "status" (of a "reply"), "times", "skip" (calls let through first)}
    bool setFault(const QString& service, const QString& method, const QJsonObject& fault);
    bool clearFaults();
    // Pushes "sendMessage" to a registered user; gives the sockets reached (-1 on error).
    int push(const QString& userId, const QJsonObject& message, const QString& senderId = QString(),
             const QString& peerId = QString());
    bool setPushAck(bool enabled);
    QJsonObject pushLog();
    // A session token for a user of the data set, without a sign-in.
    QString openSession(const QString& userId);
    // A fresh valid gateway signature for an identifier, without a sign-in.
    QString gatewaySignature(const QString& identifier);

    // One REST call straight to the emulator; gives the reply envelope.
    QJsonObject call(const QString& service, const QString& method, const QJsonObject& body);
    // One control call; ok tells whether it answered 200 with JSON.
    QJsonObject control(const QByteArray& verb, const QString& path, const QJsonObject& body = QJsonObject(),
                        bool* ok = nullptr);

    QString lastError() const { return m_lastError; }

private:
    QByteArray request(const QByteArray& verb, const QString& path, const QByteArray& body, int* status,
                       const QByteArray& contentType = "application/json");
    bool waitForPortFile(const QString& file, int timeoutMs);
    bool healthy();

    QProcess* m_process = nullptr;
    QTemporaryDir* m_dir = nullptr;
    QNetworkAccessManager* m_nam = nullptr;
    int m_port = 0;
    QString m_lastError;
};
