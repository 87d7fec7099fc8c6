/*
 * Drives the database library through its exported functions and compares the answers, often byte
 * for byte, with expected JSON. The library keeps its state under a connection name: init gives a
 * name its configuration, connect opens the file and creates or upgrades the tables, and the load,
 * save and page calls then use that name. Most tests take a name of their own, which keeps them
 * apart although they share one loaded library and one temporary folder. The same program also
 * serves as the child process that one test starts and kills in the middle of a save.
 */
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibrary>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <QtTest>
#include <atomic>
#include <ctime>
#include <thread>

#include "vdbaccess.h"

namespace {

// Holds the loaded library and its entry points. The pointers are null until load() has run and
// must not be called unless it returned true.
struct Lib
{
    QLibrary library;
    VDBInitFunc init = nullptr;
    VDBConnectFunc connect = nullptr;
    VDBDisConnectFunc disConnect = nullptr;
    VDBExecSqlFunc execSql = nullptr;
    VDBLoadEntitesFunc loadEntites = nullptr;
    VDBSaveEntitesFunc saveEntites = nullptr;
    VDBSaveEntitySuiteFunc saveEntitySuite = nullptr;
    VDBGetChatMessagePageFunc getChatMessagePage = nullptr;
    VDBLoadRowsFunc loadRows = nullptr;

    // Returns false when the library cannot be loaded and also when a symbol is missing: resolve()
    // gives null for an unknown name, and the chain at the end checks each of the nine pointers.
    bool load()
    {
        library.setFileName(QStringLiteral(TOLVANE_BINARY_DIR "/bin/libvdbaccess.so"));
        if (!library.load())
            return false;
        init = reinterpret_cast<VDBInitFunc>(library.resolve(VDB_INIT));
        connect = reinterpret_cast<VDBConnectFunc>(library.resolve(VDB_CONNECT));
        disConnect = reinterpret_cast<VDBDisConnectFunc>(library.resolve(VDB_DISCONNECT));
        execSql = reinterpret_cast<VDBExecSqlFunc>(library.resolve(VDB_EXECSQL));
        loadEntites = reinterpret_cast<VDBLoadEntitesFunc>(library.resolve(VDB_LOADENTITES));
        saveEntites = reinterpret_cast<VDBSaveEntitesFunc>(library.resolve(VDB_SAVEENTITES));
        saveEntitySuite =
            reinterpret_cast<VDBSaveEntitySuiteFunc>(library.resolve(VDB_SAVEENTITYSUITE));
        getChatMessagePage =
            reinterpret_cast<VDBGetChatMessagePageFunc>(library.resolve(VDB_GETCHATMESSAGEPAGE));
        loadRows = reinterpret_cast<VDBLoadRowsFunc>(library.resolve(VDB_LOADROWS));
        return init && connect && disConnect && execSql && loadEntites && saveEntites &&
               saveEntitySuite && getChatMessagePage && loadRows;
    }
};

// QJsonObject keeps its keys sorted, so equal objects give equal bytes. The expected texts in the
// tests rely on this and list their keys in that order, with upper case before lower case.
QByteArray compact(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Malformed text, or JSON that is not an object, gives an empty object here. Reading "Code" from
// that with toInt() yields 0, so tests that expect success also look at the data or compare the
// whole object.
QJsonObject parse(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object();
}

// A QVERIFY in a helper returns from the helper alone: the failure is recorded, but the calling
// test goes on. The file is closed, and with that flushed, when f goes out of scope.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QJsonObject column(const char* name, const char* type)
{
    return QJsonObject{{"FieldName", name}, {"DataType", type}};
}

// Describes one table with the text key Id. A null table leaves out "TableName", and the library
// then derives the name from the entity: VFriend is stored in tb_Friend.
QJsonObject entity(const char* table, const QJsonArray& columns)
{
    QJsonObject e{{"KeyField", "Id"}, {"KeyFieldDataType", "CHAR[36]"}, {"Rows", columns}};
    if (table)
        e.insert("TableName", table);
    return e;
}

// The entity that holds the schema version. "Version" is the version the configuration asks for,
// and the history lists the steps that lead there from older files; without steps the list is
// empty.
QJsonObject dbInfo(int version, const QJsonArray& history = QJsonArray())
{
    QJsonObject e = entity("tb_DBInfo", {column("Id", "CHAR[36]"), column("Code", "VARCHAR[50]"),
                                         column("Name", "VARCHAR[255]"), column("Version", "INT"),
                                         column("LastModifyDate", "VARCHAR[10]")});
    e.insert("Version", version);
    e.insert("UpgradeHistory", history);
    return e;
}

// The configuration most tests use.
QByteArray mainConfig()
{
    // VSample has a column for each way of storing a value. Raw has an empty type, so SQLite
    // applies no conversion and the value tests can see exactly what was bound. CreateDate and
    // SendDay share the type DATETIME but read back differently.
    const QJsonObject config{
        {"VDBInfo", dbInfo(1)},
        {"VSample",
         entity("tb_Sample",
                {column("Id", "CHAR[36]"), column("Txt", "TEXT"), column("Cnt", "INT"),
                 column("Num", "DOUBLE"), column("Bin", "BLOB"), column("CreateDate", "DATETIME"),
                 column("SendDay", "DATETIME"), column("Val", "NONE"), column("Raw", "")})},
        {"VChatMessageIndex",
         entity(
             "tb_ChatMessageIndex",
             {column("Id", "CHAR[36]"), column("PeerId", "CHAR[36]"), column("SendDay", "DATETIME"),
              column("MessageCount", "INT"), column("DayType", "INT"), column("CacheSource", "INT"),
              column("CacheState", "INT"), column("ChatRoomId", "CHAR[36]")})},
        {"VFriend", entity(nullptr, {column("Id", "CHAR[36]"), column("DataContent", "TEXT")})},
        // Its check runs at commit once foreign keys are switched on.
        {"VChild",
         entity("tb_Child", {column("Id", "CHAR[36]"), column("ParentId",
                                                              "CHAR[36] REFERENCES tb_Sample(Id) "
                                                              "DEFERRABLE INITIALLY DEFERRED")})}};
    return compact(config);
}

// A row of a read as loadEntites encodes it.
QJsonObject rowJson(const VDBRows& rows, int r)
{
    // RecordState is added by hand because loadRows does not supply it, while loadEntites puts 0
    // in each row it reads. With it the two ways of reading can be compared as whole objects.
    QJsonObject row{{"RecordState", 0}};
    for (int c = 0; c < rows.columns.size(); ++c)
        row.insert(rows.columns.at(c), VDBRows::json(rows.kinds.at(c), rows.value(r, c)));
    return row;
}

QByteArray rowsJson(const char* entityName, const QJsonArray& rows)
{
    return compact(QJsonObject{{"EntityName", entityName}, {"Rows", rows}});
}

// The answer for a name that has no connection. "Data" and "Error" carry the same text, and the
// comparison is made on bytes, so a change of wording or spacing also counts as a difference.
const QByteArray kConnectFailed =
    R"({"Code":1,"Data":"connect database failed","Error":"connect database failed"})";
const QByteArray kOk = R"({"Code":0,"Data":0})";

int childSave(int argc, char** argv);

}  // namespace

// The members are shared by the slots, which Qt Test runs in the order of their declaration. Some
// slots run once per data row and open their connection on the first row alone; they clear or
// separate their records themselves.
class TstVdbaccess : public QObject
{
    Q_OBJECT

private:
    Lib m_lib;
    QTemporaryDir m_dir;
    // Path of the main configuration file, empty until initTestCase has written it. The child
    // process receives the same path on its command line.
    QString m_config;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A connection of the main configuration on a new file.
    QByteArray connectFresh(const QByteArray& name)
    {
        // Returns the file path on success and an empty array on failure, so callers test
        // isEmpty(). The configuration has to be given before connect, since connect builds the
        // tables from it.
        m_lib.init(name, m_config.toUtf8(), "");
        const QByteArray file = path(QString::fromUtf8(name) + ".db").toUtf8();
        // Makes sure the tables are created anew. A name that is still connected has to be closed
        // first: connecting it again leaves the tables as they are, so the new file would not be
        // set up.
        QFile::remove(QString::fromUtf8(file));
        if (!m_lib.connect(name, file))
            return QByteArray();
        // Durability across power loss is not under test here; commits need no flush.
        m_lib.execSql(name, "PRAGMA synchronous = OFF");
        return file;
    }

    // For the entity VDataset the third argument is the complete statement and not a condition.
    // After a failure "Data" holds text and not an object, so the result is an empty array, the
    // same as for a query without rows.
    QJsonArray dataset(const char* name, const QByteArray& sql)
    {
        const QJsonObject r = parse(m_lib.loadEntites(name, "VDataset", sql));
        return r.value("Data").toObject().value("Rows").toArray();
    }

    // Gives -1 when the query fails, for example because the table is missing, which keeps that
    // case apart from an empty table. The name is pasted into the statement, so a caller can
    // append a where clause to it.
    int count(const char* name, const char* table)
    {
        const QJsonArray rows = dataset(name, QByteArray("select count(*) as N from ") + table);
        return rows.isEmpty() ? -1 : rows.at(0).toObject().value("N").toInt();
    }

private slots:
    // Qt Test calls this before the other slots and skips them if it fails, so they can rely on
    // the library and the configuration file being there.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(m_lib.load(), qPrintable(m_lib.library.errorString()));
        m_config = path("main.json");
        writeFile(m_config, mainConfig());
    }

    void unknownConnectionAndBadArguments_data()
    {
        // The number picks the branch of the switch in the test below. The calls differ too much
        // in their arguments to be put into the table themselves.
        QTest::addColumn<int>("call");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("execSql unknown name") << 0 << kConnectFailed;
        QTest::newRow("loadEntites unknown name") << 1 << kConnectFailed;
        QTest::newRow("saveEntites unknown name") << 2 << kConnectFailed;
        QTest::newRow("saveEntitySuite unknown name") << 3 << kConnectFailed;
        QTest::newRow("getChatMessagePage unknown name") << 4 << kConnectFailed;
        QTest::newRow("all null pointers") << 5 << kConnectFailed;
        // Broken JSON, an array and a null pointer all leave the entity name empty, so these rows
        // share one answer. It ends right after the colon because the missing name is printed
        // there.
        QTest::newRow("save malformed json")
            << 6 << QByteArray(R"({"Code":1,"Error":"the entityName is empty: "})");
        QTest::newRow("save json array")
            << 7 << QByteArray(R"({"Code":1,"Error":"the entityName is empty: "})");
        QTest::newRow("save unknown entity")
            << 8 << QByteArray(R"({"Code":1,"Error":"the entityName is empty: VNope"})");
        QTest::newRow("save null json")
            << 9 << QByteArray(R"({"Code":1,"Error":"the entityName is empty: "})");
        QTest::newRow("suite null json") << 10 << kOk;
        QTest::newRow("page malformed json") << 11 << QByteArray("{}");
        // "Data" returns the row that failed, which lets a caller tell which one of several was
        // refused.
        QTest::newRow("row without key")
            << 12
            << QByteArray(
                   R"({"Code":1,"Data":{"RecordState":1,"Txt":"a"},"Error":"key field not exist"})");
        // The leading V becomes tb_ and the empty condition becomes 1 = 1, so the answer shows the
        // statement that was built and then refused because of the characters in the name.
        QTest::newRow("entity name with sql")
            << 13
            << QByteArray(
                   R"({"Code":1,"Data":"select * from tb_x;drop table tb_Sample where  1 = 1 ","Error":"invalid entity name: Vx;drop table tb_Sample"})");
        // An error is never Code 0.
        QTest::newRow("execSql empty text")
            << 14 << QByteArray(R"({"Code":2,"Data":"","Error":"the SQL text is empty"})");
        QTest::newRow("execSql blank text")
            << 15 << QByteArray(R"({"Code":2,"Data":"  ","Error":"the SQL text is empty"})");
    }

    void unknownConnectionAndBadArguments()
    {
        QFETCH(int, call);
        QFETCH(QByteArray, expected);
        // The slot runs once for each row, but the setup must happen once. The name "never" gets
        // no init, so connect has to return false, and it stays unknown for the rows that use it.
        static bool connected = false;
        if (!connected) {
            QVERIFY(!m_lib.connect("never", path("never.db").toUtf8()));
            QVERIFY(!m_lib.connect(nullptr, nullptr));
            QVERIFY(!connectFresh("bad").isEmpty());
            connected = true;
        }
        QByteArray got;
        switch (call) {
            case 0:
                got = m_lib.execSql("never", "select 1");
                break;
            case 1:
                got = m_lib.loadEntites("never", "VSample", "");
                break;
            case 2:
                got = m_lib.saveEntites("never", "{}");
                break;
            case 3:
                got = m_lib.saveEntitySuite("never", "{}");
                break;
            case 4:
                got = m_lib.getChatMessagePage("never", R"({"QueryMode":1})");
                break;
            case 5:
                // The empty name is "database_common", which nothing configured here.
                got = m_lib.execSql(nullptr, nullptr);
                // The same answer is expected from each function when it gets null pointers. The
                // last two calls have no answer to compare; for them it is enough that they
                // return.
                QCOMPARE(QByteArray(m_lib.loadEntites(nullptr, nullptr, nullptr)), got);
                QCOMPARE(QByteArray(m_lib.saveEntites(nullptr, nullptr)), got);
                QCOMPARE(QByteArray(m_lib.saveEntitySuite(nullptr, nullptr)), got);
                QCOMPARE(QByteArray(m_lib.getChatMessagePage(nullptr, nullptr)), got);
                m_lib.disConnect(nullptr);
                m_lib.init(nullptr, nullptr, nullptr);
                break;
            case 6:
                got = m_lib.saveEntites("bad", "{\"EntityName\": \"VSample\", ");
                break;
            case 7:
                got = m_lib.saveEntites("bad", "[{\"EntityName\": \"VSample\"}]");
                break;
            case 8:
                got = m_lib.saveEntites("bad", rowsJson("VNope", {QJsonObject{{"Id", "1"}}}));
                break;
            case 9:
                got = m_lib.saveEntites("bad", nullptr);
                break;
            case 10:
                got = m_lib.saveEntitySuite("bad", nullptr);
                break;
            case 11:
                got = m_lib.getChatMessagePage("bad", "{oops");
                break;
            case 12:
                // The first row is valid and the second has no Id. The empty table afterwards
                // shows that the valid row did not stay behind on its own.
                got = m_lib.saveEntites(
                    "bad", rowsJson("VSample", {QJsonObject{{"Id", "ok"}, {"RecordState", 1}},
                                                QJsonObject{{"Txt", "a"}, {"RecordState", 1}}}));
                QCOMPARE(count("bad", "tb_Sample"), 0);  // the first row was rolled back
                break;
            case 13:
                got = m_lib.loadEntites("bad", "Vx;drop table tb_Sample", "");
                // A count of 0 proves that the table still exists, because a dropped table would
                // give -1.
                QCOMPARE(count("bad", "tb_Sample"), 0);
                break;
            case 14:
                got = m_lib.execSql("bad", "");
                break;
            case 15:
                got = m_lib.execSql("bad", "  ");
                break;
        }
        QCOMPARE(got, expected);
    }

    void emptyNameIsCommonConnection()
    {
        // An empty name, a null name and "database_common" lead to the same connection: the table
        // is created under one of them, filled under another and read under the third.
        m_lib.init("", m_config.toUtf8(), "");
        QVERIFY(m_lib.connect(nullptr, path("common.db").toUtf8()));
        QCOMPARE(QByteArray(m_lib.execSql("database_common", "create table t(a)")), kOk);
        QCOMPARE(QByteArray(m_lib.execSql(nullptr, "insert into t values (1)")), kOk);
        // Here the third argument is a whole statement. The key "a" comes after "RecordState"
        // because lower-case letters sort behind upper-case ones.
        QCOMPARE(QByteArray(m_lib.loadEntites("", "VDataset", "select a from t")),
                 QByteArray(R"({"Code":0,"Data":{"Rows":[{"RecordState":0,"a":1}],"Total":1}})"));
        // A statement that SQLite refuses answers with code 2 and gives its own text back in
        // "Data"; an unknown connection answers with code 1.
        const QJsonObject bad = parse(m_lib.execSql("", "select * from missing"));
        QCOMPARE(bad.value("Code").toInt(), 2);
        QCOMPARE(bad.value("Data").toString(), QString("select * from missing"));
        QVERIFY(!bad.value("Error").toString().isEmpty());
    }

    // JSON value -> what SQLite stores (typeof, quote) in a column without affinity.
    // A tag stands for a date or bytes only in a column of that type; in any
    // other column the text is kept as it is. A tag its column cannot decode
    // fails the save.
    void valueEncoding_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("type");  // "" when the save must fail
        QTest::addColumn<QString>("literal");
        // The same value can be stored differently depending on the column, so each row names its
        // target: text, untyped, date or bytes.
        const QString text = "Txt", raw = "Raw", date = "CreateDate", blob = "Bin";
        QTest::newRow("text") << raw << QJsonValue("héllo") << "text"
                              << "'héllo'";
        QTest::newRow("empty text") << raw << QJsonValue("") << "text"
                                    << "''";
        QTest::newRow("blob tag in a text column") << text << QJsonValue("@Blob@aGVsbG8=") << "text"
                                                   << "'@Blob@aGVsbG8='";
        QTest::newRow("blob tag and words") << text << QJsonValue("@Blob@ my message") << "text"
                                            << "'@Blob@ my message'";
        QTest::newRow("date tag in a text column") << text << QJsonValue("@Date@0") << "text"
                                                   << "'@Date@0'";
        QTest::newRow("date tag and words") << raw << QJsonValue("@Date@tomorrow at noon")
                                            << "text"
                                            << "'@Date@tomorrow at noon'";
        // The program runs in the zone Asia/Shanghai, eight hours ahead of UTC, so the epoch is
        // stored as 08:00. A conversion that stayed in UTC would store 00:00.
        QTest::newRow("date epoch") << date << QJsonValue("@Date@0") << "text"
                                    << "'1970-01-01T08:00:00.000'";
        // 1700000000123 ms is 2023-11-14 22:13:20.123 in UTC; eight hours more gives the stored
        // text, with the milliseconds kept.
        QTest::newRow("date") << date << QJsonValue("@Date@1700000000123") << "text"
                              << "'2023-11-15T06:13:20.123'";
        QTest::newRow("negative date") << date << QJsonValue("@Date@-1000") << "text"
                                       << "'1970-01-01T07:59:59.000'";
        QTest::newRow("plain text in a date column") << date << QJsonValue("2023-11-15") << "text"
                                                     << "'2023-11-15'";
        // From here on the tag fits the column but its content is no whole number of milliseconds.
        // The save must fail, because storing the raw text or a zero date would lose the value
        // silently.
        QTest::newRow("date not a number") << date << QJsonValue("@Date@12x") << "" << "";
        QTest::newRow("date empty") << date << QJsonValue("@Date@") << "" << "";
        // A number with a blank in front is refused as well, although many number parsers would
        // skip the blank.
        QTest::newRow("date blank") << date << QJsonValue("@Date@ 5") << "" << "";
        QTest::newRow("date fraction") << date << QJsonValue("@Date@1.5") << "" << "";
        QTest::newRow("date overflow") << date << QJsonValue("@Date@99999999999999999999") << ""
                                       << "";
        // This is the largest signed 64-bit value. It parses as a number but lies beyond the dates
        // that can be stored, so it needs a check of its own next to the overflow row above.
        QTest::newRow("date out of range") << date << QJsonValue("@Date@9223372036854775807")
                                           << "" << "";
        QTest::newRow("date words") << date << QJsonValue("@Date@tomorrow at noon") << "" << "";
        // The tag is matched with its case, so this is ordinary text and is stored as it stands,
        // even in a date column.
        QTest::newRow("date lower case") << date << QJsonValue("@date@5") << "text"
                                         << "'@date@5'";
        // The Base64 text decodes to the bytes 00 01 02 FF. The zero byte at the front shows that
        // the value is not cut off like a C string.
        QTest::newRow("blob") << blob << QJsonValue("@Blob@AAEC/w==") << "blob"
                              << "X'000102FF'";
        QTest::newRow("blob not base64") << blob << QJsonValue("@Blob@ my message") << "" << "";
        // Without the closing @ there is no tag, so the text is kept and the save succeeds.
        QTest::newRow("blob prefix short") << blob << QJsonValue("@Blob") << "text"
                                           << "'@Blob'";
        // JSON numbers are bound as floating point. In a column without a type SQLite keeps them
        // so, which is why 42 shows as 42.0; true and false are bound as integers.
        QTest::newRow("integer number") << raw << QJsonValue(42) << "real"
                                        << "42.0";
        QTest::newRow("fraction") << raw << QJsonValue(1.5) << "real"
                                  << "1.5";
        QTest::newRow("true") << raw << QJsonValue(true) << "integer"
                              << "1";
        QTest::newRow("false") << raw << QJsonValue(false) << "integer"
                               << "0";
        QTest::newRow("null") << raw << QJsonValue(QJsonValue::Null) << "null"
                              << "NULL";
        // Arrays and objects have no form in a column and end up as empty text, which is not the
        // same as NULL.
        QTest::newRow("array") << raw << QJsonValue(QJsonArray{1}) << "text"
                               << "''";
        QTest::newRow("object") << raw << QJsonValue(QJsonObject{{"a", 1}}) << "text"
                                << "''";
        // The value is bound and not pasted into the statement, so the quote and the words behind
        // it stay data. The doubled quote in the expected text comes from the SQL function
        // quote().
        QTest::newRow("quote in text") << raw << QJsonValue("a'); drop table tb_Sample; --")
                                       << "text"
                                       << "'a''); drop table tb_Sample; --'";
    }

    void valueEncoding()
    {
        QFETCH(QString, column);
        QFETCH(QJsonValue, value);
        QFETCH(QString, type);
        QFETCH(QString, literal);
        // Initialised on the first row and reused by the later ones, so all rows write into one
        // file. The QVERIFY below makes each of them fail if that connection could not be made.
        static const bool ready = !connectFresh("values").isEmpty();
        QVERIFY(ready);
        // The tag of the data row serves as the key, so the records of different rows do not
        // collide. RecordState 4 stores the record although the key does not exist yet.
        const QString id = QString::fromLatin1(QTest::currentDataTag());
        const QJsonObject saved = parse(m_lib.saveEntites(
            "values",
            rowsJson("VSample", {QJsonObject{{"Id", id}, {column, value}, {"RecordState", 4}}})));
        // typeof and quote let SQLite itself report what was stored. Reading the value through the
        // library would already convert it and hide a wrong storage type.
        const QJsonArray rows = dataset(
            "values", "select typeof(" + column.toUtf8() + ") as T, quote(" + column.toUtf8() +
                          ") as Q from tb_Sample where Id = '" + id.toUtf8().replace("'", "''") +
                          "'");
        // An empty expected type stands for a refused value: the message must name the column, and
        // no record may be left with this key.
        if (type.isEmpty()) {
            QVERIFY(saved.value("Code").toInt() != 0);
            QCOMPARE(saved.value("Error").toString(),
                     "the value of " + column + " cannot be decoded");
            QVERIFY(rows.isEmpty());
            return;
        }
        QCOMPARE(saved, parse(kOk));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).toObject().value("T").toString(), type);
        QCOMPARE(rows.at(0).toObject().value("Q").toString(), literal);
        // Text comes back as it went in.
        if (column == "Txt") {
            const QJsonObject loaded = parse(m_lib.loadEntites(
                "values", "VSample", "Id = '" + id.toUtf8().replace("'", "''") + "'"));
            QCOMPARE(loaded.value("Data").toObject().value("Rows").toArray().at(0).toObject().value(
                         "Txt"),
                     value);
        }
    }

    void rowEncoding()
    {
        QVERIFY(!connectFresh("rows").isEmpty());
        // The two records cover both sides of each conversion: r1 has NULL in text and number
        // columns and valid dates, r2 has values, a date text that is no date and NULL elsewhere.
        QCOMPARE(
            QByteArray(m_lib.execSql(
                "rows",
                "insert into tb_Sample (Id, Txt, Cnt, Num, Bin, CreateDate, SendDay, Val) values "
                "('r1', NULL, NULL, NULL, X'00', '2023-11-15T06:13:20.123', '2023-11-15', 7)")),
            kOk);
        QCOMPARE(
            QByteArray(m_lib.execSql("rows",
                                     "insert into tb_Sample (Id, Txt, Cnt, Num, CreateDate) values "
                                     "('r2', 'x', 3, 2.5, 'not a date')")),
            kOk);
        // NULL reads as empty text or as 0, according to the column. Of the two DATETIME columns
        // CreateDate becomes a tag and SendDay stays text, and a CreateDate that cannot be read
        // becomes tag 0. The blob column and the untyped, empty Raw are left out.
        QCOMPARE(
            QByteArray(m_lib.loadEntites("rows", "VSample", "Id like 'r%' order by Id")),
            QByteArray(
                R"({"Code":0,"Data":{"Rows":[)"
                R"({"Cnt":0,"CreateDate":"@Date@1700000000123","Id":"r1","Num":0,"RecordState":0,"SendDay":"2023-11-15","Txt":"","Val":"7"},)"
                R"({"Cnt":3,"CreateDate":"@Date@0","Id":"r2","Num":2.5,"RecordState":0,"SendDay":"","Txt":"x","Val":""}],"Total":2}})"));

        // A date token saved comes back as the same token; update and delete by key.
        const QJsonObject row{
            {"Id", "r3"}, {"CreateDate", "@Date@1600000000000"}, {"RecordState", 1}};
        QCOMPARE(QByteArray(m_lib.saveEntites("rows", rowsJson("VSample", {row}))), kOk);
        // One save with three kinds of row: state 2 updates r3 and ignores the field Nope, which
        // is no column; state 3 deletes r1; the row without a state is skipped, so r2 keeps its
        // text "x".
        QCOMPARE(
            QByteArray(m_lib.saveEntites(
                "rows",
                rowsJson("VSample",
                         {QJsonObject{{"Id", "r3"}, {"Cnt", 9}, {"Nope", 1}, {"RecordState", 2}},
                          QJsonObject{{"Id", "r1"}, {"RecordState", 3}},
                          QJsonObject{{"Id", "r2"}, {"Txt", "skipped"}}}))),
            kOk);
        // The update gave Cnt alone, so CreateDate of r3 still holds the value of the first save:
        // fields missing from a row are not cleared.
        QCOMPARE(
            QByteArray(m_lib.loadEntites(
                "rows", "VDataset", "select Id, Cnt, CreateDate, Txt from tb_Sample order by Id")),
            QByteArray(
                R"({"Code":0,"Data":{"Rows":[)"
                R"({"Cnt":3,"CreateDate":"@Date@0","Id":"r2","RecordState":0,"Txt":"x"},)"
                R"({"Cnt":9,"CreateDate":"@Date@1600000000000","Id":"r3","RecordState":0,"Txt":""}],"Total":2}})"));

        // An unconfigured entity uses the default table name.
        QCOMPARE(QByteArray(m_lib.loadEntites("rows", "VFriend", "")),
                 QByteArray(R"({"Code":0,"Data":{"Rows":[],"Total":0}})"));
        // VNothing is not configured, yet a read is tried on the derived name tb_Nothing. It fails
        // in SQLite with code 2, while a save for an unconfigured entity is refused with code 1
        // before it gets that far.
        const QJsonObject missing = parse(m_lib.loadEntites("rows", "VNothing", ""));
        QCOMPARE(missing.value("Code").toInt(), 2);
        QCOMPARE(missing.value("Data").toString(),
                 QString("select * from tb_Nothing where  1 = 1 "));
    }

    void saveIsAllOrNothing()
    {
        QVERIFY(!connectFresh("atomic").isEmpty());
        // This record is the stumbling block for what follows: a later insert with the same key
        // has to fail.
        QCOMPARE(
            QByteArray(m_lib.saveEntites(
                "atomic", rowsJson("VSample", {QJsonObject{{"Id", "dup"}, {"RecordState", 1}}}))),
            kOk);
        // The second set fails on a duplicate key: the first set is undone too.
        const QJsonObject suite{
            {"Entities",
             QJsonArray{
                 QJsonObject{{"EntityName", "VFriend"},
                             {"Rows", QJsonArray{QJsonObject{{"Id", "f1"}, {"RecordState", 1}}}}},
                 QJsonObject{
                     {"EntityName", "VSample"},
                     {"Rows",
                      QJsonArray{QJsonObject{{"Id", "s1"}, {"RecordState", 1}},
                                 QJsonObject{{"Id", "dup"}, {"Txt", "t"}, {"RecordState", 1}}}}}}}};
        // The failing row is the last of three, after one good row in another table and one in the
        // same table, so both tables have something to undo.
        const QJsonObject failed = parse(m_lib.saveEntitySuite("atomic", compact(suite)));
        QVERIFY(failed.value("Code").toInt() != 0);  // the kind the SQL layer reports
        QCOMPARE(failed.value("Data").toObject(),
                 (QJsonObject{{"Id", "dup"}, {"Txt", "t"}, {"RecordState", 1}}));
        // RecordState steers the save and is not a column, so it is absent from the statement.
        // Values appear as named placeholders, not as text.
        QCOMPARE(failed.value("Sql").toString(),
                 QString("insert into tb_Sample (Id,Txt) values (:Id,:Txt)"));
        QVERIFY(!failed.value("Error").toString().isEmpty());
        // Record f1 is gone with the failed set, and in tb_Sample just "dup" from the start is
        // left, so s1 was undone as well.
        QCOMPARE(count("atomic", "tb_Friend"), 0);
        QCOMPARE(count("atomic", "tb_Sample"), 1);

        // An unknown RecordState fails the row and the set.
        const QJsonObject unknown = parse(m_lib.saveEntites(
            "atomic", rowsJson("VSample", {QJsonObject{{"Id", "s2"}, {"RecordState", 1}},
                                           QJsonObject{{"Id", "s3"}, {"RecordState", 7}}})));
        QVERIFY(unknown.value("Code").toInt() != 0);
        // State 7 selects no kind of statement, so there is no SQL text to report. The count below
        // shows that s2, inserted before it, was taken back.
        QCOMPARE(unknown.value("Sql").toString(), QString());
        QCOMPARE(count("atomic", "tb_Sample"), 1);

        // Rows that are all unchanged, and an empty suite, commit nothing and succeed.
        QCOMPARE(
            QByteArray(m_lib.saveEntites(
                "atomic", rowsJson("VSample", {QJsonObject{{"Id", "z"}, {"RecordState", 0}}}))),
            kOk);
        QCOMPARE(QByteArray(m_lib.saveEntitySuite("atomic", "{}")), kOk);
        QCOMPARE(count("atomic", "tb_Sample"), 1);

        // A commit that fails is reported as a failure, and the next save starts clean.
        QCOMPARE(QByteArray(m_lib.execSql("atomic", "PRAGMA foreign_keys = ON")), kOk);
        // The insert itself passes, because the reference is checked at commit. So this reaches a
        // failure after the last row, which a test with a bad row cannot do.
        const QJsonObject refused = parse(m_lib.saveEntites(
            "atomic",
            rowsJson("VChild",
                     {QJsonObject{{"Id", "c1"}, {"ParentId", "none"}, {"RecordState", 1}}})));
        QVERIFY(refused.value("Code").toInt() != 0);
        QVERIFY(!refused.value("Error").toString().isEmpty());
        QCOMPARE(count("atomic", "tb_Child"), 0);
        // The parent "dup" exists, so this save must succeed. It would not if the refused
        // transaction were still open on the connection.
        QCOMPARE(
            QByteArray(m_lib.saveEntites(
                "atomic",
                rowsJson("VChild",
                         {QJsonObject{{"Id", "c2"}, {"ParentId", "dup"}, {"RecordState", 1}}}))),
            kOk);
        QCOMPARE(count("atomic", "tb_Child"), 1);
    }

    void reconnectRecreatesTables()
    {
        const QByteArray file = connectFresh("again");
        QVERIFY(!file.isEmpty());
        // The missing table is the marker for the rest of the test: whether VFriend can be read
        // tells whether connect has created tables again.
        QCOMPARE(QByteArray(m_lib.execSql("again", "drop table tb_Friend")), kOk);
        // Connected twice without closing: tables are not touched.
        QVERIFY(m_lib.connect("again", file));
        // Code 2 is the answer for the missing table, so the second connect reported success
        // without creating anything.
        QCOMPARE(parse(m_lib.loadEntites("again", "VFriend", "")).value("Code").toInt(), 2);
        m_lib.disConnect("again");
        // Closed: caches are gone, so saves name the entity as not configured.
        QCOMPARE(QByteArray(m_lib.saveEntites("again", rowsJson("VSample", {}))),
                 QByteArray(R"({"Code":1,"Error":"the entityName is empty: VSample"})"));
        // After a real close, connect runs the table setup again and brings tb_Friend back. The
        // version table must still have one row, not a second one from this setup.
        QVERIFY(m_lib.connect("again", file));
        QCOMPARE(parse(m_lib.loadEntites("again", "VFriend", "")).value("Code").toInt(), 0);
        QCOMPARE(dataset("again", "select Version from tb_DBInfo").size(), 1);
    }

    void upgradeFromOldSchema()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString oldFile = dir.filePath("old.db");
        {
            // The block matters: the connection object and its query must be gone before
            // removeDatabase, or Qt warns that the connection is still in use and the file may
            // stay open while it is copied.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "oldschema");
            db.setDatabaseName(oldFile);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("create table tb_Note (Id CHAR[36] PRIMARY KEY, Body TEXT)"));
            QVERIFY(q.exec("insert into tb_Note values ('n1', 'one'), ('n2', 'two')"));
            QVERIFY(
                q.exec("create table tb_DBInfo (Id CHAR[36] PRIMARY KEY, Code VARCHAR[50], "
                       "Name VARCHAR[255], Version INT, LastModifyDate VARCHAR[10])"));
            // The unusual Id shows later whether the upgrade changes this row or replaces it with
            // a new one.
            QVERIFY(q.exec("insert into tb_DBInfo values ('keep-id', 'x', 'x', 1, '2020-01-01')"));
        }
        QSqlDatabase::removeDatabase("oldschema");
        // The copies are taken before the first upgrade, because that changes old.db itself. The
        // failing upgrade needs a file that is still at version 1.
        QFile::copy(oldFile, dir.filePath("old2.db"));
        {
            // Tables without a version row: version 0.
            QFile::copy(oldFile, dir.filePath("zero.db"));
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "zeroschema");
            db.setDatabaseName(dir.filePath("zero.db"));
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec("delete from tb_DBInfo"));
        }
        QSqlDatabase::removeDatabase("zeroschema");
        // Two files at version 0 are needed, since the upgrade under the name LocalChatMessage
        // changes the first one.
        QFile::copy(dir.filePath("zero.db"), dir.filePath("zero2.db"));

        // UTF-8 with a byte-order mark, CRLF, block comments, no final ";".
        writeFile(dir.filePath("up_1_2.sql"),
                  "\xEF\xBB\xBF/* rebuild the notes\r\n"
                  "   with a title column; \"quoted\" */\r\n"
                  "drop table if exists \"main\".\"_tb_Note_old\";\r\n"
                  "-- keep the rows\r\n"
                  "alter table \"main\".\"tb_Note\" rename to \"_tb_Note_old\";\r\n"
                  "create table \"main\".\"tb_Note\" (\r\n"
                  "  \"Id\" CHAR[36], \"Body\" TEXT, \"Title\" TEXT,\r\n"
                  "  primary key (\"Id\" asc)\r\n"
                  ")\r\n"
                  ";\r\n"
                  "/*\r\n"
                  "insert into tb_Note (Id) values ('commented');\r\n"
                  "*/\r\n"
                  "insert into \"main\".\"tb_Note\" (\"Id\", \"Body\") select \"Id\", \"Body\" "
                  "from \"main\".\"_tb_Note_old\";\r\n"
                  "/* one line */ drop table \"main\".\"_tb_Note_old\";\r\n"
                  "insert into tb_Note (Id) values ('dropped')");
        // The inserted record n3 is the visible trace of this step: it appears in upgraded files
        // and must be absent from files where the step did not run.
        writeFile(dir.filePath("up_2_3.sql"),
                  "alter table tb_Note add column Tag TEXT;\n"
                  "insert into tb_Note (Id, Tag) values ('n3', 'three');\n");
        // The first statement succeeds and the second fails, so the added column has to be undone
        // together with the script.
        writeFile(dir.filePath("bad_2_3.sql"),
                  "alter table tb_Note add column Tag TEXT;\n"
                  "insert into tb_Missing values (1);\n");

        // The two configurations differ in the script from version 2 to 3. The step from 0 to 1
        // has mode 1 and no script, while the others have mode 0 and name a file.
        auto config = [&](const char* script23) {
            const QJsonArray history{
                QJsonObject{{"From", 0}, {"To", 1}, {"UpgradeMode", 1}, {"Script", ""}},
                QJsonObject{{"From", 1}, {"To", 2}, {"UpgradeMode", 0}, {"Script", "up_1_2.sql"}},
                QJsonObject{{"From", 2}, {"To", 3}, {"UpgradeMode", 0}, {"Script", script23}}};
            return compact(QJsonObject{
                {"VDBInfo", dbInfo(3, history)},
                {"VNote", entity("tb_Note", {column("Id", "CHAR[36]"), column("Body", "TEXT"),
                                             column("Title", "TEXT"), column("Tag", "TEXT")})}});
        };
        writeFile(dir.filePath("good.json"), config("up_2_3.sql"));
        writeFile(dir.filePath("bad.json"), config("bad_2_3.sql"));
        // The history holds bare file names, so init receives the folder that contains the
        // scripts, here with the slash at its end.
        const QByteArray folder = (dir.path() + "/").toUtf8();

        m_lib.init("upgrade", dir.filePath("good.json").toUtf8(), folder);
        QVERIFY(m_lib.connect("upgrade", oldFile.toUtf8()));
        // The Id is still keep-id while the version went from 1 to 3, so the existing row was
        // updated in place.
        QCOMPARE(
            QByteArray(
                m_lib.loadEntites("upgrade", "VDataset", "select Id, Version from tb_DBInfo")),
            QByteArray(
                R"({"Code":0,"Data":{"Rows":[{"Id":"keep-id","RecordState":0,"Version":3}],"Total":1}})"));
        // The notes n1 and n2 survived the rebuild of the table, and n3 shows that the second
        // script ran. The record "commented" is absent because it stood in a block comment, and
        // "dropped" because the last statement had no closing semicolon.
        QCOMPARE(
            QByteArray(m_lib.loadEntites("upgrade", "VNote", "1 = 1 order by Id")),
            QByteArray(
                R"({"Code":0,"Data":{"Rows":[)"
                R"({"Body":"one","Id":"n1","RecordState":0,"Tag":"","Title":""},)"
                R"({"Body":"two","Id":"n2","RecordState":0,"Tag":"","Title":""},)"
                R"({"Body":"","Id":"n3","RecordState":0,"Tag":"three","Title":""}],"Total":3}})"));
        m_lib.disConnect("upgrade");

        // A failing step: the earlier step stays, recorded with its own version;
        // the failing script leaves nothing behind.
        m_lib.init("upgradebad", dir.filePath("bad.json").toUtf8(), folder);
        QVERIFY(m_lib.connect("upgradebad", dir.filePath("old2.db").toUtf8()));
        // The step from 1 to 2 is recorded as soon as it is done, so a later failure leaves
        // version 2 and not 1 or 3. The connection can still be used.
        QCOMPARE(dataset("upgradebad", "select Version from tb_DBInfo")
                     .at(0)
                     .toObject()
                     .value("Version")
                     .toInt(),
                 2);
        // Title comes from the step that worked. Tag is absent, although the failing script had
        // already added it before its second statement.
        QCOMPARE(dataset("upgradebad",
                         "select group_concat(name) as C from pragma_table_info('tb_Note')")
                     .at(0)
                     .toObject()
                     .value("C")
                     .toString(),
                 QString("Id,Body,Title"));
        QCOMPARE(count("upgradebad", "tb_Note"), 2);
        m_lib.disConnect("upgradebad");

        // Version 0 passes to 1 by the code step of the chat connection only.
        m_lib.init("LocalChatMessage", dir.filePath("good.json").toUtf8(), folder);
        QVERIFY(m_lib.connect("LocalChatMessage", dir.filePath("zero.db").toUtf8()));
        QCOMPARE(dataset("LocalChatMessage", "select Version from tb_DBInfo")
                     .at(0)
                     .toObject()
                     .value("Version")
                     .toInt(),
                 3);
        // n1, n2 and n3: starting from version 0, both scripts ran after the first step.
        QCOMPARE(count("LocalChatMessage", "tb_Note"), 3);
        m_lib.disConnect("LocalChatMessage");
        m_lib.init("upgradezero", dir.filePath("good.json").toUtf8(), folder);
        QVERIFY(m_lib.connect("upgradezero", dir.filePath("zero2.db").toUtf8()));
        // Under another name the step from 0 to 1 is not taken, and the chain stops there. No
        // version row is written, and the columns below are still those of the old table.
        QCOMPARE(count("upgradezero", "tb_DBInfo"), 0);
        QCOMPARE(dataset("upgradezero",
                         "select group_concat(name) as C from pragma_table_info('tb_Note')")
                     .at(0)
                     .toObject()
                     .value("C")
                     .toString(),
                 QString("Id,Body"));
        m_lib.disConnect("upgradezero");

        // A new file is stamped with the configured version; no script runs.
        m_lib.init("upgradenew", dir.filePath("good.json").toUtf8(), folder);
        QVERIFY(m_lib.connect("upgradenew", dir.filePath("new.db").toUtf8()));
        QCOMPARE(dataset("upgradenew", "select Version from tb_DBInfo")
                     .at(0)
                     .toObject()
                     .value("Version")
                     .toInt(),
                 3);
        // Had the scripts run on the new file, n3 would be in the table.
        QCOMPARE(count("upgradenew", "tb_Note"), 0);
        m_lib.disConnect("upgradenew");
    }

    void pages_data()
    {
        // A position in the expected text is a day, its index in the ascending list and the number
        // of messages of that day that lie before the position. An end that is open shows as an
        // empty day with -1 and 0.
        QTest::addColumn<QList<int>>("days");  // message count per day, ascending
        QTest::addColumn<QByteArray>("query");
        // days of Rows | HasPrev | HasNext | Begin day,index,read | End day,index,read
        QTest::addColumn<QString>("expected");
        // The names give the shape: one30 is a single day with 30 messages, last40 has 10 and then
        // 40. Sizes around the page length of 20 put the page limits inside a day, at its edge or
        // across several days.
        const QList<int> one30{30}, two{12, 15}, three{12, 8, 5}, one50{50}, last40{10, 40},
            small{5, 5, 20}, firstSmall{10, 30};
        // 30 messages and a page of 20: the newest page starts after the first 10, so it begins at
        // D1,0,10 and there is a previous page.
        QTest::newRow("last page inside one day")
            << one30 << QByteArray(R"({"QueryMode":1,"PageCount":20})") << "D1|1|0|D1,0,10|,-1,0";
        // Goes on from the row above. Ten messages are left before the position, so the page is
        // shorter than 20 and begins at 0.
        QTest::newRow("previous page runs out")
            << one30
            << QByteArray(
                   R"({"QueryMode":4,"PageCount":20,"SendDay":"D1","SendDayIndex":0,"ReadCount":10})")
            << "D1|0|1|D1,0,0|D1,0,10";
        // D1 gives 12 messages and D2 the missing 8, so the page ends at 8 of the 15 in D2.
        QTest::newRow("first page over two days")
            << two << QByteArray(R"({"QueryMode":2,"PageCount":20})") << "D1,D2|0|1|,-1,0|D2,1,8";
        // Continues from 8 in D2. The remaining 7 messages end at 15, and since no day follows,
        // there is no next page.
        QTest::newRow("next page runs out")
            << two
            << QByteArray(
                   R"({"QueryMode":5,"PageCount":20,"SendDay":"D2","SendDayIndex":1,"ReadCount":8})")
            << "D2|1|0|D2,1,8|D2,1,15";
        // 12 + 8 is exactly 20. D3 is not drawn into the page, but its 5 messages still have to
        // show up as a next page.
        QTest::newRow("first page fills exactly")
            << three << QByteArray(R"({"QueryMode":2,"PageCount":20})") << "D1,D2|0|1|,-1,0|D2,1,8";
        QTest::newRow("first page in a big day")
            << one50 << QByteArray(R"({"QueryMode":2,"PageCount":20})") << "D1|0|1|,-1,0|D1,0,20";
        QTest::newRow("next page in a big day")
            << one50
            << QByteArray(
                   R"({"QueryMode":5,"PageCount":20,"SendDay":"D1","SendDayIndex":0,"ReadCount":20})")
            << "D1|1|1|D1,0,20|D1,0,40";
        // A date page starts at the beginning of its day and runs forward: 8 + 5 = 13 messages up
        // to the end of the list. D1 before it accounts for the previous page.
        QTest::newRow("date page")
            << three
            << QByteArray(R"({"QueryMode":3,"PageCount":20,"SendDay":"D2","SendDayIndex":1})")
            << "D2,D3|1|0|D2,1,0|D3,2,5";
        // The fallback is the newest page: 5 from D3, 8 from D2 and the last 7 of the 12 in D1, so
        // it begins at D1,0,5.
        QTest::newRow("date page for a missing day is the newest page")
            << three
            << QByteArray(R"({"QueryMode":3,"PageCount":20,"SendDay":"D9","SendDayIndex":1})")
            << "D1,D2,D3|1|0|D1,0,5|,-1,0";
        // The index is a hint and the day decides: D3 is found at 2 although the hint says 0, and
        // the answer carries the right index.
        QTest::newRow("day found from a wrong hint")
            << three
            << QByteArray(R"({"QueryMode":3,"PageCount":20,"SendDay":"D3","SendDayIndex":0})")
            << "D3|1|0|D3,2,0|D3,2,5";
        // D1x sorts between D1 and D2 without being a day of its own. It must not be taken for a
        // neighbour, so the newest page is given.
        QTest::newRow("day between two rows")
            << three
            << QByteArray(
                   R"({"QueryMode":4,"PageCount":20,"SendDay":"D1x","SendDayIndex":0,"ReadCount":3})")
            << "D1,D2,D3|1|0|D1,0,5|,-1,0";
        // Without a usable hint the day is searched for.
        QTest::newRow("hint out of range")
            << three
            << QByteArray(
                   R"({"QueryMode":5,"PageCount":20,"SendDay":"D1","SendDayIndex":7,"ReadCount":3})")
            << "D3,D2,D1|1|1|D1,0,3|D3,2,3";
        QTest::newRow("date page without a hint")
            << three << QByteArray(R"({"QueryMode":3,"PageCount":20,"SendDay":"D2"})")
            << "D2,D3|1|0|D2,1,0|D3,2,5";
        // 5 + 5 + 10 fill the page, which ends at 10 of the 20 in D3. A hint of -1 must not be
        // used as an index.
        QTest::newRow("date page, first day, negative hint")
            << small << QByteArray(R"({"QueryMode":3,"PageCount":20,"SendDay":"D1","SendDayIndex":-1})")
            << "D1,D2,D3|0|1|D1,0,0|D3,2,10";
        QTest::newRow("date page without a hint for a missing day is the newest page")
            << three << QByteArray(R"({"QueryMode":3,"PageCount":20,"SendDay":"D0"})")
            << "D1,D2,D3|1|0|D1,0,5|,-1,0";
        QTest::newRow("empty boundary day is the newest page")
            << three << QByteArray(R"({"QueryMode":4,"PageCount":20,"SendDay":"","ReadCount":3})")
            << "D1,D2,D3|1|0|D1,0,5|,-1,0";
        // The 20 messages before the position reach exactly the start of D2. The page stops at
        // D2,1,0 and leaves D1 out, but its 10 messages make a previous page.
        QTest::newRow("previous page ends inside the last day")
            << last40
            << QByteArray(
                   R"({"QueryMode":4,"PageCount":20,"SendDay":"D2","SendDayIndex":1,"ReadCount":20})")
            << "D2|1|1|D2,1,0|D2,1,20";
        // A read count of 0 places the position before the first message, so D1 counts in full: 10
        // + 10 = 20, and nothing lies before it.
        QTest::newRow("next page from the very start")
            << firstSmall
            << QByteArray(
                   R"({"QueryMode":5,"PageCount":20,"SendDay":"D1","SendDayIndex":0,"ReadCount":0})")
            << "D2,D1|0|1|D1,0,0|D2,1,10";
        // Three messages are left in D1, then 5 in D2 and 12 in D3. The days come newest first in
        // this mode, while a previous page lists them in ascending order.
        QTest::newRow("next page rows run newest first")
            << small
            << QByteArray(
                   R"({"QueryMode":5,"PageCount":20,"SendDay":"D1","SendDayIndex":0,"ReadCount":2})")
            << "D3,D2,D1|1|1|D1,0,2|D3,2,12";
        // The mirror of the row above: 12 + 5 + 3 messages backwards from D3,2,12 lead to D1,0,2,
        // the position the other page started from.
        QTest::newRow("previous page over several days")
            << small
            << QByteArray(
                   R"({"QueryMode":4,"PageCount":20,"SendDay":"D3","SendDayIndex":2,"ReadCount":12})")
            << "D1,D2,D3|1|1|D1,0,2|D3,2,12";
        // Without a page count no messages are counted: the page holds the last day, and its
        // position stands at the end of that day, 15 of 15.
        QTest::newRow("no page count: one day a page")
            << two << QByteArray(R"({"QueryMode":1})") << "D2|1|0|D2,1,15|,-1,0";
        QTest::newRow("no page count: first page")
            << two << QByteArray(R"({"QueryMode":2})") << "D1|0|1|,-1,0|D1,0,0";
        // The modes run from 1 to 5. The values on either side answer with an empty object and not
        // with an error code.
        QTest::newRow("mode 0") << two << QByteArray(R"({"QueryMode":0,"PageCount":20})") << "{}";
        QTest::newRow("mode 6") << two << QByteArray(R"({"QueryMode":6,"PageCount":20})") << "{}";
        QTest::newRow("unknown peer")
            << two << QByteArray(R"({"QueryMode":1,"PageCount":20,"PeerId":"other"})") << "{}";
        QTest::newRow("empty parameters") << two << QByteArray("{}") << "{}";
    }

    void pages()
    {
        QFETCH(QList<int>, days);
        QFETCH(QByteArray, query);
        QFETCH(QString, expected);
        static const bool ready = !connectFresh("pages").isEmpty();
        QVERIFY(ready);
        const QString peer = QStringLiteral("P'1");  // a quote is just part of the value
        // The connection is shared by the data rows, so the days of the row before have to go
        // first.
        QCOMPARE(QByteArray(m_lib.execSql("pages", "delete from tb_ChatMessageIndex")), kOk);
        QJsonArray rows;
        for (int i = 0; i < days.size(); ++i)
            rows.append(QJsonObject{{"Id", QString("i%1").arg(i)},
                                    {"PeerId", peer},
                                    {"SendDay", QString("D%1").arg(i + 1)},
                                    {"MessageCount", days.at(i)},
                                    {"RecordState", 1}});
        // Another peer has a day with the same name and a large count. If the peer were ignored,
        // the 99 messages would shift the positions and the row would show up in the page.
        rows.append(QJsonObject{{"Id", "x"},
                                {"PeerId", "P2"},
                                {"SendDay", "D1"},
                                {"MessageCount", 99},
                                {"RecordState", 1}});
        QCOMPARE(QByteArray(m_lib.saveEntites("pages", rowsJson("VChatMessageIndex", rows))), kOk);

        QJsonObject q = parse(query);
        // The peer is filled in unless the row brings its own. The empty query stays empty,
        // because that is the case it stands for.
        if (!q.isEmpty() && !q.contains("PeerId"))
            q.insert("PeerId", peer);
        const QJsonObject answer = parse(m_lib.getChatMessagePage("pages", compact(q)));
        if (expected == "{}") {
            QCOMPARE(answer, QJsonObject());
            return;
        }
        QCOMPARE(answer.value("Code").toInt(), 0);
        const QJsonObject page = answer.value("Data").toObject();
        QStringList dayList;
        for (const QJsonValue& r : page.value("Rows").toArray()) {
            QCOMPARE(r.toObject().value("PeerId").toString(), peer);
            dayList << r.toObject().value("SendDay").toString();
        }
        auto flag = [&](const char* key) { return page.value(key).toBool() ? "1" : "0"; };
        auto num = [&](const char* key) { return QString::number(page.value(key).toInt()); };
        // Joins days, flags and both positions into one text such as "D1,D2|0|1|,-1,0|D2,1,8", so
        // a mismatch shows the whole page at once.
        const QString got = QStringList{dayList.join(','), flag("HasPrev"), flag("HasNext"),
                                        QStringList{page.value("BeginDay").toString(),
                                                    num("BeginDayIndex"), num("BeginReadCount")}
                                            .join(','),
                                        QStringList{page.value("EndDay").toString(),
                                                    num("EndDayIndex"), num("EndReadCount")}
                                            .join(',')}
                                .join('|');
        QCOMPARE(got, expected);
    }

    // What the pager kept of a peer's days gives way to every change: a save
    // on this connection, a write by another connection, another file.
    void pagesFollowWrites()
    {
        const QByteArray file = connectFresh("follow");
        QVERIFY(!file.isEmpty());
        const auto day = [](const char* id, const char* sendDay, int count) {
            return QJsonObject{{"Id", id},           {"PeerId", "P"},   {"SendDay", sendDay},
                               {"MessageCount", count}, {"CacheSource", 2}, {"RecordState", 1}};
        };
        QCOMPARE(QByteArray(m_lib.saveEntites(
                     "follow", rowsJson("VChatMessageIndex", {day("a", "2026-01-01", 3),
                                                              day("b", "2026-01-02", 4)}))),
                 kOk);
        // The first page's days and counts, as "day:count" texts.
        const auto firstPage = [&] {
            const QJsonObject page =
                parse(m_lib.getChatMessagePage("follow",
                                               R"({"PeerId":"P","QueryMode":2,"PageCount":20})"))
                    .value("Data")
                    .toObject();
            QStringList out;
            for (const QJsonValue& v : page.value("Rows").toArray())
                out << v.toObject().value("SendDay").toString() + ":" +
                           QString::number(v.toObject().value("MessageCount").toInt());
            return out;
        };
        QCOMPARE(firstPage(), QStringList({"2026-01-01:3", "2026-01-02:4"}));
        // The new day is older than both existing ones, so it has to appear at the front; adding
        // it at the end of a kept list would be wrong.
        QCOMPARE(QByteArray(m_lib.saveEntites(
                     "follow", rowsJson("VChatMessageIndex", {day("c", "2025-12-31", 1)}))),
                 kOk);
        QCOMPARE(firstPage(), QStringList({"2025-12-31:1", "2026-01-01:3", "2026-01-02:4"}));
        // A change through plain SQL names no entity, so the pager cannot learn of it from the
        // save path.
        QCOMPARE(QByteArray(m_lib.execSql(
                     "follow", "update tb_ChatMessageIndex set MessageCount = 5 where Id = 'a'")),
                 kOk);
        QCOMPARE(firstPage(), QStringList({"2025-12-31:1", "2026-01-01:5", "2026-01-02:4"}));
        {
            // This connection goes straight through the Qt driver, so the library sees none of its
            // calls. Both the changed count and the deleted day must still be noticed at the next
            // page.
            QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "follow-other");
            other.setDatabaseName(QString::fromUtf8(file));
            QVERIFY(other.open());
            QSqlQuery q(other);
            QVERIFY(q.exec("update tb_ChatMessageIndex set MessageCount = 6 where Id = 'b'"));
            QVERIFY(q.exec("delete from tb_ChatMessageIndex where Id = 'c'"));
        }
        QSqlDatabase::removeDatabase("follow-other");
        QCOMPARE(firstPage(), QStringList({"2026-01-01:5", "2026-01-02:6"}));

        // A new file of the same shape: as many changes made, as many days.
        m_lib.disConnect("follow");
        // As in the first file, two days are written with one save, so counts of rows or changes
        // would look alike. The kept days have to be dropped with the old connection.
        QVERIFY(!connectFresh("follow").isEmpty());
        QCOMPARE(QByteArray(m_lib.saveEntites(
                     "follow", rowsJson("VChatMessageIndex", {day("x", "2027-01-01", 8),
                                                              day("y", "2027-01-02", 9)}))),
                 kOk);
        QCOMPARE(firstPage(), QStringList({"2027-01-01:8", "2027-01-02:9"}));
    }

    // A long index read in blocks: walking back from the newest page and
    // forward from the first covers every message once, pages of 20, and
    // every position names its day.
    void pagesOverManyDays()
    {
        QVERIFY(!connectFresh("manydays").isEmpty());
        const int n = 300;
        QJsonArray rows;
        int total = 0;
        for (int i = 0; i < n; ++i) {
            // The counts run through 0 to 12 in mixed order: 0, 7, 1, 8 and so on. Days without
            // messages are among them, which a page has to pass over without losing its place.
            const int count = (i * 7) % 13;
            total += count;
            rows.append(QJsonObject{{"Id", QString("i%1").arg(i)},
                                    {"PeerId", "P1"},
                                    {"SendDay", QString::asprintf("D%03d", i)},
                                    {"MessageCount", count},
                                    {"RecordState", 1}});
        }
        QCOMPARE(QByteArray(m_lib.saveEntites("manydays", rowsJson("VChatMessageIndex", rows))),
                 kOk);
        const auto ask = [&](const QJsonObject& q) {
            QJsonObject query = q;
            query.insert("PeerId", "P1");
            query.insert("PageCount", 20);
            return parse(m_lib.getChatMessagePage("manydays", compact(query)))
                .value("Data")
                .toObject();
        };
        // The messages a page holds; -1 when a position does not name its day.
        const auto held = [&](const QJsonObject& page) {
            int sum = 0;
            // Checks that the index of a position belongs to the day it names. An empty day marks
            // an open end and is passed over.
            for (const char* side : {"Begin", "End"}) {
                const QString day = page.value(QString(side) + "Day").toString();
                const int index = page.value(QString(side) + "DayIndex").toInt();
                if (!day.isEmpty() && day != QString::asprintf("D%03d", index))
                    return -1;
            }
            for (const QJsonValue& value : page.value("Rows").toArray()) {
                const QJsonObject row = value.toObject();
                const QString day = row.value("SendDay").toString();
                const int count = row.value("MessageCount").toInt();
                // The first day counts from its read count and the last day up to its own; days
                // between count in full. When both ends lie in one day, as from 20 to 40, the
                // difference is 20.
                const int from =
                    day == page.value("BeginDay").toString() ? page.value("BeginReadCount").toInt() : 0;
                const int to =
                    day == page.value("EndDay").toString() ? page.value("EndReadCount").toInt() : count;
                sum += to - from;
            }
            return sum;
        };
        // Starts at the newest page and walks back. The begin of one page is handed in as the
        // position of the next request, so a gap or an overlap would change the sum.
        QJsonObject page = ask({{"QueryMode", 1}});
        int seen = 0;
        int pages = 0;
        for (;; ++pages) {
            const int sum = held(page);
            seen += sum;
            if (!page.value("HasPrev").toBool())
                break;
            // Pages with a predecessor must be full. The last one may be short: the total is 1794,
            // which makes 89 pages of 20 and one of 14.
            QCOMPARE(sum, 20);
            page = ask({{"QueryMode", 4},
                        {"SendDay", page.value("BeginDay")},
                        {"SendDayIndex", page.value("BeginDayIndex")},
                        {"ReadCount", page.value("BeginReadCount")}});
            // Ends the walk if the position stops moving, which would otherwise loop for ever.
            QVERIFY(pages < n);
        }
        QCOMPARE(seen, total);
        page = ask({{"QueryMode", 2}});
        seen = 0;
        // The same walk from the other end, with the end of each page as the next position. It has
        // to arrive at the same total.
        for (pages = 0;; ++pages) {
            const int sum = held(page);
            seen += sum;
            if (!page.value("HasNext").toBool())
                break;
            QCOMPARE(sum, 20);
            page = ask({{"QueryMode", 5},
                        {"SendDay", page.value("EndDay")},
                        {"SendDayIndex", page.value("EndDayIndex")},
                        {"ReadCount", page.value("EndReadCount")}});
            QVERIFY(pages < n);
        }
        QCOMPARE(seen, total);
        // Days at block edges, from a hint and searched for.
        for (int day : {0, 63, 64, 150, 191, 192, 299}) {
            // First with the right index and then with -1, which leaves the library to search for
            // the day. Both must lead to the same index.
            for (int hint : {day, -1}) {
                page = ask({{"QueryMode", 3},
                            {"SendDay", QString::asprintf("D%03d", day)},
                            {"SendDayIndex", hint}});
                QCOMPARE(page.value("BeginDayIndex").toInt(), day);
                QVERIFY(held(page) >= 0);
            }
        }
        m_lib.disConnect("manydays");
    }

    void pageText()
    {
        QVERIFY(!connectFresh("pagetext").isEmpty());
        QCOMPARE(
            QByteArray(m_lib.saveEntites(
                "pagetext", rowsJson("VChatMessageIndex", {QJsonObject{{"Id", "i1"},
                                                                       {"PeerId", "p"},
                                                                       {"SendDay", "2026-01-02"},
                                                                       {"MessageCount", 3},
                                                                       {"ChatRoomId", "r"},
                                                                       {"RecordState", 1}}}))),
            kOk);
        // The other page tests compare chosen fields; this one fixes the complete answer,
        // including names and types. The columns not saved read as 0, and RecordState is 0
        // although the row was saved with 1.
        QCOMPARE(
            QByteArray(m_lib.getChatMessagePage("pagetext",
                                                R"({"PeerId":"p","QueryMode":2,"PageCount":20})")),
            QByteArray(
                R"({"Code":0,"Data":{"BeginDay":"","BeginDayIndex":-1,"BeginReadCount":0,)"
                R"("EndDay":"2026-01-02","EndDayIndex":0,"EndReadCount":3,"HasNext":false,"HasPrev":false,)"
                R"("Rows":[{"CacheSource":0,"CacheState":0,"ChatRoomId":"r","DayType":0,"Id":"i1",)"
                R"("MessageCount":3,"PeerId":"p","RecordState":0,"SendDay":"2026-01-02"}]}})"));
    }

    // Date texts read as values and as JSON give what QDateTime reads from
    // them in local time, in zones with clock changes, whichever days a read
    // meets in turn; NULL and text that is no date give 0.
    void dateTexts_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QStringList>("texts");
        // The null string stands for NULL and the empty one for empty text. The others vary
        // separator, length of the fraction, hour 24, impossible days, offsets and stray
        // characters. They are read in all four zones.
        const QStringList plain{QString(), "", "junk", "2023-11-15", "2023-11-15T06:13:20",
                                "2023-11-15T06:13:20.123", "2023-11-15 06:13:20",
                                "2023-11-15 06:13:20.999", "2023-11-15T06:13:20.5",
                                "2023-11-15T06:13", "2023-11-15T24:00:00", "2023-11-15t06:13:20",
                                "2023-02-30", "2023-13-01", "2023-11-15T25:00:00",
                                "2023-11-15T06:13:20Z", "2023-11-15T06:13:20+02:00",
                                "1969-12-31T23:59:59.000", "2040-01-01T00:00:00.000",
                                "+023-11-15", "2023-11-15T06:13:20.12x"};
        QTest::newRow("Shanghai, clock changes of 1990")
            << QByteArray("Asia/Shanghai")
            << plain + QStringList{"1990-04-14T12:00:00.000", "1990-04-15T01:59:59.999",
                                   "1990-04-15T02:30:00.000", "1990-04-15T03:00:00.000",
                                   "1990-04-15", "1990-04-16T12:00:00.000",
                                   "1990-09-16T00:30:00.000", "1990-09-16T01:30:00.000",
                                   "1990-09-16T02:30:00.000", "1990-04-14T12:00:00.000"};
        // On 2024-03-31 the time 02:30 does not exist in this zone, and on 2024-10-27 it occurs
        // twice. The first text comes again near the end, so a read returns to an earlier day
        // after crossing both changes.
        QTest::newRow("Berlin, clock changes of 2024")
            << QByteArray("Europe/Berlin")
            << plain + QStringList{"2024-03-30T23:00:00.000", "2024-03-31T01:59:59.999",
                                   "2024-03-31T02:30:00.000", "2024-03-31 03:00:00",
                                   "2024-04-01", "2024-10-27T02:30:00.000",
                                   "2024-10-27T03:30:00.000", "2024-03-30T23:00:00.000",
                                   "2024-10-28"};
        // The clock changes at midnight here, so even a date without a time can name a moment that
        // is skipped or repeated.
        QTest::newRow("Havana, changes at midnight")
            << QByteArray("America/Havana")
            << plain + QStringList{"2024-03-10", "2024-03-10T00:30:00.000",
                                   "2024-03-10T01:00:00.000", "2024-11-03",
                                   "2024-11-03T00:30:00.000", "2024-03-09T23:59:59.999"};
        QTest::newRow("UTC") << QByteArray("UTC") << plain;
    }

    void dateTexts()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QStringList, texts);
        // The zone belongs to the whole process, and the other tests expect the one set in main,
        // so the old value is kept.
        const QByteArray before = qgetenv("TZ");
        qputenv("TZ", zone);
        // The C library takes up the changed variable at this call.
        tzset();
        // A failing check leaves the function early, so the zone is put back by a destructor and
        // not by a line at the end.
        struct Restore
        {
            QByteArray zone;
            ~Restore()
            {
                qputenv("TZ", zone);
                tzset();
            }
        } restore{before};

        // The name becomes part of a file name, so the slash of the zone has to go.
        const QByteArray name = "dates-" + zone.replace('/', '-');
        const QByteArray file = connectFresh(name);
        QVERIFY(!file.isEmpty());
        // Writes past the library, so the texts reach the column as they are and the test covers
        // reading alone.
        QSqlDatabase direct = QSqlDatabase::addDatabase("QSQLITE", "dates-direct");
        direct.setDatabaseName(QString::fromUtf8(file));
        QVERIFY(direct.open());
        {
            QSqlQuery insert(direct);
            QVERIFY(insert.prepare("insert into tb_Sample (Id, CreateDate) values (?, ?)"));
            for (int i = 0; i < texts.size(); ++i) {
                // Starting at 1000 keeps the keys at four digits, so ordering them as text returns
                // the records in the order of the list.
                insert.bindValue(0, QString::number(1000 + i));
                // A null string is turned into a null variant explicitly, so that NULL and empty
                // text are two separate cases in the table.
                insert.bindValue(1, texts.at(i).isNull() ? QVariant(QVariant::String)
                                                          : QVariant(texts.at(i)));
                QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
            }
        }
        direct.close();
        // Releases the last reference to the connection; removeDatabase would complain about one
        // still in use.
        direct = QSqlDatabase();
        QSqlDatabase::removeDatabase("dates-direct");

        const QString sql = "select Id, CreateDate from tb_Sample where Id >= ? order by Id";
        const QVariantList params{QString("1000")};
        VDBRows rows;
        QVERIFY2(m_lib.loadRows(name, &sql, &params, &rows), qPrintable(rows.error));
        QCOMPARE(rows.columns, QStringList({"Id", "CreateDate"}));
        // CreateDate is recognised as a date even though the first record holds NULL, so the kind
        // does not come from the first value.
        QCOMPARE(rows.kinds, QVector<int>({VDBRows::Text, VDBRows::Date}));
        QCOMPARE(rows.rowCount(), texts.size());
        const QJsonArray json = dataset(name, "select Id, CreateDate from tb_Sample where Id "
                                                 ">= '1000' order by Id");
        QCOMPARE(json.size(), texts.size());
        // A local time that a clock change skips or repeats has two readings,
        // and QDateTime gives the one the last conversion's offset suggests.
        const auto read = [](const QString& text, int days) {
            const QDate day = QDate::fromString(text.left(10), Qt::ISODate);
            // The result is thrown away on purpose. The conversion is made for its effect on the
            // next one, at noon of a day on one side of a possible clock change.
            QDateTime(day.addDays(days), QTime(12, 0)).toMSecsSinceEpoch();
            const QDateTime time = QDateTime::fromString(text, Qt::ISODate);
            return time.isValid() ? time.toMSecsSinceEpoch() : qint64(0);
        };
        for (int i = 0; i < texts.size(); ++i) {
            // Read once as if coming from the day before and once from the day after. For ordinary
            // times both agree; around a change either result is accepted.
            const qint64 before = read(texts.at(i), -1);
            const qint64 after = read(texts.at(i), 1);
            const qint64 value = rows.value(i, 1).toLongLong();
            const QString token = json.at(i).toObject().value("CreateDate").toString();
            QVERIFY2(value == before || value == after,
                     qPrintable(texts.at(i) + ": " + QString::number(value) + " instead of " +
                                QString::number(before) + " or " + QString::number(after)));
            // The JSON path is checked against the same two readings, and separately from the
            // value, since the two reads may have met the days with a different offset in effect.
            QVERIFY2(token == "@Date@" + QString::number(before) ||
                         token == "@Date@" + QString::number(after),
                     qPrintable(texts.at(i) + ": " + token));
        }
    }

    // Values as loadEntites gives them; failures answer a code; a kept
    // statement reads the file connected now, not the one it was prepared on.
    void rowValues()
    {
        QVERIFY(!connectFresh("values2").isEmpty());
        // The text '7' goes into an INT column, where SQLite stores it as a number. The 3 in
        // SendDay tests the other direction, a number in a column that reads as text.
        m_lib.execSql("values2",
                      "insert into tb_Sample (Id, Txt, Cnt, Num, Bin, SendDay) values "
                      "('a', NULL, NULL, NULL, X'00', NULL), ('b', 'x', '7', 2.5, NULL, 3)");
        const QString sql = "select * from tb_Sample where Id >= ? order by Id";
        const QVariantList params{QString("a")};
        VDBRows rows;
        QVERIFY(m_lib.loadRows("values2", &sql, &params, &rows));
        // The blob column and the untyped one (NULL in the first row) are left out.
        QCOMPARE(rows.columns,
                 QStringList({"Id", "Txt", "Cnt", "Num", "CreateDate", "SendDay", "Val"}));
        const QJsonArray json = dataset("values2", "select * from tb_Sample order by Id");
        QCOMPARE(rows.rowCount(), 2);
        for (int r = 0; r < 2; ++r) {
            // Both reads must agree on names, types and values, so a change to one of the two
            // paths shows up here.
            QCOMPARE(rowJson(rows, r), json.at(r).toObject());
        }
        // NULL reads as a string that is empty but not null, so callers need not tell the two
        // apart.
        QVERIFY(!rows.value(0, 1).toString().isNull());

        const QString bad = "select * from missing where Id = ?";
        // The same rows object is handed in again with the result of the earlier read in it. After
        // a failure it must hold a code, a message and no old rows.
        QVERIFY(!m_lib.loadRows("values2", &bad, &params, &rows));
        QVERIFY(rows.code != 0);
        QVERIFY(!rows.error.isEmpty());
        QCOMPARE(rows.rowCount(), 0);
        QVERIFY(!m_lib.loadRows("nowhere", &sql, &params, &rows));
        QCOMPARE(rows.code, 1);

        m_lib.disConnect("values2");
        // A new file under the same name, then the same SQL text as before. A statement kept from
        // the old file would return a and b, or fail; the single row c shows that it was prepared
        // anew.
        QVERIFY(!connectFresh("values2").isEmpty());
        m_lib.execSql("values2", "insert into tb_Sample (Id) values ('c')");
        QVERIFY(m_lib.loadRows("values2", &sql, &params, &rows));
        QCOMPARE(rows.rowCount(), 1);
        QCOMPARE(rows.value(0, 0).toString(), QString("c"));
    }

    // Every declared column type holding every kind of stored value reads as
    // the driver's own read gives it to loadEntites; an undeclared column
    // takes the type of the first row's value.
    void rowValuesByType_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::newRow("integer") << QByteArray("7") << QByteArray("-3");
        // The first number is 2 to the power of 40, too large for a 32-bit int, and the second is
        // the smallest signed 64-bit value.
        QTest::newRow("integer past int")
            << QByteArray("1099511627776") << QByteArray("-9223372036854775808");
        QTest::newRow("real") << QByteArray("2.5") << QByteArray("-1e300");
        QTest::newRow("real, whole") << QByteArray("3.0") << QByteArray("2.5e9");
        QTest::newRow("number text") << QByteArray("'12'") << QByteArray("' 12 '");
        QTest::newRow("word") << QByteArray("'abc'") << QByteArray("''");
        QTest::newRow("dates") << QByteArray("'2020-01-02'")
                               << QByteArray("'2020-01-02 03:04:05.678'");
        QTest::newRow("date forms")
            << QByteArray("'2020-01-02T03:04:05'") << QByteArray("'2020-13-02T03:04:05'");
        QTest::newRow("two bytes") << QByteArray("'café ÿ'") << QByteArray("'Ā߿'");
        QTest::newRow("not ASCII")
            << QByteArray("'工地 2020-01-02'") << QByteArray("'2020-01-0２'");
        // Bytes that cannot be valid UTF-8. They are written as hex and cast to text because
        // SQLite does not check the encoding; the second value joins a lead byte with tails that
        // would form a surrogate.
        QTest::newRow("bad UTF-8") << QByteArray("cast(X'61FF80C0' as text)")
                                   << QByteArray("cast(X'ED' || X'A080' as text)");
        // C0 AF is a two-byte form of '/', which UTF-8 forbids. The second value ends after two
        // bytes of a three-byte character, so a decoder must not read beyond the end.
        QTest::newRow("overlong, cut short")
            << QByteArray("cast(X'C0AF41' as text)") << QByteArray("cast(X'41E282' as text)");
        // A lead byte is followed by a plain letter. What matters is whether the letter survives
        // after the broken sequence, and both reads must treat it alike.
        QTest::newRow("lead without its tail")
            << QByteArray("cast(X'C341' as text)") << QByteArray("cast(X'E2824142' as text)");
        QTest::newRow("noncharacters") << QByteArray("cast(X'EFBFBE41' as text)")
                                       << QByteArray("cast(X'EFB790F09FBFBF' as text)");
        QTest::newRow("four bytes, stray tail")
            << QByteArray("cast(X'F09F8F97' as text)") << QByteArray("cast(X'C3A980' as text)");
        // F4 90 80 80 would be U+110000, one beyond the last code point, and F5 cannot begin a
        // character at all.
        QTest::newRow("past the last code point")
            << QByteArray("cast(X'F4908080' as text)") << QByteArray("cast(X'F5808080' as text)");
        QTest::newRow("blob") << QByteArray("X'00FF'") << QByteArray("X''");
        QTest::newRow("null first") << QByteArray("NULL") << QByteArray("5");
        // The column without a declared type takes its type from the first record, so the 5 in the
        // second one has to be read as the first value's type demands.
        QTest::newRow("text then integer") << QByteArray("'x'") << QByteArray("5");
    }

    void rowValuesByType()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QVERIFY(!connectFresh("types").isEmpty());
        const QByteArrayList types{"INTEGER",  "int",           "BIGINT", "DOUBLE",  "float",
                                   "REAL",     "NUMERIC(10,2)", "BLOB",   "BOOLEAN", "CHAR[36]",
                                   "DATETIME", "TIME",          "NONE",   ""};
        QByteArray create = "create table tb_Types (Id TEXT";
        QByteArray columns = "Id";
        for (int i = 0; i < types.size(); ++i) {
            // The name decides whether a text reads as a date.
            const QByteArray name = (i % 2 ? "cDate" : "c") + QByteArray::number(i);
            create += ", " + name + " " + types.at(i);
            columns += ", " + name;
        }
        QCOMPARE(parse(m_lib.execSql("types", create + ")")).value("Code").toInt(), 0);
        for (const QByteArray& value : {first, second}) {
            // The comparison tells the two records apart by value, so a data row needs two
            // different values; with equal ones both records would get the key 'a'.
            QByteArray values = value == first ? "'a'" : "'b'";
            for (int i = 0; i < types.size(); ++i)
                values += ", " + value;
            const QJsonObject inserted = parse(m_lib.execSql(
                "types", "insert into tb_Types (" + columns + ") values (" + values + ")"));
            QVERIFY2(inserted.value("Code").toInt() == 0, compact(inserted).constData());
        }
        const QString sql = "select * from tb_Types where Id >= ? order by Id";
        const QVariantList params{QString("a")};
        VDBRows rows;
        QVERIFY2(m_lib.loadRows("types", &sql, &params, &rows), qPrintable(rows.error));
        const QJsonArray json = dataset("types", "select * from tb_Types order by Id");
        QCOMPARE(rows.rowCount(), 2);
        QCOMPARE(json.size(), 2);
        for (int r = 0; r < 2; ++r) {
            // No expected values are listed: the read through the driver is the measure, whatever
            // it makes of an odd value, and loadRows has to give the same.
            QCOMPARE(rowJson(rows, r), json.at(r).toObject());
        }
        // The next data row uses this name with a new file, and connect sets up tables again only
        // after a close.
        m_lib.disConnect("types");
    }

    // Two threads at once: each gets its own complete answer, which stays valid
    // while the other thread calls; a worker's save lands in the GUI's file.
    void twoThreads()
    {
        QVERIFY(!connectFresh("threads").isEmpty());
        // The check macros of Qt Test are kept out of the worker threads; these count failures
        // here, and the total is compared after they have ended.
        std::atomic<int> failures{0};
        auto work = [&](const QString& tag) {
            m_lib.execSql("threads", "PRAGMA synchronous = OFF");  // this thread's connection
            for (int i = 0; i < 100; ++i) {
                const QString id = tag + QString::number(i);
                // The key carries the tag of its thread, q, s or g, so the three threads insert
                // different records and a duplicate key cannot arise between them.
                const QByteArray saved = m_lib.saveEntites(
                    "threads",
                    rowsJson("VSample",
                             {QJsonObject{{"Id", id}, {"Txt", tag}, {"RecordState", 1}}}));
                if (saved != kOk)
                    ++failures;
                const QByteArray sql = "select missing_" + id.toUtf8();
                // The returned pointer is kept without a copy while other threads get the chance
                // to run. If the threads shared one buffer, the text read afterwards could belong
                // to another call.
                const char* text = m_lib.execSql("threads", sql);
                QThread::yieldCurrentThread();
                const QJsonObject r = parse(QByteArray(text));
                // The failing statement contains the key of this round and is echoed in the
                // answer, so an answer meant for another thread or round is recognised.
                if (r.value("Data").toString() != QString::fromUtf8(sql) ||
                    r.value("Code").toInt() != 2)
                    ++failures;
                const QJsonObject loaded =
                    parse(m_lib.loadEntites("threads", "VSample", ("Id = '" + id + "'").toUtf8()));
                if (loaded.value("Data").toObject().value("Total").toInt() != 1)
                    ++failures;
            }
        };
        // One worker is a Qt thread and the other a plain standard thread, and the calling thread
        // takes part too, so the library cannot depend on how a thread was started.
        QThread* qthread = QThread::create([&] { work("q"); });
        qthread->start();
        std::thread plain([&] { work("s"); });
        work("g");
        plain.join();
        QVERIFY(qthread->wait(10000));
        delete qthread;
        QCOMPARE(failures.load(), 0);
        // Three threads with 100 records each, and all of them visible to this thread's
        // connection.
        QCOMPARE(count("threads", "tb_Sample"), 300);
        QCOMPARE(count("threads", "tb_Sample where Txt = 'q'"), 100);

        // Finished threads leave no connection behind. A thread's own storage
        // is released after QThread::wait() returns, so give it a moment.
        auto left = [] {
            // The library names its Qt connections after the connection name followed by "@", so
            // counting the prefix counts the threads that still hold one.
            int n = 0;
            for (const QString& name : QSqlDatabase::connectionNames())
                n += name.startsWith("threads@") ? 1 : 0;
            return n;
        };
        // The one left belongs to this thread. The macro repeats the check for a while, because
        // the release may come a little later.
        QTRY_COMPARE(left(), 1);

        // A close on this thread sends the worker's next call to the file again.
        std::thread later([&] {
            m_lib.disConnect("threads");
            // The call right after the close has to open the file again by itself. The 301st
            // record, counted from this thread, shows that it was the same file.
            if (QByteArray(m_lib.execSql("threads", "insert into tb_Sample (Id) values ('w')")) !=
                kOk)
                ++failures;
        });
        later.join();
        QCOMPARE(failures.load(), 0);
        QCOMPARE(count("threads", "tb_Sample"), 301);
    }

    // A close on one thread puts every thread in the closed state: a worker's
    // save answers what the closing thread's would, and after a connect to
    // another file the worker writes only there.
    void closeWhileAnotherThreadWorks()
    {
        const QByteArray first = connectFresh("closing");
        QVERIFY(!first.isEmpty());
        QCOMPARE(
            QByteArray(m_lib.saveEntites(
                "closing", rowsJson("VSample", {QJsonObject{{"Id", "a"}, {"RecordState", 1}}}))),
            kOk);
        QThread worker;
        QObject context;
        // The object has no task but to belong to the worker: a call invoked on it runs in the
        // worker's event loop.
        context.moveToThread(&worker);
        worker.start();
        // Runs a call on the worker and waits for it, so the captured references stay valid. It
        // must not be used from the worker itself, which would then wait for itself.
        auto onWorker = [&](auto call) {
            QByteArray answer;
            QMetaObject::invokeMethod(
                &context, [&] { answer = call(); }, Qt::BlockingQueuedConnection);
            return answer;
        };
        const QByteArray save = rowsJson("VSample", {QJsonObject{{"Id", "b"}, {"RecordState", 1}}});
        // The answer is copied within the call, on the thread that made it, so no pointer into the
        // library's storage crosses to the other thread.
        auto saveB = [&] { return QByteArray(m_lib.saveEntites("closing", save)); };
        auto loadAll = [&] { return QByteArray(m_lib.loadEntites("closing", "VSample", "")); };
        // This makes the worker open its own connection before the close, which is the state the
        // test is about.
        QCOMPARE(parse(onWorker(loadAll)).value("Data").toObject().value("Total").toInt(), 1);

        m_lib.disConnect("closing");
        const QByteArray refused(R"({"Code":1,"Error":"the entityName is empty: VSample"})");
        // The close was made on this thread, yet the worker's save has to be refused with the same
        // words as a save here.
        QCOMPARE(onWorker(saveB), refused);
        QCOMPARE(saveB(), refused);
        // Reads still work after the close and still see the one record of the first file; just
        // the saves need the configuration that the close has dropped.
        QCOMPARE(onWorker(loadAll), loadAll());
        QCOMPARE(parse(onWorker(loadAll)).value("Data").toObject().value("Total").toInt(), 1);

        const QByteArray second = path("closing2.db").toUtf8();
        QFile::remove(QString::fromUtf8(second));
        QVERIFY(m_lib.connect("closing", second));
        // The worker still had the first file open earlier. If it went on using it, the save would
        // succeed as well, so the counts in both files are what decides.
        QCOMPARE(onWorker(saveB), kOk);
        QCOMPARE(count("closing", "tb_Sample"), 1);
        QCOMPARE(dataset("closing", "select Id from tb_Sample").at(0).toObject().value("Id"),
                 QJsonValue("b"));
        worker.quit();
        QVERIFY(worker.wait(30000));
        QVERIFY(m_lib.connect("closing", first));
        // The first file still holds "a" alone, so the worker's record did not end up there.
        QCOMPARE(dataset("closing", "select Id from tb_Sample").size(), 1);
        QCOMPARE(dataset("closing", "select Id from tb_Sample").at(0).toObject().value("Id"),
                 QJsonValue("a"));
    }

    // A process killed in the middle of a large save leaves the file as before.
    void killedSave()
    {
        const QString file = path("killed.db");
        m_lib.init("killprep", m_config.toUtf8(), "");
        QVERIFY(m_lib.connect("killprep", file.toUtf8()));
        QJsonArray rows;
        // Gives the file a size and content to be damaged. An empty database could not show
        // whether old records survive.
        for (int i = 0; i < 3000; ++i)
            rows.append(QJsonObject{{"Id", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                                    {"Txt", QString(100, 'k')},
                                    {"RecordState", 1}});
        QCOMPARE(QByteArray(m_lib.saveEntites("killprep", rowsJson("VSample", rows))), kOk);
        // Closed before the size is taken and before the child opens the file, so this process has
        // no part in what follows.
        m_lib.disConnect("killprep");
        const qint64 before = QFileInfo(file).size();

        QProcess child;
        // Starts this same program again; main recognises the first argument and runs childSave
        // with the file and the configuration.
        child.start(QCoreApplication::applicationFilePath(), {"--child-save", file, m_config});
        QVERIFY(child.waitForStarted());
        QVERIFY(child.waitForReadyRead(30000));
        // The line is written just before the save starts, so loading and building the records do
        // not use up the waiting time below.
        QCOMPARE(child.readLine().trimmed(), QByteArray("ready"));

        // Kill once the transaction has spilled pages into the database file.
        QElapsedTimer timer;
        timer.start();
        bool spilled = false;
        while (timer.elapsed() < 20000 && child.state() == QProcess::Running) {
            // Growth of the file together with a journal means that uncommitted pages are already
            // in the database file. A kill at this point is the hard case: the file itself has to
            // be restored from the journal.
            if (QFileInfo(file).size() > before && QFile::exists(file + "-journal")) {
                spilled = true;
                break;
            }
            QThread::usleep(200);
        }
        child.kill();
        QVERIFY(child.waitForFinished(30000));
        // Without this check a save that ended too soon would let the test pass without having
        // tested anything.
        QVERIFY2(spilled, "the save ended before it could be interrupted");
        // The child prints "done" after a successful save, so the word must be missing if the kill
        // came in time.
        QVERIFY(!child.readAll().contains("done"));

        m_lib.init("killcheck", m_config.toUtf8(), "");
        QVERIFY(m_lib.connect("killcheck", file.toUtf8()));
        // Opening the file lets SQLite roll back from the journal. Exactly the 3000 old records
        // must be left, none lost and none of the new ones added.
        QCOMPARE(count("killcheck", "tb_Sample"), 3000);
        // The count alone could come out right on a damaged file, so SQLite also checks its
        // structure and answers "ok".
        QCOMPARE(dataset("killcheck", "pragma integrity_check")
                     .at(0)
                     .toObject()
                     .value("integrity_check")
                     .toString(),
                 QString("ok"));
        m_lib.disConnect("killcheck");
    }
};

namespace {
// Child of killedSave: one very large save that the parent kills.
int childSave(int argc, char** argv)
{
    // Qt needs an application object to find its plugins, the SQL driver among them. main calls
    // this function before creating one of its own, because there may be just one.
    QCoreApplication app(argc, argv);
    if (argc < 4)
        return 2;
    Lib lib;
    // The exit codes 2, 3 and 4 tell apart missing arguments, a library that did not load and a
    // failed connect.
    if (!lib.load())
        return 3;
    lib.init("killchild", argv[3], "");
    if (!lib.connect("killchild", argv[2]))
        return 4;
    QJsonArray rows;
    const QString text(200, 'c');
    // 150000 records with 200 characters each make 30 million characters, meant to outgrow the
    // page cache so that pages are written before the commit.
    for (int i = 0; i < 150000; ++i)
        rows.append(QJsonObject{{"Id", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                                {"Txt", text},
                                {"RecordState", 1}});
    const QByteArray json = rowsJson("VSample", rows);
    fputs("ready\n", stdout);
    // Standard output is a pipe here and therefore buffered. Without the flush the parent would
    // not see the line before the save is over.
    fflush(stdout);
    const QByteArray result = lib.saveEntites("killchild", json);
    // Reached when the parent did not kill the process in time; the two words keep a finished save
    // apart from a failed one.
    fputs(result == kOk ? "done\n" : "failed\n", stdout);
    fflush(stdout);
    return 0;
}
}  // namespace

int main(int argc, char** argv)
{
    // Dates are local time: a zone away from UTC shows mix-ups.
    qputenv("TZ", "Asia/Shanghai");
    // Makes the C library take up the zone before a date is converted. The child process passes
    // through here as well, so both use the same local time.
    tzset();
    // This has to come before the application object and the tests: the child must not run the
    // test suite, which would start further children.
    if (argc >= 2 && qstrcmp(argv[1], "--child-save") == 0)
        return childSave(argc, argv);
    QCoreApplication app(argc, argv);
    TstVdbaccess test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vdbaccess.moc"
