// bench_memory [rounds]: resident memory and thread count of the signed-in
// program against a bare Qt Quick window (the floor, a program linked to Qt
// alone) started the same way (same platform and drawing), with the demo data and with a large account written by
// make_large_account.js. Each program run signs an account in against a local
// service emulator, waits for the lists and every company's organisation, lets
// the event loop settle and reads VmRSS, VmHWM and Threads. alice belongs to a
// company, so her sign-in opens the to-do window with its web page; crew01 of
// the demo data belongs to none and opens no web page. The second floor is a
// bare window that shows one web view of the same to-do page (alice's, from the
// emulator with the demo data), loaded and settled; the company accounts are
// compared with it, crew01 with the bare window. Per round every case runs
// once, in turn, each in a fresh home; prints min, median and max of each and
// the ratio of the medians to its floor's. Run by hand, e.g.
// xvfb-run -a build/bin/bench_memory (offscreen when there is no display;
// software drawing unless QT_QUICK_BACKEND says otherwise). With
// BENCH_MEMORY_MAPS=PREFIX each case writes its resident kB by mapped file and
// its thread names to PREFIX.floor, PREFIX.webfloor, PREFIX.alice,
// PREFIX.crew01, PREFIX.large.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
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

enum class Kind { Floor, WebFloor, Account };

struct Case
{
    const char* name;
    const char* tag;
    Kind kind;
    QString fixture;
    QString account;
    QString password;
    const char* floorTag;  // the case the ratio is taken against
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
    // Drawn in software, the web page needs no OpenGL: the shared context that
    // QtWebEngine::initialize makes would load the display's OpenGL driver
    // (on Mesa 44 MB of LLVM and a thread per core) that nothing draws with.
    // QT_XCB_GL_INTEGRATION in the bench's own environment wins.
    const QString backend = env.value("QT_QUICK_BACKEND");
    if (c.kind == Kind::WebFloor && (backend == "software" || backend == "softwarecontext") &&
        !env.contains("QT_XCB_GL_INTEGRATION"))
        env.insert("QT_XCB_GL_INTEGRATION", "none");
    return env;
}

// Runs one of the programs beside this one: the driver (ours) or a floor.
bool runDriver(const QString& name, const QStringList& args, const QProcessEnvironment& env,
               Figures* figures)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QCoreApplication::applicationDirPath() + "/" + name, args);
    if (!process.waitForFinished(300000)) {
        process.kill();
        process.waitForFinished();
        std::fprintf(stderr, "%s did not finish within 300 s\n", qPrintable(name));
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
    std::fprintf(stderr, "%s ended without figures (exit %d)\n", qPrintable(name),
                 process.exitCode());
    return false;
}

// The emulator with a fixture, for as long as it lives.
class Emulator
{
public:
    bool start(const QString& fixture, const QString& home)
    {
        const QString portFile = home + "/emulator.port";
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.start(TOLVANE_NODE_EXECUTABLE, {TOLVANE_SOURCE_DIR "/tests/emulator/main.js",
                                                  "--port-file", portFile, "--data", fixture});
        for (int i = 0; i < 100 && QFileInfo(portFile).size() == 0; ++i)
            QThread::msleep(100);
        QFile port(portFile);
        if (!port.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "the emulator did not start\n");
            return false;
        }
        m_base = "http://127.0.0.1:" + QString::fromLatin1(port.readAll().trimmed());
        return true;
    }
    ~Emulator()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    QString base() const { return m_base; }

private:
    QProcess m_process;
    QString m_base;
};

QJsonObject postJson(const QString& url, const QJsonObject& body)
{
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    QNetworkReply* reply = manager.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    delete reply;
    return answer;
}

// The to-do page the program opens for the account: a session of the
// emulator, its temporary token and the account's first company.
QString toDoPageUrl(const Case& c, const QString& base)
{
    QFile file(c.fixture);
    file.open(QIODevice::ReadOnly);
    const QJsonObject data = QJsonDocument::fromJson(file.readAll()).object();
    QString userId;
    for (const QJsonValue& user : data.value("users").toArray()) {
        if (user["Account"].toString() == c.account)
            userId = user["Id"].toString();
    }
    QString companyId;
    for (const QJsonValue& employee : data.value("employees").toArray()) {
        if (employee["UserId"].toString() == userId && companyId.isEmpty())
            companyId = employee["CompanyId"].toString();
    }
    const QString token = postJson(base + "/__control/session", {{"userId", userId}})["token"].toString();
    const QJsonObject reply = postJson(base + "/tolvane/services/UserService/getTempToken",
                                       {{"token", token}, {"userId", userId}});
    const QString tempToken = reply["Data"].toString();
    if (companyId.isEmpty() || tempToken.isEmpty())
        return QString();
    return base + "/web/allocation?tempToken=" + tempToken + "&companyId=" + companyId;
}

// Starts the emulator with the fixture and runs the case against it: the web
// floor loads the account's to-do page; an account case points the program's
// settings at the emulator and signs the account in.
bool runWithEmulator(const Case& c, const QString& home, Figures* figures)
{
    Emulator emulator;
    if (!emulator.start(c.fixture, home))
        return false;
    const QString base = emulator.base();
    if (c.kind == Kind::WebFloor) {
        const QString url = toDoPageUrl(c, base);
        if (url.isEmpty()) {
            std::fprintf(stderr, "no to-do page for %s\n", qPrintable(c.account));
            return false;
        }
        return runDriver("bench_memory_webfloor", {url}, caseEnvironment(c, home), figures);
    }
    {
        QSettings settings(home + "/.config/Corlan/Tolvane.conf", QSettings::IniFormat);
        settings.setValue("defaultServiceUrl", base + "/tolvane/services/");
        settings.setValue("defaultWebHost", base);
        settings.setValue("imGatewayUrl", QString(base).replace("http:", "ws:") + "/im");
    }
    return runDriver("bench_memory_driver", {c.account, c.password}, caseEnvironment(c, home),
                     figures);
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
    // Each round's pair: the case against its floor of the same round.
    std::vector<double> ratios;
    for (size_t i = 0; i < c.runs.size() && i < floor.runs.size(); ++i)
        ratios.push_back(c.runs[i].rssMb / floor.runs[i].rssMb);
    range(ratios, "   %5.2f %5.2f %5.2f");
    std::printf("  %5.2f (%s)\n",
                median(column(c, &Figures::rssMb)) / median(column(floor, &Figures::rssMb)),
                floor.tag);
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
        {"floor", "floor", Kind::Floor, QString(), QString(), QString(), "floor", {}},
        {"floor + web page", "webfloor", Kind::WebFloor, demo, "alice", QString(), "floor", {}},
        {"demo data, alice", "alice", Kind::Account, demo, "alice", "alice123", "webfloor", {}},
        {"demo data, crew01", "crew01", Kind::Account, demo, "crew01", "crew01-pass", "floor", {}},
        {"large account, alice", "large", Kind::Account, large, "alice", "alice123", "webfloor", {}},
    };
    for (int round = 0; round < rounds; ++round) {
        for (Case& c : cases) {
            // A fresh home for each run, so no run reads another's local cache.
            QTemporaryDir home;
            Figures f;
            const bool ok = c.kind == Kind::Floor
                                ? runDriver("bench_memory_floor", {}, caseEnvironment(c, home.path()), &f)
                                : runWithEmulator(c, home.path(), &f);
            if (!ok)
                return 1;
            c.runs.push_back(f);
        }
    }

    QTemporaryDir probe;
    const QProcessEnvironment env = benchEnvironment(probe.path());
    std::printf("after the sign-in, %d rounds, platform %s, drawing %s\n", rounds,
                qPrintable(env.value("QT_QPA_PLATFORM", "xcb")),
                qPrintable(env.value("QT_QUICK_BACKEND").isEmpty() ? QStringLiteral("default")
                                                                   : env.value("QT_QUICK_BACKEND")));
    std::printf("%-26s %20s   %20s   %11s   %s\n", "", "VmRSS MB min/med/max",
                "VmHWM MB min/med/max", "threads",
                "RSS/its floor by round min/med/max, of medians");
    for (const Case& c : cases) {
        const auto floor = std::find_if(cases.begin(), cases.end(), [&c](const Case& f) {
            return qstrcmp(f.tag, c.floorTag) == 0;
        });
        report(c, *floor);
    }
    std::printf("goals: an account without a company (crew01) at most 2.00 of the bare window; "
                "a company member (alice) at most 1.40 of the web floor\n");
    for (const Case& c : cases) {
        if (!c.runs.front().lists.isEmpty())
            std::printf("%s: %s\n", c.name, c.runs.front().lists.constData());
    }
    return 0;
}
