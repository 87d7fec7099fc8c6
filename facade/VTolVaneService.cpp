#include "VTolVaneService.h"

#include <QJsonObject>

VTolVaneService::VTolVaneService(QObject* parent) : QObject(parent) {}

void VTolVaneService::setupServices(VTolVaneUser* user, VChatSdk* chatSdk, VChatAgent* chatAgent,
                                    VNetworkDBService* networkDBService,
                                    VLocalDBService* localDBService, VCloudApp* cloudApp,
                                    VServiceUrl* serviceUrl, VDictionary* dictionary)
{
    m_user = user;
    m_chatSdk = chatSdk;
    m_chatAgent = chatAgent;
    m_networkDBService = networkDBService;
    m_localDBService = localDBService;
    m_cloudApp = cloudApp;
    m_serviceUrl = serviceUrl;
    m_dictionary = dictionary;
}

int VTolVaneService::login()
{
    return 0;
}

bool VTolVaneService::logout(bool)
{
    return true;
}
