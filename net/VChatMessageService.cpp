#include "VChatMessageService.h"

#include "VServiceReply.h"

VChatMessageService::VChatMessageService(QObject* parent) : VBaseService(parent) {}

QJsonObject VChatMessageService::getChatMessageIndex(const QString& token, const QString& userId,
                                                     int peerType, const QString& peerId,
                                                     const QString& beginDate,
                                                     IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("peerType"), peerType},
                           {QStringLiteral("peerId"), peerId},
                           {QStringLiteral("beginDate"), beginDate}};
    return VServiceReply::data(this, QStringLiteral("getChatMessageIndex"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

QString VChatMessageService::getChatRoom(const QString& token, const QString& userId, int peerType,
                                         const QString& peerId, IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("peerId"), peerId},
                           {QStringLiteral("peerType"), peerType}};
    const QJsonObject row =
        VServiceReply::firstRow(this, QStringLiteral("getChatRoom"), body, listener,
                                VServiceReply::Exact, VServiceReply::WholeReply);
    return row.value(QStringLiteral("Id")).toVariant().toString();
}

QJsonObject VChatMessageService::getMessages(const QString& token, const QString& userId,
                                             const QString& chatRoomId, const QString& conditions,
                                             IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("chatRoomId"), chatRoomId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::data(this, QStringLiteral("getMessages"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}

int VChatMessageService::getMessagesCount(const QString& token, const QString& userId,
                                          const QString& chatRoomId, const QString& conditions,
                                          IHttpListener* listener)
{
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("chatRoomId"), chatRoomId},
                           {QStringLiteral("conditions"), conditions}};
    return VServiceReply::count(this, QStringLiteral("getChatMessageCount"), body, listener,
                                VServiceReply::Exact, VServiceReply::WholeReply);
}

QJsonObject VChatMessageService::sendMessage(const QString& token, const QString& userId,
                                             const QString& nickName, const QString& chatRoomId,
                                             int messageType, const QString& message,
                                             IHttpListener* listener)
{
    // Only the unreserved characters of RFC 3986 go as they are.
    const QByteArray encoded = message.toUtf8().toPercentEncoding();
    const QJsonObject body{{QStringLiteral("token"), token},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("nickName"), nickName},
                           {QStringLiteral("chatRoomId"), chatRoomId},
                           {QStringLiteral("messageType"), messageType},
                           {QStringLiteral("message"), QString::fromLatin1(encoded)}};
    return VServiceReply::data(this, QStringLiteral("sendMessage"), body, listener,
                               VServiceReply::Exact, VServiceReply::WholeReply);
}
