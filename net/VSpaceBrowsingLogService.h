#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "SpaceBrowsingLogService": Who browsed a space.
class VSpaceBrowsingLogService : public VBaseService
{
    Q_OBJECT
public:
    explicit VSpaceBrowsingLogService(QObject* parent = nullptr);

    QJsonObject getSpaceBrowsingLogs(const QString& token, const QString& userId,
                                     const QString& spaceId, const QString& conditions,
                                     const QString& userConditions, IHttpListener* listener);
};
