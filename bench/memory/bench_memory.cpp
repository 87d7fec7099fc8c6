// bench_memory [rounds]: resident memory and thread count of the signed-in
// program against a bare Qt Quick window (the floor) started the same way (same
// platform and drawing), with the demo data and with a large account written by
// make_large_account.js. Each program run signs an account in against a local
// service emulator, waits for the lists and every company's organisation, lets
// the event loop settle and reads VmRSS, VmHWM and Threads. alice belongs to a
// company, so her sign-in opens the to-do window with its web page; crew01 of
// the demo data belongs to none and opens no web page. Per round every case runs
// once, in turn, each in a fresh home; prints min, median and max of each and
// the ratio of the medians to the floor's. Run by hand, e.g.
// xvfb-run -a build/bin/bench_memory (offscreen when there is no display;
// software drawing unless QT_QUICK_BACKEND says otherwise). With
// BENCH_MEMORY_MAPS=PREFIX each case writes its resident kB by mapped file and
// its thread names to PREFIX.floor, PREFIX.alice, PREFIX.crew01, PREFIX.large.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Figures
{
    double rssMb = 0;
    double hwmMb = 0;
    double threads = 0;
    QByteArray lists;
};

struct Case
{
    const char* name;
    const char* tag;
    QString fixture;  // empty: the floor
    QString account;
    QString password;
    std::vector<Figures> runs;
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
    // The web engine's sandbox refuses root, as in the run script.
    if (geteuid() == 0)
        env.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return env;
}

// One maps file per case: BENCH_MEMORY_MAPS plus "." and the case's tag.
QProcessEnvironment caseEnvironment(const Case& c, const QString& home)
{
    QProcessEnvironment env = benchEnvironment(home);
    if (env.contains("BENCH_MEMORY_MAPS"))
        env.insert("BENCH_MEMORY_MAPS", env.value("BENCH_MEMORY_MAPS") + "." + c.tag);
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
            figures->threads = words[3].toInt();
            return true;
        }
    }
    std::fprintf(stderr, "the driver ended without figures (exit %d)\n", process.exitCode());
    return false;
}

// Starts the emulator with the fixture, points the program's settings at it,
// signs the account in and stops the emulator.
bool runAccount(const Case& c, const QString& home, Figures* figures)
{
    const QString portFile = home + "/emulator.port";
    QProcess emulator;
    emulator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    emulator.setStandardOutputFile(QProcess::nullDevice());
    emulator.start(TOLVANE_NODE_EXECUTABLE, {TOLVANE_SOURCE_DIR "/tests/emulator/main.js",
                                             "--port-file", portFile, "--data", c.fixture});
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
    const bool ok = runDriver({c.account, c.password}, caseEnvironment(c, home), figures);
    emulator.terminate();
    if (!emulator.waitForFinished(5000)) {
        emulator.kill();
        emulator.waitForFinished();
    }
    return ok;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<double> column(const Case& c, double Figures::*field)
{
    std::vector<double> values;
    for (const Figures& f : c.runs)
        values.push_back(f.*field);
    return values;
}

void report(const Case& c, const Case& floor)
{
    const auto range = [](const std::vector<double>& v, const char* format) {
        std::printf(format, *std::min_element(v.begin(), v.end()), median(v),
                    *std::max_element(v.begin(), v.end()));
    };
    std::printf("%-26s", c.name);
    range(column(c, &Figures::rssMb), " %6.1f %6.1f %6.1f");
    range(column(c, &Figures::hwmMb), "   %6.1f %6.1f %6.1f");
    range(column(c, &Figures::threads), "   %3.0f %3.0f %3.0f");
    std::printf("   %5.2f\n", median(column(c, &Figures::rssMb)) /
                                  median(column(floor, &Figures::rssMb)));
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QTemporaryDir work;
    const QString large = work.path() + "/large.json";
    if (QProcess::execute(TOLVANE_NODE_EXECUTABLE,
                          {TOLVANE_SOURCE_DIR "/bench/memory/make_large_account.js", large}) != 0) {
        std::fprintf(stderr, "the large account was not written\n");
        return 1;
    }
    const QString demo = TOLVANE_SOURCE_DIR "/tests/emulator/fixtures/demo.json";
    std::vector<Case> cases = {
        {"floor", "floor", QString(), QString(), QString(), {}},
        {"demo data, alice", "alice", demo, "alice", "alice123", {}},
        {"demo data, crew01", "crew01", demo, "crew01", "crew01-pass", {}},
        {"large account, alice", "large", large, "alice", "alice123", {}},
    };
    for (int round = 0; round < rounds; ++round) {
        for (Case& c : cases) {
            // A fresh home for each run, so no run reads another's local cache.
            QTemporaryDir home;
            Figures f;
            const bool ok = c.fixture.isEmpty()
                                ? runDriver({"floor"}, caseEnvironment(c, home.path()), &f)
                                : runAccount(c, home.path(), &f);
            if (!ok)
                return 1;
            c.runs.push_back(f);
        }
    }

    QTemporaryDir probe;
    const QProcessEnvironment env = benchEnvironment(probe.path());
    std::printf("after the sign-in, %d rounds, platform %s, drawing %s\n", rounds,
                qPrintable(env.value("QT_QPA_PLATFORM", "xcb")),
                qPrintable(env.value("QT_QUICK_BACKEND", "default")));
    std::printf("%-26s %20s   %20s   %11s   %5s\n", "", "VmRSS MB min/med/max",
                "VmHWM MB min/med/max", "threads", "RSS/floor");
    for (const Case& c : cases)
        report(c, cases.front());
    for (const Case& c : cases) {
        if (!c.runs.front().lists.isEmpty())
            std::printf("%s: %s\n", c.name, c.runs.front().lists.constData());
    }
    return 0;
}
