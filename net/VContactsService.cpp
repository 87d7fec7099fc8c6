#include "VContactsService.h"

#include "VServiceReply.h"

VContactsService::VContactsService(QObject* parent) : VBaseService(parent) {}

QJsonObject VContactsService::getContacts(const QString& token, const QString& userId,
                                          const QString& conditions, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getContacts"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VContactsService::modifyContact(const QString& token, const QString& userId,
                                            const QJsonObject& row, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("row"), row}};
    return VServiceReply::data(this, QStringLiteral("modifyContact"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VContactsService::removeContact(const QString& token, const QString& userId,
                                            const QString& contactId, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("contactId"), contactId}};
    return VServiceReply::data(this, QStringLiteral("removeContact"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}
