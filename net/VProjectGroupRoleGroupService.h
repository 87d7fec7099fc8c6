#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "ProjectGroupRoleGroupService": Role groups of project members.
class VProjectGroupRoleGroupService : public VBaseService
{
    Q_OBJECT
public:
    explicit VProjectGroupRoleGroupService(QObject* parent = nullptr);

    QJsonObject getProjectMemberTypeByUser(const QString& token, const QString& userId,
                                           const QString& projectId, IHttpListener* listener);
};
