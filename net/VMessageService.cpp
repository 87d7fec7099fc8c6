#include "VMessageService.h"

VMessageService::VMessageService(QObject* parent) : QObject(parent) {}

void VMessageService::registerService(const QString& userId)
{
    m_userId = userId;
}

void VMessageService::stopTimers() {}
