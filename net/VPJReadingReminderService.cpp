#include "VPJReadingReminderService.h"

#include "VServiceReply.h"

VPJReadingReminderService::VPJReadingReminderService(QObject* parent) : VBaseService(parent) {}
