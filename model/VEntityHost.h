#pragma once

#include <QString>

class VDictionary;
class VPeerInfo;
class VProjectInfo;
class VServiceUrl;
class VTolVaneUser;

// What the entities ask of the layers above them: the signed-in user, the
// service URLs, the dictionary, shared peers and the facade's notices. The
// application object registers itself at start-up; before that (and in tests
// that build entities alone) there is no host and the entities do without.
class VEntityHost
{
public:
    virtual ~VEntityHost();

    static VEntityHost* instance();
    // host null: unregisters.
    static void setInstance(VEntityHost* host);

    virtual VTolVaneUser* user() const = 0;
    virtual VServiceUrl* serviceUrl() const = 0;
    virtual VDictionary* dictionary() const = 0;

    // The facade's shared peer of a user id, created when missing; null
    // without a facade.
    virtual VPeerInfo* sharedPeer(const QString& userId) = 0;
    // Cache folders of the signed-in user; false without a facade.
    virtual bool cacheFolders(QString* imageDir, QString* fileDir) = 0;
    // Asks the facade to load the groups of project.
    virtual void refreshProjectGroupList(VProjectInfo* project) = 0;
    // The answer of a picture step (forward: next, else previous).
    virtual void pictureStepFailed(bool forward) = 0;
    virtual void pictureStepFound(bool forward, int from, const QString& fromId,
                                  const QString& picId, const QString& picPath,
                                  const QString& previewCache, const QString& projectId) = 0;
};
