#include "VDictionaryService.h"

#include "VServiceReply.h"

VDictionaryService::VDictionaryService(QObject* parent) : VBaseService(parent) {}

QJsonObject VDictionaryService::getDictionariesByConditions(const QString& token,
                                                            const QString& userId,
                                                            const QString& conditions,
                                                            IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getDictionariesByConditions"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}
