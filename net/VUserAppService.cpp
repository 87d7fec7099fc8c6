#include "VUserAppService.h"

#include "VServiceReply.h"

VUserAppService::VUserAppService(QObject* parent) : VBaseService(parent) {}
