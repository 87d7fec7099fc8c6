#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "CloudAppFixture.h"
#include "ProgramSetup.h"
#include "TestEmulator.h"
#include "TestFiles.h"
#include "VCloudApp.h"
#include "VCloudFile.h"
#include "VCloudFlow.h"
#include "VCloudFolder.h"
#include "VCloudStorage.h"
#include "VCloudSystem.h"
#include "VCopyChildToFlow.h"
#include "VDiskSpace.h"
#include "VFileOps.h"
#include "VWatcher.h"

using namespace TestFiles;

// The local side of the cloud: the cache root, the watcher's reports, local moves.
class TstCloudLocal : public QObject
{
    Q_OBJECT

    TestEmulator emulator;
    QTemporaryDir dir;
    QTemporaryDir cache;
    QTemporaryDir elsewhere;
    QSettings* settings = nullptr;
    VCloudApp* app = nullptr;

    VCloudSystem* cloud() { return app->cloudSystem(); }
    int calls(const char* method) { return emulator.requestsTo("StorageService", method).size(); }
    VCloudFolder* drawingsFolder() { return CloudAppFixture::drawingsFolder(app); }

    QString writeLocal(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        return writeFile(path, bytes) ? path : QString();
    }

    // A source folder with a sub-folder and plan.txt cached, and an empty target folder.
    struct MoveSetup
    {
        VCloudFolder* source = nullptr;
        VCloudFolder* sub = nullptr;
        VCloudFile* plan = nullptr;
        VCloudFolder* target = nullptr;
        QString innerCopy;
    };

    bool prepareMove(MoveSetup& m)
    {
        m.source = drawingsFolder();
        if (!m.source)
            return false;
        m.plan = m.source->getChildFile("cfile-1001-plan");
        m.sub = cloud()->addFolder(m.source, "Sub", false);
        m.target = cloud()->addFolder(m.source->parentFolder(), "Target", false);
        if (!QTest::qWaitFor(
                [&] { return m.sub->localState() == 0 && m.target->localState() == 0; }, 30000))
            return false;
        m.innerCopy = writeLocal(m.sub->getLocalPath() + "/inner.txt", "inner");
        return !writeLocal(m.plan->getLocalPath(), "plan copy").isEmpty() &&
               !m.innerCopy.isEmpty() && QDir().mkpath(m.target->getLocalPath());
    }

    QString rows(const MoveSetup& m, int option, const QString& newName)
    {
        QJsonObject file{
            {"Id", m.plan->id()}, {"Name", "plan.txt"}, {"ItemType", 2}, {"Option", option}};
        if (!newName.isEmpty())
            file.insert("NewName", newName);
        const QJsonObject folder{
            {"Id", m.sub->id()}, {"Name", "Sub"}, {"ItemType", 1}, {"Option", option}};
        return QString::fromUtf8(
            QJsonDocument(QJsonObject{{"Rows", QJsonArray{folder, file}}}).toJson());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid() && cache.isValid() && elsewhere.isValid());
        QVERIFY2(emulator.start("demo.json"), qPrintable(emulator.lastError()));
        settings = ProgramSetup::useSettingsIn(dir, this);
        ProgramSetup::pointAt(settings, emulator);
        qRegisterMetaType<VCloudFolder*>("VCloudFolder*");
        qRegisterMetaType<VCloudFile*>("VCloudFile*");
    }

    void init()
    {
        emulator.clearFaults();
        QVERIFY(emulator.seedFile("demo.json"));
        emulator.clearLog();
        app = new VCloudApp;
        QVERIFY(CloudAppFixture::signIn(app, emulator, cache.path() + "/CLNCloud"));
        cloud()->setWatchReportInterval(50);
    }

    void cleanup()
    {
        VDiskSpace::clearOverride();
        VFileOps::clearFaults();
        delete app;
        app = nullptr;
        for (QTemporaryDir* d : {&cache, &elsewhere}) {
            QDir(d->path()).removeRecursively();
            QDir().mkpath(d->path());
        }
    }

    void cacheRootPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("root");
        QTest::newRow("plain") << "D:/data"
                               << "D:/data/CLNCloud";
        QTest::newRow("trailing slash") << "D:/data/"
                                        << "D:/data/CLNCloud";
        QTest::newRow("already, other case") << "D:/x/clncloud"
                                             << "D:/x/clncloud";
        QTest::newRow("name only ends alike") << "/srv/myCLNCloud"
                                              << "/srv/myCLNCloud/CLNCloud";
        QTest::newRow("empty") << ""
                               << "";
    }

    void cacheRootPaths()
    {
        QFETCH(QString, path);
        QFETCH(QString, root);
        QCOMPARE(cloud()->getCacheRootPath(path), root);
    }

    // The cache moves into a folder that does not exist yet; only the account folder goes.
    void cacheMove()
    {
        VCloudFolder* drawings = drawingsFolder();
        QVERIFY(drawings);
        VCloudFile* plan = drawings->getChildFile("cfile-1001-plan");
        const QString oldRoot = app->storage()->cacheRoot();
        QVERIFY(!writeLocal(plan->getLocalPath(), "cached plan").isEmpty());
        const QString below = plan->getLocalPath().mid(oldRoot.size());
        const QString beside = writeLocal(oldRoot + "/other-account/keep.txt", "not ours");
        QVERIFY(!cloud()->setCacheRoot(oldRoot));

        // Too little room: the text carries both figures and the old root stays.
        VDiskSpace::setOverride(0);
        QSignalSpy errors(cloud(), &VCloudSystem::errorOccurred);
        QVERIFY(!cloud()->setCacheRoot(elsewhere.filePath("full")));
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.first().at(2).toString(),
                 QStringLiteral("当前目录占用:0MB,转移的目录所在的驱动器剩余:0MB"));
        QCOMPARE(app->storage()->cacheRoot(), oldRoot);
        VDiskSpace::clearOverride();

        const QString target = elsewhere.filePath("new/place");
        QVERIFY(!QFileInfo::exists(target));
        QVERIFY(cloud()->setCacheRoot(target));
        QCOMPARE(app->storage()->cacheRoot(), target + "/CLNCloud");
        QCOMPARE(plan->getLocalPath(), target + "/CLNCloud" + below);
        QCOMPARE(readAll(plan->getLocalPath()), QByteArray("cached plan"));
        QVERIFY(!QFileInfo::exists(oldRoot + "/alice"));
        QCOMPARE(readAll(beside), QByteArray("not ours"));
        QCOMPARE(app->storage()->pathMap().value(plan->getLocalPath()), plan);
    }

    // The program's own download writes start no hash; an editor's save starts exactly one
    // and an upload; a "tmp" file beside it is ignored.
    void watcherReports_data()
    {
        QTest::addColumn<bool>("recreate");
        QTest::newRow("modified in place") << false;
        QTest::newRow("deleted and written again") << true;
    }

    void watcherReports()
    {
        QFETCH(bool, recreate);
        VCloudFolder* drawings = drawingsFolder();
        QVERIFY(drawings);
        VCloudFile* plan = drawings->getChildFile("cfile-1001-plan");
        QVERIFY(QDir().mkpath(drawings->getLocalPath()));
        cloud()->setupStorage();
        QTRY_COMPARE(cloud()->isStorageSetuped(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(VWatcher::instance()->isWatching(), 30000);
        QSignalSpy hashes(cloud(), &VCloudSystem::calHashOnFileModified);
        QSignalSpy finished(plan, &VCloudFile::downloadFinished);
        cloud()->downloadFile(plan);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
        QTest::qWait(400);
        QCOMPARE(hashes.count(), 0);

        emulator.clearLog();
        const QString path = plan->getLocalPath();
        if (recreate)
            QVERIFY(QFile::remove(path));
        QVERIFY(!writeLocal(path, "saved by an editor").isEmpty());
        // Even a file of the tree is ignored while its suffix is "tmp".
        drawings->addFileFromJson(
            QJsonObject{{"Id", "f-scratch"}, {"FileName", "scratch.tmp"}, {"ItemType", 2}}, false);
        QVERIFY(!writeLocal(drawings->getLocalPath() + "/scratch.tmp", "editor scratch").isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(hashes.count(), 1, 30000);
        QCOMPARE(hashes.first().at(0).value<VCloudFile*>(), plan);
        QTRY_COMPARE_WITH_TIMEOUT(calls("prepareUploadFileList"), 1, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(plan->localState(), 0, 30000);
        QTest::qWait(300);
        QCOMPARE(hashes.count(), 1);
        cloud()->tearDownStorage(true);
    }

    // A newer server row for a cached file: agreement, conflict, or hash then download.
    void refreshLocalFile_data()
    {
        QTest::addColumn<int>("localState");
        QTest::addColumn<int>("serverVersion");
        QTest::addColumn<bool>("sameHash");
        QTest::addColumn<QString>("outcome");  // agree, conflict, none, hash
        QTest::newRow("same version and hash") << 0 << 1 << true << "agree";
        QTest::newRow("modified, newer on server") << 3 << 2 << false << "conflict";
        QTest::newRow("modified, same version") << 3 << 1 << false << "none";
        QTest::newRow("in conflict already") << 5 << 2 << false << "none";
        QTest::newRow("unchanged, newer on server") << 0 << 2 << false << "hash";
    }

    void refreshLocalFile()
    {
        QFETCH(int, localState);
        QFETCH(int, serverVersion);
        QFETCH(bool, sameHash);
        QFETCH(QString, outcome);
        VCloudFolder* drawings = drawingsFolder();
        QVERIFY(drawings);
        VCloudFile* plan = drawings->getChildFile("cfile-1001-plan");
        QVERIFY(!writeLocal(plan->getLocalPath(), "cached").isEmpty());
        plan->setVersionNo(1);
        plan->setHash("aaaa");
        plan->setLocalState(localState);
        QSignalSpy errors(cloud(), &VCloudSystem::errorOccurred);
        QSignalSpy hashes(cloud(), &VCloudSystem::calHashBeforeDownload);
        QJsonObject row{{"Id", "cfile-1001-plan"},
                        {"FileName", "plan.txt"},
                        {"VersionNo", serverVersion},
                        {"FileHash", sameHash ? "aaaa" : "bbbb"},
                        {"FileSize", 6}};
        cloud()->onRefreshLocalFile(plan, row);
        QCOMPARE(hashes.count(), outcome == "hash" ? 1 : 0);
        QCOMPARE(errors.count(), outcome == "conflict" ? 1 : 0);
        if (outcome == "conflict") {
            QCOMPARE(plan->localState(), 5);
            QCOMPARE(errors.first().at(2).toString(),
                     QStringLiteral("从服务器更新的文件与本地文件有冲突，请检查。"));
        } else {
            QCOMPARE(plan->localState(), localState);
        }
        if (outcome == "agree")
            QCOMPARE(plan->size(), 6);
    }

    // Local moves come first; the server is asked only when every row moved, and a failing
    // row brings the earlier rows back.
    void moves_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("target");   // missing, present, locked (the source is open)
        QTest::addColumn<QString>("outcome");  // moved, skipped, replaced, failed
        for (int option : {0, 1, 2}) {
            const QByteArray o = QByteArray::number(option);
            QTest::newRow(o + ", missing") << option << "missing"
                                           << "moved";
            QTest::newRow(o + ", present") << option << "present"
                                           << (option == 0   ? "skipped"
                                               : option == 1 ? "replaced"
                                                             : "failed");
            QTest::newRow(o + ", locked") << option << "locked"
                                          << "failed";
        }
    }

    void moves()
    {
        QFETCH(int, option);
        QFETCH(QString, target);
        QFETCH(QString, outcome);
        MoveSetup m;
        QVERIFY(prepareMove(m));
        const QString newName = option == 2 ? "plan (2).txt" : "";
        const QString planTo =
            m.target->getLocalPath() + "/" + (newName.isEmpty() ? "plan.txt" : newName);
        const QString subTo = m.target->getLocalPath() + "/Sub/inner.txt";
        const QString planFrom = m.plan->getLocalPath();
        if (target == "present")
            QVERIFY(!writeLocal(planTo, "already there").isEmpty());
        if (target == "locked") {
            VFileOps::injectFault(VFileOps::Rename, planFrom);
            VFileOps::injectFault(VFileOps::Remove, planFrom);
        }
        // A text of an earlier failure is not shown again.
        cloud()->setLastErrorMessage("stale");
        QSignalSpy failed(m.source, &VCloudFolder::moveChildListError);
        emulator.clearLog();
        cloud()->moveToFolder(m.source, m.target, rows(m, option, newName));
        if (outcome == "failed") {
            QCOMPARE(failed.count(), 1);
            QCOMPARE(failed.first().at(0).toInt(), 2097);
            QVERIFY(failed.first().at(1).toString() != "stale");
            QCOMPARE(readAll(planFrom), QByteArray("plan copy"));
            QCOMPARE(readAll(m.innerCopy), QByteArray("inner"));
            QVERIFY(!QFileInfo::exists(subTo));
            QCOMPARE(readAll(planTo),
                     target == "present" ? QByteArray("already there") : QByteArray("<missing>"));
            QTest::qWait(150);
            QCOMPARE(calls("moveChildList"), 0);
            return;
        }
        QCOMPARE(failed.count(), 0);
        QCOMPARE(readAll(subTo), QByteArray("inner"));
        QCOMPARE(readAll(planTo),
                 outcome == "skipped" ? QByteArray("already there") : QByteArray("plan copy"));
        QCOMPARE(QFileInfo::exists(planFrom), outcome == "skipped");
        const QString planId = m.plan->id();
        QTRY_COMPARE(calls("moveChildList"), 1);
        // The tree follows the server (both folders are refreshed).
        QTRY_VERIFY(m.target->getChildFile(planId));
        // What was replaced is gone once the server has moved the items.
        const QStringList left = QDir(m.target->getLocalPath())
                                     .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        QCOMPARE(left, QStringList{QFileInfo(planTo).fileName()});
    }

    // The server refuses: the copies that moved go back.
    void serverRefusesMove()
    {
        MoveSetup m;
        QVERIFY(prepareMove(m));
        emulator.setFault("StorageService", "moveChildList",
                          {{"action", "code"}, {"code", 6}, {"error", "refused"}, {"times", 5}});
        const QString planFrom = m.plan->getLocalPath();
        QSignalSpy failed(m.source, &VCloudFolder::moveChildListError);
        cloud()->moveToFolder(m.source, m.target, rows(m, 0, ""));
        QVERIFY(!QFileInfo::exists(planFrom));
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 30000);
        QCOMPARE(readAll(planFrom), QByteArray("plan copy"));
        QCOMPARE(readAll(m.innerCopy), QByteArray("inner"));
        QVERIFY(!QFileInfo::exists(m.target->getLocalPath() + "/Sub"));
        QVERIFY(!QFileInfo::exists(m.target->getLocalPath() + "/plan.txt"));
    }

    // A row naming an item of another folder, or a new name with a path, moves nothing.
    void refusedRows()
    {
        MoveSetup m;
        QVERIFY(prepareMove(m));
        QSignalSpy failed(m.source, &VCloudFolder::moveChildListError);
        cloud()->moveToFolder(m.source, m.target, rows(m, 0, "../escape.txt"));
        QCOMPARE(failed.count(), 1);
        QCOMPARE(readAll(m.plan->getLocalPath()), QByteArray("plan copy"));
        QCOMPARE(readAll(m.innerCopy), QByteArray("inner"));
        const QString foreign = QString::fromUtf8(
            QJsonDocument(QJsonObject{{"Rows", QJsonArray{QJsonObject{{"Id", m.target->id()},
                                                                      {"Name", "Target"},
                                                                      {"ItemType", 1},
                                                                      {"Option", 0}}}}})
                .toJson());
        cloud()->moveToFolder(m.source, m.target, foreign);
        QCOMPARE(failed.count(), 2);
        // A target without the write right says so.
        m.target->setFolderType(7);
        cloud()->moveToFolder(m.source, m.target, rows(m, 0, ""));
        m.target->setFolderType(99);
        QCOMPARE(failed.count(), 3);
        QCOMPARE(failed.last().at(1).toString(), QStringLiteral("目标目录不可写"));
        QTest::qWait(150);
        QCOMPARE(calls("moveChildList"), 0);
    }

    void cloudItemRename_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("next");
        QTest::newRow("no brackets") << "plan"
                                     << "plan(2)";
        QTest::newRow("numbered") << "plan(3)"
                                  << "plan(4)";
        QTest::newRow("zero") << "plan(0)"
                              << "plan(0)(2)";
        QTest::newRow("letter") << "plan(a)"
                                << "plan(a)(2)";
        QTest::newRow("text after the number is lost") << "plan(3).txt"
                                                       << "plan(4)";
        QTest::newRow("bracket first") << "(3)"
                                       << "(3)(2)";
    }

    void cloudItemRename()
    {
        QFETCH(QString, name);
        QFETCH(QString, next);
        QCOMPARE(cloud()->cloudItemRename(name), next);
    }

    // New local names: the stem is numbered and the suffix kept; names taken on disk skipped.
    void newLocalNames()
    {
        const QString dir = elsewhere.path();
        QVERIFY(!writeLocal(dir + "/plan(2).txt", "taken").isEmpty());
        QCOMPARE(cloud()->getCloudFileNewName(nullptr, dir, "plan.txt"),
                 QStringLiteral("plan(3).txt"));
        QCOMPARE(cloud()->getCloudFileNewName(nullptr, dir, ".profile"),
                 QStringLiteral(".profile(2)"));
        QCOMPARE(cloud()->getCloudFileNewName(nullptr, dir, "notes."), QStringLiteral("notes.(2)"));
    }

    // A paste sends only the rows whose items still exist.
    void copyChildTo()
    {
        VCloudFolder* drawings = drawingsFolder();
        QVERIFY(drawings);
        VCloudFolder* target = drawings->parentFolder();
        const QJsonArray rows{
            QJsonObject{{"Id", "cfile-1001-plan"}, {"ItemType", 2}, {"Name", "plan.txt"}},
            QJsonObject{{"Id", "cfile-gone"}, {"ItemType", 2}, {"Name", "gone.txt"}}};
        QVERIFY(cloud()->copyChildTo(
            drawings->id(), target->id(),
            QString::fromUtf8(QJsonDocument(QJsonObject{{"Rows", rows}}).toJson())));
        QTRY_COMPARE(calls("copyChildTo"), 1);
        const QJsonObject body =
            TestEmulator::requestBody(emulator.requestsTo("StorageService", "copyChildTo").first());
        const QJsonArray sent = body.value("entities").toObject().value("Rows").toArray();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().toObject().value("Id").toString(), QStringLiteral("cfile-1001-plan"));
        QSignalSpy errors(cloud(), &VCloudSystem::errorOccurred);
        QVERIFY(!cloud()->copyChildTo("cf-gone", target->id(), "{\"Rows\": []}"));
        QCOMPARE(errors.first().at(2).toString(), QStringLiteral("当前目录已经删除,复制失败"));
    }

    // Every refused paste says why; a paste into the user's own project folder whose creator
    // the client does not know yet (a project just made here) goes to the server.
    void refusedPastes_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("text");  // empty: the copy is made
        QTest::newRow("the server refuses") << "foreign-folder" << "";
        QTest::newRow("another user's project folder") << "foreign-project"
                                                       << "目标目录没有写入的权限";
        QTest::newRow("own new project folder") << "own-project" << "";
    }

    void refusedPastes()
    {
        QFETCH(QString, target);
        QFETCH(QString, text);
        VCloudFolder* drawings = drawingsFolder();
        QVERIFY(drawings);
        VCloudFolder* projects = app->storage()->getFolderByType(4);
        QVERIFY(projects);
        VCloudFolder* into = nullptr;
        if (target == "foreign-folder") {
            // Another user's folder: the server refuses the copy.
            into = drawings->parentFolder()->addFolderFromJson(
                QJsonObject{{"Id", "cf-1003-private"},
                            {"StorageId", "s-1001"},
                            {"ParentId", drawings->parentFolder()->id()},
                            {"FolderName", "Private"},
                            {"FolderType", 99}});
        } else if (target == "foreign-project") {
            into = projects->addFolderFromJson(QJsonObject{{"Id", "cf-foreign"},
                                                           {"StorageId", "s-1001"},
                                                           {"FolderName", "Foreign"},
                                                           {"FolderType", 21},
                                                           {"SourceId", "p-5006"},
                                                           {"CreatePersonId", "u-1002"}});
        } else {
            // As the main window hands a project just made over: its manager not known yet.
            if (!app->storage()->getProjectFolder("p-5001"))
                cloud()->onCreateProjectSuccess(QJsonObject{
                    {"Id", "p-5001"}, {"Name", "Tower A"}, {"Attention", true}, {"CreatePersonId", ""}});
            into = app->storage()->getProjectFolder("p-5001");
            QVERIFY(into);
            into->setCreatePersonId(QString());
        }
        QVERIFY(into);
        QSignalSpy errors(cloud(), &VCloudSystem::errorOccurred);
        QSignalSpy copied(VCloudFlow::instance()->getCopyChildToFlow(),
                          &VCopyChildToFlow::copyChildToSuccess);
        const QJsonArray rows{
            QJsonObject{{"Id", "cfile-1001-plan"}, {"ItemType", 2}, {"Name", "plan.txt"}}};
        QVERIFY(cloud()->copyChildTo(
            drawings->id(), into->id(),
            QString::fromUtf8(QJsonDocument(QJsonObject{{"Rows", rows}}).toJson())));
        if (target == "own-project") {
            QTRY_COMPARE_WITH_TIMEOUT(copied.count(), 1, 30000);
            QCOMPARE(calls("copyChildToProject"), 1);
            QCOMPARE(errors.count(), 0);
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 30000);
        QCOMPARE(copied.count(), 0);
        const QString shown = errors.first().at(2).toString();
        QVERIFY2(!shown.isEmpty(), "a refusal without a text");
        if (!text.isEmpty())
            QCOMPARE(shown, text);
    }

    // A backup while the watcher is stopped does not wait for a pause that never comes.
    void backupWithoutWatcher()
    {
        VCloudFolder* drawings = drawingsFolder();
        QVERIFY(drawings);
        VCloudFile* plan = drawings->getChildFile("cfile-1001-plan");
        QVERIFY(!writeLocal(plan->getLocalPath(), "mine").isEmpty());
        plan->setLocalState(5);
        // A wait for the pause would take the whole watcher bound.
        cloud()->setWaitBounds(60000, 5000, 5000);
        QElapsedTimer timer;
        timer.start();
        cloud()->dealDownloadConflict(plan, 3);
        QVERIFY(timer.elapsed() < 30000);
        QCOMPARE(plan->localState(), 0);
        QCOMPARE(readAll(drawings->getLocalPath() + "/plan_本地备份.txt"), QByteArray("mine"));
        QVERIFY(drawings->getChildFile("cfile-1001-plan"));
    }
};

QTEST_MAIN(TstCloudLocal)
#include "tst_cloudlocal.moc"
