// History pages through the program's paths, each against its floor: the
// same rows read from the same file by plain SQLite through the index, the
// fastest way the query can be written, page size 20.
// (a) the history window (VMessageManage): the newest page, then previous
//     pages; floor: bench_history_floor, a program on SQLite alone, reading
//     by a keyset on (ChatRoomId, SendTime), deciphering with the key
//     expanded once and writing the page's JSON text;
// (b) a chat room paging libtim's local history by locator; floor: the rows
//     before the anchor's seq from libtim's file;
// (c) a chat room's first page of a conversation holding unsent messages;
//     floor: the unsent rows, then the newest sent rows.
// Ours and the floor run in interleaved rounds; each round gives the mean per
// page. Without arguments it runs itself at 10,000, 100,000 and 1,000,000
// messages.
// Usage: bench_history [MESSAGES [DAYS [ROUNDS]]]

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJSEngine>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>

#include "BenchRun.h"
#include "GetMessageCallBack.h"
#include "LoginChatServiceCallBack.h"
#include "Store.h"
#include "TimGateway.h"
#include "VChatMessageInfo.h"
#include "VChatMessageInfoList.h"
#include "VChatRoom.h"
#include "VChatSdk.h"
#include "VFriendInfo.h"
#include "VGetMessagesFlow.h"
#include "VLocalDBService.h"
#include "VMessageManage.h"
#include "VNetworkDBService.h"
#include "VPeerInfo.h"
#include "VTolVaneUser.h"
#include "VUpdateMessageIndexFlow.h"
#include "VUtility.h"
#include "VUtils.h"

namespace tim {
std::mutex& msgMutex()
{
    static std::mutex m;
    return m;
}
}  // namespace tim

namespace {

const int kPages = 51;
const int kPageSize = 20;
int g_rounds = 7;
const int kUnsent = 5;
const char* const kPeer = "peer-1";
const char* const kRoom = "room-1";

bool exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "%s: %s\n", sql, error ? error : "?");
    sqlite3_free(error);
    return false;
}

sqlite3_stmt* prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
    return st;
}

QString columnText(sqlite3_stmt* st, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, column)),
                             sqlite3_column_bytes(st, column));
}

QString dayOf(int i, int days)
{
    return QDate::currentDate().addDays(i - days + 1).toString(Qt::ISODate);
}

// The local chat messages, the room and a day index, written straight into
// the store's file; the newest day is today and read locally, so the index
// is up to date without the server.
bool fillLocalStore(const QString& file, int messages, int days)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(file).constData(), &db) != SQLITE_OK)
        return false;
    bool ok = exec(db, "BEGIN");
    sqlite3_stmt* room =
        prepare(db, "INSERT INTO tb_ChatRoom (Id, PeerId, PeerType, LastModifyDate) VALUES "
                    "(?, ?, 1, ?)");
    sqlite3_bind_text(room, 1, kRoom, -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(room, 2, kPeer, -1, SQLITE_TRANSIENT);
    const QByteArray now = QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toUtf8();
    sqlite3_bind_text(room, 3, now.constData(), -1, SQLITE_TRANSIENT);
    ok = ok && sqlite3_step(room) == SQLITE_DONE;
    sqlite3_finalize(room);

    // Enciphering is slow: a thousand texts serve every message.
    QVector<QByteArray> texts;
    for (int i = 0; i < 1000; ++i)
        texts << encryptChatText(QStringLiteral("Message %1 of the site diary").arg(i)).toUtf8();
    sqlite3_stmt* msg = prepare(
        db, "INSERT INTO tb_ChatMessage (Id, ChatRoomId, MessageType, Message, "
            "OrigMessage, SenderId, SenderType, SenderNickName, SendTime, ReceiveTime, "
            "MessageState, MsgIsSelf, MsgStamp, MsgSeq, MsgRand) VALUES "
            "(?, ?, 1, ?, '', ?, 0, 'Bench', ?, ?, 1, 0, '', '', '')");
    sqlite3_stmt* index = prepare(
        db, "INSERT INTO tb_ChatMessageIndex (Id, PeerId, SendDay, MessageCount, "
            "DayType, CacheState, CacheSource, ChatRoomId) VALUES (?, ?, ?, ?, ?, 1, 2, ?)");
    const int perDay = messages / days;
    int n = 0;
    for (int d = 0; d < days && ok; ++d) {
        const QString day = dayOf(d, days);
        const QDateTime midnight(QDate::fromString(day, Qt::ISODate), QTime(0, 0));
        const int count = d == days - 1 ? messages - n : perDay;
        for (int k = 0; k < count && ok; ++k, ++n) {
            const QByteArray id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8();
            const QByteArray time =
                midnight.addMSecs(qint64(k) * 86399999 / count).toString(Qt::ISODateWithMs).toUtf8();
            const QByteArray& text = texts.at(n % texts.size());
            sqlite3_bind_text(msg, 1, id.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(msg, 2, kRoom, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(msg, 3, text.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(msg, 4, kPeer, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(msg, 5, time.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(msg, 6, time.constData(), -1, SQLITE_TRANSIENT);
            ok = sqlite3_step(msg) == SQLITE_DONE;
            sqlite3_reset(msg);
        }
        const QByteArray id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8();
        const QByteArray dayText = day.toUtf8();
        sqlite3_bind_text(index, 1, id.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(index, 2, kPeer, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(index, 3, dayText.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(index, 4, count);
        sqlite3_bind_int(index, 5, d == days - 1 ? 1 : 0);
        sqlite3_bind_text(index, 6, kRoom, -1, SQLITE_TRANSIENT);
        ok = ok && sqlite3_step(index) == SQLITE_DONE;
        sqlite3_reset(index);
    }
    sqlite3_finalize(msg);
    sqlite3_finalize(index);
    ok = ok && exec(db, "COMMIT");
    sqlite3_close(db);
    return ok;
}

double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

void report(const QVector<double>& ours, const QVector<double>& floor)
{
    const auto line = [](const char* name, const QVector<double>& v) {
        std::printf("  %-6s min %8.3f  median %8.3f  max %8.3f  ms per page\n", name,
                    *std::min_element(v.begin(), v.end()), median(v),
                    *std::max_element(v.begin(), v.end()));
    };
    line("ours", ours);
    line("floor", floor);
    const double f = median(floor);
    // Each round's pair: ours against the floor run beside it.
    QVector<double> ratios;
    for (int i = 0; i < ours.size() && i < floor.size(); ++i)
        ratios << (floor.at(i) > 0 ? ours.at(i) / floor.at(i) : 0.0);
    std::printf("  ours/floor by round min %.2f  median %.2f  max %.2f; of medians %.2f\n",
                *std::min_element(ratios.begin(), ratios.end()), median(ratios),
                *std::max_element(ratios.begin(), ratios.end()), f > 0 ? median(ours) / f : 0.0);
}

// One untimed run of each checks that they show the same rows; then ours and
// the floor run in turns, the first of the pair alternating, and each round
// gives the mean per page. Either returns the ids its pages showed, oldest first.
// tidy, when given, runs untimed before each run of ours: it drops what the
// run before left (rooms and their messages) and makes the rooms the run
// reads into, which is no part of reading.
// floorTimed, when given, runs the floor timed by the floor itself (a
// program of its own) and gives its nanoseconds.
using Pages = std::function<QStringList(bool check)>;
void compare(const char* what, const Pages& ours, const Pages& floor,
             const std::function<void()>& tidy = {},
             const std::function<qint64()>& floorTimed = {})
{
    if (tidy)
        tidy();
    const QStringList oursIds = ours(true);
    const QStringList floorIds = floor(true);
    std::printf("%s\n  %d rows, floor %d rows: %s\n", what, int(oursIds.size()),
                int(floorIds.size()), oursIds == floorIds ? "the same rows" : "ROWS DIFFER");
    QVector<double> o;
    QVector<double> f;
    QElapsedTimer t;
    for (int round = 0; round < g_rounds; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool mine = (round + turn) % 2 == 0;
            if (mine && tidy)
                tidy();
            t.start();
            if (!mine && floorTimed) {
                f.append(floorTimed() / 1e6 / kPages);
                continue;
            }
            mine ? ours(false) : floor(false);
            (mine ? o : f).append(t.nsecsElapsed() / 1e6 / kPages);
        }
    }
    report(o, f);
}

// Each row's id and plaintext.
QStringList idsOf(const QString& pageJson)
{
    QStringList out;
    const QJsonObject page = VUtils::toJsonObject(pageJson);
    for (const QJsonValue& row : page.value(QLatin1String("Rows")).toArray())
        out << row.toObject().value(QLatin1String("Id")).toString() + QLatin1Char('\t') +
                   row.toObject().value(QLatin1String("Message")).toString();
    return out;
}

bool benchManager(const QString& home, int messages, int days)
{
    VLocalDBService store;
    store.setup(QStringLiteral("LocalChatMessage"),
                QStringLiteral(":/qml/entitycass/TolvEntities.json"),
                QStringLiteral(":/qml/entitycass/upgrade/"));
    if (!store.openSqlDatabase(QStringLiteral("bench"))) {
        std::fprintf(stderr, "cannot open the local store\n");
        return false;
    }
    const QString file = home + QStringLiteral("/.tolvane/bench/.UserData.db");
    if (!fillLocalStore(file, messages, days))
        return false;

    VTolVaneUser user;
    VNetworkDBService network;
    VUpdateMessageIndexFlow indexFlow;
    indexFlow.init(&user, &network, &store);
    VGetMessagesFlow dayFlow;
    dayFlow.init(&user, &network, &store);
    VMessageManage manager;
    manager.init(&user, &indexFlow, &dayFlow, &store);
    QJSEngine engine;
    engine.evaluate(QStringLiteral("var last = ''"));
    const QJSValue callback =
        engine.evaluate(QStringLiteral("(function(c, d) { last = c === 0 ? d : ''; })"));
    const QString peer = QString::fromLatin1(kPeer);
    const Pages ours = [&](bool check) {
        QList<QStringList> pages;
        for (int i = 0; i < kPages; ++i) {
            if (i == 0)
                manager.getCacheMessageLastPage(VPeerInfo::Friend, peer, callback);
            else
                manager.getCacheMessagePrevPage(VPeerInfo::Friend, peer, callback);
            if (check)
                pages.prepend(idsOf(engine.globalObject().property("last").toString()));
        }
        QStringList all;
        for (const QStringList& p : pages)
            all << p;
        return all;
    };

    // The floor: a program of its own, given the store's file and the key
    // the program's texts are enciphered with (its built-in one here).
    QProcess floorProgram;
    floorProgram.start(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/bench_history_floor"),
                       {file, QString::fromLatin1(kRoom), QStringLiteral("tavemorqu7351"),
                        QString::number(kPages), QString::number(kPageSize)});
    if (!floorProgram.waitForStarted()) {
        std::fprintf(stderr, "cannot start bench_history_floor\n");
        return false;
    }
    const auto readLine = [&] {
        while (!floorProgram.canReadLine() && floorProgram.waitForReadyRead(60000)) {
        }
        return QString::fromUtf8(floorProgram.readLine()).chopped(1);
    };
    const Pages floor = [&](bool) {
        floorProgram.write("check\n");
        QStringList rows;
        for (QString line = readLine(); line != QLatin1String("end") && !line.isEmpty();
             line = readLine())
            rows << line;
        return rows;
    };
    const auto floorTimed = [&] {
        floorProgram.write("time\n");
        return readLine().toLongLong();
    };
    std::printf("(a) %d local messages over %d days, %d pages of %d\n", messages, days, kPages,
                kPageSize);
    compare("    VMessageManage, newest page then previous pages", ours, floor, {}, floorTimed);
    floorProgram.closeWriteChannel();
    floorProgram.waitForFinished();
    store.closeSqlDatabase();
    return true;
}

bool fillTimStore(const QString& data, const std::string& me, const std::string& peer,
                  int messages)
{
    tim::Store store;
    if (!store.open(QFile::encodeName(data).toStdString(), me))
        return false;
    std::vector<tim::MsgPtr> batch;
    const uint32_t start = uint32_t(QDateTime::currentSecsSinceEpoch()) - uint32_t(messages);
    for (int i = 0; i < messages + kUnsent; ++i) {
        const bool unsent = i >= messages;
        auto m = std::make_shared<tim::Msg>();
        m->convType = 1;
        m->convPeer = peer;
        m->sender = unsent ? me : peer;
        m->self = unsent;
        m->uid = 1000000 + uint64_t(i);
        m->seq = unsent ? 0 : uint64_t(i) + 1;
        m->rand = uint64_t(i);
        m->time = start + uint32_t(i);
        m->read = true;
        m->status = unsent ? 1 : 2;
        auto e = std::make_shared<tim::Elem>();
        e->type = 1;
        e->text = "Site diary entry " + std::to_string(i);
        m->elems.push_back(e);
        batch.push_back(m);
        if (batch.size() == 5000) {
            store.putNew(batch);
            batch.clear();
        }
    }
    store.putNew(batch);
    store.close();
    return true;
}

bool benchRoom(const QString& folder, int messages)
{
    TimGateway gateway;
    if (!gateway.start()) {
        std::fprintf(stderr, "gateway: %s\n", qPrintable(gateway.lastError()));
        return false;
    }
    const std::string me = "tx-bench-b";
    const std::string peer = "tx-bench-a";
    const QString data = folder + QStringLiteral("/chat/data");
    QDir().mkpath(data);
    if (!fillTimStore(data, me, peer, messages))
        return false;

    VChatSdk* sdk = VChatSdk::instance();
    const QString chat = folder + QStringLiteral("/chat");
    sdk->init(QStringLiteral("1400000001"), QStringLiteral("36862"), data, chat + "/images/",
              chat + "/file/", chat + "/sound/", nullptr, QString::fromLatin1(gateway.url()));
    LoginChatServiceCallBack login;
    bool signedIn = false;
    QObject::connect(&login, &LoginChatServiceCallBack::loginSuccess, [&] { signedIn = true; });
    sdk->login(QString::fromStdString(me), gateway.sign(QString::fromStdString(me)), &login);
    if (!Bench::waitUntil([&] { return signedIn; }, 10000)) {
        std::fprintf(stderr, "no sign-in at the gateway\n");
        return false;
    }

    // The room lists what the binding reads from the SDK's local store, on
    // the GUI thread as the room's own reads are: the reader's answers are
    // queued to the room.
    VFriendInfo friendPeer;
    friendPeer.setId(QStringLiteral("u-bench-a"));
    friendPeer.setTXUserId(QString::fromStdString(peer));
    GetMessageCallBack reader;
    std::unique_ptr<VChatRoom> room;
    int answers = 0;
    bool firstPage = true;
    VMsgLocator oldest;
    QObject::connect(&reader, &GetMessageCallBack::getMessageSuccess, &friendPeer,
                     [&](const std::vector<LocalMessage>& list) {
                         // Newest first: the last record is the next anchor.
                         if (!list.empty())
                             oldest = list.back().locator;
                         if (firstPage)
                             room->onGetLocalChatMessageByTxSuccess(list);
                         else
                             room->onGetMoreChatMessageByTxSuccess(list);
                         ++answers;
                     });
    const auto waitFor = [&](int n) { Bench::waitUntil([&] { return answers >= n; }, 10000); };
    const auto listed = [&] {
        QStringList ids;
        VChatMessageInfoList* list = room->getChatMessageList();
        for (int i = 0; i < list->size(); ++i)
            ids << list->at(i)->messageId();
        return ids;
    };
    const QString peerId = QString::fromStdString(peer);
    const Pages byLocator = [&](bool) {
        answers = 0;
        firstPage = true;
        sdk->getLocalMessages(1, peerId, &reader, kPageSize, false);
        waitFor(1);
        firstPage = false;
        for (int i = 1; i < kPages; ++i) {
            const VMsgLocator anchor = oldest;
            sdk->getLocalMessagesByLocator(1, peerId, &reader, &anchor, kPageSize, false);
            waitFor(i + 1);
        }
        return answers == kPages ? listed() : QStringList();
    };
    // Each first page into a room of its own, made before the run.
    std::vector<std::unique_ptr<VChatRoom>> rooms;
    const Pages first = [&](bool) {
        firstPage = true;
        answers = 0;
        for (int i = 0; i < kPages; ++i) {
            room.swap(rooms[size_t(i)]);
            sdk->getLocalMessages(1, peerId, &reader, kPageSize, false);
            waitFor(i + 1);
            room.swap(rooms[size_t(i)]);
        }
        room.swap(rooms.front());
        const QStringList ids = answers == kPages ? listed() : QStringList();
        room.swap(rooms.front());
        return ids;
    };

    // The floors, straight from libtim's file, on one thread: no SQLite lock.
    const QDir dir(data);
    const QStringList files = dir.entryList({QStringLiteral("tim_*.db")}, QDir::Files);
    sqlite3* db = nullptr;
    if (files.isEmpty() ||
        sqlite3_open_v2(QFile::encodeName(dir.filePath(files.first())).constData(), &db,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        return false;
    const std::string columns =
        "SELECT conv_type, conv_peer, uid, seq, rand, time, sender, is_self, is_read, status, "
        "priority, custom, elems FROM messages WHERE conv_type=1 AND conv_peer=?";
    sqlite3_stmt* unsent =
        prepare(db, (columns + " AND seq = 0 ORDER BY id DESC LIMIT ?").c_str());
    sqlite3_stmt* sent =
        prepare(db, (columns + " AND seq <> 0 ORDER BY seq DESC, id DESC LIMIT ?").c_str());
    sqlite3_stmt* before =
        prepare(db, (columns + " AND seq > 0 AND seq < ? ORDER BY seq DESC, id DESC LIMIT 20")
                        .c_str());
    sqlite3_int64 oldestSeq = 0;
    // Reads one statement's rows in front of page (newest first), keeping the
    // last seq; every column in its stored type.
    const auto read = [&](sqlite3_stmt* s, QStringList* page) {
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int c : {1, 6, 11, 12})
                sqlite3_column_text(s, c);
            for (int c : {0, 4, 5, 7, 8, 9, 10})
                sqlite3_column_int64(s, c);
            page->append(columnText(s, 2));
            oldestSeq = sqlite3_column_int64(s, 3);
        }
        sqlite3_reset(s);
    };
    const auto newestPage = [&] {
        QStringList page;
        sqlite3_bind_text(unsent, 1, peer.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_int(unsent, 2, kPageSize);
        read(unsent, &page);
        if (page.size() < kPageSize) {
            sqlite3_bind_text(sent, 1, peer.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_int(sent, 2, kPageSize - page.size());
            read(sent, &page);
        }
        std::reverse(page.begin(), page.end());
        return page;
    };
    // Each page is read newest first and the run is put in order once, at
    // the end: putting each page in front of the run would copy the run on
    // every page.
    const Pages byLocatorFloor = [&](bool) {
        QStringList all = newestPage();
        std::reverse(all.begin(), all.end());
        all.reserve(kPages * kPageSize);
        for (int i = 1; i < kPages; ++i) {
            sqlite3_bind_text(before, 1, peer.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_int64(before, 2, oldestSeq);
            read(before, &all);
        }
        std::reverse(all.begin(), all.end());
        return all;
    };
    const Pages firstFloor = [&](bool) {
        QStringList ids;
        for (int i = 0; i < kPages; ++i) {
            const QStringList page = newestPage();
            if (i == 0)
                ids = page;
        }
        return ids;
    };
    std::printf("(b) %d messages and %d unsent in libtim's store, %d pages of %d\n", messages,
                kUnsent, kPages, kPageSize);
    compare("    VChatRoom paging by locator", byLocator, byLocatorFloor, [&] {
        room.reset(new VChatRoom(&friendPeer, nullptr));
    });
    std::printf("(c) the same conversation\n");
    compare("    VChatRoom first page", first, firstFloor, [&] {
        room.reset();
        rooms.clear();
        for (int i = 0; i < kPages; ++i)
            rooms.emplace_back(new VChatRoom(&friendPeer, nullptr));
    });
    sqlite3_finalize(unsent);
    sqlite3_finalize(sent);
    sqlite3_finalize(before);
    sqlite3_close(db);
    room.reset();
    rooms.clear();
    sdk->uninit();
    return true;
}

// One child run per size, so that every size starts from a fresh SDK.
int runSizes(const char* self)
{
    int failed = 0;
    for (const char* size : {"10000", "100000", "1000000"}) {
        std::printf("== %s messages\n", size);
        std::fflush(stdout);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QString::fromLocal8Bit(self), {QString::fromLatin1(size)});
        child.waitForFinished(-1);
        failed += child.exitCode() != 0;
    }
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 1)
        return runSizes(argv[0]);
    const int messages = std::atoi(argv[1]);
    const int days = argc > 2 ? std::atoi(argv[2]) : qMin(1000, qMax(1, messages / 10));
    g_rounds = argc > 3 ? std::atoi(argv[3]) : g_rounds;
    if (messages <= 0 || days <= 0 || days > messages || g_rounds <= 0) {
        std::fprintf(stderr, "usage: bench_history [MESSAGES [DAYS [ROUNDS]]]\n");
        return 2;
    }
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    qRegisterMetaType<uint64_t>("uint64_t");
    qRegisterMetaType<VMsgLocator>("VMsgLocator");
    qRegisterMetaType<std::vector<LocalMessage>>("std::vector<LocalMessage>");
    VUtility::instance();
    const QString startLoad = Bench::loadAverage();
    const bool a = benchManager(home.path(), messages, days);
    const bool b = benchRoom(home.path(), messages);
    std::printf("%s\n", qPrintable(Bench::loadLine(startLoad)));
    return a && b ? 0 : 1;
}
