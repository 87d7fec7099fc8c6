/*
 * Runs the local chat store against real SQLite files under a redirected home directory and
 * compares its answers, the tables and the columns with fixed values. A test calls setup() and
 * then openSqlDatabase(), mostly through openFresh(), which takes a new account and so a new file,
 * and fillFixture() adds the rooms and messages that the expected values count on. Upgrade tests
 * first build an old file by hand through a Direct connection, let the store open it, and read the
 * result back through another Direct. The table of operations pairs a lambda on the store with the
 * JSON it must return. Other cases cover quoting, refused input, a missing library and two
 * threads.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <atomic>
#include <functional>
#include <thread>

#include "TestHome.h"
#include "VLocalDBService.h"
#include "VUtils.h"

using StoreOp = std::function<QJsonValue(VLocalDBService&)>;
// Lets a StoreOp travel through the test data table: addColumn and QFETCH carry values by their
// meta type, and std::function has none of its own.
Q_DECLARE_METATYPE(StoreOp)

namespace {
// The schema and the upgrade scripts are read from Qt resources, so they must be linked into the
// test binary.
const QString kSchema = QStringLiteral(":/qml/entitycass/TolvEntities.json");
const QString kUpgrade = QStringLiteral(":/qml/entitycass/upgrade/");
const QString kName = QStringLiteral("LocalChatMessage");
// The version a file must have after it was created or upgraded. The steps below it are spelled
// out in upgrade_data() and raise(), so a higher number needs a further step in both.
const int kVersion = 5;

// The complete set for a new file. The test sorts both sides, so the order here is free, but an
// extra table fails the comparison just as a missing one does.
const QStringList kTables{"tb_DBInfo",
                          "tb_ChatRoom",
                          "tb_ChatMessage",
                          "tb_ChatMessageIndex",
                          "tb_ChatMessageCache",
                          "tb_Friend",
                          "tb_Project",
                          "tb_Company",
                          "tb_Group",
                          "tb_Space",
                          "tb_BlackContact",
                          "tb_VerifyApply"};
// Here the order counts: the list is compared as it stands with the column order SQLite reports,
// for new and for upgraded files alike. An upgrade that adds the right columns in another order
// fails.
const QStringList kMessageColumns{"Id",          "ChatRoomId",  "MessageType",  "Message",
                                  "OrigMessage", "SenderId",    "SenderType",   "SenderNickName",
                                  "SendTime",    "ReceiveTime", "MessageState", "MsgIsSelf",
                                  "MsgStamp",    "MsgSeq",      "MsgRand"};

// Makes a time in January 2020 in the store's own text form, so that fixture times sort and
// compare like stored ones. token(3, 10) is 3 January 2020, 10:00. The day must be 1 to 31 and the
// hour 0 to 23.
QString token(int day, int hour)
{
    return VUtils::dateTimeToJson(QDateTime(QDate(2020, 1, day), QTime(hour, 0)));
}

// Expected values are JSON with ` for ".
QJsonValue json(const char* text)
{
    // The text is wrapped in an array because a document holds an array or an object, while many
    // expected values are plain numbers or strings. For example `p'3` becomes ["p'3"], and element
    // 0 is the string p'3. Text that does not parse gives an undefined value, which then fails the
    // comparison.
    const QByteArray bytes = QByteArray(text).replace('`', '"');
    const QJsonDocument doc = QJsonDocument::fromJson("[" + bytes + "]");
    return doc.array().at(0);
}

// Collects one field of the returned rows in the order they came, so comparing the result also
// checks the sorting. An answer without "Rows" gives an empty array.
QJsonArray ids(const QJsonObject& data, const QString& key = QStringLiteral("Id"))
{
    QJsonArray out;
    for (const QJsonValue& row : data.value("Rows").toArray())
        out.append(row.toObject().value(key));
    return out;
}

// A complete room row. RecordState tells the store what to do with the row: 1 is used here for a
// new one, while the tests below use 2 for a change of some columns and 0 for a row that must not
// be written.
QJsonObject room(const QString& id, const QString& peer, int isTop, int day)
{
    return QJsonObject{{"Id", id},
                       {"PeerId", peer},
                       {"PeerType", 1},
                       {"IsTop", isTop},
                       {"LastModifyDate", token(day, 9)},
                       {"CreatePersonId", "me"},
                       {"CreateDate", token(1, 8)},
                       {"RecordState", 1}};
}

// State 0 counts as unread and 1 as read. Send and receive time are equal, and the text is derived
// from the Id, so message "m1" holds "enc:m1". Columns that are not named here, such as
// OrigMessage, are left to the store.
QJsonObject message(const QString& id, const QString& roomId, int day, int hour, int type,
                    int state)
{
    return QJsonObject{{"Id", id},
                       {"ChatRoomId", roomId},
                       {"MessageType", type},
                       {"Message", "enc:" + id},
                       {"SenderId", "s1"},
                       {"SenderNickName", "张三"},
                       {"SendTime", token(day, hour)},
                       {"ReceiveTime", token(day, hour)},
                       {"MessageState", state},
                       {"RecordState", 1}};
}

// Wraps rows in the shape saveChatMessages() takes. The entity name matters: a suite with another
// name is refused, as one of the operations checks.
QJsonObject suite(const QJsonArray& rows)
{
    return QJsonObject{{"EntityName", "VChatMessage"}, {"Rows", rows}};
}

// Runs one upgrade script the way the library does: statements end with a line ending in ';'.
bool runScript(QSqlDatabase& db, const QString& name)
{
    // Lines are gathered until one ends in ';' and are then run as one statement. A ';' inside a
    // line does not split it, and the last statement needs its own ';' at the line end to be run.
    // Since lines are joined into one, a "--" comment line would comment out whatever is joined
    // after it.
    QFile file(kUpgrade + name);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(file.readAll());
    // A byte order mark left in the text would become part of the first statement and make it fail
    // to parse.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QString pending;
    for (const QString& raw : text.split('\n')) {
        // Trimming also removes the '\r' of a script with Windows line ends; with it in place the
        // test for a closing ';' would miss.
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        // The added space keeps the last word of one line from running into the first word of the
        // next.
        pending += line + ' ';
        if (!line.endsWith(';'))
            continue;
        QSqlQuery q(db);
        if (!q.exec(pending)) {
            qWarning() << pending << q.lastError().text();
            // Stops at the first failure. No transaction is opened here, so unless the script
            // opens one itself, the statements before it stay applied.
            return false;
        }
        pending.clear();
    }
    return true;
}

// The warning carries the statement and SQLite's reason, which a failed QVERIFY around the call
// would not show. A statement that a test expects to fail logs it too.
bool exec(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        qWarning() << sql << q.lastError().text();
        return false;
    }
    return true;
}

// A direct connection to a database file, for building fixtures and reading back.
struct Direct
{
    // Connection names are global to the process. A new one for each object lets a Direct live
    // beside the store's connection and beside other Direct objects.
    QString name;
    QSqlDatabase db;
    explicit Direct(const QString& path) : name("direct-" + VUtils::createUuid())
    {
        // SQLite creates a missing file on opening, which makeVersion1() relies on; it does not
        // create a missing directory.
        db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(path);
        db.open();
    }
    ~Direct()
    {
        // The order matters: the handle must be closed and let go before removeDatabase(), since
        // Qt warns that a connection is still in use while any QSqlDatabase copy refers to it.
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    // Returns the first column of the first row. A failed query and an empty result both give an
    // invalid variant, which toInt() turns into 0 and toString() into an empty string.
    QVariant value(const QString& sql)
    {
        QSqlQuery q(db);
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }
    // Returns the first column of the rows in query order, NULL as an empty string. A failed query
    // gives an empty list.
    QStringList column(const QString& sql)
    {
        QStringList out;
        QSqlQuery q(db);
        if (q.exec(sql))
            while (q.next())
                out << q.value(0).toString();
        return out;
    }
    // Lists the columns in table order. The table name goes into the statement as it is, so pass
    // only names written in this test.
    QStringList columns(const QString& table)
    {
        return column(QStringLiteral("select name from pragma_table_info('%1')").arg(table));
    }
};
}  // namespace

class TestLocalStore : public QObject
{
    Q_OBJECT

    TestHome m_home{QStringLiteral("tst_localstore")};
    // Counts up and is never reset, so accounts are user1, user2 and so on. That gives each test
    // or data row a file of its own, with nothing left over from the one before.
    int m_accounts = 0;
    // Set by openFresh() for tests that go on to look at the file itself. Tests that take their
    // name straight from nextAccount() do not change it.
    QString m_account;

    // The place where the store must put an account's file. It lies under the test home, so it
    // matches only after initTestCase() has redirected the home directory.
    QString dbFile(const QString& account) const
    {
        return m_home.filePath(".tolvane/" + account + "/.UserData.db");
    }
    QString nextAccount() { return QStringLiteral("user%1").arg(++m_accounts); }

    void openFresh(VLocalDBService& store)
    {
        // The name, the schema and the script folder must be known before the database is opened,
        // because opening creates or upgrades the tables. A failing QVERIFY leaves only this
        // helper: the calling test is marked as failed but runs on.
        store.setup(kName, kSchema, kUpgrade);
        m_account = nextAccount();
        QVERIFY(store.openSqlDatabase(m_account));
    }

    // Rooms r1, r2 (pinned) and o'3; five messages in r1, two in o'3.
    void fillFixture(VLocalDBService& store)
    {
        // The listing order follows from these values: r2 comes first because it is pinned
        // although its date is the oldest, then o'3 of day 7, then r1 of day 5. The quote in o'3
        // and p'3 takes quoting through the ordinary operations as well.
        QCOMPARE(store.saveChatRoom(room("r1", "p1", 0, 5)), 0);
        QCOMPARE(store.saveChatRoom(room("r2", "p2", 1, 2)), 0);
        QCOMPARE(store.saveChatRoom(room("o'3", "p'3", 0, 7)), 0);
        // Many expected values are counted from this list: m3, m4 and m5 are unread (3), m2 and m4
        // have type 3 (2), and days 3, 4 and 5 hold 2, 2 and 1 messages. A change here moves those
        // numbers.
        const QJsonArray r1{message("m1", "r1", 3, 10, 1, 1), message("m2", "r1", 3, 11, 3, 1),
                            message("m3", "r1", 4, 10, 1, 0), message("m4", "r1", 4, 12, 3, 0),
                            message("m5", "r1", 5, 10, 1, 0)};
        // RecordState 0 leaves the room row alone while its messages are still written.
        QCOMPARE(store.saveChatMessages(QJsonObject{{"Id", "r1"}, {"RecordState", 0}}, suite(r1)),
                 0);
        // One unread message (n1) and one read (n2), on days 4 and 6. They show that an operation
        // on r1 leaves another room untouched.
        const QJsonArray r3{message("n1", "o'3", 4, 9, 1, 0), message("n2", "o'3", 6, 9, 1, 1)};
        QCOMPARE(store.saveChatMessages(QJsonObject{{"Id", "o'3"}, {"RecordState", 0}}, suite(r3)),
                 0);
    }

    // A version-1 file: the version-1 message table, rooms, a day index with a
    // duplicate day, and a scratch table left by an interrupted upgrade.
    void makeVersion1(const QString& path, bool duplicateMessageId)
    {
        // The folder for the account must exist first: SQLite would create the file but not the
        // path to it.
        QDir().mkpath(QFileInfo(path).absolutePath());
        // This connection ends with the function, so raise() and the store open a file that nobody
        // else holds.
        Direct d(path);
        QVERIFY(exec(d.db,
                     "create table tb_DBInfo(Id CHAR[36] PRIMARY KEY, Code VARCHAR[50], "
                     "Name VARCHAR[255], Version INT, LastModifyDate VARCHAR[10])"));
        // The version number in this row is where the upgrade starts from. There must be exactly
        // one row, which is checked again afterwards.
        QVERIFY(exec(d.db,
                     "insert into tb_DBInfo values('v', 'LocalChatMessage', "
                     "'LocalChatMessage', 1, '2017-01-01')"));
        QVERIFY(exec(d.db,
                     "create table tb_ChatRoom(Id CHAR[36] PRIMARY KEY, PeerType INT, "
                     "PeerId CHAR[36], IsTop INT, LastModifyDate DATETIME, "
                     "CreatePersonId CHAR[36], CreateDate DATETIME)"));
        QVERIFY(exec(d.db,
                     "insert into tb_ChatRoom values('r1', 1, 'p1', 0, "
                     "'2020-01-05T09:00:00.000', 'me', '2020-01-01T08:00:00.000')"));
        // Without a key the old table could hold a repeated Id, which the rebuild refuses.
        const QString key = duplicateMessageId ? QString() : QStringLiteral(" PRIMARY KEY");
        QVERIFY(exec(d.db, "create table tb_ChatMessage(Id CHAR[36]" + key +
                               ", ChatRoomId CHAR[36], MessageType INT, Message TEXT, SenderId "
                               "CHAR[36], SenderType INT, SenderNickName VARCHAR[255], "
                               "SendTime DATETIME, MessageState INT)"));
        // The state is i % 2, so m1 and m3 are read and m2 is unread. The doubled quote is SQL for
        // a single one: the stored text of the first row is enc'1, which shows whether the upgrade
        // copies quotes unchanged.
        for (int i = 1; i <= 3; ++i) {
            const QString n = QString::number(i);
            QVERIFY(exec(d.db, "insert into tb_ChatMessage values('m" + n + "', 'r1', 1, 'enc''" +
                                   n + "', 's1', 1, '李四', '2020-01-0" + n + "T10:00:00.000', " +
                                   QString::number(i % 2) + ")"));
        }
        // Works only because the table was created without its key above. The text 'again' is the
        // one thing that tells this row from the first m1 in a simple condition, and
        // failedStepKeepsData() uses it to remove the row.
        if (duplicateMessageId)
            QVERIFY(exec(d.db,
                         "insert into tb_ChatMessage values('m1', 'r1', 1, 'again', 's1', "
                         "1, 'x', '2020-01-01T11:00:00.000', 0)"));
        QVERIFY(exec(d.db,
                     "create table tb_ChatMessageIndex(Id CHAR[36] PRIMARY KEY, PeerId "
                     "CHAR[36], SendDay DATETIME, MessageCount INT, DayType INT, CacheSource "
                     "INT, CacheState INT, ChatRoomId CHAR[36])"));
        // Day 2020-01-01 occurs three times and only i2 has CacheState 1, so i2 must survive
        // although it is neither the first nor the last of them. i4 is alone on its day and must
        // stay.
        QVERIFY(exec(d.db,
                     "insert into tb_ChatMessageIndex values "
                     "('i1', 'p1', '2020-01-01', 1, 0, 0, 0, 'r1'), "
                     "('i2', 'p1', '2020-01-01', 1, 0, 1, 1, 'r1'), "
                     "('i3', 'p1', '2020-01-01', 1, 0, 0, 0, 'r1'), "
                     "('i4', 'p1', '2020-01-02', 1, 0, 0, 0, 'r1')"));
        // A step that moves the old message table to this name finds it taken. The upgrade has to
        // cope with that, and afterwards the table must be gone.
        QVERIFY(exec(d.db, "create table _tb_ChatMessage_old(Id CHAR[36])"));
    }

    // Takes a version-1 file to `version` with the upgrade scripts, filling each
    // step's new columns so that the next steps must keep them.
    void raise(const QString& path, int version)
    {
        // The steps build on each other, so a higher version runs the lower ones first. For
        // version 3, the scripts 1_2 and 2_3 run, OrigMessage and ReceiveTime are filled, and 3 is
        // written at the end. For version 1 no script runs.
        Direct d(path);
        if (version >= 2) {
            QVERIFY(runScript(d.db, "tolvane_upgrade_1_2.sql"));
            // Without values here, a later step that drops the column's content could not be told
            // from one that keeps it.
            QVERIFY(exec(d.db, "update tb_ChatMessage set OrigMessage = 'orig-' || Id"));
        }
        if (version >= 3) {
            QVERIFY(runScript(d.db, "tolvane_upgrade_2_3.sql"));
            QVERIFY(exec(d.db, "update tb_ChatMessage set ReceiveTime = SendTime"));
        }
        if (version >= 4) {
            QVERIFY(runScript(d.db, "tolvane_upgrade_3_4.sql"));
            // MsgStamp is left NULL on purpose of the later count: it must still be 0 for a file
            // that started at version 4.
            QVERIFY(exec(d.db, "update tb_ChatMessage set MsgIsSelf = 1, MsgSeq = 7"));
        }
        // Tells the store which step comes next. Were it left at 1, the store would start again
        // with steps whose columns are already there.
        QVERIFY(exec(d.db, QStringLiteral("update tb_DBInfo set Version = %1").arg(version)));
    }

private slots:
    // Qt Test runs this first and skips the test functions if it fails. No store is therefore
    // opened while the home directory is still another one.
    void initTestCase()
    {
        QVERIFY(m_home.use());
        // Checks the effect as Qt sees it, since the database path is expected below this
        // directory.
        QCOMPARE(QDir::homePath(), QDir(m_home.path()).absolutePath());
    }

    void freshDatabase()
    {
        VLocalDBService store;
        QVERIFY(store.isLoaded());
        openFresh(store);
        const QString path = dbFile(m_account);
        QVERIFY(QFile::exists(path));
        // A second connection on the same file while the store still has it open, so this reads
        // what has really been written to the file.
        Direct d(path);
        QStringList tables = d.column("select name from sqlite_master where type = 'table'");
        tables.sort();
        QStringList expected = kTables;
        expected.sort();
        QCOMPARE(tables, expected);
        QCOMPARE(d.value("select count(*) from tb_DBInfo").toInt(), 1);
        QCOMPARE(d.value("select Version from tb_DBInfo").toInt(), kVersion);
        QCOMPARE(d.columns("tb_ChatMessage"), kMessageColumns);
        QCOMPARE(d.columns("tb_Friend"),
                 (QStringList{"Id", "DataType", "DataContent", "ParentId", "ItemIndex", "Remark",
                              "VersionNo", "LastModifyDate"}));
        // Looks only for the name. That the index refuses a second row for the same peer and day
        // is tried out in upgrade().
        QCOMPARE(d.value("select count(*) from sqlite_master where type = 'index' and name = "
                         "'ix_ChatMessageIndex_PeerId_SendDay'")
                     .toInt(),
                 1);
    }

    void upgrade_data()
    {
        QTest::addColumn<int>("version");
        // Starts from each version below the current one, as rows "from 1" to "from 4".
        for (int v = 1; v <= 4; ++v)
            QTest::addRow("from %d", v) << v;
    }

    void upgrade()
    {
        QFETCH(int, version);
        const QString account = nextAccount();
        const QString path = dbFile(account);
        // The file is finished before the store is created, because opening the account is what
        // starts the upgrade.
        makeVersion1(path, false);
        raise(path, version);

        VLocalDBService store;
        store.setup(kName, kSchema, kUpgrade);
        QVERIFY(store.openSqlDatabase(account));
        {
            // The inner block closes this connection before the store reads the rows and closes
            // the file.
            Direct d(path);
            QCOMPARE(d.value("select Version from tb_DBInfo").toInt(), kVersion);
            QCOMPARE(d.value("select count(*) from tb_DBInfo").toInt(), 1);
            QCOMPARE(d.columns("tb_ChatMessage"), kMessageColumns);
            QCOMPARE(d.value("select count(*) from sqlite_master where name = "
                             "'_tb_ChatMessage_old'")
                         .toInt(),
                     0);
            // Joins the fields of a row into one text to compare whole rows at once. In SQL,
            // joining with a NULL gives NULL, so a single lost field shows up as an empty string
            // instead of the row.
            QCOMPARE(d.column("select Id || '|' || Message || '|' || SenderNickName || '|' || "
                              "SendTime || '|' || MessageState from tb_ChatMessage order by Id"),
                     (QStringList{"m1|enc'1|李四|2020-01-01T10:00:00.000|1",
                                  "m2|enc'2|李四|2020-01-02T10:00:00.000|0",
                                  "m3|enc'3|李四|2020-01-03T10:00:00.000|1"}));
            // Columns filled before the upgrade keep their values; added ones are NULL.
            auto filled = [&](const char* column) {
                // count(column) skips NULL, so 3 means that all three rows still have a value and
                // 0 that none has.
                return d.value(QStringLiteral("select count(%1) from tb_ChatMessage").arg(column))
                    .toInt();
            };
            // For the row "from 2" the four counts are 3, 0, 0 and 0; for "from 4" they are 3, 3,
            // 3 and 3.
            QCOMPARE(filled("OrigMessage"), version >= 2 ? 3 : 0);
            QCOMPARE(filled("ReceiveTime"), version >= 3 ? 3 : 0);
            QCOMPARE(filled("MsgIsSelf"), version >= 4 ? 3 : 0);
            QCOMPARE(filled("MsgSeq"), version >= 4 ? 3 : 0);
            QCOMPARE(filled("MsgStamp"), 0);
            // One index row per day, the one whose messages are cached kept.
            QCOMPARE(d.column("select Id from tb_ChatMessageIndex order by Id"),
                     (QStringList{"i2", "i4"}));
            // The surviving i4 already holds this peer and day, so the insert must be refused. The
            // warning it logs is expected.
            QVERIFY(!exec(d.db,
                          "insert into tb_ChatMessageIndex (Id, PeerId, SendDay) values "
                          "('i9', 'p1', '2020-01-02')"));
        }
        // The store reads the upgraded rows.
        QCOMPARE(QJsonValue(ids(store.loadChatMessages("r1"))), json("[`m3`,`m2`,`m1`]"));
        // Only m2 was written with state 0. This shows that the states went through the rebuild
        // with their rows.
        QCOMPARE(store.getChatMessageUnreadCount("r1"), 1);
        store.closeSqlDatabase();
    }

    // A step that fails rolls back with its version: rows and columns stay.
    void failedStepKeepsData()
    {
        const QString account = nextAccount();
        const QString path = dbFile(account);
        // The repeated m1 makes the first step fail, as the rebuilt table has a key on Id.
        makeVersion1(path, true);
        {
            VLocalDBService store;
            store.setup(kName, kSchema, kUpgrade);
            // Opening still succeeds: a failed upgrade leaves the account usable at its old
            // version.
            QVERIFY(store.openSqlDatabase(account));
            Direct d(path);
            QCOMPARE(d.value("select Version from tb_DBInfo").toInt(), 1);
            // The exact version-1 columns, so no half-applied step may leave a new column behind.
            QCOMPARE(d.columns("tb_ChatMessage"),
                     (QStringList{"Id", "ChatRoomId", "MessageType", "Message", "SenderId",
                                  "SenderType", "SenderNickName", "SendTime", "MessageState"}));
            QCOMPARE(d.value("select count(*) from tb_ChatMessage").toInt(), 4);
            // Counting Message as well shows that the rows kept their content, not just their
            // number.
            QCOMPARE(d.value("select count(Message) from tb_ChatMessage").toInt(), 4);
            // Removes the cause by its text, because the Id m1 would match the good row as well.
            QVERIFY(exec(d.db, "delete from tb_ChatMessage where Message = 'again'"));
            store.closeSqlDatabase();
        }
        // A second store opens the same file and must take up the upgrade again from version 1,
        // now going through to the end with the three remaining rows.
        VLocalDBService store;
        store.setup(kName, kSchema, kUpgrade);
        QVERIFY(store.openSqlDatabase(account));
        Direct d(path);
        QCOMPARE(d.value("select Version from tb_DBInfo").toInt(), kVersion);
        QCOMPARE(d.value("select count(Message) from tb_ChatMessage").toInt(), 3);
    }

    void operations_data()
    {
        QTest::addColumn<StoreOp>("op");
        QTest::addColumn<QJsonValue>("expected");
        using S = VLocalDBService;
        // Adds one row: a name, what to do with the store, and the expected answer as JSON text.
        // An operation gets a store with nothing but the fixture in it, so it may change data
        // freely and must not count on an earlier row.
        auto row = [](const char* name, StoreOp op, const char* expected) {
            QTest::newRow(name) << op << json(expected);
        };

        row(
            "rooms: pinned first, then newest", [](S& s) { return ids(s.getLocalChatRooms()); },
            "[`r2`,`o'3`,`r1`]");
        row(
            "room by id", [](S& s) { return s.getLocalChatRoomByRoomId("o'3").value("PeerId"); },
            "`p'3`");
        row(
            "room by unknown id",
            [](S& s) { return QJsonValue(s.getLocalChatRoomByRoomId("nope")); }, "{}");
        // Answers 0, like a successful save, yet leaves no room "x" behind.
        row(
            "unchanged room: nothing written",
            [](S& s) {
                QJsonObject r = room("x", "px", 0, 1);
                r.insert("RecordState", 0);
                return QJsonArray{s.saveChatRoom(r), s.getLocalChatRoomByRoomId("x").isEmpty()};
            },
            "[0, true]");
        // The update names only IsTop, so PeerId must keep the value p1 from the fixture.
        row(
            "room update keeps other columns",
            [](S& s) {
                s.saveChatRoom(QJsonObject{{"Id", "r1"}, {"IsTop", 1}, {"RecordState", 2}});
                const QJsonObject r = s.getLocalChatRoomByRoomId("r1");
                return QJsonArray{r.value("IsTop"), r.value("PeerId")};
            },
            "[1, `p1`]");
        // A call without paging values returns the total in RecordCount along with the rows.
        row(
            "all messages, newest first, with count",
            [](S& s) {
                const QJsonObject d = s.loadChatMessages("r1");
                return QJsonArray{ids(d), d.value("RecordCount")};
            },
            "[[`m5`,`m4`,`m3`,`m2`,`m1`], 5]");
        // Newest first the messages are m5 to m1. Passing over two and taking two gives m3 and m2,
        // and this later page carries no RecordCount.
        row(
            "page two without count",
            [](S& s) {
                const QJsonObject d = s.loadChatMessages("r1", 2, 2);
                return QJsonArray{ids(d), d.contains("RecordCount")};
            },
            "[[`m3`,`m2`], false]");
        // The condition is a piece of SQL that continues the store's own, so it has to start with
        // "and". Type 3 matches m2 and m4.
        row(
            "count with condition",
            [](S& s) {
                return QJsonArray{s.getChatMessageCount("r1"),
                                  s.getChatMessageCount("r1", "and MessageType = 3"),
                                  s.getChatMessageCount("o'3")};
            },
            "[5, 2, 2]");
        // Traced: 3 unread; marking all read answers 0 and leaves 0; room o'3 keeps its 1; marking
        // m2 unread answers 0 and leaves exactly 1. m2 was read in the fixture, so the last step
        // really changes it.
        row(
            "unread, all read, one unread again",
            [](S& s) {
                QJsonArray out{s.getChatMessageUnreadCount("r1")};
                out.append(s.setAllMessageRead("r1"));
                out.append(s.getChatMessageUnreadCount("r1"));
                out.append(s.getChatMessageUnreadCount("o'3"));
                out.append(s.setMessageUnread("m2"));
                out.append(s.getChatMessageUnreadCount("r1"));
                return out;
            },
            "[3, 0, 0, 1, 0, 1]");
        // By type the order is the reverse of loadChatMessages(): m2 of day 3 comes before m4 of
        // day 4.
        row(
            "images oldest first", [](S& s) { return ids(s.loadChatMessagesByType("r1", 3)); },
            "[`m2`,`m4`]");
        // A statement that SQLite rejects comes back as an object with a non-zero Code and an
        // Error, so a caller cannot take a non-empty answer for success.
        row(
            "by type with a bad condition answers the failure",
            [](S& s) {
                const QJsonObject r = s.loadChatMessagesByType("r1", 3, "and NoSuchColumn = 1");
                return QJsonValue(r.value("Code").toInt() != 0 && r.contains("Error"));
            },
            "true");
        row(
            "delete a room and its messages",
            [](S& s) {
                // The elements of a braced list are evaluated from left to right, so the deletion
                // is done before the reads that follow it. Other operations below rely on this
                // too.
                return QJsonArray{s.deleteRoom("o'3"), ids(s.getLocalChatRooms()),
                                  s.getChatMessageCount("o'3"), s.getChatMessageCount("r1")};
            },
            "[0, [`r2`,`r1`], 0, 5]");
        // An empty list is no error: it answers 0 and deletes nothing.
        row(
            "delete rooms",
            [](S& s) {
                return QJsonArray{s.deleteRooms({"r1", "o'3"}), ids(s.getLocalChatRooms()),
                                  s.getChatMessageCount("r1"), s.deleteRooms({})};
            },
            "[0, [`r2`], 0, 0]");
        // Both a suite without any content and one with no rows answer -1. The room is marked as
        // new, and still must not be saved without a message.
        row(
            "no changed message: room not written",
            [](S& s) {
                return QJsonArray{s.saveChatMessages(room("r9", "p9", 0, 1), QJsonObject()),
                                  s.saveChatMessages(room("r9", "p9", 0, 1), suite({})),
                                  s.getLocalChatRoomByRoomId("r9").isEmpty()};
            },
            "[-1, -1, true]");
        // r9 is dated day 9, which puts it right behind the pinned r2 and before o'3 of day 7,
        // hence position 1.
        row(
            "messages of a new room",
            [](S& s) {
                const int saved = s.saveChatMessages(room("r9", "p9", 0, 9),
                                                     suite({message("k1", "r9", 9, 9, 1, 0)}));
                return QJsonArray{saved, ids(s.getLocalChatRooms()).at(1),
                                  s.loadChatMessages("r9").value("RecordCount")};
            },
            "[0, `r9`, 1]");
        // k1 is good and comes first; k2 lacks its key and fails. The count staying at 5 shows
        // that k1 was taken back, so a suite is written whole or not at all.
        row(
            "failed message write leaves no message",
            [](S& s) {
                QJsonObject bad = message("k2", "r1", 9, 9, 1, 0);
                bad.remove("Id");
                return QJsonArray{s.saveChatMessages(QJsonObject{{"Id", "r1"}, {"RecordState", 0}},
                                                     suite({message("k1", "r1", 9, 9, 1, 0), bad})),
                                  s.getChatMessageCount("r1")};
            },
            "[-1, 5]");
        // Data type 1 is VFriend, so the second value proves that the foreign row was not written
        // to its own table either.
        row(
            "a suite of another entity is refused",
            [](S& s) {
                QJsonObject other{
                    {"EntityName", "VFriend"},
                    {"Rows", QJsonArray{QJsonObject{{"Id", "1"}, {"RecordState", 1}}}}};
                return QJsonArray{
                    s.saveChatMessages(QJsonObject{{"Id", "r1"}, {"RecordState", 0}}, other),
                    s.loadEntitiesFromLocalDB(1, "").value("Total")};
            },
            "[-1, 0]");
        // RecordState 4 can be saved twice under one Id: both calls answer 0 and a single row
        // remains. In the expected text, \` becomes \" and so a quote inside the JSON string. The
        // last value shows that rows are filtered by DataType.
        row(
            "cached list row",
            [](S& s) {
                const QJsonObject list{
                    {"Id", "3"},      {"DataType", 3},  {"DataContent", "@@{\"Rows\":[]}"},
                    {"ItemIndex", 0}, {"VersionNo", 0}, {"RecordState", 4}};
                QJsonArray out{s.saveRowToLocalDB(3, list), s.saveRowToLocalDB(3, list)};
                const QJsonObject d = s.loadCacheFromLocalDB(3);
                out.append(d.value("Total"));
                out.append(d.value("Rows").toArray().at(0).toObject().value("DataContent"));
                out.append(s.loadCacheFromLocalDB(4).value("Total"));
                return out;
            },
            "[0, 0, 1, `@@{\\`Rows\\`:[]}`, 0]");
        // None of these numbers has an entity name, as getEntityNameByDataType() shows below.
        // Reads then answer an empty object and writes -1.
        row(
            "unknown data types do nothing",
            [](S& s) {
                return QJsonArray{
                    s.loadCacheFromLocalDB(8), s.loadEntitiesFromLocalDB(7, ""),
                    s.saveRowToLocalDB(16, QJsonObject{{"Id", "1"}, {"RecordState", 1}}),
                    s.deleteFromLocalDB(0, "")};
            },
            "[{}, {}, -1, -1]");
        // This condition stands alone, without a leading "and". An empty one matches all rows of
        // the data type, so the second deletion also removes b'c.
        row(
            "delete cached rows",
            [](S& s) {
                for (const char* id : {"a", "b'c"})
                    s.saveRowToLocalDB(
                        1, QJsonObject{{"Id", id}, {"DataType", 1}, {"RecordState", 1}});
                QJsonArray out{s.deleteFromLocalDB(1, "Id = 'a'"),
                               ids(s.loadEntitiesFromLocalDB(1, ""))};
                out.append(s.deleteFromLocalDB(1, ""));
                out.append(s.loadEntitiesFromLocalDB(1, "").value("Total"));
                return out;
            },
            "[0, [`b'c`], 0, 0]");
        // With false the sets add up to g1 and g2. With true the earlier rows go before g3 is
        // written, so it is the only one left.
        row(
            "save entities with clearing",
            [](S& s) {
                auto set = [](const char* id) {
                    return QJsonObject{
                        {"EntityName", "VGroup"},
                        {"Rows",
                         QJsonArray{QJsonObject{{"Id", id}, {"DataType", 4}, {"RecordState", 1}}}}};
                };
                return QJsonArray{s.saveEntitiesToLocalDB(set("g1"), false),
                                  s.saveEntitiesToLocalDB(set("g2"), false),
                                  s.saveEntitiesToLocalDB(set("g3"), true),
                                  ids(s.loadEntitiesFromLocalDB(4, ""))};
            },
            "[0, 0, 0, [`g3`]]");
        // The clearing flag is set, so an accepted name would reach a delete statement. That the
        // three rooms are still there shows that the name was turned down before that.
        row(
            "entity names outside the schema are refused",
            [](S& s) {
                const QJsonObject evil{{"EntityName", "VChatRoom; drop table tb_ChatRoom"},
                                       {"Rows", QJsonArray()}};
                const QJsonObject unknown{{"EntityName", "VNothing"}, {"Rows", QJsonArray()}};
                return QJsonArray{s.saveEntitiesToLocalDB(evil, true),
                                  s.saveEntitiesToLocalDB(unknown, true),
                                  s.getLocalChatRooms().value("Total")};
            },
            "[-1, -1, 3]");
        // The peer and the day identify a row, not the Id passed in: the second call changes the
        // count from 2 to 9 and keeps the Id of the first. An empty object answers 0.
        row(
            "one index row per peer and day",
            [](S& s) {
                QJsonObject day{{"PeerId", "p'1"},   {"SendDay", "2020-01-03"}, {"MessageCount", 2},
                                {"DayType", 0},      {"CacheSource", 0},        {"CacheState", 0},
                                {"ChatRoomId", "r1"}};
                QJsonArray out{s.updateCacheMessageIndex(day)};
                const QString id = s.getCacheMessageLastDay("p'1").value("Id").toString();
                day.insert("MessageCount", 9);
                day.insert("Id", "ignored");
                out.append(s.updateCacheMessageIndex(day));
                const QJsonObject last = s.getCacheMessageLastDay("p'1");
                // Without the second half, two missing Ids would compare equal and the check would
                // pass with nothing stored.
                out.append(last.value("Id").toString() == id && !id.isEmpty());
                out.append(last.value("MessageCount"));
                out.append(
                    s.getCacheMessagePage("p'1", 1, "", -1, 0).value("Rows").toArray().size());
                out.append(s.updateCacheMessageIndex(QJsonObject()));
                return out;
            },
            "[0, 0, true, 9, 1, 0]");
        // The days are added out of order, so the answer has to come from the largest day and not
        // from the last row written.
        row(
            "last day of a peer",
            [](S& s) {
                for (const char* day : {"2020-01-03", "2020-01-05", "2020-01-04"})
                    s.updateCacheMessageIndex(
                        QJsonObject{{"PeerId", "p1"}, {"SendDay", day}, {"MessageCount", 1}});
                return QJsonArray{s.getCacheMessageLastDay("p1").value("SendDay"),
                                  s.getCacheMessageLastDay("nobody")};
            },
            "[`2020-01-05`, {}]");
        // The index table is empty here, so the days and counts come from the messages themselves.
        // They are listed oldest first, and a given start day is included.
        row(
            "day counts from own messages",
            [](S& s) {
                return QJsonArray{ids(s.getCacheMessageIndex("p1", ""), "SendDay"),
                                  ids(s.getCacheMessageIndex("p1", ""), "MessageCount"),
                                  ids(s.getCacheMessageIndex("p1", "2020-01-04"), "SendDay"),
                                  ids(s.getCacheMessageIndex("p'3", ""), "SendDay")};
            },
            "[[`2020-01-03`,`2020-01-04`,`2020-01-05`], [2,2,1], [`2020-01-04`,`2020-01-05`], "
            "[`2020-01-04`,`2020-01-06`]]");
        // Five days of 8 messages each are stored; the page holds the newest three in rising
        // order, and HasPrev says that older ones remain. A peer without days gets an empty object
        // instead.
        row(
            "pages over the day index",
            [](S& s) {
                for (int d = 1; d <= 5; ++d)
                    s.updateCacheMessageIndex(
                        QJsonObject{{"PeerId", "p1"},
                                    {"SendDay", QStringLiteral("2020-02-0%1").arg(d)},
                                    {"MessageCount", 8}});
                const QJsonObject last = s.getCacheMessagePage("p1", 1, "", -1, 0);
                return QJsonArray{ids(last, "SendDay"), last.value("HasPrev"),
                                  s.getCacheMessagePage("nobody", 1, "", -1, 0)};
            },
            "[[`2020-02-03`,`2020-02-04`,`2020-02-05`], true, {}]");
        // The first argument chooses the source, 2 for the room's own messages and 1 for cached
        // ones, and comes back as CacheSource. Within a day the newest comes first, so asking for
        // one message of day 3 gives m2 and not m1.
        row(
            "a day of own messages",
            [](S& s) {
                const QJsonObject all = s.getCacheMessages(2, "r1", "2020-01-04");
                return QJsonArray{ids(all), all.value("CacheSource"),
                                  ids(s.getCacheMessages(2, "r1", "2020-01-03", 0, 1))};
            },
            "[[`m4`,`m3`], 2, [`m2`]]");
        // The second save stands for the whole day: c1 disappears, c2 moves to 10:00 and so goes
        // ahead of c3 at 8:00. CacheState ends at 1 because the Id passed in is that of the index
        // row.
        row(
            "a day's cache replaced and marked",
            [](S& s) {
                s.updateCacheMessageIndex(QJsonObject{{"PeerId", "p1"},
                                                      {"SendDay", "2020-01-04"},
                                                      {"CacheState", 0},
                                                      {"CacheSource", 1}});
                const QString index = s.getCacheMessageLastDay("p1").value("Id").toString();
                auto cached = [](const char* id, int hour) {
                    QJsonObject m = message(id, "r1", 4, hour, 1, 0);
                    // Rows for the cache must be written even when they carry no RecordState.
                    m.remove("RecordState");
                    return m;
                };
                QJsonArray out{s.saveCacheMessages(
                    "r1", "2020-01-04",
                    QJsonObject{{"Id", index},
                                {"Rows", QJsonArray{cached("c1", 8), cached("c2", 9)}}})};
                out.append(s.saveCacheMessages(
                    "r1", "2020-01-04",
                    QJsonObject{{"Id", index},
                                {"Rows", QJsonArray{cached("c3", 8), cached("c2", 10)}}}));
                const QJsonObject day = s.getCacheMessages(1, "r1", "2020-01-04");
                out.append(ids(day));
                out.append(day.value("CacheSource"));
                out.append(s.getCacheMessageLastDay("p1").value("CacheState"));
                return out;
            },
            "[0, 0, [`c2`,`c3`], 1, 1]");
        // The first save uses an index Id that does not exist: the messages are stored but no day
        // is marked. The second one fails on the message without a key, after the good c3, and
        // must leave both c1 and CacheState 0 as they were.
        row(
            "a failed cache write keeps the old day",
            [](S& s) {
                s.updateCacheMessageIndex(
                    QJsonObject{{"PeerId", "p1"}, {"SendDay", "2020-01-04"}, {"CacheState", 0}});
                const QString index = s.getCacheMessageLastDay("p1").value("Id").toString();
                const QJsonObject old{{"Id", "x"},
                                      {"Rows", QJsonArray{message("c1", "r1", 4, 8, 1, 0)}}};
                QJsonArray out{s.saveCacheMessages("r1", "2020-01-04", old)};
                QJsonObject noKey = message("c2", "r1", 4, 9, 1, 0);
                noKey.remove("Id");
                out.append(s.saveCacheMessages(
                    "r1", "2020-01-04",
                    QJsonObject{{"Id", index},
                                {"Rows", QJsonArray{message("c3", "r1", 4, 9, 1, 0), noKey}}}));
                out.append(ids(s.getCacheMessages(1, "r1", "2020-01-04")));
                out.append(s.getCacheMessageLastDay("p1").value("CacheState"));
                return out;
            },
            "[0, -1, [`c1`], 0]");
    }

    void operations()
    {
        QFETCH(StoreOp, op);
        QFETCH(QJsonValue, expected);
        // A new store and file for each data row; see openFresh() and fillFixture() for what is in
        // it.
        VLocalDBService store;
        openFresh(store);
        fillFixture(store);
        const QJsonValue actual = op(store);
        // Prints the answer as JSON so that a failing row shows what came back. The array around
        // it is needed because a document cannot hold a bare value.
        if (actual != expected)
            qWarning().noquote()
                << "actual:" << QJsonDocument(QJsonArray{actual}).toJson(QJsonDocument::Compact);
        QCOMPARE(actual, expected);
    }

    // Needs neither setup() nor an open database. The position in the list is the data type: 1 to
    // 6 have a name each, 11 to 15 share VVerifyApply, and 0, 7 to 10 and 16 give an empty name.
    void getEntityNameByDataType()
    {
        VLocalDBService store;
        const QStringList expected{"",
                                   "VFriend",
                                   "VCompany",
                                   "VProject",
                                   "VGroup",
                                   "VSpace",
                                   "VBlackContact",
                                   "",
                                   "",
                                   "",
                                   "",
                                   "VVerifyApply",
                                   "VVerifyApply",
                                   "VVerifyApply",
                                   "VVerifyApply",
                                   "VVerifyApply",
                                   ""};
        for (int type = 0; type <= 16; ++type)
            QCOMPARE(store.getEntityNameByDataType(type), expected.at(type));
    }

    // Each outside value is a literal: it matches itself and cannot change the statement.
    void quotedValues_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("quote") << "o'brien";
        // Put between quotes unescaped, this would make a condition true for all rows, which the
        // checks on r1 and on the other rooms would show.
        QTest::newRow("or true") << "x' or '1'='1";
        QTest::newRow("statement") << "'; drop table tb_ChatRoom; --";
        // SQLite knows no backslash escape, so doubling the quote is what counts here and the
        // backslash must stay a plain character.
        QTest::newRow("backslash") << "a\\' or 1=1 --";
        // Guards against chained QString::arg() calls, which would fill in a %1 or %2 that came
        // with an earlier value.
        QTest::newRow("placeholder") << "%1'%2";
        QTest::newRow("chinese") << "张'三";
    }

    void quotedValues()
    {
        QFETCH(QString, value);
        VLocalDBService store;
        openFresh(store);
        fillFixture(store);
        // Room, peer and message Ids all contain the value but differ, so a condition on the wrong
        // column finds nothing.
        const QString roomId = value + "-room";
        const QString peerId = value + "-peer";
        // Two unread messages, only the first of type 3. That is why the query by type returns
        // just the value itself.
        QCOMPARE(store.saveChatMessages(room(roomId, peerId, 0, 8),
                                        suite({message(value, roomId, 8, 9, 3, 0),
                                               message(value + "2", roomId, 8, 10, 1, 0)})),
                 0);
        QCOMPARE(store.getLocalChatRoomByRoomId(roomId).value("PeerId").toString(), peerId);
        QCOMPARE(store.getChatMessageCount(roomId), 2);
        QCOMPARE(ids(store.loadChatMessagesByType(roomId, 3)), QJsonArray{value});
        QCOMPARE(QJsonValue(ids(store.getCacheMessageIndex(peerId, ""), "SendDay")),
                 json("[`2020-01-08`]"));
        // The value is no day, yet the query must still run: "Total" is there only in a real
        // answer, not in the empty object of a refused one.
        QVERIFY(store.getCacheMessageIndex(peerId, value).contains("Total"));
        QCOMPARE(store.setAllMessageRead(roomId), 0);
        QCOMPARE(store.getChatMessageUnreadCount(roomId), 0);
        QCOMPARE(store.setMessageUnread(value), 0);
        // Only the message whose Id is exactly the value became unread, not the one with "2"
        // behind it.
        QCOMPARE(store.getChatMessageUnreadCount(roomId), 1);
        // Marking the other room as read must not have reached r1, which still has its three.
        QCOMPARE(store.getChatMessageUnreadCount("r1"), 3);

        // A day from outside matches no day and breaks nothing.
        QCOMPARE(store.getCacheMessages(2, roomId, value).value("Total").toInt(), 0);
        QCOMPARE(store.getCacheMessages(2, roomId, "2020-01-08").value("Total").toInt(), 2);
        QCOMPARE(store.updateCacheMessageIndex(QJsonObject{{"PeerId", peerId}, {"SendDay", value}}),
                 0);
        // The second call finds the row of the first by peer and day, both with quotes in them; a
        // mismatch would add a row and break the page size of 1 checked below.
        QCOMPARE(store.updateCacheMessageIndex(QJsonObject{{"PeerId", peerId}, {"SendDay", value}}),
                 0);
        const QJsonObject last = store.getCacheMessageLastDay(peerId);
        QCOMPARE(last.value("SendDay").toString(), value);
        QCOMPARE(store.getCacheMessagePage(peerId, 1, "", -1, 0).value("Rows").toArray().size(), 1);
        QJsonObject cached = message(value + "c", roomId, 8, 9, 1, 0);
        QCOMPARE(store.saveCacheMessages(
                     roomId, "2020-01-08",
                     QJsonObject{{"Id", last.value("Id")}, {"Rows", QJsonArray{cached}}}),
                 0);
        // Replacing the cache of a day that matches nothing succeeds, and the next line shows that
        // it did not clear the real day.
        QCOMPARE(store.saveCacheMessages(roomId, value, QJsonObject{{"Rows", QJsonArray()}}), 0);
        QCOMPARE(ids(store.getCacheMessages(1, roomId, "2020-01-08")), QJsonArray{value + "c"});
        QCOMPARE(store.getCacheMessageLastDay(peerId).value("CacheState").toInt(), 1);

        // An Id without a room in the list does not make the call fail.
        QCOMPARE(store.deleteRooms({roomId, "nothing"}), 0);
        QCOMPARE(store.getChatMessageCount(roomId), 0);
        QCOMPARE(QJsonValue(ids(store.getLocalChatRooms())), json("[`r2`,`o'3`,`r1`]"));
        QCOMPARE(store.getChatMessageCount("r1"), 5);
        // No room has the bare value as its Id, as they end in "-room". The call answers 0 and the
        // three fixture rooms stay.
        QCOMPARE(store.deleteRoom(value), 0);
        QCOMPARE(store.getLocalChatRooms().value("Total").toInt(), 3);
    }

    // A value holding NUL cannot be written as a literal: the call is refused.
    void nulValues()
    {
        VLocalDBService store;
        openFresh(store);
        fillFixture(store);
        // The part before the NUL is the Id of a real room. If the text were cut off there, the
        // calls below would hit r1 instead of being refused.
        const QString nul = QStringLiteral("r1") + QChar(0) + QStringLiteral("' or 1=1");
        QCOMPARE(store.getLocalChatRoomByRoomId(nul), QJsonObject());
        QCOMPARE(store.getChatMessageCount(nul), -1);
        QCOMPARE(store.deleteRoom(nul), -1);
        // One bad Id refuses the whole list. r2 is valid and comes first, and the room count below
        // shows that it was not deleted.
        QCOMPARE(store.deleteRooms({"r2", nul}), -1);
        QCOMPARE(store.setAllMessageRead(nul), -1);
        QCOMPARE(store.getCacheMessages(2, "r1", nul), QJsonObject());
        QCOMPARE(store.saveCacheMessages(nul, "2020-01-04", QJsonObject()), -1);
        QCOMPARE(store.updateCacheMessageIndex(QJsonObject{{"PeerId", nul}, {"SendDay", "d"}}), -1);
        QCOMPARE(store.getLocalChatRooms().value("Total").toInt(), 3);
        // Still the fixture's value, so the refused setAllMessageRead() changed nothing.
        QCOMPARE(store.getChatMessageUnreadCount("r1"), 3);
    }

    void accountNames()
    {
        VLocalDBService store;
        store.setup(kName, kSchema, kUpgrade);
        // The account becomes a folder name below .tolvane, so "../escape" would end up directly
        // in the home directory. Names with a path in them and the empty name must be refused
        // before anything is created.
        QVERIFY(!store.openSqlDatabase("../escape"));
        QVERIFY(!store.openSqlDatabase(""));
        QVERIFY(!store.openSqlDatabase("a/b"));
        QVERIFY(!QFile::exists(m_home.filePath("escape")));
        // A quote and Chinese characters are allowed in an account name and appear unchanged in
        // the path.
        QVERIFY(store.openSqlDatabase("张三's"));
        QVERIFY(QFile::exists(dbFile("张三's")));
    }

    void notOpenYet()
    {
        VLocalDBService store;
        store.setup("NeverConnected", kSchema, kUpgrade);
        // Must come before the call that logs. It also makes the test fail if the warning does not
        // appear.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^getLocalChatRooms error:"));
        QCOMPARE(store.getLocalChatRooms(), QJsonObject());
        QCOMPARE(store.getChatMessageCount("r1"), -1);
    }

    void libraryMissing()
    {
        // The constructor already tries to load the library, so the message has to be announced
        // before the object is made.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("加载本地数据库代理dll失败！"));
        VLocalDBService store(m_home.filePath("missing/libvdbaccess.so"));
        QVERIFY(!store.isLoaded());
        store.setup(kName, kSchema, kUpgrade);
        // From here on no call may reach a function of the library. Calls that return an object
        // answer an empty one and calls that return a number answer -1, so callers can tell it
        // from a real 0.
        QVERIFY(!store.openSqlDatabase("nobody"));
        QCOMPARE(store.getLocalChatRooms(), QJsonObject());
        QCOMPARE(store.getLocalChatRoomByRoomId("r1"), QJsonObject());
        QCOMPARE(store.saveChatRoom(room("r1", "p1", 0, 1)), -1);
        QCOMPARE(
            store.saveChatMessages(room("r1", "p1", 0, 1), suite({message("m", "r1", 1, 1, 1, 0)})),
            -1);
        QCOMPARE(store.loadChatMessages("r1"), QJsonObject());
        QCOMPARE(store.getChatMessageCount("r1"), -1);
        QCOMPARE(store.getChatMessageUnreadCount("r1"), -1);
        QCOMPARE(store.loadChatMessagesByType("r1", 3), QJsonObject());
        QCOMPARE(store.deleteRoom("r1"), -1);
        QCOMPARE(store.deleteRooms({"r1"}), -1);
        QCOMPARE(store.setAllMessageRead("r1"), -1);
        QCOMPARE(store.setMessageUnread("m"), -1);
        QCOMPARE(store.loadCacheFromLocalDB(1), QJsonObject());
        QCOMPARE(store.saveRowToLocalDB(1, QJsonObject{{"Id", "1"}, {"RecordState", 4}}), -1);
        QCOMPARE(store.saveEntitiesToLocalDB(
                     QJsonObject{{"EntityName", "VFriend"}, {"Rows", QJsonArray()}}, true),
                 -1);
        QCOMPARE(store.deleteFromLocalDB(1, ""), -1);
        QCOMPARE(store.updateCacheMessageIndex(QJsonObject{{"PeerId", "p"}, {"SendDay", "d"}}), -1);
        QCOMPARE(store.getCacheMessageLastDay("p"), QJsonObject());
        QCOMPARE(store.getCacheMessageIndex("p", ""), QJsonObject());
        QCOMPARE(store.getCacheMessagePage("p", 1, "", -1, 0), QJsonObject());
        QCOMPARE(store.getCacheMessages(1, "r1", "2020-01-01"), QJsonObject());
        // With a library and an open database the same empty day answers 0, so the -1 comes from
        // the missing library alone.
        QCOMPARE(store.saveCacheMessages("r1", "2020-01-01", QJsonObject{{"Rows", QJsonArray()}}),
                 -1);
        // Closing must be possible even if nothing was ever opened.
        store.closeSqlDatabase();
    }

    // The GUI thread and a save worker use the store at once; every call gets its own answer.
    void twoThreads()
    {
        VLocalDBService store;
        openFresh(store);
        // The fixture is complete before the worker starts, so the counts below depend only on
        // what the two loops write.
        fillFixture(store);
        const int rounds = 150;
        // The worker only counts its failures. A QCOMPARE there would return from the lambda and
        // not from the test, so the result is checked after the join.
        std::atomic<int> workerFailures{0};
        std::thread worker([&] {
            for (int i = 0; i < rounds; ++i) {
                // The content differs in each round, so an old answer or one meant for the other
                // thread is noticed.
                const QString content = QStringLiteral("@@{\"n\":%1}").arg(i);
                if (store.saveRowToLocalDB(1, QJsonObject{{"Id", "1"},
                                                          {"DataType", 1},
                                                          {"DataContent", content},
                                                          {"RecordState", 4}}) != 0)
                    ++workerFailures;
                // Only the worker writes data type 1, so it must read back exactly what it has
                // just saved.
                const QJsonObject cached = store.loadCacheFromLocalDB(1);
                if (cached.value("Rows").toArray().at(0).toObject().value("DataContent") != content)
                    ++workerFailures;
            }
        });
        int failures = 0;
        for (int i = 0; i < rounds; ++i) {
            const QString id = QStringLiteral("t%1").arg(i);
            if (store.saveChatMessages(QJsonObject{{"Id", "r2"}, {"RecordState", 0}},
                                       suite({message(id, "r2", 9, 9, 1, 0)})) != 0)
                ++failures;
            // r2 has no messages in the fixture, so after round i there are i + 1; in round 0 that
            // is 1. Total counts the rows of this page, which is limited to one.
            const QJsonObject page = store.loadChatMessages("r2", 0, 1);
            if (page.value("RecordCount").toInt() != i + 1 || page.value("Total").toInt() != 1)
                ++failures;
            // Neither thread writes to r1. Another number would mean that this call got the answer
            // of a different one.
            if (store.getChatMessageCount("r1") != 5)
                ++failures;
        }
        // Join before the checks: a failing QCOMPARE returns from the function, and destroying a
        // thread that can still be joined ends the program.
        worker.join();
        QCOMPARE(failures, 0);
        QCOMPARE(workerFailures.load(), 0);
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc file is included below because
// the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestLocalStore)
#include "tst_localstore.moc"
