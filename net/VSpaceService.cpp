#include "VSpaceService.h"

#include "VServiceReply.h"

VSpaceService::VSpaceService(QObject* parent) : VBaseService(parent) {}

QJsonObject VSpaceService::getMemberSpaces(const QString& token, const QString& userId,
                                           const QString& conditions, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getMemberSpaces"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}
