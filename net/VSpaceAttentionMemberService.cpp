#include "VSpaceAttentionMemberService.h"

#include "VServiceReply.h"

VSpaceAttentionMemberService::VSpaceAttentionMemberService(QObject* parent) : VBaseService(parent)
{
}

QJsonObject VSpaceAttentionMemberService::getUserAttentionSpaces_1(const QString& token,
                                                                   const QString& userId,
                                                                   int sourceType,
                                                                   const QString& conditions,
                                                                   IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("sourceType"), sourceType},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getUserAttentionSpaces_1"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VSpaceAttentionMemberService::removeSpaceAttention_1(const QString& token,
                                                                 const QString& userId,
                                                                 int sourceType,
                                                                 const QString& spaceId,
                                                                 IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("sourceType"), sourceType},
                           {QStringLiteral("spaceId"), spaceId}};
    return VServiceReply::data(this, QStringLiteral("removeSpaceAttention_1"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}
