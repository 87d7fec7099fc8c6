#pragma once
// A private instance of the instant-messaging gateway for one test, started
// with node on a free loopback port and driven through its control API.

#include <QJsonObject>
#include <QString>

class QProcess;
class QTemporaryDir;

class TimGateway
{
public:
    TimGateway();
    ~TimGateway();
    bool start(const QString& fixture = QString());
    void stop();
    int port() const { return m_port; }
    // "ws://127.0.0.1:<port>/im"
    QByteArray url() const;
    // A fresh valid signature for an identifier.
    QString sign(const QString& identifier);
    // One control call under /__control; ok tells whether it answered 200.
    QJsonObject control(const QByteArray& verb, const QString& path,
                        const QJsonObject& body = QJsonObject(), bool* ok = nullptr);
    QJsonObject post(const QString& path, const QJsonObject& body, bool* ok = nullptr,
                     const QByteArray& verb = "POST");
    // Whether the whole service emulator runs around the gateway (REST included).
    bool hasService() const;
    // The service's sign-in: {"TXUserId", "SIG", ...} of the reply's "Data".
    QJsonObject serviceLogin(const QString& account, const QString& password);
    QString lastError() const { return m_error; }

private:
    QProcess* m_process = nullptr;
    QTemporaryDir* m_dir = nullptr;
    int m_port = 0;
    QString m_error;
};
