#include "VSpaceMemberService.h"

#include "VServiceReply.h"

VSpaceMemberService::VSpaceMemberService(QObject* parent) : VBaseService(parent) {}

QJsonObject VSpaceMemberService::getSpaceMembers(const QString& spaceId, const QString& conditions,
                                                 IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("spaceId"), spaceId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getSpaceMembers"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}
