#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "PJProjectPostService": Posts of a project.
class VPJProjectPostService : public VBaseService
{
    Q_OBJECT
public:
    explicit VPJProjectPostService(QObject* parent = nullptr);

    QJsonObject createProjectPost(const QString& token, const QString& userId,
                                  const QString& projectId, const QJsonObject& row,
                                  IHttpListener* listener);
    QJsonObject deleteProjectPost(const QString& token, const QString& userId,
                                  const QString& projectId, const QString& id,
                                  IHttpListener* listener);
    QJsonObject getProjectPostList(const QString& token, const QString& userId,
                                   const QString& projectId, const QString& conditions,
                                   IHttpListener* listener);
};
