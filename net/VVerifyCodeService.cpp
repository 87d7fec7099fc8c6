#include "VVerifyCodeService.h"

VVerifyCodeService::VVerifyCodeService(QObject* parent) : VBaseService(parent) {}
