// bench_memory [--rounds N] [--use SECONDS] [--settle SECONDS] [--messages A,B]
//              [--cases TAG,...]: the memory the signed-in program holds,
// against bare Qt Quick windows (the floors, programs linked to Qt alone),
// read from outside each program: RSS, USS (private pages), PSS and its
// anonymous memory (RssAnon), from /proc/PID/smaps_rollup and
// /proc/PID/status, summed over the program's processes (the web engine's
// helpers included). Each run starts the program or floor in a fresh home,
// with its own service emulator; the program signs in (demo data, or the
// large account of make_large_account.js) and loads every company's
// organisation. Measured at the marks the program prints (memory_driver.cpp,
// memory_floor.cpp): SETTLE (10) s after the lists, and after a minute (USE
// seconds) of use, each main tab in turn, a chat opened, the cloud drive
// opened (the floors stay as they are). The case "messages" signs crew01 in,
// opens nothing and measures after A (1,000) and B (10,000) messages received
// from the 21 others of its crew through the gateway, each once the program
// is done with them (a second below 1 % of a core) and the settle; its floor ("timfloor", memory_timfloor.cpp) is a bare libtim
// session signed in as crew01 receiving the same messages. alice belongs to a
// company, so her sign-in opens the to-do window with its web page (crew01 is
// given a cloud drive as bob has, so that it opens): the company accounts are
// compared with the web floor (one web view of alice's to-do page), crew01
// with the bare window. Rounds
// interleave the cases; prints min, median and max of each figure, the
// ratios to the floor, the goal lines and the load average. Every program
// draws on an X screen of its own of a desktop's size (Xvfb 1920x1080x24),
// unless QT_QPA_PLATFORM names another platform; software drawing unless
// QT_QUICK_BACKEND says otherwise. Run by hand: build/bin/bench_memory.
// With BENCH_MEMORY_MAPS=PREFIX each mark writes the program's main process's
// kB by mapping (RSS, private, anonymous) to PREFIX.CASE.MARK.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "BenchEmulator.h"
#include "BenchRun.h"
#include "BenchScreen.h"

namespace {

// kB, summed over a program's processes.
struct Figures
{
    double rss = 0;
    double uss = 0;
    double pss = 0;
    double anon = 0;
    int threads = 0;
    int processes = 0;
};

struct Run
{
    QMap<QByteArray, Figures> at;  // by mark
    QByteArray lists;
    QByteArray used;
    QByteArray screen;
};

enum class Kind { Floor, WebFloor, Account, Messages, TimFloor };

struct Case
{
    const char* name;
    const char* tag;
    Kind kind;
    QString fixture;
    QString account;
    QString password;
    const char* floorTag;  // the case the ratios are taken against
    std::vector<Run> runs;
};

struct Options
{
    int rounds = 3;
    int useSeconds = 60;
    int settleMs = 10000;
    QList<int> messages{1000, 10000};
};

// crew01 of the demo data and the 21 others of its crew.
const char* const kCrewMember = "tx-2001";
QJsonArray crewSenders()
{
    QJsonArray senders;
    for (int i = 2; i <= 22; ++i)
        senders.append(QStringLiteral("tx-20%1").arg(i, 2, 10, QLatin1Char('0')));
    return senders;
}

// ---- figures read from /proc

QByteArray readProc(qint64 pid, const char* file)
{
    QFile f(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(file)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "Key:   123 kB" lines.
long field(const QByteArray& text, const QByteArray& key)
{
    for (const QByteArray& line : text.split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// The process and all its descendants.
QList<qint64> processTree(qint64 root)
{
    QMap<qint64, QList<qint64>> children;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        // "pid (name) state ppid ...": the name may hold spaces and parentheses.
        const QByteArray stat = readProc(pid, "stat");
        const int close = stat.lastIndexOf(')');
        const QList<QByteArray> rest = stat.mid(close + 2).split(' ');
        if (close > 0 && rest.size() > 1)
            children[rest[1].toLongLong()].append(pid);
    }
    QList<qint64> tree{root};
    for (int i = 0; i < tree.size(); ++i)
        tree += children.value(tree[i]);
    return tree;
}

Figures measure(qint64 root)
{
    Figures figures;
    for (qint64 pid : processTree(root)) {
        const QByteArray rollup = readProc(pid, "smaps_rollup");
        const QByteArray status = readProc(pid, "status");
        if (rollup.isEmpty() || status.isEmpty())
            continue;
        figures.rss += field(rollup, "Rss:");
        figures.pss += field(rollup, "Pss:");
        figures.uss += field(rollup, "Private_Clean:") + field(rollup, "Private_Dirty:");
        figures.anon += field(status, "RssAnon:");
        figures.threads += int(field(status, "Threads:"));
        ++figures.processes;
    }
    return figures;
}

// kB by mapping of one process: RSS, private and anonymous, most private first.
void writeMaps(qint64 pid, const QString& path)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return;
    struct Sums
    {
        long rss = 0;
        long priv = 0;
        long anon = 0;
    };
    QMap<QByteArray, Sums> byName;
    QByteArray current;
    for (const QByteArray& line : readProc(pid, "smaps").split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() >= 5 && words[0].contains('-') && !words[0].endsWith(':'))
            current = words.size() >= 6 ? words[5] : QByteArray("[anonymous]");
        else if (line.startsWith("Rss:"))
            byName[current].rss += words.value(1).toLong();
        else if (line.startsWith("Private_Clean:") || line.startsWith("Private_Dirty:"))
            byName[current].priv += words.value(1).toLong();
        else if (line.startsWith("Anonymous:"))
            byName[current].anon += words.value(1).toLong();
    }
    QList<QPair<Sums, QByteArray>> sorted;
    for (auto it = byName.cbegin(); it != byName.cend(); ++it)
        sorted.append({it.value(), it.key()});
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.first.priv > b.first.priv; });
    out.write("rss private anonymous (kB) mapping\n");
    for (const auto& entry : sorted)
        out.write(QStringLiteral("%1 %2 %3 ")
                      .arg(entry.first.rss)
                      .arg(entry.first.priv)
                      .arg(entry.first.anon)
                      .toLatin1() +
                  entry.second + '\n');
    const QByteArray taskDir = "/proc/" + QByteArray::number(pid) + "/task";
    for (const QString& task : QDir(QString::fromLatin1(taskDir)).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QString::fromLatin1(taskDir) + '/' + task + "/comm");
        if (comm.open(QIODevice::ReadOnly))
            out.write("thread " + comm.readAll());
    }
}

// The demo data with a cloud drive for crew01 as bob has his (the demo gives
// crew01 none, and the emulator opens none for it).
bool writeCrewFixture(const QString& demo, const QString& out)
{
    QFile in(demo);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QJsonObject data = QJsonDocument::fromJson(in.readAll()).object();
    data["files"] = TOLVANE_BENCH_EMULATOR_DIR "/fixtures/files";
    const auto crews = [](QJsonObject row) {
        const QByteArray text = QJsonDocument(row)
                                    .toJson(QJsonDocument::Compact)
                                    .replace("s-1002", "s-2001")
                                    .replace("u-1002", "u-2001");
        return QJsonDocument::fromJson(text).object();
    };
    for (const char* collection : {"cloudStorages", "cloudFolders"}) {
        QJsonArray rows = data[collection].toArray();
        for (const QJsonValue& row : data[collection].toArray()) {
            const QJsonObject object = row.toObject();
            const bool bobs = object["Id"] == "s-1002" ||
                              (object["StorageId"] == "s-1002" && object["FolderType"].toInt() <= 20);
            if (bobs)
                rows.append(crews(object));
        }
        data[collection] = rows;
    }
    QFile file(out);
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(data).toJson()) > 0;
}

// ---- the programs

QProcessEnvironment benchEnvironment(const QString& home, const QString& display)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    env.insert("XDG_CACHE_HOME", home + "/.cache");
    env.insert("XDG_DATA_HOME", home + "/.local/share");
    QDir().mkpath(home + "/run");
    QFile::setPermissions(home + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert("XDG_RUNTIME_DIR", home + "/run");
    if (!display.isEmpty()) {
        env.insert("DISPLAY", display);
        env.insert("QT_QPA_PLATFORM", "xcb");
    }
    if (!env.contains("QT_QUICK_BACKEND"))
        env.insert("QT_QUICK_BACKEND", "software");
    // The web engine's sandbox refuses root, as in the run script.
    if (geteuid() == 0)
        env.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return env;
}

QProcessEnvironment caseEnvironment(const Case& c, const QString& home, const QString& display)
{
    QProcessEnvironment env = benchEnvironment(home, display);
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

// What the bench answers at a mark: the program's next command.
using Answer = std::function<QByteArray(const QByteArray& mark)>;

// Runs one of the programs beside this one, measuring it at each of its marks.
bool runMeasured(const Case& c, const QString& name, const QStringList& args,
                 const QProcessEnvironment& env, const Answer& answer, int timeoutMs, Run* run)
{
    QProcess process;
    process.setProcessEnvironment(env);
    QByteArray errors;
    QObject::connect(&process, &QProcess::readyReadStandardError,
                     [&] { errors = (errors + process.readAllStandardError()).right(4000); });
    bool failed = false;
    QObject::connect(&process, &QProcess::readyReadStandardOutput, [&] {
        while (process.canReadLine()) {
            const QByteArray line = process.readLine().trimmed();
            if (line.startsWith("lists "))
                run->lists = line.mid(6);
            else if (line.startsWith("used "))
                run->used = line.mid(5);
            else if (line.startsWith("screen "))
                run->screen = line.mid(7);
            if (!line.startsWith("mark "))
                continue;
            const QByteArray mark = line.mid(5);
            run->at[mark] = measure(process.processId());
            const QString maps = qEnvironmentVariable("BENCH_MEMORY_MAPS");
            if (!maps.isEmpty())
                writeMaps(process.processId(),
                          maps + '.' + c.tag + '.' + QString::fromLatin1(mark).replace(' ', '-'));
            const QByteArray command = answer(mark);
            if (command.isEmpty())
                failed = true;
            process.write((command.isEmpty() ? QByteArray("end") : command) + '\n');
        }
    });
    process.start(QCoreApplication::applicationDirPath() + "/" + name, args);
    const bool ended = process.waitForStarted(10000) &&
                       Bench::waitUntil([&] { return process.state() == QProcess::NotRunning; },
                                        timeoutMs);
    if (!ended) {
        process.kill();
        process.waitForFinished();
        std::fprintf(stderr, "%s did not finish within %d s\n", qPrintable(name), timeoutMs / 1000);
    }
    if (ended && !failed && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    std::fprintf(stderr, "%s (%s) failed (exit %d):\n%s\n", qPrintable(name), c.tag,
                 process.exitCode(), errors.constData());
    return false;
}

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

// One run of a case in a fresh home.
bool runCase(const Case& c, const Options& options, const QString& display, Run* run)
{
    QTemporaryDir home;
    const QString settle = QString::number(options.settleMs);
    const QByteArray use = "use " + QByteArray::number(options.useSeconds);
    // lists, then use, then the end.
    const Answer used = [&use](const QByteArray& mark) {
        return mark == "lists" ? use : mark == "use" ? QByteArray("end") : QByteArray();
    };
    const int timeoutMs = 600000 + options.useSeconds * 1000;
    const QProcessEnvironment env = caseEnvironment(c, home.path(), display);
    if (c.kind == Kind::Floor)
        return runMeasured(c, "bench_memory_floor", {settle}, env, used, timeoutMs, run);

    Bench::Emulator emulator;
    if (!emulator.start(c.fixture))
        return false;
    const QString base = emulator.base();
    // The messages, pushed through the gateway, then the count to wait for.
    int next = 0;
    int sent = 0;
    const Answer received = [&](const QByteArray&) -> QByteArray {
        if (next == options.messages.size())
            return "end";
        const int count = options.messages.at(next++);
        const QJsonObject answer =
            postJson(base + "/__control/gateway/burst",
                     {{"to", kCrewMember}, {"senders", crewSenders()}, {"count", count - sent}});
        if (answer.value("count").toInt() != count - sent) {
            std::fprintf(stderr, "the gateway did not take the messages\n");
            return QByteArray();
        }
        sent = count;
        return "receive " + QByteArray::number(count);
    };
    if (c.kind == Kind::TimFloor) {
        const QString sig =
            postJson(base + "/__control/gateway/sign", {{"identifier", kCrewMember}})["sig"].toString();
        const QString store = home.path() + "/tim";
        QDir().mkpath(store);
        return runMeasured(c, "bench_memory_timfloor",
                           {QString(base).replace("http:", "ws:") + "/im", kCrewMember, sig, store, settle},
                           env, received, timeoutMs, run);
    }
    if (c.kind == Kind::WebFloor) {
        const QString url = toDoPageUrl(c, base);
        if (url.isEmpty()) {
            std::fprintf(stderr, "no to-do page for %s\n", qPrintable(c.account));
            return false;
        }
        return runMeasured(c, "bench_memory_webfloor", {url, settle}, env, used, timeoutMs, run);
    }
    emulator.pointProgramAt(home.path());
    const QStringList args{c.account, c.password, settle};
    if (c.kind == Kind::Account)
        return runMeasured(c, "bench_memory_driver", args, env, used, timeoutMs, run);
    return runMeasured(c, "bench_memory_driver", args, env, received, timeoutMs, run);
}

// ---- the report

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<double> column(const Case& c, const QByteArray& mark, double Figures::*value)
{
    std::vector<double> values;
    for (const Run& run : c.runs)
        values.push_back(run.at.value(mark).*value);
    return values;
}

QString spread(const std::vector<double>& v, double scale, int width, int decimals)
{
    return QStringLiteral("%1 %2 %3")
        .arg(*std::min_element(v.begin(), v.end()) * scale, width, 'f', decimals)
        .arg(median(v) * scale, width, 'f', decimals)
        .arg(*std::max_element(v.begin(), v.end()) * scale, width, 'f', decimals);
}

const std::pair<const char*, double Figures::*> kValues[] = {
    {"RSS", &Figures::rss}, {"USS", &Figures::uss}, {"PSS", &Figures::pss}, {"anon", &Figures::anon}};

QString markName(const QByteArray& mark, const Options& options)
{
    if (mark == "lists")
        return QStringLiteral("%1 s after the lists").arg(options.settleMs / 1000);
    if (mark == "use")
        return QStringLiteral("after %1 s of use").arg(options.useSeconds);
    return QString::fromLatin1(mark);
}

QList<QByteArray> marksOf(const Case& c)
{
    QList<QByteArray> marks;
    for (const Run& run : c.runs) {
        for (auto it = run.at.cbegin(); it != run.at.cend(); ++it) {
            if (!marks.contains(it.key()))
                marks.append(it.key());
        }
    }
    // lists first, then use, then the received counts in order.
    std::sort(marks.begin(), marks.end(), [](const QByteArray& a, const QByteArray& b) {
        const auto rank = [](const QByteArray& m) {
            return m == "lists" ? -2 : m == "use" ? -1 : m.mid(9).toInt();
        };
        return rank(a) < rank(b);
    });
    return marks;
}

void printFigures(const std::vector<Case>& cases, const Options& options)
{
    std::printf("\n%-44s %-20s  %-20s  %-20s  %-20s  %s\n", "MB, min median max", "RSS", "USS",
                "PSS", "anon (RssAnon)", "threads processes (median)");
    for (const Case& c : cases) {
        for (const QByteArray& mark : marksOf(c)) {
            QString row = QStringLiteral("%1, %2").arg(QLatin1String(c.name), markName(mark, options));
            std::printf("%-44s", qPrintable(row));
            for (const auto& value : kValues)
                std::printf(" %s ", qPrintable(spread(column(c, mark, value.second), 1 / 1024.0, 6, 1)));
            std::printf(" %3.0f %2.0f\n", median([&] {
                            std::vector<double> v;
                            for (const Run& run : c.runs)
                                v.push_back(run.at.value(mark).threads);
                            return v;
                        }()),
                        median([&] {
                            std::vector<double> v;
                            for (const Run& run : c.runs)
                                v.push_back(run.at.value(mark).processes);
                            return v;
                        }()));
        }
    }
}

void printRatios(const std::vector<Case>& cases, const Options& options)
{
    bool headed = false;
    for (const Case& c : cases) {
        const auto floor = std::find_if(cases.begin(), cases.end(), [&c](const Case& f) {
            return qstrcmp(f.tag, c.floorTag) == 0;
        });
        if (floor == cases.end() || &*floor == &c)
            continue;
        for (const QByteArray& mark : {QByteArray("lists"), QByteArray("use")}) {
            if (!marksOf(c).contains(mark) || !marksOf(*floor).contains(mark))
                continue;
            if (!headed)
                std::printf("\nratios to the floor at the same mark: of the medians; anon also by "
                            "round (min median max)\n");
            headed = true;
            std::printf("%-44s",
                        qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(c.name),
                                                                 markName(mark, options))));
            for (const auto& value : kValues)
                std::printf(" %s %.2f", value.first,
                            median(column(c, mark, value.second)) /
                                median(column(*floor, mark, value.second)));
            std::vector<double> byRound;
            for (size_t i = 0; i < c.runs.size() && i < floor->runs.size(); ++i)
                byRound.push_back(c.runs[i].at.value(mark).anon / floor->runs[i].at.value(mark).anon);
            std::printf("  anon by round %s  (%s)\n", qPrintable(spread(byRound, 1, 4, 2)),
                        floor->name);
        }
    }
}

// The growth a received message from one mark to the next, KB.
void printGrowth(const Case& c, const Options& options, double* lastStepKb)
{
    std::printf("\n%s: growth a received message, KB, min median max\n", c.name);
    QByteArray from = "lists";
    int fromCount = 0;
    for (int count : options.messages) {
        const QByteArray to = "received " + QByteArray::number(count);
        std::printf("  message %6d to %6d:", fromCount + 1, count);
        for (const auto& value : kValues) {
            std::vector<double> perMessage;
            for (const Run& run : c.runs)
                perMessage.push_back((run.at.value(to).*value.second - run.at.value(from).*value.second) /
                                     (count - fromCount));
            std::printf("  %s %s", value.first, qPrintable(spread(perMessage, 1, 5, 2)));
            if (value.second == &Figures::anon)
                *lastStepKb = median(perMessage);
        }
        std::printf("\n");
        from = to;
        fromCount = count;
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption roundsOption("rounds", "Rounds (3).", "N", "3");
    const QCommandLineOption useOption("use", "Seconds of use (60).", "SECONDS", "60");
    const QCommandLineOption settleOption("settle", "Seconds after the lists and after the messages (10).",
                                          "SECONDS", "10");
    const QCommandLineOption messagesOption("messages", "Messages received at each mark (1000,10000).",
                                            "A,B", "1000,10000");
    const QCommandLineOption casesOption(
        "cases", "Cases (floor,webfloor,alice,crew01,large,timfloor,messages).", "TAGS",
        "floor,webfloor,alice,crew01,large,timfloor,messages");
    parser.addOptions({roundsOption, useOption, settleOption, messagesOption, casesOption});
    parser.process(app);
    Options options;
    options.rounds = std::max(1, parser.value(roundsOption).toInt());
    options.useSeconds = std::max(1, parser.value(useOption).toInt());
    options.settleMs = std::max(0, parser.value(settleOption).toInt()) * 1000;
    options.messages.clear();
    for (const QString& count : parser.value(messagesOption).split(',')) {
        if (count.toInt() <= (options.messages.isEmpty() ? 0 : options.messages.last())) {
            std::fprintf(stderr, "--messages: rising counts, e.g. 1000,10000\n");
            return 2;
        }
        options.messages.append(count.toInt());
    }
    const QStringList chosen = parser.value(casesOption).split(',');

    const QString startLoad = Bench::loadAverage();
    Bench::Screen screen;
    if (!screen.startUnlessOtherPlatform())
        return 1;
    const QString display = QString::fromStdString(screen.display());

    QTemporaryDir work;
    const QString large = work.path() + "/large.json";
    if (chosen.contains("large") &&
        QProcess::execute(TOLVANE_BENCH_NODE,
                          {TOLVANE_SOURCE_DIR "/bench/memory/make_large_account.js", large}) != 0) {
        std::fprintf(stderr, "the large account was not written\n");
        return 1;
    }
    const QString demo = Bench::Emulator::demoData();
    const QString crew = work.path() + "/crew.json";
    if (!writeCrewFixture(demo, crew)) {
        std::fprintf(stderr, "the crew's data set was not written\n");
        return 1;
    }
    std::vector<Case> all = {
        {"floor", "floor", Kind::Floor, QString(), QString(), QString(), "floor", {}},
        {"floor + web page", "webfloor", Kind::WebFloor, demo, "alice", QString(), "floor", {}},
        {"demo data, alice", "alice", Kind::Account, demo, "alice", "alice123", "webfloor", {}},
        {"demo data, crew01", "crew01", Kind::Account, crew, "crew01", "crew01-pass", "floor", {}},
        {"large account, alice", "large", Kind::Account, large, "alice", "alice123", "webfloor", {}},
        {"bare libtim, messages", "timfloor", Kind::TimFloor, crew, QString(), QString(), "timfloor", {}},
        {"crew01, messages", "messages", Kind::Messages, crew, "crew01", "crew01-pass", "timfloor", {}},
    };
    std::vector<Case> cases;
    for (const Case& c : all) {
        if (chosen.contains(QLatin1String(c.tag)))
            cases.push_back(c);
    }
    QByteArray seenScreen;
    for (int round = 0; round < options.rounds; ++round) {
        for (Case& c : cases) {
            Run run;
            if (!runCase(c, options, display, &run))
                return 1;
            if (!run.screen.isEmpty())
                seenScreen = run.screen;
            c.runs.push_back(run);
        }
    }

    std::printf("bench_memory: %d rounds; drawing %s on %s; the programs see a screen of %s\n",
                options.rounds,
                qPrintable(qEnvironmentVariable("QT_QUICK_BACKEND", QStringLiteral("software"))),
                screen.description().c_str(),
                seenScreen.isEmpty() ? "unknown size" : seenScreen.constData());
    std::printf("each program's processes, read from /proc/PID/smaps_rollup and /proc/PID/status; "
                "USS = Private_Clean + Private_Dirty\n"
                "(a library's pages count as shared in USS and PSS only while another process "
                "maps it too: those vary with what else runs on the machine; anon does not)\n");
    printFigures(cases, options);
    printRatios(cases, options);

    std::printf("\n");
    // Both crew01 cases are alike up to their lists.
    std::vector<double> crewAnon;
    for (const Case& c : cases) {
        if (c.account == "crew01") {
            const std::vector<double> anon = column(c, "lists", &Figures::anon);
            crewAnon.insert(crewAnon.end(), anon.begin(), anon.end());
        }
    }
    if (!crewAnon.empty()) {
        const double mb = median(crewAnon) / 1024;
        std::printf("goal: crew01's anonymous memory %d s after its lists at most 20.0 MB: "
                    "%.1f MB (median of %d runs; min median max %s) %s\n",
                    options.settleMs / 1000, mb, int(crewAnon.size()),
                    qPrintable(spread(crewAnon, 1 / 1024.0, 1, 1)), mb <= 20.0 ? "PASS" : "FAIL");
    }
    // The growth of ours and of bare libtim; the goal is ours.
    double floorKb = -1;
    for (const Case& c : cases) {
        if (c.kind == Kind::TimFloor)
            printGrowth(c, options, &floorKb);
    }
    const int from = options.messages.size() > 1 ? options.messages[options.messages.size() - 2] : 0;
    for (const Case& c : cases) {
        if (c.kind != Kind::Messages)
            continue;
        double lastStepKb = 0;
        printGrowth(c, options, &lastStepKb);
        if (floorKb > 0)
            std::printf("anonymous memory a message from message %d to message %d, ours/bare "
                        "libtim: %.2f (medians)\n",
                        from + 1, options.messages.last(), lastStepKb / floorKb);
        std::printf("goal: anonymous memory grows by at most 1.50 KB a received message from "
                    "message %d to message %d (21 senders, crew01, nothing opened): %.2f KB "
                    "(median) %s\n",
                    from + 1, options.messages.last(), lastStepKb, lastStepKb <= 1.5 ? "PASS" : "FAIL");
    }
    for (const Case& c : cases) {
        if (!c.runs.front().lists.isEmpty())
            std::printf("%s: %s%s%s\n", c.name, c.runs.front().lists.constData(),
                        c.runs.front().used.isEmpty() ? "" : "; used ",
                        c.runs.front().used.constData());
    }
    std::printf("%s\n", qPrintable(Bench::loadLine(startLoad)));
    return 0;
}
