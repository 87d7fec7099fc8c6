// bench_startup [rounds] [--cold]: time from process start to the first frame
// of the sign-in window (the program, started as main starts it) against the
// floor, a bare Qt Quick window of the same size with one image and one text
// input (a TextInput, as the sign-in panel has), with the resident memory of both at that frame. Each drawing is
// measured on its own: software (QT_QUICK_BACKEND=software) and the default
// OpenGL drawing; per round the program and the floor run one after the
// other. The floor does what the program must at that moment: with OpenGL it
// shares its context (Qt::AA_ShareOpenGLContexts, which a later web view
// needs); a floor that shares nothing runs beside them to show what that
// costs. Prints min, median and max of each and the ratio of the medians.
// The program talks to a local service emulator started here; all draw on an
// X screen of its own of a desktop's size (Xvfb 1920x1080x24) unless
// QT_QPA_PLATFORM names another platform, with one shared, warmed-up home
// folder, and on the session bus of the environment or, when there is none,
// on one started here. --cold turns the QML disk cache off, as on the first
// start after an installation.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "BenchEmulator.h"
#include "BenchLoad.h"
#include "BenchScreen.h"

namespace {

struct Sample
{
    double ms = 0;
    double rssMb = 0;
};

struct Contender
{
    const char* name;
    QString program;
    QStringList arguments;
    std::vector<Sample> samples;
};

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

bool runOnce(const Contender& contender, const QProcessEnvironment& env, Sample* sample)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardErrorFile(QProcess::nullDevice());
    const long long started = monotonicNs();
    process.start(contender.program, contender.arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        std::fprintf(stderr, "%s: no first frame within 60 s\n", contender.name);
        return false;
    }
    const QList<QByteArray> words =
        process.readAllStandardOutput().trimmed().split('\n').last().split(' ');
    if (words.size() != 3 || words[0] != "frame") {
        std::fprintf(stderr, "%s: ended without a frame (exit %d)\n", contender.name,
                     process.exitCode());
        return false;
    }
    sample->ms = (words[1].toLongLong() - started) / 1e6;
    sample->rssMb = words[2].toLong() / 1024.0;
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<double> times(const Contender& contender)
{
    std::vector<double> ms;
    for (const Sample& s : contender.samples)
        ms.push_back(s.ms);
    return ms;
}

void report(const Contender& contender)
{
    const std::vector<double> ms = times(contender);
    std::vector<double> rss;
    for (const Sample& s : contender.samples)
        rss.push_back(s.rssMb);
    std::printf("  %-22s min %7.1f  median %7.1f  max %7.1f ms   resident %6.1f MB\n",
                contender.name, *std::min_element(ms.begin(), ms.end()), median(ms),
                *std::max_element(ms.begin(), ms.end()), median(rss));
}

// Warm-up, then rounds of every contender in turn; false when a run fails.
bool measure(std::vector<Contender>& contenders, const QProcessEnvironment& env, int rounds)
{
    Sample warm;
    for (const Contender& c : contenders) {
        if (!runOnce(c, env, &warm))
            return false;
    }
    for (int i = 0; i < rounds; ++i) {
        for (Contender& c : contenders) {
            Sample s;
            if (!runOnce(c, env, &s))
                return false;
            c.samples.push_back(s);
        }
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const std::string startLoad = Bench::loadAverageText();
    int rounds = 11;
    bool cold = false;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--cold")
            cold = true;
        else
            rounds = std::max(1, atoi(argv[i]));
    }
    const QString bin = QCoreApplication::applicationDirPath();

    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.path() + "/.config");
    env.insert("XDG_CACHE_HOME", home.path() + "/.cache");
    env.insert("XDG_DATA_HOME", home.path() + "/.local/share");
    QDir().mkpath(home.path() + "/run");
    QFile::setPermissions(home.path() + "/run",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert("XDG_RUNTIME_DIR", home.path() + "/run");
    Bench::Screen screen;
    if (!screen.startUnlessOtherPlatform())
        return 1;
    if (!screen.display().empty()) {
        env.insert("DISPLAY", QString::fromStdString(screen.display()));
        env.insert("QT_QPA_PLATFORM", "xcb");
    }
    if (cold)
        env.insert("QML_DISABLE_DISK_CACHE", "1");
    // A desktop session has a session bus; without one both D-Bus libraries
    // would start a bus of their own (dbus-launch) in every run.
    QProcess bus;
    if (!env.contains("DBUS_SESSION_BUS_ADDRESS")) {
        bus.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        if (bus.waitForStarted() && bus.waitForReadyRead(5000))
            env.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromLocal8Bit(bus.readLine().trimmed()));
        else
            std::fprintf(stderr, "no session bus: the D-Bus libraries start their own\n");
    }
    env.remove("QT_QUICK_BACKEND");
    env.remove("QMLSCENE_DEVICE");

    // The service emulator with the demo data, so the sign-in goes on as usual.
    Bench::Emulator emulator;
    if (!emulator.start(Bench::Emulator::demoData()))
        return 1;
    emulator.pointProgramAt(home.path());

    const QString program = bin + "/bench_startup_program";
    const QString floor = bin + "/bench_startup_floor";
    std::printf("start-up to the first frame, %d rounds, on %s, QML disk cache %s\n", rounds,
                screen.description().c_str(),
                cold ? "off" : "on");
    int result = 0;
    for (const bool software : {true, false}) {
        QProcessEnvironment drawing = env;
        std::vector<Contender> contenders;
        contenders.push_back({"ours", program, {}, {}});
        if (software) {
            drawing.insert("QT_QUICK_BACKEND", "software");
            contenders.push_back({"floor", floor, {}, {}});
        } else {
            contenders.push_back({"floor (shared context)", floor, {"--share-contexts"}, {}});
            contenders.push_back({"floor (no sharing)", floor, {}, {}});
        }
        if (!measure(contenders, drawing, rounds)) {
            result = 1;
            break;
        }
        std::printf("%s drawing:\n", software ? "software" : "default (OpenGL)");
        for (const Contender& c : contenders)
            report(c);
        // Each round's pair: ours against the floor run after it.
        std::vector<double> ratios;
        for (size_t i = 0; i < contenders[0].samples.size(); ++i)
            ratios.push_back(contenders[0].samples[i].ms / contenders[1].samples[i].ms);
        std::printf("  ours/floor by round min %.2f  median %.2f  max %.2f; of medians %.2f "
                    "(goal: at most 1.50)\n",
                    *std::min_element(ratios.begin(), ratios.end()), median(ratios),
                    *std::max_element(ratios.begin(), ratios.end()),
                    median(times(contenders[0])) / median(times(contenders[1])));
    }
    std::printf("%s\n", Bench::loadLineText(startLoad).c_str());
    if (bus.state() != QProcess::NotRunning) {
        bus.terminate();
        if (!bus.waitForFinished(5000))
            bus.kill();
    }
    return result;
}
