#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "CloudFlowFixture.h"
#include "VActiveStorageFlow.h"
#include "VAddDepartmentFolderFlow.h"
#include "VAddFolderFlow.h"
#include "VCopyChildToFlow.h"
#include "VDeleteChildFolderAndFileListFlow.h"
#include "VDeleteFileFlow.h"
#include "VDeleteFileOnlyFlow.h"
#include "VDeleteFolderFlow.h"
#include "VGetAllLeaderByFolderIdFlow.h"
#include "VGetChildAllFlow.h"
#include "VGetCompanyFolderAllFlow.h"
#include "VGetCompanyStorageFlow.h"
#include "VGetDepartmentChildListFlow.h"
#include "VGetFileLocationFlow.h"
#include "VGetFileSharePathByGroupIdFlow.h"
#include "VGetFileSharePathByUserIdFlow.h"
#include "VGetFolderLocationFlow.h"
#include "VGetFolderShareInfoFlow.h"
#include "VGetFolderShareModeFlow.h"
#include "VGetStorageStatesFlow.h"
#include "VLoadStorageFlow.h"
#include "VModifyFileNameFlow.h"
#include "VModifyFolderByDepartmentFlow.h"
#include "VModifyFolderFlow.h"
#include "VMoveChildListFlow.h"
#include "VPrepareDownloadFileListFlow.h"
#include "VPrepareUploadDepartmentFileListFlow.h"
#include "VPrepareUploadFileListFlow.h"
#include "VRefreshFolderFlow.h"
#include "VSetDepartmentFolderShareInfoFlow.h"
#include "VSetFolderShareInfoFlow.h"
#include "VUpdateFilePreviewFlow.h"

class TstCloudFlows : public CloudFlowFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpCase(); }
    void cleanupTestCase() { tearDownCase(); }
    void init() { setUp(); }

    void cleanup() { tearDown(); }

    // The registry holds its 32 flows in its table's order, each behind its accessor.
    void registryOrder()
    {
        VCloudFlow* r = registry();
        const QList<QObject*> flows{r->getLoadStorageFlow(),
                                    r->getRefreshFolderFlow(),
                                    r->getPrepareDownloadFileListFlow(),
                                    r->getPrepareUploadFileListFlow(),
                                    r->getDeleteFileOnlyFlow(),
                                    r->getDeleteFolderFlow(),
                                    r->getModifyFolderFlow(),
                                    r->getAddFolderFlow(),
                                    r->getModifyFileNameFlow(),
                                    r->getDeleteFileFlow(),
                                    r->getDeleteChildFolderAndFileListFlow(),
                                    r->getFolderShareInfoFlow(),
                                    r->getSetFolderShareInfoFlow(),
                                    r->getActiveStorageFlow(),
                                    r->getStorageStatesFlow(),
                                    r->getMoveChildListFlow(),
                                    r->getFileSharePathByUserIdFlow(),
                                    r->getFileSharePathByGroupIdFlow(),
                                    r->getUpdateFilePreviewFlow(),
                                    r->getChildAllFlow(),
                                    r->getFolderLocationFlow(),
                                    r->getFileLocationFlow(),
                                    r->getFolderShareModeFlow(),
                                    r->getCopyChildToFlow(),
                                    r->getCompanyStorageFlow(),
                                    r->getCompanyFolderAllFlow(),
                                    r->getDepartmentChildListFlow(),
                                    r->getAddDepartmentFolderFlow(),
                                    r->getSetDepartmentFolderShareInfoFlow(),
                                    r->getPrepareUploadDepartmentFileListFlow(),
                                    r->getModifyFolderByDepartmentFlow(),
                                    r->getAllLeaderByFolderIdFlow()};
        const QStringList names{"VLoadStorageFlow",
                                "VRefreshFolderFlow",
                                "VPrepareDownloadFileListFlow",
                                "VPrepareUploadFileListFlow",
                                "VDeleteFileOnlyFlow",
                                "VDeleteFolderFlow",
                                "VModifyFolderFlow",
                                "VAddFolderFlow",
                                "VModifyFileNameFlow",
                                "VDeleteFileFlow",
                                "VDeleteChildFolderAndFileListFlow",
                                "VGetFolderShareInfoFlow",
                                "VSetFolderShareInfoFlow",
                                "VActiveStorageFlow",
                                "VGetStorageStatesFlow",
                                "VMoveChildListFlow",
                                "VGetFileSharePathByUserIdFlow",
                                "VGetFileSharePathByGroupIdFlow",
                                "VUpdateFilePreviewFlow",
                                "VGetChildAllFlow",
                                "VGetFolderLocationFlow",
                                "VGetFileLocationFlow",
                                "VGetFolderShareModeFlow",
                                "VCopyChildToFlow",
                                "VGetCompanyStorageFlow",
                                "VGetCompanyFolderAllFlow",
                                "VGetDepartmentChildListFlow",
                                "VAddDepartmentFolderFlow",
                                "VSetDepartmentFolderShareInfoFlow",
                                "VPrepareUploadDepartmentFileListFlow",
                                "VModifyFolderByDepartmentFlow",
                                "VGetAllLeaderByFolderIdFlow"};
        QStringList made;
        for (QObject* child : r->children())
            made << child->metaObject()->className();
        QCOMPARE(made.mid(0, 32), names);
        for (int i = 0; i < flows.size(); ++i) {
            QCOMPARE(flows.at(i), r->children().at(i));
            QCOMPARE(flows.at(i)->metaObject()->className(), qPrintable(names.at(i)));
        }
    }

    // The server path, then a second sign-in with the same Id and State from the cache.
    void serverThenCache()
    {
        VCloudStorage* first = newStorage();
        QSignalSpy added(first, &VCloudStorage::projectFolderAdded);
        QVERIFY(load(first));
        QCOMPARE(first->storageStatus(), 3);
        QCOMPARE(first->id(), QStringLiteral("s-1001"));
        QCOMPARE(first->root()->folderType(), 2);
        QCOMPARE(calls("getFolderList"), 1);
        VCloudFolder* projects = first->getFolderByType(4);
        QVERIFY(projects);
        QCOMPARE(projects->childUpdateState(), 2);
        QCOMPARE(first->getFolder("s-1001-friends")->childUpdateState(), 3);
        // The cache holds no folder of a project; the bridge's list gives one.
        QCOMPARE(childNames(projects), QStringList{"Tower A"});
        QCOMPARE(added.count(), 1);
        drainSaves();
        const QStringList saved = cachedFolderIds();
        QVERIFY(saved.contains("s-1001-root"));
        QVERIFY(saved.contains("s-1001-friends"));
        QVERIFY(!saved.contains("s-1001-top"));

        emulator.clearLog();
        VCloudStorage* second = newStorage();
        QVERIFY(load(second));
        QCOMPARE(calls("getStorage"), 1);
        QCOMPARE(calls("getFolderList"), 0);
        QCOMPARE(childNames(second->root()), childNames(first->root()));
        QCOMPARE(childNames(second->getFolderByType(4)), QStringList{"Tower A"});
    }

    // The cache decision: the server's State changed, no record, a catalogue that cannot be read.
    void cacheDecision_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("storageCalls");
        QTest::addColumn<int>("folderCalls");
        QTest::newRow("state changed") << "state" << 1 << 1;
        QTest::newRow("no record") << "record" << 1 << 1;
    }

    void cacheDecision()
    {
        QFETCH(QString, change);
        QFETCH(int, storageCalls);
        QFETCH(int, folderCalls);
        QVERIFY(load(newStorage()));
        drainSaves();
        if (change == "state") {
            QJsonObject data = emulator.control("GET", "/data");
            QJsonArray storages = data.value("cloudStorages").toArray();
            for (int i = 0; i < storages.size(); ++i) {
                QJsonObject s = storages.at(i).toObject();
                if (s.value("Id") == "s-1001") {
                    s.insert("State", 2);
                    storages[i] = s;
                }
            }
            QVERIFY(emulator.seed(QJsonObject{{"cloudStorages", storages}}, true));
        } else if (change == "record") {
            registry()->deleteLocalStorage("s-1001");
            drainSaves();
        }
        emulator.clearLog();
        VCloudStorage* storage = newStorage();
        QVERIFY(load(storage));
        QCOMPARE(calls("getStorage"), storageCalls);
        QCOMPARE(calls("getFolderList"), folderCalls);
        QVERIFY(storage->getFolder("s-1001-friends"));
    }

    // Exactly two fixed-folder rows: 2059 and nothing added.
    void twoFixedRows()
    {
        QJsonObject data = emulator.control("GET", "/data");
        QJsonArray kept;
        for (const QJsonValue& v : data.value("cloudFolders").toArray()) {
            const QString id = v.toObject().value("Id").toString();
            if (!id.startsWith("s-1001-") || id == "s-1001-top" || id == "s-1001-root")
                kept.append(v);
        }
        QVERIFY(emulator.seed(QJsonObject{{"cloudFolders", kept}}, true));
        VCloudStorage* storage = newStorage();
        QList<QVariantList> errors;
        QVERIFY(!load(storage, &errors));
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().at(0).toInt(), 2059);
        QCOMPARE(errors.first().at(1).toString(), QStringLiteral("获取云文件目录失败"));
        QVERIFY(!storage->root() || storage->root()->childCount() == 0);
        QCOMPARE(storage->storageStatus(), 2);
    }

    // A server row whose parent is not on the ancestor path is dropped and deleted from the cache.
    void orphanServerRow()
    {
        QJsonObject data = emulator.control("GET", "/data");
        QJsonArray list = data.value("cloudFolders").toArray();
        // "Late" sorts before its parent "Later", and "Deep" after a sibling took the path.
        list.append(folderRow("s-1001-late", "s-1001-later", "Late", 8, "001004"));
        list.append(folderRow("s-1001-later", "s-1001-root", "Later", 9, "001005"));
        QVERIFY(emulator.seed(QJsonObject{{"cloudFolders", list}}, true));
        registry()->saveFolder(folderRow("s-1001-late", "s-1001-later", "Late", 8, "001004"));
        drainSaves();
        QVERIFY(cachedFolderIds().contains("s-1001-late"));
        VCloudStorage* storage = newStorage();
        QVERIFY(load(storage));
        QVERIFY(!storage->getFolder("s-1001-late"));
        QVERIFY(storage->getFolder("s-1001-later"));
        drainSaves();
        QVERIFY(!cachedFolderIds().contains("s-1001-late"));
        QVERIFY(cachedFolderIds().contains("s-1001-later"));
    }

    // The cache path drops shared folders and orphans from the cache and shows a draft only
    // while its local file is there.
    void cachePathRows()
    {
        VCloudStorage* first = newStorage();
        QVERIFY(load(first));
        const QString friends = first->getFolder("s-1001-friends")->getLocalPath();
        QVERIFY(!friends.isEmpty());
        QVERIFY(QDir().mkpath(friends));
        QFile present(friends + "/present.txt");
        QVERIFY(present.open(QIODevice::WriteOnly));
        present.write("abc");
        present.close();
        registry()->saveFolder(
            folderRow("cf-shared", "s-1001-friends", "Shared", 99, "001003001", 3));
        registry()->saveFolder(
            folderRow("cf-inside", "s-1001-friends", "Inside", 99, "001003002", 4));
        registry()->saveFolder(folderRow("cf-orphan", "nowhere", "Orphan", 99, "001003003"));
        registry()->saveFile(fileRow("f-present", "s-1001-friends", "present.txt", 1));
        registry()->saveFile(fileRow("f-gone", "s-1001-friends", "gone.txt", 1));
        registry()->saveFile(fileRow("f-failed", "s-1001-friends", "failed.txt", 2));
        registry()->saveFile(fileRow("f-server", "s-1001-friends", "server.txt", 0));
        drainSaves();

        VCloudStorage* second = newStorage();
        QVERIFY(load(second));
        VCloudFolder* folder = second->getFolder("s-1001-friends");
        QVERIFY(folder);
        QCOMPARE(childNames(folder), (QStringList{"present.txt", "server.txt"}));
        QVERIFY(!second->getFolder("cf-shared"));
        QVERIFY(!second->getFolder("cf-orphan"));
        drainSaves();
        const QStringList ids = cachedFolderIds();
        QVERIFY(!ids.contains("cf-shared"));
        QVERIFY(!ids.contains("cf-inside"));
        QVERIFY(!ids.contains("cf-orphan"));
        QVERIFY(ids.contains("s-1001-friends"));
    }

    // The project merge: new, vanished, renamed, and the guest rule on the module list.
    void projectMerge_data()
    {
        QTest::addColumn<QJsonArray>("list");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("addedIds");
        QTest::addColumn<QStringList>("deletedIds");
        QTest::newRow("kept and renamed")
            << QJsonArray{project("p-1", "One again")} << QStringList{"One again"} << QStringList()
            << QStringList();
        // The receiver of deleteFolder takes the vanished folder out of the tree.
        QTest::newRow("new and vanished")
            << QJsonArray{project("p-2", "Two")} << QStringList{"One", "Two"} << QStringList{"p-2"}
            << QStringList{"p-1"};
        QTest::newRow("guest without the library")
            << QJsonArray{project("p-1", "One"), project("p-3", "Three", 4, "3;7")}
            << QStringList{"One"} << QStringList() << QStringList();
        QTest::newRow("guest with the library")
            << QJsonArray{project("p-1", "One"), project("p-3", "Three", 4, "3;11")}
            << QStringList{"One", "Three"} << QStringList{"p-3"} << QStringList();
        QTest::newRow("guest without modules")
            << QJsonArray{project("p-1", "One"), project("p-3", "Three", 4, "")}
            << QStringList{"One", "Three"} << QStringList{"p-3"} << QStringList();
        QTest::newRow("empty name") << QJsonArray{project("p-1", "")} << QStringList{"（空）"}
                                    << QStringList() << QStringList();
    }

    void projectMerge()
    {
        QFETCH(QJsonArray, list);
        QFETCH(QStringList, names);
        QFETCH(QStringList, addedIds);
        QFETCH(QStringList, deletedIds);
        VCloudStorage* storage = newStorage();
        storage->setId("s-1001");
        storage->loadRoot(folderRow("s-1001-root", "", "云文件", 2, "001", 0, 2));
        VCloudFolder* root = storage->root()->addFolderFromJson(
            folderRow("s-1001-projects", "s-1001-root", "项目文件", 4, "001002", 0, 4));
        VCloudFolder* one = root->createProjectFolder(project("p-1", "One"));
        root->addFolder(one);
        QSignalSpy added(storage, &VCloudStorage::projectFolderAdded);
        QSignalSpy deleted(registry(), &VCloudFlow::deleteFolder);
        registry()->getLoadStorageFlow()->doLoadProjectList(storage, QJsonObject{{"Rows", list}});
        QStringList shown = childNames(root);
        shown.sort();
        QCOMPARE(shown, names);
        QStringList addedSeen;
        for (const QVariantList& a : added)
            addedSeen << a.at(0).toString();
        QCOMPARE(addedSeen, addedIds);
        QStringList deletedSeen;
        for (const QVariantList& d : deleted)
            deletedSeen << d.at(0).value<VCloudFolder*>()->sourceId();
        QCOMPARE(deletedSeen, deletedIds);
    }

    // Two transient failures are retried; a third in the same load is reported. The next
    // load has its retries again.
    void retriesPerLoad()
    {
        QVERIFY(emulator.setFault("StorageService", "getStorage",
                                  QJsonObject{{"action", "http500"}, {"times", 3}}));
        QList<QVariantList> errors;
        QVERIFY(!load(newStorage(), &errors));
        QCOMPARE(calls("getStorage"), 3);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().at(2).toString(), QStringLiteral("网络异常"));

        QVERIFY(emulator.setFault("StorageService", "getStorage",
                                  QJsonObject{{"action", "http500"}, {"times", 1}}));
        emulator.clearLog();
        QVERIFY(load(newStorage()));
        QCOMPARE(calls("getStorage"), 2);
    }

    // Server code -1 and an empty storage list: 2058.
    void storageInfoErrors()
    {
        QVERIFY(emulator.setFault("StorageService", "getStorage",
                                  QJsonObject{{"action", "code"}, {"code", -1}}));
        QList<QVariantList> errors;
        QVERIFY(!load(newStorage(), &errors));
        QCOMPARE(errors.first().at(0).toInt(), 2058);
        QCOMPARE(errors.first().at(2).toString(), QStringLiteral("操作失败"));
        QVERIFY(emulator.setFault(
            "StorageService", "getStorage",
            QJsonObject{{"action", "reply"},
                        {"reply", QJsonObject{{"Code", 0},
                                              {"Data", QJsonObject{{"Rows", QJsonArray()}}}}}}));
        QVERIFY(!load(newStorage(), &errors));
        QCOMPARE(errors.first().at(0).toInt(), 2058);
        QVERIFY(errors.first().at(2).toString().contains("Rows"));
    }

    // The share-entry merge: new entries added, known ones refilled in place, others removed.
    void shareInfoMerge()
    {
        QJsonObject data = emulator.control("GET", "/data");
        QJsonArray list = data.value("cloudShares").toArray();
        list.append(QJsonObject{{"Id", "e-b"},
                                {"StorageId", "s-1001"},
                                {"FolderId", "s-1001-friends"},
                                {"ShareTargetType", 1},
                                {"ShareTargetId", "u-1002"},
                                {"ShareMode", 2}});
        list.append(QJsonObject{{"Id", "e-a"},
                                {"StorageId", "s-1001"},
                                {"FolderId", "s-1001-friends"},
                                {"ShareTargetType", 2},
                                {"ShareTargetId", "pg-6001"},
                                {"ShareMode", 1}});
        QVERIFY(emulator.seed(QJsonObject{{"cloudShares", list}}, true));
        VCloudStorage* storage = newStorage();
        QVERIFY(load(storage));
        VCloudFolder* folder = storage->getFolder("s-1001-friends");
        folder->setFolderState(1);
        folder->addShareInfo(QJsonObject{
            {"Id", "e-c"}, {"ShareTargetType", 1}, {"ShareTargetId", "u-1003"}, {"ShareMode", 1}});
        folder->addShareInfo(QJsonObject{
            {"Id", "e-b"}, {"ShareTargetType", 1}, {"ShareTargetId", "u-1002"}, {"ShareMode", 1}});
        VCloudShareInfo* kept = folder->getShareInfo("e-b");
        VGetFolderShareInfoFlow* flow = registry()->getFolderShareInfoFlow();
        QSignalSpy ok(flow, &VGetFolderShareInfoFlow::getFolderShareInfoSuccess);
        flow->execute(folder);
        QVERIFY(ok.wait(30000));
        QCOMPARE(folder->shareCount(), 2);
        QCOMPARE(folder->shareInfo(0), kept);
        QCOMPARE(kept->shareMode(), 2);
        QCOMPARE(folder->shareInfo(1)->id(), QStringLiteral("e-a"));
        QCOMPARE(folder->shareInfo(1)->shareTargetType(), 2);
        QVERIFY(!folder->getShareInfo("e-c"));
        QCOMPARE(folder->folderState(), 1);
    }

    // A friend's read-only share: listing it fetches its entries for the reader without an error,
    // the reader's mode stays read and its files come; a folder the user cannot read is refused.
    void friendShareEntries()
    {
        VCloudStorage* storage = newStorage();
        QVERIFY(load(storage));
        VGetFolderShareInfoFlow* flow = registry()->getFolderShareInfoFlow();
        QSignalSpy ok(flow, &VGetFolderShareInfoFlow::getFolderShareInfoSuccess);
        QSignalSpy failed(flow, &VGetFolderShareInfoFlow::getFolderShareInfoError);
        const RefreshRun listed = refresh(storage->getFolder("s-1001-friends"), true);
        QVERIFY(listed.failed.isEmpty());
        VCloudFolder* shared = storage->getFolder("cf-1002-specs");
        QVERIFY(shared);
        QTRY_COMPARE(ok.count() + failed.count(), 1);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(shared->shareCount(), 1);
        QCOMPARE(shared->shareInfo(0)->shareTargetId(), QStringLiteral("u-1001"));
        QCOMPARE(shared->folderState(), 3);
        QCOMPARE(shared->shareMode(), 1);
        QVERIFY(!shared->canWrite());

        const RefreshRun opened = refresh(shared, true);
        QVERIFY(opened.failed.isEmpty());
        QCOMPARE(childNames(shared), QStringList{"specs.txt"});
        QCOMPARE(failed.count(), 0);
        QCOMPARE(shared->folderState(), 3);

        VCloudFolder* foreign = storage->root()->addFolderFromJson(
            folderRow("s-1002-mine", "s-1002-root", "我的文件", 3, "001001", 0, 3));
        foreign->setStorageId("s-1002");
        flow->execute(foreign);
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(foreign->shareCount(), 0);
    }

    // Share modes from the server, in queue order with their ids; a folder shared with the user
    // by another answers the entry's mode.
    void shareModes()
    {
        VCloudStorage* storage = newStorage();
        QVERIFY(load(storage));
        auto* shared = storage->getFolder("s-1001-friends")
                           ->addFolderFromJson(QJsonObject{{"Id", "cf-1002-specs"},
                                                           {"StorageId", "s-1002"},
                                                           {"FolderName", "Shared Specs"},
                                                           {"FolderType", 99},
                                                           {"FolderState", 3}});
        VGetFolderShareModeFlow* flow = registry()->getFolderShareModeFlow();
        QSignalSpy ok(flow, &VGetFolderShareModeFlow::getFolderShareModeSuccess);
        flow->execute(shared, "first");
        flow->execute(storage->getFolder("s-1001-friends"), "second");
        QTRY_COMPARE(ok.count(), 2);
        QCOMPARE(ok.at(0).at(1).toString(), QStringLiteral("first"));
        QCOMPARE(ok.at(0).at(0).toJsonObject().value("Data").toInt(), 1);
        QCOMPARE(ok.at(1).at(1).toString(), QStringLiteral("second"));
        QCOMPARE(ok.at(1).at(0).toJsonObject().value("Data").toInt(), 2);
        const QJsonObject body = TestEmulator::requestBody(
            emulator.requestsTo("StorageService", "getFolderShareMode").first());
        QCOMPARE(body.value("groupIds").toString(), QString());
        QCOMPARE(body.value("storageId").toString(), QStringLiteral("s-1002"));
    }

    // Set outcomes: accepted, refused by "Result", refused for lack of the right, and an
    // accepted reply without the modification stamp.
    void setShare_data()
    {
        QTest::addColumn<QString>("folderId");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<int>("errorCode");
        QTest::addColumn<int>("folderState");
        QTest::addColumn<int>("entries");
        QTest::addColumn<bool>("parentStamped");
        const QJsonObject refused{
            {"Code", 0},
            {"Data",
             QJsonObject{{"Result", 1},
                         {"Rows", QJsonArray{QJsonObject{{"Id", "x"}, {"ShareMode", 1}}}}}}};
        const QJsonObject noStamp{{"Code", 0},
                                  {"Data", QJsonObject{{"Result", 0}, {"Rows", QJsonArray()}}}};
        QTest::newRow("accepted") << "s-1001-friends" << QJsonObject() << 0 << 1 << 1 << true;
        QTest::newRow("refused") << "s-1001-friends" << refused << 2077 << 0 << 0 << false;
        QTest::newRow("no right") << "cf-1002-specs" << QJsonObject() << 1003 << 0 << 0 << false;
        QTest::newRow("no stamp") << "s-1001-friends" << noStamp << 0 << 1 << 0 << false;
    }

    void setShare()
    {
        QFETCH(QString, folderId);
        QFETCH(QJsonObject, reply);
        QFETCH(int, errorCode);
        QFETCH(int, folderState);
        QFETCH(int, entries);
        QFETCH(bool, parentStamped);
        VCloudStorage* storage = newStorage();
        QVERIFY(load(storage));
        VCloudFolder* parent = storage->getFolder("s-1001-friends");
        VCloudFolder* folder = parent;
        if (folderId != parent->id())
            folder = parent->addFolderFromJson(QJsonObject{{"Id", folderId},
                                                           {"StorageId", "s-1002"},
                                                           {"FolderName", "Specs"},
                                                           {"FolderType", 99},
                                                           {"FolderState", 0}});
        VCloudFolder* stamped = folder->parentFolder();
        const QDateTime before = stamped->lastModifyDate();
        if (!reply.isEmpty())
            QVERIFY(emulator.setFault("StorageService", "setFolderShareInfo",
                                      QJsonObject{{"action", "reply"}, {"reply", reply}}));
        // The dialog sets the new state before it asks.
        folder->setFolderState(1);
        folder->setItemStatus(1);
        VSetFolderShareInfoFlow* flow = registry()->getSetFolderShareInfoFlow();
        QSignalSpy ok(flow, &VSetFolderShareInfoFlow::setFolderShareInfoSuccess);
        QSignalSpy failed(flow, &VSetFolderShareInfoFlow::setFolderShareInfoError);
        QSignalSpy folderFailed(folder, &VCloudFolder::setFolderShareInfoError);
        const QJsonObject entities{
            {"Rows", QJsonArray{QJsonObject{
                         {"ShareTargetType", 1}, {"ShareTargetId", "u-1002"}, {"ShareMode", 2}}}}};
        flow->execute(folder, 1, entities);
        QTRY_COMPARE(ok.count() + failed.count(), 1);
        QCOMPARE(failed.isEmpty() ? 0 : failed.first().at(0).toInt(), errorCode);
        if (errorCode) {
            QCOMPARE(folderFailed.count(), 1);
            QCOMPARE(folderFailed.first().at(0).toInt(), errorCode);
        }
        if (errorCode == 2077)
            QCOMPARE(failed.first().at(1).toString(), QStringLiteral("设置目录共享被拒绝"));
        QCOMPARE(folder->folderState(), folderState);
        QCOMPARE(folder->itemStatus(), 0);
        QCOMPARE(folder->shareCount(), entries);
        QCOMPARE(stamped->lastModifyDate() != before, parentStamped);
        if (parentStamped)
            QVERIFY(stamped->lastModifyDate().isValid());
    }

    // The request by folder type: a department folder without a source id sends its own id; a
    // project folder the server lacks is made on the fly.
    void setShareRequests()
    {
        VCloudStorage* storage = newStorage();
        QVERIFY(load(storage));
        VSetFolderShareInfoFlow* flow = registry()->getSetFolderShareInfoFlow();
        QSignalSpy ok(flow, &VSetFolderShareInfoFlow::setFolderShareInfoSuccess);
        QSignalSpy failed(flow, &VSetFolderShareInfoFlow::setFolderShareInfoError);
        auto* department = storage->getFolder("s-1001-friends")
                               ->addFolderFromJson(QJsonObject{{"Id", "cf-d-3003"},
                                                               {"StorageId", "s-c-2001"},
                                                               {"FolderName", "Site"},
                                                               {"FolderType", 22},
                                                               {"FolderState", 0}});
        host.projects = QJsonArray{project("p-5001", "Tower A")};
        VCloudFolder* tower = storage->getFolderByType(4)->folders(0);
        QCOMPARE(tower->sourceId(), QStringLiteral("p-5001"));
        const QJsonObject entities{
            {"Rows", QJsonArray{QJsonObject{
                         {"ShareTargetType", 3}, {"ShareTargetId", "p-5001"}, {"ShareMode", 1}}}}};
        flow->execute(department, 1, entities);
        flow->execute(tower, 1, entities);
        QTRY_COMPARE(ok.count() + failed.count(), 2);
        QCOMPARE(failed.count(), 0);
        const QJsonObject body = TestEmulator::requestBody(
            emulator.requestsTo("StorageService", "setDepartmentFolderShareInfo").first());
        QCOMPARE(body.value("departmentId").toString(), QStringLiteral("cf-d-3003"));
        QCOMPARE(department->shareCount(), 1);
        // The demo's Tower A folder exists on the server under the same project: AutoCreate false.
        QCOMPARE(tower->folderState(), 1);
        QCOMPARE(tower->shareCount(), 1);

        // A project whose folder the server does not have yet.
        QJsonObject data = emulator.control("GET", "/data");
        QJsonArray kept;
        for (const QJsonValue& v : data.value("cloudFolders").toArray())
            if (v.toObject().value("Id") != "cf-p-5001")
                kept.append(v);
        QVERIFY(emulator.seed(QJsonObject{{"cloudFolders", kept}}, true));
        tower->setLocalState(1);
        flow->execute(tower, 1, entities);
        QTRY_COMPARE(ok.count(), 3);
        QVERIFY(tower->id() != QStringLiteral("p-5001"));
        QCOMPARE(tower->localState(), 0);
        QCOMPARE(tower->shareCount(), 1);
    }

    // A cancelled set puts the folder back quietly and drops what was queued behind it.
    void setShareCancelled()
    {
        VCloudStorage* storage = newStorage();
        QVERIFY(load(storage));
        VCloudFolder* folder = storage->getFolder("s-1001-friends");
        VCloudFolder* other = storage->getFolder("s-1001-root");
        QVERIFY(emulator.setFault("StorageService", "setFolderShareInfo",
                                  QJsonObject{{"action", "silence"}}));
        VSetFolderShareInfoFlow* flow = registry()->getSetFolderShareInfoFlow();
        QSignalSpy ok(flow, &VSetFolderShareInfoFlow::setFolderShareInfoSuccess);
        QSignalSpy failed(flow, &VSetFolderShareInfoFlow::setFolderShareInfoError);
        folder->setFolderState(1);
        other->setFolderState(1);
        flow->execute(folder, 1, QJsonObject{{"Rows", QJsonArray()}});
        flow->execute(other, 1, QJsonObject{{"Rows", QJsonArray()}});
        QTRY_COMPARE(calls("setFolderShareInfo"), 1);
        api->abort();
        QTRY_COMPARE(flow->queueSize(), 0);
        QCOMPARE(folder->folderState(), 0);
        QCOMPARE(other->folderState(), 0);
        QCOMPARE(ok.count() + failed.count(), 0);
        QCOMPARE(calls("setFolderShareInfo"), 1);
    }

    // The whole subtree: missing folders and files built, known ones updated, a file in a
    // transfer left alone, a failed download updated.
    void childAll()
    {
        VCloudStorage* storage = newStorage();
        QVERIFY(load(storage));
        VCloudFolder* mine = storage->root()->addFolderFromJson(
            folderRow("s-1001-mine", "s-1001-root", "我的文件", 3, "001001"));
        VCloudFolder* drawings = mine->addFolderFromJson(
            folderRow("cf-1001-drawings", "s-1001-mine", "Old", 99, "001001001"));
        VCloudFile* plan = drawings->addFileFromJson(
            fileRow("cfile-1001-plan", "cf-1001-drawings", "stale.pdf", 0), false);
        plan->setItemStatus(1);
        VGetChildAllFlow* flow = registry()->getChildAllFlow();
        QSignalSpy ok(flow, &VGetChildAllFlow::getChildAllSuccess);
        flow->execute(mine);
        QVERIFY(ok.wait(30000));
        QCOMPARE(ok.first().at(0).value<VCloudFolder*>(), mine);
        QCOMPARE(mine->getChildFolder("cf-1001-drawings"), drawings);
        QVERIFY(drawings->name() != QStringLiteral("Old"));
        QCOMPARE(plan->name(), QStringLiteral("stale.pdf"));
        VCloudFolder* reports = mine->getChildFolder("cf-1001-reports");
        QVERIFY(reports);
        QCOMPARE(reports->fileCount(), 1);
        plan->setItemStatus(3);
        flow->execute(mine);
        QVERIFY(ok.wait(30000));
        QVERIFY(plan->name() != QStringLiteral("stale.pdf"));
        QCOMPARE(reports->fileCount(), 1);
    }

    // Rows whose parent is unknown or listed later, and rows without ItemType, change nothing.
    void childAllOddRows()
    {
        VCloudStorage* storage = newStorage();
        QVERIFY(load(storage));
        VCloudFolder* friends = storage->getFolder("s-1001-friends");
        QJsonObject late = folderRow("cf-late", "cf-parent", "Late", 99, "001003001001");
        late.insert("ItemType", 1);
        QJsonObject parent = folderRow("cf-parent", "s-1001-friends", "Parent", 99, "001003001");
        parent.insert("ItemType", 1);
        QJsonObject untyped = folderRow("cf-untyped", "s-1001-friends", "Untyped", 99, "001003002");
        QJsonObject stray = fileRow("f-stray", "nowhere", "stray.txt", 0);
        stray.insert("ItemType", 2);
        stray.insert("ParentId", "nowhere");
        QJsonObject kept = fileRow("f-kept", "cf-parent", "kept.txt", 0);
        kept.insert("ItemType", 2);
        kept.insert("ParentId", "cf-parent");
        const QJsonObject reply{
            {"Code", 0},
            {"Data", QJsonObject{{"Rows", QJsonArray{kept, late, parent, untyped, stray}}}}};
        QVERIFY(emulator.setFault("StorageService", "getChildAll",
                                  QJsonObject{{"action", "reply"}, {"reply", reply}}));
        VGetChildAllFlow* flow = registry()->getChildAllFlow();
        QSignalSpy ok(flow, &VGetChildAllFlow::getChildAllSuccess);
        flow->execute(friends);
        QVERIFY(ok.wait(30000));
        QCOMPARE(childNames(friends), QStringList{"Parent"});
        QCOMPARE(childNames(friends->getChildFolder("cf-parent")), QStringList{"kept.txt"});
    }

    // Failures: server -1 as 2131; a third transient failure with "网络异常"; a cancellation
    // answering every queued listing whose folder lives.
    void childAllErrors_data()
    {
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("sent");
        QTest::newRow("server -1")
            << QJsonObject{{"action", "code"}, {"code", -1}} << 2131 << "操作失败" << 1;
        QTest::newRow("transient thrice")
            << QJsonObject{{"action", "http500"}, {"times", 3}} << 401 << "网络异常" << 3;
    }

    void childAllErrors()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(int, code);
        QFETCH(QString, data);
        QFETCH(int, sent);
        VCloudStorage* storage = newStorage();
        QVERIFY(load(storage));
        QVERIFY(emulator.setFault("StorageService", "getChildAll", fault));
        emulator.clearLog();
        VGetChildAllFlow* flow = registry()->getChildAllFlow();
        QSignalSpy failed(flow, &VGetChildAllFlow::getChildAllError);
        VCloudFolder* friends = storage->getFolder("s-1001-friends");
        flow->execute(friends);
        QVERIFY(failed.wait(30000));
        QCOMPARE(failed.first().at(0).toInt(), code);
        QCOMPARE(failed.first().at(2).toByteArray(), data.toUtf8());
        QCOMPARE(failed.first().at(3).value<VCloudFolder*>(), friends);
        QCOMPARE(calls("getChildAll"), sent);
    }

    void childAllCancelled()
    {
        VCloudStorage* storage = newStorage();
        QVERIFY(load(storage));
        QVERIFY(
            emulator.setFault("StorageService", "getChildAll", QJsonObject{{"action", "silence"}}));
        VGetChildAllFlow* flow = registry()->getChildAllFlow();
        QSignalSpy failed(flow, &VGetChildAllFlow::getChildAllError);
        auto* gone = storage->getFolder("s-1001-friends")
                         ->addFolderFromJson(
                             folderRow("cf-gone", "s-1001-friends", "Gone", 99, "001003009"));
        flow->execute(storage->getFolder("s-1001-friends"));
        flow->execute(gone);
        flow->execute(storage->root());
        QTRY_COMPARE(calls("getChildAll"), 1);
        storage->getFolder("s-1001-friends")->removeFolder(gone);
        delete gone;
        api->abort();
        QTRY_COMPARE(failed.count(), 2);
        QCOMPARE(failed.at(0).at(0).toInt(), 2131);
        QCOMPARE(failed.at(1).at(3).value<VCloudFolder*>(), storage->root());
        QCOMPARE(flow->queueSize(), 0);
    }

    // Which children a refresh asks for, by force, childUpdateState and the versions.
    void refreshDecision_data()
    {
        QTest::addColumn<bool>("force");
        QTest::addColumn<int>("childState");
        QTest::addColumn<QString>("serverChange");
        QTest::addColumn<QString>("request");
        QTest::newRow("unchanged") << false << 3 << ""
                                   << "";
        QTest::newRow("force") << true << 3 << ""
                               << "getChildFolderAndFileList";
        QTest::newRow("nothing loaded") << false << 0 << ""
                                        << "getChildFolderAndFileList";
        QTest::newRow("folders to fetch") << false << 2 << ""
                                          << "getChildFolderList";
        QTest::newRow("files to fetch") << false << 1 << ""
                                        << "getChildFileList";
        QTest::newRow("folder version rose") << false << 3 << "folder"
                                             << "getChildFolderList";
        QTest::newRow("file version rose") << false << 3 << "file"
                                           << "getChildFileList";
        QTest::newRow("both rose") << false << 3 << "both"
                                   << "getChildFolderAndFileList";
        QTest::newRow("lower server versions") << false << 3 << "lower"
                                               << "";
    }

    void refreshDecision()
    {
        QFETCH(bool, force);
        QFETCH(int, childState);
        QFETCH(QString, serverChange);
        QFETCH(QString, request);
        VCloudStorage* storage = newStorage();
        QVERIFY(load(storage));
        VCloudFolder* mine = personalRoot(storage);
        QCOMPARE(refresh(mine, true).ok.count(), 1);
        QCOMPARE(childNames(mine), (QStringList{"Drawings", "Reports"}));
        QCOMPARE(mine->childUpdateState(), 3);
        VCloudFolder* drawings = mine->getChildFolder("cf-1001-drawings");
        const int folderVersion = mine->folderVersionNo();
        const int fileVersion = mine->fileVersionNo();
        QVERIFY(folderVersion > 0 && fileVersion > 0);
        if (serverChange == "folder" || serverChange == "both")
            addServerRows("cloudFolders",
                          {folderRow("cf-new", "s-1001-mine", "New", 99, "001001003", 0, 3)});
        if (serverChange == "file" || serverChange == "both")
            addServerRows("cloudFiles", {fileRow("cfile-new", "s-1001-mine", "new.txt", 0)});
        if (serverChange == "lower") {
            mine->setFolderVersionNo(folderVersion + 50);
            mine->setFileVersionNo(fileVersion + 50);
        }
        mine->setChildUpdateState(childState);
        emulator.clearLog();
        const RefreshRun run = refresh(mine, force);
        QCOMPARE(run.ok.count(), 1);
        QCOMPARE(run.failed.count(), 0);
        QCOMPARE(calls("getFolderList"), 1);
        QCOMPARE(childRequests(), request.isEmpty() ? QStringList() : QStringList{request});
        // Only the kinds asked for change: the known folder stays the same object.
        QCOMPARE(mine->getChildFolder("cf-1001-drawings"), drawings);
        QCOMPARE(mine->getChildFolder("cf-new") != nullptr,
                 request.contains("Folder") && serverChange != "file" && !serverChange.isEmpty());
        QCOMPARE(mine->getChildFile("cfile-new") != nullptr,
                 request.contains("File") && (serverChange == "file" || serverChange == "both"));
        if (!request.isEmpty())
            QCOMPARE(mine->childUpdateState(), 3);
        // Versions never fall.
        QVERIFY(mine->folderVersionNo() >= folderVersion);
        QVERIFY(mine->fileVersionNo() >= fileVersion);
        if (serverChange == "lower") {
            QCOMPARE(mine->folderVersionNo(), folderVersion + 50);
            QCOMPARE(mine->fileVersionNo(), fileVersion + 50);
        } else if (serverChange == "folder") {
            QCOMPARE(mine->folderVersionNo(), folderVersion + 1);
            QCOMPARE(mine->fileVersionNo(), fileVersion);
        }
    }

    // Children the server no longer lists: removed unless they are cached local uploads or
    // uploading; a known item listed here moves in.
    void refreshStale_data()
    {
        QTest::addColumn<int>("localState");
        QTest::addColumn<bool>("cached");
        QTest::addColumn<int>("itemStatus");
        QTest::addColumn<bool>("kept");
        QTest::newRow("gone on the server") << 0 << true << 0 << false;
        QTest::newRow("local only, cached") << 1 << true << 0 << true;
        QTest::newRow("local only, no copy") << 1 << false << 0 << false;
        QTest::newRow("failed upload, cached") << 2 << true << 0 << true;
        QTest::newRow("uploading") << 0 << false << 2 << true;
        QTest::newRow("hashing for an upload") << 1 << false << 6 << true;
    }

    void refreshStale()
    {
        QFETCH(int, localState);
        QFETCH(bool, cached);
        QFETCH(int, itemStatus);
        QFETCH(bool, kept);
        VCloudStorage* storage = newStorage();
        QVERIFY(load(storage));
        VCloudFolder* mine = personalRoot(storage);
        QCOMPARE(refresh(mine, true).ok.count(), 1);
        VCloudFolder* drawings = mine->getChildFolder("cf-1001-drawings");
        VCloudFolder* reports = mine->getChildFolder("cf-1001-reports");
        QCOMPARE(refresh(reports, true).ok.count(), 1);
        QVERIFY(reports->getChildFile("cfile-1001-report"));
        // The server's plan.txt sits in the wrong folder here.
        VCloudFile* plan = reports->addFileFromJson(
            fileRow("cfile-1001-plan", "cf-1001-reports", "plan.txt", 0), false);
        VCloudFile* extra = drawings->addFileFromJson(
            fileRow("f-extra", "cf-1001-drawings", "extra.txt", 0), false);
        extra->setLocalState(localState);
        extra->setItemStatus(itemStatus);
        if (cached) {
            QVERIFY(QDir().mkpath(drawings->getLocalPath()));
            QFile copy(extra->getLocalPath());
            QVERIFY(copy.open(QIODevice::WriteOnly));
            copy.write("abc");
        }
        QSignalSpy deleted(registry(), &VCloudFlow::deleteFile);
        QSignalSpy folderDeleted(registry(), &VCloudFlow::deleteFolder);
        const RefreshRun run = refresh(drawings, true);
        QCOMPARE(run.ok.count(), 1);
        QCOMPARE(plan->parentFolder(), drawings);
        QVERIFY(!reports->getChildFile("cfile-1001-plan"));
        QCOMPARE(drawings->getChildFile("cfile-1001-plan"), plan);
        QCOMPARE(deleted.count(), kept ? 0 : 1);
        if (!kept)
            QCOMPARE(deleted.first().at(0).value<VCloudFile*>(), extra);
        QCOMPARE(folderDeleted.count(), 0);
        QFile::remove(extra->getLocalPath());
    }

    // A folder the server does not know: 2063 with the reply, the cache rows go and the
    // folder is handed to the facade for removal.
    void refreshGone()
    {
        VCloudStorage* storage = newStorage();
        QVERIFY(load(storage));
        VCloudFolder* friends = storage->getFolder("s-1001-friends");
        VCloudFolder* gone = friends->addFolderFromJson(
            folderRow("cf-gone", "s-1001-friends", "Gone", 99, "001003009"));
        registry()->saveFolder(folderRow("cf-gone", "s-1001-friends", "Gone", 99, "001003009"));
        drainSaves();
        QVERIFY(cachedFolderIds().contains("cf-gone"));
        QSignalSpy deleted(registry(), &VCloudFlow::deleteFolder);
        const RefreshRun run = refresh(gone, false);
        QCOMPARE(run.ok.count(), 0);
        QCOMPARE(run.failed.count(), 1);
        QCOMPARE(run.failed.first().at(0).value<VCloudFolder*>(), gone);
        QCOMPARE(run.failed.first().at(1).toInt(), 2063);
        QCOMPARE(run.failed.first().at(2).toString(),
                 QStringLiteral("刷新目录失败，可能此目录已经被其他人删除。"));
        const QJsonObject reply =
            QJsonDocument::fromJson(run.failed.first().at(3).toString().toUtf8()).object();
        QCOMPARE(reply.value("Code").toInt(-9), 0);
        QVERIFY(reply.value("Data").toObject().value("Rows").toArray().isEmpty());
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(deleted.first().at(0).value<VCloudFolder*>(), gone);
        drainSaves();
        QVERIFY(!cachedFolderIds().contains("cf-gone"));
        QCOMPARE(calls("getChildFolderAndFileList"), 0);
    }

    // Failures: a server -1 (also on the folder's own record, which never counts as
    // gone), another server code, a network failure without retry.
    void refreshErrors_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("data");
        QTest::newRow("record -1")
            << "getFolderList" << QJsonObject{{"action", "code"}, {"code", -1}} << 2063
            << "操作失败";
        QTest::newRow("children -1")
            << "getChildFolderAndFileList" << QJsonObject{{"action", "code"}, {"code", -1}} << 2063
            << "操作失败";
        QTest::newRow("record 1025")
            << "getFolderList" << QJsonObject{{"action", "code"}, {"code", 1025}} << 1025 << "";
        QTest::newRow("network") << "getChildFolderAndFileList"
                                 << QJsonObject{{"action", "http500"}} << 401 << "网络异常";
    }

    void refreshErrors()
    {
        QFETCH(QString, method);
        QFETCH(QJsonObject, fault);
        QFETCH(int, code);
        QFETCH(QString, data);
        VCloudStorage* storage = newStorage();
        QVERIFY(load(storage));
        VCloudFolder* mine = personalRoot(storage);
        QVERIFY(emulator.setFault("StorageService", method, fault));
        QSignalSpy deleted(registry(), &VCloudFlow::deleteFolder);
        emulator.clearLog();
        const RefreshRun run = refresh(mine, true);
        QCOMPARE(run.ok.count(), 0);
        QCOMPARE(run.failed.count(), 1);
        QCOMPARE(run.failed.first().at(1).toInt(), code);
        if (!data.isEmpty())
            QCOMPARE(run.failed.first().at(3).toString(), data);
        QCOMPARE(calls(method.toLatin1().constData()), 1);
        QCOMPARE(deleted.count(), 0);
        QCOMPARE(storage->getFolder("s-1001-mine"), mine);
    }

    // 1016 on an ordinary folder: reported once, then its parent is refreshed with force.
    void refreshParentOn1016()
    {
        VCloudStorage* storage = newStorage();
        QVERIFY(load(storage));
        VCloudFolder* mine = personalRoot(storage);
        QCOMPARE(refresh(mine, true).ok.count(), 1);
        VCloudFolder* drawings = mine->getChildFolder("cf-1001-drawings");
        mine->setChildUpdateState(3);
        QVERIFY(emulator.setFault("StorageService", "getChildFolderAndFileList",
                                  QJsonObject{{"action", "code"}, {"code", 1016}, {"times", 1}}));
        emulator.clearLog();
        const RefreshRun run = refresh(drawings, true);
        QCOMPARE(run.failed.count(), 1);
        QCOMPARE(run.failed.first().at(0).value<VCloudFolder*>(), drawings);
        QCOMPARE(run.failed.first().at(1).toInt(), 1016);
        QCOMPARE(run.ok.count(), 1);
        QCOMPARE(run.ok.first().at(0).value<VCloudFolder*>(), mine);
        // The parent's refresh was forced: its children were asked for although nothing changed.
        QCOMPARE(calls("getFolderList"), 2);
        QCOMPARE(calls("getChildFolderAndFileList"), 2);
        QCOMPARE(registry()->getRefreshFolderFlow()->queueSize(), 0);
    }

    // A project folder built from the project list is looked up by type 21 and its project
    // id; another user's project goes by its share list, and the folder the owner shares
    // into the project is then refreshed as that folder.
    void refreshProjectByShareList()
    {
        host.projects =
            QJsonArray{project("p-5001", "Tower A"), project("p-5002", "Harbour Bridge Repair")};
        projectInfo("p-5002", "u-1003");
        QJsonArray folders = emulator.control("GET", "/data").value("cloudFolders").toArray();
        for (int i = 0; i < folders.size(); ++i) {
            QJsonObject f = folders.at(i).toObject();
            if (f.value("Id") == "cf-p-5002") {
                f.insert("FolderState", 1);
                folders[i] = f;
            }
        }
        QVERIFY(emulator.seed(QJsonObject{{"cloudFolders", folders}}, true));
        addServerRows("cloudShares", {QJsonObject{{"Id", "csh-p"},
                                                  {"StorageId", "s-1003"},
                                                  {"ProjectId", "p-5002"},
                                                  {"FolderId", "cf-p-5002"},
                                                  {"ShareTargetType", 3},
                                                  {"ShareTargetId", "p-5002"},
                                                  {"ShareMode", 1}}});
        VCloudStorage* storage = newStorage();
        QVERIFY(load(storage));
        VCloudFolder* harbour = storage->getProjectFolder("p-5002");
        QVERIFY(harbour);
        QCOMPARE(harbour->localState(), 1);
        emulator.clearLog();
        const RefreshRun run = refresh(harbour, false, 2);
        QCOMPARE(run.failed.count(), 0);
        QCOMPARE(run.ok.count(), 2);
        const QJsonObject first = TestEmulator::requestBody(
            emulator.requestsTo("StorageService", "getFolderList").first());
        QCOMPARE(first.value("conditions").toString(),
                 QStringLiteral("FolderType = 21 and SourceId = 'p-5002'"));
        const QJsonObject shares = TestEmulator::requestBody(
            emulator.requestsTo("StorageService", "getProjectShareFolderList").first());
        QCOMPARE(shares.value("projectId").toString(), QStringLiteral("p-5002"));
        QCOMPARE(harbour->id(), QStringLiteral("cf-p-5002"));
        QCOMPARE(harbour->folderState(), 3);
        QCOMPARE(harbour->storageId(), QStringLiteral("s-1003"));
        QCOMPARE(harbour->name(), QStringLiteral("Harbour Bridge Repair"));
        QCOMPARE(childNames(harbour), QStringList{"survey.csv"});
    }

    // A friend's share reaches the user through the friends' shares root, files and all.
    void refreshFriendShares()
    {
        VCloudStorage* storage = newStorage();
        QVERIFY(load(storage));
        VCloudFolder* friends = storage->getFolder("s-1001-friends");
        QVERIFY(friends);
        RefreshRun run = refresh(friends, true);
        QCOMPARE(run.failed.count(), 0);
        QCOMPARE(childNames(friends), QStringList{"Shared Specs"});
        VCloudFolder* shared = storage->getFolder("cf-1002-specs");
        QVERIFY(shared);
        QCOMPARE(shared->folderState(), 3);
        QCOMPARE(shared->storageId(), QStringLiteral("s-1002"));
        QCOMPARE(shared->ownerId(), QStringLiteral("u-1002"));
        run = refresh(shared, true);
        QCOMPARE(run.failed.count(), 0);
        QCOMPARE(childNames(shared), QStringList{"specs.txt"});
    }

    // A project folder that came to use the share list while its children were asked for
    // gets the share list, and the queue goes on.
    void refreshShareListMidway()
    {
        VCloudStorage* storage = newStorage();
        QVERIFY(load(storage));
        VCloudFolder* tower = storage->getProjectFolder("p-5001");
        QVERIFY(tower);
        QVERIFY(
            emulator.setFault("StorageService", "getChildFolderAndFileList",
                              QJsonObject{{"action", "delay"}, {"delayMs", 300}, {"times", 1}}));
        VRefreshFolderFlow* flow = registry()->getRefreshFolderFlow();
        QSignalSpy ok(flow, &VRefreshFolderFlow::refreshFolderSuccess);
        QSignalSpy failed(flow, &VRefreshFolderFlow::refreshFolderError);
        flow->execute(tower, false, false);
        flow->execute(personalRoot(storage), false, false);
        QTRY_COMPARE(calls("getChildFolderAndFileList"), 1);
        QCOMPARE(tower->id(), QStringLiteral("cf-p-5001"));
        // Somebody else manages it now.
        tower->setCreatePersonId("u-1002");
        QTRY_COMPARE(ok.count(), 2);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(ok.at(0).at(0).value<VCloudFolder*>(), tower);
        QCOMPARE(calls("getProjectShareFolderList"), 1);
        QCOMPARE(flow->queueSize(), 0);
    }

    // A company's department root lists its departments (those without a folder as local
    // department folders) and keeps its versions; a department folder lists its own children.
    void refreshDepartments()
    {
        VCloudStorage* company = newStorage();
        company->setId("s-c-2001");
        company->setUserId("c-2001");
        company->setStorageType(2);
        company->setState(1);
        const QJsonArray folders = emulator.control("GET", "/data").value("cloudFolders").toArray();
        auto serverRow = [&folders](const QString& id) {
            for (const QJsonValue& v : folders)
                if (v.toObject().value("Id") == id)
                    return v.toObject();
            return QJsonObject();
        };
        company->loadRoot(serverRow("s-c-2001-root"));
        VCloudFolder* data = company->root()->addFolderFromJson(serverRow("s-c-2001-company"));
        VCloudFolder* departments = data->addFolderFromJson(serverRow("s-c-2001-departments"));
        QCOMPARE(departments->sourceId(), QStringLiteral("c-2001"));
        emulator.clearLog();
        QCOMPARE(refresh(departments, false).ok.count(), 1);
        QCOMPARE(calls("getFolderList"), 0);
        QCOMPARE(calls("getCompanyFolderAll"), 1);
        QCOMPARE(childNames(departments),
                 (QStringList{"Engineering", "Site Operations", "Structures"}));
        QCOMPARE(departments->folderVersionNo(), 0);
        QCOMPARE(departments->projectGroupIds(), QStringLiteral("d-3003"));
        VCloudFolder* structures = departments->getChildFolder("d-3002");
        QVERIFY(structures);
        QCOMPARE(structures->folderType(), 22);
        QCOMPARE(structures->localState(), 1);

        // A department without a folder on the server: looked up by its department id, then
        // its list asked for all the same.
        emulator.clearLog();
        QCOMPARE(refresh(structures, false).ok.count(), 1);
        const QJsonObject lookup = TestEmulator::requestBody(
            emulator.requestsTo("StorageService", "getFolderList").first());
        QCOMPARE(lookup.value("conditions").toString(),
                 QStringLiteral("FolderType = 22 and SourceId = 'd-3002'"));
        const QJsonObject body = TestEmulator::requestBody(
            emulator.requestsTo("StorageService", "getDepartmentChildList").first());
        QCOMPARE(body.value("departmentId").toString(), QStringLiteral("d-3002"));
        QCOMPARE(body.value("companyId").toString(), QStringLiteral("c-2001"));
        QCOMPARE(body.value("storageId").toString(), QStringLiteral("s-c-2001"));

        addServerRows("cloudFiles", {QJsonObject{{"Id", "cfile-site"},
                                                 {"StorageId", "s-c-2001"},
                                                 {"FolderId", "cf-d-3003"},
                                                 {"FileName", "site.txt"},
                                                 {"FileExt", "txt"}}});
        VCloudFolder* site = departments->getChildFolder("cf-d-3003");
        QVERIFY(site);
        QCOMPARE(refresh(site, false).ok.count(), 1);
        QCOMPARE(childNames(site), QStringList{"site.txt"});
    }

    // The project root binds the user's project folders to their server folders, and hands a
    // folder whose server folder is gone back to its project record.
    void refreshProjectRoot()
    {
        projectInfo("p-5001", "u-1001");
        VCloudStorage* storage = newStorage();
        QVERIFY(load(storage));
        VCloudFolder* projects = storage->getFolderByType(4);
        VCloudFolder* tower = storage->getProjectFolder("p-5001");
        QVERIFY(projects && tower);
        QCOMPARE(tower->localState(), 1);
        QCOMPARE(refresh(projects, true).ok.count(), 1);
        QCOMPARE(tower->id(), QStringLiteral("cf-p-5001"));
        QCOMPARE(tower->name(), QStringLiteral("Tower A"));
        QCOMPARE(tower->localState(), 0);
        QCOMPARE(projects->childUpdateState(), 0);
        drainSaves();
        QVERIFY(cachedFolderIds().contains("cf-p-5001"));

        QJsonArray kept;
        for (const QJsonValue& v :
             emulator.control("GET", "/data").value("cloudFolders").toArray()) {
            if (v.toObject().value("Id") != "cf-p-5001")
                kept.append(v);
        }
        QVERIFY(emulator.seed(QJsonObject{{"cloudFolders", kept}}, true));
        QCOMPARE(refresh(projects, true).ok.count(), 1);
        QCOMPARE(storage->getProjectFolder("p-5001"), tower);
        QCOMPARE(tower->id(), QStringLiteral("p-5001"));
        QCOMPARE(tower->localState(), 1);
        drainSaves();
        QVERIFY(!cachedFolderIds().contains("cf-p-5001"));
    }

    // A file with a local copy is handed on with the server's row instead of being refilled.
    void refreshCachedFile()
    {
        VCloudStorage* storage = newStorage();
        QVERIFY(load(storage));
        VCloudFolder* mine = personalRoot(storage);
        QCOMPARE(refresh(mine, true).ok.count(), 1);
        VCloudFolder* drawings = mine->getChildFolder("cf-1001-drawings");
        QCOMPARE(refresh(drawings, true).ok.count(), 1);
        VCloudFile* plan = drawings->getChildFile("cfile-1001-plan");
        QVERIFY(plan);
        QVERIFY(QDir().mkpath(drawings->getLocalPath()));
        QFile copy(plan->getLocalPath());
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write("local");
        copy.close();
        QSignalSpy local(registry()->getRefreshFolderFlow(), &VRefreshFolderFlow::refreshLocalFile);
        QCOMPARE(refresh(drawings, true).ok.count(), 1);
        QCOMPARE(local.count(), 1);
        QCOMPARE(local.first().at(0).value<VCloudFile*>(), plan);
        QCOMPARE(local.first().at(1).toJsonObject().value("Id").toString(),
                 QStringLiteral("cfile-1001-plan"));
        QDir(drawings->getLocalPath()).removeRecursively();
    }

    // A cancellation ends every queued refresh with one 2063 each.
    void refreshCancelled()
    {
        VCloudStorage* storage = newStorage();
        QVERIFY(load(storage));
        QVERIFY(emulator.setFault("StorageService", "getFolderList",
                                  QJsonObject{{"action", "silence"}}));
        VRefreshFolderFlow* flow = registry()->getRefreshFolderFlow();
        QSignalSpy failed(flow, &VRefreshFolderFlow::refreshFolderError);
        const QList<VCloudFolder*> folders{personalRoot(storage),
                                           storage->getFolder("s-1001-friends"), storage->root()};
        for (VCloudFolder* folder : folders)
            flow->execute(folder, false, false);
        QTRY_COMPARE(calls("getFolderList"), 2);
        api->abort();
        QTRY_COMPARE(failed.count(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(failed.at(i).at(0).value<VCloudFolder*>(), folders.at(i));
            QCOMPARE(failed.at(i).at(1).toInt(), 2063);
            QCOMPARE(failed.at(i).at(3).toString(), QStringLiteral("操作失败"));
        }
        QCOMPARE(flow->queueSize(), 0);
        QCOMPARE(flow->state(), 1);
    }

    // A catalogue that cannot be read is asked for once more, then the server's tree is
    // taken. Last: the cache file is left without its folder table.
    void unreadableCatalogue()
    {
        QVERIFY(load(newStorage()));
        drainSaves();
        {
            QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "raw");
            raw.setDatabaseName(QDir::homePath() +
                                QStringLiteral("/.cloud/user%1/.CloudData.db").arg(dbSerial));
            QVERIFY(raw.open());
            QVERIFY(QSqlQuery(raw).exec("drop table tb_Folder"));
            raw.close();
        }
        QSqlDatabase::removeDatabase("raw");
        emulator.clearLog();
        VCloudStorage* storage = newStorage();
        QVERIFY(load(storage));
        QCOMPARE(calls("getStorage"), 2);
        QCOMPARE(calls("getFolderList"), 1);
        QVERIFY(storage->getFolder("s-1001-friends"));
    }
};

QTEST_MAIN(TstCloudFlows)
#include "tst_cloudflows.moc"
