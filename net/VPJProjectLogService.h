#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "PJProjectLogService": The log of a project.
class VPJProjectLogService : public VBaseService
{
    Q_OBJECT
public:
    explicit VPJProjectLogService(QObject* parent = nullptr);

    QJsonObject getProjectLogList(const QString& token, const QString& userId,
                                  const QString& projectId, const QString& conditions,
                                  IHttpListener* listener);
};
