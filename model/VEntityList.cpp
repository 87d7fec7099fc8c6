/*
 * Turns user ids into shared peers through the registered host; an empty id gives null without
 * asking the host.
 */
#include "VEntityList.h"

#include "VEntityHost.h"

VPeerInfo* VEntityPeer::find(const QString& userId)
{
    if (userId.isEmpty())
        return nullptr;
    VEntityHost* host = VEntityHost::instance();
    return host ? host->sharedPeer(userId) : nullptr;
}

VPeerInfo* VEntityPeer::resolve(VPeerInfo* current, const QString& userId)
{
    if (userId.isEmpty())
        return nullptr;
    VPeerInfo* peer = find(userId);
    return peer ? peer : current;
}
