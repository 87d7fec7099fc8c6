#pragma once

#include <QJsonObject>
#include <QSignalSpy>

#include "TestEmulator.h"
#include "VCloudApp.h"
#include "VCloudFolder.h"
#include "VCloudStorage.h"
#include "VCloudSystem.h"

// The cloud application signed in as the demo's alice (or another demo user), with its cache
// under cacheRoot.
namespace CloudAppFixture {

inline bool signIn(VCloudApp* app, TestEmulator& emulator, const QString& cacheRoot,
                   const QString& userId = "u-1001", const QString& account = "alice",
                   const QString& nickName = "Alice Berg")
{
    QSignalSpy loaded(app->cloudSystem(), &VCloudSystem::storageLoaded);
    app->init(emulator.serviceUrl(),
              QJsonObject{{"Id", userId},
                          {"Token", emulator.openSession(userId)},
                          {"Account", account},
                          {"NickName", nickName}},
              1.0);
    if (!loaded.wait(30000))
        return false;
    app->storage()->setCacheRoot(cacheRoot);
    return true;
}

// The demo's drawings folder with plan.txt in the tree.
inline VCloudFolder* drawingsFolder(VCloudApp* app)
{
    QSignalSpy found(app->cloudSystem(), &VCloudSystem::getFileLocationSuccess);
    app->cloudSystem()->getFileLocation("s-1001", "cfile-1001-plan");
    if (!found.wait(30000))
        return nullptr;
    return app->storage()->getFolder("cf-1001-drawings");
}

}  // namespace CloudAppFixture
