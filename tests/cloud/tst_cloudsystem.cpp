/*
 * Tests how the cloud part signs in, sets up and tears down its storage and quits, along with its
 * error texts, 64-bit folder sizes and the repair of a damaged cache file. The tests share one
 * emulator, started in initTestCase, so a fault set in one test has to be cleared before the next.
 * A test that needs the server makes its own VCloudApp and calls signIn, which returns true only
 * after storageLoaded has arrived. It then drives VCloudSystem directly or emits signals of the
 * VCloudFlow singleton, and checks counters, threads and signal spies.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJSValue>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include "ProgramSetup.h"
#include "TestEmulator.h"
#include "TestTime.h"
#include "VCloudApp.h"
#include "VCloudFile.h"
#include "VCloudFlow.h"
#include "VCloudFolder.h"
#include "VCloudStorage.h"
#include "VCloudSystem.h"
#include "VCloudUser.h"
#include "VIconProvider.h"
#include "VLoadStorageFlow.h"
#include "VPrepareUploadFileListFlow.h"

class TestCloudSystem : public QObject
{
    Q_OBJECT

    TestEmulator emulator;
    QTemporaryDir dir;
    QTemporaryDir cache;
    QSettings* settings = nullptr;

    // Opens a new session on the emulator at each call, so a repeated sign-in carries a token of
    // its own. The emulator must already be running.
    QJsonObject userJson()
    {
        return {{"Id", "u-1001"},
                {"Token", emulator.openSession("u-1001")},
                {"Account", "alice"},
                {"NickName", "Alice Berg"}};
    }
    // Signs the cloud part in and waits until the storage has loaded.
    bool signIn(VCloudApp* app)
    {
        // The spy has to exist before init, or a storageLoaded sent early would be missed and the
        // wait would run its full 30 seconds.
        QSignalSpy loaded(app->cloudSystem(), &VCloudSystem::storageLoaded);
        app->init(emulator.serviceUrl(), userJson(), 1.0);
        if (!loaded.wait(30000))
            return false;
        app->storage()->setCacheRoot(cache.path());
        // mkpath also returns true when the folder is already there, so a second sign-in passes
        // here as well.
        return QDir().mkpath(cache.filePath("alice"));
    }
    // Gives an empty array both for an empty file and for one that cannot be opened; callers
    // compare the result with bytes they know.
    static QByteArray readFile(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Replaces what the file held. A short write counts as a failure, and the QFile closes, and so
    // flushes, when it goes out of scope.
    static bool writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
    // Deletes the copies of damaged caches that were set aside. Their names begin with a dot, so
    // the listing needs QDir::Hidden to see them. The result is true even when nothing matched,
    // which lets callers wrap the call in QVERIFY.
    static bool removeAside(const QString& folder)
    {
        for (const QString& name :
             QDir(folder).entryList({".CloudData.db.damaged-*"}, QDir::Files | QDir::Hidden))
            QFile::remove(folder + "/" + name);
        return true;
    }
    static QList<QThread*> threadsOf(VCloudSystem* cloud)
    {
        // Threads are found as direct QObject children of the cloud system, so one without that
        // parent would escape the checks built on this list.
        return cloud->findChildren<QThread*>(QString(), Qt::FindDirectChildrenOnly);
    }
    static bool threadRuns(VCloudSystem* cloud, const QString& name)
    {
        for (QThread* t : threadsOf(cloud)) {
            if (t->objectName() == name)
                return t->isRunning();
        }
        // An unknown name gives the same false as a stopped thread. A check that a thread does not
        // run therefore also passes when no such thread exists.
        return false;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid() && cache.isValid());
        // The emulator has to be up before pointAt hands it over to the settings, and both have to
        // be done before the first VCloudApp signs in.
        QVERIFY2(emulator.start("demo.json"), qPrintable(emulator.lastError()));
        settings = ProgramSetup::useSettingsIn(dir, this);
        ProgramSetup::pointAt(settings, emulator);
    }

    // A full sign-in ends in storageLoaded; a second one connects nothing again
    // and reopens the same cache file.
    void signInTwice()
    {
        auto* app = new VCloudApp;
        // This spy lives across both sign-ins, while signIn makes a short-lived one for each. It
        // therefore counts the total: one load per sign-in gives 2.
        QSignalSpy loaded(app->cloudSystem(), &VCloudSystem::storageLoaded);
        QVERIFY(signIn(app));
        QVERIFY(app->cloudSystem()->isCloudSetuped());
        QVERIFY(app->cloudSystem()->isLoadedStorage());
        QVERIFY(!app->storage()->isEmpty());
        const QString cacheFile = QDir::homePath() + "/.cloud/alice/.CloudData.db";
        QVERIFY(QFileInfo::exists(cacheFile));

        QVERIFY(signIn(app));
        // Leaves time for a surplus storageLoaded to arrive; without the pause a late duplicate
        // would slip past the count of 2.
        QTest::qWait(200);
        QCOMPARE(loaded.size(), 2);
        // The cache folder is named after the account, alice, and no folder named after the user
        // id may appear beside it.
        QVERIFY(!QFileInfo::exists(QDir::homePath() + "/.cloud/u-1001"));
        // Each event is heard once.
        emit VCloudFlow::instance()->getLoadStorageFlow()->loadStorageSuccess();
        // The signal is emitted by hand once, so the count goes from 2 to 3. Had the second
        // sign-in connected the handler again, it would be 4.
        QCOMPARE(loaded.size(), 3);
        QSignalSpy errors(app->cloudSystem(), &VCloudSystem::errorOccurred);
        emit VCloudFlow::instance()->getLoadStorageFlow()->loadStorageError(7, "e", "d");
        QCOMPARE(errors.size(), 1);

        // A refused upload preparation reads its folder again through the registry.
        emulator.clearLog();
        // Emitted straight from the flow, as a refused preparation would do. The log was cleared
        // just before, so a getFolderList request found below can only come from this signal or
        // later.
        emit VCloudFlow::instance()->getPrepareUploadFileListFlow()->refreshFolder(
            app->storage()->root(), true);
        QTRY_VERIFY(!emulator.requestsTo("StorageService", "getFolderList").isEmpty());

        // The icon provider finds cloud items by id: a file's own icon is shown.
        VIconProvider* icons = app->iconProvider();
        auto* file = new VCloudFile(app->storage(), app->storage()->root());
        file->setId("cf-icon");
        file->setName("plan.dwg");
        QPixmap red(16, 16);
        red.fill(Qt::red);
        file->setIcon(QIcon(red));
        app->storage()->root()->addFile(file);
        // The item exists only in the client's tree, so the red pixmap can only come from the icon
        // set on the file.
        QCOMPARE(icons->requestPixmap("cf-icon", nullptr, QSize(16, 16)).toImage(), red.toImage());
        delete app;
    }

    // Steps: S setupStorage, T tearDownStorage(), Q tearDownStorage(true), L a logout (the
    // main facade's quitting tear-down, then onLogout), I sign in again.
    void lifeCycle_data()
    {
        // Each row holds strings of equal length: character i of counts, watching and tornDown is
        // the state expected after step i.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("counts");
        QTest::addColumn<QString>("watching");
        QTest::addColumn<QString>("tornDown");
        // Set-ups are counted. SSTT gives 1, 2, 1, 0, and the watcher runs until the count reaches
        // 0, so the first T stops nothing. A plain tear-down never marks the system as torn down.
        QTest::newRow("setup twice, tear down twice") << "SSTT"
                                                      << "1210"
                                                      << "1110"
                                                      << "0000";
        // The first Q sets the torn-down mark and the second must change nothing: the count stays
        // at 0 and does not go negative.
        QTest::newRow("quit twice") << "SQQ"
                                    << "100"
                                    << "100"
                                    << "011";
        // The mark reads 0 again after I, so a sign-in makes the system usable once more; the
        // following S then counts from 0 to 1.
        QTest::newRow("logout, sign in, quit") << "SQISQ"
                                               << "10010"
                                               << "10010"
                                               << "01001";
    }
    void lifeCycle()
    {
        QFETCH(QString, steps);
        QFETCH(QString, counts);
        QFETCH(QString, watching);
        QFETCH(QString, tornDown);
        auto* app = new VCloudApp;
        VCloudSystem* cloud = app->cloudSystem();
        // Bounds a thread's end, not a wait for work: longer in slow builds.
        cloud->setWaitBounds(scaledMs(15000), scaledMs(15000), scaledMs(15000));
        QVERIFY(signIn(app));
        for (int i = 0; i < steps.size(); ++i) {
            const QChar step = steps.at(i);
            if (step == 'S')
                cloud->setupStorage();
            else if (step == 'T')
                cloud->tearDownStorage();
            else if (step == 'Q')
                cloud->tearDownStorage(true);
            else if (step == 'L') {
                cloud->tearDownStorage(true);
                cloud->onLogout();
                QVERIFY(app->storage()->isEmpty());
            } else if (step == 'I') {
                QVERIFY(signIn(app));
                QVERIFY(!app->storage()->isEmpty());
            }
            // Names the step in the failure message, since the same checks run after each step of
            // a row.
            const QString where = QString("after step %1 (%2)").arg(i).arg(step);
            QVERIFY2(cloud->setupCount() == counts.at(i).digitValue(), qPrintable(where));
            const bool watches = watching.at(i) == '1';
            QVERIFY2(cloud->isStorageSetuped() == (watches ? 1 : 0), qPrintable(where));
            QVERIFY2(threadRuns(cloud, "CloudWatcher") == watches, qPrintable(where));
            QVERIFY2(cloud->isTornDown() == (tornDown.at(i) == '1'), qPrintable(where));
            // Nothing was transferred: the managers' threads never started.
            QVERIFY2(!threadRuns(cloud, "CloudDownload") && !threadRuns(cloud, "CloudUpload") &&
                         !threadRuns(cloud, "CloudCopyFolder"),
                     qPrintable(where));
        }
        delete app;
    }

    // A manager that never answers: the quitting tear-down ends within its
    // bounds, and no thread runs after the quit.
    void quitWithinBounds()
    {
        auto* app = new VCloudApp;
        VCloudSystem* cloud = app->cloudSystem();
        QVERIFY(signIn(app));
        // The set-up comes before the upload is handed over, so the quit has both a watcher and an
        // upload thread to end.
        cloud->setupStorage();
        // An upload handed to the manager starts its thread.
        emit VCloudFlow::instance()->getPrepareUploadFileListFlow()->prepareUploadFileListSuccess(
            nullptr, QString(), QString(), QByteArray(), QString(), QString(), QByteArray());
        // Only the upload thread may start: a manager's thread begins with its first work, and no
        // download was handed over.
        QVERIFY(threadRuns(cloud, "CloudUpload") && !threadRuns(cloud, "CloudDownload"));
        // Cuts stopAllUploading off from its receivers, so the upload manager never hears the
        // request to stop and never answers it.
        disconnect(cloud, &VCloudSystem::stopAllUploading, nullptr, nullptr);
        // The transfers' stop is bounded short; the threads' ends may take long under load.
        cloud->setWaitBounds(scaledMs(15000), 300, 300);
        QElapsedTimer t;
        t.start();
        cloud->tearDownStorage(true);
        // At least 300 ms must pass, which shows that the tear-down did wait for the silent
        // manager and gave up only at the bound.
        QVERIFY(t.elapsed() >= 300);
        // Well below the 5 s default bound of the transfers' stop.
        QVERIFY(t.elapsed() < 4500);
        QVERIFY(cloud->isTornDown());
        cloud->shutdown();
        const QList<QThread*> threads = threadsOf(cloud);
        // The fixed number keeps the loop below from passing over an empty or shortened list of
        // threads.
        QCOMPARE(threads.size(), 4);
        for (QThread* thread : threads)
            QVERIFY2(!thread->isRunning(), qPrintable(thread->objectName()));
        delete app;
    }

    // A sign-in after a sign-out writes its cache again: the sign-out ended the save thread.
    void savesAfterSignOut()
    {
        auto* app = new VCloudApp;
        VCloudSystem* cloud = app->cloudSystem();
        QVERIFY(signIn(app));
        cloud->tearDownStorage(true);
        cloud->onLogout();
        QVERIFY(signIn(app));
        // Watches from before the save is requested, because the save runs on another thread and
        // may end quickly.
        QSignalSpy saved(VCloudFlow::instance(), &VCloudFlow::saveFinished);
        VCloudFlow::instance()->saveStorage(app->storage()->getInfo());
        QVERIFY(saved.wait(30000));
        // A finished save can still carry ids that failed, so the arrival of the signal alone does
        // not prove the cache was written.
        QVERIFY(saved.first().at(0).value<SaveData>().failedIds.isEmpty());
        delete app;
    }

    // A quit before the storage has loaded still ends the threads; a plain tear-down does nothing.
    void quitBeforeLoaded()
    {
        auto* app = new VCloudApp;
        VCloudSystem* cloud = app->cloudSystem();
        cloud->setWaitBounds(scaledMs(15000), 1000, 1000);
        // Set before init, so that the storage request goes unanswered and the tear-downs below
        // meet a system that is still loading. signIn cannot be used here, as it would wait for
        // storageLoaded.
        emulator.setFault("StorageService", "getStorage", {{"action", "silence"}});
        app->init(emulator.serviceUrl(), userJson(), 1.0);
        cloud->tearDownStorage();
        QVERIFY(!cloud->isTornDown());
        cloud->tearDownStorage(true);
        QVERIFY(cloud->isTornDown());
        cloud->shutdown();
        for (QThread* thread : threadsOf(cloud))
            QVERIFY2(!thread->isRunning(), qPrintable(thread->objectName()));
        // The emulator outlives this test; left in place, the silence would make the next sign-in
        // time out.
        emulator.clearFaults();
        delete app;
    }

    void errorTexts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("shown");
        // Code 1009 has a text of its own that replaces the server's, while the other row's error
        // reaches the user unchanged.
        QTest::newRow("1009") << 1009 << "no such file"
                              << "文件已被删除";
        QTest::newRow("other") << 2058 << "操作失败"
                               << "操作失败";
    }
    void errorTexts()
    {
        QFETCH(int, code);
        QFETCH(QString, error);
        QFETCH(QString, shown);
        VCloudSystem cloud;
        // errorOccurred carries title, code, text and a further string, so the checks read index 0
        // for the title and index 2 for the text.
        QSignalSpy errors(&cloud, &VCloudSystem::errorOccurred);
        cloud.onErrorOccurred(code, error, "data");
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.at(0).at(0).toString(), QString("遇到错误"));
        QCOMPARE(errors.at(0).at(2).toString(), shown);
    }

    void offlineReport()
    {
        VCloudSystem cloud;
        QSignalSpy errors(&cloud, &VCloudSystem::errorOccurred);
        cloud.onConnectServerState(false);
        // With the server marked as unreachable, activating a storage reports the failure at once:
        // the spy is read without a wait.
        cloud.activeStorage(QJSValue());
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.at(0).at(1).toInt(), 2032);
        QCOMPARE(errors.at(0).at(2).toString(),
                 QString("连接服务器失败,请您检查网络情况或稍候再试"));
        QCOMPARE(errors.at(0).at(3).toString(), QString("网络异常"));
    }

    void folderSizeIn64Bits()
    {
        VCloudStorage storage;
        VCloudSystem cloud;
        VCloudFolder top(&storage, nullptr, 1);
        auto* sub = new VCloudFolder(&storage, &top, 1);
        sub->setIdOnly("sub");
        top.addFolder(sub);
        for (VCloudFolder* f : {&top, sub}) {
            auto* file = new VCloudFile(&storage, f);
            // 3LL << 30 is 3221225472 bytes, already above the signed 32-bit maximum of
            // 2147483647. The two files make 6442450944, which an unsigned 32-bit sum would cut to
            // 2147483648.
            file->setSize(3LL << 30);
            f->addFile(file);
        }
        QCOMPARE(cloud.getCloudFolderSize(&top), qulonglong(6LL << 30));
        // A null folder is valid input and counts as empty.
        QCOMPARE(cloud.getCloudFolderSize(nullptr), qulonglong(0));
    }

    void windowScale()
    {
        VCloudApp app;
        QSignalSpy changed(&app, &VCloudApp::windowScaleChanged);
        // A new app takes 1.0 without a signal, so the signal stands for a change of value and not
        // for a call of the setter.
        app.setWindowScale(1.0);
        QCOMPARE(changed.size(), 0);
        app.setWindowScale(1.5);
        QCOMPARE(changed.size(), 1);
    }

    // A cache file that is no sound database is moved aside, named with the time, and an
    // empty one is made; the user hears of it once; the folder's other files stay.
    void damagedCache_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("truncated") << "truncated";
        QTest::newRow("random bytes") << "random";
        QTest::newRow("SQLite header and garbage") << "header";
    }

    void damagedCache()
    {
        QFETCH(QString, damage);
        const QString folder = QDir::homePath() + "/.cloud/alice";
        const QString cacheFile = folder + "/.CloudData.db";
        {
            // A sound cache with the storage's rows in it.
            VCloudApp app;
            // The app lives only in this block. It must be gone, and its hold on the database with
            // it, before the file is rewritten below.
            QVERIFY(signIn(&app));
        }
        // Copies left from an earlier run would upset the check for exactly one file set aside.
        QVERIFY(removeAside(folder));
        QFile db(cacheFile);
        QVERIFY(db.open(QIODevice::ReadWrite));
        const qint64 size = db.size();
        QVERIFY(size > 4096);
        QByteArray garbage(8192, '\0');
        // A fixed pattern instead of random data keeps a failure repeatable: the bytes begin 7,
        // 138, 13.
        for (int i = 0; i < garbage.size(); ++i)
            garbage[i] = char((i * 131 + 7) & 0xff);
        if (damage == "truncated") {
            // A database is a whole number of pages, so half of it plus 100 bytes ends inside a
            // page. A size of 20480 becomes 10340, for example.
            QVERIFY(db.resize(size / 2 + 100));
        } else {
            // The first 100 bytes are SQLite's file header. They have to be read before the resize
            // to 0 discards them; the file then holds 8292 bytes, or 8192 without the header.
            const QByteArray head = damage == "header" ? db.read(100) : QByteArray();
            QVERIFY(db.resize(0));
            db.write(head + garbage);
        }
        db.close();
        // Read after close, so buffered bytes are on disk; the file set aside has to match this
        // copy exactly.
        const QByteArray damaged = readFile(cacheFile);
        QVERIFY(writeFile(folder + "/keep.txt", "other"));

        QStringList notices;
        auto* app = new VCloudApp;
        connect(app->cloudSystem(), &VCloudSystem::errorOccurred, this,
                [&notices](QString, int, QString error, QString) { notices << error; });
        QVERIFY(signIn(app));
        // The sign-in itself must succeed despite the damage and report it exactly once.
        QCOMPARE(notices.size(), 1);
        QVERIFY2(notices.at(0).startsWith("本地云盘缓存已损坏,已重新建立"),
                 qPrintable(notices.at(0)));
        const QStringList aside =
            QDir(folder).entryList({".CloudData.db.damaged-*"}, QDir::Files | QDir::Hidden);
        QCOMPARE(aside.size(), 1);
        // The notice ends with the new name of the damaged file, so the user can find it.
        QVERIFY(notices.at(0).endsWith(aside.at(0)));
        QVERIFY(QRegularExpression("^\\.CloudData\\.db\\.damaged-\\d{8}-\\d{6}$")
                    .match(aside.at(0))
                    .hasMatch());
        QCOMPARE(readFile(folder + "/" + aside.at(0)), damaged);
        QCOMPARE(readFile(folder + "/keep.txt"), QByteArray("other"));
        // The new cache takes the storage again and is sound at the next start: no notice.
        QVERIFY(signIn(app));
        delete app;
        app = new VCloudApp;
        // The connection ended with the old app, so the new one needs its own. Both add to the
        // same list, which therefore stays at 1 if this start is clean.
        connect(app->cloudSystem(), &VCloudSystem::errorOccurred, this,
                [&notices](QString, int, QString error, QString) { notices << error; });
        QVERIFY(signIn(app));
        QCOMPARE(notices.size(), 1);
        // Asks the database service itself, because the tree in memory could have been filled from
        // the server.
        QVERIFY(!app->localDBService()->loadStorage("u-1001", 1).isEmpty());
        delete app;
        QVERIFY(removeAside(folder));
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
QTEST_MAIN(TestCloudSystem)
#include "tst_cloudsystem.moc"
