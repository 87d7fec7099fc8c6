#include "VBlackContactsService.h"

#include "VServiceReply.h"

VBlackContactsService::VBlackContactsService(QObject* parent) : VBaseService(parent) {}

QJsonObject VBlackContactsService::addBlackContact(const QString& token, const QString& userId,
                                                   const QJsonObject& row, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("row"), row}};
    return VServiceReply::data(this, QStringLiteral("addBlackContact"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VBlackContactsService::getBlackContacts(const QString& token, const QString& userId,
                                                    const QString& conditions,
                                                    IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getBlackContacts"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VBlackContactsService::removeBlackContact(const QString& token, const QString& userId,
                                                      const QString& blackUserId,
                                                      IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("blackUserId"), blackUserId}};
    return VServiceReply::data(this, QStringLiteral("removeBlackContact"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}
