#include "VNetworkDBService.h"

#include "VMessageService.h"

VNetworkDBService::VNetworkDBService() : m_messageService(new VMessageService) {}

VNetworkDBService::~VNetworkDBService()
{
    delete m_messageService;
}

void VNetworkDBService::setServer(VTolVaneUser* user, const QString& version)
{
    m_user = user;
    m_version = version;
}

void VNetworkDBService::teardown()
{
    m_messageService->stopTimers();
}

VMessageService* VNetworkDBService::getMessageService() const
{
    return m_messageService;
}

VTolVaneUser* VNetworkDBService::user() const
{
    return m_user;
}

QString VNetworkDBService::version() const
{
    return m_version;
}
