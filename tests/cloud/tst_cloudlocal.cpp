#include <QDir>
#include <QJsonArray>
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
#include "VCloudFolder.h"
#include "VCloudStorage.h"
#include "VCloudSystem.h"
#include "VDiskSpace.h"
#include "VFileOps.h"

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
        QTest::qWait(100);
        QSignalSpy hashes(cloud(), &VCloudSystem::calHashOnFileModified);
        QSignalSpy finished(plan, &VCloudFile::downloadFinished);
        cloud()->downloadFile(plan);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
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
        QTRY_COMPARE_WITH_TIMEOUT(hashes.count(), 1, 5000);
        QCOMPARE(hashes.first().at(0).value<VCloudFile*>(), plan);
        QTRY_COMPARE_WITH_TIMEOUT(calls("prepareUploadFileList"), 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(plan->localState(), 0, 10000);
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
};

QTEST_MAIN(TstCloudLocal)
#include "tst_cloudlocal.moc"
