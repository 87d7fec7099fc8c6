#pragma once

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

}  // namespace VWebModules
