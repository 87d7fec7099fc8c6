/*
 * Gives a test its own gateway by passing calls on to a single TestEmulator, so start has to
 * succeed before the rest is of use. startTls does more than pass on: it makes certificates with
 * the openssl command line tool and hands one pair to the gateway through control.
 */
#include "TimGateway.h"

#include <QFile>
#include <QProcess>

bool TimGateway::start(const QString& fixture)
{
    return m_emu.start(fixture);
}

QByteArray TimGateway::url() const
{
    return m_emu.gatewayUrl().toLatin1();
}

// Makes two self-signed certificates, each with its own key, and posts only the gateway pair.
// Being self-signed, each is its own authority: a client that trusts gateway.pem can verify the
// gateway, one that trusts stranger.pem cannot. An openssl that is absent, fails or takes over 15
// seconds, an unreadable file and a refused control call all give 0.
int TimGateway::startTls(const QString& folder)
{
    for (const QString& name : {QStringLiteral("gateway"), QStringLiteral("stranger")}) {
        const QStringList args{QStringLiteral("req"),
                               QStringLiteral("-x509"),
                               QStringLiteral("-newkey"),
                               QStringLiteral("ec"),
                               QStringLiteral("-pkeyopt"),
                               QStringLiteral("ec_paramgen_curve:prime256v1"),
                               QStringLiteral("-nodes"),
                               QStringLiteral("-days"),
                               QStringLiteral("1"),
                               QStringLiteral("-subj"),
                               QStringLiteral("/CN=tolvane test ") + name,
                               QStringLiteral("-addext"),
                               QStringLiteral("subjectAltName=IP:127.0.0.1"),
                               QStringLiteral("-keyout"),
                               folder + QLatin1Char('/') + name + QStringLiteral(".key"),
                               QStringLiteral("-out"),
                               folder + QLatin1Char('/') + name + QStringLiteral(".pem")};
        QProcess openssl;
        // Errors of openssl show up in the test's own output, while its standard output is
        // dropped.
        openssl.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        openssl.setStandardOutputFile(QProcess::nullDevice());
        openssl.start(QStringLiteral("openssl"), args);
        if (!openssl.waitForFinished(15000) || openssl.exitCode() != 0)
            return 0;
    }
    QFile cert(folder + QStringLiteral("/gateway.pem"));
    QFile key(folder + QStringLiteral("/gateway.key"));
    if (!cert.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
        return 0;
    bool ok = false;
    const QJsonObject r =
        control("POST", QStringLiteral("/gateway/tls"),
                QJsonObject{{QStringLiteral("cert"), QString::fromLatin1(cert.readAll())},
                            {QStringLiteral("key"), QString::fromLatin1(key.readAll())}},
                &ok);
    // A reply without a port also ends as 0, because toInt falls back to 0 for a value that is not
    // there.
    return ok ? r.value(QStringLiteral("port")).toInt() : 0;
}

QString TimGateway::sign(const QString& identifier)
{
    return m_emu.gatewaySignature(identifier);
}

QJsonObject TimGateway::serviceLogin(const QString& account, const QString& password)
{
    const QJsonObject body{{QStringLiteral("account"), account},
                           {QStringLiteral("password"), password},
                           {QStringLiteral("deviceType"), 3},
                           {QStringLiteral("appKind"), 6},
                           {QStringLiteral("params"),
                            QJsonObject{{QStringLiteral("Version"), QStringLiteral("1.3.9.342")},
                                        {QStringLiteral("AreaCode"), QStringLiteral("86")}}}};
    // A reply without an object under "Data" gives an empty object, so callers have to look at the
    // fields they need.
    return m_emu.call(QStringLiteral("UserService"), QStringLiteral("loginByAccount_2"), body)
        .value(QStringLiteral("Data"))
        .toObject();
}

QJsonObject TimGateway::control(const QByteArray& verb, const QString& path,
                                const QJsonObject& body, bool* ok)
{
    return m_emu.control(verb, path, body, ok);
}
