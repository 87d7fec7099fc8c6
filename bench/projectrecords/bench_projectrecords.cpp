// A project with 10,000 memos on the emulator (seeded through its control
// API), each with a file, a comment and a sign:
//  - the first page of 10 through VGetProjectMemoListFlow and fillMemos
//    (request to memoLoaded) against the same POST, parsed by QJsonDocument,
//    through a bare QNetworkAccessManager (TCP_NODELAY on its socket) and
//    through a raw QTcpSocket (one write, TCP_NODELAY), each over its own
//    kept-alive connection, in interleaved rounds, with the read calls per
//    answer of ours and of the bare client;
//  - the whole list paged by cursor, with the merge time of the first and
//    the last page;
//  - the resident memory of the project holding every memo against the same
//    rows kept as parsed JSON.
// Run: QT_QPA_PLATFORM=offscreen build/bin/bench_projectrecords
#include <malloc.h>

#include <unistd.h>
#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <cstdlib>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTcpSocket>
#include <QTextStream>
#include <algorithm>

#include "BenchRun.h"
#include "ProgramSetup.h"
#include "TestEmulator.h"
#include "VGetProjectMemoListFlow.h"
#include "VMemoInfo.h"
#include "VNetworkDBService.h"
#include "VProjectInfo.h"
#include "VServiceUrl.h"
#include "VTolVaneUser.h"

namespace {

// Qt's client writes a request's head and body apart; on a kept connection
// Nagle's algorithm would hold the body for a delayed acknowledgement. The
// bare client gets TCP_NODELAY on its sockets once a connection is open.
void setLowDelayOnOpenSockets()
{
    // The bare client gives no access to its sockets, so the process's own descriptor table is
    // walked and the option tried on each numeric entry. On files, pipes and other descriptors
    // that are not TCP, setsockopt just fails, and its result is ignored.
    DIR* dir = opendir("/proc/self/fd");
    if (!dir)
        return;
    const int own = dirfd(dir);
    while (dirent* entry = readdir(dir)) {
        // "." and ".." hold no digits, so strtol leaves end at the start of the name and they are
        // passed over. The descriptor of the listing itself is skipped too.
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || fd == own)
            continue;
        int on = 1;
        setsockopt(int(fd), IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    }
    closedir(dir);
}
const int Memos = 10000;
const int Page = 10;
const int Runs = 15;
const qint64 Start = 1735689600000;  // 2025-01-01, one memo a minute after it

// Pads to five digits, so 7 gives "00007". Every index below 10,000 gets the same width, and the
// ids sort as text in the order of their numbers.
QString text(int n)
{
    return QString::number(n).rightJustified(5, '0');
}

QJsonObject seedData()
{
    QJsonArray memos, files, posts, signs;
    // Memo i lies i minutes after Start, so no two memos share a second. The paging needs this:
    // its cursor counts whole seconds and compares with a strict "less than", so memos sharing a
    // second could be lost between two pages.
    for (int i = 0; i < Memos; ++i) {
        const QString id = "bm-" + text(i);
        const QString date = QStringLiteral("@Date@%1").arg(Start + qint64(i) * 60000);
        memos.append(QJsonObject{{"Id", id},
                                 {"ProjectId", "p-5001"},
                                 {"Title", "Memo " + text(i)},
                                 {"State", 0},
                                 {"CreatePersonId", "u-1001"},
                                 {"CreateDate", date}});
        // SourceId carries the memo's id; the file, the comment and the sign all hang on their
        // memo by it.
        files.append(QJsonObject{{"Id", "bf-" + text(i)},
                                 {"SourceId", id},
                                 {"FileName", "plan.pdf"},
                                 {"FilePath", "project/plan.pdf"},
                                 {"FileType", 2}});
        posts.append(QJsonObject{{"Id", "bp-" + text(i)},
                                 {"SourceId", id},
                                 {"PostType", 2},
                                 {"Content", "Checked"},
                                 {"CreatePersonId", "u-1002"}});
        signs.append(QJsonObject{{"Id", "bs-" + text(i)}, {"SourceId", id}, {"UserId", "u-1002"}});
    }
    return QJsonObject{{"projectMemos", memos},
                       {"projectFiles", files},
                       {"projectPosts", posts},
                       {"projectSigns", signs}};
}

// Builds the condition text that all the clients send. An invalid cursor asks for the newest page.
// After memos 9999 to 9990 the cursor is the date of 9990, 1736289000 in seconds, and the next
// page starts at 9989.
QString conditions(const QDateTime& cursor)
{
    QString c = QStringLiteral(" pm.State <> 99");
    if (cursor.isValid())
        c += QStringLiteral(" and UNIX_TIMESTAMP(pm.CreateDate) < %1 ")
                 .arg(cursor.toSecsSinceEpoch());
    return c + QStringLiteral(" order by pm.CreateDate desc limit %1").arg(Page);
}

// Trims the heap first, so that pages already freed do not count as held. The second field of
// statm is the resident size in pages; with pages of 4096 bytes, 500 pages give 2000 KiB. Returns
// 0 if the file cannot be opened.
long residentKiB()
{
    malloc_trim(0);
    QFile f("/proc/self/statm");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.value(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024);
}

// read() calls of the whole process so far (every thread's).
double readCalls()
{
    // The counter only grows, so callers take the difference of two calls. Reading it costs read
    // calls of its own, which land in the figures of both clients alike.
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("syscr:"))
            return line.mid(6).trimmed().toDouble();
    }
    return 0;
}

// Takes a copy, so the caller's vector keeps its order. With an even count the upper of the two
// middle values is returned: for ten values, index 5. An empty vector gives 0.
double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

// Holds the emulator and the three clients that are compared, so that their connections live
// across all rounds. Members are destroyed in reverse order: the flow goes before the network
// service and the user it was given pointers to, and the emulator goes last.
struct MemoPaging
{
    TestEmulator emulator;
    VTolVaneUser user;
    VServiceUrl urls;
    VNetworkDBService network;
    VGetProjectMemoListFlow flow;
    QNetworkAccessManager bare;
    QTcpSocket raw;

    bool setUp(QTextStream& out)
    {
        // The emulator has to run before anything else here, since the seeding, the sign-in and
        // every service address below depend on it.
        if (!emulator.start("demo.json")) {
            out << "the emulator did not start: " << emulator.lastError() << "\n";
            return false;
        }
        if (!emulator.seed(seedData(), true)) {
            out << "seeding failed\n";
            return false;
        }
        ProgramSetup::signIn(&user, emulator);
        network.setServer(&user, "1.3.9.342");
        network.initBaseUrl(emulator.serviceUrl());
        urls.setProjectServiceUrl(emulator.serviceUrl());
        urls.setTolvaneServiceUrl(emulator.serviceUrl());
        network.initServiceUrl(&urls);
        flow.init(&user, &network);
        return true;
    }

    // One page through the flow into the project; the merge time in *mergeMs.
    int page(VProjectInfo* project, const QDateTime& cursor, double* mergeMs = nullptr)
    {
        // rows stays -1 until memoLoaded reports. Both connections are made before execute, so an
        // answer delivered inside that call is caught as well.
        QEventLoop loop;
        int rows = -1;
        auto merged = QObject::connect(project, &VProjectInfo::memoLoaded, &loop, [&](int n) {
            rows = n;
            loop.quit();
        });
        // The flow only delivers the data; the merge into the project is started here. The time
        // taken covers fillMemos alone, with whatever is connected to the signals it emits, and no
        // network time.
        auto done = QObject::connect(&flow, &VGetProjectMemoListFlow::getProjectMemoListSuccess,
                                     project, [&](VProjectInfo* p, QJsonObject data, bool) {
                                         QElapsedTimer t;
                                         t.start();
                                         p->fillMemos(data, false);
                                         if (mergeMs)
                                             *mergeMs = t.nsecsElapsed() / 1e6;
                                     });
        flow.execute(project, conditions(cursor), false);
        // If the page was already merged during execute, the loop must not be entered: a quit()
        // given before exec() has no effect, and nothing would end the wait.
        if (rows < 0)
            loop.exec();
        // The lambdas hold references to locals of this call, and the flow outlives it. Left
        // connected, the next answer would write into a dead frame.
        QObject::disconnect(merged);
        QObject::disconnect(done);
        return rows;
    }

    QByteArray bareBody()
    {
        // Without a cursor the conditions name the first page, so the bare and the raw client ask
        // for the same rows as the measured first page of the flow.
        const QJsonObject body{{"token", user.getToken()},
                               {"userId", user.id()},
                               {"projectId", "p-5001"},
                               {"conditions", conditions(QDateTime())}};
        return QJsonDocument(body).toJson(QJsonDocument::Compact);
    }

    // The same POST, parsed, without the client's flow and model, on a
    // kept-alive connection.
    QJsonObject barePage()
    {
        QNetworkRequest request(
            QUrl(emulator.serviceUrl() + "PJProjectMemoService/getProjectMemoList"));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        // metaDataChanged comes with the head of the answer, when the socket is surely open. The
        // first post therefore still runs without the option, which is one reason for the warming
        // call before the timed rounds.
        QNetworkReply* reply = bare.post(request, bareBody());
        // Qt's client writes head and body apart: without TCP_NODELAY each
        // post on the kept connection would wait on a delayed acknowledgement.
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply,
                         &setLowDelayOnOpenSockets);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QJsonObject json = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        return json;
    }

    // The same POST written whole into a kept-alive socket; the answer read by
    // its Content-Length.
    QJsonObject rawPage()
    {
        const QUrl url(emulator.serviceUrl() + "PJProjectMemoService/getProjectMemoList");
        // Connects on the first call, and again if the connection has been dropped since;
        // otherwise the same socket serves every call.
        if (raw.state() != QAbstractSocket::ConnectedState) {
            raw.connectToHost(url.host(), quint16(url.port()));
            raw.waitForConnected(5000);
            raw.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        }
        const QByteArray body = bareBody();
        // Head and body are joined into one byte array and handed over in a single write, so no
        // small second segment is left waiting for an acknowledgement.
        raw.write("POST " + url.path().toLatin1() + " HTTP/1.1\r\nHost: " + url.host().toLatin1() +
                  ':' + QByteArray::number(url.port()) +
                  "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\nConnection: keep-alive\r\n\r\n" + body);
        QByteArray in;
        int headEnd = -1;
        qint64 length = -1;
        // Reads until head, blank line and body are complete. With the head ending at 120 and a
        // length of 2000, that takes 120 + 4 + 2000 = 2124 bytes. Five seconds without data give
        // up with an empty object, which the caller reports as an unexpected page.
        while (headEnd < 0 || in.size() < headEnd + 4 + length) {
            if (!raw.bytesAvailable() && !raw.waitForReadyRead(5000))
                return QJsonObject();
            in += raw.readAll();
            if (headEnd < 0 && (headEnd = in.indexOf("\r\n\r\n")) >= 0) {
                const int at = in.toLower().indexOf("content-length:");
                // "content-length:" has 15 characters, so the number lies between at + 15 and the
                // next carriage return. Lowering the case keeps all offsets, so a position found
                // in the lowered copy holds in the original. Without the header the body counts as
                // empty.
                length = at < 0 ? 0 : in.mid(at + 15, in.indexOf('\r', at) - at - 15).trimmed().toLongLong();
            }
        }
        return QJsonDocument::fromJson(in.mid(headEnd + 4, int(length))).object();
    }
};
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QString startLoad = Bench::loadAverage();
    QTemporaryDir home;
    ProgramSetup::useSettingsIn(home, &app);
    MemoPaging b;
    if (!b.setUp(out))
        return 1;
    out << "memos: " << Memos << ", page: " << Page << ", runs: " << Runs << "\n";

    // Warm both paths (connections, the emulator's first compose).
    {
        VProjectInfo warm;
        warm.setId("p-5001");
        b.page(&warm, QDateTime());
        b.barePage();
        b.rawPage();
    }
    QVector<double> ours, floor, rawFloor, oursReads, floorReads;
    for (int i = 0; i < Runs; ++i) {
        // A fresh project each round, so every merge starts from an empty list. The clients take
        // turns within a round, so a change in the machine's load touches all of them.
        VProjectInfo project;
        project.setId("p-5001");
        QElapsedTimer t;
        // The counter is read before the clock starts and again after the time is taken, so its
        // own cost stays out of the milliseconds.
        double reads = readCalls();
        t.start();
        const int rows = b.page(&project, QDateTime());
        ours << t.nsecsElapsed() / 1e6;
        oursReads << readCalls() - reads;
        reads = readCalls();
        if (rows != Page)
            out << "unexpected page size " << rows << "\n";
        t.restart();
        const QJsonObject json = b.barePage();
        floor << t.nsecsElapsed() / 1e6;
        floorReads << readCalls() - reads;
        if (json.value("Data").toObject().value("Rows").toArray().size() != Page)
            out << "unexpected bare page\n";
        t.restart();
        const QJsonObject rawJson = b.rawPage();
        rawFloor << t.nsecsElapsed() / 1e6;
        if (rawJson.value("Data").toObject().value("Rows").toArray().size() != Page)
            out << "unexpected raw page\n";
    }
    // Needs at least one value, which Runs guarantees. With 15 runs the median is index 7 of the
    // sorted copy.
    auto spread = [](QVector<double> v) {
        std::sort(v.begin(), v.end());
        return QStringLiteral("%1/%2/%3")
            .arg(v.first(), 0, 'f', 2)
            .arg(v.at(v.size() / 2), 0, 'f', 2)
            .arg(v.last(), 0, 'f', 2);
    };
    const double o = median(ours), f = median(floor), r = median(rawFloor);
    out << QStringLiteral("first page (min/median/max ms): ours %1, bare client %2, raw socket %3\n")
               .arg(spread(ours), spread(floor), spread(rawFloor));
    out << QStringLiteral("ratio of medians: to the bare client %1, to the raw socket %2\n")
               .arg(f > 0 ? o / f : 0, 0, 'f', 2)
               .arg(r > 0 ? o / r : 0, 0, 'f', 2);
    out << QStringLiteral("read calls per answer (median, every thread): ours %1, bare client %2\n")
               .arg(median(oursReads))
               .arg(median(floorReads));

    // The whole list by cursor.
    const long before = residentKiB();
    auto* project = new VProjectInfo;
    project->setId("p-5001");
    QDateTime cursor;
    QVector<double> merges;
    int pages = 0;
    QElapsedTimer all;
    all.start();
    // 10,000 memos in pages of 10 make 1000 full pages, so no short page ends the loop; the
    // request after the last full one does, with no rows, and is not counted.
    for (;;) {
        double merge = 0;
        const int rows = b.page(project, cursor, &merge);
        if (rows <= 0)
            break;
        merges << merge;
        ++pages;
        // Relies on the list running from newest to oldest: its last entry is then the oldest memo
        // loaded so far, and the next page begins below it.
        cursor = project->getMemo(project->getMemoList()->size() - 1)->createDate();
        if (rows < Page)
            break;
    }
    const double allMs = all.nsecsElapsed() / 1e6;
    const long withProject = residentKiB();
    out << QStringLiteral("whole list: %1 pages, %2 memos in %3 ms\n")
               .arg(pages)
               .arg(project->getMemoList()->size())
               .arg(allMs, 0, 'f', 0);
    // Compares pages 1 to 10 with the last ten. A ratio near 1 means that merging a page costs no
    // more on a long list than on a short one.
    const double firstMerge = median(merges.mid(0, 10));
    const double lastMerge = median(merges.mid(merges.size() - 10));
    out << QStringLiteral("merge of a page (median ms of ten): first %1, last %2, ratio %3\n")
               .arg(firstMerge, 0, 'f', 3)
               .arg(lastMerge, 0, 'f', 3)
               .arg(firstMerge > 0 ? lastMerge / firstMerge : 0, 0, 'f', 2);

    // The same rows as parsed JSON (the replies' rows, kept).
    delete project;
    // A second baseline, taken once the project is gone, so that the JSON rows are measured by
    // their own growth.
    const long afterProject = residentKiB();
    QVector<QJsonObject> kept;
    {
        QJsonObject body;
        QDateTime c;
        for (;;) {
            // The scratch project is never filled. It only gives the flow a target and bounds the
            // life of the connection below.
            VProjectInfo scratch;
            scratch.setId("p-5001");
            QJsonArray rowsOfPage;
            auto keep =
                QObject::connect(&b.flow, &VGetProjectMemoListFlow::getProjectMemoListSuccess,
                                 &scratch, [&](VProjectInfo*, QJsonObject data, bool) {
                                     rowsOfPage = data.value("Rows").toArray();
                                 });
            // Connected after the lambda above, and slots run in the order of connection, so the
            // rows are stored by the time the spy records the signal.
            QSignalSpy done(&b.flow, &VGetProjectMemoListFlow::getProjectMemoListSuccess);
            b.flow.execute(&scratch, conditions(c), false);
            done.wait(10000);
            QObject::disconnect(keep);
            for (const QJsonValue& r : rowsOfPage) {
                // A deep copy, as a cache of parsed rows would hold them.
                kept << QJsonDocument::fromJson(QJsonDocument(r.toObject()).toJson()).object();
            }
            // An empty page ends the loop here too, so last() below is never asked of an empty
            // array.
            if (rowsOfPage.size() < Page)
                break;
            // Dates come as "@Date@1735689600000"; dropping the six characters of the prefix
            // leaves the milliseconds.
            c = QDateTime::fromMSecsSinceEpoch(
                rowsOfPage.last().toObject().value("CreateDate").toString().mid(6).toLongLong());
        }
    }
    const long withJson = residentKiB();
    const double projectMiB = (withProject - before) / 1024.0;
    const double jsonMiB = (withJson - afterProject) / 1024.0;
    out << QStringLiteral("resident memory (MiB): project %1, parsed JSON %2 (%3 rows), ratio %4\n")
               .arg(projectMiB, 0, 'f', 1)
               .arg(jsonMiB, 0, 'f', 1)
               .arg(kept.size())
               .arg(jsonMiB > 0 ? projectMiB / jsonMiB : 0, 0, 'f', 2);
    out << Bench::loadLine(startLoad) << "\n";
    return 0;
}
