#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "VerifyApplyService": Verification requests between users: friend requests, invitations into
// groups and projects, company applications.
class VVerifyApplyService : public VBaseService
{
    Q_OBJECT
public:
    explicit VVerifyApplyService(QObject* parent = nullptr);

    QJsonObject getVerifyApply(const QString& token, const QString& userId,
                               const QString& conditions, IHttpListener* listener);
    int modifyVerifyApply(const QString& token, const QString& userId, const QJsonObject& row,
                          IHttpListener* listener);
    int receiveVerifyApply(const QString& token, const QString& userId,
                           const QString& verifyApplyId, int state, IHttpListener* listener);
    int sendProjectVerifyApply(const QString& token, const QString& userId,
                               const QString& projectId, const QString& projectTXGroupId,
                               const QString& projectGroupIds,
                               const QString& projectGroupTXGroupIds,
                               const QString& projectGroupNames, const QString& userIds,
                               const QString& userTXUserIds, const QString& message,
                               IHttpListener* listener);
    int sendVerifyApply(const QString& token, const QString& userId, int applyType,
                        const QString& senderPeerId, const QString& senderPeerTXId,
                        const QString& receivePeerId, const QString& receivePeerTXId,
                        const QString& message, IHttpListener* listener);
};
