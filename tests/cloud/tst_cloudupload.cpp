/*
 * Runs the upload side of the cloud code against a local emulator: the preparation flow hashes a
 * file and asks the service for an id and signatures, then the upload manager sends the bytes to
 * the object store. The flows live on the test thread while the managers run on threads of their
 * own, so results come back through queued signals and are polled for with timeouts. The emulator,
 * the settings and the upload manager are shared by the whole run; user, service, storage, folder
 * and flows are rebuilt for each test row. Two tests also start the download manager, and each
 * must move it back to the main thread before destroying it.
 */
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include "MessageLog.h"
#include "ProgramSetup.h"
#include "TestEmulator.h"
#include "TestFiles.h"
#include "VCloudAPIService.h"
#include "VCloudFile.h"
#include "VCloudFolder.h"
#include "VCloudStorage.h"
#include "VCloudUser.h"
#include "VDownloadManager.h"
#include "VPrepareUploadFileListFlow.h"
#include "VTransferFiles.h"
#include "VTransferGate.h"
#include "VUpdateFilePreviewFlow.h"
#include "VUploadManager.h"

using namespace TestFiles;

// The managers' reports, handed to the test thread.
class Reports : public QObject
{
    Q_OBJECT
public:
    // QSignalSpy records in whichever thread emits. The queued hop makes this object emit again on
    // the thread it lives in, so a spy attached to it is filled and read on the test thread alone.
    explicit Reports(VUploadManager* manager)
    {
        connect(manager, &VUploadManager::uploadError, this, &Reports::uploadError,
                Qt::QueuedConnection);
        connect(manager, &VUploadManager::uploadFinished, this, &Reports::uploadFinished,
                Qt::QueuedConnection);
        connect(manager, &VUploadManager::reduceUploadPrepareSize, this,
                &Reports::reduceUploadPrepareSize, Qt::QueuedConnection);
    }
    explicit Reports(VDownloadManager* manager)
    {
        connect(manager, &VDownloadManager::downloadFinished, this, &Reports::downloadFinished,
                Qt::QueuedConnection);
        connect(manager, &VDownloadManager::downloadError, this, &Reports::downloadError,
                Qt::QueuedConnection);
    }
signals:
    // The file travels through the event queue as a bare pointer. A receiver may get it after the
    // object was deleted, so use it only where the test keeps the file alive.
    void uploadError(int code, QString error, VCloudFile* file);
    void uploadFinished(QJsonObject json, VCloudFile* file, QString localFilePath);
    void reduceUploadPrepareSize(VCloudFile* file);
    void downloadFinished(VCloudFile* file, QString absPath, QJsonObject json, bool needOpen);
    void downloadError(int errorCode, QString errorMsg, VCloudFile* cloudFile, bool isDelete);
};

// Qt Test calls initTestCase and cleanupTestCase once, and init and cleanup around every data row.
// State that must not leak between rows therefore belongs in init.
class TestCloudUpload : public QObject
{
    Q_OBJECT

    TestEmulator emulator;
    // Holds the settings and, under "thumbs", the thumbnails the flow creates.
    QTemporaryDir dir;
    // Holds the local files to upload. They are not removed between rows, so a later file of the
    // same name overwrites the earlier one.
    QTemporaryDir work;
    QSettings* settings = nullptr;
    QString token;
    VCloudUser* user = nullptr;
    VCloudAPIService* service = nullptr;
    VCloudStorage* storage = nullptr;
    VCloudFolder* folder = nullptr;
    VUpdateFilePreviewFlow* previewFlow = nullptr;
    VPrepareUploadFileListFlow* flow = nullptr;
    // The upload manager's thread. It runs from initTestCase to cleanupTestCase, so uploads
    // advance even while the test thread is blocked.
    QThread managerThread;
    // A singleton that outlives the rows: whatever a test changes in it stays until init or
    // cleanup resets it.
    VUploadManager* manager = nullptr;

    // The id doubles as the folder's name. The folder is a child of the test object, so one made
    // outside init stays until the test deletes it.
    VCloudFolder* makeFolder(const QString& id, int type, const QString& sourceId = QString(),
                             const QString& storageId = "s-1001")
    {
        auto* f = new VCloudFolder(storage, this, 1);
        f->setIdOnly(id);
        f->setStorageId(storageId);
        f->setFolderType(type);
        f->setSourceId(sourceId);
        f->setName(id);
        return f;
    }
    // Creates the cloud file and its local copy together. Size comes from the bytes passed in, so
    // overwriting the local file afterwards leaves the recorded size as it was.
    VCloudFile* makeFile(const QString& name, const QByteArray& bytes, VCloudFolder* parent,
                         const QString& id = QString())
    {
        auto* f = new VCloudFile(storage, parent);
        // Without an id the file counts as new, and the preparation has to supply one.
        if (!id.isEmpty())
            f->setIdOnly(id);
        f->setName(name);
        f->setExt(QFileInfo(name).suffix());
        f->setSize(bytes.size());
        parent->addFile(f);
        writeFile(work.filePath(name), bytes);
        return f;
    }
    // The fixed seed gives the same pixels on every call, so writing the same name and side twice
    // yields the same picture. Random pixels hardly compress, which makes the file size grow with
    // the side.
    QString writePng(const QString& name, int side)
    {
        QImage image(side, side, QImage::Format_RGB32);
        QRandomGenerator gen(7);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                image.setPixel(x, y, gen.generate());
        const QString path = work.filePath(name);
        image.save(path, "PNG");
        return path;
    }
    // Returns before f has run, because f waits in the manager thread's queue. Lambdas passed here
    // should capture by value, as the caller's locals may be gone by then.
    void call(std::function<void()> f)
    {
        QMetaObject::invokeMethod(manager, f, Qt::QueuedConnection);
    }
    // Gives the "entities" part of the latest recorded request, or an empty object if none was
    // sent; the checks on it then fail by value.
    QJsonObject lastEntities(const QString& method)
    {
        const QJsonArray sent = emulator.requestsTo("StorageService", method);
        return sent.isEmpty() ? QJsonObject()
                              : TestEmulator::requestBody(sent.last()).value("entities").toObject();
    }
    // A running upload the object store keeps waiting for its body.
    VCloudFile* stalledUpload(const QString& id)
    {
        // Two stalls are set, so a second transfer started beside this one, such as the preview in
        // runningUploadKept, is held as well.
        emulator.control("POST", "/objectstore/faults",
                         {{"action", "stall"}, {"step", "body"}, {"times", 2}});
        // This is the path the upload will use: bucket "cloud" plus the remote path. For "cf-run"
        // it ends in /125/cloud/stall/cf-run.
        const QString objectPath = "/objectstore/files/v1/125/cloud/stall/" + id;
        emulator.control("POST", "/objectstore/sign", {{"path", objectPath}});
        VCloudFile* file = makeFile(id + ".bin", randomBytes(4096, 1), folder, id);
        // The hash is taken from the file on disk, since no preparation flow runs here to fill it
        // in.
        file->setHash(sha1(readAll(work.filePath(id + ".bin"))));
        // Called straight from the test thread although the manager lives on another. The upload
        // may not have started on return, so callers wait for uploadingCount.
        manager->prepareUpload(file, "cloud", "stall/" + id, "x", work.filePath(id + ".bin"),
                               QString(), QByteArray());
        return file;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid() && work.isValid());
        QVERIFY2(emulator.start("demo.json"), qPrintable(emulator.lastError()));
        settings = ProgramSetup::useSettingsIn(dir, this);
        // An object can be moved only from the thread it currently belongs to, so the manager is
        // created and moved here, before its thread starts.
        manager = VUploadManager::instance();
        manager->moveToThread(&managerThread);
        managerThread.start();
        MessageLog::install();
    }

    void cleanupTestCase()
    {
        MessageLog::uninstall();
        // Only the manager's own thread may move it away. The blocking call needs that thread's
        // event loop, so it must come before quit(); afterwards nobody would run the lambda and
        // this would hang.
        QMetaObject::invokeMethod(
            manager, [this] { manager->moveToThread(QCoreApplication::instance()->thread()); },
            Qt::BlockingQueuedConnection);
        managerThread.quit();
        managerThread.wait();
        // By now the manager belongs to the main thread again and its old thread has ended, so it
        // can be destroyed here without racing a running slot.
        VUploadManager::destroyInstance();
    }

    void init()
    {
        // The settings must point at the emulator before the services are built from them on the
        // next line.
        ProgramSetup::pointAt(settings, emulator);
        // Also undoes the empty services that a refusals row leaves in the shared manager.
        manager->setServices(VUploadManager::Services::fromSettings());
        // Faults, stored objects and seeded rows live in the emulator and would otherwise carry
        // over from the previous row.
        emulator.clearFaults();
        emulator.control("DELETE", "/objectstore");
        QVERIFY(emulator.seedFile("demo.json"));
        // Cleared after seeding, so that request counts such as "exactly one" or "none" cover only
        // what the test itself sends.
        emulator.clearLog();
        MessageLog::clear();
        token = emulator.openSession("u-1001");
        user = new VCloudUser(this);
        user->setId("u-1001");
        user->setToken(token);
        service = new VCloudAPIService(this);
        service->setUser(user, emulator.serviceUrl());
        storage = new VCloudStorage(this);
        folder = makeFolder("cf-1001-drawings", 99);
        previewFlow = new VUpdateFilePreviewFlow(this);
        // The preview flow is initialised first because the upload flow is handed it below. Both
        // use the same user and service, so aborting the service reaches both.
        previewFlow->init(user, service);
        flow = new VPrepareUploadFileListFlow(this);
        flow->init(user, service, previewFlow);
        // The entities test expects thumbnails below this root in a folder named after the user,
        // thumbs/u-1001/.
        flow->setThumbnailRoot(dir.filePath("thumbs"));
    }

    void cleanup()
    {
        // Runs on the manager's thread. The wait that follows lets running transfers end before
        // the objects they were started with are deleted.
        call([=] { manager->onStopAllUploading(); });
        QTRY_COMPARE_WITH_TIMEOUT(manager->uploadingCount(), 0, 30000);
        // Reverse order of creation: the flows go before the service, storage and user they were
        // initialised with.
        delete flow;
        delete previewFlow;
        delete folder;
        delete storage;
        delete service;
        delete user;
    }

    void urlTable_data()
    {
        QTest::addColumn<QString>("remote");
        QTest::addColumn<QString>("fileUrl");
        QTest::addColumn<int>("fileSource");
        QTest::addColumn<QString>("url");
        // The expected prefix joins the first service address, "files/v1/" and the id 125.
        const QString files = "http://store/objectstore/files/v1/125/";
        QTest::newRow("no slash") << "a/b.bin"
                                  << "" << 0 << files + "bkt/a/b.bin";
        QTest::newRow("slash") << "/a/b.bin"
                               << "" << 0 << files + "bkt/a/b.bin";
        // With source 0 a non-empty fileUrl replaces both bucket and remote path, so neither "bkt"
        // nor "/a" shows up in the result.
        QTest::newRow("fileUrl, files") << "/a"
                                        << "u/x.bin" << 0 << files + "u/x.bin";
        // Source 1 switches to the image host and its own id, 126.
        QTest::newRow("fileUrl, images") << "/a"
                                         << "u/x.png" << 1 << "http://img/photos/v2/126/u/x.png";
        // Any source besides these two makes fileUrl count for nothing: the address falls back to
        // bucket and remote path.
        QTest::newRow("fileUrl, other source") << "/a"
                                               << "u/x.bin" << 2 << files + "bkt/a";
    }
    void urlTable()
    {
        QFETCH(QString, remote);
        QFETCH(QString, fileUrl);
        QFETCH(int, fileSource);
        QFETCH(QString, url);
        // The first address ends in a slash and the third does not; the expected results have a
        // single slash at the join in both cases.
        const VUploadManager::Services services{"http://store/objectstore/", "125", "http://img",
                                                "126"};
        QCOMPARE(VUploadManager::uploadUrl(services, "bkt", remote, fileUrl, fileSource), url);
    }

    // Every refusal is heard, so the facade's count falls.
    void refusals_data()
    {
        // Deletions are withdrawn quietly through reduceUploadPrepareSize, while the other three
        // rows must reach the user as error 2066.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("code");  // 0: reduceUploadPrepareSize
        QTest::newRow("folder being deleted") << "deleting" << 0;
        QTest::newRow("file marked deleted") << "deleteFlag" << 0;
        QTest::newRow("empty remote path") << "noRemote" << 2066;
        QTest::newRow("missing local file") << "noLocal" << 2066;
        QTest::newRow("no service settings") << "noSettings" << 2066;
    }
    void refusals()
    {
        QFETCH(QString, kind);
        QFETCH(int, code);
        Reports reports(manager);
        QSignalSpy errors(&reports, &Reports::uploadError);
        QSignalSpy reduced(&reports, &Reports::reduceUploadPrepareSize);
        VCloudFile* file = makeFile("r.bin", "bytes", folder, "cf-r");
        QString local = work.filePath("r.bin");
        QString remote = "/x/r.bin";
        if (kind == "deleting")
            folder->setDeleteFolder(true);
        // Each branch spoils one input of an otherwise complete request, so a refusal can have
        // only the one cause.
        if (kind == "deleteFlag")
            file->setDeleteFlag(true);
        if (kind == "noRemote")
            remote.clear();
        if (kind == "noLocal")
            local = work.filePath("gone.bin");
        if (kind == "noSettings")
            manager->setServices({});
        manager->prepareUpload(file, "cloud", remote, "s", local, "", "");
        // Waits for the first report of either kind; the branch below then checks that it was the
        // expected kind.
        QTRY_COMPARE(errors.size() + reduced.size(), 1);
        if (code == 0) {
            QCOMPARE(reduced.size(), 1);
        } else {
            QCOMPARE(errors.at(0).at(0).toInt(), code);
            QVERIFY(!errors.at(0).at(1).toString().isEmpty());
        }
        // A refused request must not stay behind in the list of running uploads.
        QCOMPARE(manager->uploadingCount(), 0);
    }

    // A second request for a running upload ends at once; a preview task runs
    // beside it; both are counted, stop-all releases the gate once.
    void runningUploadKept()
    {
        Reports reports(manager);
        QSignalSpy errors(&reports, &Reports::uploadError);
        QSignalSpy reduced(&reports, &Reports::reduceUploadPrepareSize);
        VCloudFile* file = stalledUpload("cf-run");
        // The first upload must be registered before the second request is made, or there would be
        // nothing running to collide with.
        QTRY_COMPARE(manager->uploadingCount(), 1);
        // Same file with a different remote path: the refusal goes by the file, not by the
        // destination.
        manager->prepareUpload(file, "cloud", "/again", "s", work.filePath("cf-run.bin"), "", "");
        QTRY_COMPARE(reduced.size(), 1);
        // The log text means "already uploading".
        QVERIFY(MessageLog::contains("已在上传中"));
        file->setFilePreview("preview/cf-run.jpg");
        const QString preview = writePng("cf-run.png", 8);
        manager->prepareUploadPreview(file, 1, preview, "ps");
        QTRY_COMPARE(manager->uploadingCount(), 2);
        // The preview task is listed under the cloud file's name, cf-run.bin, although its local
        // file is cf-run.png.
        QCOMPARE(manager->uploadingFileNames(), QStringList({"cf-run.bin", "cf-run.bin"}));
        // The gate is opened before the stop is queued, since the manager's thread could otherwise
        // finish stopping before there is a gate to release.
        VTransferGate::open(VTransferGate::UploadShutdown);
        call([=] { manager->onStopAllUploading(); });
        QVERIFY(VTransferGate::waitAndClose(VTransferGate::UploadShutdown, 5000));
        // Each of the two stopped transfers reports its own error.
        QTRY_COMPARE(errors.size(), 2);
        QCOMPARE(manager->uploadingCount(), 0);
    }

    // The preparation's file row: new or known, image or not.
    void entities_data()
    {
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<bool>("image");
        QTest::newRow("new file") << true << false;
        QTest::newRow("known image") << false << true;
    }
    void entities()
    {
        // Forced update is on in both rows; only the file's origin and type vary.
        QFETCH(bool, isNew);
        QFETCH(bool, image);
        if (!isNew) {
            // The seeded version 3 equals the one set on the file below, so the server sees no
            // conflict.
            QVERIFY(emulator.seed(
                {{"cloudFiles", QJsonArray{QJsonObject{{"Id", "cf-known"},
                                                       {"StorageId", "s-1001"},
                                                       {"FolderId", "cf-1001-drawings"},
                                                       {"FileName", "k.png"},
                                                       {"VersionNo", 3}}}}},
                true));
        }
        const QString name = image ? "k.png" : "k.bin";
        VCloudFile* file = makeFile(name, "plain", folder, isNew ? QString() : "cf-known");
        // Has to follow makeFile, which writes the text "plain" under the same name. The hash
        // check below then covers the image, not the text.
        if (image)
            writePng(name, 16);
        file->setVersionNo(3);
        QSignalSpy ok(flow, &VPrepareUploadFileListFlow::prepareUploadFileListSuccess);
        flow->execute(storage, folder, file, work.filePath(name), isNew, true);
        // Checked without waiting: execute must mark the file as busy before it returns.
        QCOMPARE(file->itemStatus(), 2);
        QVERIFY(ok.wait(30000));
        const QJsonObject entities = lastEntities("prepareUploadFileList");
        QCOMPARE(entities.value("ForceUpdate"), QJsonValue(true));
        // The force flag belongs to the whole request, not to the row, as the check for its
        // absence below confirms.
        const QJsonObject row = entities.value("Rows").toArray().first().toObject();
        // A new file is sent with an empty id; the id it holds afterwards comes from the reply.
        QCOMPARE(row.value("Id").toString(), isNew ? QString() : QString("cf-known"));
        QCOMPARE(row.value("FileHash").toString(), QString(sha1(readAll(work.filePath(name)))));
        QCOMPARE(row.contains("NeedPreview"), image);
        QCOMPARE(row.value("PreviewExt").toString(), image ? QString("jpg") : QString());
        QVERIFY(!row.contains("ForceUpdate"));
        // Arguments 5 and 6 of the success signal line up with the last two parameters of
        // prepareUpload: the preview's local path and its signature.
        QVERIFY(!file->id().isEmpty());
        // An image gets a thumbnail in the private folder and a preview signature.
        const QString previewPath = ok.at(0).at(5).toString();
        QCOMPARE(!previewPath.isEmpty(), image);
        QCOMPARE(!ok.at(0).at(6).toByteArray().isEmpty(), image);
        if (image)
            QVERIFY(previewPath.startsWith(dir.filePath("thumbs/u-1001/")));
        // A second execute for a busy file is ignored.
        flow->execute(storage, folder, file, work.filePath(name), isNew, true);
        // The queue is empty at once because the busy file was turned away, not because a second
        // request finished.
        QCOMPARE(flow->queueSize(), 0);
    }

    // Failures: each lets the facade count down, marks the file and tells the user once.
    void failures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("reported");  // prepareUploadFileListError's code, 0 for none
        QTest::addColumn<int>("itemCode");
        QTest::addColumn<int>("refreshed");  // -1 none, 0 unforced, 1 forced
        // Reads as: the flow reports 2066, the file itself gets 2066, and one unforced folder
        // refresh is asked for.
        QTest::newRow("share mode read only") << "shareMode" << 2066 << 2066 << 0;
        QTest::newRow("row refused") << "result" << 2066 << 2066 << 1;
        // A conflict is told through the file only, with code 5; the flow's error signal stays
        // silent.
        QTest::newRow("version conflict") << "conflict" << 0 << 5 << -1;
        QTest::newRow("server -1") << "minusOne" << 2064 << 2064 << -1;
        QTest::newRow("time-out") << "timeout" << 991 << 991 << -1;
    }
    void failures()
    {
        QFETCH(QString, kind);
        QFETCH(int, reported);
        QFETCH(int, itemCode);
        QFETCH(int, refreshed);
        VCloudFolder* target = folder;
        if (kind == "shareMode") {
            // State 3 makes the flow ask for the share mode first. The answer 1 ends the upload
            // there, so the preparation request must never be sent, as the last check verifies.
            target->setFolderState(3);
            emulator.setFault("StorageService", "getFolderShareMode",
                              {{"action", "code"}, {"code", 0}, {"data", 1}});
        }
        // The reply as a whole succeeds with code 0, yet its single row carries Result 1. The flow
        // therefore has to look at the rows and not just at the code.
        if (kind == "result")
            emulator.setFault(
                "StorageService", "prepareUploadFileList",
                {{"action", "code"},
                 {"code", 0},
                 {"data", QJsonObject{{"Rows", QJsonArray{QJsonObject{{"Result", 1}}}}}}});
        if (kind == "minusOne")
            emulator.setFault("StorageService", "prepareUploadFileList",
                              {{"action", "code"}, {"code", -1}});
        if (kind == "timeout") {
            // The emulator never answers, so 150 ms lets the flow's own time-out fire long before
            // the 30-second wait below gives up.
            flow->setRequestTimeout(150);
            emulator.setFault("StorageService", "prepareUploadFileList", {{"action", "silence"}});
        }
        bool isNew = true;
        // The server holds version 9 while the file claims version 2, and the update is not
        // forced.
        if (kind == "conflict") {
            QVERIFY(emulator.seed(
                {{"cloudFiles", QJsonArray{QJsonObject{{"Id", "cf-v"},
                                                       {"StorageId", "s-1001"},
                                                       {"FolderId", "cf-1001-drawings"},
                                                       {"FileName", "f.bin"},
                                                       {"VersionNo", 9}}}}},
                true));
            isNew = false;
        }
        VCloudFile* file = makeFile("f.bin", "data", target, isNew ? QString() : "cf-v");
        file->setVersionNo(2);
        QSignalSpy errors(flow, &VPrepareUploadFileListFlow::prepareUploadFileListError);
        QSignalSpy reduced(flow, &VPrepareUploadFileListFlow::reduceUploadPrepareSize);
        QSignalSpy refresh(flow, &VPrepareUploadFileListFlow::refreshFolder);
        QSignalSpy itemErrors(file, &VCloudFile::uploadError);
        flow->execute(storage, target, file, work.filePath("f.bin"), isNew, false);
        // The counts that follow are compared without further waiting. The flow must emit its
        // other signals in the same turn of the event loop as the file's error.
        QVERIFY(itemErrors.wait(30000));
        QCOMPARE(reduced.size(), 1);
        QCOMPARE(itemErrors.at(0).at(0).toInt(), itemCode);
        if (kind == "conflict")
            QCOMPARE(itemErrors.at(0).at(1).toString(), QString("上传文件版本冲突"));
        QCOMPARE(file->itemStatus(), 4);
        QCOMPARE(errors.size(), reported ? 1 : 0);
        if (reported)
            QCOMPARE(errors.at(0).at(0).toInt(), reported);
        QCOMPARE(refresh.size(), refreshed < 0 ? 0 : 1);
        if (refreshed >= 0)
            QCOMPARE(refresh.at(0).at(1).toBool(), refreshed == 1);
        if (kind == "shareMode")
            QCOMPARE(emulator.requestsTo("StorageService", "prepareUploadFileList").size(), 0);
    }

    // Share mode 2 goes on to the preparation; a project folder the server
    // makes on the fly becomes a server folder.
    void sharedWritableAndAutoCreate()
    {
        // State 4 also leads to the share-mode question, here answered with 2.
        folder->setFolderState(4);
        emulator.setFault("StorageService", "getFolderShareMode",
                          {{"action", "code"}, {"code", 0}, {"data", 2}});
        VCloudFile* shared = makeFile("s.bin", "shared", folder);
        QSignalSpy ok(flow, &VPrepareUploadFileListFlow::prepareUploadFileListSuccess);
        flow->execute(storage, folder, shared, work.filePath("s.bin"), true, false);
        QVERIFY(ok.wait(30000));

        // This folder exists only locally: it has a made-up id and names its project through the
        // source id.
        VCloudFolder* project = makeFolder("local-p", 21, "p-5002");
        project->setLocalState(1);
        project->setItemStatus(2);
        VCloudFile* file = makeFile("p.bin", "project", project);
        flow->execute(storage, project, file, work.filePath("p.bin"), true, false);
        QTRY_COMPARE(ok.size(), 2);
        // Both local marks are cleared once the server has created the folder.
        QCOMPARE(project->itemStatus(), 0);
        QCOMPARE(project->localState(), 0);
        // The new id replaces "local-p" and consists of "cf-", the source id p-5002 and the
        // storage id s-1001.
        QCOMPARE(project->id(), QString("cf-p-5002-s-1001"));
        // Files in a project folder go through a request of their own, while the shared file
        // before used the ordinary one.
        QCOMPARE(emulator.requestsTo("StorageService", "prepareUploadProjectFileList").size(), 1);
        delete project;
    }

    // A request cancelled from outside ends every queued file, without a report to the user.
    void cancelWithThreeQueued()
    {
        // Silence keeps the first request open, so the other files are still queued when the abort
        // comes.
        emulator.setFault("StorageService", "prepareUploadFileList", {{"action", "silence"}});
        QList<VCloudFile*> list;
        QSignalSpy reduced(flow, &VPrepareUploadFileListFlow::reduceUploadPrepareSize);
        QSignalSpy errors(flow, &VPrepareUploadFileListFlow::prepareUploadFileListError);
        for (int i = 0; i < 3; ++i) {
            list << makeFile(QString("q%1.bin").arg(i), "q", folder);
            flow->execute(storage, folder, list.last(), work.filePath(list.last()->name()), true,
                          false);
        }
        // Aborting before the request is under way would cancel nothing.
        QTRY_COMPARE(emulator.requestsTo("StorageService", "prepareUploadFileList").size(), 1);
        service->abort();
        // One aborted request must release all three files; otherwise the count of files in
        // preparation would never return to zero.
        QTRY_COMPARE(reduced.size(), 3);
        for (VCloudFile* f : list)
            QCOMPARE(f->itemStatus(), 4);
        QCOMPARE(errors.size(), 0);
        QCOMPARE(flow->queueSize(), 0);
    }

    // The preview update: signature only for a new preview, a conflict dropped quietly.
    void previewUpdate()
    {
        QVERIFY(
            emulator.seed({{"cloudFiles", QJsonArray{QJsonObject{{"Id", "cf-pv"},
                                                                 {"StorageId", "s-1001"},
                                                                 {"FolderId", "cf-1001-drawings"},
                                                                 {"FileName", "pv.png"},
                                                                 {"VersionNo", 1}}}}},
                          true));
        VCloudFile* file = makeFile("pv.png", "x", folder, "cf-pv");
        QSignalSpy ok(previewFlow, &VUpdateFilePreviewFlow::updateFilePreviewSuccess);
        QSignalSpy errors(previewFlow, &VUpdateFilePreviewFlow::updateFilePreviewError);
        previewFlow->execute(file, 1, "/tmp/thumb.jpg");
        // Queued right behind the first call. Flag 0 removes the preview, so it gets no signature
        // and leaves the file's preview name empty.
        previewFlow->execute(file, 0, QString());
        QTRY_COMPARE(ok.size(), 2);
        QCOMPARE(ok.at(0).at(1).toInt(), 1);
        QCOMPARE(ok.at(0).at(2).toString(), QString("/tmp/thumb.jpg"));
        QVERIFY(!ok.at(0).at(3).toByteArray().isEmpty());
        QVERIFY(ok.at(1).at(3).toByteArray().isEmpty());
        QCOMPARE(file->filePreview(), QString());
        const QJsonObject body = TestEmulator::requestBody(
            emulator.requestsTo("StorageService", "updateFilePreview").first());
        // The extension comes from the cloud file's name, pv.png, not from the thumbnail
        // /tmp/thumb.jpg.
        QCOMPARE(body.value("previewExt").toString(), QString("png"));
        emulator.setFault(
            "StorageService", "updateFilePreview",
            {{"action", "code"},
             {"code", 6},
             {"data", QJsonObject{{"Rows", QJsonArray{QJsonObject{{"Result", 5}}}}}}});
        previewFlow->execute(file, 1, "/tmp/thumb.jpg");
        // Two requests came from the calls above, so the third proves that the conflicting update
        // was really sent before its silence is checked.
        QTRY_COMPARE(emulator.requestsTo("StorageService", "updateFilePreview").size(), 3);
        QTRY_COMPARE(previewFlow->queueSize(), 0);
        QCOMPARE(ok.size(), 2);
        QCOMPARE(errors.size(), 0);
    }

    // A file object deleted on its own thread while its download and its upload run, as a
    // folder refresh deletes a file the server no longer has: the transfer threads never
    // touch it, both transfers end, every ticket is given back. Many rounds, each deleting
    // at another point of the transfers (for the sanitizer build).
    void fileRemovedMidTransfer()
    {
        QTemporaryDir served;
        QTemporaryDir back;
        const QByteArray bytes = randomBytes(256 * 1024, 9);
        QVERIFY(writeFile(served.filePath("gone.bin"), bytes));
        QVERIFY(emulator.seed({{"files", served.path()}}, true));
        QThread downloadThread;
        VDownloadManager* downloads = VDownloadManager::instance();
        downloads->moveToThread(&downloadThread);
        downloadThread.start();
        VTransferFiles* files = VTransferFiles::instance();
        // Tickets are compared with this starting value, so the test doesn't depend on what was
        // registered earlier.
        const int registered = files->registeredCount();
        const QUrl source(emulator.url("files/gone.bin"));
        for (int round = 0; round < 200; ++round) {
            // A fresh id per round keeps object paths apart and makes the later cancel hit this
            // round's upload only.
            const QString id = QString("cf-gone-%1").arg(round);
            VCloudFile* file = makeFile(id + ".bin", bytes, folder, id);
            file->setHash(sha1(bytes));
            // Odd rounds stall the upload, so the file is deleted while its body is pending; in
            // even rounds the upload may run to its end.
            if (round % 2)
                emulator.control("POST", "/objectstore/faults",
                                 {{"action", "stall"}, {"step", "body"}, {"times", 1}});
            const QString objectPath = "/objectstore/files/v1/125/cloud/gone/" + id;
            const QByteArray sign =
                emulator.control("POST", "/objectstore/sign", {{"path", objectPath}})
                    .value("sign")
                    .toString()
                    .toUtf8();
            manager->prepareUpload(file, "cloud", "gone/" + id, sign, work.filePath(id + ".bin"),
                                   QString(), QByteArray());
            downloads->prepareDownload(source, back.path(), file, QJsonObject(), false);
            // Waits 0 to 5 ms to shift the moment of deletion. Stalled rounds get 1, 3 or 5 ms and
            // the others 0, 2 or 4: round 9 stalls and waits 3 ms.
            QTest::qWait(round % 6);
            // As a refresh drops a file the server no longer has.
            folder->removeFile(file);
            // The folder has to let go of the file first, or it would keep a dangling pointer.
            delete file;
            // The download ends by itself; a stalled upload is cancelled.
            call([=] { manager->cancelUpload(id); });
            // The upload is cancelled by id because the file object no longer exists. Everything
            // counts as settled only when both managers are idle and all tickets are returned.
            auto settled = [&] {
                return files->registeredCount() == registered && manager->uploadingCount() == 0 &&
                       downloads->downloadingCount() == 0;
            };
            // Polls by hand instead of using QTRY_VERIFY, so that the message below can tell which
            // count was left over.
            for (QDeadlineTimer bound(10000); !settled() && !bound.hasExpired();)
                QTest::qWait(2);
            QVERIFY2(settled(), qPrintable(QString("round %1: %2 tickets, %3 up, %4 down")
                                               .arg(round)
                                               .arg(files->registeredCount() - registered)
                                               .arg(manager->uploadingCount())
                                               .arg(downloads->downloadingCount())));
        }
        // As for the upload manager, the move must run on the manager's own thread while its event
        // loop is still alive.
        QMetaObject::invokeMethod(
            downloads, [=] { downloads->moveToThread(QCoreApplication::instance()->thread()); },
            Qt::BlockingQueuedConnection);
        downloadThread.quit();
        downloadThread.wait();
        // endToEnd asks for instance() again and moves it to a new thread, so this one must not
        // stay behind.
        VDownloadManager::destroyInstance();
    }

    // Hash, preparation, manager, object store; then fetched back identical.
    void endToEnd()
    {
        // Written first to learn the real bytes, which makeFile needs for the size.
        const QString local = writePng("site.png", 300);
        const QByteArray bytes = readAll(local);
        VCloudFile* file = makeFile("site.png", bytes, folder);
        writePng("site.png", 300);
        // Runs prepareUpload on the test thread, inside the flow's signal. The connection ends
        // when cleanup deletes the flow, so it does not reach into later rows although the manager
        // lives on.
        connect(flow, &VPrepareUploadFileListFlow::prepareUploadFileListSuccess, manager,
                &VUploadManager::prepareUpload, Qt::DirectConnection);
        Reports reports(manager);
        QSignalSpy finished(&reports, &Reports::uploadFinished);
        QSignalSpy errors(&reports, &Reports::uploadError);
        flow->execute(storage, folder, file, local, true, false);
        // Stops at the first report of either kind, so an error shows its text at once and does
        // not use up the 30 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(finished.size() + errors.size() == 1, 30000);
        QVERIFY2(errors.isEmpty(),
                 errors.isEmpty() ? "" : qPrintable(errors.at(0).at(1).toString()));
        // makeFile sets no hash, so this value was filled in along the way.
        QCOMPARE(file->hash(), sha1(bytes));

        // The object store holds the file under its SHA-1, and the preview.
        const QJsonArray log =
            emulator.control("GET", "/objectstore/log").value("entries").toArray();
        QStringList stored;
        for (const QJsonValue& e : log) {
            const QJsonObject entry = e.toObject();
            // Only accepted requests count. Each becomes "path sha1", which ties the stored
            // content to its address in a single comparison.
            if (entry.value("status").toInt() == 200)
                stored << entry.value("path").toString() + " " +
                              entry.value("files")
                                  .toArray()
                                  .first()
                                  .toObject()
                                  .value("sha1")
                                  .toString();
        }
        // The remote path is the storage id followed by the id the preparation gave the file.
        QVERIFY2(stored.contains("/objectstore/files/v1/125/cloud/s-1001/" + file->id() + " " +
                                 sha1(bytes)),
                 qPrintable(stored.join("; ")));
        // The preview goes to a bucket of its own, "tolvane", so its path is looked up separately.
        QVERIFY(stored.join(" ").contains("/tolvane/" + file->filePreview()));

        // The preview is served at the cloud file's address.
        QNetworkAccessManager net;
        QNetworkReply* preview =
            net.get(QNetworkRequest(emulator.url("files/" + file->filePreview())));
        // The reply can finish only once the event loop runs, so a spy attached here cannot miss
        // it.
        QSignalSpy got(preview, &QNetworkReply::finished);
        QVERIFY(got.wait(30000));
        QCOMPARE(preview->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        // A null image has width 0, so this proves that the served bytes decode as a picture.
        QVERIFY(QImage::fromData(preview->readAll()).width() > 0);
        delete preview;

        // Fetched back through the download manager.
        const QJsonObject entities{
            {"Rows", QJsonArray{QJsonObject{{"Id", file->id()}, {"RootType", 0}}}}};
        const QJsonObject reply = emulator.call("StorageService", "prepareDownloadFileList",
                                                {{"token", token},
                                                 {"userId", "u-1001"},
                                                 {"storageId", "s-1001"},
                                                 {"entities", entities}});
        const QJsonObject data = reply.value("Data").toObject();
        // The signature is not part of the row's address and has to be appended as a query.
        const QUrl url(
            data.value("Rows").toArray().first().toObject().value("FilePath").toString() +
            "?sign=" + data.value("Sign").toString());
        QTemporaryDir back;
        QThread downloadThread;
        VDownloadManager* downloads = VDownloadManager::instance();
        downloads->moveToThread(&downloadThread);
        downloadThread.start();
        // Created on the test thread, which is where the spy below then records the download
        // manager's report.
        Reports downloadReports(downloads);
        QSignalSpy done(&downloadReports, &Reports::downloadFinished);
        const QString backPath = back.path();
        downloads->prepareDownload(url, backPath, file, QJsonObject(), false);
        QVERIFY(done.wait(30000));
        // The download takes its local name from the cloud file, and equal hashes close the circle
        // from upload to download.
        QCOMPARE(sha1(readAll(back.filePath("site.png"))), sha1(bytes));
        QMetaObject::invokeMethod(
            downloads, [=] { downloads->moveToThread(QCoreApplication::instance()->thread()); },
            Qt::BlockingQueuedConnection);
        downloadThread.quit();
        downloadThread.wait();
        VDownloadManager::destroyInstance();
    }
};

// Creates the application object the event loops need, then runs the slots in the order of their
// declaration. The moc include has to follow because the Q_OBJECT classes are declared in this
// source file.
QTEST_MAIN(TestCloudUpload)
#include "tst_cloudupload.moc"
