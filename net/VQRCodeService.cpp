#include "VQRCodeService.h"

VQRCodeService::VQRCodeService(QObject* parent) : VBaseService(parent) {}
