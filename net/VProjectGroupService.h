#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "ProjectGroupService": Groups of a project and their members.
class VProjectGroupService : public VBaseService
{
    Q_OBJECT
public:
    explicit VProjectGroupService(QObject* parent = nullptr);

    QJsonObject addProjectGroup(const QString& token, const QString& userId,
                                const QString& projectId, const QJsonObject& row,
                                IHttpListener* listener);
    QJsonObject getProjectGroupMembers(const QString& token, const QString& userId,
                                       const QString& projectId, const QString& conditions,
                                       IHttpListener* listener);
    QJsonObject getProjectGroups(const QString& token, const QString& userId,
                                 const QString& projectId, const QString& conditions,
                                 IHttpListener* listener);
    QJsonObject getProjectGroupsByConditions(const QString& token, const QString& userId,
                                             const QString& conditions, IHttpListener* listener);
    QJsonObject modifyProjectGroup(const QString& token, const QString& userId,
                                   const QString& projectId, const QJsonObject& row,
                                   IHttpListener* listener);
    QJsonObject modifyProjectGroupItemIndex(const QString& token, const QString& userId,
                                            const QJsonObject& projectGroupRow1,
                                            const QJsonObject& projectGroupRow2,
                                            IHttpListener* listener);
    QJsonObject modifyProjectGroupMember(const QString& token, const QString& userId,
                                         const QJsonObject& row, IHttpListener* listener);
    QJsonObject removeProjectGroup(const QString& token, const QString& userId,
                                   const QString& projectId, const QString& projectGroupId,
                                   const QString& projectGroupTXId, IHttpListener* listener);
    int removeProjectGroupMembers(const QString& token, const QString& userId,
                                  const QJsonObject& entities, IHttpListener* listener);
};
