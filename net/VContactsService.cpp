#include "VContactsService.h"

VContactsService::VContactsService(QObject* parent) : VBaseService(parent) {}
