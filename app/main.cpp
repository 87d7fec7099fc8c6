#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QWindow>

#include "VSingleInstance.h"
#include "VStartup.h"
#include "VWarmUp.h"

int main(int argc, char* argv[])
{
    VStartup::beforeApplication();
    QApplication app(argc, argv);
    // A second start on the same home shows the first program and ends: two
    // would share the settings, stores and sessions of one user.
    VSingleInstance instance(QDir::homePath() + QStringLiteral("/.tolvane"));
    if (!instance.claim()) {
        instance.askFirstToShow();
        // The warm-up's work (libcurl's and OpenSSL's set-up) must be over
        // before the exit handlers it registers run.
        VWarmUp::wait();
        return 0;
    }
    QObject::connect(&instance, &VSingleInstance::showRequested, &app, [] {
        qDebug() << "main: shown for a second start on this home";
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (!window->isVisible() || window->flags().testFlag(Qt::ToolTip))
                continue;
            if (window->windowState() & Qt::WindowMinimized)
                window->showNormal();
            window->raise();
            window->requestActivate();
        }
    });
    VStartup::setupApplication(app);
    if (const int error = VStartup::start(app))
        return error;
    const int result = app.exec();
    VStartup::finish();
    return result;
}
