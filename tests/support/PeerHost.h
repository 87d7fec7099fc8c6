#pragma once

#include <QHash>
#include <QString>

#include "VEntityHost.h"
#include "VPeerInfo.h"

// An entity host with no user, URLs or dictionary that hands out one peer per id,
// so entities built in a test find their peers without the application object.
class PeerHost : public VEntityHost
{
public:
    PeerHost() { VEntityHost::setInstance(this); }
    ~PeerHost() override
    {
        VEntityHost::setInstance(nullptr);
        qDeleteAll(peers);
    }
    VTolVaneUser* user() const override { return nullptr; }
    VServiceUrl* serviceUrl() const override { return nullptr; }
    VDictionary* dictionary() const override { return nullptr; }
    VPeerInfo* sharedPeer(const QString& userId) override
    {
        if (!peers.contains(userId)) {
            auto* peer = new VPeerInfo;
            peer->setId(userId);
            peers.insert(userId, peer);
        }
        return peers.value(userId);
    }
    bool cacheFolders(QString*, QString*) override { return false; }
    void refreshProjectGroupList(VProjectInfo*) override {}
    void pictureStepFailed(bool) override {}
    void pictureStepFound(bool, int, const QString&, const QString&, const QString&, const QString&,
                          const QString&) override
    {
    }
    QHash<QString, VPeerInfo*> peers;
};
