#include "VDVProductFileService.h"

VDVProductFileService::VDVProductFileService(QObject* parent) : VBaseService(parent) {}
