#include "VTolVaneService.h"

#include <QDebug>
#include <QJsonObject>

#include "VPeerInfo.h"
#include "VTolVaneApp.h"
#include "VTolVaneUser.h"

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

VPeerInfo* VTolVaneService::getPeerInfo(QString id, bool autoCreate)
{
    if (id.isEmpty()) {
        qDebug() << "VTolVaneService::getPeerInfo"
                 << "empty id";
        return nullptr;
    }
    VTolVaneUser* user = m_user ? m_user : VTolVaneApp::instance()->user();
    if (user && user->id() == id)
        return user;
    VPeerInfo* peer = m_peers.value(id);
    if (!peer && autoCreate) {
        peer = new VPeerInfo(this);
        if (user)
            peer->setLoginAccount(user->loginAccount());
        peer->setId(id);
        m_peers.insert(id, peer);
    }
    return peer;
}
