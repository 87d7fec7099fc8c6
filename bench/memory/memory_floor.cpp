// The memory floors, programs linked to Qt alone: bench_memory_floor
// [SETTLE_MS] shows a bare Qt Quick window; bench_memory_webfloor URL
// [SETTLE_MS] a bare Qt Quick window with one web view of URL, the web engine
// set up as Qt documents it (QtWebEngine::initialize before the application
// object), loaded. Then SETTLE_MS (10 s) of the event loop and the marks and
// commands of MemoryMarks.h: "mark lists"; "use SECONDS" leaves the window as
// it is for SECONDS and marks "use"; "end" ends.
#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <cstdio>
#ifdef MEMORY_WEB_FLOOR
#include <QtWebEngine>
#endif

#include "BenchRun.h"
#include "MemoryMarks.h"

int main(int argc, char* argv[])
{
#ifdef MEMORY_WEB_FLOOR
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_memory_webfloor URL [SETTLE_MS]\n");
        return 2;
    }
    const QString url = QString::fromLocal8Bit(argv[1]);
    const int settleMs = argc > 2 ? atoi(argv[2]) : 10000;
    QtWebEngine::initialize();
#else
    const int settleMs = argc > 1 ? atoi(argv[1]) : 10000;
#endif
    QApplication app(argc, argv);
    MemoryMarks::printScreen();
    QQmlApplicationEngine engine;
#ifdef MEMORY_WEB_FLOOR
    // The to-do window's size and its view's.
    engine.rootContext()->setContextProperty(QStringLiteral("pageUrl"), url);
    engine.loadData(
        "import QtQuick 2.15\nimport QtQuick.Window 2.15\nimport QtWebEngine 1.10\n"
        "Window { width: 800; height: 600; visible: true\n"
        "  WebEngineView { objectName: \"view\"; width: 350; height: 449; url: pageUrl } }");
    if (engine.rootObjects().isEmpty())
        return 1;
    QObject* view = engine.rootObjects().first()->findChild<QObject*>(QStringLiteral("view"));
    const bool loaded = view && Bench::waitUntil(
                                    [view] {
                                        return !view->property("loading").toBool() &&
                                               view->property("loadProgress").toInt() == 100;
                                    },
                                    120000);
    if (!loaded) {
        std::fprintf(stderr, "the page did not load\n");
        return 3;
    }
#else
    engine.loadData(
        "import QtQuick 2.15\nimport QtQuick.Window 2.15\n"
        "Window { width: 800; height: 600; visible: true }");
    if (engine.rootObjects().isEmpty())
        return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    bool drawn = false;
    QObject::connect(window, &QQuickWindow::frameSwapped, [&drawn] { drawn = true; });
    if (!Bench::waitUntil([&drawn] { return drawn; }, 60000)) {
        std::fprintf(stderr, "the window was not drawn\n");
        return 3;
    }
#endif
    Bench::runFor(settleMs);
    MemoryMarks::mark("lists");
    for (;;) {
        const QList<QByteArray> command = MemoryMarks::nextCommand().split(' ');
        if (command.first() != "use" || command.size() != 2)
            return 0;
        Bench::runFor(command[1].toInt() * 1000);
        MemoryMarks::mark("use");
    }
}
