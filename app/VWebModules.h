#pragma once

#include <QObject>

// Set-up of the web-engine and web-view modules. Qt wants it before the
// application object, and it makes the OpenGL context the web engine shares
// with Qt Quick, which loads the display's OpenGL driver. When Qt Quick draws
// in software nothing shares that context before a web view exists, so the
// set-up waits for the first frame of the first Qt Quick window. The program
// calls into neither module directly: both are loaded here, so that neither
// loads (nor sets itself up) with the program.
class VWebModules : public QObject
{
    Q_OBJECT
public:
    // Before the application object: sets both modules up now, unless Qt
    // Quick draws in software; then afterFirstFrame does it.
    static void beforeApplication();
    // With the set-up left for later: runs it once the first Qt Quick window
    // has shown its first frame.
    static void afterFirstFrame();
    static bool isSetUp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit VWebModules(QObject* parent);
    static bool softwareSceneGraph();
    static void setUp();
};
