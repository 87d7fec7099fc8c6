#include "VWebModules.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QLibrary>
#include <QLibraryInfo>
#include <QQuickWindow>

namespace {

bool g_setUp = false;
bool g_deferred = false;

// Loads one of Qt's own libraries from Qt's library folder and runs its
// set-up function (QtWebEngine::initialize, QtWebView::initialize). Loading
// the web-view library also runs the start-up routine it registers.
void runModuleSetUp(const char* library, const char* function)
{
    QLibrary module(QLibraryInfo::location(QLibraryInfo::LibrariesPath) + QLatin1Char('/') +
                    QLatin1String(library));
    using SetUp = void (*)();
    const auto setUp = reinterpret_cast<SetUp>(module.resolve(function));
    if (!setUp) {
        qDebug() << "web module not set up:" << module.errorString();
        return;
    }
    setUp();
}

}  // namespace

VWebModules::VWebModules(QObject* parent) : QObject(parent) {}

bool VWebModules::softwareSceneGraph()
{
    // Qt Quick's own choice of its scene-graph backend.
    QByteArray backend = qgetenv("QT_QUICK_BACKEND");
    if (backend.isEmpty())
        backend = qgetenv("QMLSCENE_DEVICE");
    return backend == "software" || backend == "softwarecontext";
}

void VWebModules::setUp()
{
    if (g_setUp)
        return;
    g_setUp = true;
    runModuleSetUp("libQt5WebEngine.so.5", "_ZN11QtWebEngine10initializeEv");
    runModuleSetUp("libQt5WebView.so.5", "_ZN9QtWebView10initializeEv");
}

void VWebModules::beforeApplication()
{
    if (softwareSceneGraph())
        g_deferred = true;
    else
        setUp();
}

void VWebModules::afterFirstFrame()
{
    if (!g_deferred || g_setUp || !QCoreApplication::instance())
        return;
    g_deferred = false;
    auto* watcher = new VWebModules(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watcher);
}

bool VWebModules::isSetUp()
{
    return g_setUp;
}

bool VWebModules::eventFilter(QObject* watched, QEvent* event)
{
    // Every window shown until then: the first may close before it draws.
    if (event->type() == QEvent::Show) {
        if (auto* window = qobject_cast<QQuickWindow*>(watched)) {
            // frameSwapped may come from a render thread; the set-up runs on this one.
            connect(
                window, &QQuickWindow::frameSwapped, this,
                [this] {
                    if (g_setUp)
                        return;
                    setUp();
                    qDebug() << "web modules set up after the first frame";
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}
