#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "MessageApplyService": Desktop sharing and its applications inside a chat room.
class VMessageApplyService : public VBaseService
{
    Q_OBJECT
public:
    explicit VMessageApplyService(QObject* parent = nullptr);

    int closeChatAV_1(const QString& token, const QString& userId, const QString& chatAVId,
                      const QJsonObject& params, IHttpListener* listener);
    int closeMessageApplyAll(const QString& token, const QString& userId, const QString& chatRoomId,
                             IHttpListener* listener);
    QJsonObject getMessageApply(const QString& token, const QString& userId,
                                const QString& conditions, IHttpListener* listener);
    QJsonObject getMessageApply_1(const QString& token, const QString& userId,
                                  const QString& conditions, IHttpListener* listener);
    QJsonObject receiveMessageApply(const QString& token, const QString& userId,
                                    const QString& applyId, int state, IHttpListener* listener);
    int sendMessageApplyNotice(const QString& token, const QString& userId,
                               const QString& chatRoomId, int applyType, IHttpListener* listener);
    int sendMessageApply_1(const QString& token, const QString& userId, const QString& txUserId,
                           const QString& chatRoomId, int applyType, const QJsonObject& entities,
                           IHttpListener* listener);
};
