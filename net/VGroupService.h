#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "GroupService": Group chats and their members.
class VGroupService : public VBaseService
{
    Q_OBJECT
public:
    explicit VGroupService(QObject* parent = nullptr);

    QJsonObject addMembers(const QString& token, const QString& userId, const QString& groupId,
                           const QJsonObject& entities, IHttpListener* listener);
    QJsonObject createGroup(const QString& token, const QString& userId, const QJsonObject& row,
                            IHttpListener* listener);
    QJsonObject deleteGroup(const QString& token, const QString& userId, const QString& groupId,
                            const QString& txGroupId, IHttpListener* listener);
    QJsonObject getGroups(const QString& token, const QString& userId, IHttpListener* listener);
    QJsonObject getGroupsByConditions(const QString& token, const QString& userId,
                                      const QString& conditions, IHttpListener* listener);
    QJsonObject getMembers(const QString& token, const QString& userId, const QString& groupId,
                           const QString& conditions, IHttpListener* listener);
    QJsonObject modifyGroup(const QString& token, const QString& userId, const QJsonObject& row,
                            IHttpListener* listener);
    QJsonObject modifyMember(const QString& token, const QString& userId, const QJsonObject& row,
                             IHttpListener* listener);
    int removeMember(const QString& token, const QString& userId, const QString& groupMemberId,
                     IHttpListener* listener);
    int removeMembers(const QString& token, const QString& userId, const QJsonObject& entities,
                      IHttpListener* listener);
};
