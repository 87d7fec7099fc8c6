#include "VVerifyApplyService.h"

VVerifyApplyService::VVerifyApplyService(QObject* parent) : VBaseService(parent) {}
