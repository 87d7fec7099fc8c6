#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "SystemSettingService": System settings of the service.
class VSystemSettingService : public VBaseService
{
    Q_OBJECT
public:
    explicit VSystemSettingService(QObject* parent = nullptr);

    QJsonObject getSystemSetting(const QString& conditions, IHttpListener* listener);
};
