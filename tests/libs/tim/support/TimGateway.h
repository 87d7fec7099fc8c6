#pragma once
// The instant-messaging gateway of a private emulator instance for one test:
// its WebSocket address, signatures and the gateway's control routes.

#include <QJsonObject>
#include <QString>

#include "TestEmulator.h"

class TimGateway
{
public:
    // Starts the emulator with the demo data unless another fixture is named.
    bool start(const QString& fixture = QStringLiteral("demo.json"));
    void stop() { m_emu.stop(); }
    int port() const { return m_emu.port(); }
    // "ws://127.0.0.1:<port>/im"
    QByteArray url() const;
    // The gateway over TLS too, with a certificate for 127.0.0.1 made now in
    // folder: "gateway.pem" (the one to trust) and "stranger.pem" (signed by
    // nobody the gateway knows). Gives the TLS port, or 0.
    int startTls(const QString& folder);
    // A fresh valid signature for an identifier, without the service's sign-in.
    QString sign(const QString& identifier);
    // The service's sign-in: the reply's "Data" ({"TXUserId", "SIG", ...}).
    QJsonObject serviceLogin(const QString& account, const QString& password);
    // One control call under /__control; ok tells whether it answered 200.
    QJsonObject control(const QByteArray& verb, const QString& path,
                        const QJsonObject& body = QJsonObject(), bool* ok = nullptr);
    QString lastError() const { return m_emu.lastError(); }

private:
    TestEmulator m_emu;
};
