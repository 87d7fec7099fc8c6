// The memory floors, programs linked to Qt alone: bench_memory_floor shows a
// bare Qt Quick window; bench_memory_webfloor URL a bare Qt Quick window with
// one web view of URL, the web engine set up as Qt documents it
// (QtWebEngine::initialize before the application object), loaded and
// settled. Each prints "memory VmRSS VmHWM Threads" (kB); with
// BENCH_MEMORY_MAPS=FILE the resident kB by mapped file and the thread names
// go to FILE.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <algorithm>
#include <cstdio>
#include <functional>
#ifdef MEMORY_WEB_FLOOR
#include <QtWebEngine>
#endif

namespace {

long statusKb(const QByteArray& status, const char* key)
{
    for (const QByteArray& line : status.split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toLong();
    }
    return -1;
}

template <typename Done>
bool waitFor(Done done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

void writeMaps(const QString& path)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    QFile out(path);
    if (!smaps.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return;
    QMap<QByteArray, long> byFile;
    QByteArray current;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() >= 5 && words[0].contains('-') && !words[0].endsWith(':'))
            current = words.size() >= 6 ? words[5] : QByteArray("[anonymous]");
        else if (line.startsWith("Rss:"))
            byFile[current] += words.value(1).toLong();
    }
    QList<QPair<long, QByteArray>> sorted;
    for (auto it = byFile.cbegin(); it != byFile.cend(); ++it)
        sorted.append({it.value(), it.key()});
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    for (const auto& entry : sorted)
        out.write(QByteArray::number(qlonglong(entry.first)) + ' ' + entry.second + '\n');
    const QFileInfoList tasks = QDir(QStringLiteral("/proc/self/task"))
                                    .entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& task : tasks) {
        QFile comm(task.filePath() + QStringLiteral("/comm"));
        if (comm.open(QIODevice::ReadOnly))
            out.write("thread " + comm.readAll());
    }
}

void printMemory()
{
    QFile file(QStringLiteral("/proc/self/status"));
    file.open(QIODevice::ReadOnly);
    const QByteArray status = file.readAll();
    std::printf("memory %ld %ld %ld\n", statusKb(status, "VmRSS:"), statusKb(status, "VmHWM:"),
                statusKb(status, "Threads:"));
    std::fflush(stdout);
    const QString maps = qEnvironmentVariable("BENCH_MEMORY_MAPS");
    if (!maps.isEmpty())
        writeMaps(maps);
}

}  // namespace

int main(int argc, char* argv[])
{
#ifdef MEMORY_WEB_FLOOR
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_memory_webfloor URL\n");
        return 2;
    }
    const QString url = QString::fromLocal8Bit(argv[1]);
    QtWebEngine::initialize();
#endif
    QApplication app(argc, argv);
    QQmlApplicationEngine engine;
#ifdef MEMORY_WEB_FLOOR
    // The to-do window's size and its view's; the page loaded, then the
    // program's last settle.
    engine.rootContext()->setContextProperty(QStringLiteral("pageUrl"), url);
    engine.loadData(
        "import QtQuick 2.15\nimport QtQuick.Window 2.15\nimport QtWebEngine 1.10\n"
        "Window { width: 800; height: 600; visible: true\n"
        "  WebEngineView { objectName: \"view\"; width: 350; height: 449; url: pageUrl } }");
    if (engine.rootObjects().isEmpty())
        return 1;
    QObject* view = engine.rootObjects().first()->findChild<QObject*>(QStringLiteral("view"));
    const bool loaded = view && waitFor(
                                    [view] {
                                        return !view->property("loading").toBool() &&
                                               view->property("loadProgress").toInt() == 100;
                                    },
                                    120000);
    if (!loaded) {
        std::fprintf(stderr, "the page did not load\n");
        return 3;
    }
    settle(5000);
#else
    engine.loadData(
        "import QtQuick 2.15\nimport QtQuick.Window 2.15\n"
        "Window { width: 800; height: 600; visible: true }");
    if (engine.rootObjects().isEmpty())
        return 1;
    settle(3000);
#endif
    printMemory();
    return 0;
}
