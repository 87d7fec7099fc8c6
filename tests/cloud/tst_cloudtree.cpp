/*
 * Runs a tree of cloud files and folders through Qt Test against a real temporary directory, so
 * that the in-memory tree, the storage's id and path maps, the signals sent and the files on disk
 * can be checked against each other. Tests that need a storage build their own Tree, which signs
 * in a user, loads a root and adds nodes through its helpers; comparison, record state and user
 * tests work on bare objects. Disk content is put in place with touch, and a listing taken before
 * and after shows whether anything on disk moved. Signal spies and recorders are attached after
 * the setup, so they count what the tested call sends.
 */
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "../model/SignalRecorder.h"
#include "VCloudFile.h"
#include "VCloudFolder.h"
#include "VCloudStorage.h"
#include "VCloudUser.h"

namespace {
// Fixed dates keep the rows repeatable: day(0) is 1 May 2024 at 08:00 and day(3) is 4 May at the
// same hour.
QDateTime day(int d)
{
    return QDateTime(QDate(2024, 5, 1), QTime(8, 0)).addDays(d);
}

// Creates or overwrites a file. A failed QVERIFY returns from this helper only, so the calling
// test is marked as failed but still runs on.
void touch(const QString& path, const QByteArray& content = "x")
{
    // QFile::open does not create missing folders, so the parent path has to exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Every file below a folder, relative to it.
QStringList listTree(const QString& root)
{
    QStringList out;
    // Folders are listed as well as files, and hidden entries too, so a stray empty folder or dot
    // file also shows up as a difference.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(root).relativeFilePath(it.next());
    // QDirIterator promises no order; sorting makes two listings comparable with a plain equality
    // check.
    out.sort();
    return out;
}
}  // namespace

// A storage whose cache root is a temporary folder, with a signed-in user "alice".
struct Tree
{
    // Members are destroyed in reverse order, so the storage goes first, while the user it points
    // to and the directory on disk still exist. Keep dir and user declared ahead of storage.
    QTemporaryDir dir;
    VCloudUser user;
    VCloudStorage storage;
    VCloudFolder* root;

    Tree()
    {
        user.setId(QStringLiteral("u-alice"));
        user.setAccount(QStringLiteral("alice"));
        storage.setup(&user, nullptr);
        storage.setCacheRoot(dir.path() + QStringLiteral("/cache"));
        storage.setState(1);
        storage.loadRoot(QJsonObject{{"Id", "root"}, {"FolderType", 2}, {"FolderName", "root"}});
        root = storage.root();
    }

    // The user's tree lies in a folder named after the account below the cache root, so a file
    // "a.txt" directly under the root maps to <dir>/cache/alice/a.txt.
    QString rootPath() const { return dir.path() + QStringLiteral("/cache/alice"); }

    // Adds a folder that its parent then holds. Type 99 is an ordinary folder that sorts by name;
    // the tests pass types such as 5 or 7 for system folders. Id, name and type are set before
    // addFolder, because the insert position depends on name and type.
    VCloudFolder* folder(VCloudFolder* parent, const QString& id, const QString& name,
                         int type = 99)
    {
        auto* f = new VCloudFolder(&storage, parent, 1);
        f->setId(id);
        f->setName(name);
        f->setFolderType(type);
        parent->addFolder(f);
        return f;
    }
    // Adds a file the same way. The extension comes from the text behind the last dot, so "a.txt"
    // gets "txt" and "readme" gets an empty one.
    VCloudFile* file(VCloudFolder* parent, const QString& id, const QString& name)
    {
        auto* f = new VCloudFile(&storage, parent);
        f->setId(id);
        f->setName(name);
        f->setExt(QFileInfo(name).suffix());
        parent->addFile(f);
        return f;
    }
};

// Qt Test runs each private slot as a test, except that a slot ending in _data only supplies rows:
// the slot of the same name then runs once per row and reads the values with QFETCH.
class TstCloudTree : public QObject
{
    Q_OBJECT
private slots:
    void compareTable_data();
    void compareTable();
    void insertsMatchStableSort_data();
    void insertsMatchStableSort();
    void systemFolderPlacement();
    void recordStateRule();
    void settersMarkAndSort();
    void uniqueName_data();
    void uniqueName();
    void renameOnDisk();
    void renameFailureRollsBack();
    void renameKeepsSiblingPaths();
    void setIdRekeys();
    void deleteUploadingFile();
    void deleteFolderSignals();
    void addingTellsCountsOnce();
    void deleteCacheRemovesResumeRecord();
    void hostileNames_data();
    void hostileNames();
    void getChildLookups();
    void sortSearchList();
    void downloadProgressFeedsFolder();
    void updateFileInfo();
    void cloudUser();
};

// a is the list element, b the new item.
void TstCloudTree::compareTable_data()
{
    // In this table 2 stands for a file, so a row cannot build a folder of type 2, the type that
    // the Tree root has.
    QTest::addColumn<int>("typeA");  // 2 file, else folder type
    QTest::addColumn<QString>("nameA");
    QTest::addColumn<qint64>("sizeA");
    QTest::addColumn<QString>("extA");
    QTest::addColumn<int>("dayA");
    QTest::addColumn<int>("typeB");
    QTest::addColumn<QString>("nameB");
    QTest::addColumn<qint64>("sizeB");
    QTest::addColumn<QString>("extB");
    QTest::addColumn<int>("dayB");
    // 1 orders by name, 2 by size, 3 by extension and 4 by time.
    QTest::addColumn<int>("field");
    // 0 is ascending, 1 descending.
    QTest::addColumn<int>("mode");
    // Negative keeps a in front of b, positive puts b in front, and 0 leaves them equal.
    QTest::addColumn<int>("expected");  // sign

    QTest::newRow("system b behind")
        << 99 << "a" << 0LL << "" << 0 << 5 << "b" << 0LL << "" << 0 << 1 << 0 << -1;
    // A system folder goes behind files too, not just behind ordinary folders.
    QTest::newRow("system a behind")
        << 5 << "a" << 0LL << "" << 0 << 2 << "b" << 0LL << "" << 0 << 1 << 0 << 1;
    QTest::newRow("system desc stays behind")
        << 2 << "b" << 0LL << "" << 0 << 99 << "a" << 0LL << "" << 0 << 1 << 1 << -1;
    // The names z and a play no part between two system folders, so the comparison alone does not
    // settle their order.
    QTest::newRow("two system folders equal")
        << 4 << "z" << 0LL << "" << 0 << 5 << "a" << 0LL << "" << 0 << 1 << 0 << 0;
    // Kind is compared before name: the file z goes behind the folder a, and would do so whatever
    // the two were called.
    QTest::newRow("folder before file")
        << 2 << "z" << 0LL << "" << 0 << 99 << "a" << 0LL << "" << 0 << 1 << 0 << 1;
    QTest::newRow("file after folder desc")
        << 2 << "a" << 0LL << "" << 0 << 99 << "z" << 0LL << "" << 0 << 1 << 1 << -1;
    QTest::newRow("name") << 2 << "b.txt" << 0LL << "txt" << 0 << 2 << "a.txt" << 0LL << "txt" << 0
                          << 1 << 0 << 1;
    QTest::newRow("name desc") << 2 << "b.txt" << 0LL << "txt" << 0 << 2 << "a.txt" << 0LL << "txt"
                               << 0 << 1 << 1 << -1;
    // Equal names fall back to the date, earlier first: a is from day 3 and b from day 1, so b
    // goes in front.
    QTest::newRow("equal name older b")
        << 2 << "a" << 0LL << "" << 3 << 2 << "a" << 0LL << "" << 1 << 1 << 0 << 1;
    QTest::newRow("equal name same day")
        << 2 << "a" << 0LL << "" << 3 << 2 << "a" << 0LL << "" << 3 << 1 << 0 << 0;
    // The difference is 3221224448, which turns negative when cut to a 32-bit int. A comparison
    // that returned the plain difference as int would therefore put the 3 GiB file first.
    QTest::newRow("size 3GiB vs 1KiB")
        << 2 << "a" << 3221225472LL << "" << 0 << 2 << "b" << 1024LL << "" << 0 << 2 << 0 << 1;
    // Equal sizes fall back to the name, so b.size == a.size still gives a definite order.
    QTest::newRow("size equal by name")
        << 2 << "b" << 5LL << "" << 0 << 2 << "a" << 5LL << "" << 0 << 2 << 0 << 1;
    QTest::newRow("size folders by name")
        << 99 << "a" << 0LL << "" << 0 << 99 << "b" << 0LL << "" << 0 << 2 << 0 << -1;
    // DOC and doc count as the same extension, so the names decide and a.DOC stays in front of
    // b.doc.
    QTest::newRow("ext without case")
        << 2 << "a.DOC" << 0LL << "DOC" << 0 << 2 << "b.doc" << 0LL << "doc" << 0 << 3 << 0 << -1;
    QTest::newRow("ext order") << 2 << "a.txt" << 0LL << "txt" << 0 << 2 << "b.PDF" << 0LL << "PDF"
                               << 0 << 3 << 0 << 1;
    // The earlier date wins although its name z would sort last.
    QTest::newRow("time earlier first")
        << 2 << "z" << 0LL << "" << 1 << 2 << "a" << 0LL << "" << 2 << 4 << 0 << -1;
    QTest::newRow("time desc") << 2 << "z" << 0LL << "" << 1 << 2 << "a" << 0LL << "" << 2 << 4 << 1
                               << 1;
}

void TstCloudTree::compareTable()
{
    QFETCH(int, typeA);
    QFETCH(QString, nameA);
    QFETCH(qint64, sizeA);
    QFETCH(QString, extA);
    QFETCH(int, dayA);
    QFETCH(int, typeB);
    QFETCH(QString, nameB);
    QFETCH(qint64, sizeB);
    QFETCH(QString, extB);
    QFETCH(int, dayB);
    QFETCH(int, field);
    QFETCH(int, mode);
    QFETCH(int, expected);
    // Builds an item without storage or parent, so the result rests on the item's own values. Both
    // dates get the same day, which means a row does not depend on which of them is compared. Size
    // and extension are dropped for folders.
    const auto make = [](int type, const QString& name, qint64 size, const QString& ext,
                         int d) -> VCloudItem* {
        if (type == 2) {
            auto* f = new VCloudFile(nullptr, nullptr);
            f->setName(name);
            f->setSize(size);
            f->setExt(ext);
            f->setLastModifyDate(day(d));
            f->setCreateDate(day(d));
            return f;
        }
        auto* f = new VCloudFolder(nullptr, nullptr, 1);
        f->setName(name);
        f->setFolderType(type);
        f->setLastModifyDate(day(d));
        f->setCreateDate(day(d));
        return f;
    };
    // A failing QCOMPARE returns from the test at once; the scoped pointers free both items on
    // that path as well.
    QScopedPointer<VCloudItem> a(make(typeA, nameA, sizeA, extA, dayA));
    QScopedPointer<VCloudItem> b(make(typeB, nameB, sizeB, extB, dayB));
    const int r = VCloudFolder::compareItems(a.data(), b.data(), field, mode);
    // compareItems promises a sign and no particular size, so the result is reduced to -1, 0 or 1
    // before it is compared.
    QCOMPARE(r < 0 ? -1 : (r > 0 ? 1 : 0), expected);
}

void TstCloudTree::insertsMatchStableSort_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("mode");
    // Four fields in two directions give eight rows, each run with its own random sequence.
    for (int field = 1; field <= 4; ++field)
        for (int mode = 0; mode <= 1; ++mode)
            QTest::addRow("field %d mode %d", field, mode) << field << mode;
}

// Inserts in random order, half of them before the order changes: the childs list
// always matches a stable sort under the folder's order, and the files and folders
// lists the ascending name order.
void TstCloudTree::insertsMatchStableSort()
{
    QFETCH(int, field);
    QFETCH(int, mode);
    Tree t;
    VCloudFolder* f = t.folder(t.root, QStringLiteral("f"), QStringLiteral("F"));
    // The seed depends on the row alone, for example 1021 for field 2 and mode 1, so a failing row
    // fails again with the same items.
    QRandomGenerator rng(1000 + field * 10 + mode);
    const QStringList exts{QStringLiteral("txt"), QStringLiteral("TXT"), QStringLiteral("Doc"),
                           QStringLiteral("doc"), QStringLiteral("png")};
    const QStringList names{QStringLiteral("alpha"), QStringLiteral("Beta"), QStringLiteral("项目"),
                            QStringLiteral("gamma"), QStringLiteral("_x"),   QStringLiteral("10")};
    for (int i = 0; i < 60; ++i) {
        // The first 30 items go in under the folder's initial order. sortChilds then reorders
        // them, and the other 30 have to find their place in the new order.
        if (i == 30)
            f->sortChilds(field, mode);
        // Six names with four digits give 24 combinations for 60 items, so equal names are certain
        // and the fallback comparisons get used.
        const QString name = names.at(rng.bounded(names.size())) + QString::number(rng.bounded(4));
        if (rng.bounded(3) == 0) {
            auto* sub = new VCloudFolder(&t.storage, f, 1);
            sub->setId(QStringLiteral("d%1").arg(i));
            sub->setName(name);
            sub->setCreateDate(day(rng.bounded(5)));
            sub->setLastModifyDate(day(rng.bounded(5)));
            f->addFolder(sub);
        } else {
            auto* file = new VCloudFile(&t.storage, f);
            file->setId(QStringLiteral("f%1").arg(i));
            const QString ext = exts.at(rng.bounded(exts.size()));
            file->setName(name + QLatin1Char('.') + ext);
            file->setExt(ext);
            // Just four sizes, 0 to 3000, so many files tie on size. All sort values are set
            // before addFile, which places the file by them.
            file->setSize(rng.bounded(4) * 1000);
            file->setCreateDate(day(rng.bounded(5)));
            file->setLastModifyDate(day(rng.bounded(5)));
            f->addFile(file);
        }
    }
    // Tests neighbours: each item must compare as less than or equal to the next, so tied items
    // may stand in either order. A failure inside the lambda returns from the lambda, not from the
    // test.
    const auto check = [&](const QList<VCloudItem*>& list, int fld, int md) {
        QList<VCloudItem*> sorted = list;
        std::stable_sort(sorted.begin(), sorted.end(), [&](VCloudItem* a, VCloudItem* b) {
            return VCloudFolder::compareItems(a, b, fld, md) < 0;
        });
        for (int i = 0; i + 1 < list.size(); ++i)
            QVERIFY2(
                VCloudFolder::compareItems(list.at(i), list.at(i + 1), fld, md) <= 0,
                qPrintable(list.at(i)->name() + QStringLiteral(" / ") + list.at(i + 1)->name()));
        QCOMPARE(QSet<VCloudItem*>(list.begin(), list.end()),
                 QSet<VCloudItem*>(sorted.begin(), sorted.end()));
    };
    check(f->childList(), field, mode);
    QList<VCloudItem*> files(f->fileList().begin(), f->fileList().end());
    // The order passed here is fixed at ascending name: sortChilds changes the childs list but
    // leaves the files and folders lists in name order.
    check(files, 1, 0);
    QList<VCloudItem*> folders(f->folderList().begin(), f->folderList().end());
    check(folders, 1, 0);
    // A re-sort keeps the same order, so later inserts still meet a sorted list.
    const QList<VCloudItem*> before = f->childList();
    // Compared by sort value and not by pointer, since items that tie may change places in a
    // re-sort.
    f->resortChilds(true);
    for (int i = 0; i < before.size(); ++i)
        QCOMPARE(VCloudFolder::compareItems(before.at(i), f->childList().at(i), field, mode), 0);
    // childCount covers files and folders together, so a lost or doubled insert would show here.
    QCOMPARE(f->childCount(), 60);
}

void TstCloudTree::systemFolderPlacement()
{
    Tree t;
    VCloudFolder* personal = t.folder(t.root, QStringLiteral("p"), QStringLiteral("my"), 3);
    VCloudFolder* company = t.folder(t.root, QStringLiteral("c"), QStringLiteral("co"), 5);
    VCloudFolder* projects = t.folder(t.root, QStringLiteral("pr"), QStringLiteral("pro"), 4);
    // Added as types 3, 5, 4, yet type 4 comes first while the other two keep the order they were
    // added in. compareItems calls types 4 and 5 equal, so the root's order needs a placement rule
    // beyond that comparison.
    QCOMPARE(t.root->folderList(), (QList<VCloudFolder*>{projects, personal, company}));
    QCOMPARE(t.root->childList(), (QList<VCloudItem*>{projects, personal, company}));

    VCloudFolder* f = t.folder(personal, QStringLiteral("f"), QStringLiteral("F"));
    VCloudFolder* a = t.folder(f, QStringLiteral("a"), QStringLiteral("zeta"));
    VCloudFolder* shared = t.folder(f, QStringLiteral("s"), QStringLiteral("aaa"), 7);
    VCloudFolder* b = t.folder(f, QStringLiteral("b"), QStringLiteral("beta"));
    VCloudFile* file = t.file(f, QStringLiteral("x"), QStringLiteral("aaa.txt"));
    // Ordinary folders by name (beta, zeta), then the file, then the type 7 folder, although its
    // name "aaa" would sort first among the folders.
    QCOMPARE(f->childList(), (QList<VCloudItem*>{b, a, file, shared}));
    QCOMPARE(f->folderList(), (QList<VCloudFolder*>{b, a, shared}));
    // Descending: files first, system folders still behind.
    f->sortChilds(1, 1);
    // Descending turns round both the names and the folder-before-file rule, but system folders
    // are left out of the reversal.
    QCOMPARE(f->childList(), (QList<VCloudItem*>{file, a, b, shared}));
}

// Walks through the record states: a new item starts at 1, and neither a request for 2 nor a
// changed value moves it off 1. Once reset to 0, a changed stored value raises it to 2. State 3 is
// kept when 2 is asked for afterwards.
void TstCloudTree::recordStateRule()
{
    VCloudFile f(nullptr, nullptr);
    QCOMPARE(f.recordState(), 1);
    f.setRecordState(2);
    QCOMPARE(f.recordState(), 1);
    f.setSize(10);  // a pending insert stays
    QCOMPARE(f.recordState(), 1);
    f.setRecordState(0);
    QCOMPARE(f.recordState(), 0);
    f.setLocalState(3);  // not a stored change
    f.setShowName(QStringLiteral("x"));
    QCOMPARE(f.recordState(), 0);
    // Attached while the state is 0, so the single signal expected below can come only from
    // setHash moving it to 2.
    QSignalSpy spy(&f, &VCloudItem::recordStateChanged);
    f.setSize(10);  // unchanged value: nothing
    QCOMPARE(spy.count(), 0);
    f.setHash("abc");
    QCOMPARE(f.recordState(), 2);
    QCOMPARE(spy.count(), 1);
    f.setRecordState(3);
    f.setRecordState(2);
    QCOMPARE(f.recordState(), 3);
}

void TstCloudTree::settersMarkAndSort()
{
    Tree t;
    VCloudFolder* f = t.folder(t.root, QStringLiteral("f"), QStringLiteral("F"));
    VCloudFile* file = t.file(f, QStringLiteral("x"), QStringLiteral("a.txt"));
    // Clears any mark left by adding the file, so what follows shows the effect of the setters
    // alone.
    f->setNeedSort(false);
    file->setSize(5);  // sorted by name: no re-sort needed
    QVERIFY(!f->needSort());
    f->setOrderField(2);
    // The value has to differ from the 5 set above, because setting an unchanged value does
    // nothing. The size now matters since the folder orders by field 2.
    file->setSize(6);
    QVERIFY(f->needSort());
    f->resortChilds();
    QVERIFY(!f->needSort());
    QSignalSpy finished(f, &VCloudFolder::sortChildsFinished);
    // Nothing is waiting to be sorted and no sort is forced, yet the finished signal is still sent
    // once.
    f->resortChilds(false);
    QCOMPARE(finished.count(), 1);

    f->setFolderVersionNo(5);
    // The version number only rises: a late 3 does not replace the 5.
    f->setFolderVersionNo(3);
    QCOMPARE(f->folderVersionNo(), 5);
    f->setShowName(QStringLiteral("F and F"));
    // A new name is also put into the display name, at every place the old one occurs, so "F and
    // F" becomes "G and G".
    f->setName(QStringLiteral("G"));
    QCOMPARE(f->showName(), QStringLiteral("G and G"));
}

void TstCloudTree::uniqueName_data()
{
    QTest::addColumn<QStringList>("folders");  // sub-folders in the tree ("!" a system one)
    QTest::addColumn<QStringList>("files");    // files in the tree
    QTest::addColumn<QStringList>("onDisk");   // entries on disk ("name/" a directory)
    QTest::addColumn<QString>("name");
    // 1 asks for a folder name and 2 for a file name; for files the number goes in front of the
    // suffix.
    QTest::addColumn<int>("itemType");
    QTest::addColumn<QString>("expected");

    QTest::newRow("folder free") << QStringList{} << QStringList{} << QStringList{} << "Docs" << 1
                                 << "Docs";
    QTest::newRow("folder and (2)") << QStringList{"Docs", "Docs (2)"} << QStringList{}
                                    << QStringList{} << "Docs" << 1 << "Docs (3)";
    // Only the bare name is asked for, and it is free, so an existing "Docs (2)" does not matter.
    QTest::newRow("only numbered")
        << QStringList{"Docs (2)"} << QStringList{} << QStringList{} << "Docs" << 1 << "Docs";
    QTest::newRow("case ignored") << QStringList{"docs"} << QStringList{} << QStringList{} << "Docs"
                                  << 1 << "Docs (2)";
    // A system folder is appended behind the sorted ones, after an unrelated name.
    QTest::newRow("scan every sibling")
        << QStringList{"Docs", "Docs (2)", "Dz", "!Docs (3)"} << QStringList{} << QStringList{}
        << "Docs" << 1 << "Docs (4)";
    // "Docs" is taken in the tree and "Docs (2)" only on disk; both count as taken, which leaves
    // 3.
    QTest::newRow("folder on disk") << QStringList{"Docs"} << QStringList{}
                                    << QStringList{"Docs (2)/"} << "Docs" << 1 << "Docs (3)";
    // The lowest free number is used and not the highest plus one: 2 is free between the plain
    // name and 3.
    QTest::newRow("file gap") << QStringList{} << QStringList{"S.X", "S (3).X"} << QStringList{}
                              << "S.X" << 2 << "S (2).X";
    QTest::newRow("file on disk") << QStringList{} << QStringList{"a.txt"}
                                  << QStringList{"a (2).txt"} << "a.txt" << 2 << "a (3).txt";
    QTest::newRow("file only on disk")
        << QStringList{} << QStringList{} << QStringList{"a.txt"} << "a.txt" << 2 << "a (2).txt";
    // The whole file name has to match, so a.doc does not block a.txt.
    QTest::newRow("file other suffix")
        << QStringList{} << QStringList{"a.doc"} << QStringList{} << "a.txt" << 2 << "a.txt";
    QTest::newRow("file no suffix")
        << QStringList{} << QStringList{"readme"} << QStringList{} << "readme" << 2 << "readme (2)";
    QTest::newRow("empty") << QStringList{} << QStringList{} << QStringList{} << "" << 1 << "";
}

void TstCloudTree::uniqueName()
{
    QFETCH(QStringList, folders);
    QFETCH(QStringList, files);
    QFETCH(QStringList, onDisk);
    QFETCH(QString, name);
    QFETCH(int, itemType);
    QFETCH(QString, expected);
    Tree t;
    VCloudFolder* f = t.folder(t.root, QStringLiteral("f"), QStringLiteral("F"));
    // Runs on through both loops, so ids never repeat among the nodes: two folders get d0 and d1,
    // and the next file gets f2.
    int n = 0;
    for (const QString& s : folders) {
        if (s.startsWith(QLatin1Char('!')))
            t.folder(f, QStringLiteral("d%1").arg(n++), s.mid(1), 7);
        else
            t.folder(f, QStringLiteral("d%1").arg(n++), s);
    }
    for (const QString& s : files)
        t.file(f, QStringLiteral("f%1").arg(n++), s);
    // Local folder of F. Rows without disk entries do not create it here, so getUniqueName also
    // has to work when the directory is missing.
    const QString base = t.rootPath() + QStringLiteral("/F/");
    for (const QString& entry : onDisk) {
        if (entry.endsWith(QLatin1Char('/')))
            QVERIFY(QDir().mkpath(base + entry));
        else
            touch(base + entry);
    }
    QCOMPARE(f->getUniqueName(name, itemType), expected);
}

// Setting a new name on a cached file also renames its local copy, moves its path map entry and
// sets file status 2. An uncached file changes its name alone.
void TstCloudTree::renameOnDisk()
{
    Tree t;
    VCloudFolder* f = t.folder(t.root, QStringLiteral("f"), QStringLiteral("Docs"));
    VCloudFile* file = t.file(f, QStringLiteral("x"), QStringLiteral("a.txt"));
    VCloudFile* remote = t.file(f, QStringLiteral("y"), QStringLiteral("r.txt"));
    touch(t.rootPath() + QStringLiteral("/Docs/a.txt"));
    // The file was added to the tree before its copy was written, so isCached has to reflect the
    // disk as it is now.
    QVERIFY(file->isCached());
    QVERIFY(!remote->isCached());

    QSignalSpy names(file, &VCloudItem::nameChanged);
    file->setName(QStringLiteral("b.txt"));
    QCOMPARE(names.count(), 1);
    QVERIFY(QFile::exists(t.rootPath() + QStringLiteral("/Docs/b.txt")));
    QVERIFY(file->hasFileStatus(2));
    QCOMPARE(t.storage.pathMap().value(t.rootPath() + QStringLiteral("/Docs/b.txt")), file);
    QVERIFY(!t.storage.pathMap().contains(t.rootPath() + QStringLiteral("/Docs/a.txt")));

    // Not cached: no file appears, no mark, the name still changes.
    QSignalSpy remoteNames(remote, &VCloudItem::nameChanged);
    remote->setName(QStringLiteral("s.txt"));
    QCOMPARE(remoteNames.count(), 1);
    QVERIFY(!remote->hasFileStatus(2));
    QVERIFY(!QFile::exists(t.rootPath() + QStringLiteral("/Docs/s.txt")));
}

void TstCloudTree::renameFailureRollsBack()
{
    Tree t;
    VCloudFolder* f = t.folder(t.root, QStringLiteral("f"), QStringLiteral("Docs"));
    VCloudFile* file = t.file(f, QStringLiteral("x"), QStringLiteral("a.txt"));
    file->setShowName(QStringLiteral("a.txt (mine)"));
    touch(t.rootPath() + QStringLiteral("/Docs/a.txt"), "mine");
    // The target name is taken on disk by a file the tree does not know, which makes the local
    // rename fail. The different contents show later which file is which.
    touch(t.rootPath() + QStringLiteral("/Docs/b.txt"), "other");
    const int before = file->recordState();
    SignalRecorder rec(file);
    file->setName(QStringLiteral("b.txt"));
    // No signal of any kind may get out: listeners must not see a name that is then taken back.
    QCOMPARE(rec.names, QStringList());
    QCOMPARE(file->name(), QStringLiteral("a.txt"));
    QCOMPARE(file->showName(), QStringLiteral("a.txt (mine)"));
    QCOMPARE(file->recordState(), before);
    QVERIFY(!file->hasFileStatus(2));
    QCOMPARE(t.storage.pathMap().value(t.rootPath() + QStringLiteral("/Docs/a.txt")), file);
    // A missing key yields null, so this holds whether the path is unmapped or mapped to something
    // else.
    QVERIFY(t.storage.pathMap().value(t.rootPath() + QStringLiteral("/Docs/b.txt")) != file);
    QFile other(t.rootPath() + QStringLiteral("/Docs/b.txt"));
    QVERIFY(other.open(QIODevice::ReadOnly));
    // The content is still "other", so the failed rename did not overwrite the file in its way.
    QCOMPARE(other.readAll(), QByteArray("other"));
}

// "Docs2" starts with "Docs", so dropping paths by bare text prefix would take the sibling's
// entries along. Matching has to stop at the path separator.
void TstCloudTree::renameKeepsSiblingPaths()
{
    Tree t;
    VCloudFolder* docs = t.folder(t.root, QStringLiteral("d1"), QStringLiteral("Docs"));
    VCloudFolder* docs2 = t.folder(t.root, QStringLiteral("d2"), QStringLiteral("Docs2"));
    VCloudFile* inDocs = t.file(docs, QStringLiteral("f1"), QStringLiteral("a.txt"));
    VCloudFile* inDocs2 = t.file(docs2, QStringLiteral("f2"), QStringLiteral("b.txt"));
    VCloudFolder* deep = t.folder(docs, QStringLiteral("d3"), QStringLiteral("Deep"));
    // The old paths are dropped while the folder still has its old name, and the subtree is
    // registered again after the rename, so that the new entries are made from "Papers".
    t.storage.removePathsUnder(docs);
    docs->rename(QStringLiteral("Papers"));
    t.storage.registerSubtree(docs);
    const QString r = t.rootPath();
    QCOMPARE(t.storage.pathMap().value(r + QStringLiteral("/Docs2")), docs2);
    QCOMPARE(t.storage.pathMap().value(r + QStringLiteral("/Docs2/b.txt")), inDocs2);
    QCOMPARE(t.storage.pathMap().value(r + QStringLiteral("/Papers")), docs);
    QCOMPARE(t.storage.pathMap().value(r + QStringLiteral("/Papers/a.txt")), inDocs);
    QCOMPARE(t.storage.pathMap().value(r + QStringLiteral("/Papers/Deep")), deep);
    for (const QString& key : t.storage.pathMap().keys())
        QVERIFY2(
            !key.startsWith(r + QStringLiteral("/Docs/")) && key != r + QStringLiteral("/Docs"),
            qPrintable(key));
    // The folders list follows the new name.
    QCOMPARE(t.root->folderList().indexOf(docs), 1);
}

// setId moves the item to the new key in the storage's map. setIdOnly changes the item alone, so
// it is still found under "new" while its own id is already "other".
void TstCloudTree::setIdRekeys()
{
    Tree t;
    VCloudFile* file = t.file(t.root, QStringLiteral("old"), QStringLiteral("a.txt"));
    file->setId(QStringLiteral("new"));
    QVERIFY(!t.storage.itemMap().contains(QStringLiteral("old")));
    QCOMPARE(t.storage.getFile(QStringLiteral("new")), file);
    file->setIdOnly(QStringLiteral("other"));
    QCOMPARE(t.storage.getItem(QStringLiteral("new")), file);
}

void TstCloudTree::deleteUploadingFile()
{
    Tree t;
    VCloudFile* file = t.file(t.root, QStringLiteral("x"), QStringLiteral("a.txt"));
    // Status 2 marks a running upload. deleteSelf then takes the file out of the tree and the maps
    // but leaves the object alive for the transfer.
    file->setItemStatus(2);
    QPointer<VCloudFile> guard(file);
    file->deleteSelf();
    // No event loop runs inside the test, so deletions queued with deleteLater happen only when
    // they are sent explicitly like this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard);
    QVERIFY(!file->parentFolder());
    QCOMPARE(t.root->fileCount(), 0);
    QVERIFY(!t.storage.getItem(QStringLiteral("x")));
    // Transfers finish with the object; nothing in the tree refers to it any more.
    file->setItemStatus(0);
    file->emitdownloadProgress(1, 2, 1);
    // Out of the tree, the file has no parent folder to free it, so the test has to do so.
    delete file;

    // The contrast: without a running transfer the object itself goes with the next deferred
    // deletion.
    VCloudFile* plain = t.file(t.root, QStringLiteral("y"), QStringLiteral("b.txt"));
    QPointer<VCloudFile> plainGuard(plain);
    plain->deleteSelf();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!plainGuard);
}

// A view bound to a count builds itself again at each change: additions under
// an Adding tell each count once, at the end or before a removal.
void TstCloudTree::addingTellsCountsOnce()
{
    Tree t;
    VCloudFolder* folder = t.folder(t.root, QStringLiteral("f"), QStringLiteral("F"));
    SignalRecorder rec(folder);
    // Returns the count signals recorded since the last call and then clears the record, so each
    // check covers just the steps since the one before.
    const auto counts = [&rec] {
        QStringList out;
        for (const QString& name : qAsConst(rec.names))
            if (name.contains(QLatin1String("CountChanged")))
                out << name;
        rec.clear();
        return out;
    };
    {
        VCloudFolder::Adding adding(folder);
        t.file(folder, QStringLiteral("a"), QStringLiteral("a.txt"));
        t.file(folder, QStringLiteral("b"), QStringLiteral("b.txt"));
        t.folder(folder, QStringLiteral("s"), QStringLiteral("S"));
        QVERIFY(counts().isEmpty());
        {
            // The inner scope ends without telling anything; counts are held back until the
            // outermost one ends.
            VCloudFolder::Adding nested(folder);
            t.file(folder, QStringLiteral("c"), QStringLiteral("c.txt"));
        }
        QVERIFY(counts().isEmpty());
        VCloudFile* a = folder->getChildFile(QStringLiteral("a"));
        folder->removeFile(a);
        delete a;
        // Before the removal the totals so far are told: 3 files, 1 folder, 4 children. The
        // removal then sends its own 3 children and 2 files, so a listener sees the full count
        // before it shrinks.
        QCOMPARE(counts(), (QStringList{"fileCountChanged(3)", "folderCountChanged(1)",
                                        "childCountChanged(4)", "childCountChanged(3)",
                                        "fileCountChanged(2)"}));
        t.file(folder, QStringLiteral("d"), QStringLiteral("d.txt"));
        QVERIFY(counts().isEmpty());
    }
    // One file was added since the removal, so file and child counts are told, but not the folder
    // count, which has not changed.
    QCOMPARE(counts(), (QStringList{"fileCountChanged(3)", "childCountChanged(4)"}));
    {
        VCloudFolder::Adding nothing(folder);
    }
    QVERIFY(counts().isEmpty());
    // With no Adding alive, an addition tells its counts at once.
    t.file(folder, QStringLiteral("e"), QStringLiteral("e.txt"));
    QCOMPARE(counts(), (QStringList{"fileCountChanged(4)", "childCountChanged(5)"}));
}

void TstCloudTree::deleteFolderSignals()
{
    Tree t;
    VCloudFolder* keep = t.folder(t.root, QStringLiteral("k"), QStringLiteral("Keep"));
    VCloudFolder* f = t.folder(t.root, QStringLiteral("f"), QStringLiteral("Gone"));
    VCloudFolder* sub = t.folder(f, QStringLiteral("s"), QStringLiteral("Sub"));
    VCloudFile* inner = t.file(sub, QStringLiteral("i"), QStringLiteral("i.txt"));
    VCloudFile* held = t.file(f, QStringLiteral("h"), QStringLiteral("h.txt"));
    // Status 1 marks a running download; this file must outlive its folder, as an uploading one
    // does.
    held->setItemStatus(1);
    touch(t.rootPath() + QStringLiteral("/Gone/Sub/i.txt"));
    touch(t.rootPath() + QStringLiteral("/Keep/k.txt"));
    QPointer<VCloudFolder> gf(f), gs(sub);
    QPointer<VCloudFile> gi(inner), gh(held);

    SignalRecorder parentRec(t.root);
    SignalRecorder subRec(sub);
    f->deleteSelf(true, true);
    // "Gone" sorts in front of "Keep", so it leaves from index 0 in both lists. For each list the
    // new count is told before the removal itself.
    QCOMPARE(parentRec.names, (QStringList{"childCountChanged(1)", "childReduce(0)",
                                           "folderCountChanged(1)", "folderReduce(0)"}));
    // The subfolder is emptied without telling it: only the parent of the deleted folder announces
    // a removal, though the count below is already 0.
    QVERIFY(!subRec.names.contains(QStringLiteral("childReduce(0)")));
    QVERIFY(!subRec.names.contains(QStringLiteral("fileCountChanged(0)")));
    QCOMPARE(sub->fileCount(), 0);
    QVERIFY(!QFileInfo::exists(t.rootPath() + QStringLiteral("/Gone")));
    QVERIFY(QFileInfo::exists(t.rootPath() + QStringLiteral("/Keep/k.txt")));
    // The held download leaves the id map as well, even though its object lives on.
    for (const char* id : {"f", "s", "i", "h"})
        QVERIFY(!t.storage.itemMap().contains(QString::fromLatin1(id)));
    QCOMPARE(t.storage.pathMap().size(), 2);  // root and Keep
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!gf && !gs && !gi);
    QVERIFY(gh);  // the download still holds it
    delete held;
    QCOMPARE(t.root->folderList(), QList<VCloudFolder*>{keep});
}

void TstCloudTree::deleteCacheRemovesResumeRecord()
{
    Tree t;
    VCloudFile* file = t.file(t.root, QStringLiteral("x"), QStringLiteral("a.txt"));
    // Having nothing to delete counts as success.
    QVERIFY(file->deleteCache());  // never downloaded
    touch(t.rootPath() + QStringLiteral("/a.txt"));
    // The side file is named by adding ".~vcc" to the full local name and has to go together with
    // the file.
    touch(t.rootPath() + QStringLiteral("/a.txt.~vcc"));
    QVERIFY(file->deleteCache());
    QVERIFY(!QFileInfo::exists(t.rootPath() + QStringLiteral("/a.txt")));
    QVERIFY(!QFileInfo::exists(t.rootPath() + QStringLiteral("/a.txt.~vcc")));
    // A folder that is not empty goes with its content.
    VCloudFolder* f = t.folder(t.root, QStringLiteral("f"), QStringLiteral("F"));
    // This file is on disk only and has no node in the tree, so the folder has to be removed by
    // what the disk holds.
    touch(t.rootPath() + QStringLiteral("/F/x/y.txt"));
    QVERIFY(f->deleteCache());
    QVERIFY(!QFileInfo::exists(t.rootPath() + QStringLiteral("/F")));
}

void TstCloudTree::hostileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("dotdot") << "..";
    QTest::newRow("dot") << ".";
    QTest::newRow("separator") << "a/b";
    QTest::newRow("backslash") << "a\\b";
    QTest::newRow("absolute") << "/etc";
    // On Windows this names a place relative to drive C. The row has no platform condition, so the
    // name is refused everywhere.
    QTest::newRow("drive") << "C:evil";
    // Put together from parts because a plain string literal would end at the NUL. A path passed
    // on as a C string would likewise be cut to "a".
    QTest::newRow("nul") << QStringLiteral("a") + QChar(0) + QStringLiteral("b");
}

// Server names become local paths: a refused one gives no path, so nothing is
// created, renamed or deleted for it and nothing outside the cache root changes.
void TstCloudTree::hostileNames()
{
    QFETCH(QString, name);
    Tree t;
    const QString outside = t.dir.path() + QStringLiteral("/outside");
    touch(outside + QStringLiteral("/keep.txt"));
    // This is just what the name "a/b" would resolve to below the root, so a wrongly accepted name
    // would delete it and change the listing. The file outside the cache plays that part for names
    // that climb out.
    touch(t.rootPath() + QStringLiteral("/a/b"));
    touch(t.rootPath() + QStringLiteral("/F/inner.txt"));
    const QStringList before = listTree(t.dir.path());

    VCloudFolder* f = t.folder(t.root, QStringLiteral("f"), name);
    VCloudFile* file = t.file(t.root, QStringLiteral("x"), name);
    QCOMPARE(f->getLocalPath(), QString());
    QCOMPARE(file->getLocalPath(), QString());
    QVERIFY(!f->isCached());
    QVERIFY(!file->isCached());
    // With no path there is nothing to delete, which again counts as success.
    QVERIFY(f->deleteCache());
    QVERIFY(file->deleteCache());

    // A cached node renamed to the hostile name keeps its copy where it was.
    VCloudFolder* good = t.folder(t.root, QStringLiteral("g"), QStringLiteral("F"));
    // The tree accepts the name, since it comes from the server, but the local folder "F" stays as
    // it is.
    good->setName(name);
    QCOMPARE(good->name(), name);
    QCOMPARE(listTree(t.dir.path()), before);

    // Accounts name the user's root and project paths the same way.
    t.user.setAccount(name);
    // The account is part of the root's path, so a refused account leaves the root without a path,
    // and the files below it too, even one with a harmless name such as "b".
    QCOMPARE(t.root->getLocalPath(), QString());
    VCloudFile* underRoot = t.file(t.root, QStringLiteral("y"), QStringLiteral("b"));
    QCOMPARE(underRoot->getLocalPath(), QString());
    QVERIFY(underRoot->deleteCache());
    t.root->clearChilds(true);
    t.root->deleteCache();
    QCOMPARE(listTree(t.dir.path()), before);
}

// Lookups go by id and cover the folder's own children only: x is in folder A, so B does not find
// it. A wrong kind, an empty or unknown id and an index out of range all give null.
void TstCloudTree::getChildLookups()
{
    Tree t;
    VCloudFolder* a = t.folder(t.root, QStringLiteral("a"), QStringLiteral("A"));
    VCloudFolder* b = t.folder(t.root, QStringLiteral("b"), QStringLiteral("B"));
    VCloudFile* file = t.file(a, QStringLiteral("x"), QStringLiteral("x.txt"));
    QCOMPARE(a->getChild(QStringLiteral("x")), file);
    QCOMPARE(a->getChildFile(QStringLiteral("x")), file);
    QVERIFY(!a->getChildFolder(QStringLiteral("x")));
    QVERIFY(!b->getChild(QStringLiteral("x")));
    QVERIFY(!a->getChild(QString()));
    QVERIFY(!a->getChild(QStringLiteral("nope")));
    QCOMPARE(t.root->getChildFolder(QStringLiteral("b")), b);
    QVERIFY(!a->files(5));
    QVERIFY(!a->folders(-1));
    QCOMPARE(a->childs(0), file);
}

void TstCloudTree::sortSearchList()
{
    Tree t;
    VCloudFolder* f = t.folder(t.root, QStringLiteral("f"), QStringLiteral("F"));
    VCloudFile* big = t.file(f, QStringLiteral("1"), QStringLiteral("a.txt"));
    VCloudFile* small = t.file(f, QStringLiteral("2"), QStringLiteral("b.txt"));
    big->setSize(100);
    small->setSize(1);
    // The items are wrapped as QObject pointers, so they have to be read back from the result as
    // that same type.
    const QVariantList input{QVariant::fromValue<QObject*>(big),
                             QVariant::fromValue<QObject*>(small)};
    const QVariantList sorted = f->sortSearchList(2, 0, input);
    QCOMPARE(sorted.size(), 2);
    QCOMPARE(sorted.at(0).value<QObject*>(), small);
    // Sorting a search list also changes the folder's own order field.
    QCOMPARE(f->orderField(), 2);
    // The root sorts nothing but hands the list back for display.
    QCOMPARE(t.root->sortSearchList(2, 0, input), input);
}

void TstCloudTree::downloadProgressFeedsFolder()
{
    Tree t;
    VCloudFolder* f = t.folder(t.root, QStringLiteral("f"), QStringLiteral("F"));
    VCloudFile* file = t.file(f, QStringLiteral("x"), QStringLiteral("a.txt"));
    f->addDownloadTotalFileSize(100);
    QSignalSpy folderSpy(f, &VCloudFolder::downloadProgress);
    QSignalSpy fileSpy(file, &VCloudFile::downloadProgress);
    // Arguments are bytes so far, total and bytes since the last report. The folder adds up the
    // last one.
    file->emitdownloadProgress(10, 50, 10);
    QCOMPARE(fileSpy.count(), 1);
    QCOMPARE(folderSpy.count(), 0);  // the folder itself is not downloading
    f->setItemStatus(1);
    file->emitdownloadProgress(30, 50, 20);
    file->emitdownloadProgress(50, 50, 20);
    QCOMPARE(folderSpy.count(), 2);
    // 20 + 20 = 40, not the file's 50: the first 10 were reported while the folder was not
    // downloading and are not counted.
    QCOMPARE(folderSpy.last().at(0).toLongLong(), 40);
    QCOMPARE(folderSpy.last().at(1).toULongLong(), 100ULL);
    // A reduction larger than the total is ignored, so 100 stays and the total cannot fall below
    // zero.
    f->reduceDownloadTotalFileSize(1000);
    QCOMPARE(f->downloadTotalFileSize(), 100);
}

void TstCloudTree::updateFileInfo()
{
    Tree t;
    VCloudFile* file = t.file(t.root, QStringLiteral("x"), QStringLiteral("a.txt"));
    // A directory and a missing path are both refused, and the file keeps its old name.
    QVERIFY(!file->UpdateFileInfo(t.dir.path()));
    QVERIFY(!file->UpdateFileInfo(t.dir.path() + QStringLiteral("/missing")));
    QCOMPARE(file->name(), QStringLiteral("a.txt"));
    const QString local = t.dir.path() + QStringLiteral("/c.bin");
    touch(local, "12345");
    QVERIFY(file->UpdateFileInfo(local));
    QCOMPARE(file->name(), QStringLiteral("c.bin"));
    QCOMPARE(file->size(), 5);
    QCOMPARE(file->lastModifyDate(), QFileInfo(local).lastModified());
    // The new name, size and date can change the file's place, so the parent is marked for a
    // re-sort.
    QVERIFY(t.root->needSort());
}

void TstCloudTree::cloudUser()
{
    VCloudUser user;
    user.setDefaultFaceImage(QStringLiteral("face.png"));
    user.fillFromJson(QJsonObject{{"Id", "1"}, {"Token", "t"}, {"SignText", "hi"}});
    QSignalSpy signText(&user, &VCloudUser::signTextChanged);
    // An empty object changes nothing, so "hi" stays. The object further down has an id and a
    // token but no SignText, and there the missing field clears the text, which gives the one
    // signal counted.
    user.fillFromJson(QJsonObject{});
    QCOMPARE(user.signText(), QStringLiteral("hi"));
    user.fillFromJson(QJsonObject{{"Id", "1"}, {"Token", "t"}});
    QCOMPARE(user.signText(), QString());
    QCOMPARE(signText.count(), 1);
    // Copying from null resets the user, id and token included, but keeps the default face image.
    user.copyFrom(nullptr);
    QCOMPARE(user.id(), QString());
    QCOMPARE(user.token(), QString());
    QCOMPARE(user.defaultFaceImage(), QStringLiteral("face.png"));
}

QTEST_MAIN(TstCloudTree)
#include "tst_cloudtree.moc"
