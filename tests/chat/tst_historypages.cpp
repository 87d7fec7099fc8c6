// History days read through the local store's indexes: every day slice and
// every page of the history manager holds the rows, in the order, that the
// unindexed day-text query gave. The fixture holds both stored date forms:
// the driver's "yyyy-MM-ddThh:mm:ss.zzz" and the "yyyy-MM-dd hh:mm:ss" text.

#include <QJSEngine>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include "ProgramSetup.h"
#include "TestHome.h"
#include "VChatMessageInfo.h"
#include "VGetMessagesFlow.h"
#include "VLocalDBService.h"
#include "VMessageManage.h"
#include "VNetworkDBService.h"
#include "VPeerInfo.h"
#include "VTolVaneUser.h"
#include "VUpdateMessageIndexFlow.h"
#include "VUtils.h"

namespace {
// Checks the local store and the history manager against plain reference queries over the same
// SQLite file. A second connection writes the rows and reads them back without indexes; the
// store's day slices, room pages and the manager's page texts must then match. The tables are
// filled once and shared by the slots, so tests that add messages use rooms and peers of their own
// and leave the counts of the first room as they were. The manager is driven through a script
// callback whose result is read as soon as the call returns.
const QString kPeer = QStringLiteral("p1");
const QString kRoom = QStringLiteral("r1");
// Gets rows on the same days and times, so a read that forgot the room would return too many.
const QString kOther = QStringLiteral("r2");
// Ordered by source number: source 1 is at index 0 and source 2 at index 1, which is why the tests
// look up source - 1.
const QStringList kTables{QStringLiteral("tb_ChatMessageCache"), QStringLiteral("tb_ChatMessage")};

// Days back from today: 6 the first, 3 empty, 0 (today) the last.
QString dayText(int back)
{
    return QDate::currentDate().addDays(-back).toString(QStringLiteral("yyyy-MM-dd"));
}

// Data without a "Rows" array gives an empty list.
QStringList ids(const QJsonObject& data)
{
    QStringList out;
    for (const QJsonValue& row : data.value(QLatin1String("Rows")).toArray())
        out << row.toObject().value(QLatin1String("Id")).toString();
    return out;
}
// A one-day page as it was written before, from the day's JSON rows:
// newest first, each with its source and, from the cache, its plaintext.
QByteArray pageOfDay(const QJsonArray& dayRows, int source)
{
    QJsonArray rows;
    // The store returns a day newest first, so walking from the end puts the oldest row first, the
    // order in which a page shows them.
    for (int i = dayRows.size() - 1; i >= 0; --i) {
        QJsonObject row = dayRows.at(i).toObject();
        row.insert(QStringLiteral("CacheSource"), source);
        // Rows of source 2 are deciphered here; rows of source 1 keep the message text as stored.
        if (source == 2)
            row.insert(QStringLiteral("Message"),
                       decryptChatText(row.value(QLatin1String("Message")).toString()));
        rows.append(row);
    }
    // Both flags are false because the days compared this way fit on one page. The compact form
    // matters, as the tests compare bytes.
    return QJsonDocument(QJsonObject{{"Rows", rows}, {"HasPrev", false}, {"HasNext", false}})
        .toJson(QJsonDocument::Compact);
}
// The history manager over a store, answering into a script engine.
struct History
{
    explicit History(VLocalDBService* store)
    {
        // The flows are set up before the manager that is handed both of them. The store is the
        // test's own and has to outlive this object.
        indexFlow.init(&user, &network, store);
        dayFlow.init(&user, &network, store);
        manager.init(&user, &indexFlow, &dayFlow, store);
        engine.evaluate(QStringLiteral("var page = ''"));
        // A code other than 0 empties the page, so a failed call can't leave the text of the call
        // before it to be compared.
        callback = engine.evaluate(QStringLiteral("(function(c, d) { page = c === 0 ? d : ''; })"));
    }
    // The text of the page answered last.
    QString text() { return engine.evaluate(QStringLiteral("page")).toString(); }
    // Holds the right page only if the manager answered before its call returned; no event loop
    // runs in between.
    QJsonObject page() { return VUtils::toJsonObject(text()); }

    // Members are destroyed in reverse, so the callback goes before its engine, and the manager
    // and the flows before the user and network they were given.
    VTolVaneUser user;
    VNetworkDBService network;
    VUpdateMessageIndexFlow indexFlow;
    VGetMessagesFlow dayFlow;
    VMessageManage manager;
    QJSEngine engine;
    QJSValue callback;
};
}  // namespace

// Keeps one store and one fixture file for the whole run. The expected sizes in the data tables
// follow from the rows that initTestCase() inserts.
class TstHistoryPages : public QObject
{
    Q_OBJECT

    TestHome m_home{QStringLiteral("tst_historypages")};
    VLocalDBService* m_store = nullptr;
    // The fixture's own connection to the store's file, separate from the store's, so the
    // reference reads share no code with what is tested.
    QSqlDatabase m_db;
    QString m_file;
    // Numbers the messages and the data rows of pageTextOfRows(), so ids, rooms and peers made
    // from it don't collide. In put() it also decides which messages have a ReceiveTime.
    int m_serial = 0;

    // One message; the form decides how SendTime is stored.
    void put(const QString& table, const QString& room, const QString& day, const QTime& at,
             bool textForm)
    {
        // Padded to three digits: serial 7 becomes m007.
        const QString id = QStringLiteral("m%1").arg(++m_serial, 3, 10, QLatin1Char('0'));
        const QDateTime when(QDate::fromString(day, Qt::ISODate), at);
        // The text form has no milliseconds, so 23:59:59.999 is stored as 23:59:59 in that form.
        const QVariant stored = textForm
                                    ? QVariant(when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
                                    : QVariant(when);
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("insert into %1 (Id, ChatRoomId, MessageType, Message, SenderId, "
                                 "SenderNickName, SendTime) values (?, ?, 1, ?, 's1', 'S', ?)")
                      .arg(table));
        q.addBindValue(id);
        q.addBindValue(room);
        // The message is the enciphered id, so each row has a text of its own.
        q.addBindValue(encryptChatText(id));
        q.addBindValue(stored);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        // Received when sent, later, or (rows from before the column) never.
        if (table != QLatin1String("tb_ChatMessage") || m_serial % 5 == 0)
            return;
        QSqlQuery r(m_db);
        r.prepare(QStringLiteral("update tb_ChatMessage set ReceiveTime = ? where Id = ?"));
        // Serial 7 is received an hour after it was sent, serial 8 at the stored send time. Serial
        // 35 divides by both 5 and 7 but has already returned above, so it stays without a time.
        // The later time is bound as a date even when SendTime is text.
        r.addBindValue(m_serial % 7 == 0 ? QVariant(when.addSecs(3600)) : stored);
        r.addBindValue(id);
        QVERIFY2(r.exec(), qPrintable(r.lastError().text()));
    }

    void putDay(const QString& table, int back, int count, bool lateStart = false)
    {
        // On an ordinary day message k is sent k minutes after 08:00, except that k 6, 7 and 8 go
        // back to 08:02, the minute k 2 already has. On a late day k 0 is at midnight and the
        // others at the last millisecond.
        for (int k = 0; k < count; ++k) {
            // Three messages share a time; the first and last of a late day
            // touch midnight.
            const QTime at = lateStart ? (k == 0 ? QTime(0, 0) : QTime(23, 59, 59, 999))
                                       : QTime(8, 0).addSecs(k / 3 == 2 ? 120 : k * 60);
            // Odd k takes the text form, so both forms are mixed within a day. Of the messages at
            // 08:02, k 2, 6 and 8 store the same string, while k 7 stores the one with a blank.
            put(table, kRoom, dayText(back), at, k % 2 == 1);
            if (k % 4 == 0)
                put(table, kOther, dayText(back), at, k % 3 == 0);
        }
    }

    // The query of the day text the store ran before its indexes.
    QStringList dayTextRead(const QString& table, const QString& room, const QString& day,
                            int from, int count)
    {
        QSqlQuery q(m_db);
        // "not indexed" keeps SQLite from using the indexes under test, so this stays an
        // independent reference. Times compare as text, and a blank sorts before "T", so within a
        // day the rows of the text form all count as older than those of the driver's form.
        // QString::arg() leaves %Y, %m and %d alone, since it replaces only numbered places. A
        // count of 0 means the whole day; otherwise from counts from the newest row.
        q.prepare(QStringLiteral("select Id from %1 not indexed where ChatRoomId = ? and "
                                 "strftime('%Y-%m-%d', SendTime) = ? order by SendTime desc %2")
                      .arg(table, count > 0 ? QStringLiteral("limit %1, %2").arg(from).arg(count)
                                            : QString()));
        q.addBindValue(room);
        q.addBindValue(day);
        QStringList out;
        if (!q.exec())
            qWarning() << q.lastError().text();
        // A query that failed has no rows, so after the warning the list comes back empty.
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

    QStringList indexNames()
    {
        QStringList out;
        // The prefix leaves out the indexes SQLite makes by itself for keys, and the order by name
        // lets two lists be compared directly.
        QSqlQuery q(QStringLiteral("select name from sqlite_master where type = 'index' and name "
                                   "like 'ix_%' order by name"),
                    m_db);
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

private slots:
    void initTestCase()
    {
        // Has to come before the store opens: the database file is looked up under this home
        // directory below.
        QVERIFY(m_home.use());
        m_store = new VLocalDBService;
        ProgramSetup::setUpStore(m_store);
        // Opened before the fixture's connection, which inserts into the store's tables without
        // creating any.
        QVERIFY(m_store->openSqlDatabase(QStringLiteral("pages")));
        m_file = m_home.filePath(QStringLiteral(".tolvane/pages/.UserData.db"));
        // Named, so that it doesn't become the default connection.
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        m_db.setDatabaseName(m_file);
        QVERIFY(m_db.open());
        // One transaction spares a commit for each insert. The store's connection sees the rows
        // only after the commit.
        QVERIFY(m_db.transaction());
        for (const QString& table : kTables) {
            // The first room gets 3 + 25 + 4 + 1 + 20 + 7 = 60 dated messages in each table. Day 3
            // is left out on purpose, as the empty day. The counts in the data tables below depend
            // on these numbers.
            putDay(table, 6, 3);
            putDay(table, 5, 25);
            putDay(table, 4, 4, true);
            putDay(table, 2, 1);
            putDay(table, 1, 20);
            putDay(table, 0, 7);
            // Neither a day's text nor a time: no day holds them.
            QSqlQuery q(m_db);
            // strftime gives NULL for both rows, so the day query skips them. As text, a day
            // followed by " noon" still lies between that day and the next, so a read by text
            // range alone would wrongly take it in. Both rows do count as messages of the room,
            // which brings it to 62.
            QVERIFY(q.exec(QStringLiteral("insert into %1 (Id, ChatRoomId, SendTime) values "
                                          "('unsent', 'r1', NULL), ('odd', 'r1', '%2 noon')")
                               .arg(table, dayText(4))));
        }
        QVERIFY(m_db.commit());
        // The index of the local days, counted by the day text.
        for (int back : {6, 5, 4, 2, 1, 0}) {
            // Counted with the reference query, so the index entry doesn't depend on the store's
            // own day read.
            const int count = dayTextRead(QStringLiteral("tb_ChatMessage"), kRoom, dayText(back),
                                          0, 0)
                                  .size();
            // A result of 0 is success. CacheSource 2 sends the manager to tb_ChatMessage for the
            // day, and DayType is 1 for today alone.
            QCOMPARE(m_store->updateCacheMessageIndex({{"PeerId", kPeer},
                                                       {"SendDay", dayText(back)},
                                                       {"MessageCount", count},
                                                       {"DayType", back == 0 ? 1 : 0},
                                                       {"CacheState", 1},
                                                       {"CacheSource", 2},
                                                       {"ChatRoomId", kRoom}}),
                     0);
        }
    }

    void cleanupTestCase()
    {
        m_db.close();
        // Qt warns that a connection is still in use if it is removed while a QSqlDatabase object
        // refers to it, so the member is emptied first.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
        delete m_store;
    }

    void daySlices_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("day");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rows");
        // Each case runs on both tables, which hold the same days and counts.
        for (int source : {1, 2}) {
            const QByteArray s = source == 1 ? "cache: " : "local: ";
            QTest::newRow(s + "first day, whole") << source << dayText(6) << 0 << 0 << 3;
            QTest::newRow(s + "last day, whole") << source << dayText(0) << 0 << 0 << 7;
            QTest::newRow(s + "empty day") << source << dayText(3) << 0 << 0 << 0;
            QTest::newRow(s + "newest 20 of 25") << source << dayText(5) << 0 << 20 << 20;
            // Offsets start at the newest row, so 20 skips the twenty newest and leaves the five
            // oldest of 25.
            QTest::newRow(s + "oldest 5 of 25") << source << dayText(5) << 20 << 5 << 5;
            // Newest first, offset 4 begins at k 16 and goes on with 14, 12, 10 and 4. The sixth
            // row is one of k 2, 6 and 8, which store the same time, so the slice ends inside a
            // tie and the order among equal rows has to match too.
            QTest::newRow(s + "inside a day, over shared times")
                << source << dayText(5) << 4 << 6 << 6;
            QTest::newRow(s + "page larger than the day") << source << dayText(6) << 0 << 20 << 3;
            // Only three rows exist, so an offset of 5 gives an empty slice and no error.
            QTest::newRow(s + "offset past the day") << source << dayText(6) << 5 << 20 << 0;
            // One message is at 00:00 and the others in the last second, so a day bound that is
            // off at either end loses a row.
            QTest::newRow(s + "midnight at both ends") << source << dayText(4) << 0 << 0 << 4;
            // Were this text pasted into the statement, its quote would close the literal and the
            // condition would hold for every row. As a plain value it matches no day.
            QTest::newRow(s + "not a day") << source << QStringLiteral("x' or 1=1 --") << 0 << 0
                                           << 0;
        }
    }

    void daySlices()
    {
        QFETCH(int, source);
        QFETCH(QString, day);
        QFETCH(int, from);
        QFETCH(int, count);
        QFETCH(int, rows);
        const QString table = kTables.at(source - 1);
        const QStringList expected = dayTextRead(table, kRoom, day, from, count);
        // Checks the reference first: two reads that are wrong in the same way, such as both
        // empty, would otherwise agree.
        QCOMPARE(expected.size(), rows);
        const QJsonObject got = m_store->getCacheMessages(source, kRoom, day, from, count);
        QCOMPARE(ids(got), expected);
        QCOMPARE(got.value(QLatin1String("CacheSource")).toInt(), source);
    }

    // The chat room's pages of its stored messages, newest first (rows of
    // equal times newest stored first).
    void roomPages_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rows");
        QTest::newRow("newest 10") << 0 << 10 << 10;
        QTest::newRow("over days") << 25 << 30 << 30;
        // 62 rows less the 55 skipped leave 7, fewer than the 10 asked for.
        QTest::newRow("the last rows") << 55 << 10 << 7;
        // 62 is the 60 dated messages plus "unsent" and "odd", which belong to the room although
        // no day holds them.
        QTest::newRow("larger than the room") << 0 << 100 << 62;
    }

    void roomPages()
    {
        QFETCH(int, from);
        QFETCH(int, count);
        QFETCH(int, rows);
        QSqlQuery q(m_db);
        // SQLite treats NULL as smaller than any value, so in descending order the messages
        // without a ReceiveTime come after all the others. The rowid settles rows whose two times
        // are equal, which makes the expected order definite. The first limit value is the offset.
        q.prepare(QStringLiteral("select Id from tb_ChatMessage not indexed where ChatRoomId = ? "
                                 "order by ReceiveTime desc, SendTime desc, rowid desc limit ?, ?"));
        q.addBindValue(kRoom);
        q.addBindValue(from);
        q.addBindValue(count);
        QVERIFY(q.exec());
        QStringList expected;
        while (q.next())
            expected << q.value(0).toString();
        QCOMPARE(expected.size(), rows);
        QCOMPARE(ids(m_store->loadChatMessages(kRoom, from, count, QString())), expected);
    }

    // A room's messages of one type, oldest first, as the unindexed read gave them.
    void roomMessagesOfType()
    {
        QSqlQuery q(m_db);
        // Ascending, so here the messages without a ReceiveTime come first.
        q.prepare(QStringLiteral("select Id from tb_ChatMessage not indexed where ChatRoomId = ? "
                                 "and MessageType = 1 order by ReceiveTime asc, SendTime asc"));
        q.addBindValue(kRoom);
        QVERIFY(q.exec());
        QStringList expected;
        while (q.next())
            expected << q.value(0).toString();
        // Two fewer than the whole room: "unsent" and "odd" were inserted without a type and don't
        // match.
        QCOMPARE(expected.size(), 60);
        QCOMPARE(ids(m_store->loadChatMessagesByType(kRoom, 1, QString())), expected);
    }

    // Paging from the newest page back to the oldest, and from the oldest
    // forward, shows every message of the days once, oldest first.
    void historyWindowPages()
    {
        QStringList all;
        for (int back : {6, 5, 4, 2, 1, 0}) {
            QStringList day = dayTextRead(QStringLiteral("tb_ChatMessage"), kRoom, dayText(back),
                                          0, 0);
            // The reference read is newest first, while pages run oldest first.
            std::reverse(day.begin(), day.end());
            all << day;
        }
        History h(m_store);
        // Collects pages in the order visited, starting at the newest page when going backward and
        // at the oldest when going forward.
        const auto pages = [&](bool backward) {
            QList<QStringList> out;
            if (backward)
                h.manager.getCacheMessageLastPage(VPeerInfo::Friend, kPeer, h.callback);
            else
                h.manager.getCacheMessageFirstPage(VPeerInfo::Friend, kPeer, h.callback);
            // The limit ends the test if the manager keeps reporting another page. The 60 messages
            // need three pages at 20 each, so ten is ample.
            for (int i = 0; i < 10; ++i) {
                const QJsonObject page = h.page();
                out << ids(page);
                // Only the flag for the direction of travel counts; the other one may well be true
                // in the middle.
                if (!page.value(QLatin1String(backward ? "HasPrev" : "HasNext")).toBool())
                    break;
                if (backward)
                    h.manager.getCacheMessagePrevPage(VPeerInfo::Friend, kPeer, h.callback);
                else
                    h.manager.getCacheMessageNextPage(VPeerInfo::Friend, kPeer, h.callback);
            }
            return out;
        };
        const QList<QStringList> back = pages(true);
        QCOMPARE(back.first().size(), 20);
        QStringList joined;
        // Going back, the newest page was collected first. Joining from the last page collected
        // restores the order of time, as each page is already oldest first inside.
        for (auto it = back.crbegin(); it != back.crend(); ++it)
            joined << *it;
        QCOMPARE(joined, all);
        joined.clear();
        for (const QStringList& page : pages(false))
            joined << page;
        QCOMPARE(joined, all);
    }

    // Paging back through a long day goes on from where the page before
    // ended, across runs of equal times, with the rows the offsets select; a
    // write in between pages by the offsets again.
    void pagesThroughTies()
    {
        // A peer and room of their own keep these messages out of the counts the other tests
        // expect.
        const QString peer = QStringLiteral("p-ties");
        const QString room = QStringLiteral("r-ties");
        // The newest day is today's, so the index is complete without the server.
        const QStringList days{dayText(21), dayText(20), dayText(0)};
        // The 70 messages of the middle day can't fit on one page of 20, so paging has to stop and
        // resume inside that day.
        const int counts[] = {5, 70, 3};
        QVERIFY(m_db.transaction());
        for (int d = 0; d < 3; ++d) {
            // Seven messages share each minute: k 0 to 6 are at 09:00 and k 63 to 69 at 09:09.
            // With the forms alternating, the seven fall into runs of three and four identical
            // stored times.
            for (int k = 0; k < counts[d]; ++k)
                put(QStringLiteral("tb_ChatMessage"), room, days.at(d), QTime(9, k / 7), k % 2);
        }
        QVERIFY(m_db.commit());
        QStringList all;
        for (int d = 0; d < 3; ++d) {
            QCOMPARE(m_store->updateCacheMessageIndex({{"PeerId", peer},
                                                       {"SendDay", days.at(d)},
                                                       {"MessageCount", counts[d]},
                                                       {"DayType", d == 2 ? 1 : 0},
                                                       {"CacheState", 1},
                                                       {"CacheSource", 2},
                                                       {"ChatRoomId", room}}),
                     0);
            QStringList day = dayTextRead(QStringLiteral("tb_ChatMessage"), room, days.at(d), 0, 0);
            std::reverse(day.begin(), day.end());
            all << day;
        }

        History h(m_store);
        QStringList joined;
        h.manager.getCacheMessageLastPage(VPeerInfo::Friend, peer, h.callback);
        for (int i = 0; i < 10; ++i) {
            // Each page back is older than what has been gathered, so it goes in front.
            joined = ids(h.page()) + joined;
            if (!h.page().value(QLatin1String("HasPrev")).toBool())
                break;
            h.manager.getCacheMessagePrevPage(VPeerInfo::Friend, peer, h.callback);
        }
        QCOMPARE(joined, all);

        // A newer message moves the day's offsets by one: the next page shows
        // again the row the page before began with.
        h.manager.getCacheMessageLastPage(VPeerInfo::Friend, peer, h.callback);
        const QStringList newest = ids(h.page());
        // The newest page holds the 3 messages of today and the 17 newest of the long day.
        QCOMPARE(newest.size(), 20);
        // Stored outside a transaction, so the store sees it at once. At 23:00 it is the newest of
        // its day and pushes the others one place back.
        put(QStringLiteral("tb_ChatMessage"), room, days.at(1), QTime(23, 0), false);
        QVERIFY(!m_db.lastError().isValid());
        h.manager.getCacheMessagePrevPage(VPeerInfo::Friend, peer, h.callback);
        const QStringList older = ids(h.page());
        QCOMPARE(older.size(), 20);
        // The first page took offsets 0 to 16 of the long day. After the insert, the row that was
        // at 16 is at 17, where the next page begins, so it is shown again. Pages are oldest
        // first, so that row opened the first page and now closes this one.
        QCOMPARE(older.last(), newest.first());
    }

    // The page text written from the rows' values is the text the rows' JSON
    // objects gave: escapes, non-Latin text, both date forms, NULL columns.
    void pageTextOfValues()
    {
        const QString peer = QStringLiteral("p-text");
        const QString room = QStringLiteral("r-text");
        const QString day = dayText(9);
        // The last text is a null string and not just an empty one, so its row gets a NULL message
        // below.
        const QStringList texts{QStringLiteral("quote \" and back\\slash"),
                                QStringLiteral("line\nbreak\ttab\r\b\f"),
                                QString(QChar(1)) + QChar(0x1f) + QStringLiteral("<ctl>"),
                                QStringLiteral("工地日志 ✓ ") + QString::fromUcs4(U"\U0001F3D7"),
                                QString()};
        {
            QSqlQuery q(m_db);
            QVERIFY(q.prepare(QStringLiteral(
                "insert into tb_ChatMessage (Id, ChatRoomId, MessageType, Message, SenderId, "
                "SenderNickName, SendTime, MessageState) values (?, ?, ?, ?, ?, ?, ?, ?)")));
            // The one prepared statement serves all five rows; after each exec() addBindValue()
            // starts again at the first place.
            for (int i = 0; i < texts.size(); ++i) {
                const QDateTime when(QDate::fromString(day, Qt::ISODate), QTime(9, i));
                q.addBindValue(QStringLiteral("t%1").arg(i));
                q.addBindValue(room);
                // Row 4 has no type.
                q.addBindValue(i == 4 ? QVariant(QVariant::Int) : QVariant(i));
                q.addBindValue(texts.at(i).isNull() ? QVariant(QVariant::String)
                                                    : QVariant(encryptChatText(texts.at(i))));
                // Row 1 has no sender, while the other rows reuse the message text, so the escapes
                // are also tested in a column that isn't enciphered.
                q.addBindValue(i == 1 ? QVariant(QVariant::String) : QVariant(texts.at(i)));
                q.addBindValue(QStringLiteral("名 \"x\""));
                q.addBindValue(i % 2 ? QVariant(when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
                                     : QVariant(when));
                // Row 3 binds its state as text where the others bind a number.
                q.addBindValue(i == 3 ? QVariant(QStringLiteral("7")) : QVariant(i));
                QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            }
        }
        QCOMPARE(m_store->updateCacheMessageIndex({{"PeerId", peer},
                                                   {"SendDay", day},
                                                   {"MessageCount", texts.size()},
                                                   {"DayType", 0},
                                                   {"CacheState", 1},
                                                   {"CacheSource", 2},
                                                   {"ChatRoomId", room}}),
                 0);
        // The rows' JSON objects, oldest first, as the page showed them before.
        const QJsonArray dayRows =
            m_store->getCacheMessages(2, room, day).value(QLatin1String("Rows")).toArray();
        // Makes sure the comparison below covers all the texts, as two empty pages would be equal
        // as well.
        QCOMPARE(dayRows.size(), texts.size());
        const QByteArray expected = pageOfDay(dayRows, 2);

        History h(m_store);
        h.manager.getCacheMessageFirstPage(VPeerInfo::Friend, peer, h.callback);
        const QString text = h.text();
        // The parsed documents are compared first, so a wrong value is told apart from a mere
        // difference in spacing, key order or escapes, which only the byte comparison after it can
        // find.
        QCOMPARE(QJsonDocument::fromJson(text.toUtf8()), QJsonDocument::fromJson(expected));
        QCOMPARE(text.toUtf8(), expected);
        // The script reads the same objects from it.
        QCOMPARE(
            h.engine
                .evaluate(QStringLiteral(
                    "JSON.parse(page).Rows.find(function(r) { return r.Id === 't1'; }).Message"))
                .toString(),
            texts.at(1));
    }

    // The page text of a row holding one value of each kind of stored
    // form, from either source, is the text the day's JSON rows give, byte
    // for byte. A QByteArray is stored as a text of those bytes.
    void pageTextOfRows_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        // Each case names the one column that gets the special value; pageTextOfRows() fills in
        // the rest of the row.
        const auto row = [](const char* name, const char* column, const QVariant& value) {
            QTest::newRow(name) << QString::fromLatin1(column) << value;
        };
        QString longText;
        for (int i = 0; i < 3000; ++i)
            longText += QStringLiteral("Line %1 of the pour log, 中文 é \"q\"\n").arg(i);
        const QString nonBmp = QString::fromUtf8("Crane \xF0\x9F\x8F\x97 done \xF0\x9F\x98\x80");
        const QString latin1 = QString::fromUtf8("Zo\xC3\xAB \xC3\x85ngstr\xC3\xB6m \xC2\xA0\xC3\xBF");
        const QString cipher = encryptChatText(QStringLiteral("hello there"));
        row("message", "Message", encryptChatText(QStringLiteral("site diary")));
        // Three cases of emptiness are kept apart: an empty text that went through the cipher, an
        // empty stored string and, further down, NULL.
        row("message enciphering an empty text", "Message", encryptChatText(QString("")));
        row("message, long", "Message", encryptChatText(longText));
        row("message beyond the BMP", "Message", encryptChatText(nonBmp));
        row("message in Latin-1", "Message", encryptChatText(latin1));
        row("message of escapes", "Message",
            encryptChatText(QStringLiteral("\"\\/\b\f\n\r\t") + QChar(1) + QChar(0x7f)));
        // QString carries a NUL in the middle of a text, so this shows whether the page text cuts
        // the message there as the JSON rows do or goes on.
        row("message with a NUL", "Message",
            encryptChatText(QStringLiteral("before") + QChar(0) + QStringLiteral("after")));
        row("message, half a cipher", "Message", cipher.left(cipher.size() / 2));
        row("message, a unit beyond Latin-1", "Message",
            cipher.left(7) + QChar(0x4e2d) + cipher.mid(8));
        row("message, not enciphered", "Message", QStringLiteral("plain words"));
        // The literal is split because a hex escape takes in every hex digit that follows: without
        // the break, "abc" would become part of the escape before it.
        row("message, malformed UTF-8", "Message", QByteArray("\xC0\xAF\xFF" "abc\xC3"));
        row("message, overlong Latin-1", "Message", QByteArray("\xC1\x81" "abc"));
        row("message, a noncharacter", "Message", QByteArray("ab\xEF\xB7\x90"));
        row("message empty", "Message", QString(""));
        row("message NULL", "Message", QVariant(QVariant::String));
        row("message a number", "Message", 12345);
        row("message a real", "Message", 2.5);
        row("name in Latin-1", "SenderNickName", latin1);
        row("name beyond the BMP", "SenderNickName", nonBmp);
        row("name, malformed UTF-8", "SenderNickName", QByteArray("n\xFF\xFE" "x"));
        row("name, long", "SenderNickName", longText);
        row("name NULL", "SenderNickName", QVariant(QVariant::String));
        // Widened to 64 bits before the shift, since 1 << 40 doesn't fit an int.
        row("name a number", "SenderNickName", qint64(1) << 40);
        row("name a real", "SenderNickName", -0.1);
        row("name a large real", "SenderNickName", 1e300);
        row("type NULL", "MessageType", QVariant(QVariant::Int));
        row("type as text", "MessageType", QStringLiteral("7"));
        row("type as words", "MessageType", QStringLiteral("seven"));
        row("type negative", "MessageType", -3);
        // The low 32 bits of this value are 5, so code that cuts it to an int would write 5; the
        // page must treat it just as the JSON rows do.
        row("type past int", "MessageType", (qint64(1) << 40) + 5);
        row("type a real", "MessageType", 1.5);
        row("type a negative real", "MessageType", -2.5);
        row("received NULL", "ReceiveTime", QVariant(QVariant::String));
        row("received with a blank", "ReceiveTime", QStringLiteral("2024-03-05 10:11:12"));
        row("received with ms", "ReceiveTime", QStringLiteral("2024-03-05T10:11:12.345"));
        row("received a day", "ReceiveTime", QStringLiteral("2024-03-05"));
        row("received in UTC", "ReceiveTime", QStringLiteral("2024-03-05T10:11:12Z"));
        row("received with an offset", "ReceiveTime", QStringLiteral("2024-03-05T10:11:12+05:30"));
        // Before 1970, so its distance from the epoch is negative.
        row("received in 1960", "ReceiveTime", QStringLiteral("1960-01-02T03:04:05"));
        row("received not a date", "ReceiveTime", QStringLiteral("noon"));
        row("received a number", "ReceiveTime", 1700000000);
        row("received a real", "ReceiveTime", 0.5);
        row("state past int", "MessageState", -(qint64(1) << 33));
        // The largest unsigned 32-bit number, beyond a signed int, given once as text and once as
        // a number.
        row("stamp as text", "MsgStamp", QStringLiteral("4294967295"));
        row("stamp a number", "MsgStamp", qint64(4294967295));
        row("stamp a real", "MsgStamp", 3.25);
        row("stamp NULL", "MsgStamp", QVariant(QVariant::String));
        row("sender, long", "SenderId", longText);
        // Takes the place of the row's default id, which pageTextOfRows() removes first.
        row("id of escapes", "Id", QStringLiteral("id \"1\"\\\t\x1f"));
    }

    void pageTextOfRows()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        // All cases use the same day, so the serial in the peer and room names is what keeps their
        // rows apart.
        const int serial = ++m_serial;
        const QString day = dayText(40);
        for (int source : {1, 2}) {
            const QString table = kTables.at(source - 1);
            {
                QSqlQuery info(QStringLiteral("pragma table_info(%1)").arg(table), m_db);
                bool has = false;
                while (info.next())
                    has = has || info.value(1).toString() == column;
                if (!has)
                    continue;
            }
            const QString peer = QStringLiteral("p-rows-%1-%2").arg(serial).arg(source);
            const QString room = QStringLiteral("r-rows-%1-%2").arg(serial).arg(source);
            const QDateTime when(QDate::fromString(day, Qt::ISODate), QTime(9, 30));
            // The row of the value and one of defaults around it.
            for (int k = 0; k < 3; ++k) {
                // Rows 0 and 2 are ordinary messages and row 1, between them, carries the value. A
                // mistake in writing it that spills into its neighbours therefore shows as well.
                QStringList names{QStringLiteral("Id"), QStringLiteral("ChatRoomId"),
                                  QStringLiteral("SendTime")};
                // One second apart, so the order of the three rows is definite.
                QVariantList values{QStringLiteral("v%1-%2-%3").arg(serial).arg(source).arg(k),
                                    room, when.addSecs(k)};
                if (k != 1) {
                    names << QStringLiteral("Message") << QStringLiteral("SenderNickName");
                    values << encryptChatText(QStringLiteral("around %1").arg(k))
                           << QStringLiteral("Site");
                }
                if (k == 1) {
                    // Id is among the default names, and a column may be named only once in the
                    // insert. For "Id" the default pair is removed before the tested value is
                    // appended; for "Message" there is nothing to remove, as row 1 skips that
                    // default.
                    const int at = names.indexOf(column);
                    if (at >= 0) {
                        names.removeAt(at);
                        values.removeAt(at);
                    }
                    names << column;
                    values << value;
                }
                QStringList marks;
                // A QByteArray is bound as a blob. The cast turns it into text with the same
                // bytes, which lets malformed UTF-8 reach a text column without passing through
                // QString.
                for (const QVariant& v : values)
                    marks << (v.type() == QVariant::ByteArray ? QStringLiteral("cast(? as text)")
                                                              : QStringLiteral("?"));
                QSqlQuery q(m_db);
                QVERIFY(q.prepare(QStringLiteral("insert into %1 (%2) values (%3)")
                                      .arg(table, names.join(QLatin1Char(',')),
                                           marks.join(QLatin1Char(',')))));
                for (const QVariant& v : values)
                    q.addBindValue(v);
                QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            }
            // The index entry names the same source as the table just filled, so the manager reads
            // these rows and not those of the other table.
            QCOMPARE(m_store->updateCacheMessageIndex({{"PeerId", peer},
                                                       {"SendDay", day},
                                                       {"MessageCount", 3},
                                                       {"DayType", 0},
                                                       {"CacheState", 1},
                                                       {"CacheSource", source},
                                                       {"ChatRoomId", room}}),
                     0);
            const QJsonArray dayRows =
                m_store->getCacheMessages(source, room, day).value(QLatin1String("Rows")).toArray();
            QCOMPARE(dayRows.size(), 3);
            const QByteArray expected = pageOfDay(dayRows, source);
            History h(m_store);
            h.manager.getCacheMessageFirstPage(VPeerInfo::Friend, peer, h.callback);
            // A new History for each source, so no page state from the first can reach the second.
            QCOMPARE(h.text().toUtf8(), expected);
        }
    }

    // A file made before the indexes gains them at connect and keeps its
    // version and its rows.
    void existingFileGainsIndexes()
    {
        // Taken from the file as the store made it, and used below both as the list to drop and as
        // the result to expect.
        const QStringList made = indexNames();
        QCOMPARE(made.size(), 6);
        const auto state = [&] {
            // Reads the version and both row counts in one row; without a result the list is
            // empty.
            QSqlQuery q(QStringLiteral("select (select Version from tb_DBInfo), (select count(*) "
                                       "from tb_ChatMessage), (select count(*) from "
                                       "tb_ChatMessageCache)"),
                        m_db);
            return q.next() ? QStringList{q.value(0).toString(), q.value(1).toString(),
                                          q.value(2).toString()}
                            : QStringList();
        };
        const QStringList before = state();
        // Indexes are added when the store connects, so it has to be closed and opened again.
        // Closing it first also leaves the fixture's connection free to change the schema.
        m_store->closeSqlDatabase();
        // An index name can't be a bound value, so it is joined into the statement; the names come
        // from the file's own schema. One index is kept, so the store meets a file that has some
        // indexes already and must add just the five others.
        for (const QString& name : made)
            if (name != QLatin1String("ix_ChatMessageIndex_PeerId_SendDay"))
                QVERIFY(QSqlQuery(m_db).exec(QStringLiteral("drop index ") + name));
        QCOMPARE(indexNames().size(), 1);
        QVERIFY(m_store->openSqlDatabase(QStringLiteral("pages")));
        QCOMPARE(indexNames(), made);
        QCOMPARE(state(), before);
        // Without this, a version that was empty both before and after would pass as kept.
        QVERIFY(!before.first().isEmpty());
    }
};

// A QCoreApplication is enough here: SQL and the script engine need no display.
QTEST_GUILESS_MAIN(TstHistoryPages)
#include "tst_historypages.moc"
