/*
 * Runs the cloud folder and storage flows against an emulated StorageService and checks both the
 * signals they send and the state they leave in the folder tree. A slot takes a flow from the
 * fixture's registry, attaches its signal spies, arms a fault or reply where it needs one, calls
 * execute, and then lets the event loop run until the expected counts appear. Spies have to exist
 * before execute, and a fault has to be armed before the request that should meet it. The flows,
 * emulator log and call counts are shared within a slot, so later counts include earlier requests.
 */
#include <QJSEngine>
#include <QtTest>

#include "CloudFlowFixture.h"
#include "VActiveStorageFlow.h"
#include "VAddFolderFlow.h"
#include "VGetAllLeaderByFolderIdFlow.h"
#include "VGetCompanyFolderAllFlow.h"
#include "VGetCompanyStorageFlow.h"
#include "VGetFileSharePathByUserIdFlow.h"
#include "VGetFolderLocationFlow.h"
#include "VGetStorageStatesFlow.h"

// Folder creation, activation, storage states, share paths, locations, company storages and
// department folders against the emulator.
class TstCloudFolders : public CloudFlowFixture
{
    Q_OBJECT

    VCloudStorage* loadPersonal()
    {
        // Returns null when the load fails instead of checking here, because QVERIFY returns
        // without a value and so cannot be used in a function that returns a pointer. Callers
        // therefore have to verify the result.
        VCloudStorage* storage = newStorage();
        if (!load(storage))
            return nullptr;
        VCloudFolder* mine = personalRoot(storage);
        refresh(mine, true);
        return storage;
    }

    // Puts the folder into the parent's children before any flow runs, so execute receives a child
    // that already sits in the tree. The tests read localState 1 while such a folder is unknown to
    // the server and 0 once it has been accepted.
    VCloudFolder* newChild(VCloudFolder* parent, const QString& name)
    {
        VCloudFolder* folder = parent->newChildFolder(name, 99);
        parent->addFolder(folder);
        return folder;
    }

    // A company storage loaded through its flow.
    VCloudStorage* loadCompany()
    {
        VCloudStorage* company = newStorage();
        VGetCompanyStorageFlow* flow = registry()->getCompanyStorageFlow();
        // Just the success signal is watched, so a failed load is noticed when the 30 seconds have
        // run out.
        QSignalSpy ok(flow, &VGetCompanyStorageFlow::getCompanyStorageSuccess);
        flow->execute("c-2001", "Northbridge Construction", company);
        ok.wait(30000);
        // The spy's content decides, not the result of wait(): wait() looks for a further signal
        // and would report a time-out if the flow had already succeeded inside execute.
        return ok.isEmpty() ? nullptr : company;
    }

private slots:
    // Qt Test finds these four slots by name: initTestCase and cleanupTestCase run once around the
    // whole class, init and cleanup around each test function and each data row.
    void initTestCase() { setUpCase(); }
    void cleanupTestCase() { tearDownCase(); }
    void init() { setUp(); }
    void cleanup()
    {
        // Slots may end while a refresh they set off is still queued, as the refused case of
        // addFolderFails does. The queue has to drain first, or the refresh would run on into the
        // teardown.
        QTRY_COMPARE(registry()->getRefreshFolderFlow()->queueSize(), 0);
        // The lookup is static and outlives the slot. companyStorage installs a lambda holding a
        // raw storage pointer, so it is cleared here, which also covers a slot that left early on
        // a failed check.
        VCloudStorage::setCompanyStorageLookup(nullptr);
        tearDown();
    }

    // A new folder under an ordinary folder, and one under a project folder the server makes
    // on the fly ("Parent").
    void addFolder()
    {
        // Has to be set before the load, since the second half of this test expects a folder for
        // p-5003 to be in the tree by then.
        host.projects =
            QJsonArray{project("p-5001", "Tower A"), project("p-5003", "Riverside Villa")};
        VCloudStorage* storage = loadPersonal();
        QVERIFY(storage);
        VCloudFolder* mine = storage->getFolder("s-1001-mine");
        VCloudFolder* drawings = mine->getChildFolder("cf-1001-drawings");
        VAddFolderFlow* flow = registry()->getAddFolderFlow();
        QSignalSpy ok(flow, &VAddFolderFlow::addFolderSuccess);
        VCloudFolder* plain = newChild(drawings, "Sections");
        // Set by hand so that its removal on success can be observed further down.
        plain->setFileStatusOn(1);
        QSignalSpy rename(plain, &VCloudItem::cloudItemRename);
        // Taken before execute, so that the later inequality shows that the flow's success touched
        // the parent's date.
        const QDateTime before = drawings->lastModifyDate();
        flow->execute(storage, drawings, plain, "", 0);
        // No event loop has run since execute, so this is the state while the request is pending:
        // status 2 and no rename signal yet. The answer brings the status back to 0 and sends the
        // rename signal once.
        QCOMPARE(plain->itemStatus(), 2);
        QCOMPARE(rename.count(), 0);
        QTRY_COMPARE(ok.count(), 1);
        QCOMPARE(plain->localState(), 0);
        QCOMPARE(plain->itemStatus(), 0);
        QVERIFY(plain->id().startsWith("cf-"));
        QCOMPARE(rename.count(), 1);
        QVERIFY(!plain->hasFileStatus(1));
        QVERIFY(drawings->lastModifyDate() != before);

        VCloudFolder* riverside = storage->getProjectFolder("p-5003");
        QVERIFY(riverside);
        QCOMPARE(riverside->localState(), 1);
        VCloudFolder* site = newChild(riverside, "Site");
        // One execute creates two folders on the server. The parent still has localState 1, so the
        // flow first sends addProjectFolder for it, and both parent and child end with localState
        // 0. The success count rises by one, from 1 to 2, which makes index 1 this call's answer.
        flow->execute(storage, riverside, site, "/tmp/upload", 0);
        QTRY_COMPARE(ok.count(), 2);
        QCOMPARE(ok.at(1).at(1).toString(), QStringLiteral("/tmp/upload"));
        QCOMPARE(riverside->localState(), 0);
        QCOMPARE(riverside->id(), QStringLiteral("cf-p-5003-s-1001"));
        QCOMPARE(site->localState(), 0);
        const QJsonObject body = TestEmulator::requestBody(
            emulator.requestsTo("StorageService", "addProjectFolder").first());
        QCOMPARE(body.value("projectName").toString(), QStringLiteral("Riverside Villa"));
        QCOMPARE(body.value("projectOwner").toString(), QStringLiteral("u-1001"));
        // A parent being deleted queues nothing.
        drawings->setDeleteFolder(true);
        flow->execute(storage, drawings, newChild(drawings, "Late"), "", 0);
        // Read straight after execute, before the event loop can run, so 0 means the call was
        // turned away and not that it was already answered.
        QCOMPARE(flow->queueSize(), 0);
        drawings->setDeleteFolder(false);
    }

    // Failures leave the folder local-only and free to rename; both the parent and the flow
    // hear of it.
    void addFolderFails_data()
    {
        // The parent folder and the flow report separately, and their codes can differ: the
        // network row expects 2032 from the parent but 401 from the flow. An empty text means that
        // the message is not compared.
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("parentCode");
        QTest::addColumn<int>("flowCode");
        QTest::addColumn<QString>("text");
        QTest::newRow("refused") << "refused" << 2072 << 2072
                                 << "您没有添加目录的权限，请联系项目管理员开通。";
        QTest::newRow("server -1") << "-1" << 2072 << 2072 << "添加目录失败";
        QTest::newRow("network") << "network" << 2032 << 401 << "";
    }

    void addFolderFails()
    {
        QFETCH(QString, how);
        QFETCH(int, parentCode);
        QFETCH(int, flowCode);
        QFETCH(QString, text);
        VCloudStorage* storage = loadPersonal();
        QVERIFY(storage);
        VCloudFolder* mine = storage->getFolder("s-1001-mine");
        VCloudFolder* drawings = mine->getChildFolder("cf-1001-drawings");
        if (how == "refused") {
            // The refusal is prepared on both sides: in the folder states held by the tree and in
            // the share mode answer. That answer has Code 0, so the request itself succeeds and
            // the refusal has to be read from Data.
            storage->root()->setFolderState(3);
            mine->setFolderState(4);
            drawings->setFolderState(4);
            QVERIFY(emulator.setFault(
                "StorageService", "getFolderShareMode",
                QJsonObject{{"action", "reply"},
                            {"reply", QJsonObject{{"Code", 0}, {"Data", 0}, {"Error", ""}}}}));
        } else if (how == "-1") {
            // The service answers properly but with code -1, which the flow turns into 2072 with a
            // general text. This is a different path from the HTTP failure below.
            QVERIFY(emulator.setFault("StorageService", "addFolder",
                                      QJsonObject{{"action", "code"}, {"code", -1}}));
        } else {
            // Armed for three requests, so that a repeated attempt fails as well.
            QVERIFY(emulator.setFault("StorageService", "addFolder",
                                      QJsonObject{{"action", "http500"}, {"times", 3}}));
        }
        // Loading the storage has already asked for folder lists. Without clearing the log, the
        // getFolderList check at the end would be met by those requests and prove nothing about
        // the refusal.
        emulator.clearLog();
        VAddFolderFlow* flow = registry()->getAddFolderFlow();
        QSignalSpy failed(flow, &VAddFolderFlow::addFolderError);
        QSignalSpy parentFailed(drawings, &VCloudFolder::addFolderError);
        VCloudFolder* folder = newChild(drawings, "New");
        flow->execute(storage, drawings, folder, "", 0);
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 30000);
        QCOMPARE(failed.first().at(0).toInt(), flowCode);
        QCOMPARE(parentFailed.count(), 1);
        QCOMPARE(parentFailed.first().at(0).toInt(), parentCode);
        if (!text.isEmpty()) {
            QCOMPARE(failed.first().at(1).toString(), text);
            QCOMPARE(parentFailed.first().at(1).toString(), text);
        }
        QCOMPARE(folder->localState(), 1);
        QCOMPARE(folder->itemStatus(), 0);
        if (how == "refused") {
            // A refusal is decided before addFolder is sent, yet it still makes the flow ask for a
            // folder list. That request comes later, hence the waiting check.
            QCOMPARE(calls("addFolder"), 0);
            QTRY_VERIFY(calls("getFolderList") > 0);
        }
    }

    // The activation answers its callback once: after a load, after the refresh it asked
    // for (another folder's does not count), or with its time-out.
    void activate()
    {
        QJSEngine engine;
        // The callback is a script function, so its calls are recorded in a script array. Joining
        // the codes shows order and repetition together: "0,0,991" means two successes followed by
        // one time-out, and a callback called twice would add an entry.
        engine.evaluate("var calls = []; function done(code, text) { calls.push(code); }");
        const QJSValue done = engine.globalObject().property("done");
        auto answers = [&engine] { return engine.evaluate("calls.join(',')").toString(); };
        VActiveStorageFlow* flow = registry()->getActiveStorageFlow();

        // This storage has not been loaded, so the activation has to fetch it first: one
        // getStorage call, after which the id is filled in.
        VCloudStorage* empty = newStorage();
        flow->execute(empty, done);
        QTRY_COMPARE(answers(), QStringLiteral("0"));
        QCOMPARE(calls("getStorage"), 1);
        QCOMPARE(empty->id(), QStringLiteral("s-1001"));

        VCloudFolder* top = empty->root()->folders(0);
        QVERIFY(top);
        VCloudFolder* other = empty->root()->folders(1);
        // Holds back the first folder list by 200 ms, so the refresh of the other folder is still
        // pending when the activation asks for its own. The two successes then arrive as other,
        // top, and the callback gains a single 0.
        QVERIFY(
            emulator.setFault("StorageService", "getFolderList",
                              QJsonObject{{"action", "delay"}, {"delayMs", 200}, {"times", 1}}));
        VRefreshFolderFlow* refresh = registry()->getRefreshFolderFlow();
        QSignalSpy refreshed(refresh, &VRefreshFolderFlow::refreshFolderSuccess);
        refresh->execute(other, false, false);
        flow->execute(empty, done);
        QTRY_COMPARE(refreshed.count(), 2);
        QCOMPARE(refreshed.at(0).at(0).value<VCloudFolder*>(), other);
        QCOMPARE(refreshed.at(1).at(0).value<VCloudFolder*>(), top);
        QTRY_COMPARE(answers(), QStringLiteral("0,0"));

        // The answer takes 300 ms and the limit is 100 ms, so the callback gets 991 first. The 500
        // ms wait outlasts the late answer, which must not call the callback again.
        QVERIFY(
            emulator.setFault("StorageService", "activeStorage",
                              QJsonObject{{"action", "delay"}, {"delayMs", 300}, {"times", 1}}));
        flow->setRequestTimeout(100);
        flow->execute(empty, done);
        QTRY_COMPARE(answers(), QStringLiteral("0,0,991"));
        QTest::qWait(500);
        QCOMPARE(answers(), QStringLiteral("0,0,991"));
        flow->setRequestTimeout(5000);
    }

    // The states question carries only its entities; the answer goes on as text.
    void storageStates()
    {
        VGetStorageStatesFlow* flow = registry()->getStorageStatesFlow();
        QSignalSpy ok(flow, &VGetStorageStatesFlow::getStorageStatesSuccess);
        // An empty question must lead to no request. Were it sent, first() below would pick up its
        // body instead of the one with the Rows.
        flow->execute(QJsonObject());
        flow->execute(QJsonObject{{"Rows", QJsonArray{QJsonObject{{"UserId", "u-1004"}}}}});
        QTRY_COMPARE(ok.count(), 1);
        const QJsonObject body = TestEmulator::requestBody(
            emulator.requestsTo("StorageService", "getStorageStates").first());
        QCOMPARE(body.keys(), QStringList{"entities"});
        const QJsonObject data =
            QJsonDocument::fromJson(ok.first().at(0).toString().toUtf8()).object();
        // The default of -1 matters: a State that is absent would otherwise read as 0 and pass.
        QCOMPARE(data.value("Rows").toArray().first().toObject().value("State").toInt(-1), 0);
    }

    // Share paths carry the file and its folder through; a cancellation answers each waiting
    // file that still lives.
    void sharePaths()
    {
        VGetFileSharePathByUserIdFlow* flow = registry()->getFileSharePathByUserIdFlow();
        QSignalSpy ok(flow, &VGetFileSharePathByUserIdFlow::getFileSharePathByUserIdSuccess);
        QSignalSpy failed(flow, &VGetFileSharePathByUserIdFlow::getFileSharePathByUserIdError);
        auto* file = new VCloudFile(nullptr, this);
        flow->execute("s-1003", "cfile-p-5002-survey", "u-1001", "", file, "/home/x/cloud");
        QTRY_COMPARE(ok.count(), 1);
        QCOMPARE(ok.first().at(0).toJsonObject().value("Data").toString(),
                 QStringLiteral("Harbour Bridge Repair\\survey.csv"));
        QCOMPARE(ok.first().at(1).value<VCloudFile*>(), file);
        QCOMPARE(ok.first().at(2).toString(), QStringLiteral("/home/x/cloud"));

        QVERIFY(emulator.setFault("StorageService", "getFileSharePathByUserId",
                                  QJsonObject{{"action", "silence"}}));
        auto* dead = new VCloudFile(nullptr, this);
        auto* third = new VCloudFile(nullptr, this);
        flow->execute("s-1003", "a", "u-1001", "", file, "/x");
        flow->execute("s-1003", "b", "u-1001", "", dead, "/x");
        flow->execute("s-1003", "c", "u-1001", "", third, "/x");
        // The log still holds the answered request from above, so 2 means that just "a" has been
        // sent while "b" and "c" wait in the queue. The abort thus has to deal with a request
        // under way and with waiting ones.
        QTRY_COMPARE(calls("getFileSharePathByUserId"), 2);
        // Deleted while its entry is still queued. The flow must notice this and skip it, which
        // leaves two failures for three calls: file, then third.
        delete dead;
        api->abort();
        QTRY_COMPARE(failed.count(), 2);
        QCOMPARE(failed.at(0).at(0).toInt(), 5);
        QCOMPARE(failed.at(0).at(3).value<VCloudFile*>(), file);
        QCOMPARE(failed.at(1).at(3).value<VCloudFile*>(), third);
        QCOMPARE(flow->queueSize(), 0);
    }

    // Locations answer in order, each with its id and the company id that was never sent.
    void locations()
    {
        VGetFolderLocationFlow* flow = registry()->getFolderLocationFlow();
        QSignalSpy ok(flow, &VGetFolderLocationFlow::getFolderLocationSuccess);
        QSignalSpy failed(flow, &VGetFolderLocationFlow::getFolderLocationError);
        flow->execute("s-1001", "cf-1001-drawings", "c-9");
        flow->execute("s-1001", "cf-gone", "");
        flow->execute("s-1001", "cf-1001-reports", "");
        // Waits for the sum, as one of the three is meant to fail. The failure of cf-gone must not
        // stop the queue, so cf-1001-reports behind it still gets its answer.
        QTRY_COMPARE(ok.count() + failed.count(), 3);
        QCOMPARE(ok.count(), 2);
        QCOMPARE(ok.at(0).at(1).toString(), QStringLiteral("cf-1001-drawings"));
        QCOMPARE(ok.at(0).at(2).toString(), QStringLiteral("c-9"));
        QCOMPARE(
            ok.at(0).at(0).toJsonObject().value("Data").toObject().value("Rows").toArray().size(),
            3);
        QCOMPARE(ok.at(1).at(1).toString(), QStringLiteral("cf-1001-reports"));
        QCOMPARE(failed.first().at(0).toInt(), 1009);
        QCOMPARE(failed.first().at(3).toString(), QStringLiteral("cf-gone"));
        const QJsonObject body = TestEmulator::requestBody(
            emulator.requestsTo("StorageService", "getFolderLocation").first());
        QVERIFY(!body.contains("companyId"));
    }

    // A company storage: the fixed folders placed by the ancestor path, the department root
    // named from the bridge; then its departments.
    void companyStorage()
    {
        VCloudStorage* company = loadCompany();
        QVERIFY(company);
        QCOMPARE(company->storageStatus(), 3);
        QCOMPARE(company->id(), QStringLiteral("s-c-2001"));
        QCOMPARE(company->root()->id(), QStringLiteral("s-c-2001-root"));
        VCloudFolder* data = company->getFolderByType(5);
        VCloudFolder* departments = company->getFolderByType(6);
        QVERIFY(data && departments);
        QCOMPARE(departments->parentFolder(), data);
        // Compared with the agent's name for the company, not with the name that loadCompany
        // passes to execute.
        QCOMPARE(departments->name(), agent->getCompanyName("c-2001"));

        // The department flow below is given a company id and no storage, so this lookup is what
        // leads it to the storage to fill.
        VCloudStorage::setCompanyStorageLookup(
            [company](const QString& id) { return id == "c-2001" ? company : nullptr; });
        // A department folder that the tree has but the server's answer does not, so the flow
        // should report it for deletion.
        VCloudFolder* stale = departments->addFolderFromJson(
            folderRow("cf-d-old", "s-c-2001-departments", "Old", 22, "001001001009"));
        VGetCompanyFolderAllFlow* flow = registry()->getCompanyFolderAllFlow();
        QSignalSpy ok(flow, &VGetCompanyFolderAllFlow::getCompanyFolderAllSuccess);
        QSignalSpy added(company, &VCloudStorage::departmentFolderAdded);
        QSignalSpy removed(registry(), &VCloudFlow::deleteFolder);
        flow->execute("c-2001");
        QTRY_COMPARE(ok.count(), 1);
        // "Old" is still listed although deleteFolder is sent for it below: the flow announces the
        // removal and leaves the folder in the tree.
        QCOMPARE(childNames(departments),
                 (QStringList{"Engineering", "Old", "Site Operations", "Structures"}));
        // Structures is found by its department id and has localState 1, so it has no folder on
        // the server yet. Engineering, in contrast, is found under the folder id cf-d-3001.
        VCloudFolder* structures = departments->getChildFolder("d-3002");
        QVERIFY(structures);
        QCOMPARE(structures->folderType(), 22);
        QCOMPARE(structures->localState(), 1);
        // The department folders come with the departments, not with the fixed folders.
        QCOMPARE(added.count(), 3);
        QCOMPARE(added.last().at(0).toString(), QStringLiteral("d-3002"));
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.first().at(0).value<VCloudFolder*>(), stale);
        // Refilled again: known folders are refreshed in place, nothing is added twice.
        VCloudFolder* engineering = departments->getChildFolder("cf-d-3001");
        flow->execute("c-2001");
        QTRY_COMPARE(ok.count(), 2);
        QCOMPARE(added.count(), 3);
        // Comparing pointers shows that the same object was kept, so pointers held elsewhere
        // survive a refill.
        QCOMPARE(departments->getChildFolder("cf-d-3001"), engineering);
    }

    // Too few fixed folders end with 2147; a cancellation answers each waiting company once,
    // and a storage the facade deleted meanwhile is dropped.
    void companyStorageFailures()
    {
        VGetCompanyStorageFlow* flow = registry()->getCompanyStorageFlow();
        QSignalSpy failed(flow, &VGetCompanyStorageFlow::getCompanyStorageError);
        // The reply has Code 0 and well-formed rows, so the error 2147 comes from the flow finding
        // two folders too few to build on, not from the service.
        const QJsonObject twoRows{
            {"Code", 0},
            {"Data",
             QJsonObject{{"Rows", QJsonArray{QJsonObject{{"Id", "a"}, {"FolderType", 1}},
                                             QJsonObject{{"Id", "b"}, {"FolderType", 2}}}}}}};
        QVERIFY(
            emulator.setFault("StorageService", "getFolderList",
                              QJsonObject{{"action", "reply"}, {"reply", twoRows}, {"times", 1}}));
        VCloudStorage* company = newStorage();
        flow->execute("c-2001", "N", company);
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(failed.first().at(0).toInt(), 2147);
        QCOMPARE(failed.first().at(3).toString(), QStringLiteral("c-2001"));
        // A failed load must not leave a half-built tree behind in the storage.
        QVERIFY(!company->root());

        QVERIFY(emulator.setFault("StorageService", "getCompanyStorage",
                                  QJsonObject{{"action", "silence"}}));
        VCloudStorage* gone = newStorage();
        flow->execute("c-2001", "N", newStorage());
        flow->execute("c-2002", "H", gone);
        flow->execute("c-2003", "X", newStorage());
        // One request belongs to the failed load above and one to c-2001, so c-2002 and c-2003 are
        // still queued when the abort comes.
        QTRY_COMPARE(calls("getCompanyStorage"), 2);
        delete gone;
        api->abort();
        // The 2147 failure is index 0. The abort adds c-2001 and c-2003 as indexes 1 and 2, while
        // c-2002 is passed over because its storage has been deleted.
        QTRY_COMPARE(failed.count(), 3);
        QCOMPARE(failed.at(1).at(0).toInt(), 5);
        QCOMPARE(failed.at(1).at(3).toString(), QStringLiteral("c-2001"));
        QCOMPARE(failed.at(2).at(3).toString(), QStringLiteral("c-2003"));
        QCOMPARE(flow->queueSize(), 0);
    }

    // Two leaders questions: answered in order, each with its folder and file.
    void leaders()
    {
        VGetAllLeaderByFolderIdFlow* flow = registry()->getAllLeaderByFolderIdFlow();
        QSignalSpy ok(flow, &VGetAllLeaderByFolderIdFlow::getAllLeaderByFolderIdSuccess);
        // Without a company id nothing is sent: the check at the end counts two requests for three
        // calls, and the first answer belongs to the second call.
        flow->execute("", "cf-d-3003", "x");
        flow->execute("c-2001", "cf-d-3003", "file-1");
        flow->execute("c-2001", "cf-d-3001", "");
        QTRY_COMPARE(ok.count(), 2);
        QCOMPARE(ok.at(0).at(0).toJsonObject().value("Data").toString(), QStringLiteral("u-1001"));
        QCOMPARE(ok.at(0).at(2).toString(), QStringLiteral("cf-d-3003"));
        QCOMPARE(ok.at(0).at(3).toString(), QStringLiteral("file-1"));
        QCOMPARE(ok.at(1).at(2).toString(), QStringLiteral("cf-d-3001"));
        QCOMPARE(calls("getAllLeaderByFolderId"), 2);
    }
};

// Supplies main() with the application object and event loop that the flows and waiting checks
// need. The .moc include after it is required because the Q_OBJECT class is defined in a source
// file.
QTEST_MAIN(TstCloudFolders)
#include "tst_cloudfolders.moc"
