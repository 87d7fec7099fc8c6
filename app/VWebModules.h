#pragma once

#include <QStringList>

// The web engine and the web-view module load with the first QML document
// that imports them, just before its web view is made; the program neither
// links nor sets them up at start-up. QtWebEngine::initialize (and
// QtWebView::initialize, which calls it) only makes the OpenGL context the
// web engine shares with Qt Quick; it must run before the application object,
// so it would load the web engine and an OpenGL driver at every start. Qt
// gives the same context through Qt::AA_ShareOpenGLContexts, set here instead.
// Drawn in software, the web engine composites in software and shares
// nothing; the program then keeps the platform from loading an OpenGL driver
// that nothing would draw with.
namespace VWebModules {

// Before the application object.
void beforeApplication();
// Right after the application object.
void afterApplication();
// Qt Quick's own choice of its scene-graph backend, from the environment.
bool softwareSceneGraph();
// Whether the web engine is in the process yet.
bool isLoaded();
// The web views keep pages, cache and cookies in memory only; what the web
// engine's default profile of an earlier version stored under the program's
// cache and data folders (pages with tokens in their addresses, cookies) is
// removed. After the application's names are set. The folders removed.
QStringList removeStoredData();

}  // namespace VWebModules
