// Chat pages and saves through vdbaccess, each beside the same work done
// straight through the SQLite C API with the same JSON serialiser (the floor).
// A chat database of 100,000 messages over 1,000 days for 50 peers.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibrary>
#include <QMap>
#include <QTemporaryDir>
#include <QUuid>
#include <cstdio>
#include <map>
#include <random>
#include <string>

#include "BenchRun.h"
#include "vdbaccess.h"

namespace {

// At these sizes each of the 50,000 pairs of peer and day gets two messages on average, and pairs
// without a message get no index row, so a page of 20 messages spans roughly nine index rows. The
// number has to stay a multiple of 10,000, because setUp saves a batch only when it is full.
constexpr int kMessages = 100000;
constexpr int kDays = 1000;
constexpr int kPeers = 50;
constexpr int kSaveRows = 10000;
// The peer that the page queries ask about. setUp picks this peer's days by the bare number 7, so
// the two must change together.
const char* const kPeer = "peer-07";

// The library's entry points, null until setUp has loaded the library and resolved them by name.
struct Lib
{
    QLibrary library;
    VDBInitFunc init = nullptr;
    VDBConnectFunc connect = nullptr;
    VDBExecSqlFunc execSql = nullptr;
    VDBSaveEntitesFunc saveEntites = nullptr;
    VDBGetChatMessagePageFunc getChatMessagePage = nullptr;
} g_lib;

// Holds the configuration and both databases; main deletes it last, which removes them from disk.
QTemporaryDir* g_dir = nullptr;
QString g_files[2];  // without and with an index on (PeerId, SendDay)
const char* const kNames[2] = {"bench", "benchidx"};
// The mode is used directly as the index, so slot 0 stays empty.
QByteArray g_queries[6];  // by mode 1..5
// Counted up by saveBatch for saveLib and saveFloor together, so no two batches share message
// numbers.
int g_batch = 0;

// QJsonObject keeps its keys sorted, so the order in which a caller inserts them does not show in
// the text. setUp's byte for byte comparison of library and floor relies on this form.
QByteArray compact(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QJsonObject column(const char* name, const char* type)
{
    return QJsonObject{{"FieldName", name}, {"DataType", type}};
}

// Describes the tables to the library. The entity names here are the ones entityRows puts into a
// save, and the table and column names are the ones the floor's own SQL uses, so a renaming has to
// be made in all of these places.
QByteArray chatConfig()
{
    auto entity = [](const char* table,
                     std::initializer_list<std::pair<const char*, const char*>> cols) {
        QJsonArray rows;
        for (const auto& c : cols)
            rows.append(column(c.first, c.second));
        return QJsonObject{{"TableName", table},
                           {"KeyField", "Id"},
                           {"KeyFieldDataType", "CHAR[36]"},
                           {"Rows", rows}};
    };
    QJsonObject info = entity("tb_DBInfo", {{"Id", "CHAR[36]"},
                                            {"Code", "VARCHAR[50]"},
                                            {"Name", "VARCHAR[255]"},
                                            {"Version", "INT"},
                                            {"LastModifyDate", "VARCHAR[10]"}});
    // This goes beside TableName on the entity itself; the column called Version is a separate
    // entry inside Rows.
    info.insert("Version", 4);
    return compact(QJsonObject{
        {"VDBInfo", info},
        {"VChatMessage", entity("tb_ChatMessage", {{"Id", "CHAR[36]"},
                                                   {"ChatRoomId", "CHAR[36]"},
                                                   {"MessageType", "INT"},
                                                   {"Message", "TEXT"},
                                                   {"OrigMessage", "TEXT"},
                                                   {"SenderId", "CHAR[36]"},
                                                   {"SenderType", "INT"},
                                                   {"SenderNickName", "VARCHAR[255]"},
                                                   {"SendTime", "DATETIME"},
                                                   {"ReceiveTime", "DATETIME"},
                                                   {"MessageState", "INT"},
                                                   {"MsgIsSelf", "INT"},
                                                   {"MsgStamp", "NONE"},
                                                   {"MsgSeq", "NONE"},
                                                   {"MsgRand", "NONE"}})},
        {"VChatMessageIndex", entity("tb_ChatMessageIndex", {{"Id", "CHAR[36]"},
                                                             {"PeerId", "CHAR[36]"},
                                                             {"SendDay", "DATETIME"},
                                                             {"MessageCount", "INT"},
                                                             {"DayType", "INT"},
                                                             {"CacheSource", "INT"},
                                                             {"CacheState", "INT"},
                                                             {"ChatRoomId", "CHAR[36]"}})}});
}

// One message in the form saveEntites is given. Apart from RecordState, its keys are exactly the
// eleven columns floorSave inserts; a key added here but not there would leave the floor with less
// to write than the library. The Id is new on each call, so repeated batches do not collide.
QJsonObject messageRow(const QString& peer, qint64 sendMs, int seq)
{
    return QJsonObject{{"Id", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                       {"ChatRoomId", "room-" + peer},
                       {"MessageType", 1},
                       {"Message", QString("message text number %1 with some words").arg(seq)},
                       {"SenderId", peer},
                       {"SenderType", 1},
                       {"SenderNickName", "Name " + peer},
                       {"SendTime", QString("@Date@%1").arg(sendMs)},
                       {"MessageState", 1},
                       {"MsgIsSelf", seq % 2},
                       {"MsgSeq", QString::number(seq)},
                       {"RecordState", 1}};
}

QByteArray entityRows(const char* name, const QJsonArray& rows)
{
    return compact(QJsonObject{{"EntityName", name}, {"Rows", rows}});
}

// ---- the floor: the same page straight through the C API

struct FloorIndex
{
    // Three parallel lists with one entry for each day of the peer, in ascending SendDay order. A
    // position in them is the SendDayIndex that queries and pages exchange.
    QVector<QString> days;
    QVector<int> counts;
    QVector<sqlite3_int64> rowIds;
};

// Turns the current row of an index query into JSON as the library writes it: columns declared INT
// become numbers, everything else becomes text, and NULL becomes an empty string.
QJsonObject floorRow(sqlite3_stmt* st)
{
    QJsonObject o;
    const int n = sqlite3_column_count(st);
    for (int c = 0; c < n; ++c) {
        const QString name = QString::fromUtf8(sqlite3_column_name(st, c));
        if (qstrcmp(sqlite3_column_decltype(st, c), "INT") == 0) {
            o.insert(name, sqlite3_column_int(st, c));
        } else {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            // The text is fetched before its length is asked for, so the byte count belongs to the
            // UTF-8 form; for NULL it is 0.
            o.insert(name, QString::fromUtf8(text ? text : "", sqlite3_column_bytes(st, c)));
        }
    }
    // Not a column of the table, but without it the text would differ from the library's and setUp
    // would fail.
    o.insert("RecordState", 0);
    return o;
}

// Loads the peer's whole day index, picks a start day and a direction from the mode, and adds up
// the days' message counts until PageCount is reached. The page consists of the index rows of
// those days, plus a description of both ends from which the next query can go on. No message row
// is read.
QByteArray floorPage(sqlite3* db, const QJsonObject& q)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "select rowid, SendDay, MessageCount from tb_ChatMessageIndex where "
                       "PeerId = ? order by SendDay asc",
                       -1, &st, nullptr);
    const QByteArray peer = q.value("PeerId").toString().toUtf8();
    // SQLITE_STATIC makes SQLite use the buffer in place, so peer has to outlive the stepping
    // below.
    sqlite3_bind_text(st, 1, peer.constData(), peer.size(), SQLITE_STATIC);
    FloorIndex index;
    while (sqlite3_step(st) == SQLITE_ROW) {
        index.rowIds.append(sqlite3_column_int64(st, 0));
        index.days.append(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
        index.counts.append(sqlite3_column_int(st, 2));
    }
    sqlite3_finalize(st);
    const int n = index.days.size();
    const int mode = q.value("QueryMode").toInt();
    const int pageCount = q.value("PageCount").toInt();
    const int readCount = q.value("ReadCount").toInt();
    const QString day = q.value("SendDay").toString();

    int located = -1;
    // Modes 3 to 5 start from a given day. The caller's SendDayIndex is only a hint where to look;
    // without a day, or with a hint outside the list, located stays -1.
    if (mode >= 3) {
        const int hint = q.value("SendDayIndex").toInt(-1);
        if (!day.isEmpty() && hint >= 0 && hint < n) {
            int dir = 0;
            // Walks from the hint towards the wanted day; yyyy-MM-dd texts sort like the dates.
            // When the direction would turn, the day lies between two entries and is not in the
            // index. With days 03, 05 and 09, looking for 07 from position 0 goes up to 09, is
            // then sent back down, and stops with nothing found.
            for (int i = hint; i >= 0 && i < n;) {
                const int order = QString::compare(day, index.days.at(i));
                if (order == 0) {
                    located = i;
                    break;
                }
                const int want = order < 0 ? -1 : 1;
                if (dir != 0 && want != dir)
                    break;
                dir = want;
                i += dir;
            }
        }
    }
    // A start day that was not found falls back to the newest page.
    const int effective = (mode >= 3 && located < 0) ? 1 : mode;
    int start = 0, step = 1;
    bool partial = false;
    qint64 startCount = 0;
    switch (effective) {
        case 1:
            start = n - 1;
            step = -1;
            break;
        case 2:
            break;
        case 3:
            start = located;
            break;
        // Going back from a day already partly shown: ReadCount is how many of its messages are
        // still to come, capped at the number the day holds.
        case 4:
            start = located;
            step = -1;
            partial = true;
            startCount = qMin(index.counts.at(located), readCount);
            break;
        // Going forward from a day already partly shown: here ReadCount is how many were shown, so
        // the rest of the day comes first.
        case 5:
            start = located;
            partial = true;
            startCount = index.counts.at(located) - readCount;
            break;
    }
    qint64 sum = 0;
    int last = start;
    bool filled = false;
    // Days are taken whole, so the sum may pass PageCount. In mode 1 with 7, 8 and 9 messages on
    // the newest three days and a page of 20, the sum runs 7, 15, 24 and stops at the third day.
    for (int i = start; i >= 0 && i < n; i += step) {
        sum += (i == start && partial) ? startCount : index.counts.at(i);
        last = i;
        if (sum >= pageCount) {
            filled = true;
            break;
        }
    }
    // The messages of the last day that do not fit on the page, 4 in the example above. If the
    // days ran out first, nothing is left over.
    const qint64 over = filled ? sum - pageCount : 0;
    QJsonObject page;
    // Rows are read in ascending day order whichever way the days were counted.
    const int lo = qMin(start, last), hi = qMax(start, last);
    QJsonArray rows;
    sqlite3_prepare_v2(db, "select * from tb_ChatMessageIndex where rowid = ?", -1, &st, nullptr);
    for (int i = lo; i <= hi; ++i) {
        sqlite3_bind_int64(st, 1, index.rowIds.at(i));
        if (sqlite3_step(st) == SQLITE_ROW)
            rows.append(floorRow(st));
        // The statement must be reset before another rowid can be bound to it.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    // The library lists the rows of this mode newest day first, and the floor has to give the same
    // text.
    if (effective == 5) {
        QJsonArray reversed;
        for (int i = rows.size() - 1; i >= 0; --i)
            reversed.append(rows.at(i));
        rows = reversed;
    }
    const QString empty = QLatin1String("");
    // Takes the begin of the page, then its end, each as day, index and read count. An end that is
    // the edge of the history gets an empty day, index -1 and count 0.
    auto set = [&](bool prev, bool next, const QString& bd, int bi, qint64 br, const QString& ed,
                   int ei, qint64 er) {
        page = QJsonObject{{"Rows", rows},   {"HasPrev", prev},     {"HasNext", next},
                           {"BeginDay", bd}, {"BeginDayIndex", bi}, {"BeginReadCount", double(br)},
                           {"EndDay", ed},   {"EndDayIndex", ei},   {"EndReadCount", double(er)}};
    };
    // How many messages of the last day a forward page has covered. With 9 on that day and 4 left
    // over it is 5, and mode 5 then resumes with 9 - 5 = 4.
    const qint64 endRead = index.counts.at(last) - over;
    // On the side the count ran towards, there is more if the last day was cut, or if the page
    // filled before the final day of the list. On the side of the start day, it depends on the
    // days beyond it and on what ReadCount says of the day itself.
    switch (effective) {
        case 1:
            set(over > 0 || (filled && last != 0), false, index.days.at(last), last, over, empty,
                -1, 0);
            break;
        case 2:
            set(false, over > 0 || (filled && last != n - 1), empty, -1, 0, index.days.at(last),
                last, endRead);
            break;
        case 3:
            set(located > 0, over > 0 || (filled && last != n - 1), day, located, 0,
                index.days.at(last), last, endRead);
            break;
        case 4:
            set(over > 0 || (filled && last != 0),
                readCount < index.counts.at(located) || located < n - 1, index.days.at(last), last,
                over, day, located, readCount);
            break;
        case 5:
            set(readCount > 0 || located > 0, over > 0 || (filled && last != n - 1), day, located,
                readCount, index.days.at(last), last, endRead);
            break;
    }
    return compact(QJsonObject{{"Code", 0}, {"Data", page}});
}

// ---- the floor of a save: the same JSON parsed, rows bound and inserted in one transaction

void bindJson(sqlite3_stmt* st, int i, const QJsonValue& v)
{
    // A string marked @Date@ carries milliseconds since the epoch and is stored as local ISO text
    // with milliseconds. SQLITE_TRANSIENT makes SQLite copy each text, as t is gone before the row
    // is stepped.
    switch (v.type()) {
        case QJsonValue::String: {
            const QString s = v.toString();
            if (s.startsWith("@Date@")) {
                const QByteArray t = QDateTime::fromMSecsSinceEpoch(s.midRef(6).toLongLong())
                                         .toString(Qt::ISODateWithMs)
                                         .toUtf8();
                sqlite3_bind_text(st, i, t.constData(), t.size(), SQLITE_TRANSIENT);
            } else {
                const QByteArray t = s.toUtf8();
                sqlite3_bind_text(st, i, t.constData(), t.size(), SQLITE_TRANSIENT);
            }
            break;
        }
        case QJsonValue::Double:
            sqlite3_bind_double(st, i, v.toDouble());
            break;
        // A key missing from the row arrives here as an undefined value and is stored as NULL.
        default:
            sqlite3_bind_null(st, i);
            break;
    }
}

QByteArray floorSave(sqlite3* db, const QByteArray& json)
{
    const QJsonArray rows = QJsonDocument::fromJson(json).object().value("Rows").toArray();
    // The order must match the column list and the eleven placeholders of the insert, and the
    // loop's bound of 11 counts them.
    static const char* const cols[] = {"Id",           "ChatRoomId", "MessageType",    "Message",
                                       "SenderId",     "SenderType", "SenderNickName", "SendTime",
                                       "MessageState", "MsgIsSelf",  "MsgSeq"};
    // Without a surrounding transaction SQLite would commit after every single row, and the
    // commits would dominate the time.
    sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "insert into tb_ChatMessage (Id,ChatRoomId,MessageType,Message,SenderId,"
                       "SenderType,SenderNickName,SendTime,MessageState,MsgIsSelf,MsgSeq) values "
                       "(?,?,?,?,?,?,?,?,?,?,?)",
                       -1, &st, nullptr);
    bool ok = true;
    for (const QJsonValue& r : rows) {
        const QJsonObject row = r.toObject();
        for (int c = 0; c < 11; ++c)
            bindJson(st, c + 1, row.value(cols[c]));
        // After the first failed row no further one is stepped, and the whole batch is rolled back
        // below.
        ok = ok && sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, ok ? "commit" : "rollback", nullptr, nullptr, nullptr);
    return compact(QJsonObject{{"Code", ok ? 0 : 1}, {"Data", 0}});
}

// Builds the JSON of one save. Its sender is none of the peers the pages ask about, and no index
// rows are written, so saving leaves the page results unchanged. The first batch numbers its
// messages 10,000 to 19,999.
QByteArray saveBatch()
{
    QJsonArray rows;
    const int batch = ++g_batch;
    for (int i = 0; i < kSaveRows; ++i)
        rows.append(messageRow("peer-save", 1700000000000LL + i, batch * kSaveRows + i));
    return entityRows("VChatMessage", rows);
}

// ---- benchmarks

void pageLib(benchmark::State& state, int mode, int file)
{
    for (auto _ : state) {
        const char* text = g_lib.getChatMessagePage(kNames[file], g_queries[mode].constData());
        benchmark::DoNotOptimize(text);
    }
}

void pageFloor(benchmark::State& state, int mode, int file)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(g_files[file]).constData(), &db);
    // Parsed once outside the timed loop, while the library is handed the query as text on each
    // call.
    const QJsonObject q = QJsonDocument::fromJson(g_queries[mode]).object();
    for (auto _ : state) {
        QByteArray text = floorPage(db, q);
        benchmark::DoNotOptimize(text.data());
    }
    sqlite3_close(db);
}

void saveLib(benchmark::State& state)
{
    for (auto _ : state) {
        // Building 10,000 rows of JSON is kept out of the measured time; saveFloor does the same.
        state.PauseTiming();
        const QByteArray json = saveBatch();
        state.ResumeTiming();
        const QByteArray result = g_lib.saveEntites(kNames[1], json.constData());
        // SkipWithError marks the run as failed and ends the loop, so a failed save yields no
        // figure.
        if (!result.startsWith("{\"Code\":0"))
            state.SkipWithError(result.constData());
    }
}

void saveFloor(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(g_files[1]).constData(), &db);
    for (auto _ : state) {
        state.PauseTiming();
        const QByteArray json = saveBatch();
        state.ResumeTiming();
        const QByteArray result = floorSave(db, json);
        if (!result.startsWith("{\"Code\":0"))
            state.SkipWithError("floor save failed");
    }
    sqlite3_close(db);
}

// Collects the mean time per iteration so that the summary can set each
// library figure beside its floor.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    // Mean real time in microseconds by benchmark name, whatever unit the benchmark was registered
    // with.
    std::map<std::string, double> micros;
    void ReportRuns(const std::vector<Run>& reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& r : reports) {
            double t = r.GetAdjustedRealTime();
            if (r.time_unit == benchmark::kMillisecond)
                t *= 1000.0;
            else if (r.time_unit == benchmark::kNanosecond)
                t /= 1000.0;
            std::string name = r.benchmark_name();
            // Benchmarks with a fixed iteration count get this suffix on their name. Cutting it
            // makes save10000/lib end in /lib, which is how main finds the pairs.
            const size_t fixed = name.find("/iterations:");
            if (fixed != std::string::npos)
                name.erase(fixed);
            micros[name] = t;
        }
    }
};

// Loads the library, fills both databases through it, derives the five page queries and checks the
// floor against the library. False stops the program before anything is measured.
bool setUp()
{
    g_lib.library.setFileName(QStringLiteral(TOLVANE_BINARY_DIR "/bin/libvdbaccess.so"));
    if (!g_lib.library.load()) {
        fprintf(stderr, "%s\n", qPrintable(g_lib.library.errorString()));
        return false;
    }
    g_lib.init = reinterpret_cast<VDBInitFunc>(g_lib.library.resolve(VDB_INIT));
    g_lib.connect = reinterpret_cast<VDBConnectFunc>(g_lib.library.resolve(VDB_CONNECT));
    g_lib.execSql = reinterpret_cast<VDBExecSqlFunc>(g_lib.library.resolve(VDB_EXECSQL));
    g_lib.saveEntites =
        reinterpret_cast<VDBSaveEntitesFunc>(g_lib.library.resolve(VDB_SAVEENTITES));
    g_lib.getChatMessagePage =
        reinterpret_cast<VDBGetChatMessagePageFunc>(g_lib.library.resolve(VDB_GETCHATMESSAGEPAGE));

    g_dir = new QTemporaryDir;
    const QString config = g_dir->filePath("chat.json");
    QFile f(config);
    f.open(QIODevice::WriteOnly);
    f.write(chatConfig());
    // Closed before init, so that the configuration is completely on disk when the library is
    // given its path.
    f.close();
    g_files[0] = g_dir->filePath("chat.db");
    g_files[1] = g_dir->filePath("chat_index.db");
    g_lib.init(kNames[0], config.toUtf8(), "");
    if (!g_lib.connect(kNames[0], g_files[0].toUtf8()))
        return false;

    // Messages spread at random over peers and days; one index row per peer and day.
    QElapsedTimer timer;
    timer.start();
    // A fixed seed, so that repeated runs measure the same spread of messages.
    std::mt19937 random(42);
    std::uniform_int_distribution<int> peerOf(0, kPeers - 1), dayOf(0, kDays - 1);
    const QDate first(2024, 1, 1);
    std::map<std::pair<int, int>, int> perDay;
    QJsonArray batch;
    for (int m = 0; m < kMessages; ++m) {
        const int peer = peerOf(random), day = dayOf(random);
        // Counts the messages for the index rows below. The map is ordered by peer, then by day.
        ++perDay[{peer, day}];
        const QString peerId = QString("peer-%1").arg(peer, 2, 10, QChar('0'));
        // The send time is midnight plus m milliseconds. As m stays below 100,000, that is at most
        // 100 seconds, so the message keeps to its day and no two share a time.
        batch.append(
            messageRow(peerId, first.addDays(day).startOfDay().toMSecsSinceEpoch() + m, m));
        if (batch.size() == 10000) {
            g_lib.saveEntites(kNames[0], entityRows("VChatMessage", batch));
            batch = QJsonArray();
        }
    }
    QJsonArray index;
    for (const auto& e : perDay) {
        const QString peerId = QString("peer-%1").arg(e.first.first, 2, 10, QChar('0'));
        index.append(QJsonObject{{"Id", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                                 {"PeerId", peerId},
                                 {"SendDay", first.addDays(e.first.second).toString("yyyy-MM-dd")},
                                 {"MessageCount", e.second},
                                 {"DayType", 0},
                                 {"CacheSource", 0},
                                 {"CacheState", 0},
                                 {"ChatRoomId", "room-" + peerId},
                                 {"RecordState", 1}});
    }
    const QByteArray saved = g_lib.saveEntites(kNames[0], entityRows("VChatMessageIndex", index));
    fprintf(stderr, "set-up: %d messages, %d index rows, %lld ms (%s)\n", kMessages,
            int(index.size()), timer.elapsed(), saved.constData());

    // Copied after all rows are saved, so both files hold the same data and differ only in the
    // index created next.
    QFile::copy(g_files[0], g_files[1]);
    g_lib.init(kNames[1], config.toUtf8(), "");
    if (!g_lib.connect(kNames[1], g_files[1].toUtf8()))
        return false;
    g_lib.execSql(
        kNames[1],
        "create index ix_ChatMessageIndex_PeerDay on tb_ChatMessageIndex (PeerId, SendDay)");

    // The page queries the program would send: newest, oldest, from a day, and
    // the pages before the newest and after the oldest.
    auto ask = [](const QJsonObject& q) {
        return QJsonDocument::fromJson(g_lib.getChatMessagePage(kNames[0], compact(q)))
            .object()
            .value("Data")
            .toObject();
    };
    const QJsonObject base{{"PeerId", kPeer}, {"PageCount", 20}};
    QJsonObject q = base;
    q.insert("QueryMode", 1);
    g_queries[1] = compact(q);
    // The begin of the newest page is where mode 4 goes on; likewise the end of the oldest page
    // feeds mode 5.
    const QJsonObject last = ask(q);
    q.insert("QueryMode", 2);
    g_queries[2] = compact(q);
    const QJsonObject firstPage = ask(q);
    // Starting again from base drops the fields of the previous mode.
    q = base;
    q.insert("QueryMode", 3);
    // The peer's days in ascending order, so a position here is also the day's position in the
    // peer's index and the hint below is exact.
    QStringList peerDays;
    for (const auto& e : perDay) {
        if (e.first.first == 7)
            peerDays << first.addDays(e.first.second).toString("yyyy-MM-dd");
    }
    q.insert("SendDay", peerDays.at(peerDays.size() / 2));
    q.insert("SendDayIndex", peerDays.size() / 2);
    g_queries[3] = compact(q);
    q = base;
    q.insert("QueryMode", 4);
    q.insert("SendDay", last.value("BeginDay"));
    q.insert("SendDayIndex", last.value("BeginDayIndex"));
    // The begin count of a backward page is what it left over of that day, which is what mode 4
    // expects; mode 5 gets the end count, the messages already shown.
    q.insert("ReadCount", last.value("BeginReadCount"));
    g_queries[4] = compact(q);
    q = base;
    q.insert("QueryMode", 5);
    q.insert("SendDay", firstPage.value("EndDay"));
    q.insert("SendDayIndex", firstPage.value("EndDayIndex"));
    q.insert("ReadCount", firstPage.value("EndReadCount"));
    g_queries[5] = compact(q);

    // The floor must give the very same text.
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(g_files[0]).constData(), &db);
    bool same = true;
    for (int mode = 1; mode <= 5; ++mode) {
        const QByteArray lib = g_lib.getChatMessagePage(kNames[0], g_queries[mode].constData());
        const QByteArray floor = floorPage(db, QJsonDocument::fromJson(g_queries[mode]).object());
        // The second test keeps two equally empty pages from passing as a match. All modes are
        // compared before the result is returned, so each difference is printed.
        if (lib != floor || !lib.contains("\"Rows\":[{")) {
            fprintf(stderr, "mode %d differs:\n lib   %s\n floor %s\n", mode, lib.constData(),
                    floor.constData());
            same = false;
        }
    }
    sqlite3_close(db);
    return same;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString startLoad = Bench::loadAverage();
    // Takes the benchmark options out of the arguments.
    benchmark::Initialize(&argc, argv);
    if (!setUp())
        return 1;

    const char* const fileTag[2] = {"as_configured", "with_index"};
    // The file number selects the tag, the connection name and the database file alike, so the
    // three arrays must keep the same order.
    for (int file = 0; file < 2; ++file) {
        for (int mode = 1; mode <= 5; ++mode) {
            const std::string name =
                std::string("page/") + fileTag[file] + "/mode" + std::to_string(mode);
            // The names have to differ only in the ending /lib or /floor, since the summary pairs
            // them by it.
            benchmark::RegisterBenchmark((name + "/lib").c_str(), pageLib, mode, file)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark((name + "/floor").c_str(), pageFloor, mode, file)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    // Registered after the pages, and with a fixed count, so that library and floor each insert 10
    // times 10,000 rows in a run.
    benchmark::RegisterBenchmark("save10000/lib", saveLib)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::RegisterBenchmark("save10000/floor", saveFloor)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);

    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    printf("\n%-36s %12s %12s %7s\n", "summary (mean per call)", "library", "floor", "ratio");
    for (const auto& e : reporter.micros) {
        const std::string& name = e.first;
        // The length is tested first because size() - 4 would wrap around for a shorter name.
        if (name.size() < 4 || name.compare(name.size() - 4, 4, "/lib") != 0)
            continue;
        const std::string base = name.substr(0, name.size() - 4);
        const auto floor = reporter.micros.find(base + "/floor");
        // The floor may not have run, for instance when a filter on the command line left it out.
        if (floor == reporter.micros.end())
            continue;
        // The ratio is library time over floor time, so 2.00x means the library takes twice as
        // long.
        printf("%-36s %9.1f us %9.1f us %6.2fx\n", base.c_str(), e.second, floor->second,
               e.second / floor->second);
    }
    printf("%s\n", qPrintable(Bench::loadLine(startLoad)));
    delete g_dir;
    return 0;
}
