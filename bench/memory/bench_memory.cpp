// bench_memory: resident memory of the signed-in program against a bare Qt Quick
// window (the floor), with the demo data and with a large account written by
// make_large_account.js. Each run signs alice in against a local service
// emulator, waits for the lists and every company's organisation, lets the
// event loop settle and reads VmRSS and VmHWM. Run by hand, e.g.
// xvfb-run -a build/bin/bench_memory (offscreen when there is no display).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

namespace {

struct Figures
{
    double rssMb = 0;
    double hwmMb = 0;
    QByteArray lists;
};

QProcessEnvironment benchEnvironment(const QString& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    env.insert("XDG_CACHE_HOME", home + "/.cache");
    env.insert("XDG_DATA_HOME", home + "/.local/share");
    QDir().mkpath(home + "/run");
    QFile::setPermissions(home + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert("XDG_RUNTIME_DIR", home + "/run");
    if (!env.contains("QT_QPA_PLATFORM") && !env.contains("DISPLAY"))
        env.insert("QT_QPA_PLATFORM", "offscreen");
    if (!env.contains("QT_QUICK_BACKEND"))
        env.insert("QT_QUICK_BACKEND", "software");
    return env;
}

bool runDriver(const QStringList& args, const QProcessEnvironment& env, Figures* figures)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QCoreApplication::applicationDirPath() + "/bench_memory_driver", args);
    if (!process.waitForFinished(300000)) {
        process.kill();
        process.waitForFinished();
        std::fprintf(stderr, "the driver did not finish within 300 s\n");
        return false;
    }
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        if (line.startsWith("lists "))
            figures->lists = line.mid(6).trimmed();
        const QList<QByteArray> words = line.trimmed().split(' ');
        if (words.size() == 4 && words[0] == "memory") {
            figures->rssMb = words[1].toLong() / 1024.0;
            figures->hwmMb = words[2].toLong() / 1024.0;
            return true;
        }
    }
    std::fprintf(stderr, "the driver ended without figures (exit %d)\n", process.exitCode());
    return false;
}

// Starts the emulator with the fixture, points the program's settings at it,
// signs alice in and stops the emulator.
bool runAccount(const QString& fixture, const QString& home, const QProcessEnvironment& env,
                Figures* figures)
{
    const QString portFile = home + "/emulator.port";
    QFile::remove(portFile);
    QProcess emulator;
    emulator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    emulator.setStandardOutputFile(QProcess::nullDevice());
    emulator.start(TOLVANE_NODE_EXECUTABLE, {TOLVANE_SOURCE_DIR "/tests/emulator/main.js",
                                             "--port-file", portFile, "--data", fixture});
    for (int i = 0; i < 100 && QFileInfo(portFile).size() == 0; ++i)
        QThread::msleep(100);
    QFile port(portFile);
    if (!port.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "the emulator did not start\n");
        return false;
    }
    const QString base = "http://127.0.0.1:" + QString::fromLatin1(port.readAll().trimmed());
    {
        QSettings settings(home + "/.config/Corlan/Tolvane.conf", QSettings::IniFormat);
        settings.setValue("defaultServiceUrl", base + "/tolvane/services/");
        settings.setValue("defaultWebHost", base);
        settings.setValue("imGatewayUrl", QString(base).replace("http:", "ws:") + "/im");
    }
    const bool ok = runDriver({"alice", "alice123"}, env, figures);
    emulator.terminate();
    if (!emulator.waitForFinished(5000)) {
        emulator.kill();
        emulator.waitForFinished();
    }
    return ok;
}

void report(const char* name, const Figures& f, const Figures& floor)
{
    std::printf("%-14s %9.1f %9.1f %12.1f %12.1f\n", name, f.rssMb, f.hwmMb, f.rssMb - floor.rssMb,
                f.hwmMb - floor.hwmMb);
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir work;
    const QString large = work.path() + "/large.json";
    if (QProcess::execute(TOLVANE_NODE_EXECUTABLE,
                          {TOLVANE_SOURCE_DIR "/bench/memory/make_large_account.js", large}) != 0) {
        std::fprintf(stderr, "the large account was not written\n");
        return 1;
    }

    // A fresh home for each run, so no run reads another's local cache.
    Figures floor;
    Figures demo;
    Figures big;
    QTemporaryDir floorHome;
    QTemporaryDir demoHome;
    QTemporaryDir largeHome;
    if (!runDriver({"floor"}, benchEnvironment(floorHome.path()), &floor) ||
        !runAccount(TOLVANE_SOURCE_DIR "/tests/emulator/fixtures/demo.json", demoHome.path(),
                    benchEnvironment(demoHome.path()), &demo) ||
        !runAccount(large, largeHome.path(), benchEnvironment(largeHome.path()), &big))
        return 1;

    std::printf("resident memory after the sign-in, platform %s\n",
                qPrintable(benchEnvironment(floorHome.path()).value("QT_QPA_PLATFORM", "xcb")));
    std::printf("%-14s %9s %9s %12s %12s\n", "", "VmRSS MB", "VmHWM MB", "RSS - floor",
                "HWM - floor");
    report("floor", floor, floor);
    report("demo data", demo, floor);
    report("large account", big, floor);
    std::printf("demo data: %s\nlarge account: %s\n", demo.lists.constData(),
                big.lists.constData());
    return 0;
}
