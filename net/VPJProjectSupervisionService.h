#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "PJProjectSupervisionService": Supervision records of a project.
class VPJProjectSupervisionService : public VBaseService
{
    Q_OBJECT
public:
    explicit VPJProjectSupervisionService(QObject* parent = nullptr);

    QJsonObject createProjectSupervision(const QString& token, const QString& userId,
                                         const QString& projectId, const QJsonObject& row,
                                         const QJsonObject& suite, IHttpListener* listener);
    QJsonObject deleteProjectSupervision(const QString& token, const QString& userId,
                                         const QString& projectId, const QString& id,
                                         IHttpListener* listener);
    QJsonObject getProjectSupervisionInfo(const QString& token, const QString& userId,
                                          const QString& projectId, const QString& id,
                                          IHttpListener* listener);
    QJsonObject getProjectSupervisionList(const QString& token, const QString& userId,
                                          const QString& projectId, const QString& conditions,
                                          IHttpListener* listener);
    QJsonObject getProjectSupervisionListCount(const QString& token, const QString& userId,
                                               const QString& projectId, const QString& conditions,
                                               IHttpListener* listener);
    QJsonObject modifyProjectSupervision(const QString& token, const QString& userId,
                                         const QString& projectId, const QString& id,
                                         const QJsonObject& row, const QJsonObject& suite,
                                         IHttpListener* listener);
};
