#pragma once

#include "PeerHost.h"
#include "VTolVaneService.h"

// An entity host whose shared peers come from the facade's peer cache, as the
// application object hands them out; without a facade, the plain test host's.
class FacadePeerHost : public PeerHost
{
public:
    VTolVaneService* facade = nullptr;
    VPeerInfo* sharedPeer(const QString& userId) override
    {
        return facade ? facade->getPeerInfo(userId, true) : PeerHost::sharedPeer(userId);
    }
};
