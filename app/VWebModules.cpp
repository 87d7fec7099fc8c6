#include "VWebModules.h"

#include <dlfcn.h>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QStandardPaths>

namespace VWebModules {

namespace {
const char kGlIntegration[] = "QT_XCB_GL_INTEGRATION";
bool g_glIntegrationSet = false;
}  // namespace

bool softwareSceneGraph()
{
    QByteArray backend = qgetenv("QT_QUICK_BACKEND");
    if (backend.isEmpty())
        backend = qgetenv("QMLSCENE_DEVICE");
    return backend == "software" || backend == "softwarecontext";
}

void beforeApplication()
{
    if (!softwareSceneGraph()) {
        // Every Qt Quick window's context then shares with the one the web
        // engine renders into; a window drawn before it would not.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        return;
    }
    // The web engine asks whether OpenGL runs in threads, and on X the
    // answer makes a context: the display's driver with its threads.
    if (!qEnvironmentVariableIsSet(kGlIntegration)) {
        qputenv(kGlIntegration, "none");
        g_glIntegrationSet = true;
    }
}

void afterApplication()
{
    if (!g_glIntegrationSet)
        return;
    g_glIntegrationSet = false;
    // The platform reads the variable at its first OpenGL question; programs
    // started later (the browser) get the environment as it was.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        QOpenGLContext::supportsThreadedOpenGL();
    qunsetenv(kGlIntegration);
}

bool isLoaded()
{
    // RTLD_NOLOAD only finds a library already loaded.
    void* handle = dlopen("libQt5WebEngineCore.so.5", RTLD_LAZY | RTLD_NOLOAD);
    if (!handle)
        return false;
    dlclose(handle);
    return true;
}

QStringList removeStoredData()
{
    QStringList removed;
    for (const auto location : {QStandardPaths::CacheLocation, QStandardPaths::AppDataLocation}) {
        const QString root = QStandardPaths::writableLocation(location);
        if (root.isEmpty())
            continue;
        QDir folder(root + QStringLiteral("/QtWebEngine"));
        if (folder.exists() && folder.removeRecursively())
            removed.append(folder.path());
    }
    return removed;
}

}  // namespace VWebModules
