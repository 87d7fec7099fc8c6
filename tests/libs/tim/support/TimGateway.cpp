#include "TimGateway.h"

bool TimGateway::start(const QString& fixture)
{
    return m_emu.start(fixture);
}

QByteArray TimGateway::url() const
{
    return m_emu.gatewayUrl().toLatin1();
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
    return m_emu.call(QStringLiteral("UserService"), QStringLiteral("loginByAccount_2"), body)
        .value(QStringLiteral("Data"))
        .toObject();
}

QJsonObject TimGateway::control(const QByteArray& verb, const QString& path,
                                const QJsonObject& body, bool* ok)
{
    return m_emu.control(verb, path, body, ok);
}
