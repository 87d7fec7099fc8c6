#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "PJProjectSignService": Sign-ins on a project.
class VPJProjectSignService : public VBaseService
{
    Q_OBJECT
public:
    explicit VPJProjectSignService(QObject* parent = nullptr);

    QJsonObject cancelProjectSign(const QString& token, const QString& userId,
                                  const QString& projectId, const QString& id,
                                  IHttpListener* listener);
    QJsonObject createProjectSign(const QString& token, const QString& userId,
                                  const QString& projectId, const QJsonObject& row,
                                  IHttpListener* listener);
    QJsonObject setProjectSignRemind(const QString& token, const QString& userId,
                                     const QString& projectId, const QString& conditions,
                                     int isRemind, IHttpListener* listener);
};
