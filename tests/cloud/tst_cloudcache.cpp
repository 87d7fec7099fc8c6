/*
 * Exercises the on-disk cloud cache against real SQLite files, both directly and through the
 * background save thread. The service m_db is called straight for opening, upgrading, reading and
 * deleting, while the VCloudFlow singleton queues writes and reports each outcome by saveFinished.
 * Results are checked by reading back through the service or, for table contents, through a
 * separate RawDb connection to the same file. One service, one flow and one user serve the whole
 * run, so each test that needs the store open uses a user folder of its own, and cleanup() closes
 * the store in between. Tests that queue writes must wait for the answers before reading back.
 */
#include <QDir>
#include <QJsonArray>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include "CacheFile.h"
#include "SqliteLock.h"
#include "TestTime.h"
#include "VCloudFile.h"
#include "VCloudFlow.h"
#include "VCloudFolder.h"
#include "VCloudLocalDBService.h"
#include "VCloudStorage.h"
#include "VCloudUser.h"

namespace {
// The leading ":" makes this and the next path Qt resources, so both must be compiled into the
// test binary.
const char* kSchema = ":/qml/entitycass/CloudEntities.json";
const char* kUpgrade = ":/qml/entitycass/upgrade/";

// Builds an SQL string literal by doubling each inner quote: a'1 becomes 'a''1'. The copy is
// needed because QString::replace changes the string it is called on.
QString quoted(const QString& text)
{
    QString out = text;
    return QLatin1Char('\'') + out.replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

// The id doubles as the folder name. RecordState 4 is what lets the service write the row;
// answerRowsTogether() shows a state for which the write fails.
QJsonObject folderRow(const QString& id, const QString& storage, const QString& level)
{
    return {{"Id", id},         {"StorageId", storage}, {"LevelCode", level},
            {"FolderName", id}, {"ItemType", 1},        {"RecordState", 4}};
}

// The id doubles as the file name, so loads ordered by name follow the ids unless a test replaces
// FileName.
QJsonObject fileRow(const QString& id, const QString& folder, const QString& storage)
{
    return {{"Id", id},       {"FolderId", folder}, {"StorageId", storage},
            {"FileName", id}, {"ItemType", 2},      {"RecordState", 4}};
}
}  // namespace

// Qt Test runs the private slots in declaration order, each once per data row, with cleanup()
// after every one. The tests share the flow and its save thread, so answers from an earlier test
// can still arrive during a later one.
class TstCloudCache : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void upgrades_data();
    void upgrades();
    void subtreeDelete_data();
    void subtreeDelete();
    void emptyAndFailedCalls();
    void requestsInOrder();
    void batchSkipsOtherTypes();
    void answerRowsTogether();
    void pendingSaveCount_data();
    void pendingSaveCount();
    void failedWriteStaysPending();
    void loadsWhileSaving();
    void secondInitOneWorker();
    void tearDownWaits();
    void endWithSlowWrite();

private:
    // The count is the spy's total since it was created or cleared, not the number of further
    // answers.
    bool waitSaved(QSignalSpy& spy, int count);
    // Opens a new, empty cache file for the user folder.
    bool openFresh(const QString& folder);
    // Owned through its QObject parent and reused by all tests; only the file it has open changes.
    VCloudLocalDBService* m_db = nullptr;
    // Its address goes to the flow and to the storages built in the tests, so it has to live as
    // long as the test object.
    VCloudUser m_user;
};

// The service gets its schema and upgrade paths before any open(), and the flow gets the service
// before any test queues a write. One init serves the whole run; two tests call it again on
// purpose.
void TstCloudCache::initTestCase()
{
    m_db = new VCloudLocalDBService(this);
    m_db->setup(QStringLiteral("LocalCloud"), QString::fromLatin1(kSchema),
                QString::fromLatin1(kUpgrade));
    VCloudFlow::instance()->init(&m_user, nullptr, m_db, nullptr);
}

// Also runs after a failed test, so the next one does not start with the previous folder's file
// open.
void TstCloudCache::cleanup()
{
    m_db->close();
}

// cleanup() has already closed the store, so this last write finds no open file. It is queued
// immediately before the flow is destroyed, so the teardown may still meet work in the queue.
void TstCloudCache::cleanupTestCase()
{
    // The save thread ends with the registry, within its bound.
    VCloudFlow::instance()->saveFile(fileRow("last", "d", "s"));
    QElapsedTimer timer;
    timer.start();
    VCloudFlow::destroyInstance();
    // The 5 s bound, with room for a loaded machine.
    QVERIFY(timer.elapsed() < 15000);
}

// Deletes the whole directory around the cache file, not just the file, so nothing else may be
// kept there. The store must not have this folder open; cleanup() sees to that between tests. The
// result is that of open() alone.
bool TstCloudCache::openFresh(const QString& folder)
{
    QDir(QFileInfo(dbFile(folder)).absolutePath()).removeRecursively();
    return m_db->open(folder);
}

// QSignalSpy::wait returns after a single signal, hence the loop. It also runs the event loop,
// which queued deliveries to this thread depend on. On a timeout the result is false, unless
// enough signals came in the last slice.
bool TstCloudCache::waitSaved(QSignalSpy& spy, int count)
{
    QElapsedTimer timer;
    timer.start();
    while (spy.count() < count && timer.elapsed() < scaledMs(30000))
        spy.wait(100);
    return spy.count() >= count;
}

void TstCloudCache::upgrades_data()
{
    // Each row is the version an old cache file claims before the service opens it.
    QTest::addColumn<int>("version");
    QTest::newRow("version 1") << 1;
    QTest::newRow("version 2") << 2;
    QTest::newRow("version 3") << 3;
}

// Old files made by plain SQL are brought to version 4 and keep their file rows.
void TstCloudCache::upgrades()
{
    QFETCH(int, version);
    const QString folder = QStringLiteral("upgrade%1").arg(version);
    // The directory is emptied and then made again by hand, because SQLite creates a missing file
    // but not a missing directory.
    QDir(QFileInfo(dbFile(folder)).absolutePath()).removeRecursively();
    QDir().mkpath(QFileInfo(dbFile(folder)).absolutePath());
    {
        // The block ends this connection's life before the service opens and upgrades the same
        // file.
        RawDb raw(dbFile(folder));
        QVERIFY(
            raw.exec("create table tb_DBInfo (Id CHAR[36] PRIMARY KEY, Code VARCHAR[50], "
                     "Name VARCHAR[255], Version INT, LastModifyDate VARCHAR[10])"));
        QVERIFY(raw.exec(QStringLiteral("insert into tb_DBInfo values ('v', 'LocalCloud', "
                                        "'LocalCloud', %1, '')")
                             .arg(version)));
        // Only version 3 files already have LocalState. The table therefore starts with 18 columns
        // for versions 1 and 2, and with 19 for version 3.
        const QString local = version >= 3 ? QStringLiteral(", LocalState INT") : QString();
        QVERIFY(raw.exec(
            QStringLiteral("create table tb_File (Id CHAR[36] PRIMARY KEY, StorageId CHAR[36], "
                           "RootType INT, FolderId CHAR[36], FolderInnerId VARCHAR[50], FileName "
                           "VARCHAR[255], FileSize INT, FileExt VARCHAR[255], FileHash CHAR[40], "
                           "VersionNo INT, LocalPath VARCHAT[255], LastModifyDate DATETIME, "
                           "LastModifyPersonId CHAR[36], CreateDate DATETIME, CreatePersonId "
                           "CHAR[36], FileIcon BLOB, ItemStatus INT%1, TrasnmisionId CHAR[36])")
                .arg(local)));
        const QString localValue = version >= 3 ? QStringLiteral(", 3") : QString();
        const QString localColumn = version >= 3 ? QStringLiteral(", LocalState") : QString();
        // The doubled quote stores the id a'1, so the upgrade has to carry a quote inside a value
        // unharmed.
        QVERIFY(raw.exec(QStringLiteral("insert into tb_File (Id, StorageId, FolderId, FileName, "
                                        "FileSize, FileHash, ItemStatus%1) values ('a''1', 's', "
                                        "'f', 'plan.txt', 12, 'h1', 0%2)")
                             .arg(localColumn, localValue)));
        // This row leaves FileHash and ItemStatus null, so the upgrade must also keep rows with
        // gaps.
        QVERIFY(raw.exec(QStringLiteral("insert into tb_File (Id, StorageId, FolderId, FileName, "
                                        "FileSize%1) values ('b', 's', 'f', 'b.doc', 7%2)")
                             .arg(localColumn, localValue)));
    }
    QVERIFY(m_db->open(folder));
    const QJsonArray rows = m_db->loadFiles(QStringLiteral("f")).value("Rows").toArray();
    QCOMPARE(rows.size(), 2);
    // Ordered by file name: "b.doc" first.
    QCOMPARE(rows.at(0).toObject().value("Id").toString(), QStringLiteral("b"));
    const QJsonObject a = rows.at(1).toObject();
    QCOMPARE(a.value("Id").toString(), QStringLiteral("a'1"));
    QCOMPARE(a.value("FileName").toString(), QStringLiteral("plan.txt"));
    QCOMPARE(a.value("FileSize").toInt(), 12);
    QCOMPARE(a.value("FileHash").toString(), QStringLiteral("h1"));
    if (version >= 3)
        QCOMPARE(a.value("LocalState").toInt(), 3);
    m_db->close();
    RawDb raw(dbFile(folder));
    // The stored version must move as well; otherwise the next open would take the file for an old
    // one again.
    QCOMPARE(raw.count("select Version from tb_DBInfo"), 4);
    // Every start ends at the same width: 18 + LocalState + FileSource, FileUrl and FilePreview =
    // 22, or 19 + 3 = 22 from version 3.
    QCOMPARE(raw.count("select count(*) from pragma_table_info('tb_File')"), 22);
    QCOMPARE(raw.count("select count(*) from tb_File where FileSource is null and FileUrl is null "
                       "and FilePreview is null"),
             2);
    // From version 3 both rows keep their value 3, so none is null. From older versions the column
    // is new and null in both rows.
    QCOMPARE(raw.count("select count(*) from tb_File where LocalState is null"),
             version >= 3 ? 0 : 2);
}

void TstCloudCache::subtreeDelete_data()
{
    // The quote row repeats the whole test with ids and level codes that would break SQL text
    // built without escaping.
    QTest::addColumn<QString>("q");  // put into every id
    QTest::newRow("plain") << "";
    QTest::newRow("quote in every id") << "'";
}

// Two levels below the folder go with it; siblings and another storage stay.
void TstCloudCache::subtreeDelete()
{
    QFETCH(QString, q);
    // The quote is left out of the folder name, and each data row gets its own cache file.
    const QString folder = QStringLiteral("subtree") + (q.isEmpty() ? "" : "q");
    QVERIFY(openFresh(folder));
    const QString s1 = "s" + q + "1";
    const QString s2 = "s" + q + "2";
    const auto id = [&](const char* name) { return QString::fromLatin1(name) + q; };
    // Codes of B and C begin with A's code, so they lie below A. D has another code, and E's "0"
    // is itself the beginning of A's, which catches a prefix test made the wrong way round. X has
    // the same code as B but belongs to the other storage.
    const QList<QJsonObject> folders{folderRow(id("A"), s1, "001" + q),
                                     folderRow(id("B"), s1, "001" + q + "001"),
                                     folderRow(id("C"), s1, "001" + q + "001001"),
                                     folderRow(id("D"), s1, "002"),
                                     folderRow(id("E"), s1, "0"),
                                     folderRow(id("X"), s2, "001" + q + "001")};
    for (const QJsonObject& row : folders)
        QCOMPARE(m_db->saveFolder(row), 0);
    // One file per folder, so the files left afterwards show which folders were cleared.
    for (const char* f : {"A", "B", "C", "D", "E", "X"})
        QCOMPARE(m_db->saveFile(fileRow(id(f) + "-file", id(f), f[0] == 'X' ? s2 : s1)), 0);
    QCOMPARE(m_db->saveStorage({{"Id", s1}, {"RecordState", 4}}), 0);
    QCOMPARE(m_db->saveStorage({{"Id", s2}, {"RecordState", 4}}), 0);
    {
        RawDb raw(dbFile(folder));
        // Shares hang on the deleted folder, on one two levels down, on a sibling and on the other
        // storage's folder.
        for (const char* f : {"A", "C", "D", "X"})
            QVERIFY(raw.exec(
                QStringLiteral("insert into tb_FolderShare (Id, StorageId, FolderId) "
                               "values (%1, %2, %3)")
                    .arg(quoted(id(f) + "-share"), quoted(f[0] == 'X' ? s2 : s1), quoted(id(f)))));
    }
    QCOMPARE(m_db->deleteFolder(id("A")), 0);
    // Removing a single file must leave its folder D and that folder's share in place, as the next
    // checks show.
    QCOMPARE(m_db->deleteFile(id("D") + "-file"), 0);
    {
        RawDb raw(dbFile(folder));
        QCOMPARE(raw.column("select Id from tb_Folder"), (QStringList{id("D"), id("E"), id("X")}));
        QCOMPARE(raw.column("select Id from tb_File"),
                 (QStringList{id("E") + "-file", id("X") + "-file"}));
        QCOMPARE(raw.column("select Id from tb_FolderShare"),
                 (QStringList{id("D") + "-share", id("X") + "-share"}));
    }
    // With the second storage go X and its share; D's share is the one that remains.
    QCOMPARE(m_db->deleteStorage(s2), 0);
    RawDb raw(dbFile(folder));
    QCOMPARE(raw.column("select Id from tb_Storage"), QStringList{s1});
    QCOMPARE(raw.column("select Id from tb_Folder"), (QStringList{id("D"), id("E")}));
    QCOMPARE(raw.count("select count(*) from tb_FolderShare"), 1);
}

// The write and delete calls return 0 on success and -1 when refused or failed. The loads signal
// failure with an empty object, so a successful load without rows still has to contain something.
void TstCloudCache::emptyAndFailedCalls()
{
    QVERIFY(openFresh(QStringLiteral("calls")));
    QCOMPARE(m_db->saveFolder({}), -1);
    QCOMPARE(m_db->saveFile({}), -1);
    QCOMPARE(m_db->saveStorage({}), -1);
    QCOMPARE(m_db->deleteFolder({}), -1);
    QCOMPARE(m_db->deleteFile({}), -1);
    QCOMPARE(m_db->deleteStorage({}), -1);
    // A well-formed id that matches no folder counts as a failure too, not as nothing to do.
    QCOMPARE(m_db->deleteFolder(QStringLiteral("unknown")), -1);
    QVERIFY(!m_db->loadFiles(QStringLiteral("none")).isEmpty());  // success, no rows
    QCOMPARE(m_db->loadFiles(QStringLiteral("none")).value("Rows").toArray().size(), 0);
    // A user folder must be a single plain name; these two would lead to a directory elsewhere or
    // one level deeper.
    QVERIFY(!m_db->open(QStringLiteral("..")));
    QVERIFY(!m_db->open(QStringLiteral("a/b")));
    // A statement that fails says so.
    {
        RawDb raw(dbFile("calls"));
        QVERIFY(raw.exec("drop table tb_File"));
    }
    QCOMPARE(m_db->deleteFile(QStringLiteral("x")), -1);
    // Deleting a storage depends on tb_File as well, so it has to report the missing table.
    QCOMPARE(m_db->deleteStorage(QStringLiteral("x")), -1);
    // From here no file is open: a write returns -1 and a load gives an empty object.
    m_db->close();
    QCOMPARE(m_db->saveFile(fileRow("f", "d", "s")), -1);
    QVERIFY(m_db->loadStorage(QStringLiteral("u"), 1).isEmpty());
    QDir(QFileInfo(dbFile("calls")).absolutePath()).removeRecursively();
}

// The same file is saved, deleted and saved again, so the end state depends on the order. Run in
// sequence it leaves one row named "again"; with the delete last there would be none, and with the
// first save last the name would be "first".
void TstCloudCache::requestsInOrder()
{
    QVERIFY(openFresh(QStringLiteral("order")));
    VCloudFlow* flow = VCloudFlow::instance();
    QSignalSpy saved(flow, &VCloudFlow::saveFinished);
    QJsonObject first = fileRow("f", "d", "s");
    first.insert("FileName", "first");
    flow->saveFile(first);
    flow->saveFolder(folderRow("d", "s", "001"));
    flow->deleteLocalFile(QStringLiteral("f"));
    QJsonObject again = fileRow("f", "d", "s");
    again.insert("FileName", "again");
    flow->saveFile(again);
    // The quote in the user id must survive both this write and the lookup by user below.
    flow->saveStorage({{"Id", "s"}, {"UserId", "u'1"}, {"StorageType", 1}, {"RecordState", 4}});
    flow->saveFile({});  // nothing queued
    QVERIFY(waitSaved(saved, 5));
    QCOMPARE(saved.count(), 5);
    const QJsonArray files = m_db->loadFiles(QStringLiteral("d")).value("Rows").toArray();
    QCOMPARE(files.size(), 1);
    QCOMPARE(files.at(0).toObject().value("FileName").toString(), QStringLiteral("again"));
    QCOMPARE(m_db->loadStorage(QStringLiteral("u'1"), 1).value("Id").toString(),
             QStringLiteral("s"));
    QCOMPARE(m_db->loadCatalogs(QStringLiteral("s")).value("Rows").toArray().size(), 1);
    // A row without "ItemType" but with "FileName" is a file; without both a folder.
    flow->saveItem({{"Id", "g"}, {"FileName", "g"}, {"FolderId", "d"}, {"RecordState", 4}});
    flow->saveItem({{"Id", "e"}, {"StorageId", "s"}, {"LevelCode", "002"}, {"RecordState", 4}});
    // The spy still holds the first five answers, so seven means both saveItem() calls are done.
    QVERIFY(waitSaved(saved, 7));
    // Files "f" and "g" are now in folder "d", and the catalog holds folders "d" and "e".
    QCOMPARE(m_db->loadFiles(QStringLiteral("d")).value("Rows").toArray().size(), 2);
    QCOMPARE(m_db->loadCatalogs(QStringLiteral("s")).value("Rows").toArray().size(), 2);
}

// A batch goes strictly by ItemType: 1 is written as a folder, 2 as a file, and the rest is passed
// over. The untyped row has a FileName and is still skipped, whereas saveItem() would take it for
// a file.
void TstCloudCache::batchSkipsOtherTypes()
{
    QVERIFY(openFresh(QStringLiteral("batch")));
    VCloudFlow* flow = VCloudFlow::instance();
    QSignalSpy saved(flow, &VCloudFlow::saveFinished);
    QJsonObject other = fileRow("o", "d", "s");
    other.insert("ItemType", 3);
    QJsonObject untyped = fileRow("u", "d", "s");
    untyped.remove("ItemType");
    SaveData batch;
    batch.type = 6;
    batch.data = {
        {"Rows", QJsonArray{folderRow("d", "s", "001"), fileRow("f", "d", "s"), other, untyped}}};
    // The request signal is emitted directly with a hand-made batch. All four rows are covered by
    // one answer.
    emit flow->saveOperate(batch);
    QVERIFY(waitSaved(saved, 1));
    QCOMPARE(m_db->loadCatalogs(QStringLiteral("s")).value("Rows").toArray().size(), 1);
    const QJsonArray files = m_db->loadFiles(QStringLiteral("d")).value("Rows").toArray();
    QCOMPARE(files.size(), 1);
    QCOMPARE(files.at(0).toObject().value("Id").toString(), QStringLiteral("f"));
}

// Answer rows go in one write per kind; a row the cache refuses costs only
// itself, and the rows are not carried back with the answer.
void TstCloudCache::answerRowsTogether()
{
    QVERIFY(openFresh(QStringLiteral("answer")));
    VCloudFlow* flow = VCloudFlow::instance();
    QSignalSpy saved(flow, &VCloudFlow::saveFinished);
    QJsonObject unmarked = fileRow("g", "d", "s");
    unmarked.remove("RecordState");
    // Each entry is a row, its kind (1 folder, 2 file) and a state. The rows given -1 carry
    // RecordState 4 themselves, "bad" has its own 4 overruled by 9, and the unmarked row gets its
    // state only from the entry.
    flow->saveRows({{folderRow("d", "s", "001"), 1, -1},
                    {fileRow("f", "d", "s"), 2, -1},
                    {fileRow("bad", "d", "s"), 2, 9},  // no statement for this state
                    {unmarked, 2, 4}});
    // Four rows, one answer: the refused row is named in failedIds instead of failing the others.
    QVERIFY(waitSaved(saved, 1));
    const SaveData answer = saved.first().at(0).value<SaveData>();
    QCOMPARE(answer.type, 7);
    QCOMPARE(answer.failedIds, QStringList{"bad"});
    QVERIFY(answer.rows.isEmpty());
    RawDb raw(dbFile("answer"));
    QCOMPARE(raw.column("select Id from tb_Folder"), QStringList{"d"});
    QCOMPARE(raw.column("select Id from tb_File"), (QStringList{"f", "g"}));

    // Read back a page at a time, in the table's order (a row written again goes
    // last), each file once.
    flow->saveRows({{fileRow("a'3", "d", "s"), 2, -1}, {fileRow("f", "d", "s"), 2, -1}});
    QVERIFY(waitSaved(saved, 2));
    QStringList paged;
    // Three files in pages of two: offset 0 gives "g" and "a'3", offset 2 gives "f", and offset 4
    // gives an empty page.
    for (int offset = 0; offset < 6; offset += 2) {
        const QJsonArray page = m_db->loadFilePage("d", offset, 2).value("Rows").toArray();
        QVERIFY(page.size() <= 2);
        for (const QJsonValue& row : page)
            paged << row.toObject().value("Id").toString();
    }
    QCOMPARE(paged, (QStringList{"g", "a'3", "f"}));
}

void TstCloudCache::pendingSaveCount_data()
{
    QTest::addColumn<bool>("storageChanged");
    QTest::addColumn<QString>("items");  // f: changed file, F: changed own folder,
                                         // S: changed folder shared to the user,
                                         // l/L: changed file with localState 1/2
    QTest::addColumn<int>("expected");
    QTest::newRow("storage and file") << true << "f" << 2;
    QTest::newRow("file only") << false << "f" << 1;
    QTest::newRow("nothing") << false << "" << 0;
    QTest::newRow("storage only") << true << "" << 1;
    QTest::newRow("local drafts never count") << false << "lL" << 0;
    QTest::newRow("own folder") << false << "F" << 1;
    QTest::newRow("shared folder is never written") << true << "S" << 1;
}

// The count is of writes to expect, not of changed nodes marked in the tree. A changed storage
// adds its own write; local drafts and shared folders add none even with a record state set.
void TstCloudCache::pendingSaveCount()
{
    QFETCH(bool, storageChanged);
    QFETCH(QString, items);
    QFETCH(int, expected);
    VCloudStorage storage;
    storage.setup(&m_user, nullptr);
    storage.fillStorageInfo({{"Id", "s"}});
    storage.loadRoot({{"Id", "root"}, {"FolderType", 2}});
    // Clears the root's own state so that only the nodes added below can count as changed items.
    storage.root()->setRecordState(0);
    storage.setRecordState(storageChanged ? 2 : 0);
    int n = 0;
    for (const QChar c : items) {
        // Numbered ids keep the items apart when a row has several, as "lL" has.
        const QString id = QStringLiteral("i%1").arg(n++);
        if (c == 'F' || c == 'S') {
            VCloudFolder* f = storage.root()->addFolderFromJson({{"Id", id}, {"FolderName", id}});
            f->setFolderState(c == 'S' ? 3 : 0);
            f->setRecordState(2);
        } else {
            VCloudFile* f = storage.root()->addFileFromJson({{"Id", id}, {"FileName", id}}, false);
            f->setLocalState(c == 'l' ? 1 : (c == 'L' ? 2 : 0));
            f->setRecordState(2);
        }
    }
    QCOMPARE(VCloudFlow::instance()->pendingSaveCount(&storage), expected);
}

// A write that fails leaves its nodes pending, so the next save writes them.
void TstCloudCache::failedWriteStaysPending()
{
    VCloudFlow* flow = VCloudFlow::instance();
    QSignalSpy saved(flow, &VCloudFlow::saveFinished);
    VCloudStorage storage;
    storage.setup(&m_user, nullptr);
    storage.fillStorageInfo({{"Id", "s"}, {"UserId", "u"}});
    storage.loadRoot({{"Id", "root"}, {"FolderType", 2}});
    VCloudFolder* folder = storage.root()->addFolderFromJson({{"Id", "d"}, {"FolderName", "D"}});
    folder->setRecordState(1);
    VCloudFile* file = storage.root()->addFileFromJson({{"Id", "f"}, {"FileName", "F"}}, false);
    file->setRecordState(1);
    // Distinct values, 4 here and 1 on the nodes, show below that a failure restores the old state
    // and not some general mark.
    storage.setRecordState(4);

    m_db->close();  // every write now fails
    flow->saveStorageTree(&storage);
    // The state is cleared as soon as the write is queued, before its outcome is known. A failed
    // answer then has to put it back.
    QCOMPARE(file->recordState(), 0);
    // Three nodes are pending, yet two answers settle them all.
    QVERIFY(waitSaved(saved, 2));
    QCOMPARE(file->recordState(), 1);
    QCOMPARE(folder->recordState(), 1);
    QCOMPARE(storage.recordState(), 4);

    QDir(QFileInfo(dbFile("failed")).absolutePath()).removeRecursively();
    QVERIFY(m_db->open(QStringLiteral("failed")));
    // Without this the two failed answers would already satisfy the next wait.
    saved.clear();
    // Nothing was marked again in between; the restored states alone make this save write the
    // nodes.
    flow->saveStorageTree(&storage);
    QVERIFY(waitSaved(saved, 2));
    QCOMPARE(file->recordState(), 0);
    QCOMPARE(storage.recordState(), 0);
    QCOMPARE(m_db->loadFiles(QStringLiteral("root")).value("Rows").toArray().size(), 1);
    QCOMPARE(m_db->loadStorage(QStringLiteral("u"), 1).value("Id").toString(), QStringLiteral("s"));
}

// The GUI thread reads while the save thread writes; both go through one lock.
void TstCloudCache::loadsWhileSaving()
{
    QVERIFY(openFresh(QStringLiteral("busy")));
    VCloudFlow* flow = VCloudFlow::instance();
    QSignalSpy saved(flow, &VCloudFlow::saveFinished);
    const int total = 300;
    for (int i = 0; i < total; ++i)
        flow->saveFile(fileRow(QStringLiteral("f%1").arg(i), "d", "s"));
    int last = 0;
    int loads = 0;
    QElapsedTimer timer;
    timer.start();
    while (last < total && timer.elapsed() < scaledMs(60000)) {
        const QJsonObject data = m_db->loadFiles(QStringLiteral("d"));
        // A failed load would lack "Rows", so a read that meets a write has to wait for it and not
        // give up.
        QVERIFY(data.contains("Rows"));
        const int now = data.value("Rows").toArray().size();
        // Rows are only added here, so a smaller count would mean that a read missed rows already
        // written.
        QVERIFY(now >= last);
        last = now;
        ++loads;
        // Leaves the store's lock to the save thread now and then.
        QTest::qWait(5);
    }
    QCOMPARE(last, total);
    // More than one load means the first did not yet see all 300 rows, so reading and writing did
    // overlap.
    QVERIFY(loads > 1);
    // A row can be visible before its answer arrives. Waiting for the rest keeps these answers out
    // of the next test.
    QVERIFY(waitSaved(saved, total));
}

// A second init must not leave two workers listening: each would answer both requests, giving four
// answers instead of two.
void TstCloudCache::secondInitOneWorker()
{
    QVERIFY(openFresh(QStringLiteral("reinit")));
    VCloudFlow* flow = VCloudFlow::instance();
    flow->init(&m_user, nullptr, m_db, nullptr);
    QSignalSpy saved(flow, &VCloudFlow::saveFinished);
    flow->saveFile(fileRow("f", "d", "s"));
    flow->saveFolder(folderRow("d", "s", "001"));
    QVERIFY(waitSaved(saved, 2));
    // waitSaved() returns at the second answer, so surplus ones need this extra time to show up.
    QTest::qWait(100);
    QCOMPARE(saved.count(), 2);
}

void TstCloudCache::tearDownWaits()
{
    QVERIFY(openFresh(QStringLiteral("teardown")));
    VCloudFlow* flow = VCloudFlow::instance();
    VCloudStorage storage;
    storage.setup(&m_user, nullptr);
    storage.fillStorageInfo({{"Id", "s"}, {"UserId", "u"}});
    storage.loadRoot({{"Id", "root"}, {"FolderType", 2}});
    VCloudFile* file = storage.root()->addFileFromJson({{"Id", "f"}, {"FileName", "F"}}, false);
    file->setRecordState(1);
    storage.setRecordState(4);
    QCOMPARE(flow->pendingSaveCount(&storage), 2);
    // True means the writes were answered within the bound, so the row can be read at once without
    // waiting on a spy.
    QVERIFY(flow->saveStorageTreeAndWait(&storage, 5000));
    QCOMPARE(m_db->loadFiles(QStringLiteral("root")).value("Rows").toArray().size(), 1);
    // Only a folder that is never written is pending: no wait at all.
    VCloudFolder* shared = storage.root()->addFolderFromJson({{"Id", "d"}, {"FolderName", "D"}});
    shared->setFolderState(3);
    shared->setRecordState(2);
    QElapsedTimer timer;
    timer.start();
    // Waiting for an answer that cannot come would use up the full 60 s; the check below allows
    // less than half of that.
    QVERIFY(flow->saveStorageTreeAndWait(&storage, 60000));
    QVERIFY(timer.elapsed() < 30000);
    // The shared folder's mark is cleared although nothing is written for it, so it does not stay
    // pending.
    QCOMPARE(shared->recordState(), 0);
}

// A write slower than the bound: ending the thread drops the writes not begun
// (their nodes stay pending), waits for the one under way (written whole) and
// returns; a new init saves again.
void TstCloudCache::endWithSlowWrite()
{
    QVERIFY(openFresh(QStringLiteral("slowend")));
    VCloudFlow* flow = VCloudFlow::instance();
    // The answers to this test's writes only (those of earlier tests may still come).
    QList<SaveData> answers;
    // Declared after the list, so it is destroyed first, and its end cuts the connection before
    // the captured list goes. As the receiver it also makes the lambda run in this thread.
    QObject context;
    connect(flow, &VCloudFlow::saveFinished, &context, [&answers](SaveData data) {
        // A batch answer carries its rows under "Rows", a single write has the id at the top
        // level.
        const QJsonArray rows = data.data.value("Rows").toArray();
        const QString id = rows.isEmpty() ? data.data.value("Id").toString()
                                          : rows.first().toObject().value("Id").toString();
        if (id == "inflight" || id == "behind")
            answers << data;
    });
    VCloudStorage storage;
    storage.setup(&m_user, nullptr);
    storage.fillStorageInfo({{"Id", "s"}, {"UserId", "u"}});
    storage.loadRoot({{"Id", "root"}, {"FolderType", 2}});
    // With root and storage unmarked, "behind" is the only node left to save.
    storage.root()->setRecordState(0);
    storage.setRecordState(0);
    VCloudFile* file =
        storage.root()->addFileFromJson({{"Id", "behind"}, {"FileName", "B"}}, false);
    file->setRecordState(1);
    {
        SqliteLock lock(dbFile("slowend"), 400);
        QVERIFY(lock.waitLocked());
        // The bound is static and so outlives this test. It is set back right after the call,
        // since cleanupTestCase() counts on 5 s.
        VCloudFlow::setThreadWaitBound(100);
        flow->saveFile(fileRow("inflight", "root", "s"));
        // Gives the thread time to begin the first write and block on the lock. Without the pause
        // that write might not have begun and would be dropped like the second.
        QTest::qWait(100);
        QVERIFY(answers.isEmpty());  // the write waits for the lock
        flow->saveChangedItems(&storage);
        QCOMPARE(file->recordState(), 0);

        QElapsedTimer timer;
        timer.start();
        // False reports that the bound was exceeded, although the call still stays until the write
        // under way is finished.
        QVERIFY(!flow->endSaveThread());
        VCloudFlow::setThreadWaitBound(5000);
        QVERIFY2(timer.elapsed() < scaledMs(3000), qPrintable(QString::number(timer.elapsed())));
        QVERIFY(lock.released());  // the thread did not outlive the call
    }
    RawDb raw(dbFile("slowend"));
    QCOMPARE(raw.column("select Id from tb_File"), QStringList{"inflight"});
    // The answers reach the lambda through the event loop, which did not run during the blocking
    // call, hence the retrying compare.
    QTRY_COMPARE(answers.size(), 2);
    QVERIFY(answers.at(0).failedIds.isEmpty());
    // A dropped write is answered like a failed one, and that is what restores the file's record
    // state to 1.
    QCOMPARE(answers.at(1).failedIds, QStringList{"behind"});
    QCOMPARE(file->recordState(), 1);

    // Saving works again only after a new init; the file is still pending and needs no new mark.
    flow->init(&m_user, nullptr, m_db, nullptr);
    flow->saveChangedItems(&storage);
    QTRY_COMPARE(answers.size(), 3);
    // "behind" was written later but comes first: the list follows the ids, not the order of
    // writing.
    QCOMPARE(raw.column("select Id from tb_File"), (QStringList{"behind", "inflight"}));
}

// The generated main provides the application object that the event loop and queued signals need.
QTEST_MAIN(TstCloudCache)
#include "tst_cloudcache.moc"
