#include "VGroupService.h"

VGroupService::VGroupService(QObject* parent) : VBaseService(parent) {}
