/*
 * Runs uploads, downloads, deletes and folder transfers through VCloudSystem against an emulator
 * that can delay, stall or refuse requests. Before each test init reseeds the emulator, empties
 * its object store and signs a new VCloudApp in; cleanup deletes the app and its cache. Tests
 * usually set a fault or a file state, start a transfer and then wait with the QTRY macros, which
 * keep the event loop running. They judge the result by file states, signal spies, bytes on disk
 * and the emulator's request log. File states recur as plain numbers: a localState of 0 is in step
 * with the server, 3 is changed locally.
 */
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "CloudAppFixture.h"
#include "CloudFlowFixture.h"
#include "ProgramSetup.h"
#include "TestEmulator.h"
#include "TestFiles.h"
#include "VCloudApp.h"
#include "VCloudFile.h"
#include "VCloudFlow.h"
#include "VCloudFolder.h"
#include "VCloudStorage.h"
#include "VCloudSystem.h"
#include "VDiskSpace.h"
#include "VFileOps.h"
#include "VPrepareUploadFileListFlow.h"
#include "VUploadManager.h"

using namespace TestFiles;

// Downloads and uploads through the cloud facade, against the emulator.
class TstCloudTransfers : public QObject
{
    Q_OBJECT

    TestEmulator emulator;
    QTemporaryDir dir;
    QTemporaryDir cache;
    // Holds files that lie outside the cloud folders. Unlike cache it is not emptied between
    // tests, so a file written here stays for the later ones.
    QTemporaryDir outside;
    QSettings* settings = nullptr;
    // Lives for one test: init makes it and cleanup deletes it. Pointers to folders and files of
    // its tree must not be kept any longer than that.
    VCloudApp* app = nullptr;
    // The parsed demo data; seedTree extends a copy of it, so the original stays the same for each
    // test.
    QJsonObject demo;

    // Looks the system up through app at each call, so it stays right after a test has replaced
    // the app.
    VCloudSystem* cloud() { return app->cloudSystem(); }
    // Counts requests since the log was last cleared, so a test that counts from a certain point
    // calls clearLog there first.
    int calls(const char* method) { return emulator.requestsTo("StorageService", method).size(); }

    bool signIn() { return CloudAppFixture::signIn(app, emulator, cache.path()); }

    VCloudFolder* drawingsFolder() { return CloudAppFixture::drawingsFolder(app); }

    // The demo data with a three-level tree below the drawings folder; f-broken has no bytes.
    bool seedTree()
    {
        QJsonObject data = demo;
        data.insert("files", TestEmulator::fixturePath("files"));
        // These arrays are copies. Entries added to them reach the data only when both are
        // inserted again at the end.
        QJsonArray folders = data.value("cloudFolders").toArray();
        QJsonArray files = data.value("cloudFiles").toArray();
        const QStringList names{"Tree", "Mid", "Deep"};
        QString parent = "cf-1001-drawings";
        QString level = "001001001";
        // Each round hangs one folder below the last and puts one file in it. The level code grows
        // by three digits: cf-t1 gets 001001001001 and cf-t2 gets 001001001001001.
        for (int i = 0; i < 3; ++i) {
            const QString id = QString("cf-t%1").arg(i + 1);
            level += "001";
            folders.append(QJsonObject{{"Id", id},
                                       {"StorageId", "s-1001"},
                                       {"ParentId", parent},
                                       {"FolderName", names.at(i)},
                                       {"FolderType", 99},
                                       {"FolderState", 0},
                                       {"RootType", 3},
                                       {"VersionNo", 1},
                                       {"LevelCode", level},
                                       {"CreatePersonId", "u-1001"}});
            files.append(QJsonObject{{"Id", QString("f-t%1").arg(i + 1)},
                                     {"StorageId", "s-1001"},
                                     {"FolderId", id},
                                     {"FileName", QString("level%1.txt").arg(i + 1)},
                                     {"FileExt", "txt"},
                                     {"VersionNo", 1},
                                     {"Content", "cloud/report.txt"},
                                     {"CreatePersonId", "u-1001"}});
            parent = id;
        }
        // Claims a size of 10 but names no Content, so it is listed in cf-t2 like its neighbour
        // and fails only when its bytes are fetched.
        files.append(QJsonObject{{"Id", "f-broken"},
                                 {"StorageId", "s-1001"},
                                 {"FolderId", "cf-t2"},
                                 {"FileName", "broken.txt"},
                                 {"FileExt", "txt"},
                                 {"FileSize", 10},
                                 {"VersionNo", 1},
                                 {"CreatePersonId", "u-1001"}});
        data.insert("cloudFolders", folders);
        data.insert("cloudFiles", files);
        return emulator.seed(data);
    }

    // Makes the missing parent folders and returns the path, or an empty string when the write
    // fails. This lets a caller pass the result straight on or test it with isEmpty.
    QString writeLocal(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        return writeFile(path, bytes) ? path : QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid() && cache.isValid() && outside.isValid());
        QVERIFY2(emulator.start("demo.json"), qPrintable(emulator.lastError()));
        settings = ProgramSetup::useSettingsIn(dir, this);
        ProgramSetup::pointAt(settings, emulator);
        QFile fixture(TestEmulator::fixturePath("demo.json"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        demo = QJsonDocument::fromJson(fixture.readAll()).object();
        // A fixture that does not parse gives an empty object, which would otherwise show up only
        // later as missing folders.
        QVERIFY(!demo.isEmpty());
        // The pointer types have to be known to the meta-object system before signals that carry
        // them can be recorded by a spy or queued between threads.
        qRegisterMetaType<VCloudFolder*>("VCloudFolder*");
        qRegisterMetaType<VCloudFile*>("VCloudFile*");
    }

    void init()
    {
        // Faults go first, so that none left by a failed test disturbs the seeding. The log is
        // cleared before the sign-in, which means that the sign-in's own requests are still in it
        // when a test begins.
        emulator.clearFaults();
        emulator.control("DELETE", "/objectstore");
        QVERIFY(emulator.seedFile("demo.json"));
        emulator.clearLog();
        app = new VCloudApp;
        QVERIFY(signIn());
    }

    void cleanup()
    {
        // QtTest calls cleanup after a failed test too, so the pretended disk space cannot leak
        // into the next one.
        VDiskSpace::clearOverride();
        // The app goes before its cache folder is removed, so that nothing it still writes meets a
        // missing folder.
        delete app;
        app = nullptr;
        QDir(cache.path()).removeRecursively();
        // The QTemporaryDir keeps its path for the whole run, so the folder has to exist again for
        // the next sign-in.
        QDir().mkpath(cache.path());
    }

    // What downloadFile does by the file's states and what lies on disk.
    void downloadDecisions_data()
    {
        QTest::addColumn<int>("localState");
        QTest::addColumn<int>("itemStatus");
        QTest::addColumn<bool>("copy");
        QTest::addColumn<bool>("record");
        QTest::addColumn<bool>("forceUpdate");
        QTest::addColumn<bool>("needOpen");
        QTest::addColumn<QString>("outcome");  // open, hash, resume, fresh, none
        // The rows show what decides: localState 1 or 3 opens the local copy, unless an update is
        // forced; localState 2 and itemStatus 1 or 5 do nothing; other copies are hashed first to
        // see whether a download is needed.
        QTest::newRow("only local, open") << 1 << 0 << true << false << false << true << "open";
        QTest::newRow("upload unfinished") << 2 << 0 << true << false << false << false << "none";
        QTest::newRow("downloading") << 0 << 1 << false << false << false << false << "none";
        QTest::newRow("hashing") << 0 << 5 << true << false << false << false << "none";
        QTest::newRow("copy") << 0 << 0 << true << false << false << true << "hash";
        // A copy with a record beside it and itemStatus 7 is a download that was broken off; it
        // goes on without hashing.
        QTest::newRow("copy with record") << 0 << 7 << true << true << false << false << "resume";
        QTest::newRow("modified, open") << 3 << 0 << true << false << false << true << "open";
        QTest::newRow("modified, forced") << 3 << 0 << true << false << true << true << "hash";
        QTest::newRow("conflict, not opened")
            << 5 << 0 << true << false << false << false << "hash";
        // A record without its file has nothing to continue, so the download starts from the
        // beginning.
        QTest::newRow("no copy, stale record")
            << 0 << 3 << false << true << false << false << "fresh";
    }

    void downloadDecisions()
    {
        QFETCH(int, localState);
        QFETCH(int, itemStatus);
        QFETCH(bool, copy);
        QFETCH(bool, record);
        QFETCH(bool, forceUpdate);
        QFETCH(bool, needOpen);
        QFETCH(QString, outcome);
        VCloudFolder* drawings = drawingsFolder();
        QVERIFY(drawings);
        VCloudFile* plan = drawings->getChildFile("cfile-1001-plan");
        const QString path = plan->getLocalPath();
        if (copy)
            QVERIFY(!writeLocal(path, "local bytes").isEmpty());
        // The record of a partial download lies beside the target under the same name with .~vcc
        // added.
        if (record)
            QVERIFY(!writeLocal(path + ".~vcc", "record").isEmpty());
        // The states are set after the files are written, so the combination the row asks for is
        // what downloadFile meets.
        plan->setLocalState(localState);
        plan->setItemStatus(itemStatus);
        QSignalSpy opened(plan, &VCloudFile::openFile);
        QSignalSpy hashed(cloud(), &VCloudSystem::calHashBeforeDownload);
        QSignalSpy finished(plan, &VCloudFile::downloadFinished);
        emulator.clearLog();
        cloud()->downloadFile(plan, needOpen, forceUpdate);
        // Read directly after the call: the choice between opening and hashing is made before
        // downloadFile returns.
        QCOMPARE(opened.count(), outcome == "open" ? 1 : 0);
        QCOMPARE(hashed.count(), outcome == "hash" ? 1 : 0);
        if (outcome == "fresh") {
            // The empty target at the file's size, the stale record gone.
            QVERIFY(!QFileInfo::exists(path + ".~vcc"));
            QVERIFY(QFileInfo::exists(path));
        }
        // The bytes already on disk must survive the start of a resumed download; emptying the
        // target would lose them.
        if (outcome == "resume")
            QCOMPARE(readAll(path), QByteArray("local bytes"));
        if (outcome == "open" || outcome == "none") {
            // A request that should not come cannot be waited for, so the test gives it 150 ms and
            // then checks that none was made.
            QTest::qWait(150);
            QCOMPARE(calls("prepareDownloadFileList"), 0);
            return;
        }
        QTRY_COMPARE(calls("prepareDownloadFileList"), 1);
        // The resume row does not ask for a finish, since its record is only a few made-up bytes.
        // For it the test checks the request and that no download stays counted.
        if (outcome != "resume")
            QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(cloud()->downloadingFileCount(), 0, 30000);
    }

    // A download for a user's copy elsewhere that cannot replace it ends in an error.
    void lockedLinkTarget()
    {
        VCloudFolder* drawings = drawingsFolder();
        QVERIFY(drawings);
        VCloudFile* plan = drawings->getChildFile("cfile-1001-plan");
        const QString link = writeLocal(outside.filePath("plan-copy.txt"), "open elsewhere");
        plan->setLinkState(1);
        // linkState 1 with a link file stands for a copy the user keeps elsewhere, which the
        // download has to replace.
        plan->setLinkFile(link);
        // Makes removing the old copy fail, as it would while another program holds it. The bytes
        // still arrive, so only the last step of the download breaks.
        VFileOps::injectFault(VFileOps::Remove, link);
        QSignalSpy finished(plan, &VCloudFile::downloadFinished);
        QSignalSpy failed(plan, &VCloudFile::downloadError);
        cloud()->downloadFile(plan);
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 30000);
        // Cleared ahead of the comparisons, because a failing QCOMPARE returns at once and would
        // leave the fault to later tests.
        VFileOps::clearFaults();
        QCOMPARE(failed.first().at(0).toInt(), 2067);
        QCOMPARE(finished.count(), 0);
        // The user's copy must keep its old content when it cannot be replaced.
        QCOMPARE(readAll(link), QByteArray("open elsewhere"));
        QCOMPARE(plan->itemStatus(), 3);
    }

    // Save-as clashes: a folder of the name wins over a file of it.
    void sameNamesOnLocal()
    {
        QTemporaryDir target;
        QVERIFY(QDir(target.path()).mkdir("Plans"));
        // Differs from the folder only in case, so this needs a file system that tells the two
        // names apart.
        QVERIFY(!writeLocal(target.filePath("plans"), "a file").isEmpty());
        QVERIFY(!writeLocal(target.filePath("notes.txt"), "a file").isEmpty());
        const QJsonObject answer =
            QJsonDocument::fromJson(
                cloud()
                    ->hasSameFileNameOnLocal(target.path(),
                                             R"({"Size": 2, "Rows": ["Plans", "notes.txt", "x"]})")
                    .toUtf8())
                .object();
        // Of the three names, Plans counts once as a folder, notes.txt once as a file and x not at
        // all. Counting Plans as a file too would give a file count of 2.
        QCOMPARE(answer.value("ConflictFolderCount").toInt(), 1);
        QCOMPARE(answer.value("ConflictFileCount").toInt(), 1);
        QCOMPARE(answer.value("FirstConflictItemName").toString(), QStringLiteral("Plans"));
        const QString none =
            cloud()->hasSameFileNameOnLocal(target.path(), R"({"Size": 1, "Rows": ["y"]})");
        // Without a clash the answer leaves the key out, so a caller has to check that it is
        // there.
        QVERIFY(!none.contains("FirstConflictItemName"));
    }

    // Names the local disk cannot hold, and a chat file whose creator's account would leave
    // its folder, are refused before any folder is made.
    void refusedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("trailing dot") << "plan.";
        QTest::newRow("double quote") << "pl\"an.txt";
        QTest::newRow("separator") << "../plan.txt";
    }

    void refusedNames()
    {
        QFETCH(QString, name);
        VCloudFolder* drawings = drawingsFolder();
        QVERIFY(drawings);
        VCloudFile* plan = drawings->getChildFile("cfile-1001-plan");
        // The name is changed only in the client's tree, which is where the download takes its
        // local file name from.
        plan->setName(name);
        QSignalSpy errors(cloud(), &VCloudSystem::errorOccurred);
        cloud()->downloadFile(plan);
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.first().at(1).toInt(), 2067);
        QVERIFY(errors.first().at(2).toString().startsWith("文件名不能包含这些字符"));
        // The name is checked before the path is made: not even the parent folder may exist after
        // a refusal.
        QVERIFY(!QFileInfo::exists(drawings->getLocalPath()));
    }

    void chatFileAccounts()
    {
        QSignalSpy errors(cloud(), &VCloudSystem::errorOccurred);
        // Without the main facade an id is its own account.
        QVERIFY(!cloud()->newCloudFile4Download("cfile-p-5002-survey", "s-1003", "survey.csv", 10,
                                                0, QByteArray(), 1, "u-1001", "p-5002", ".."));
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.first().at(2).toString(), QStringLiteral("下载出错"));
        QTest::qWait(100);
        // The refusal comes before the server is asked for the file's share path; the accepted
        // call below makes exactly one such request.
        QCOMPARE(calls("getFileSharePathByUserId"), 0);
        QPointer<VCloudFile> file =
            cloud()->newCloudFile4Download("cfile-p-5002-survey", "s-1003", "survey.csv", 10, 0,
                                           QByteArray(), 1, "u-1001", "p-5002", "u-1002");
        QVERIFY(file);
        QVERIFY(file->isForDownload());
        QTRY_COMPARE(calls("getFileSharePathByUserId"), 1);
        // The test frees the new file itself. If it had already gone, the QPointer would be null
        // and the delete would do nothing.
        delete file.data();
    }

    // A three-level folder download with one file that cannot be fetched ends once, with
    // every mark cleared.
    void folderDownload()
    {
        QVERIFY(seedTree());
        VCloudFolder* drawings = drawingsFolder();
        QVERIFY(drawings);
        QPointer<VCloudFolder> tree;
        // The tree was seeded after the sign-in, so the client knows nothing of it until this
        // refresh has read the folder again.
        cloud()->refreshFolder(drawings, true);
        // The assignment is part of the condition, so each retry looks the folder up again and the
        // last one leaves it in tree.
        QTRY_VERIFY((tree = drawings->getChildFolder("cf-t1")));
        QSignalSpy finished(tree.data(), &VCloudFolder::downloadFolderFinished);
        QSignalSpy copied(tree.data(), &VCloudFolder::copyFolderDone);
        cloud()->downloadFolder(tree);
        // The folder is marked as downloading before the call returns, while its files are still
        // to come.
        QCOMPARE(tree->itemStatus(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
        // Allows 300 ms for a second end signal; one could come if the failed file and the last
        // good one each closed the folder.
        QTest::qWait(300);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(copied.count(), 1);
        QCOMPARE(tree->downloadFileCount(), 0);
        QCOMPARE(tree->itemStatus(), 0);
        VCloudFolder* deep = app->storage()->getFolder("cf-t3");
        QVERIFY(deep);
        QCOMPARE(deep->itemStatus(), 0);
        // The root folder link ties a subfolder to the download it belongs to. Left set, it would
        // make the folder look busy to a later download.
        QVERIFY(!deep->downloadRootFolder());
        const QByteArray report = readAll(TestEmulator::fixturePath("files") + "/cloud/report.txt");
        // The broken file shares cf-t2 with f-t2, so this also shows that its failure stops
        // neither its neighbour nor the level below.
        for (const QString& id : {"f-t1", "f-t2", "f-t3"})
            QCOMPARE(readAll(app->storage()->getFile(id)->getLocalPath()), report);
        QCOMPARE(app->storage()->getFile("f-broken")->itemStatus() == 1, false);
    }

    // A folder whose listing failed, or whose download mark came back from the cache, is
    // downloaded again, alone and as part of its parent, with every file below it.
    void staleFolderMarks_data()
    {
        QTest::addColumn<bool>("listingFails");
        QTest::newRow("the listing failed") << true;
        QTest::newRow("a mark restored from the cache") << false;
    }

    void staleFolderMarks()
    {
        QFETCH(bool, listingFails);
        QVERIFY(seedTree());
        VCloudFolder* drawings = drawingsFolder();
        QVERIFY(drawings);
        QPointer<VCloudFolder> tree;
        cloud()->refreshFolder(drawings, true);
        QTRY_VERIFY((tree = drawings->getChildFolder("cf-t1")));
        if (listingFails) {
            QVERIFY(emulator.setFault("StorageService", "getChildAll",
                                      {{"action", "code"}, {"code", 1003}, {"error", "refused"}}));
            QSignalSpy errors(cloud(), &VCloudSystem::errorOccurred);
            cloud()->downloadFolder(tree);
            // Waits until the refusal has been reported; clearing the fault earlier could let the
            // listing through.
            QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 30000);
            QVERIFY(emulator.clearFaults());
        } else {
            // Sets the mark by hand with no transfer behind it, which is what a restored cache
            // leaves.
            tree->setItemStatus(1);
        }
        QCOMPARE(tree->itemStatus(), listingFails ? 0 : 1);
        // In the second row the folder now has itemStatus 1 but no root folder. That pair is what
        // makes the mark stale, as no running download owns it.
        QVERIFY(!tree->downloadRootFolder());

        // The parent's download takes the folder in and ends once everything is there.
        QSignalSpy parentDone(drawings, &VCloudFolder::downloadFolderFinished);
        // The stale folder lies inside drawings. If it were taken for one already downloading, its
        // files would be skipped or the parent would wait for an end that never comes.
        cloud()->downloadFolder(drawings);
        QTRY_COMPARE_WITH_TIMEOUT(parentDone.count(), 1, 30000);
        const QByteArray report = readAll(TestEmulator::fixturePath("files") + "/cloud/report.txt");
        for (const QString& id : {"f-t1", "f-t2", "f-t3"})
            QCOMPARE(readAll(app->storage()->getFile(id)->getLocalPath()), report);
        QCOMPARE(tree->itemStatus(), 0);
        VCloudFolder* deep = app->storage()->getFolder("cf-t3");
        QVERIFY(deep);
        QCOMPARE(deep->itemStatus(), 0);
        QVERIFY(!deep->downloadRootFolder());

        // And the folder alone.
        if (!listingFails)
            tree->setItemStatus(1);
        // The files are on disk by now, yet the download still has to send its end signal and
        // clear the mark.
        QSignalSpy treeDone(tree.data(), &VCloudFolder::downloadFolderFinished);
        cloud()->downloadFolder(tree);
        QTRY_COMPARE_WITH_TIMEOUT(treeDone.count(), 1, 30000);
        QCOMPARE(tree->itemStatus(), 0);
    }

    // The server removes a file while it downloads and a refresh finds it gone: the file
    // leaves its folder and the storage before it is freed, so looking at the folder and
    // saving the tree read no freed file (the sanitizer pass checks it).
    void serverDeleteDuringDownload()
    {
        VCloudFolder* drawings = drawingsFolder();
        QVERIFY(drawings);
        VCloudFile* plan = drawings->getChildFile("cfile-1001-plan");
        QVERIFY(plan);
        // The raw pointer dangles once the file is freed. The guard tells when that happens, and
        // from then on plan may only be compared, never followed.
        QPointer<VCloudFile> guard(plan);
        // The transfer stalls after its first bytes, which keeps it open while the file is removed
        // on the server.
        QVERIFY(emulator.setFault("clouddl", "cfile-1001-plan",
                                  {{"action", "stall"}, {"after", 1}, {"times", 5}}));
        QSignalSpy progress(plan, &VCloudFile::downloadProgress);
        // forceUpdate is true so that a copy already on disk cannot end the call without a
        // transfer.
        cloud()->downloadFile(plan, false, true);
        // Progress shows that bytes are flowing; a removal before this point would not hit a
        // running download.
        QTRY_VERIFY_WITH_TIMEOUT(progress.count() > 0, 30000);
        QCOMPARE(plan->itemStatus(), 1);

        QJsonArray files;
        // Reads the emulator's present files and keeps all but the plan, so the other files of the
        // folder stay as they are.
        for (const QJsonValue& f : emulator.control("GET", "/data").value("cloudFiles").toArray())
            if (f.toObject().value("Id").toString() != "cfile-1001-plan")
                files.append(f);
        QVERIFY(emulator.seed({{"cloudFiles", files}}, true));
        QSignalSpy refreshed(cloud(), &VCloudSystem::refreshFolderSuccess);
        cloud()->refreshFolder(drawings, true);
        QTRY_VERIFY_WITH_TIMEOUT(refreshed.count() > 0, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), 30000);
        QVERIFY(!drawings->fileList().contains(plan));
        QVERIFY(!app->storage()->getFile("cfile-1001-plan"));
        // Reads a member of each remaining file, so a freed one left in the list would be touched
        // here.
        for (VCloudFile* f : drawings->fileList())
            QVERIFY(!f->name().isEmpty());
        // A second refresh compares the server's list with the tree again and must not bring the
        // file back.
        cloud()->refreshFolder(drawings, true);
        QTRY_VERIFY_WITH_TIMEOUT(refreshed.count() > 1, 30000);
        QVERIFY(!drawings->getChildFile("cfile-1001-plan"));
        cloud()->tearDownStorage();
        // The tear-down saves the tree, so the test waits until no save is pending; a freed file
        // still in the storage would be read during it.
        QTRY_COMPARE(VCloudFlow::instance()->pendingSaveCount(app->storage()), 0);
    }

    // A delete while the file is hashed for its upload stops the hash: the store never
    // sees the file. A new file deleted by the user leaves the folder at once and keeps the
    // user's copy; one the server holds is deleted there and then leaves; a delete by the
    // server also takes the file out of the tree.
    void deleteDuringHashing_data()
    {
        QTest::addColumn<bool>("onServer");
        QTest::addColumn<bool>("byServer");
        QTest::newRow("new file deleted by the user") << false << false;
        QTest::newRow("new file deleted on the server") << false << true;
        QTest::newRow("server file deleted by the user") << true << false;
    }

    void deleteDuringHashing()
    {
        QFETCH(bool, onServer);
        QFETCH(bool, byServer);
        VCloudFolder* drawings = drawingsFolder();
        QVERIFY(drawings);
        // plan.txt is meant to meet the file the server already holds, while hashed.bin is new.
        // Two MiB give the hash enough work to be still running when the delete comes.
        const QString source = writeLocal(outside.filePath(onServer ? "plan.txt" : "hashed.bin"),
                                          randomBytes(2 * 1024 * 1024, 3));
        VCloudFile* file = cloud()->uploadFile(drawings, source, onServer);
        QVERIFY(file);
        // Confirms that the row got the case it wants: the existing entry was taken over for the
        // server file, and a new one was made otherwise.
        QCOMPARE(file->id() == "cfile-1001-plan", onServer);
        QPointer<VCloudFile> guard(file);
        // The folder view shows childCount items.
        const int shown = drawings->childCount();
        QSignalSpy reduced(drawings, &VCloudFolder::fileReduce);
        // The hash runs on its own thread; its report cannot reach this thread before
        // the delete does.
        QCOMPARE(file->itemStatus(), 6);
        if (byServer)
            cloud()->onDeleteFile(file);
        else
            cloud()->deleteFile(file);
        if (!onServer) {
            // Read without a wait, since a new file has no server record and must leave the view
            // within the delete call itself.
            QCOMPARE(reduced.count(), 1);
            QCOMPARE(drawings->childCount(), shown - 1);
        }
        // The upload's slot has to come back although its hash never led to a transfer; a lost
        // slot would block later uploads.
        QTRY_COMPARE(cloud()->prepareUploadSize(), 0);
        QCOMPARE(cloud()->uploadingFileCount(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), 30000);
        QVERIFY(!drawings->fileList().contains(file));
        // Only a user's delete of a file the server holds needs a request. A new file has no
        // record there, and a delete that came from the server is not sent back.
        QCOMPARE(calls("deleteFile"), onServer ? 1 : 0);
        // Time for a digest that would start the upload anyway.
        QTest::qWait(300);
        QCOMPARE(calls("prepareUploadFileList"), 0);
        // The object store's own log must be empty too, which covers bytes sent without a
        // preparation.
        QVERIFY(emulator.control("GET", "/objectstore/log").value("entries").toArray().isEmpty());
        QVERIFY(QFileInfo::exists(source));
    }

    // A transfer the server refuses without a reason still tells the user why: the error
    // box never gets an empty text.
    void refusalsWithoutText_data()
    {
        QTest::addColumn<bool>("upload");
        QTest::addColumn<int>("code");
        QTest::newRow("download refused") << false << 1003;
        QTest::newRow("upload refused") << true << 1003;
    }

    void refusalsWithoutText()
    {
        QFETCH(bool, upload);
        QFETCH(int, code);
        VCloudFolder* drawings = drawingsFolder();
        QVERIFY(drawings);
        QVERIFY(emulator.setFault("StorageService",
                                  upload ? "prepareUploadFileList" : "prepareDownloadFileList",
                                  {{"action", "code"}, {"code", code}, {"error", ""}}));
        QSignalSpy errors(cloud(), &VCloudSystem::errorOccurred);
        if (upload) {
            QVERIFY(cloud()->uploadFile(
                drawings, writeLocal(outside.filePath("refused.bin"), randomBytes(1024, 9))));
        } else {
            VCloudFile* plan = drawings->getChildFile("cfile-1001-plan");
            QVERIFY(plan);
            // forceUpdate makes the call go to the server, where the refusal waits, whatever lies
            // on disk.
            cloud()->downloadFile(plan, false, true);
        }
        QTRY_VERIFY_WITH_TIMEOUT(errors.count() > 0, 30000);
        // The server's code has to arrive unchanged, although the text is filled in by the client.
        QCOMPARE(errors.first().at(1).toInt(), code);
        const QString text = errors.first().at(2).toString();
        QVERIFY2(!text.trimmed().isEmpty(), qPrintable(text));
        // A refused upload must also give its slot back. In the download row nothing was added, so
        // this holds from the start.
        QTRY_COMPARE(cloud()->prepareUploadSize(), 0);
    }

    // A folder larger than the free space is refused with both figures; nothing is made.
    void folderFreeSpace()
    {
        VCloudFolder* drawings = drawingsFolder();
        QVERIFY(drawings);
        // Builds drawings, Big, Inner and f-big in the client's tree only. The file lies two
        // levels down, so its size is found only by adding up the subfolders.
        VCloudFolder* big = drawings->newChildFolder("Big", 99);
        drawings->addFolder(big);
        VCloudFolder* inner = big->newChildFolder("Inner", 99);
        big->addFolder(inner);
        VCloudFile* file = inner->addFileFromJson(QJsonObject{{"Id", "f-big"},
                                                              {"FileName", "big.bin"},
                                                              {"FileSize", 3 * 1024 * 1024},
                                                              {"ItemType", 2}},
                                                  false);
        QVERIFY(file);
        file->setSize(3 * 1024 * 1024);
        // Pretends that 2 MiB are free, which is 2097152 bytes against the 3145728 of the file.
        // The message shows both as whole megabytes, 2MB and 3MB.
        VDiskSpace::setOverride(2 * 1024 * 1024);
        QSignalSpy errors(cloud(), &VCloudSystem::errorOccurred);
        QSignalSpy finished(big, &VCloudFolder::downloadFolderFinished);
        // Called directly because the server does not know these folders and could not list them.
        cloud()->beginDownloadFolder(big);
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.first().at(1).toInt(), -1);
        QCOMPARE(errors.first().at(2).toString(),
                 QStringLiteral("当前驱动器剩余:2MB,所下载的目录共:3MB"));
        QVERIFY(!QFileInfo::exists(inner->getLocalPath()));
        // A refusal must leave no download mark on the folder or below it, or a later attempt
        // would find them busy.
        QCOMPARE(big->itemStatus(), 0);
        QCOMPARE(inner->itemStatus(), 0);
        QVERIFY(!inner->downloadRootFolder());
        QCOMPARE(finished.count(), 0);
    }

    // Five files at once: three start, two wait; each end starts the next, in order.
    void uploadAdmission()
    {
        VCloudFolder* drawings = drawingsFolder();
        QVERIFY(drawings);
        // The delay keeps the first three uploads running while all five are handed over; without
        // it an early end could free a slot before the states are read.
        emulator.setFault("StorageService", "prepareUploadFileList",
                          {{"action", "delay"}, {"delayMs", 200}});
        QList<QPointer<VCloudFile>> files;
        QList<VCloudFile*> hashOrder;
        int mostRunning = 0;
        // calHash marks the moment an upload starts. Those running are the ones taken in less the
        // ones waiting, so with five taken in and two waiting it is 3.
        connect(cloud(), &VCloudSystem::calHash, this, [&](VCloudFile* f) {
            hashOrder << f;
            mostRunning =
                qMax(mostRunning, cloud()->prepareUploadSize() - cloud()->waitingUploadCount());
        });
        for (int i = 0; i < 5; ++i) {
            const QString path = writeLocal(outside.filePath(QString("drop%1.txt").arg(i)),
                                            QByteArray("dropped ") + QByteArray::number(i));
            files << cloud()->uploadFile(drawings, path);
            QVERIFY(files.last());
        }
        // The first three start within uploadFile itself, so their signals are here before the
        // event loop has run.
        QCOMPARE(hashOrder.size(), 3);
        // itemStatus 8 marks a file that waits for a slot; the fourth and fifth get it.
        QCOMPARE(files.at(3)->itemStatus(), 8);
        QCOMPARE(files.at(4)->itemStatus(), 8);
        QCOMPARE(cloud()->uploadingFileCount() >= 2, true);
        QCOMPARE(cloud()->uploadingFilenames().value("Rows").toArray().size() >= 2, true);
        for (const auto& f : files)
            QTRY_COMPARE_WITH_TIMEOUT(f->localState(), 0, 30000);
        QCOMPARE(hashOrder.size(), 5);
        // Starts have to follow the order of the calls, so a file that waited longer is never
        // overtaken.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(hashOrder.at(i), files.at(i).data());
        // Equality checks both sides: the limit was never passed, and three did run at once.
        QCOMPARE(mostRunning, 3);
        QTRY_COMPARE(cloud()->prepareUploadSize(), 0);
    }

    // A change the watcher saw waits like any other upload while three run.
    void watcherUploadKeepsLimit()
    {
        VCloudFolder* drawings = drawingsFolder();
        QVERIFY(drawings);
        VCloudFile* plan = drawings->getChildFile("cfile-1001-plan");
        const QByteArray edited = "edited in an editor";
        // Writes the edit to the file's own local path, so the bytes on disk fit the hash reported
        // below.
        QVERIFY(!writeLocal(plan->getLocalPath(), edited).isEmpty());
        emulator.setFault("StorageService", "prepareUploadFileList",
                          {{"action", "delay"}, {"delayMs", 300}});
        QList<QPointer<VCloudFile>> files;
        for (int i = 0; i < 3; ++i)
            files << cloud()->uploadFile(
                drawings, writeLocal(outside.filePath(QString("run%1.txt").arg(i)), "running"));
        // Reports the changed hash as the watcher's check would, after the three slots are taken.
        // The file is marked as changed at once, but its upload has to queue.
        cloud()->onCalHashFinishedWhenFileModified(plan, sha1(edited));
        QCOMPARE(plan->localState(), 3);
        QCOMPARE(plan->itemStatus(), 8);
        QCOMPARE(cloud()->waitingUploadCount(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(plan->localState(), 0, 30000);
        for (const auto& f : files)
            QTRY_COMPARE_WITH_TIMEOUT(f->localState(), 0, 30000);
        QTRY_COMPARE(cloud()->prepareUploadSize(), 0);
    }

    // Deleting a folder drops the uploads waiting below it and gives their slots back.
    void deleteFolderWithWaitingUploads()
    {
        VCloudFolder* drawings = drawingsFolder();
        QVERIFY(drawings);
        VCloudFolder* sub = cloud()->addFolder(drawings, "Incoming", false);
        // The new folder must exist on the server, shown by localState 0, before files are put
        // into it.
        QTRY_COMPARE(sub->localState(), 0);
        emulator.setFault("StorageService", "prepareUploadFileList",
                          {{"action", "delay"}, {"delayMs", 300}});
        QList<QPointer<VCloudFile>> running;
        for (int i = 0; i < 3; ++i)
            running << cloud()->uploadFile(
                drawings, writeLocal(outside.filePath(QString("keep%1.txt").arg(i)), "keep"));
        QList<QPointer<VCloudFile>> waiting;
        // All three slots are taken by files in drawings, so these two can only wait, and both lie
        // in the folder that is about to go.
        for (int i = 0; i < 2; ++i)
            waiting << cloud()->uploadFile(
                sub, writeLocal(outside.filePath(QString("gone%1.txt").arg(i)), "gone"));
        QCOMPARE(cloud()->waitingUploadCount(), 2);
        // Waiting uploads count here too: three running and two waiting make 5. After the delete
        // only the three remain.
        QCOMPARE(cloud()->prepareUploadSize(), 5);
        cloud()->deleteFolder(drawings, sub);
        QCOMPARE(cloud()->waitingUploadCount(), 0);
        QCOMPARE(cloud()->prepareUploadSize(), 3);
        // The files themselves are freed, not just taken off the queue; the retry leaves room for
        // a delete that happens later in the event loop.
        for (const auto& f : waiting)
            QTRY_VERIFY(!f);
        for (const auto& f : running)
            QTRY_COMPARE_WITH_TIMEOUT(f->localState(), 0, 30000);
        QTRY_COMPARE(cloud()->prepareUploadSize(), 0);
        // Three requests in all show that neither dropped file was started when a slot became
        // free.
        QCOMPARE(emulator.requestsTo("StorageService", "prepareUploadFileList").size(), 3);
    }

    // Quitting with uploads still waiting: the files that were not in step with the server
    // leave the tree, so the next start shows none of them waiting.
    void quitWithWaitingUploads()
    {
        VCloudFolder* drawings = drawingsFolder();
        QVERIFY(drawings);
        // The object store holds each transfer open, so the three slots stay taken until the quit.
        emulator.control("POST", "/objectstore/faults",
                         {{"action", "stall"}, {"step", "*"}, {"times", 5}});
        for (int i = 0; i < 3; ++i)
            QVERIFY(cloud()->uploadFile(
                drawings, writeLocal(outside.filePath(QString("run%1.txt").arg(i)), "running")));
        VCloudFile* plan = drawings->getChildFile("cfile-1001-plan");
        QVERIFY(plan);
        // Taken now because plan is freed by the quit, while its path is needed afterwards.
        const QString planPath = plan->getLocalPath();
        QVERIFY(!writeLocal(planPath, "changed while waiting").isEmpty());
        plan->setLocalState(3);
        QCOMPARE(cloud()->uploadFile(plan), plan);
        QPointer<VCloudFile> fresh =
            cloud()->uploadFile(drawings, writeLocal(outside.filePath("late.txt"), "late"));
        QVERIFY(fresh);
        // The two waiting are the changed plan, which the server holds, and late.txt, which it
        // does not; the quit has to deal with both kinds.
        QCOMPARE(cloud()->waitingUploadCount(), 2);
        QCOMPARE(plan->itemStatus(), 8);
        QPointer<VCloudFile> waitingPlan = plan;

        cloud()->tearDownStorage(true);
        QCOMPARE(cloud()->waitingUploadCount(), 0);
        // The plan leaves the client's tree because its local change was never sent. It is not
        // deleted on the server, so the next sign-in below finds it again.
        QVERIFY(!drawings->getChildFile("cfile-1001-plan"));
        QTRY_VERIFY(!waitingPlan);
        QTRY_VERIFY(!fresh);
        // Dropping the entry must not touch the user's unsent work on disk.
        QCOMPARE(readAll(planPath), QByteArray("changed while waiting"));

        delete app;
        app = new VCloudApp;
        QVERIFY(signIn());
        // The earlier pointer belonged to the tree of the deleted app, so the folder has to be
        // looked up again.
        drawings = drawingsFolder();
        QVERIFY(drawings);
        // A cached status of 8 would show a file waiting with no queue behind it, and nothing
        // would ever start it.
        for (int i = 0; i < drawings->fileCount(); ++i)
            QVERIFY2(drawings->files(i)->itemStatus() != 8, qPrintable(drawings->files(i)->name()));
        VCloudFile* again = drawings->getChildFile("cfile-1001-plan");
        QVERIFY(again);
        QCOMPARE(again->itemStatus() == 8, false);
    }

    // A cancelled upload deletes the server record only when it made it. One the watchdog
    // ends (no byte taken for its 31 ticks) does the same and tells the user why.
    void cancelledUploads_data()
    {
        QTest::addColumn<bool>("reupload");
        QTest::addColumn<bool>("stall");
        QTest::newRow("re-upload keeps the server's file") << true << false;
        QTest::newRow("new file's record goes") << false << false;
        QTest::newRow("re-upload stalls") << true << true;
        QTest::newRow("new file stalls") << false << true;
    }

    void cancelledUploads()
    {
        QFETCH(bool, reupload);
        QFETCH(bool, stall);
        VCloudFolder* drawings = drawingsFolder();
        QVERIFY(drawings);
        // With 31 ticks to the end, an interval of 5 adds up to 155 and one of 1000 to 31000. The
        // stalled rows thus end soon, while in the others the cancel comes first.
        VUploadManager::instance()->setTaskWatchdogInterval(stall ? 5 : 1000);
        // The object store takes the request and never answers: the transfer runs until cancelled.
        emulator.control("POST", "/objectstore/faults",
                         {{"action", "stall"}, {"step", "*"}, {"times", 5}});
        QSignalSpy errors(cloud(), &VCloudSystem::errorOccurred);
        VCloudFile* file = nullptr;
        if (reupload) {
            file = drawings->getChildFile("cfile-1001-plan");
            QVERIFY(!writeLocal(file->getLocalPath(), "changed").isEmpty());
            // Marks the file as changed, as an edit would; its server record existed before this
            // upload.
            file->setLocalState(3);
            QCOMPARE(cloud()->uploadFile(file), file);
        } else {
            file = cloud()->uploadFile(drawings, writeLocal(outside.filePath("new.txt"), "new"));
        }
        QVERIFY(file);
        QPointer<VCloudFile> guard(file);
        // Waits until the object store has logged the transfer, so the cancel meets an upload
        // under way and not one still hashing or preparing.
        QTRY_VERIFY_WITH_TIMEOUT(
            !emulator.control("GET", "/objectstore/log").value("entries").toArray().isEmpty(),
            30000);
        // From here on the log holds only what the cancel or the watchdog causes, which is what
        // the delete counts below rely on.
        emulator.clearLog();
        if (!stall)
            cloud()->cancelUpload(file);
        QTRY_COMPARE_WITH_TIMEOUT(cloud()->prepareUploadSize(), 0, 30000);
        // The manager is a singleton that outlives this test, so the interval is put back before a
        // failing check can return.
        VUploadManager::instance()->setTaskWatchdogInterval(1000);
        if (reupload) {
            QTest::qWait(200);
            QCOMPARE(calls("deleteFile") + calls("deleteFileOnly"), 0);
            // The change still has not been sent, so the file keeps state 3 and can be uploaded
            // again.
            QCOMPARE(file->localState(), 3);
            QCOMPARE(drawings->getChildFile("cfile-1001-plan"), file);
        } else {
            // Only the record goes; the tree keeps the file for another try.
            QTRY_COMPARE(calls("deleteFileOnly"), 1);
            // State 2 stands for an upload that did not finish; downloadFile leaves such a file
            // alone, as the upload unfinished row of downloadDecisions shows.
            QCOMPARE(file->localState(), 2);
        }
        // A cancel by the user is no error and stays silent, while an end the user did not ask for
        // has to be explained once.
        QCOMPARE(errors.count(), stall ? 1 : 0);
        if (stall) {
            QCOMPARE(errors.first().at(1).toInt(), 2098);
            QVERIFY2(errors.first().at(2).toString().startsWith("连接服务器失败"),
                     qPrintable(errors.first().at(2).toString()));
        }
        // A second end report of the same upload gives nothing back twice.
        cloud()->onCalHashCanceled(guard);
        QCOMPARE(cloud()->prepareUploadSize(), 0);
    }

    // The end of a cancelled preview-only upload (a file at rest, not uploading) leaves the
    // file's states alone and asks the server for nothing.
    void cancelledPreviewKeepsStates_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("cancelled") << 2083;
        QTest::newRow("connection lost") << 2098;
        QTest::newRow("refused") << 7;
    }

    void cancelledPreviewKeepsStates()
    {
        QFETCH(int, code);
        VCloudFolder* drawings = drawingsFolder();
        QVERIFY(drawings);
        VCloudFile* plan = drawings->getChildFile("cfile-1001-plan");
        QVERIFY(plan);
        // These two checks are the precondition: only a file at rest tells a preview-only upload
        // from a real one that failed.
        QCOMPARE(plan->itemStatus(), 0);
        QCOMPARE(plan->localState(), 0);
        QSignalSpy errors(cloud(), &VCloudSystem::errorOccurred);
        emulator.clearLog();
        // Hands the end report in directly, without a transfer, so a change of state or a request
        // seen afterwards comes from this handler.
        cloud()->onUploadError(code, QString(), plan);
        QTest::qWait(100);
        QCOMPARE(plan->itemStatus(), 0);
        QCOMPARE(plan->localState(), 0);
        // Even a lost connection or a refusal stays silent here, because the file itself was not
        // being uploaded.
        QCOMPARE(errors.count(), 0);
        QCOMPARE(calls("deleteFile") + calls("deleteFileOnly"), 0);
    }

    // An image's thumbnail goes up first and ends in the file's preview cache with its
    // address; the thumbnail goes; after a refresh the preview is fetched from the address
    // the file row names.
    void previewUpload()
    {
        ProjectHost host;
        // Makes the emulator's files/ path the base of preview addresses, so the fetch after the
        // refresh shows up in its request log.
        host.cloudFileUrl = emulator.url("files/");
        VCloudFolder* drawings = drawingsFolder();
        QVERIFY(drawings);
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        // The image lies in the folder's own local path, so the upload works on the file in place.
        const QString path = drawings->getLocalPath() + "/site.png";
        QVERIFY(QDir().mkpath(drawings->getLocalPath()));
        QVERIFY(image.save(path, "PNG"));
        // Set up before the upload because the thumbnail's path is known only from this signal, as
        // its argument 5.
        QSignalSpy prepared(VCloudFlow::instance()->getPrepareUploadFileListFlow(),
                            &VPrepareUploadFileListFlow::prepareUploadFileListSuccess);
        VCloudFile* file = cloud()->uploadFile(drawings, path);
        QVERIFY(file);
        QSignalSpy cached(file, &VCloudFile::filePreviewCacheChanged);
        QSignalSpy previewDone(file, &VCloudFile::uploadPreviewFinished);
        QTRY_COMPARE_WITH_TIMEOUT(file->localState(), 0, 30000);
        // The preview has its own end signal, apart from the file's; it must come exactly once.
        QTRY_COMPARE(previewDone.count(), 1);
        QVERIFY(cached.count() >= 1);
        QCOMPARE(prepared.count(), 1);
        const QString thumbnail = prepared.first().at(5).toString();
        QVERIFY(!thumbnail.isEmpty());
        // The thumbnail is a temporary file and must be gone once it has been sent; the cached
        // preview checked next is a separate file.
        QVERIFY(!QFileInfo::exists(thumbnail));
        QVERIFY(!file->filePreview().isEmpty());
        const QString cachePath = file->filePreviewCachePath();
        QVERIFY(QFileInfo(cachePath).isFile());
        // Only the start is compared, so the cache address may carry something after the file's
        // path.
        QVERIFY(file->filePreviewCache().startsWith(QUrl::fromLocalFile(cachePath).toString()));
        const QString accessUrl = previewDone.first().at(1).toString();
        QVERIFY2(accessUrl.endsWith("/tolvane/" + file->filePreview()), qPrintable(accessUrl));
        // The address a cached preview came from is stored under the file's id. When the address
        // changes, the cached picture is out of date.
        QCOMPARE(app->storage()->settingsValue(file->id(), QVariant()).toString(), accessUrl);

        emulator.clearLog();
        QSignalSpy refreshed(cloud(), &VCloudSystem::refreshFolderSuccess);
        cloud()->refreshFolder(drawings, true);
        QTRY_COMPARE(refreshed.count(), 1);
        // Looked up again by id, since the refresh may have put another object in the tree.
        VCloudFile* again = drawings->getChildFile(file->id());
        QVERIFY(again);
        const QString cloudAddress = app->storage()->getCloudFileUrl() + again->filePreview();
        // The stored address moves from the one the upload reported to the base address plus the
        // preview name in the file row, which shows that the preview was loaded anew.
        QTRY_COMPARE(app->storage()->settingsValue(again->id(), QVariant()).toString(),
                     cloudAddress);
        QVERIFY(QFileInfo(again->filePreviewCachePath()).isFile());
        QVERIFY(!again->filePreviewCache().isEmpty());
        bool fetched = false;
        // Searches the whole log, as other requests of the refresh stand beside the preview's. The
        // log was cleared before it, so a match is a fresh fetch.
        for (const QJsonValue& e : emulator.requestLog())
            fetched = fetched ||
                      e.toObject().value("path").toString() == "/files/" + again->filePreview();
        QVERIFY(fetched);
    }

    // Uploaded through the facade, the copy removed, downloaded back with the same bytes.
    void endToEnd()
    {
        VCloudFolder* drawings = drawingsFolder();
        QVERIFY(drawings);
        // 300 KiB, or 307200 bytes, from a fixed seed: the content is the same in each run.
        const QByteArray bytes = randomBytes(300 * 1024, 7);
        const QString path = writeLocal(drawings->getLocalPath() + "/site.bin", bytes);
        QVERIFY(!path.isEmpty());
        VCloudFile* file = cloud()->uploadFile(drawings, path);
        QVERIFY(file);
        // The file already lies in its cloud folder, so it must not be treated as a link to a copy
        // elsewhere.
        QCOMPARE(file->linkState(), 0);
        QSignalSpy sent(file, &VCloudFile::uploadProgress);
        QTRY_COMPARE_WITH_TIMEOUT(file->localState(), 0, 30000);
        QVERIFY(sent.count() > 0);
        // The hash kept with the file is the SHA-1 of its content; the digest of the downloaded
        // file is compared with the same value below.
        QCOMPARE(file->hash(), sha1(bytes));
        // With the local copy gone, the download cannot settle for the file on disk and has to
        // fetch the bytes.
        QVERIFY(QFile::remove(path));
        QSignalSpy received(file, &VCloudFile::downloadProgress);
        QSignalSpy finished(file, &VCloudFile::downloadFinished);
        cloud()->downloadFile(file);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
        // The file has to come back to the very path it was uploaded from.
        QCOMPARE(finished.first().at(0).toString(), path);
        QCOMPARE(sha1(readAll(path)), sha1(bytes));
        QVERIFY(received.count() > 0);
        QCOMPARE(file->itemStatus(), 0);
    }
};

// The test class is declared in this source file, so the moc output is included below it, where
// the class is complete.
QTEST_MAIN(TstCloudTransfers)
#include "tst_cloudtransfers.moc"
