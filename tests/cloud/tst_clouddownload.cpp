#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QPointer>
#include <QRandomGenerator>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include "ProgramSetup.h"
#include "TestEmulator.h"
#include "TestFiles.h"
#include "VCloudAPIService.h"
#include "VCloudFile.h"
#include "VCloudFolder.h"
#include "VCloudStorage.h"
#include "VCloudSystem.h"
#include "VCloudUser.h"
#include "VDownloadManager.h"
#include "VDownloadRecord.h"
#include "VPrepareDownloadFileListFlow.h"
#include "VTransferFiles.h"
#include "VTransferGate.h"

namespace {

const qint64 MiB = 1024 * 1024;

}  // namespace

using namespace TestFiles;

// The manager's reports, handed to the test thread.
class ManagerReports : public QObject
{
    Q_OBJECT
public:
    explicit ManagerReports(VDownloadManager* manager)
    {
        connect(manager, &VDownloadManager::downloadError, this, &ManagerReports::downloadError,
                Qt::QueuedConnection);
        connect(manager, &VDownloadManager::downloadFinished, this,
                &ManagerReports::downloadFinished, Qt::QueuedConnection);
    }
signals:
    void downloadError(int errorCode, QString errorMsg, VCloudFile* cloudFile, bool isDelete);
    void downloadFinished(VCloudFile* file, QString absPath, QJsonObject json, bool needOpen);
};

class TestCloudDownload : public QObject
{
    Q_OBJECT

    TestEmulator emulator;
    QTemporaryDir dir;
    QTemporaryDir files;
    QTemporaryDir work;
    QSettings* settings = nullptr;
    QByteArray moderate;
    QByteArray small;
    QString token;
    VCloudUser* user = nullptr;
    VCloudAPIService* service = nullptr;
    VCloudStorage* storage = nullptr;
    VCloudFolder* folder = nullptr;
    QThread managerThread;
    VDownloadManager* manager = nullptr;

    QString target(const QString& name) const { return work.filePath(name); }

    VCloudFile* makeFile(const QString& id, const QString& name, qint64 size,
                         VCloudFolder* parent = nullptr)
    {
        parent = parent ? parent : folder;
        auto* f = new VCloudFile(storage, parent);
        f->setId(id);
        f->setName(name);
        f->setSize(size);
        parent->addFile(f);
        return f;
    }

    VCloudFolder* makeFolder(const QString& sourceId)
    {
        auto* f = new VCloudFolder(storage, nullptr, 1);
        f->setStorageId("s-1001");
        f->setSourceId(sourceId);
        return f;
    }

    // The signed address the emulator hands out for a file.
    QUrl signedUrl(const QString& fileId)
    {
        const QJsonObject entities{
            {"Rows", QJsonArray{QJsonObject{{"Id", fileId}, {"RootType", 0}}}}};
        const QJsonObject reply = emulator.call("StorageService", "prepareDownloadFileList",
                                                {{"token", token},
                                                 {"userId", "u-1001"},
                                                 {"storageId", "s-1001"},
                                                 {"entities", entities}});
        const QJsonObject data = reply.value("Data").toObject();
        const QJsonObject row = data.value("Rows").toArray().first().toObject();
        return QUrl(row.value("FilePath").toString() + "?sign=" + data.value("Sign").toString());
    }

    void prepare(const QUrl& url, VCloudFile* file, const QString& localDir)
    {
        // On the file's thread; the manager hands the rest to its own.
        manager->prepareDownload(url, localDir, file, QJsonObject(), false);
    }
    void call(std::function<void()> f)
    {
        QMetaObject::invokeMethod(manager, f, Qt::QueuedConnection);
    }

    // Range headers asked for a path, sorted.
    QStringList rangesAsked(const QString& path)
    {
        QStringList out;
        for (const QJsonValue& e : emulator.requestLog()) {
            const QJsonObject entry = e.toObject();
            const QString range = entry.value("headers").toObject().value("range").toString();
            if (entry.value("path").toString().startsWith(path) && !range.isEmpty())
                out << range;
        }
        out.sort();
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid() && files.isValid() && work.isValid());
        QVERIFY2(emulator.start("demo.json"), qPrintable(emulator.lastError()));
        settings = ProgramSetup::useSettingsIn(dir, this);
        moderate = randomBytes(4 * MiB, 3);
        small = randomBytes(64 * 1024, 5);
        QVERIFY(writeFile(files.filePath("moderate.bin"), moderate));
        QVERIFY(writeFile(files.filePath("small.bin"), small));
        manager = VDownloadManager::instance();
        manager->moveToThread(&managerThread);
        managerThread.start();
    }

    void cleanupTestCase()
    {
        QMetaObject::invokeMethod(
            manager, [this] { manager->moveToThread(QCoreApplication::instance()->thread()); },
            Qt::BlockingQueuedConnection);
        managerThread.quit();
        managerThread.wait();
        VDownloadManager::destroyInstance();
    }

    void init()
    {
        ProgramSetup::pointAt(settings, emulator);
        emulator.clearFaults();
        QVERIFY(emulator.seedFile("demo.json"));
        const QJsonArray rows{QJsonObject{{"Id", "cf-mod"},
                                          {"StorageId", "s-1001"},
                                          {"FolderId", "cf-1001-drawings"},
                                          {"FileName", "moderate.bin"},
                                          {"Content", "moderate.bin"}},
                              QJsonObject{{"Id", "cf-small"},
                                          {"StorageId", "s-1001"},
                                          {"FolderId", "cf-1001-drawings"},
                                          {"FileName", "small.bin"},
                                          {"Content", "small.bin"}},
                              QJsonObject{{"Id", "cf-hidden"},
                                          {"StorageId", "s-1002"},
                                          {"FolderId", "cf-none"},
                                          {"FileName", "small.bin"},
                                          {"Content", "small.bin"}}};
        QVERIFY(emulator.seed({{"files", files.path()}, {"cloudFiles", rows}}, true));
        emulator.clearLog();
        token = emulator.openSession("u-1001");
        user = new VCloudUser(this);
        user->setId("u-1001");
        user->setToken(token);
        service = new VCloudAPIService(this);
        service->setUser(user, emulator.serviceUrl());
        storage = new VCloudStorage(this);
        folder = makeFolder("p-1");
    }

    void cleanup()
    {
        QTRY_COMPARE_WITH_TIMEOUT(manager->downloadingCount(), 0, 30000);
        delete folder;
        delete storage;
        delete service;
        delete user;
        for (const QString& name : QDir(work.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(work.filePath(name));
    }

    // The preparation: local copy compared, stale copy replaced, refusals, the storage id rule.
    void preparation_data()
    {
        QTest::addColumn<QString>("fileId");
        QTest::addColumn<QByteArray>("local");  // "" = no local copy
        QTest::addColumn<QString>("storageIdForDownload");
        QTest::addColumn<bool>("resume");
        QTest::addColumn<int>("code");  // 0: handed to the manager; 1: finished without transfer
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("itemStatus");
        QByteArray current = "current";  // marker: the server's bytes
        QTest::newRow("hash equal") << "cf-small" << current << "" << false << 1 << "" << 0;
        QTest::newRow("stale replaced")
            << "cf-small" << QByteArray("old") << "" << false << 0 << "" << 1;
        QTest::newRow("resume skips compare")
            << "cf-small" << current << "" << true << 0 << "" << 1;
        QTest::newRow("no copy") << "cf-mod" << QByteArray() << "" << false << 0 << "" << 1;
        QTest::newRow("result refused")
            << "cf-hidden" << QByteArray() << "" << false << 2067 << "下载服务器文件被拒绝" << 3;
        QTest::newRow("file gone")
            << "cf-missing" << QByteArray() << "" << false << 1009 << "" << 3;
        QTest::newRow("storageIdForDownload wins")
            << "cf-small" << QByteArray() << "s-dl" << false << 0 << "" << 1;
    }

    void preparation()
    {
        QFETCH(QString, fileId);
        QFETCH(QByteArray, local);
        QFETCH(QString, storageIdForDownload);
        QFETCH(bool, resume);
        QFETCH(int, code);
        QFETCH(QString, error);
        QFETCH(int, itemStatus);
        VCloudSystem facade;
        folder->setStorageId("s-folder");
        VCloudFile* file = makeFile(fileId, "small.bin", small.size());
        file->setStorageIdForDownload(storageIdForDownload.isEmpty() ? "s-1001"
                                                                     : storageIdForDownload);
        if (storageIdForDownload.isEmpty())
            folder->setStorageId("s-1001"), file->setStorageIdForDownload("");
        if (!local.isEmpty())
            QVERIFY(writeFile(target("small.bin"), local == "current" ? small : local));
        VPrepareDownloadFileListFlow flow;
        flow.init(user, service);
        QSignalSpy success(&flow, &VPrepareDownloadFileListFlow::prepareDownloadFileListSuccess);
        QSignalSpy failure(&flow, &VPrepareDownloadFileListFlow::prepareDownloadFileListError);
        QSignalSpy finished(file, &VCloudFile::downloadFinished);
        QSignalSpy fileError(file, &VCloudFile::downloadError);
        flow.execute(storage, file, work.path(), resume, QString(), false, false);
        QCOMPARE(file->itemStatus(), 1);
        flow.execute(storage, file, work.path(), resume, QString(), false,
                     false);  // refused: status 1
        QTRY_VERIFY(success.size() + failure.size() + finished.size() > 0);
        QTest::qWait(50);
        QCOMPARE(success.size() + failure.size() + finished.size(), 1);
        QCOMPARE(file->itemStatus(), itemStatus);
        const QJsonArray sent = emulator.requestsTo("StorageService", "prepareDownloadFileList");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(TestEmulator::requestBody(sent.first()).value("storageId").toString(),
                 storageIdForDownload.isEmpty() ? QString("s-1001") : storageIdForDownload);
        if (code == 1) {
            QCOMPARE(finished.first().at(0).toString(), target("small.bin"));
            QCOMPARE(file->localState(), 0);
            QVERIFY(readAll(target("small.bin")) == small);
        } else if (code == 0) {
            const QList<QVariant> args = success.first();
            // Exactly the server's address, its "?sign=" and the sign.
            QCOMPARE(args.at(0).toUrl(), signedUrl(fileId));
            QCOMPARE(args.at(1).toString(), work.path());
            if (local == "old")  // the stale copy made way for an empty file of the size
                QCOMPARE(QFileInfo(target("small.bin")).size(), qint64(small.size()));
            if (resume)
                QVERIFY(readAll(target("small.bin")) == small);
        } else {
            QCOMPARE(failure.first().at(0).toInt(), code);
            QCOMPARE(fileError.size(), 1);
            QCOMPARE(fileError.first().at(0).toInt(), code);
            if (!error.isEmpty())
                QCOMPARE(failure.first().at(1).toString(), error);
        }
    }

    // A stale copy that cannot be removed ends the request (status 3), never left at 1.
    void staleCopyInUse()
    {
        VCloudSystem facade;
        folder->setStorageId("s-1001");
        VCloudFile* file = makeFile("cf-small", "small.bin", small.size());
        // A folder in its place cannot be removed as a file, even by root.
        QVERIFY(QDir(work.path()).mkpath("small.bin/inside"));
        VPrepareDownloadFileListFlow flow;
        flow.init(user, service);
        QSignalSpy failure(&flow, &VPrepareDownloadFileListFlow::prepareDownloadFileListError);
        QSignalSpy success(&flow, &VPrepareDownloadFileListFlow::prepareDownloadFileListSuccess);
        QSignalSpy fileError(file, &VCloudFile::downloadError);
        flow.execute(storage, file, work.path(), false, QString(), false, false);
        QVERIFY(failure.wait(30000));
        QCOMPARE(failure.first().at(0).toInt(), 2067);
        QCOMPARE(failure.first().at(1).toString(),
                 QString("本地文件已打开或被其他程序占用，请关闭后再下载。"));
        QCOMPARE(file->itemStatus(), 3);
        QCOMPARE(fileError.size(), 1);
        QCOMPARE(success.size(), 0);
        QDir(work.filePath("small.bin")).removeRecursively();
    }

    // The manager's refusals, each with 2067 and its text.
    void refusals_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("localDir");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty url") << ""
                                   << "work"
                                   << "a.bin"
                                   << "文件下载地址不合法。";
        QTest::newRow("missing dir") << "x"
                                     << "missing"
                                     << "a.bin"
                                     << "文件保存目录不合法或不存在。";
        QTest::newRow("empty dir") << "x"
                                   << ""
                                   << "a.bin"
                                   << "文件保存目录不合法或不存在。";
        QTest::newRow("no name") << "x"
                                 << "work"
                                 << ""
                                 << "文件名为空。";
    }

    void refusals()
    {
        QFETCH(QString, url);
        QFETCH(QString, localDir);
        QFETCH(QString, name);
        QFETCH(QString, text);
        VCloudFile* file = makeFile("cf-small", name, small.size());
        ManagerReports reports(manager);
        QSignalSpy errors(&reports, &ManagerReports::downloadError);
        const QString dirPath = localDir == "work"   ? work.path()
                                : localDir.isEmpty() ? QString()
                                                     : work.filePath("missing");
        prepare(url.isEmpty() ? QUrl() : QUrl(emulator.url("files/small.bin")), file, dirPath);
        QVERIFY(errors.wait(30000));
        QCOMPARE(errors.first().at(0).toInt(), 2067);
        QCOMPARE(errors.first().at(1).toString(), text);
        QCOMPARE(manager->downloadingCount(), 0);
    }

    // A second request for a running download is refused and leaves it running;
    // two stops send one request, so a cancel after them is not sent either.
    void busyAndRepeatedStops()
    {
        VCloudFile* file = makeFile("cf-mod", "moderate.bin", moderate.size());
        ManagerReports reports(manager);
        QSignalSpy errors(&reports, &ManagerReports::downloadError);
        const QUrl stall(emulator.url("stall/1048576/moderate.bin"));
        prepare(stall, file, work.path());
        QTRY_COMPARE(manager->downloadingCount(), 1);
        prepare(stall, file, work.path());
        QVERIFY(errors.wait(30000));
        QCOMPARE(errors.first().at(0).toInt(), 2067);
        QCOMPARE(errors.first().at(1).toString(), QString("正在下载中"));
        QCOMPARE(manager->downloadingCount(), 1);
        QCOMPARE(manager->downloadingFileNames(), QStringList{"moderate.bin"});
        QCOMPARE(manager->downloadingCountByProjectId("p-1"), 1);
        QTRY_VERIFY_WITH_TIMEOUT(
            QFileInfo(VDownloadRecord::pathFor(target("moderate.bin"))).exists(), 30000);
        call([=] {
            manager->stopDownload("cf-mod");
            manager->stopDownload("cf-mod");
            manager->cancelDownload("cf-mod", true);
        });
        QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 2, 30000);
        QCOMPARE(errors.at(1).at(0).toInt(), 2088);
        QCOMPARE(errors.at(1).at(3).toBool(), false);
        QVERIFY(QFile::exists(target("moderate.bin")));
        QCOMPARE(manager->downloadingCount(), 0);
    }

    // Stop-all with nothing running releases the shutdown gate at once; with three
    // downloads it releases it once, after the last has ended.
    void stopAllReleasesOnce()
    {
        VTransferGate::open(VTransferGate::DownloadShutdown);
        call([=] { manager->onStopAllDownloading(); });
        QVERIFY(VTransferGate::waitAndClose(VTransferGate::DownloadShutdown, 5000));

        QList<VCloudFile*> list;
        for (int i = 0; i < 3; ++i) {
            list << makeFile(QString("cf-%1").arg(i), QString("f%1.bin").arg(i), moderate.size());
            prepare(QUrl(emulator.url("stall/65536/moderate.bin")), list.last(), work.path());
        }
        QTRY_COMPARE(manager->downloadingCount(), 3);
        // Past the header probe (a stop during it fails with 2067): the records are open.
        for (int i = 0; i < 3; ++i)
            QTRY_VERIFY_WITH_TIMEOUT(
                QFileInfo(VDownloadRecord::pathFor(target(QString("f%1.bin").arg(i)))).exists(),
                30000);
        ManagerReports reports(manager);
        QSignalSpy errors(&reports, &ManagerReports::downloadError);
        VTransferGate::open(VTransferGate::DownloadShutdown);
        call([=] { manager->onStopAllDownloading(); });
        QVERIFY(VTransferGate::waitAndClose(VTransferGate::DownloadShutdown, 5000));
        QCOMPARE(manager->downloadingCount(), 0);
        QTRY_COMPARE(errors.size(), 3);
        for (const QList<QVariant>& e : errors)
            QCOMPARE(e.at(0).toInt(), 2088);
        // No second permit was given.
        VTransferGate::open(VTransferGate::DownloadShutdown);
        QVERIFY(!VTransferGate::waitAndClose(VTransferGate::DownloadShutdown, 100));
    }

    // Only downloads below folders marked deleted (or whose file is gone) are cancelled.
    void folderDeleteStop()
    {
        VCloudFolder* doomed = makeFolder("p-2");
        VCloudFile* gone = makeFile("cf-gone", "gone.bin", moderate.size(), doomed);
        VCloudFile* kept = makeFile("cf-kept", "kept.bin", moderate.size());
        const QUrl stall(emulator.url("stall/65536/moderate.bin"));
        prepare(stall, gone, work.path());
        prepare(stall, kept, work.path());
        QTRY_COMPARE(manager->downloadingCount(), 2);
        QTRY_VERIFY(QFile::exists(target("gone.bin")) && QFile::exists(target("kept.bin")));
        ManagerReports reports(manager);
        QSignalSpy errors(&reports, &ManagerReports::downloadError);
        doomed->setDeleteFolder(true);
        VTransferGate::open(VTransferGate::DownloadFolderDelete);
        VTransferFiles::instance()->markDeleted();
        call([=] { manager->onStopAllDownloadingByFolderDeleteFlag(); });
        QVERIFY(VTransferGate::waitAndClose(VTransferGate::DownloadFolderDelete, 500));
        QVERIFY(errors.wait(30000));
        QCOMPARE(errors.first().at(0).toInt(), 2082);
        QCOMPARE(errors.first().at(2).value<VCloudFile*>(), gone);
        QVERIFY(!QFile::exists(target("gone.bin")));
        QCOMPARE(manager->downloadingCount(), 1);
        QCOMPARE(manager->downloadingFileNames(), QStringList{"kept.bin"});
        call([=] { manager->stopDownload("cf-kept"); });
        QVERIFY(errors.wait(30000));
        delete doomed;
    }

    // A task that ends with its file gone is found by the task and removed.
    void nullFileEndCleanedUp()
    {
        QPointer<VCloudFile> file = new VCloudFile(storage, nullptr);
        file->setId("cf-mod");
        file->setName("moderate.bin");
        file->setSize(moderate.size());
        prepare(QUrl(emulator.url("stall/65536/moderate.bin")), file, work.path());
        QTRY_COMPARE(manager->downloadingCount(), 1);
        QTRY_VERIFY(QFile::exists(target("moderate.bin")));
        delete file.data();
        QCOMPARE(manager->downloadingFileNames(), QStringList());
        call([=] { manager->stopDownload("cf-mod"); });
        QTRY_COMPARE_WITH_TIMEOUT(manager->downloadingCount(), 0, 30000);
        VTransferGate::open(VTransferGate::DownloadShutdown);
        call([=] { manager->onStopAllDownloading(); });
        QVERIFY(VTransferGate::waitAndClose(VTransferGate::DownloadShutdown, 2000));
    }

    // The download route takes only the file's own sign.
    void tamperedSign_data()
    {
        QTest::addColumn<QString>("sign");
        QTest::newRow("missing") << "";
        QTest::newRow("wrong") << "0123";
        QTest::newRow("other file's") << "other";
    }

    void tamperedSign()
    {
        QFETCH(QString, sign);
        VCloudFile* file = makeFile("cf-small", "small.bin", small.size());
        QUrl url = signedUrl("cf-small");
        if (sign == "other")
            sign = QUrlQuery(signedUrl("cf-mod")).queryItemValue("sign");
        url.setQuery(sign.isEmpty() ? QString() : "sign=" + sign);
        ManagerReports reports(manager);
        QSignalSpy errors(&reports, &ManagerReports::downloadError);
        QSignalSpy done(&reports, &ManagerReports::downloadFinished);
        prepare(url, file, work.path());
        QVERIFY(errors.wait(30000));
        QCOMPARE(errors.first().at(0).toInt(), 2067);
        QCOMPARE(done.size(), 0);
        QVERIFY(readAll(target("small.bin")) != small);
    }

    // Stopped by stop-all, the download resumes fetching only the missing bytes; an
    // invalid record makes it start again from byte 0. Both end with the source's bytes.
    void resume()
    {
        VCloudFile* file = makeFile("cf-mod", "moderate.bin", moderate.size());
        ManagerReports reports(manager);
        QSignalSpy errors(&reports, &ManagerReports::downloadError);
        QSignalSpy done(&reports, &ManagerReports::downloadFinished);
        prepare(QUrl(emulator.url("stall/1048576/moderate.bin")), file, work.path());
        QSignalSpy progress(file, &VCloudFile::downloadProgress);
        QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last().at(0).toLongLong() == MiB,
                                 30000);
        VTransferGate::open(VTransferGate::DownloadShutdown);
        call([=] { manager->onStopAllDownloading(); });
        QVERIFY(VTransferGate::waitAndClose(VTransferGate::DownloadShutdown, 5000));
        QTRY_COMPARE(errors.size(), 1);
        QCOMPARE(errors.first().at(0).toInt(), 2088);
        ContinueData* data = VDownloadRecord::isValidConfig("cf-mod", target("moderate.bin"));
        QVERIFY(data && data->isValid);
        delete data;

        emulator.clearLog();
        file->setItemStatus(0);
        prepare(signedUrl("cf-mod"), file, work.path());
        QVERIFY(done.wait(30000));
        QCOMPARE(rangesAsked("/clouddl/"),
                 QStringList{QString("bytes=1048576-%1").arg(4 * MiB - 1)});
        QCOMPARE(sha1(readAll(target("moderate.bin"))), sha1(moderate));
        QVERIFY(!QFile::exists(VDownloadRecord::pathFor(target("moderate.bin"))));

        // A record that does not validate: the target is made again and fetched whole.
        QVERIFY(writeFile(VDownloadRecord::pathFor(target("moderate.bin")), "not a record"));
        emulator.clearLog();
        prepare(signedUrl("cf-mod"), file, work.path());
        QVERIFY(done.wait(30000));
        QCOMPARE(rangesAsked("/clouddl/"), QStringList{QString("bytes=0-%1").arg(4 * MiB - 1)});
        QCOMPARE(sha1(readAll(target("moderate.bin"))), sha1(moderate));
        QCOMPARE(errors.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestCloudDownload)
#include "tst_clouddownload.moc"
