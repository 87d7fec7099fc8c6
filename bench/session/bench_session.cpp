// bench_session [CYCLES]: resident memory of the program (root document and
// windows loaded, as main loads them) after the first sign-in and after each
// of CYCLES (20) account switches and sign-ins again, against a service
// emulator it starts with the demo data. The floor is the first sign-in's
// level; prints min/median/max of the cycles' levels, the floor and their
// difference. Run by hand, e.g. xvfb-run -a build/bin/bench_session
// (offscreen with the software scene graph when there is no display).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWindow>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>

#include "VStartup.h"
#include "VTolVaneApp.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"

namespace {

long rssKb()
{
    QFile file(QStringLiteral("/proc/self/status"));
    file.open(QIODevice::ReadOnly);
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// One turn of the event loop as exec() makes it: deferred deletions too
// (processEvents alone leaves them, and every closed window with them).
void pump()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

template <typename Done>
bool waitFor(Done done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        pump();
    }
    return true;
}

void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        pump();
}

bool signIn(VTolVaneService* service, VTolVaneUser* user)
{
    bool done = false;
    const auto c = QObject::connect(service, &VTolVaneService::initFinished, [&done] { done = true; });
    user->setUserAccount(QStringLiteral("alice"));
    user->setUserPassword(QStringLiteral("alice123"));
    user->setAreaCode(QStringLiteral("86"));
    // As the sign-in window's button: the window starts the sign-in itself.
    user->setLoginStatus(VTolVaneUser::Logining);
    const bool ok = waitFor([&done] { return done; }, 120000);
    QObject::disconnect(c);
    return ok;
}

double mb(long kb)
{
    return kb / 1024.0;
}

}  // namespace

int main(int argc, char* argv[])
{
    const int cycles = argc > 1 ? QByteArray(argv[1]).toInt() : 20;
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + "/.config"));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.path() + "/.cache"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + "/.local/share"));
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");

    const QString portFile = home.path() + "/emulator.port";
    QProcess emulator;
    emulator.setStandardOutputFile(QProcess::nullDevice());
    emulator.setStandardErrorFile(QProcess::nullDevice());
    emulator.start(TOLVANE_NODE_EXECUTABLE,
                   {TOLVANE_SOURCE_DIR "/tests/emulator/main.js", "--port-file", portFile, "--data",
                    TOLVANE_SOURCE_DIR "/tests/emulator/fixtures/demo.json"});
    QElapsedTimer started;
    started.start();
    while (!QFile::exists(portFile) || QFileInfo(portFile).size() == 0) {
        if (started.elapsed() > 20000 || emulator.state() == QProcess::NotRunning) {
            std::fprintf(stderr, "the emulator did not start\n");
            return 1;
        }
        QThread::msleep(50);
    }
    QFile port(portFile);
    port.open(QIODevice::ReadOnly);
    const QString base = QStringLiteral("http://127.0.0.1:") + QString::fromLatin1(port.readAll().trimmed());
    {
        QSettings settings(home.path() + "/.config/Corlan/Tolvane.conf", QSettings::IniFormat);
        settings.setValue("defaultServiceUrl", base + "/tolvane/services/");
        settings.setValue("defaultWebHost", base);
        settings.setValue("imGatewayUrl", QString(base).replace("http://", "ws://") + "/im");
    }

    VStartup::beforeApplication();
    QApplication app(argc, argv);
    VStartup::setupApplication(app);
    if (const int error = VStartup::start(app))
        return error;
    VTolVaneApp* kobu = VTolVaneApp::instance();
    VTolVaneService* service = kobu->service();
    VTolVaneUser* user = kobu->user();
    settle(1500);
    if (!signIn(service, user)) {
        std::fprintf(stderr, "the first sign-in did not finish\n");
        return 2;
    }
    settle(3000);
    const long floor = rssKb();
    std::printf("after the first sign-in: %.1f MB\n", mb(floor));
    QList<long> levels;
    for (int i = 0; i < cycles; ++i) {
        service->relogin();
        if (!waitFor([user] { return user->loginStatus() == VTolVaneUser::WaitLogin; }, 30000) ||
            !signIn(service, user)) {
            std::fprintf(stderr, "cycle %d did not finish\n", i + 1);
            return 3;
        }
        settle(2000);
        levels << rssKb();
        if (qEnvironmentVariableIsSet("BENCH_SESSION_WINDOWS")) {
            QStringList names;
            for (QWindow* w : QGuiApplication::topLevelWindows())
                names << QString::fromLatin1(w->metaObject()->className()) +
                             (w->isVisible() ? "+" : "-");
            std::printf("  %s\n", qPrintable(names.join(' ')));
        }
        std::printf("cycle %2d: %.1f MB (%d windows, %d objects under the user)\n", i + 1,
                    mb(levels.last()), int(QGuiApplication::topLevelWindows().size()),
                    int(user->findChildren<QObject*>().size()));
        std::fflush(stdout);
    }
    std::sort(levels.begin(), levels.end());
    if (!levels.isEmpty()) {
        const long median = levels.at(levels.size() / 2);
        std::printf("cycles: min %.1f, median %.1f, max %.1f MB; floor %.1f MB; "
                    "max - floor %.1f MB, ratio %.3f\n",
                    mb(levels.first()), mb(median), mb(levels.last()), mb(floor),
                    mb(levels.last() - floor), double(levels.last()) / double(floor));
    }
    service->logout(false);
    settle(500);
    VStartup::finish();
    emulator.kill();
    emulator.waitForFinished();
    return 0;
}
