#include "VSystemSettingService.h"

VSystemSettingService::VSystemSettingService(QObject* parent) : VBaseService(parent) {}
