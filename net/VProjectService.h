#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "ProjectService": Projects and the signed-in user's own settings inside a project.
class VProjectService : public VBaseService
{
    Q_OBJECT
public:
    explicit VProjectService(QObject* parent = nullptr);

    QJsonObject checkProjectByCondition(const QString& token, const QString& userId,
                                        const QJsonObject& condition, IHttpListener* listener);
    QJsonObject checkProjectData(const QString& token, const QString& userId,
                                 const QString& projectId, IHttpListener* listener);
    QJsonObject createProject(const QString& token, const QString& userId, const QJsonObject& suite,
                              IHttpListener* listener);
    QJsonObject getMyProjectInfo(const QString& token, const QString& userId,
                                 const QString& projectId, IHttpListener* listener);
    QJsonObject getProjectsByConditions(const QString& token, const QString& userId,
                                        const QString& conditions, IHttpListener* listener);
    QJsonObject getProjectsByConditions_1(const QString& token, const QString& userId,
                                          const QString& conditions, IHttpListener* listener);
    QJsonObject getProjects_2(const QString& token, const QString& userId,
                              const QString& conditions, IHttpListener* listener);
    QJsonObject getProjects_3(const QString& token, const QString& userId,
                              const QString& conditions, IHttpListener* listener);
    QJsonObject modifyProject(const QString& token, const QString& userId, const QJsonObject& row,
                              IHttpListener* listener);
    QJsonObject modifyProjectMemberSetting(const QString& token, const QString& userId,
                                           const QString& projectId, const QJsonObject& row,
                                           IHttpListener* listener);
    QJsonObject modifyProjectSuperAdmin(const QString& token, const QString& userId,
                                        const QString& projectId, const QString& superAdminId,
                                        IHttpListener* listener);
    QJsonObject modifyProject_1(const QString& token, const QString& userId,
                                const QString& projectId, const QJsonObject& suite,
                                IHttpListener* listener);
    QJsonObject removeProject(const QString& token, const QString& userId, const QString& projectId,
                              IHttpListener* listener);
};
