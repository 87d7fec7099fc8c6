// bench_startup [runs] [--cold]: time from process start to the first frame of the
// sign-in window (the program, started as main starts it) and of the floor (a
// bare Qt Quick window of the same size with one image and one text field),
// run alternately, with the resident memory of both at that frame. Prints the
// medians and the ratio. The program talks to a local service emulator started
// here; both run on the platform of the environment (for example under
// xvfb-run), with one shared, warmed-up home folder. --cold turns the QML disk
// cache off for both, as on the first start after an installation.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

struct Sample
{
    double ms = 0;
    double rssMb = 0;
};

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

bool runOnce(const QString& program, const QProcessEnvironment& env, Sample* sample)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardErrorFile(QProcess::nullDevice());
    const long long started = monotonicNs();
    process.start(program, QStringList());
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        std::fprintf(stderr, "%s: no first frame within 60 s\n", qPrintable(program));
        return false;
    }
    const QList<QByteArray> words =
        process.readAllStandardOutput().trimmed().split('\n').last().split(' ');
    if (words.size() != 3 || words[0] != "frame") {
        std::fprintf(stderr, "%s: ended without a frame (exit %d)\n", qPrintable(program),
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

void report(const char* name, const std::vector<Sample>& samples)
{
    std::vector<double> ms;
    std::vector<double> rss;
    for (const Sample& s : samples) {
        ms.push_back(s.ms);
        rss.push_back(s.rssMb);
    }
    std::printf("%-8s median %7.1f ms  (min %7.1f, max %7.1f)  resident %6.1f MB\n", name,
                median(ms), *std::min_element(ms.begin(), ms.end()),
                *std::max_element(ms.begin(), ms.end()), median(rss));
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    int runs = 11;
    bool cold = false;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--cold")
            cold = true;
        else
            runs = std::max(1, atoi(argv[i]));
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
    if (!env.contains("QT_QPA_PLATFORM") && !env.contains("DISPLAY"))
        env.insert("QT_QPA_PLATFORM", "offscreen");
    if (cold)
        env.insert("QML_DISABLE_DISK_CACHE", "1");
    if (!env.contains("QT_QUICK_BACKEND"))
        env.insert("QT_QUICK_BACKEND", "software");

    // The service emulator with the demo data, so the sign-in goes on as usual.
    const QString portFile = home.path() + "/emulator.port";
    QProcess emulator;
    emulator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    emulator.setStandardOutputFile(QProcess::nullDevice());
    emulator.start(TOLVANE_NODE_EXECUTABLE,
                   {TOLVANE_SOURCE_DIR "/tests/emulator/main.js", "--port-file", portFile, "--data",
                    TOLVANE_SOURCE_DIR "/tests/emulator/fixtures/demo.json"});
    for (int i = 0; i < 100 && QFileInfo(portFile).size() == 0; ++i)
        QThread::msleep(100);
    QFile port(portFile);
    if (!port.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "the emulator did not start\n");
        return 1;
    }
    const QString base = "http://127.0.0.1:" + QString::fromLatin1(port.readAll().trimmed());
    {
        QSettings settings(home.path() + "/.config/Corlan/Tolvane.conf", QSettings::IniFormat);
        settings.setValue("defaultServiceUrl", base + "/tolvane/services/");
        settings.setValue("defaultWebHost", base);
        settings.setValue("imGatewayUrl", QString(base).replace("http:", "ws:") + "/im");
    }

    const QString program = bin + "/bench_startup_program";
    const QString floor = bin + "/bench_startup_floor";
    Sample warm;
    // Warm-up runs fill the font and shader caches of the shared home.
    if (!runOnce(program, env, &warm) || !runOnce(floor, env, &warm))
        return 1;
    std::vector<Sample> ours;
    std::vector<Sample> floors;
    for (int i = 0; i < runs; ++i) {
        Sample a;
        Sample b;
        if (!runOnce(program, env, &a) || !runOnce(floor, env, &b))
            return 1;
        ours.push_back(a);
        floors.push_back(b);
    }
    emulator.kill();
    emulator.waitForFinished();

    std::printf("start-up to the first frame, %d runs each, platform %s, QML disk cache %s\n", runs,
                qPrintable(env.value("QT_QPA_PLATFORM", "xcb")), cold ? "off" : "on");
    report("ours", ours);
    report("floor", floors);
    std::vector<double> a;
    std::vector<double> b;
    for (size_t i = 0; i < ours.size(); ++i) {
        a.push_back(ours[i].ms);
        b.push_back(floors[i].ms);
    }
    std::printf("ratio    %.2f (goal: at most 2.00)\n", median(a) / median(b));
    return 0;
}
