#include "VMessageApplyService.h"

#include "VServiceReply.h"

VMessageApplyService::VMessageApplyService(QObject* parent) : VBaseService(parent) {}

int VMessageApplyService::closeChatAV_1(const QString& token, const QString& userId,
                                        const QString& chatAVId, const QJsonObject& params,
                                        IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("chatAVId"), chatAVId},
                           {QStringLiteral("params"), params}};
    return VServiceReply::code(this, QStringLiteral("closeChatAV_1"), body, listener,
                               VServiceReply::Integer, VServiceReply::ErrorText);
}

int VMessageApplyService::closeMessageApplyAll(const QString& token, const QString& userId,
                                               const QString& chatRoomId, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("chatRoomId"), chatRoomId}};
    return VServiceReply::code(this, QStringLiteral("closeMessageApplyAll"), body, listener,
                               VServiceReply::Integer, VServiceReply::ErrorText);
}

QJsonObject VMessageApplyService::getMessageApply(const QString& token, const QString& userId,
                                                  const QString& conditions,
                                                  IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getMessageApply"), body, listener,
                               VServiceReply::Exact, VServiceReply::ErrorText);
}

QJsonObject VMessageApplyService::getMessageApply_1(const QString& token, const QString& userId,
                                                    const QString& conditions,
                                                    IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getMessageApply_1"), body, listener,
                               VServiceReply::Exact, VServiceReply::ErrorText);
}

QJsonObject VMessageApplyService::receiveMessageApply(const QString& token, const QString& userId,
                                                      const QString& applyId, int state,
                                                      IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("applyId"), applyId},
                           {QStringLiteral("state"), state}};
    return VServiceReply::data(this, QStringLiteral("receiveMessageApply"), body, listener,
                               VServiceReply::Exact, VServiceReply::ErrorText);
}

int VMessageApplyService::sendMessageApplyNotice(const QString& token, const QString& userId,
                                                 const QString& chatRoomId, int applyType,
                                                 IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("chatRoomId"), chatRoomId},
                           {QStringLiteral("applyType"), applyType}};
    return VServiceReply::code(this, QStringLiteral("sendMessageApplyNotice"), body, listener,
                               VServiceReply::Integer, VServiceReply::ErrorText);
}

int VMessageApplyService::sendMessageApply_1(const QString& token, const QString& userId,
                                             const QString& txUserId, const QString& chatRoomId,
                                             int applyType, const QJsonObject& entities,
                                             IHttpListener* listener)
{
    const QJsonObject body{
        {QStringLiteral("token"), token},         {QStringLiteral("userId"), userId},
        {QStringLiteral("txUserId"), txUserId},   {QStringLiteral("chatRoomId"), chatRoomId},
        {QStringLiteral("applyType"), applyType}, {QStringLiteral("entities"), entities}};
    return VServiceReply::code(this, QStringLiteral("sendMessageApply_1"), body, listener,
                               VServiceReply::Integer, VServiceReply::ErrorText);
}
