#include "VEntityList.h"

#include "VTolVaneApp.h"
#include "VTolVaneService.h"

VPeerInfo* VEntityPeer::find(const QString& userId)
{
    if (userId.isEmpty())
        return nullptr;
    VTolVaneApp* app = VTolVaneApp::instance();
    VTolVaneService* service = app ? app->service() : nullptr;
    return service ? service->getPeerInfo(userId, true) : nullptr;
}

VPeerInfo* VEntityPeer::resolve(VPeerInfo* current, const QString& userId)
{
    if (userId.isEmpty())
        return nullptr;
    VPeerInfo* peer = find(userId);
    return peer ? peer : current;
}
