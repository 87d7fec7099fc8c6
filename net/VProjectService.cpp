#include "VProjectService.h"

VProjectService::VProjectService(QObject* parent) : VBaseService(parent) {}
