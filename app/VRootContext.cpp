/*
 * Publishes the program's C++ objects as global names for every QML document of the engine.
 * VStartup calls publishApplication before the root document is loaded, and publishSystemTray only
 * after the first frame or a time limit.
 */
#include "VRootContext.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include "VCloudApp.h"
#include "VCloudStorage.h"
#include "VCloudSystem.h"
#include "VSystemTrayIcon.h"
#include "VTolVaneApp.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "VTolvaneAgent.h"

namespace VRootContext {

void publishApplication(QQmlEngine* engine, VTolVaneApp* app)
{
    VCloudApp* cloud = app->cloudApp();
    QQmlContext* root = engine->rootContext();
    // The context does not take ownership: these objects have to outlive the documents using them.
    root->setContextProperty(QStringLiteral("KOBU"), app);
    root->setContextProperty(QStringLiteral("KOBUUser"), app->user());
    root->setContextProperty(QStringLiteral("KOBUService"), app->service());
    root->setContextProperty(QStringLiteral("VCLOUD"), cloud);
    root->setContextProperty(QStringLiteral("VCLOUDSYS"), cloud->cloudSystem());
    root->setContextProperty(QStringLiteral("VSTORAGE"), cloud->storage());
    root->setContextProperty(QStringLiteral("KOBUAGENT"), cloud->agent());
}

VSystemTrayIcon* publishSystemTray(QQmlEngine* engine, QObject* owner, QString* error)
{
    // A qrc document loads synchronously, so create() can follow at once.
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qml/utility/VSystemTray.qml")));
    QObject* object = component.create(engine->rootContext());
    auto* tray = qobject_cast<VSystemTrayIcon*>(object);
    if (!tray) {
        if (error)
            *error = component.errorString();
        // The cast also fails for a root of another type, so there may be an object to delete;
        // deleting null does nothing.
        delete object;
        return nullptr;
    }
    tray->setParent(owner);
    // Replaces the null set at start-up, and bindings on "systemTray" are evaluated again.
    engine->rootContext()->setContextProperty(QStringLiteral("systemTray"), tray);
    return tray;
}

}  // namespace VRootContext
