/*
 * Tests the cloud tree without the complete app: JSON rows become folders and files of a
 * VCloudStorage, and rows, local paths, write rights, share states and picture steps are read back
 * from them. Cloud builds a user, an agent and a storage with a root folder inside a temporary
 * directory. FakeHost plays the main facade and notes picture and refresh calls as strings. It is
 * installed process-wide while it exists, so tests that use both declare it before Cloud and the
 * tree is destroyed first. The emulator is started once and serves the preview test.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "TestEmulator.h"
#include "VCloudFile.h"
#include "VCloudFolder.h"
#include "VCloudHost.h"
#include "VCloudShareInfo.h"
#include "VCloudStorage.h"
#include "VCloudUser.h"
#include "VEntityHost.h"
#include "VPeerInfo.h"
#include "VProjectGroup.h"
#include "VProjectInfo.h"
#include "VTolvaneAgent.h"

// The main facade as the cloud part and the entities see it: projects by id, shared
// peers, the cloud file address, and every picture-viewer call recorded.
class FakeHost : public VCloudHost, public VEntityHost
{
public:
    // Registers the same object for both interfaces. The registration is global, so one FakeHost
    // may exist at a time; a second one would replace the first and, when destroyed, leave none.
    FakeHost()
    {
        VCloudHost::setInstance(this);
        VEntityHost::setInstance(this);
    }
    ~FakeHost() override
    {
        // Unregisters before freeing, so that code running during the cleanup cannot reach
        // projects or peers that are already deleted.
        VCloudHost::setInstance(nullptr);
        VEntityHost::setInstance(nullptr);
        qDeleteAll(projects);
        qDeleteAll(peers);
    }
    VTolVaneUser* user() const override { return nullptr; }
    VServiceUrl* serviceUrl() const override { return nullptr; }
    VDictionary* dictionary() const override { return nullptr; }
    // Creates a peer the first time an id is asked for and returns the same object afterwards;
    // "u2" gets the name "u2-name". The peers belong to this host and die with it.
    VPeerInfo* sharedPeer(const QString& userId) override
    {
        if (!peers.contains(userId)) {
            auto* peer = new VPeerInfo;
            peer->setId(userId);
            peer->setName(userId + QStringLiteral("-name"));
            peers.insert(userId, peer);
        }
        return peers.value(userId);
    }
    bool cacheFolders(QString*, QString*) override { return false; }
    // Both interfaces have a way to ask for the groups. They lead to the same log entry, so a test
    // sees that a refresh was asked for, not through which interface.
    void refreshProjectGroupList(VProjectInfo* project) override { refreshProjectGroups(project); }
    // This callback and the next leave no trace in calls; the steps that tests compare are
    // recorded by the prePic and nextPic overrides.
    void pictureStepFailed(bool) override {}
    void pictureStepFound(bool, int, const QString&, const QString&, const QString&, const QString&,
                          const QString&) override
    {
    }
    QHash<QString, VPeerInfo*> peers;
    // Gives null for an id that was not added, which agentAnswers() uses to check the agent's
    // fallbacks.
    VProjectInfo* cloudProject(const QString& id) override { return projects.value(id); }
    VCompanyInfo* cloudCompany(const QString&) override { return nullptr; }
    // Null for everyone, so a creator's id has to serve as the account name; accountPaths()
    // depends on that.
    VPeerInfo* cloudPeer(const QString&) override { return nullptr; }
    void refreshProjectGroups(VProjectInfo* project) override
    {
        calls << QStringLiteral("refreshGroups(%1)").arg(project->id());
    }
    QJsonObject projectListData() override { return {}; }
    // Empty unless a test sets cloudFileUrl, as previewFromEmulator() does before it adds files
    // with a preview.
    QString tolvaneCloudFileUrl() override { return cloudFileUrl; }
    void closeImage() override { calls << QStringLiteral("closeImage"); }
    void prePicError() override { calls << QStringLiteral("prePicError"); }
    void nextPicError() override { calls << QStringLiteral("nextPicError"); }
    void prePicSuccess(int from, QString fromId, QString picId, QString picPath, QString preview,
                       bool showDelete) override
    {
        calls << pic("pre", from, fromId, picId, picPath, preview, showDelete);
    }
    void nextPicSuccess(int from, QString fromId, QString picId, QString picPath, QString preview,
                        bool showDelete) override
    {
        calls << pic("next", from, fromId, picId, picPath, preview, showDelete);
    }

    // Adds a project that the host owns. groupsLoaded picks load state 3 or 0, and with 0 the
    // agent asks for a refresh instead of answering with groups. Ids have to be unique within a
    // host, since the destructor frees just what the map holds.
    VProjectInfo* addProject(const QString& id, int memberType, bool groupsLoaded)
    {
        auto* p = new VProjectInfo;
        p->setId(id);
        p->setAccount(QStringLiteral("acc-") + id);
        p->setName(QStringLiteral("Project ") + id);
        p->setMemberType(memberType);
        p->setGroupLoadState(groupsLoaded ? 3 : 0);
        projects.insert(id, p);
        return p;
    }

    QHash<QString, VProjectInfo*> projects;
    QString cloudFileUrl;
    // The calls in the order they came. Tests clear the list between steps so that a comparison
    // covers one action.
    QStringList calls;

private:
    // Reduces path and preview to whether they are set, "-" for empty, because their real values
    // depend on the temporary directory. A step with both reads "next(1,f,p,path,preview,true)".
    static QString pic(const char* kind, int from, const QString& fromId, const QString& picId,
                       const QString& path, const QString& preview, bool showDelete)
    {
        return QStringLiteral("%1(%2,%3,%4,%5,%6,%7)")
            .arg(QLatin1String(kind))
            .arg(from)
            .arg(fromId, picId, path.isEmpty() ? QStringLiteral("-") : QStringLiteral("path"),
                 preview.isEmpty() ? QStringLiteral("-") : QStringLiteral("preview"))
            .arg(showDelete ? QStringLiteral("true") : QStringLiteral("false"));
    }
};

namespace {
// Builds a folder row as the server sends it. The three version numbers differ (2, 3 and 4), so a
// reader that mixes up two of them shows in the round trip. The level code extends the parent's
// code, which rowsRoundTrip() uses for sorting.
QJsonObject folderRow(const QString& id, const QString& parent, const QString& name, int type,
                      const QString& level)
{
    return QJsonObject{{"Id", id},
                       {"ParentId", parent},
                       {"FolderName", name},
                       {"FolderType", type},
                       {"LevelCode", level},
                       {"StorageId", "s1"},
                       {"FolderState", 0},
                       {"VersionNo", 2},
                       {"FolderVersionNo", 3},
                       {"FileVersionNo", 4},
                       {"InnerId", id + "-in"},
                       {"ItemIndex", 1},
                       {"RootType", 3},
                       {"CreatePersonId", "u1"},
                       {"CreateDate", "@Date@1700000000000"},
                       {"LastModifyDate", "@Date@1700000500000"}};
}

// Builds a file row. The extension comes from the name, so "photo.JPG" gives "JPG" and "x" gives
// an empty one. The size goes in as a double, the number type of JSON, which holds whole numbers
// of this magnitude exactly.
QJsonObject fileRow(const QString& id, const QString& folder, const QString& name, qint64 size)
{
    return QJsonObject{{"Id", id},
                       {"FolderId", folder},
                       {"FileName", name},
                       {"FileExt", QFileInfo(name).suffix()},
                       {"FileSize", double(size)},
                       {"FileHash", "0123456789abcdef0123456789abcdef01234567"},
                       {"VersionNo", 1},
                       {"RootType", 3},
                       {"LastModifyPersonId", "u2"},
                       {"CreateDate", "@Date@1700000000000"},
                       {"LastModifyDate", "@Date@1700000900000"}};
}

// Encodes a small one-coloured image. The same colour gives the same bytes, so the preview test
// can compare a cached file with a freshly encoded one.
QByteArray pngBytes(const QColor& color)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Creates the parent directories when needed and replaces previous content. The file is closed on
// return, so the bytes are on disk before the caller goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
}  // namespace

// A user storage with its user, agent and a cache root in a temporary folder.
struct Cloud
{
    // The order of these members matters: they are destroyed from the bottom up, so the storage
    // goes before the agent and the user it was set up with, and the directory with the cached
    // files goes last.
    QTemporaryDir dir;
    VCloudUser user;
    VTolvaneAgent agent;
    VCloudStorage storage;

    Cloud(const QString& storageId = QStringLiteral("s1"))
    {
        user.setId(QStringLiteral("u1"));
        user.setAccount(QStringLiteral("alice"));
        // User and agent are set first, then the storage's own data with the cache root, and the
        // root folder last. The root carries the same storage id as the storage, because a state
        // from a row of another storage is not taken over.
        storage.setup(&user, &agent);
        storage.fillStorageInfo(QJsonObject{{"Id", storageId},
                                            {"State", 1},
                                            {"CacheRoot", dir.path() + "/cache"},
                                            {"MaxSize", 1e9}});
        storage.loadRoot(QJsonObject{{"Id", "root"},
                                     {"FolderName", "root"},
                                     {"FolderType", 2},
                                     {"StorageId", storageId},
                                     {"FolderState", 0}});
    }
};

class TstCloudStorage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void rowsRoundTrip();
    void readerEdges_data();
    void readerEdges();
    void canWrite_data();
    void canWrite();
    void shareAuth_data();
    void shareAuth();
    void shareStateTransitions();
    void memberShowNames();
    void pictureStepping();
    void projectGroupIdsAskOncePerCall();
    void agentAnswers();
    void accountPaths();
    void detachedNodeHasNoPath();
    void lookupsAndClear();
    void settingsKeptAcrossSetup();
    void defaultCacheRoot();
    void uploadFinishedKeepsCachedCopy();
    void previewFromEmulator();

private:
    TestEmulator m_emulator;
    // The directory whose content the emulator serves under "files/"; previewFromEmulator() puts
    // its pictures here.
    QTemporaryDir m_files;
};

void TstCloudStorage::initTestCase()
{
    QVERIFY2(m_emulator.start(), qPrintable(m_emulator.lastError()));
    QVERIFY(m_emulator.seed(QJsonObject{{"files", m_files.path()}}, true));
    // A static setting that holds for the files of the whole run. It keeps the retry after a
    // failed preview download short enough for a test.
    VCloudFile::setPreviewRetryDelay(50);
}

// Server rows make a tree; its rows, read back as cache rows, make an equal tree.
void TstCloudStorage::rowsRoundTrip()
{
    // Parents stand before their children, because the build step looks the parent up in the tree
    // made so far. The files cover a size beyond 31 bits, an upper-case extension, a name without
    // extension, an empty file and a name outside ASCII.
    const QList<QJsonObject> folders{
        folderRow("p", "root", "我的文件", 3, "001"), folderRow("a", "p", "Alpha", 99, "001001"),
        folderRow("b", "p", "beta", 99, "001002"), folderRow("c", "a", "Deep", 99, "001001001")};
    const QList<QJsonObject> files{fileRow("f1", "p", "plan.txt", 12),
                                   fileRow("f2", "a", "big.iso", 3221225472LL),
                                   fileRow("f3", "a", "photo.JPG", 1), fileRow("f4", "c", "x", 0),
                                   fileRow("f5", "b", "报告.doc", 77)};
    // Turns rows into nodes in the given order. Folders name their parent in ParentId and files in
    // FolderId; "root" is the id that Cloud gave its root folder. A row whose parent is not there
    // yet ends the build with a failure.
    const auto build = [](Cloud& cloud, const QList<QJsonObject>& folderRows,
                          const QList<QJsonObject>& fileRows) {
        for (const QJsonObject& row : folderRows) {
            VCloudFolder* parent = cloud.storage.getFolder(row.value("ParentId").toString());
            QVERIFY(parent);
            parent->addFolderFromJson(row)->fillInfo(row);
        }
        for (const QJsonObject& row : fileRows) {
            VCloudFolder* parent = cloud.storage.getFolder(row.value("FolderId").toString());
            QVERIFY(parent);
            parent->addFileFromJson(row, true);
        }
    };
    Cloud first;
    build(first, folders, files);
    // Ten nodes: the root, four folders and five files.
    QCOMPARE(first.storage.itemMap().size(), 10);
    QCOMPARE(first.storage.getFile("f2")->size(), 3221225472LL);

    QList<QJsonObject> cacheFolders;
    QList<QJsonObject> cacheFiles;
    // The root is left out because the second Cloud makes its own.
    for (VCloudItem* item : first.storage.itemMap()) {
        if (item == first.storage.root())
            continue;
        QJsonObject row = item->getInfo();
        // Record state 0 is written into the row so that the second tree takes it over; it is
        // checked at the end of the comparison loop.
        row.insert("RecordState", 0);
        (item->itemType() == 1 ? cacheFolders : cacheFiles) << row;
    }
    // The map's order is not tied to the tree, so folders are sorted by level code. A parent's
    // code is the beginning of its child's and sorts before it: 001, 001001, 001001001, 001002.
    std::sort(cacheFolders.begin(), cacheFolders.end(),
              [](const QJsonObject& a, const QJsonObject& b) {
                  return a.value("LevelCode").toString() < b.value("LevelCode").toString();
              });
    Cloud second;
    build(second, cacheFolders, cacheFiles);
    QCOMPARE(second.storage.itemMap().keys(), first.storage.itemMap().keys());
    for (const QString& id : first.storage.itemMap().keys()) {
        VCloudItem* a = first.storage.getItem(id);
        VCloudItem* b = second.storage.getItem(id);
        QJsonObject rowA = a->getInfo();
        QJsonObject rowB = b->getInfo();
        // The record state depends on where a row came from, so it is taken out of the comparison
        // and checked on its own below.
        rowA.remove("RecordState");
        rowB.remove("RecordState");
        QCOMPARE(rowB, rowA);
        // The two trees lie in different temporary directories, so that part is cut off and the
        // rest of the paths is compared.
        QCOMPARE(b->getLocalPath().mid(second.dir.path().size()),
                 a->getLocalPath().mid(first.dir.path().size()));
        QCOMPARE(b->recordState(), 0);
    }
    const QJsonObject file = first.storage.getFile("f1")->getInfo();
    // The file's row holds no such value: it is the inner id of the folder p the file lies in.
    QCOMPARE(file.value("FolderInnerId").toString(), QStringLiteral("p-in"));
    QCOMPARE(file.value("FileHash").toString().size(), 40);
    QCOMPARE(first.storage.getInfo().value("CacheRoot").toString(), first.dir.path() + "/cache");
}

void TstCloudStorage::readerEdges_data()
{
    QTest::addColumn<QString>("kind");  // file, folder, update, project, department, parent11
    // startState is the record state the node has before the row is read, property is the Qt
    // property read back from it, and expected is its value. For parent11, expected instead tells
    // whether the parent keys appear in the written row.
    QTest::addColumn<int>("startState");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");

    // 3 GiB is more than a signed 32-bit number can hold, so a reader going through int would give
    // a wrong size.
    QTest::newRow("3 GiB size") << "file" << 1
                                << R"({"Id":"f","FileName":"a.iso","FileSize":3221225472})"
                                << "size" << QVariant(qint64(3221225472LL));
    QTest::newRow("folder Name") << "folder" << 1 << R"({"Id":"d","Name":"N"})"
                                 << "name" << QVariant("N");
    QTest::newRow("FolderName wins") << "folder" << 1 << R"({"Id":"d","Name":"N","FolderName":"F"})"
                                     << "name" << QVariant("F");
    // A folder falls back to Name when FolderName is absent, but a file does not: Name is ignored
    // here, and the next row, with Name alone, leaves the file's name empty.
    QTest::newRow("file FileName only")
        << "file" << 1 << R"({"Id":"f","Name":"N","FileName":"F.txt"})"
        << "name" << QVariant("F.txt");
    QTest::newRow("file without FileName") << "file" << 1 << R"({"Id":"f","Name":"N"})"
                                           << "name" << QVariant("");
    // The folder starts at version 5. Filling takes 9 because it is higher and ignores 2 because
    // it is lower; updating leaves 5 even when the row says 9.
    QTest::newRow("fill raises version") << "folder" << 1 << R"({"Id":"d","FolderVersionNo":9})"
                                         << "folderVersionNo" << QVariant(9);
    QTest::newRow("update keeps version") << "update" << 1 << R"({"Id":"d","FolderVersionNo":9})"
                                          << "folderVersionNo" << QVariant(5);
    QTest::newRow("lower version kept") << "folder" << 1 << R"({"Id":"d","FolderVersionNo":2})"
                                        << "folderVersionNo" << QVariant(5);
    QTest::newRow("company data show name")
        << "folder" << 1 << R"({"Id":"d","FolderType":5,"StorageId":"s1","FolderState":0})"
        << "showName" << QVariant(QStringLiteral("公司资料"));
    // The shown name follows from the folder type: type 4 has a fixed caption that wins over the
    // FolderName "x", and type 5 in the row above gets its caption with no name at all.
    QTest::newRow("project files show name")
        << "folder" << 1
        << R"({"Id":"d","FolderName":"x","FolderType":4,"StorageId":"s1","FolderState":0})"
        << "showName" << QVariant(QStringLiteral("资料管理"));
    // The storage in this test is s1 and the row names s9, so the row's state 1 is not applied.
    QTest::newRow("other storage keeps state")
        << "folder" << 1 << R"({"Id":"d","FolderType":99,"StorageId":"s9","FolderState":1})"
        << "folderState" << QVariant(0);
    // Item type 3 marks a department. The reader turns such a row into a folder of type 22 with
    // root type 6, whose own id is also its source id.
    QTest::newRow("department type")
        << "folder" << 1 << R"({"Id":"dep","ItemType":3,"Name":"Sales"})"
        << "folderType" << QVariant(22);
    QTest::newRow("department root type") << "folder" << 1 << R"({"Id":"dep","ItemType":3})"
                                          << "rootType" << QVariant(6);
    QTest::newRow("department source") << "folder" << 1 << R"({"Id":"dep","ItemType":3})"
                                       << "sourceId" << QVariant("dep");
    QTest::newRow("department local state") << "folder" << 1 << R"({"Id":"dep","ItemType":3})"
                                            << "localState" << QVariant(1);
    QTest::newRow("department record state") << "folder" << 1 << R"({"Id":"dep","ItemType":3})"
                                             << "recordState" << QVariant(0);
    // A node with record state 1 keeps it when a cache row says 2, while a cache row with 0 does
    // reset it, as the next case shows.
    QTest::newRow("cache 2 keeps insert") << "file" << 1 << R"({"Id":"f","RecordState":2})"
                                          << "recordState" << QVariant(1);
    QTest::newRow("cache 0 applies") << "file" << 1 << R"({"Id":"f","RecordState":0})"
                                     << "recordState" << QVariant(0);
    // A row without RecordState comes from the server and leaves the folder at 0, even though it
    // started at 2.
    QTest::newRow("server row unchanged") << "folder" << 2 << R"({"Id":"d"})"
                                          << "recordState" << QVariant(0);
    QTest::newRow("missing local state") << "file" << 1 << R"({"Id":"f"})"
                                         << "localState" << QVariant(0);
    QTest::newRow("project empty name") << "project" << 1 << R"({"Id":"p","Name":""})"
                                        << "name" << QVariant(QStringLiteral("（空）"));
    // Without the field a project counts as followed; an explicit false gives 0.
    QTest::newRow("project attention default") << "project" << 1 << R"({"Id":"p"})"
                                               << "projectFolderAttention" << QVariant(1);
    QTest::newRow("project attention false") << "project" << 1 << R"({"Id":"p","Attention":false})"
                                             << "projectFolderAttention" << QVariant(0);
    QTest::newRow("department folder name")
        << "department" << 1 << R"({"Id":"d","Name":"A","FolderName":"B","CompanyId":"c"})"
        << "name" << QVariant("B");
    QTest::newRow("under type 11 no parent id")
        << "parent11" << 1 << R"({"Id":"d","FolderName":"x"})"
        << "ParentId" << QVariant(false);
}

void TstCloudStorage::readerEdges()
{
    QFETCH(QString, kind);
    QFETCH(int, startState);
    QFETCH(QString, row);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    Cloud cloud;
    const QJsonObject json = QJsonDocument::fromJson(row.toUtf8()).object();
    QVERIFY(!json.isEmpty());
    VCloudFolder* root = cloud.storage.root();
    QObject* node = nullptr;
    if (kind == QLatin1String("file")) {
        // The state is set to 0 before the start state, since a change of the record state can
        // depend on the previous one. That way the start does not depend on what the constructor
        // left.
        auto* file = new VCloudFile(&cloud.storage, root);
        file->setRecordState(0);
        file->setRecordState(startState);
        file->fillInfo(json);
        node = file;
    } else if (kind == QLatin1String("project")) {
        node = root->createProjectFolder(json);
    } else if (kind == QLatin1String("department")) {
        node = root->createDepartmentFolder(json);
    } else if (kind == QLatin1String("parent11")) {
        // A child of a type 11 folder writes neither its parent's id nor the inner one into its
        // row. The check reads the row, not a property, so this branch ends here.
        VCloudFolder* more = root->newChildFolder(QStringLiteral("more"), 11);
        root->addFolder(more);
        VCloudFolder* child = more->addFolderFromJson(json);
        QCOMPARE(child->getInfo().contains(QStringLiteral("ParentId")), expected.toBool());
        QCOMPARE(child->getInfo().contains(QStringLiteral("InnerParentId")), expected.toBool());
        return;
    } else {
        auto* folder = new VCloudFolder(&cloud.storage, root, 1);
        folder->setFolderVersionNo(5);
        folder->setRecordState(0);
        folder->setRecordState(startState);
        // The two readers differ in how they treat the version number, so the "update" kind goes
        // through updateInfo() and the plain folder kind through fillInfo().
        if (kind == QLatin1String("update"))
            folder->updateInfo(json);
        else
            folder->fillInfo(json);
        node = folder;
    }
    // property() returns an invalid QVariant for an unknown name, so a misspelt property in the
    // table fails instead of passing unnoticed.
    QCOMPARE(node->property(qPrintable(property)), expected);
}

void TstCloudStorage::canWrite_data()
{
    // The signed-in user is u1. A shareMode of -1 is used where no share restricts the folder, and
    // a storageState of 1 is an active storage.
    QTest::addColumn<int>("folderState");
    QTest::addColumn<int>("folderType");
    QTest::addColumn<int>("shareMode");
    QTest::addColumn<QString>("creator");
    QTest::addColumn<int>("storageState");
    QTest::addColumn<bool>("expected");

    // Folder states 3 and 4 belong to shared folders, where the share mode decides: mode 1 refuses
    // although the storage is active, and mode 2 in the next row allows although it is not.
    QTest::newRow("shared read on common") << 3 << 99 << 1 << "" << 1 << false;
    QTest::newRow("shared write") << 4 << 99 << 2 << "" << 0 << true;
    QTest::newRow("common") << 0 << 99 << -1 << "" << 1 << true;
    QTest::newRow("personal root") << 1 << 3 << -1 << "" << 1 << true;
    // Differs from the "common" row by the storage state alone, so an inactive storage is what
    // takes away the right to write in an own folder.
    QTest::newRow("inactive storage") << 0 << 99 << -1 << "" << 0 << false;
    // In a project's top folder the creator may write and others may not; the next row changes
    // nothing but the creator.
    QTest::newRow("project top, creator") << 0 << 21 << -1 << "u1" << 1 << true;
    QTest::newRow("project top, other") << 0 << 21 << -1 << "u2" << 1 << false;
    // A department folder can be written to unless its share mode says read, as the row below
    // shows.
    QTest::newRow("department all") << 0 << 22 << -1 << "" << 1 << true;
    QTest::newRow("department read") << 0 << 22 << 1 << "" << 1 << false;
    QTest::newRow("project root") << 0 << 4 << -1 << "" << 1 << false;
    QTest::newRow("storage root") << 0 << 2 << -1 << "" << 1 << false;
}

void TstCloudStorage::canWrite()
{
    QFETCH(int, folderState);
    QFETCH(int, folderType);
    QFETCH(int, shareMode);
    QFETCH(QString, creator);
    QFETCH(int, storageState);
    QFETCH(bool, expected);
    Cloud cloud;
    cloud.storage.setState(storageState);
    // The folder is created but not added to the root, so its state stays what the setters give
    // it; adding a folder to a parent can change its state and mode.
    VCloudFolder* f = cloud.storage.root()->newChildFolder(QStringLiteral("f"), folderType);
    f->setFolderState(folderState);
    f->setShareMode(shareMode);
    f->setCreatePersonId(creator);
    QCOMPARE(f->canWrite(), expected);
}

void TstCloudStorage::shareAuth_data()
{
    QTest::addColumn<QString>("entries");  // type:target:mode, separated by blanks
    QTest::addColumn<int>("storageType");
    QTest::addColumn<int>("memberType");
    QTest::addColumn<int>("expected");

    // The expected value is the mode granted to u1: 0 nothing, 1 read, 2 write.
    QTest::newRow("none") << "" << 1 << 1 << 0;
    // An entry of type 3 holds for the whole project, so its target id is not compared; "any" and,
    // further down, "x" and "y" are arbitrary.
    QTest::newRow("project-wide read") << "3:any:1" << 1 << 1 << 1;
    QTest::newRow("member write") << "1:u1:2" << 1 << 1 << 2;
    QTest::newRow("other member") << "1:u2:2" << 1 << 1 << 0;
    // g1 contains u1, so the group entry counts with mode 2, while the entry for u2 adds nothing.
    QTest::newRow("group of the user") << "2:g1:2 1:u2:1" << 1 << 1 << 2;
    QTest::newRow("group not the user's") << "2:g9:2" << 1 << 1 << 0;
    // Modes 1, 2 and 0 all apply to the user, and the result is the largest, 2, wherever it stands
    // in the list.
    QTest::newRow("largest wins") << "3:x:1 1:u1:2 3:y:0" << 1 << 1 << 2;
    // Member type 4 lowers the granted 2 to 1 in a storage of type 1. The next row has the same
    // entry and member type in a storage of type 2 and keeps the 2.
    QTest::newRow("member type 4 caps write") << "1:u1:2" << 1 << 4 << 1;
    QTest::newRow("company storage keeps write") << "1:u1:2" << 2 << 4 << 2;
}

void TstCloudStorage::shareAuth()
{
    QFETCH(QString, entries);
    QFETCH(int, storageType);
    QFETCH(int, memberType);
    QFETCH(int, expected);
    FakeHost host;
    VProjectInfo* project = host.addProject(QStringLiteral("p1"), memberType, true);
    // One group, g1, with u1 as its single member; g9 from the table exists nowhere in the
    // project.
    auto* group = new VProjectGroup(project, project);
    group->setId(QStringLiteral("g1"));
    group->addMember(QJsonObject{{"Id", "m1"}, {"MemberType", 1}, {"UserId", "u1"}});
    project->addProjectGroup(group);
    Cloud cloud;
    cloud.storage.setStorageType(storageType);
    VCloudFolder* f = cloud.storage.root()->newChildFolder(QStringLiteral("f"), 21);
    // The source id links the folder to project p1, through which member type and groups are
    // found.
    f->setSourceId(QStringLiteral("p1"));
    if (storageType == 2) {
        // A company storage reads its group ids from the department folder.
        VCloudFolder* data = cloud.storage.root()->newChildFolder(QStringLiteral("data"), 5);
        cloud.storage.root()->addFolder(data);
        VCloudFolder* dep = data->newChildFolder(QStringLiteral("dep"), 6);
        data->addFolder(dep);
        dep->setProjectGroupIds(QStringLiteral("g1"));
    }
    for (const QString& e : entries.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList p = e.split(QLatin1Char(':'));
        // The entry's own text serves as its id. The texts within a row differ, so no entry
        // replaces another and the share count below equals the number of entries.
        f->addShareInfo(QJsonObject{{"Id", e},
                                    {"ShareTargetType", p.at(0).toInt()},
                                    {"ShareTargetId", p.at(1)},
                                    {"ShareMode", p.at(2).toInt()}});
    }
    QCOMPARE(f->shareCount(), entries.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
    QCOMPARE(f->getShareAuth(QStringLiteral("u1")), expected);
}

void TstCloudStorage::shareStateTransitions()
{
    Cloud cloud;
    VCloudFolder* root = cloud.storage.root();
    VCloudFolder* shared = root->newChildFolder(QStringLiteral("s"), 99);
    root->addFolder(shared);
    VCloudFolder* inner = shared->newChildFolder(QStringLiteral("i"), 99);
    shared->addFolder(inner);
    // Sets up a share with write access by hand: state 3 is the shared folder itself, state 4 a
    // folder inside it, and both have mode 2. The show name carries a bracketed suffix that has to
    // go when the share ends.
    shared->setFolderState(3);
    shared->setShareMode(2);
    inner->setFolderState(4);
    inner->setShareMode(2);
    shared->setShowName(QStringLiteral("s[bob]"));

    // Read access given: the root stays shared with mode 1, the inner folder follows.
    shared->addShareInfo(QJsonObject{
        {"Id", "e1"}, {"ShareTargetType", 1}, {"ShareTargetId", "u1"}, {"ShareMode", 1}});
    // Recomputes state and mode from the entries. The mode drops from 2 to 1 and is passed down,
    // so the inner folder must show 1 without a call of its own.
    shared->updateShareState();
    QCOMPARE(shared->folderState(), 3);
    QCOMPARE(shared->shareMode(), 1);
    QCOMPARE(inner->shareMode(), 1);

    // Inside a shared folder without an entry of its own: takes the parent's mode.
    inner->updateShareState();
    QCOMPARE(inner->folderState(), 4);
    QCOMPARE(inner->shareMode(), 1);
    // A lower mode never undercuts the shared parent's.
    inner->updateShareMode(0);
    QCOMPARE(inner->shareMode(), 1);

    // The share ends: the folder is the user's own again.
    shared->removeShareInfo(QStringLiteral("e1"));
    QCOMPARE(shared->shareCount(), 0);
    // The spy and the reset of the record state come after the entry was removed, so what is
    // counted below is the work of updateShareState() alone.
    QSignalSpy refresh(shared, &VCloudFolder::refreshFolder);
    shared->setRecordState(0);
    shared->updateShareState();
    // With no entry left, state and mode fall back to 0 in the folder, the mode also in its child.
    // The change is marked for saving with record state 2 and announced once.
    QCOMPARE(shared->folderState(), 0);
    QCOMPARE(shared->shareMode(), 0);
    QCOMPARE(inner->shareMode(), 0);
    QCOMPARE(shared->showName(), QStringLiteral("s"));
    QCOMPARE(shared->recordState(), 2);
    QCOMPARE(refresh.count(), 1);

    // A new sub-folder of a shared folder becomes "inside a share" and takes its mode.
    shared->setFolderState(3);
    shared->setShareMode(2);
    VCloudFolder* added = shared->newChildFolder(QStringLiteral("n"), 99);
    // The state and mode are taken over from the parent in addFolder(), so the parent has to be
    // marked as shared before this line.
    shared->addFolder(added);
    QCOMPARE(added->folderState(), 4);
    QCOMPARE(added->shareMode(), 2);
}

void TstCloudStorage::memberShowNames()
{
    FakeHost host;
    VProjectInfo* project = host.addProject(QStringLiteral("p1"), 1, true);
    auto* group = new VProjectGroup(project, project);
    group->setId(QStringLiteral("g1"));
    group->addMember(
        QJsonObject{{"Id", "m1"}, {"MemberType", 1}, {"UserId", "u2"}, {"RemarkName", "Bob"}});
    group->addMember(
        QJsonObject{{"Id", "m2"}, {"MemberType", 1}, {"UserId", "u3"}, {"RemarkName", "Carol"}});
    project->addProjectGroup(group);
    Cloud cloud;
    VCloudFolder* top = cloud.storage.root()->newChildFolder(QStringLiteral("Top"), 21);
    cloud.storage.root()->addFolder(top);
    // Makes a shared folder under the top folder. The state is set after addFolder(), and the
    // source id and owner are what the member's name is looked up by.
    const auto shared = [&](const QString& name, const QString& owner) {
        VCloudFolder* f = top->newChildFolder(name, 99);
        top->addFolder(f);
        f->setFolderState(3);
        f->setSourceId(QStringLiteral("p1"));
        f->setOwnerId(owner);
        return f;
    };
    VCloudFolder* a = shared(QStringLiteral("A"), QStringLiteral("u2"));
    VCloudFolder* b = shared(QStringLiteral("B"), QStringLiteral("u3"));
    // The expected names are asked from the project instead of being written out, so the test does
    // not fix their format. They have to differ, or two mixed-up owners would go unnoticed.
    const QString bobName = project->getMemberName(QStringLiteral("u2"));
    const QString carolName = project->getMemberName(QStringLiteral("u3"));
    QVERIFY(bobName != carolName);
    top->refreshMemberShowNames();
    QCOMPARE(a->showName(), QStringLiteral("A[%1]").arg(bobName));
    QCOMPARE(b->showName(), QStringLiteral("B[%1]").arg(carolName));
    // Only a project's top folder names its members.
    VCloudFolder* plain = cloud.storage.root()->newChildFolder(QStringLiteral("P"), 99);
    cloud.storage.root()->addFolder(plain);
    VCloudFolder* c = plain->newChildFolder(QStringLiteral("C"), 99);
    plain->addFolder(c);
    // This folder is marked as shared like the others, but its parent has type 99 instead of 21,
    // and the refresh leaves the shown name alone.
    c->setFolderState(3);
    plain->refreshMemberShowNames();
    QCOMPARE(c->showName(), QStringLiteral("C"));
}

void TstCloudStorage::pictureStepping()
{
    FakeHost host;
    Cloud cloud;
    VCloudFolder* f = cloud.storage.root()->newChildFolder(QStringLiteral("Pics"), 99);
    cloud.storage.root()->addFolder(f);
    const auto add = [&](const QString& id, const QString& name) {
        VCloudFile* file = f->addFileFromJson(
            QJsonObject{{"Id", id}, {"FileName", name}, {"FileExt", QFileInfo(name).suffix()}},
            true);
        return file;
    };
    // Three images with a text file between the first two, so a step from i1 to i2 has to pass
    // over t1.
    add("i1", "a.png");
    add("t1", "b.txt");
    add("i2", "c.jpg");
    add("i3", "d.gif");
    writeFile(f->getLocalPath() + "/c.jpg", "jpg");  // only the middle one is cached
    QCOMPARE(f->getImageCount(), 3);
    QVERIFY(f->hasImageInFolder());
    QSignalSpy downloads(&cloud.storage, &VCloudStorage::downloadFile);

    f->getNextPic(QStringLiteral("i1"));  // to the cached c.jpg
    // The folder's id is not known beforehand, so a placeholder in the expected text is replaced
    // by it. The entry says: origin 1, this folder, picture i2, with a local path, no preview, and
    // deleting allowed.
    QCOMPARE(host.calls,
             QStringList{"next(1,s1-f,i2,path,-,true)"}.replaceInStrings("s1-f", f->id()));
    QCOMPARE(downloads.count(), 0);
    host.calls.clear();

    f->getNextPic(QStringLiteral("i2"));  // to d.gif, not cached: preview shown, download asked
    // For a picture that is not cached the path is empty and deleting is not offered; the download
    // is requested through the storage's signal.
    QCOMPARE(host.calls, QStringList{QStringLiteral("next(1,%1,i3,-,-,false)").arg(f->id())});
    QCOMPARE(downloads.count(), 1);
    QCOMPARE(downloads.at(0).at(0).toString(), QStringLiteral("i3"));
    QCOMPARE(downloads.at(0).at(1).toBool(), true);
    host.calls.clear();

    f->getNextPic(QStringLiteral("i3"));  // the last image
    f->getPrePic(QStringLiteral("i1"));   // the first image
    f->getNextPic(QStringLiteral("nope"));
    // Stepping past either end is reported as an error in that direction. An unknown id is
    // answered like the end of the list, not with the first picture.
    QCOMPARE(host.calls, (QStringList{"nextPicError", "prePicError", "nextPicError"}));
    host.calls.clear();

    f->getPrePic(QStringLiteral("i3"));  // back over the text file to c.jpg
    QCOMPARE(host.calls, QStringList{QStringLiteral("pre(1,%1,i2,path,-,true)").arg(f->id())});
    host.calls.clear();

    f->getNextOrPrePic(QStringLiteral("i3"));  // no next: the previous one
    QCOMPARE(host.calls, QStringList{QStringLiteral("pre(1,%1,i2,path,-,true)").arg(f->id())});
    host.calls.clear();
    // When the current picture is no longer in the folder there is nothing to step from, so the
    // viewer is closed.
    f->getNextOrPrePic(QStringLiteral("gone"));
    QCOMPARE(host.calls, QStringList{"closeImage"});
    host.calls.clear();

    downloads.clear();
    f->getFirstImage();  // a.png is not cached: downloaded and opened
    // The viewer hears nothing yet, because the picture must be downloaded first; the single
    // request asks for i1.
    QCOMPARE(host.calls, QStringList());
    QCOMPARE(downloads.count(), 1);
    QCOMPARE(downloads.at(0).at(0).toString(), QStringLiteral("i1"));

    // The only image: nothing to step to.
    VCloudFolder* one = cloud.storage.root()->newChildFolder(QStringLiteral("One"), 99);
    cloud.storage.root()->addFolder(one);
    one->addFileFromJson(QJsonObject{{"Id", "o1"}, {"FileName", "o.png"}, {"FileExt", "png"}},
                         true);
    host.calls.clear();
    // The picture exists but has no neighbour, so neither a step nor an error nor a close is
    // reported. This differs from the unknown id above, which closes the viewer.
    one->getNextOrPrePic(QStringLiteral("o1"));
    QCOMPARE(host.calls, QStringList());
}

void TstCloudStorage::projectGroupIdsAskOncePerCall()
{
    FakeHost host;
    // The groups are not loaded, so the agent cannot answer yet.
    VProjectInfo* project = host.addProject(QStringLiteral("p1"), 1, false);
    VTolvaneAgent agent;
    // The answer is empty for now, and the call triggers one refresh. The second call asks again,
    // so two calls give two entries and no more.
    QCOMPARE(agent.getProjectGroupIds(QStringLiteral("p1"), QStringLiteral("u1")), QString());
    QCOMPARE(agent.getProjectGroupIds(QStringLiteral("p1"), QStringLiteral("u1")), QString());
    QCOMPARE(host.calls, (QStringList{"refreshGroups(p1)", "refreshGroups(p1)"}));
    host.calls.clear();

    auto* g1 = new VProjectGroup(project, project);
    g1->setId(QStringLiteral("g1"));
    g1->addMember(QJsonObject{{"Id", "m1"}, {"MemberType", 1}, {"UserId", "u1"}});
    auto* g2 = new VProjectGroup(project, project);
    g2->setId(QStringLiteral("g2"));
    project->addProjectGroup(g1);
    project->addProjectGroup(g2);
    // Set after the groups were added; from here on the agent answers from the project and asks
    // for no refresh.
    project->setGroupLoadState(3);
    QCOMPARE(agent.getProjectGroupIds(QStringLiteral("p1"), QStringLiteral("u1")),
             QStringLiteral("g1"));
    project->setMemberType(4);  // member type 4 takes every group
    // u9 belongs to neither group and still gets both, joined by ';', because of the member type.
    QCOMPARE(agent.getProjectGroupIds(QStringLiteral("p1"), QStringLiteral("u9")),
             QStringLiteral("g1;g2"));
    QCOMPARE(agent.getProjectGroupIds(QStringLiteral("nope"), QStringLiteral("u1")), QString());
    // The list was cleared before the groups were added, so neither the loaded project nor the
    // unknown one caused a refresh.
    QCOMPARE(host.calls, QStringList());
}

void TstCloudStorage::agentAnswers()
{
    VTolvaneAgent agent;
    // The agent must work before a host is registered: the member type falls back to 4 and an
    // account to the id itself.
    QCOMPARE(agent.getProjectMemberType(QStringLiteral("p1")), 4);  // no host at all
    QCOMPARE(agent.getAccount(QStringLiteral("u1")), QStringLiteral("u1"));
    // The agent was made before this host and finds it nonetheless, so it looks the host up when
    // called and keeps no pointer from its construction.
    FakeHost host;
    VProjectInfo* project = host.addProject(QStringLiteral("p1"), 2, true);
    project->setManagerUserId(QStringLiteral("u7"));
    project->setAttention(0);
    QCOMPARE(agent.getProjectMemberType(QStringLiteral("p1")), 2);
    // p2 is unknown to the host. Type and account fall back as they do without a host, the name is
    // empty, and the data object has no entries.
    QCOMPARE(agent.getProjectMemberType(QStringLiteral("p2")), 4);
    QCOMPARE(agent.getProjectAccount(QStringLiteral("p1")), QStringLiteral("acc-p1"));
    QCOMPARE(agent.getProjectAccount(QStringLiteral("p2")), QStringLiteral("p2"));
    QCOMPARE(agent.getProjectName(QStringLiteral("p2")), QString());
    const QJsonObject data = agent.getProjectData(QStringLiteral("p1"));
    // toBool(true) yields true when the key is absent, so the check passes only if the field is
    // really there and false.
    QCOMPARE(data.value("Attention").toBool(true), false);
    // The creator in the project data is filled from the manager's user id.
    QCOMPARE(data.value("CreatePersonId").toString(), QStringLiteral("u7"));
    QVERIFY(agent.getProjectData(QStringLiteral("p2")).isEmpty());
    // The last two arguments do not reach the host: the recorded step ends with the delete flag.
    agent.emitGetNextPicSuccess(1, "f", "p", "path", "pre", true, 5, "proj");
    QCOMPARE(host.calls, QStringList{"next(1,f,p,path,preview,true)"});
}

// Department and project top folders lie under the source's and the creator's accounts.
void TstCloudStorage::accountPaths()
{
    FakeHost host;
    host.addProject(QStringLiteral("p1"), 1, true);
    Cloud cloud;
    VCloudFolder* projects = cloud.storage.root()->newChildFolder(QStringLiteral("pro"), 4);
    cloud.storage.root()->addFolder(projects);
    // The folder's directory is named by accounts and not by "Bridge": first the project's account
    // acc-p1, then the creator. Renaming the project would thus not move the files.
    VCloudFolder* top = projects->createProjectFolder(
        QJsonObject{{"Id", "p1"}, {"Name", "Bridge"}, {"CreatePersonId", "u5"}});
    projects->addFolder(top);
    QCOMPARE(cloud.storage.getProjectFolder(QStringLiteral("p1")), top);
    // No peer for u5: its id stands for the account.
    QCOMPARE(top->getLocalPath(), projects->getLocalPath() + QStringLiteral("/acc-p1/u5"));
    // With "../.." as the creator the path would climb out of the projects folder. The node is
    // still created and added, but it gets an empty local path, so no file operation can be aimed
    // at a place outside.
    VCloudFolder* hostile = projects->createProjectFolder(
        QJsonObject{{"Id", "p2"}, {"Name", "X"}, {"CreatePersonId", "../.."}});
    projects->addFolder(hostile);
    QCOMPARE(hostile->getLocalPath(), QString());
}

void TstCloudStorage::detachedNodeHasNoPath()
{
    Cloud cloud;
    // createFolder() makes the node without adding it to its parent, and until that happens it has
    // no place on disk.
    VCloudFolder* made =
        cloud.storage.root()->createFolder(QJsonObject{{"Id", "d"}, {"FolderName", "D"}});
    QCOMPARE(made->getLocalPath(), QString());
    writeFile(cloud.storage.root()->getLocalPath() + "/keep.txt", "k");
    // Deleting a node with an empty path must not touch the parent's directory. The kept file and
    // the root's entry in the path index show that nothing around the node was removed.
    made->deleteSelf();
    QVERIFY(QFileInfo::exists(cloud.storage.root()->getLocalPath() + "/keep.txt"));
    QCOMPARE(cloud.storage.pathMap().value(cloud.storage.root()->getLocalPath()),
             cloud.storage.root());
}

void TstCloudStorage::lookupsAndClear()
{
    Cloud cloud;
    VCloudFolder* root = cloud.storage.root();
    // The tree holds just the root, of type 2, at this point, so the other lookups have to give
    // null.
    QCOMPARE(cloud.storage.getFolderByType(2), root);
    QVERIFY(!cloud.storage.getFolderByType(5));
    QVERIFY(!cloud.storage.getFolderByType(1));
    QVERIFY(!cloud.storage.getFolderByType(99));
    VCloudFolder* data = root->newChildFolder(QStringLiteral("co"), 5);
    root->addFolder(data);
    VCloudFolder* dep = data->newChildFolder(QStringLiteral("dep"), 6);
    data->addFolder(dep);
    QCOMPARE(cloud.storage.getFolderByType(5), data);
    // Type 6 lies below type 5 and not directly under the root, so the lookup has to descend.
    QCOMPARE(cloud.storage.getFolderByType(6), dep);

    // Department folders of a company storage, through the facade's map.
    VCloudStorage company;
    // The company's id is the storage's UserId, c1, not its Id.
    company.fillStorageInfo(QJsonObject{{"Id", "cs"}, {"StorageType", 2}, {"UserId", "c1"}});
    company.loadRoot(QJsonObject{{"Id", "croot"}, {"FolderType", 2}});
    VCloudFolder* cdata = company.root()->newChildFolder(QStringLiteral("data"), 5);
    company.root()->addFolder(cdata);
    // The department is found by its CompanyId, dep1, and not by the row's Id, d1.
    VCloudFolder* cdep =
        cdata->createDepartmentFolder(QJsonObject{{"Id", "d1"}, {"CompanyId", "dep1"}});
    cdata->addFolder(cdep);
    QVERIFY(!cloud.storage.getDepartmentFodler(QStringLiteral("c1"), QStringLiteral("dep1")));
    // Before this call a storage cannot reach the company's tree, as the check above shows. The
    // function is static and the lambda refers to a local storage, so it has to be taken out again
    // before company goes out of scope.
    VCloudStorage::setCompanyStorageLookup(
        [&](const QString& id) { return id == QLatin1String("c1") ? &company : nullptr; });
    QCOMPARE(cloud.storage.getDepartmentFodler(QStringLiteral("c1"), QStringLiteral("dep1")), cdep);
    VCloudStorage::setCompanyStorageLookup(nullptr);

    cloud.storage.setVersionNo(5);
    QSignalSpy version(&cloud.storage, &VCloudStorage::versionNoChanged);
    cloud.storage.setRecordState(0);
    // The version only rises: 3 is below the current 5 and is ignored, and 6 is taken, which gives
    // one signal. Neither call marks the storage as changed.
    cloud.storage.setVersionNo(3);
    cloud.storage.setVersionNo(6);
    QCOMPARE(version.count(), 1);
    QCOMPARE(cloud.storage.recordState(), 0);

    QSignalSpy rootChanged(&cloud.storage, &VCloudStorage::rootChanged);
    // Clearing drops the nodes, the id and the record state, and it is silent: rootChanged is not
    // emitted, so views learn of it some other way.
    cloud.storage.clear();
    QVERIFY(cloud.storage.isEmpty());
    QVERIFY(cloud.storage.itemMap().isEmpty());
    QCOMPARE(cloud.storage.id(), QString());
    QCOMPARE(cloud.storage.storageStatus(), 1);
    QCOMPARE(cloud.storage.recordState(), 0);
    QCOMPARE(rootChanged.count(), 0);
}

void TstCloudStorage::settingsKeptAcrossSetup()
{
    Cloud cloud;
    QSettings* first = cloud.storage.settings();
    QVERIFY(first);
    // The account name is a path element here, so the settings of different accounts lie in
    // separate directories.
    QCOMPARE(first->fileName(), QDir::homePath() + QStringLiteral("/.cloud/alice/.config.ini"));
    cloud.storage.setup(&cloud.user, &cloud.agent);
    // A second setup for the same user keeps the same settings object, so pointers that others
    // hold stay valid.
    QCOMPARE(cloud.storage.settings(), first);
    VCloudUser nobody;
    VCloudStorage bare;
    // This user has no account name, so there is no directory to put settings in. Reading a value
    // then gives the caller's default, 7.
    bare.setup(&nobody, nullptr);
    QVERIFY(!bare.settings());
    QCOMPARE(bare.settingsValue(QStringLiteral("k"), 7).toInt(), 7);
    QCOMPARE(bare.localDataPath(), QString());
    // As a directory name ".." would lead out of the data directory, so such an account gives an
    // empty path, just like an empty account.
    nobody.setAccount(QStringLiteral(".."));
    QCOMPARE(bare.localDataPath(), QString());
}

void TstCloudStorage::defaultCacheRoot()
{
    QTemporaryDir a, b, home;
    QVERIFY(QDir().mkpath(b.path() + "/CLNCloud"));
    // The second candidate already holds a CLNCloud directory and is chosen, although the first is
    // a valid directory too. If no candidate has one, the directory under home is the answer,
    // whether or not it exists.
    QCOMPARE(VCloudStorage::defaultCacheRootFrom({a.path(), b.path()}, home.path()),
             b.path() + "/CLNCloud");
    QCOMPARE(VCloudStorage::defaultCacheRootFrom({a.path()}, home.path()),
             home.path() + "/CLNCloud");
}

void TstCloudStorage::uploadFinishedKeepsCachedCopy()
{
    Cloud cloud;
    VCloudFile* file = cloud.storage.root()->addFileFromJson(
        QJsonObject{{"Id", "f"}, {"FileName", "p.png"}, {"FileExt", "png"}}, true);
    const QString cached = file->getLocalPath();
    writeFile(cached, "mine");
    QSignalSpy previewChanged(file, &VCloudFile::filePreviewCacheChanged);
    // Source and target are the same file here. A copy that removes the target first would destroy
    // its own source, so the content must still be "mine" afterwards.
    file->emituploadFinished(cached, QStringLiteral("http://x/p.png"));  // the copy itself
    QFile same(cached);
    QVERIFY(same.open(QIODevice::ReadOnly));
    QCOMPARE(same.readAll(), QByteArray("mine"));
    same.close();
    const QString other = cloud.dir.path() + "/upload.png";
    writeFile(other, "new");
    // An upload from another place does replace the cached copy. The preview change is announced
    // in both cases, so the count at the end is 2.
    file->emituploadFinished(other, QStringLiteral("http://x/p.png"));
    QFile copy(cached);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), QByteArray("new"));
    QCOMPARE(previewChanged.count(), 2);
}

void TstCloudStorage::previewFromEmulator()
{
    FakeHost host;
    // The address of the served files has to be known before the files are added, since adding a
    // file with a preview starts the download.
    host.cloudFileUrl = m_emulator.url(QStringLiteral("files/"));
    writeFile(m_files.path() + "/prev/one.png", pngBytes(Qt::red));
    writeFile(m_files.path() + "/prev/two.jpg", pngBytes(Qt::blue));  // a PNG behind a .jpg name
    Cloud cloud;
    VCloudFolder* root = cloud.storage.root();
    // This directory lies under home and not in the temporary one, so results of an earlier run
    // may still be there. Both the cached pictures and the settings that record fetched addresses
    // are cleared.
    const QString previewDir = QDir::homePath() + QStringLiteral("/.cloud/alice/filePreview");
    QDir(previewDir).removeRecursively();
    cloud.storage.settings()->clear();

    // The first attempt fails; the retry fetches it; no stale file is left behind.
    writeFile(previewDir + "/f1.png", "stale");
    // The server fails once and then serves the file normally, so the log must show two requests:
    // the failed one and the retry.
    QVERIFY(m_emulator.setFault(QStringLiteral("files"), QStringLiteral("prev/one.png"),
                                QJsonObject{{"action", "http500"}, {"times", 1}}));
    m_emulator.clearLog();
    VCloudFile* one = root->addFileFromJson(
        QJsonObject{{"Id", "f1"}, {"FileName", "one.png"}, {"FilePreview", "prev/one.png"}}, true);
    QSignalSpy oneChanged(one, &VCloudFile::filePreviewCacheChanged);
    // The settings entry under the file's id holds the address that was fetched. Its appearance is
    // taken as the sign that the download is complete.
    QTRY_VERIFY_WITH_TIMEOUT(!cloud.storage.settingsValue("f1", QVariant()).isNull(), 30000);
    QCOMPARE(m_emulator.requestLog().size(), 2);
    QFile cachedOne(previewDir + "/f1.png");
    QVERIFY(cachedOne.open(QIODevice::ReadOnly));
    QCOMPARE(cachedOne.readAll(), pngBytes(Qt::red));
    QCOMPARE(cloud.storage.settingsValue("f1", QVariant()).toString(),
             m_emulator.url(QStringLiteral("files/prev/one.png")));
    // The cached preview is handed out as a file address with a query part, so it cannot be used
    // directly as a path.
    QVERIFY(one->filePreviewCache().startsWith(QStringLiteral("file:///")));
    QVERIFY(one->filePreviewCache().contains(QLatin1Char('?')));
    QVERIFY(oneChanged.count() >= 1);

    // Known address and a cache file: nothing is fetched again.
    m_emulator.clearLog();
    // The same id and preview as before: the recorded address matches and the cached picture is
    // there, so adding the node sends no request.
    VCloudFile* again = root->addFileFromJson(
        QJsonObject{{"Id", "f1"}, {"FileName", "one.png"}, {"FilePreview", "prev/one.png"}}, true);
    QTest::qWait(100);
    QCOMPARE(m_emulator.requestLog().size(), 0);
    // Removes the repeated node; the cached picture f1.png stays, as the listing at the end
    // confirms.
    again->deleteSelf(false, true);

    // A PNG served for a ".jpg" preview: saved under the sniffed suffix, not cached.
    VCloudFile* two = root->addFileFromJson(
        QJsonObject{{"Id", "f2"}, {"FileName", "two.jpg"}, {"FilePreview", "prev/two.jpg"}}, true);
    QTRY_COMPARE_WITH_TIMEOUT(m_emulator.requestLog().size(), 1, 30000);
    // The request is logged before its answer has been handled, so the test waits until a wrongly
    // cached file would have appeared.
    QTest::qWait(200);
    QCOMPARE(two->filePreviewCache(), QString());
    QVERIFY(!QFileInfo::exists(previewDir + "/f2.jpg"));
    QVERIFY(!QFileInfo::exists(previewDir + "/f2.png"));

    // An id that is no plain name never names a cache file, so nothing is fetched.
    m_emulator.clearLog();
    // As a file name this id would point outside the preview directory.
    VCloudFile* three = root->addFileFromJson(
        QJsonObject{{"Id", "../x"}, {"FileName", "t.png"}, {"FilePreview", "prev/one.png"}}, true);
    // The id is a plain name this time; it is the ".exe" ending of the preview that keeps it from
    // being fetched.
    VCloudFile* four = root->addFileFromJson(
        QJsonObject{{"Id", "f4"}, {"FileName", "t.png"}, {"FilePreview", "prev/one.exe"}}, true);
    QTest::qWait(100);
    QCOMPARE(m_emulator.requestLog().size(), 0);
    QCOMPARE(three->filePreviewCache(), QString());
    QCOMPARE(four->filePreviewCache(), QString());
    // After the four attempts the directory holds the one valid picture, which also rules out
    // files under unexpected names.
    QCOMPARE(QDir(previewDir).entryList(QDir::Files), QStringList{"f1.png"});
}

// The .moc include that follows belongs to the Q_OBJECT class in this .cpp file; without it the
// class would have no meta-object when linking.
QTEST_MAIN(TstCloudStorage)
#include "tst_cloudstorage.moc"
