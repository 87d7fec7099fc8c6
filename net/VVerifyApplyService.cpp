#include "VVerifyApplyService.h"

#include "VServiceReply.h"

VVerifyApplyService::VVerifyApplyService(QObject* parent) : VBaseService(parent) {}

QJsonObject VVerifyApplyService::getVerifyApply(const QString& token, const QString& userId,
                                                const QString& conditions, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getVerifyApply"), body, listener,
                               VServiceReply::Exact, VServiceReply::ErrorText);
}

int VVerifyApplyService::modifyVerifyApply(const QString& token, const QString& userId,
                                           const QJsonObject& row, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("row"), row}};
    return VServiceReply::code(this, QStringLiteral("modifyVerifyApply"), body, listener,
                               VServiceReply::Exact, VServiceReply::ErrorText);
}

int VVerifyApplyService::receiveVerifyApply(const QString& token, const QString& userId,
                                            const QString& verifyApplyId, int state,
                                            IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("verifyApplyId"), verifyApplyId},
                           {QStringLiteral("state"), state}};
    return VServiceReply::code(this, QStringLiteral("receiveVerifyApply"), body, listener,
                               VServiceReply::Exact, VServiceReply::ErrorText);
}

int VVerifyApplyService::sendProjectVerifyApply(
    const QString& token, const QString& userId, const QString& projectId,
    const QString& projectTXGroupId, const QString& projectGroupIds,
    const QString& projectGroupTXGroupIds, const QString& projectGroupNames, const QString& userIds,
    const QString& userTXUserIds, const QString& message, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("projectId"), projectId},
                           {QStringLiteral("projectTXGroupId"), projectTXGroupId},
                           {QStringLiteral("projectGroupIds"), projectGroupIds},
                           {QStringLiteral("projectGroupTXGroupIds"), projectGroupTXGroupIds},
                           {QStringLiteral("projectGroupNames"), projectGroupNames},
                           {QStringLiteral("userIds"), userIds},
                           {QStringLiteral("userTXUserIds"), userTXUserIds},
                           {QStringLiteral("message"), message}};
    return VServiceReply::code(this, QStringLiteral("sendProjectVerifyApply"), body, listener,
                               VServiceReply::Exact, VServiceReply::ErrorText);
}

int VVerifyApplyService::sendVerifyApply(const QString& token, const QString& userId, int applyType,
                                         const QString& senderPeerId, const QString& senderPeerTXId,
                                         const QString& receivePeerId,
                                         const QString& receivePeerTXId, const QString& message,
                                         IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("applyType"), applyType},
                           {QStringLiteral("senderPeerId"), senderPeerId},
                           {QStringLiteral("senderPeerTXId"), senderPeerTXId},
                           {QStringLiteral("receivePeerId"), receivePeerId},
                           {QStringLiteral("receivePeerTXId"), receivePeerTXId},
                           {QStringLiteral("message"), message}};
    return VServiceReply::code(this, QStringLiteral("sendVerifyApply"), body, listener,
                               VServiceReply::Exact, VServiceReply::ErrorText);
}
