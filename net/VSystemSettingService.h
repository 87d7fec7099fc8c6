#pragma once

#include "VBaseService.h"

// The server's "SystemSettingService": system settings.
class VSystemSettingService : public VBaseService
{
    Q_OBJECT
public:
    explicit VSystemSettingService(QObject* parent = nullptr);
};
