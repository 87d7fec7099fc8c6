/*
 * Runs a complete VCloudApp against TestEmulator and checks what the cloud facade does to the
 * folder tree, to the cached copies on disk and to the server's request log. init() reseeds the
 * emulator and signs in with a fresh app before a test or data row, and cleanup() deletes that
 * app; the settings, the cache directory and the emulator live on between tests. A test sets up a
 * fault or a tree state, calls the facade, then compares signals, node state and calls(). Server
 * answers come through the event loop and are awaited, while refusals are checked straight after
 * the call. Faults injected through VFileOps are not reset by init(), so the test that sets one
 * clears it.
 */
#include <QDir>
#include <QJSEngine>
#include <QJsonArray>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "CloudAppFixture.h"
#include "ProgramSetup.h"
#include "TestEmulator.h"
#include "VCloudApp.h"
#include "VCloudFile.h"
#include "VCloudFlow.h"
#include "VCloudFolder.h"
#include "VCloudStorage.h"
#include "VCloudSystem.h"
#include "VCloudUser.h"
#include "VFileOps.h"
#include "VGetCompanyStorageFlow.h"
#include "VGetFileSharePathByUserIdFlow.h"

// The cloud facade's queries against the emulator: locations, company storages, share
// paths, the offline report and what a sign-out clears.
class TstCloudQueries : public QObject
{
    Q_OBJECT

    TestEmulator emulator;
    // Holds the settings that initTestCase() creates through useSettingsIn().
    QTemporaryDir dir;
    // Passed to the sign-in as the cache location. It outlives the single app, so files a test
    // leaves here would be met by the next one; that is why tests remove the directories they
    // make.
    QTemporaryDir cache;
    QSettings* settings = nullptr;
    // Owned by this class: init() creates it and cleanup() deletes it. activation() swaps it in
    // the middle of the test, so pointers taken from the old app must not be used after that.
    VCloudApp* app = nullptr;

    // Reads app at the moment of the call, so it yields the facade of the new app after
    // activation() has replaced the old one.
    VCloudSystem* cloud() { return app->cloudSystem(); }
    // Counts the requests logged since the last clearLog(). init() clears the log before it signs
    // in, so requests of the sign-in are part of the log; a test that expects zero clears it again
    // just before the action.
    int calls(const char* method) { return emulator.requestsTo("StorageService", method).size(); }

    // Uses the fixture's default user, whom nickName() shows to be u-1001.
    bool signIn() { return CloudAppFixture::signIn(app, emulator, cache.path()); }

    // Asks the facade for the company storage c-2001 and blocks until the flow reports success.
    // Returns null when no success arrives within 30 seconds, so callers check the result;
    // otherwise the pointer is the storage the facade holds, not one the caller owns.
    VCloudStorage* loadCompany()
    {
        // The spy is connected before the request goes out, so an early answer cannot slip past
        // it.
        QSignalSpy ok(VCloudFlow::instance()->getCompanyStorageFlow(),
                      &VGetCompanyStorageFlow::getCompanyStorageSuccess);
        cloud()->getCompanyStorage("c-2001", "Northbridge Construction");
        if (!ok.wait(30000))
            return nullptr;
        return cloud()->getCompantyCloudStorage("c-2001");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid() && cache.isValid());
        QVERIFY2(emulator.start("demo.json"), qPrintable(emulator.lastError()));
        // This runs once, with the emulator already started, and before init() builds the first
        // VCloudApp, so that app meets settings that already point at the emulator.
        settings = ProgramSetup::useSettingsIn(dir, this);
        ProgramSetup::pointAt(settings, emulator);
        // QSignalSpy stores signal arguments as QVariants by their meta type, so a VCloudFolder*
        // argument needs a registered type to be recorded.
        qRegisterMetaType<VCloudFolder*>("VCloudFolder*");
    }

    void init()
    {
        // Faults and data from the previous test go first, then the log, and the app is built last
        // so that its sign-in sees the fresh data. Qt Test calls init() for every data row as
        // well, so rows do not inherit each other's tree.
        emulator.clearFaults();
        QVERIFY(emulator.seedFile("demo.json"));
        emulator.clearLog();
        app = new VCloudApp;
        QVERIFY(signIn());
    }

    void cleanup()
    {
        delete app;
        app = nullptr;
    }

    // A location answer adds the folders the tree lacks, in the own storage and in a
    // company's; a company the facade does not hold is reported.
    void locations()
    {
        VCloudStorage* own = app->storage();
        // The folder has to be absent at the start; otherwise finding it later would not show that
        // the location answer added it.
        QVERIFY(!own->getFolder("cf-1001-drawings"));
        QSignalSpy found(cloud(), &VCloudSystem::getFileLocationSuccess);
        cloud()->getFileLocation("s-1001", "cfile-1001-plan");
        QTRY_COMPARE(found.count(), 1);
        VCloudFolder* drawings = own->getFolder("cf-1001-drawings");
        QVERIFY(drawings);
        // The new folder must hang at its proper place in the tree, under s-1001-mine, and already
        // contain the file that was asked for.
        QCOMPARE(drawings->parentFolder(), own->getFolder("s-1001-mine"));
        QVERIFY(drawings->getChildFile("cfile-1001-plan"));

        QSignalSpy folderFailed(cloud(), &VCloudSystem::getFolderLocationError);
        QSignalSpy errors(cloud(), &VCloudSystem::errorOccurred);
        // This query comes before loadCompany() on purpose: the facade does not hold c-2001 yet,
        // so the location has nowhere to go and both the specific and the general error signal
        // fire.
        cloud()->getFolderLocation("s-c-2001", "cf-d-3003", "c-2001");
        QTRY_COMPARE(folderFailed.count(), 1);
        QCOMPARE(errors.last().at(2).toString(), QStringLiteral("无法找到公司信息"));

        VCloudStorage* company = loadCompany();
        QVERIFY(company);
        QSignalSpy folderFound(cloud(), &VCloudSystem::getFolderLocationSuccess);
        // The same three ids succeed now that the company storage is loaded, which ties the
        // earlier failure to the storage and not to the folder.
        cloud()->getFolderLocation("s-c-2001", "cf-d-3003", "c-2001");
        QTRY_COMPARE(folderFound.count(), 1);
        VCloudFolder* site = company->getFolder("cf-d-3003");
        QVERIFY(site);
        // The folder found is placed directly below the company's folder of type 6.
        QCOMPARE(site->parentFolder(), company->getFolderByType(6));
    }

    // A company storage is asked for once however often the view asks; a cancelled load
    // drops it without a word; a sign-out clears the company storages.
    void companyStorages()
    {
        // With the "silence" action the load gets no answer and stays pending, so the second call
        // below meets a request that is still under way.
        QVERIFY(emulator.setFault("StorageService", "getCompanyStorage",
                                  QJsonObject{{"action", "silence"}}));
        cloud()->getCompanyStorage("c-2001");
        cloud()->getCompanyStorage("c-2001");
        QTRY_COMPARE(calls("getCompanyStorage"), 1);
        // The storage is already in the facade's map while its load is pending, which is how the
        // repeated call can be recognised. abort() has to take this entry out again.
        QVERIFY(cloud()->getCompantyCloudStorage("c-2001"));
        QSignalSpy errors(cloud(), &VCloudSystem::errorOccurred);
        cloud()->abort();
        QTRY_VERIFY(!cloud()->getCompantyCloudStorage("c-2001"));
        QCOMPARE(errors.count(), 0);

        // Without this the load in loadCompany() would stay unanswered as well and run into its 30
        // second limit.
        emulator.clearFaults();
        QVERIFY(loadCompany());
        cloud()->onLogout();
        // Both views of the company storages are checked, the map itself and the lookup by company
        // id.
        QVERIFY(cloud()->companyStorages()->isEmpty());
        QVERIFY(!cloud()->getCompantyCloudStorage("c-2001"));
    }

    // While offline, operations only report 2032.
    void offline()
    {
        // The state is switched by hand while the emulator stays reachable, so a request sent by
        // mistake would turn up in the log and fail the count below.
        cloud()->onConnectServerState(false);
        QSignalSpy errors(cloud(), &VCloudSystem::errorOccurred);
        emulator.clearLog();
        cloud()->refreshFolder(app->storage()->root(), true);
        cloud()->getFolderLocation("s-1001", "cf-1001-drawings");
        cloud()->getCompanyStorage("c-2001");
        VCloudFolder* friends = app->storage()->getFolder("s-1001-friends");
        cloud()->deleteFolder(app->storage()->root(), friends);
        // Four operations, four reports, counted without running the event loop: the offline
        // refusal happens inside the call.
        QCOMPARE(errors.count(), 4);
        // A refused deletion must not leave its marks on the folder, or the node would look as if
        // it were going away while the server still has it.
        QVERIFY(!friends->isDeleting() && !friends->isDeleteFolder());
        for (const QVariantList& e : errors)
            QCOMPARE(e.at(1).toInt(), 2032);
        // Gives a stray request time to reach the emulator; counting zero at once would pass even
        // if one were on its way.
        QTest::qWait(100);
        QCOMPARE(calls("getFolderList") + calls("getFolderLocation") + calls("getCompanyStorage") +
                     calls("deleteFolder"),
                 0);
        cloud()->onConnectServerState(true);
    }

    // The activation answers the view's callback with the flow's outcome; offline it only
    // makes the offline report and sends nothing.
    void activation_data()
    {
        // An empty fault leaves the server alone, "code N" makes it answer with N, "close" drops
        // the connection and "offline" switches the facade's state. The code column is the first
        // callback argument, except that -1 marks the row in which no callback may come. An empty
        // text is not compared.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // On success the callback gets no usable second argument, and JavaScript turns that into
        // the word "undefined" when it is joined to a string, so the recorded answer is
        // "0:undefined".
        QTest::newRow("activated") << ""
                                   << 0 << "undefined";
        QTest::newRow("refused") << "code 2090"
                                 << 2090 << "no storage for you";
        // The server's -1 reaches the view as 2078 with the flow's own text, whereas 2090 in the
        // row above passes through together with the server's text.
        QTest::newRow("server -1") << "code -1"
                                   << 2078 << "开通云文件失败";
        QTest::newRow("connection closed") << "close"
                                           << 2 << "";
        QTest::newRow("offline") << "offline"
                                 << -1 << "";
    }
    void activation()
    {
        QFETCH(QString, fault);
        QFETCH(int, code);
        QFETCH(QString, text);
        // dave's storage is not active in the demo data.
        delete app;
        // The default user's app is replaced, since this test needs a user whose storage is in
        // state 0. cleanup() deletes the new app through the same member.
        app = new VCloudApp;
        QVERIFY(CloudAppFixture::signIn(app, emulator, cache.path(), "u-1004", "dave",
                                        "Dave Evans"));
        QCOMPARE(app->storage()->state(), 0);
        // mid(5) cuts off "code " with its blank, so "code 2090" gives 2090 and "code -1" gives
        // -1.
        if (fault.startsWith("code "))
            QVERIFY(emulator.setFault("StorageService", "activeStorage",
                                      QJsonObject{{"action", "code"},
                                                  {"code", fault.mid(5).toInt()},
                                                  {"error", "no storage for you"}}));
        if (fault == "close")
            QVERIFY(emulator.setFault("StorageService", "activeStorage",
                                      QJsonObject{{"action", "close"}}));
        if (fault == "offline")
            cloud()->onConnectServerState(false);
        QJSEngine engine;
        // The callback appends one "code:text" entry per call. Joined with '|', a second call
        // would show as a second element, which is how the test sees that the view is answered
        // once.
        engine.evaluate("var answers = [];"
                        "function done(code, text) { answers.push(code + ':' + text); }");
        QSignalSpy errors(cloud(), &VCloudSystem::errorOccurred);
        cloud()->activeStorage(engine.globalObject().property("done"));
        auto answers = [&engine] { return engine.evaluate("answers.join('|')").toString(); };
        if (code == -1) {
            // The report is there as soon as activeStorage() returns. The wait that follows is for
            // what must not happen: a callback or a request.
            QCOMPARE(errors.count(), 1);
            QCOMPARE(errors.first().at(1).toInt(), 2032);
            QTest::qWait(200);
            QCOMPARE(answers(), QString());
            QCOMPARE(calls("activeStorage"), 0);
            cloud()->onConnectServerState(true);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!answers().isEmpty(), 30000);
        const QStringList answer = answers().split('|');
        // For the refused row the string is "2090:no storage for you". It has no '|', so the size
        // is 1; section 0 is the code, and everything after the first ':' is the text.
        QCOMPARE(answer.size(), 1);
        QCOMPARE(answer.first().section(':', 0, 0).toInt(), code);
        if (!text.isEmpty())
            QCOMPARE(answer.first().section(':', 1), text);
        // A closed kept-alive connection may be tried once more by the transport.
        QVERIFY(calls("activeStorage") >= 1);
        // The storage turns active through a successful answer and stays at 0 after any of the
        // failures.
        QCOMPARE(app->storage()->state(), code == 0 ? 1 : 0);
    }

    // A share path is checked element by element under the local folder: ".." or an
    // absolute path is refused with the flow's failure text and no folder is made.
    void sharePaths_data()
    {
        // Backslashes separate the elements as the server sends them. The parent step goes into
        // Harbour, back to the base and then one above it, so unchecked it would end at escape.csv
        // beside the base directory, which is where sharePaths() looks.
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << "Harbour Bridge Repair\\Survey\\survey.csv" << true;
        QTest::newRow("parent step") << "Harbour\\..\\..\\escape.csv" << false;
        QTest::newRow("absolute") << "/etc/escape.csv" << false;
        QTest::newRow("empty") << "" << false;
    }

    void sharePaths()
    {
        QFETCH(QString, path);
        QFETCH(bool, accepted);
        // Code 0 makes this a successful answer, so a refusal can come only from the client's
        // check of the path and not from the server.
        const QJsonObject reply{{"Code", 0}, {"Data", path}, {"Error", ""}};
        QVERIFY(emulator.setFault("StorageService", "getFileSharePathByUserId",
                                  QJsonObject{{"action", "reply"}, {"reply", reply}}));
        QTemporaryDir base;
        // The file has neither storage nor parent folder, so its place on disk comes from the
        // answered path and the base directory alone.
        auto* file = new VCloudFile(nullptr, nullptr);
        QPointer<VCloudFile> guard(file);
        QSignalSpy ok(file, &VCloudFile::getLocalPathSuccess);
        QSignalSpy failed(file, &VCloudFile::getLocalPathError);
        VCloudFlow::instance()->getFileSharePathByUserIdFlow()->execute(
            "s-1003", "cfile-p-5002-survey", "u-1001", "", file, base.path());
        // Waits for either outcome with one condition; the branches below then read the spy that
        // must have fired and fail if it was the other one.
        QTRY_COMPARE(ok.count() + failed.count(), 1);
        if (accepted) {
            QCOMPARE(ok.first().at(0).toString(),
                     base.path() + "/Harbour Bridge Repair/Survey/survey.csv");
            QVERIFY(QDir(base.path() + "/Harbour Bridge Repair/Survey").exists());
            // localDir() is the directory without the file name. In this branch the test still
            // owns the file and deletes it; after a refusal the object goes away by itself, which
            // the guard below observes.
            QCOMPARE(file->localDir(), base.path() + "/Harbour Bridge Repair/Survey");
            delete file;
            return;
        }
        QCOMPARE(failed.first().at(1).toString(), QStringLiteral("获取用户文件浏览路径失败"));
        // The base must be entirely empty: not even the harmless first element "Harbour" may have
        // been created before the bad step was noticed.
        QCOMPARE(QDir(base.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 0);
        QVERIFY(!QFileInfo::exists(QDir(base.path()).filePath("../escape.csv")));
        // The file was made for this download only.
        QTRY_VERIFY(!guard);
    }

    // Stands among the private slots but is not run as a test, because Qt Test picks only slots
    // that return void.
    VCloudFolder* drawingsFolder() { return CloudAppFixture::drawingsFolder(app); }

    // Two folders of one name get unique names unless pasted; new files of types 1 and 4 are
    // text documents.
    void addFolderAndFile()
    {
        VCloudFolder* drawings = drawingsFolder();
        QVERIFY(drawings);
        // Both calls ask for the same name in the same parent. The first takes "Plans", the second
        // finds it in use and becomes "Plans (2)"; the pasted one below keeps the plain name
        // although two siblings exist.
        VCloudFolder* first = cloud()->addFolder(drawings, "Plans");
        VCloudFolder* second = cloud()->addFolder(drawings, "Plans");
        QVERIFY(first && second);
        QCOMPARE(first->name(), QStringLiteral("Plans"));
        QCOMPARE(second->name(), QStringLiteral("Plans (2)"));
        QCOMPARE(cloud()->addFolder(drawings, "Plans", true, QString(), true)->name(),
                 QStringLiteral("Plans"));
        // The local state settles at 0 later than the call, so it is awaited.
        QTRY_COMPARE(first->localState(), 0);

        // Types 1 and 4 give the same default name, so the second file collides with the first and
        // gets its number before the extension.
        VCloudFile* zip = cloud()->addFile(drawings, 1);
        VCloudFile* rar = cloud()->addFile(drawings, 4);
        QVERIFY(zip && rar);
        QCOMPARE(zip->name(), QStringLiteral("新建文本文档.txt"));
        QCOMPARE(rar->name(), QStringLiteral("新建文本文档 (2).txt"));
        QVERIFY(QFileInfo::exists(zip->getLocalPath()));
        // The cache directory is shared by the tests, and files left here would count as name
        // conflicts on disk later.
        QDir(drawings->getLocalPath()).removeRecursively();
    }

    // Renames: a case-only change skips the conflict checks, a sibling or a file on disk
    // refuses, a new extension keeps the node findable until the server's id arrives.
    void renames_data()
    {
        // The setup word tells renames() which obstacle to build. The error is compared as a
        // prefix, so a message may go on with a path or a name; an empty error means the rename
        // has to succeed.
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("error");
        QTest::newRow("case only") << "PLAN.txt"
                                   << "sibling"
                                   << "";
        // The sibling is called other.txt, so this row shows that the comparison between siblings
        // ignores letter case.
        QTest::newRow("sibling") << "Other.TXT"
                                 << "sibling"
                                 << "此位置已有同名文件,修改文件名失败";
        QTest::newRow("on disk") << "disk.txt"
                                 << "disk"
                                 << "本地已有同名文件,修改文件名失败";
        QTest::newRow("new extension") << "plan.md"
                                       << ""
                                       << "";
        QTest::newRow("folder not writable") << "plan2.txt"
                                             << "no write"
                                             << " 无权写入 ";
        QTest::newRow("folder not readable") << "plan2.txt"
                                             << "no read"
                                             << " 无权读取 ";
        QTest::newRow("copy open elsewhere") << "plan2.txt"
                                             << "locked"
                                             << "修改文件名失败，可能此文件已在另一程序中打开";
    }

    void renames()
    {
        QFETCH(QString, newName);
        QFETCH(QString, setup);
        QFETCH(QString, error);
        VCloudFolder* drawings = drawingsFolder();
        QVERIFY(drawings);
        VCloudFile* plan = drawings->getChildFile("cfile-1001-plan");
        QVERIFY(plan);
        if (setup == "sibling")
            drawings->addFileFromJson(QJsonObject{{"Id", "f-other"},
                                                  {"FileName", "other.txt"},
                                                  {"FileExt", "txt"},
                                                  {"ItemType", 2}},
                                      false);
        if (setup == "disk") {
            QVERIFY(QDir().mkpath(drawings->getLocalPath()));
            QFile blocker(drawings->getLocalPath() + "/disk.txt");
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        // Taken before the rename. It is the key for the injected faults and, after a refusal, the
        // key under which the path index must still find the file.
        const QString copy = plan->getLocalPath();
        // These obstacles concern an existing cached copy, so one is created first. The QFile
        // closes at the end of this block and does not hold the copy open itself. "locked" makes
        // renaming the copy fail; the other two deny writing or reading its directory.
        if (setup == "no write" || setup == "no read" || setup == "locked") {
            QVERIFY(QDir().mkpath(drawings->getLocalPath()));
            QFile cached(copy);
            QVERIFY(cached.open(QIODevice::WriteOnly));
            if (setup == "locked")
                VFileOps::injectFault(VFileOps::Rename, copy);
            else
                VFileOps::injectFault(setup == "no write" ? VFileOps::Write : VFileOps::Read,
                                      drawings->getLocalPath());
        }
        QSignalSpy failed(plan, &VCloudFile::modifyFileNameError);
        QSignalSpy ok(plan, &VCloudFile::modifyFileNameSuccess);
        emulator.clearLog();
        cloud()->modifyFileName(plan, newName);
        if (!error.isEmpty()) {
            // Cleared before the first comparison, because a failing QCOMPARE returns from the
            // test and would leave the fault active for the tests after it.
            VFileOps::clearFaults();
            QCOMPARE(failed.count(), 1);
            QVERIFY2(failed.first().at(1).toString().startsWith(error),
                     qPrintable(failed.first().at(1).toString()));
            // A refusal must leave name, extension and path index as they were, and must be
            // decided locally: the log stays empty even after a short wait.
            QCOMPARE(plan->name(), QStringLiteral("plan.txt"));
            QCOMPARE(plan->ext(), QStringLiteral("txt"));
            QCOMPARE(app->storage()->pathMap().value(copy), plan);
            QTest::qWait(100);
            QCOMPARE(calls("modifyFileName"), 0);
            QDir(drawings->getLocalPath()).removeRecursively();
            return;
        }
        // The name changes at once, before the server has answered; success is announced later.
        QCOMPARE(plan->name(), newName);
        // Findable all the way, under the old key first, then under the server's.
        QCOMPARE(app->storage()->getFile("cfile-1001-plan"), plan);
        QTRY_COMPARE(ok.count(), 1);
        // Looks the file up under the id it has now. A new extension brings a new id, so a storage
        // map still keyed by the old one would fail here.
        QCOMPARE(app->storage()->getFile(plan->id()), plan);
        if (newName.endsWith(".md"))
            QVERIFY(plan->id() != QStringLiteral("cfile-1001-plan"));
    }

    // Folder renames: the name is trimmed, a sibling in other letter case refuses, and a
    // directory that cannot be renamed keeps the folder and its path index as they were.
    void folderRenames_data()
    {
        // The error is again a prefix, and an empty one stands for success. In the first row both
        // the outer blanks and the trailing dots are dropped, so "  Site Plans... " becomes "Site
        // Plans".
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("error");
        QTest::newRow("trimmed") << "  Site Plans... "
                                 << "on disk"
                                 << "";
        QTest::newRow("sibling in other case")
            << "archive"
            << "sibling"
            << "此目录已包含名为【archive】的文件夹,父项中已经存在此目录";
        QTest::newRow("file open inside")
            << "Site Plans"
            << "locked"
            << "修改目录名失败，可能其中的文件夹或文件已在另一程序中打开";
        QTest::newRow("parent not writable") << "Site Plans"
                                             << "no write"
                                             << "无法编辑此目录，没有修改权限";
    }

    void folderRenames()
    {
        QFETCH(QString, newName);
        QFETCH(QString, setup);
        QFETCH(QString, error);
        VCloudFolder* drawings = drawingsFolder();
        QVERIFY(drawings && drawings->parentFolder());
        VCloudFile* plan = drawings->getChildFile("cfile-1001-plan");
        const QString oldDir = drawings->getLocalPath();
        QVERIFY(QDir().mkpath(oldDir));
        // A cached copy is needed so that the directory has contents whose path must follow the
        // rename. It is closed before the rename, since an open handle can block renaming a
        // directory on some systems.
        QFile cached(plan->getLocalPath());
        QVERIFY(cached.open(QIODevice::WriteOnly));
        cached.close();
        if (setup == "sibling")
            drawings->parentFolder()->addFolderFromJson(
                QJsonObject{{"Id", "cf-archive"}, {"FolderName", "Archive"}, {"ItemType", 1}});
        // The fault sits on the file inside and not on the directory, so the folder's rename has
        // to notice trouble with its contents.
        if (setup == "locked")
            VFileOps::injectFault(VFileOps::Rename, plan->getLocalPath());
        if (setup == "no write")
            VFileOps::injectFault(VFileOps::Write, drawings->parentFolder()->getLocalPath());
        const QString oldName = drawings->name();
        QSignalSpy failed(drawings, &VCloudFolder::modifyFolderError);
        emulator.clearLog();
        cloud()->modifyFolder(drawings, newName);
        // The local part of the rename is finished when modifyFolder() returns, so the faults can
        // go before anything is checked.
        VFileOps::clearFaults();
        if (!error.isEmpty()) {
            QCOMPARE(failed.count(), 1);
            QVERIFY2(failed.first().at(1).toString().startsWith(error),
                     qPrintable(failed.first().at(1).toString()));
            QCOMPARE(drawings->name(), oldName);
            // A refused rename must not leave status 2 set on the folder, and the copy stays
            // reachable under its old path.
            QVERIFY(!drawings->hasFileStatus(2));
            QVERIFY(QFileInfo::exists(plan->getLocalPath()));
            QCOMPARE(app->storage()->pathMap().value(plan->getLocalPath()), plan);
            QTest::qWait(100);
            QCOMPARE(calls("modifyFolder"), 0);
        } else {
            QCOMPARE(failed.count(), 0);
            QCOMPARE(drawings->name(), QStringLiteral("Site Plans"));
            QVERIFY(!QFileInfo::exists(oldDir));
            // getLocalPath() is built from the new folder name here, so this finds the file at its
            // new place, and the path index must have been moved to the same key.
            QVERIFY(QFileInfo::exists(plan->getLocalPath()));
            QCOMPARE(app->storage()->pathMap().value(plan->getLocalPath()), plan);
            QTRY_COMPARE(calls("modifyFolder"), 1);
        }
        QDir(drawings->getLocalPath()).removeRecursively();
    }

    // Deleting a file by its state: uploads and downloads are cancelled, a waiting local
    // upload just goes, an idle file is deleted on the server.
    void deleteByStatus_data()
    {
        // The signal column names the cancel signal that must fire, request tells whether the
        // server gets a deleteFile call, and locked makes removal of the cached copy fail.
        QTest::addColumn<int>("itemStatus");
        QTest::addColumn<int>("localState");
        QTest::addColumn<QString>("signal");
        QTest::addColumn<bool>("request");
        QTest::addColumn<bool>("locked");
        QTest::newRow("idle") << 0 << 0 << "" << true << false;
        QTest::newRow("idle, copy open elsewhere") << 0 << 0 << "" << true << true;
        QTest::newRow("waiting, local only") << 8 << 1 << "" << false << false;
        QTest::newRow("uploading") << 2 << 0 << "upload" << false << false;
        QTest::newRow("download prepared") << 1 << 0 << "download" << false << false;
    }

    void deleteByStatus()
    {
        QFETCH(int, itemStatus);
        QFETCH(int, localState);
        QFETCH(QString, signal);
        QFETCH(bool, request);
        QFETCH(bool, locked);
        VCloudFolder* drawings = drawingsFolder();
        QVERIFY(drawings);
        // The QPointer turns null when the node is destroyed, so the test can tell a deleted node
        // from one that is still in the tree.
        QPointer<VCloudFile> plan(drawings->getChildFile("cfile-1001-plan"));
        plan->setItemStatus(itemStatus);
        plan->setLocalState(localState);
        // Read before the deletion, since the node may be gone when the path is compared.
        const QString copy = plan->getLocalPath();
        if (locked) {
            QVERIFY(QDir().mkpath(drawings->getLocalPath()));
            QFile cached(copy);
            QVERIFY(cached.open(QIODevice::WriteOnly));
            VFileOps::injectFault(VFileOps::Remove, copy);
        }
        QSignalSpy uploads(cloud(), &VCloudSystem::cancelUploadByFileId);
        QSignalSpy downloads(cloud(), &VCloudSystem::cancelDownloadByFileId);
        QSignalSpy cacheFailed(plan, &VCloudFile::deleteFileError);
        emulator.clearLog();
        cloud()->deleteFile(plan);
        QCOMPARE(uploads.count(), signal == "upload" ? 1 : 0);
        QCOMPARE(downloads.count(), signal == "download" ? 1 : 0);
        // The failed removal of the copy is reported by the file itself, with a text that ends in
        // the path of the copy.
        QCOMPARE(cacheFailed.count(), locked ? 1 : 0);
        if (locked)
            QVERIFY(cacheFailed.first().at(1).toString().endsWith(copy));
        if (request) {
            // A copy that cannot be removed does not keep the server's file.
            QTRY_COMPARE(calls("deleteFile"), 1);
            VFileOps::clearFaults();
            QTRY_VERIFY(!plan);
            QDir(drawings->getLocalPath()).removeRecursively();
            return;
        }
        QTest::qWait(100);
        QCOMPARE(calls("deleteFile"), 0);
        // A file known only locally disappears without a request. In the upload and download rows
        // the facade announces the cancel and leaves the node in place.
        if (localState == 1)
            QTRY_VERIFY(!plan);
        else
            QVERIFY(plan);
    }

    // Project events on the own storage's project folders.
    void projectEvents()
    {
        VCloudStorage* storage = app->storage();
        VCloudFolder* root = storage->getFolderByType(4);
        QVERIFY(root);
        const QJsonObject riverside{{"Id", "p-5003"},
                                    {"Name", "Riverside Villa"},
                                    {"Attention", 1},
                                    {"CreatePersonId", "u-1001"}};
        QSignalSpy added(storage, &VCloudStorage::projectFolderAdded);
        cloud()->onCreateProjectSuccess(riverside);
        // The event is delivered twice, and the second one must not add a second folder for
        // p-5003.
        cloud()->onCreateProjectSuccess(riverside);
        QCOMPARE(added.count(), 1);
        VCloudFolder* folder = storage->getProjectFolder("p-5003");
        QVERIFY(folder);
        cloud()->onProjectNameChanged("p-5003", "Riverside Villa II");
        QCOMPARE(folder->name(), QStringLiteral("Riverside Villa II"));

        // Unfollowed with a modified copy: the node goes, the edit stays on disk and is reported.
        QVERIFY(QDir().mkpath(folder->getLocalPath()));
        const QString edited = folder->getLocalPath() + "/edited.txt";
        const QString clean = folder->getLocalPath() + "/clean.txt";
        for (const QString& path : {edited, clean}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        // LocalState 3 marks this copy as modified. The next row has no LocalState and so counts
        // as unchanged; that difference decides which of the two files survives on disk.
        folder->addFileFromJson(
            QJsonObject{
                {"Id", "f-edited"}, {"FileName", "edited.txt"}, {"ItemType", 2}, {"LocalState", 3}},
            false);
        folder->addFileFromJson(
            QJsonObject{{"Id", "f-clean"}, {"FileName", "clean.txt"}, {"ItemType", 2}}, false);
        QSignalSpy errors(cloud(), &VCloudSystem::errorOccurred);
        QPointer<VCloudFolder> guard(folder);
        cloud()->onProjectAttentionChanged(0, "p-5003");
        // After this the folder pointer is dangling, so the checks that follow use the two saved
        // paths.
        QTRY_VERIFY(!guard);
        QVERIFY(QFileInfo::exists(edited));
        QVERIFY(!QFileInfo::exists(clean));
        QCOMPARE(errors.count(), 1);
        QVERIFY(errors.first().at(3).toString().contains("edited.txt"));

        // Followed again: the project root is refreshed from the server.
        emulator.clearLog();
        cloud()->onProjectAttentionChanged(1, "p-5003");
        QTRY_VERIFY(calls("getFolderList") > 0);
        // Removed: the folder goes with its copies.
        cloud()->onCreateProjectSuccess(QJsonObject{{"Id", "p-5007"}, {"Name", "School Hall"}});
        QPointer<VCloudFolder> school(storage->getProjectFolder("p-5007"));
        QVERIFY(school);
        cloud()->onProjectRemoved(0, "p-5007");
        QTRY_VERIFY(!school);
        // Still the one report from before: removing a project whose folder holds no edits reports
        // nothing.
        QCOMPARE(errors.count(), 1);

        // Before the storage has loaded, nothing.
        cloud()->onLogout();
        // After the sign-out the storage object still exists but is empty, so there is no project
        // root to hang the new folder on and the event is ignored.
        QVERIFY(storage->isEmpty());
        cloud()->onCreateProjectSuccess(QJsonObject{{"Id", "p-5004"}, {"Name", "Garden Flat"}});
        QVERIFY(!storage->getProjectFolder("p-5004"));
        // Empties the shared cache and makes the directory again, since later tests sign in with
        // the same path.
        QDir(cache.path()).removeRecursively();
        QDir().mkpath(cache.path());
    }

    // The nickname follows only the signed-in user's own change.
    void nickName()
    {
        VCloudUser* user = app->user();
        cloud()->onNickNameChanged("u-1002", "Bob");
        QCOMPARE(user->nickName(), QStringLiteral("Alice Berg"));
        cloud()->onNickNameChanged("u-1001", "Alice B.");
        QCOMPARE(user->nickName(), QStringLiteral("Alice B."));
    }

    // The path another user sees starts at the folder shared with them.
    void sharedPath()
    {
        VCloudFolder* drawings = drawingsFolder();
        QVERIFY(drawings && drawings->parentFolder());
        VCloudFolder* top = drawings->parentFolder();
        // A null folder and an empty user id both give the fallback text instead of a path.
        QCOMPARE(cloud()->getSharedPathByUserId(nullptr, "u-1002"),
                 QStringLiteral("未能识别的路径"));
        QCOMPARE(cloud()->getSharedPathByUserId(drawings, ""), QStringLiteral("未能识别的路径"));
        // The share entry sits on the parent, not on the folder that is asked about, so the lookup
        // has to climb. The result starts at the shared folder and joins the names with
        // backslashes, without the folders above it.
        top->addShareInfo(QJsonObject{
            {"Id", "sh-1"}, {"ShareMode", 1}, {"ShareTargetId", "u-1002"}, {"ShareTargetType", 1}});
        QCOMPARE(cloud()->getSharedPathByUserId(drawings, "u-1002"),
                 top->name() + "\\" + drawings->name());
        VCloudFolder* inner = drawings->newChildFolder("Details", 99);
        drawings->addFolder(inner);
        QCOMPARE(cloud()->getSharedPathByUserId(inner, "u-1002"),
                 top->name() + "\\" + drawings->name() + "\\Details");
    }

    // A share-mode answer without "Data" reports 0.
    void shareModeWithoutData()
    {
        QSignalSpy mode(cloud(), &VCloudSystem::getFolderShareModeSuccess);
        cloud()->onGetFolderShareModeSuccess(QJsonObject{{"Code", 0}}, "x");
        QCOMPARE(mode.first().at(0).toInt(), 0);
        QCOMPARE(mode.first().at(1).toString(), QStringLiteral("x"));
    }
};

// Q_OBJECT is used in a .cpp file here, so the .moc include below has to stay, or the class has no
// meta-object when linking.
QTEST_MAIN(TstCloudQueries)
#include "tst_cloudqueries.moc"
