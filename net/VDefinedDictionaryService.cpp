#include "VDefinedDictionaryService.h"

#include "VServiceReply.h"

VDefinedDictionaryService::VDefinedDictionaryService(QObject* parent) : VBaseService(parent) {}

QJsonObject VDefinedDictionaryService::createDefinedDictionary(const QString& token,
                                                               const QString& userId,
                                                               const QString& companyId,
                                                               const QJsonObject& row,
                                                               IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("companyId"), companyId},
                           {QStringLiteral("row"), row}};
    return VServiceReply::data(this, QStringLiteral("createDefinedDictionary"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VDefinedDictionaryService::getDefinedDictionaryByConditions(const QString& token,
                                                                        const QString& userId,
                                                                        const QString& companyId,
                                                                        const QString& conditions,
                                                                        IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("companyId"), companyId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getDefinedDictionaryByConditions"), body,
                               listener, VServiceReply::Exact, VServiceReply::WholeReply);
}
