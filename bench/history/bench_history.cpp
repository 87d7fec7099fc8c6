// History paging, each path against its floor:
// (a) VMessageManage: the newest page and fifty previous pages of a peer with
//     100,000 local messages over 1,000 days, against the same index reads,
//     ordered and limited day selects and deciphering through the SQLite C API;
// (b) a chat room paging the SDK's local history by locator (libtim's store,
//     100,000 messages of one conversation), against the same rows read
//     straight from libtim's SQLite file.
// Usage: bench_history [MESSAGES] [DAYS]

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJSEngine>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QUuid>
#include <cstdio>
#include <mutex>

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

namespace tim {
std::mutex& msgMutex()
{
    static std::mutex m;
    return m;
}
}  // namespace tim

namespace {

const int kPages = 51;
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
    sqlite3_stmt* room = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO tb_ChatRoom (Id, PeerId, PeerType, LastModifyDate) VALUES "
                       "(?, ?, 1, ?)",
                       -1, &room, nullptr);
    sqlite3_bind_text(room, 1, kRoom, -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(room, 2, kPeer, -1, SQLITE_TRANSIENT);
    const QByteArray now = QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toUtf8();
    sqlite3_bind_text(room, 3, now.constData(), -1, SQLITE_TRANSIENT);
    ok = ok && sqlite3_step(room) == SQLITE_DONE;
    sqlite3_finalize(room);

    sqlite3_stmt* msg = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO tb_ChatMessage (Id, ChatRoomId, MessageType, Message, "
                       "OrigMessage, SenderId, SenderType, SenderNickName, SendTime, ReceiveTime, "
                       "MessageState, MsgIsSelf, MsgStamp, MsgSeq, MsgRand) VALUES "
                       "(?, ?, 1, ?, '', ?, 0, 'Bench', ?, ?, 1, 0, '', '', '')",
                       -1, &msg, nullptr);
    sqlite3_stmt* index = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO tb_ChatMessageIndex (Id, PeerId, SendDay, MessageCount, "
        "DayType, CacheState, CacheSource, ChatRoomId) VALUES (?, ?, ?, ?, ?, 1, 2, ?)",
        -1, &index, nullptr);
    const int perDay = messages / days;
    int n = 0;
    for (int d = 0; d < days && ok; ++d) {
        const QString day = dayOf(d, days);
        const int count = d == days - 1 ? messages - n : perDay;
        for (int k = 0; k < count && ok; ++k, ++n) {
            const QDateTime at(QDate::fromString(day, Qt::ISODate), QTime(0, 0).addSecs(k * 60));
            const QByteArray id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8();
            const QByteArray text =
                encryptChatText(QStringLiteral("Message %1 of the site diary").arg(n)).toUtf8();
            const QByteArray time = at.toString(Qt::ISODateWithMs).toUtf8();
            sqlite3_bind_text(msg, 1, id.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(msg, 2, kRoom, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(msg, 3, text.constData(), -1, SQLITE_TRANSIENT);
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

struct Day
{
    QString day;
    int count;
};

// The floor of (a): the index read of the page plan, its walk, the day
// selects and the deciphering, through the SQLite C API.
class FloorPager
{
public:
    explicit FloorPager(const QString& file)
    {
        sqlite3_open_v2(QFile::encodeName(file).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_prepare_v2(m_db,
                           "select rowid, SendDay, MessageCount from tb_ChatMessageIndex where "
                           "PeerId = ? order by SendDay asc",
                           -1, &m_index, nullptr);
        sqlite3_prepare_v2(m_db, "select * from tb_ChatMessageIndex where rowid = ?", -1, &m_row,
                           nullptr);
        sqlite3_prepare_v2(m_db,
                           "select * from tb_ChatMessage where ChatRoomId = ? and "
                           "strftime('%Y-%m-%d', SendTime) = ? order by SendTime desc limit ?, ?",
                           -1, &m_day, nullptr);
    }
    ~FloorPager()
    {
        sqlite3_finalize(m_index);
        sqlite3_finalize(m_row);
        sqlite3_finalize(m_day);
        sqlite3_close(m_db);
    }

    // Reads one page before (mode 4) or the newest (readCount < 0); gives its rows.
    int page(int* beginIndex, int* beginRead)
    {
        QVector<qint64> rowIds;
        QVector<Day> days;
        sqlite3_bind_text(m_index, 1, kPeer, -1, SQLITE_TRANSIENT);
        while (sqlite3_step(m_index) == SQLITE_ROW) {
            rowIds.append(sqlite3_column_int64(m_index, 0));
            days.append(
                {QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_index, 1))),
                 sqlite3_column_int(m_index, 2)});
        }
        sqlite3_reset(m_index);
        const bool newest = *beginIndex < 0;
        const int start = newest ? days.size() - 1 : *beginIndex;
        const int endRead = newest ? days.at(start).count : *beginRead;
        int sum = 0;
        int i = start;
        QVector<int> visited;
        for (; i >= 0; --i) {
            sum += i == start ? qMin(days.at(i).count, endRead) : days.at(i).count;
            visited.prepend(i);
            if (sum >= 20)
                break;
        }
        const int last = qMax(i, 0);
        const int overshoot = sum >= 20 ? sum - 20 : 0;
        int rows = 0;
        for (int v : visited) {
            sqlite3_bind_int64(m_row, 1, rowIds.at(v));
            while (sqlite3_step(m_row) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(m_row); ++c)
                    sqlite3_column_text(m_row, c);
            sqlite3_reset(m_row);
            const int total = days.at(v).count;
            const int begin = v == last ? overshoot : 0;
            const int end = v == start ? endRead : total;
            const bool whole = begin == 0 && end == total;
            const QByteArray day = days.at(v).day.toUtf8();
            sqlite3_bind_text(m_day, 1, kRoom, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(m_day, 2, day.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(m_day, 3, whole ? 0 : total - end);
            sqlite3_bind_int(m_day, 4, whole ? -1 : end - begin);
            while (sqlite3_step(m_day) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(m_day); ++c)
                    sqlite3_column_text(m_day, c);
                const QString text =
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_day, 3)));
                if (!decryptChatText(text).isEmpty())
                    ++rows;
            }
            sqlite3_reset(m_day);
        }
        *beginIndex = last;
        *beginRead = overshoot;
        return rows;
    }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_index = nullptr;
    sqlite3_stmt* m_row = nullptr;
    sqlite3_stmt* m_day = nullptr;
};

void report(const char* what, double ours, double floor)
{
    std::printf("%s\n  ours:  %.3f ms per page\n  floor: %.3f ms per page\n  ratio: %.2f\n", what,
                ours, floor, floor > 0 ? ours / floor : 0.0);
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
    engine.evaluate(QStringLiteral("var rows = 0, pages = 0"));
    const QJSValue callback = engine.evaluate(QStringLiteral(
        "(function(c, d) { pages++; if (c === 0) rows += JSON.parse(d).Rows.length; })"));

    QElapsedTimer t;
    t.start();
    manager.getCacheMessageLastPage(VPeerInfo::Friend, QString::fromLatin1(kPeer), callback);
    for (int i = 1; i < kPages; ++i)
        manager.getCacheMessagePrevPage(VPeerInfo::Friend, QString::fromLatin1(kPeer), callback);
    const double ours = t.nsecsElapsed() / 1e6 / kPages;
    const int pages = engine.globalObject().property("pages").toInt();
    const int rows = engine.globalObject().property("rows").toInt();

    FloorPager floor(file);
    int beginIndex = -1;
    int beginRead = 0;
    int floorRows = 0;
    t.restart();
    for (int i = 0; i < kPages; ++i)
        floorRows += floor.page(&beginIndex, &beginRead);
    const double floorMs = t.nsecsElapsed() / 1e6 / kPages;
    std::printf("(a) %d local messages over %d days, %d pages (%d rows; floor %d rows)\n", messages,
                days, pages, rows, floorRows);
    report("    VMessageManage, newest page then previous pages", ours, floorMs);
    store.closeSqlDatabase();
    return pages == kPages;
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
    {
        tim::Store store;
        if (!store.open(QFile::encodeName(data).toStdString(), me))
            return false;
        std::vector<tim::MsgPtr> batch;
        const uint32_t start = uint32_t(QDateTime::currentSecsSinceEpoch()) - uint32_t(messages);
        for (int i = 0; i < messages; ++i) {
            auto m = std::make_shared<tim::Msg>();
            m->convType = 1;
            m->convPeer = peer;
            m->sender = peer;
            m->uid = 1000000 + uint64_t(i);
            m->seq = uint64_t(i) + 1;
            m->rand = uint64_t(i);
            m->time = start + uint32_t(i);
            m->read = true;
            m->status = 2;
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
    }

    VChatSdk* sdk = VChatSdk::instance();
    const QString chat = folder + QStringLiteral("/chat");
    sdk->init(QStringLiteral("1400000001"), QStringLiteral("36862"), data, chat + "/images/",
              chat + "/file/", chat + "/sound/", nullptr, QString::fromLatin1(gateway.url()));
    LoginChatServiceCallBack login;
    bool signedIn = false;
    QObject::connect(&login, &LoginChatServiceCallBack::loginSuccess, [&] { signedIn = true; });
    sdk->login(QString::fromStdString(me), gateway.sign(QString::fromStdString(me)), &login);
    QElapsedTimer wait;
    wait.start();
    while (!signedIn && wait.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!signedIn) {
        std::fprintf(stderr, "no sign-in at the gateway\n");
        return false;
    }

    // The room's pages: the binding reads the SDK's local store by the
    // oldest listed message's locator and the room lists what comes back.
    VFriendInfo friendPeer;
    friendPeer.setId(QStringLiteral("u-bench-a"));
    friendPeer.setTXUserId(QString::fromStdString(peer));
    VChatRoom room(&friendPeer, nullptr);
    GetMessageCallBack reader;
    int answers = 0;
    VMsgLocator oldest;
    QObject::connect(&reader, &GetMessageCallBack::getMessageSuccess,
                     [&](std::vector<LocalMessage> list) {
                         // Newest first: the last record is the next anchor.
                         if (!list.empty())
                             oldest = list.back().locator;
                         if (getenv("BENCH_TRACE"))
                             std::printf("answer %d: %zu records, oldest seq %llu\n", answers,
                                         list.size(), (unsigned long long)oldest.msgSeq);
                         if (answers++ == 0)
                             room.onGetLocalChatMessageByTxSuccess(list);
                         else
                             room.onGetMoreChatMessageByTxSuccess(list);
                     });
    const auto waitFor = [&](int n) {
        QElapsedTimer w;
        w.start();
        while (answers < n && w.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    };
    const QString peerId = QString::fromStdString(peer);
    QElapsedTimer t;
    t.start();
    sdk->getLocalMessages(1, peerId, &reader, 20, false);
    waitFor(1);
    for (int i = 1; i < kPages; ++i) {
        const VMsgLocator anchor = oldest;
        sdk->getLocalMessagesByLocator(1, peerId, &reader, &anchor, 20, false);
        waitFor(i + 1);
        if (getenv("BENCH_TRACE"))
            std::printf("page %d: %d listed\n", i, room.getChatMessageList()->size());
    }
    const double ours = t.nsecsElapsed() / 1e6 / kPages;
    const int listed = room.getChatMessageList()->size();
    sdk->uninit();

    // The floor: the same pages straight from libtim's file.
    const QDir dir(data);
    const QStringList files = dir.entryList({QStringLiteral("tim_*.db")}, QDir::Files);
    sqlite3* db = nullptr;
    if (files.isEmpty() ||
        sqlite3_open_v2(QFile::encodeName(dir.filePath(files.first())).constData(), &db,
                        SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return false;
    sqlite3_stmt* first = nullptr;
    sqlite3_stmt* before = nullptr;
    const char* columns =
        "SELECT conv_type, conv_peer, uid, seq, rand, time, sender, is_self, is_read, status, "
        "priority, custom, elems FROM messages WHERE conv_type=1 AND conv_peer=?";
    const std::string order =
        " ORDER BY CASE seq WHEN 0 THEN 9223372036854775807 ELSE seq END DESC, id DESC LIMIT 20";
    sqlite3_prepare_v2(db, (std::string(columns) + order).c_str(), -1, &first, nullptr);
    sqlite3_prepare_v2(db, (std::string(columns) + " AND seq > 0 AND seq < ?" + order).c_str(), -1,
                       &before, nullptr);
    int floorRows = 0;
    sqlite3_int64 oldestSeq = 0;
    t.restart();
    for (int i = 0; i < kPages; ++i) {
        sqlite3_stmt* s = i == 0 ? first : before;
        sqlite3_bind_text(s, 1, peer.c_str(), -1, SQLITE_TRANSIENT);
        if (i > 0)
            sqlite3_bind_int64(s, 2, oldestSeq);
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(s); ++c)
                sqlite3_column_text(s, c);
            oldestSeq = sqlite3_column_int64(s, 3);
            ++floorRows;
        }
        sqlite3_reset(s);
    }
    const double floorMs = t.nsecsElapsed() / 1e6 / kPages;
    sqlite3_finalize(first);
    sqlite3_finalize(before);
    sqlite3_close(db);
    std::printf("(b) %d messages in libtim's store, %d pages (%d listed; floor %d rows)\n",
                messages, answers, listed, floorRows);
    report("    VChatRoom paging by locator", ours, floorMs);
    return answers == kPages;
}

}  // namespace

int main(int argc, char** argv)
{
    const int messages = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int days = argc > 2 ? std::atoi(argv[2]) : 1000;
    if (messages <= 0 || days <= 0 || days > messages) {
        std::fprintf(stderr, "usage: bench_history [MESSAGES] [DAYS]\n");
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
    const bool a = benchManager(home.path(), messages, days);
    const bool b = benchRoom(home.path(), messages);
    return a && b ? 0 : 1;
}
