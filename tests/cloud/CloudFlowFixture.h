#pragma once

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
#include "MessageLog.h"
#include "ProgramSetup.h"
#include "SaveData.h"
#include "TestEmulator.h"
#include "VCloudAPIService.h"
#include "VCloudFile.h"
#include "VCloudFlow.h"
#include "VCloudFolder.h"
#include "VCloudHost.h"
#include "VCloudLocalDBService.h"
#include "VCloudShareInfo.h"
#include "VCloudStorage.h"
#include "VCloudUser.h"
#include "VGetChildAllFlow.h"
#include "VGetFolderShareInfoFlow.h"
#include "VGetFolderShareModeFlow.h"
#include "VLoadStorageFlow.h"
#include "VProjectInfo.h"
#include "VRefreshFolderFlow.h"
#include "VSetFolderShareInfoFlow.h"
#include "VTolvaneAgent.h"

// What the cloud flow tests share: the emulator, a signed-in cloud user with
// its cache, the bridge's project list, and the steps of loads and refreshes.

inline const char* kSchema = ":/qml/entitycass/CloudEntities.json";
inline const char* kUpgrade = ":/qml/entitycass/upgrade/";

// The facade side the bridge asks: only the project list matters here.
class ProjectHost : public VCloudHost
{
public:
    ProjectHost() { VCloudHost::setInstance(this); }
    ~ProjectHost() override { VCloudHost::setInstance(nullptr); }
    VProjectInfo* cloudProject(const QString& id) override { return infos.value(id, nullptr); }
    VCompanyInfo* cloudCompany(const QString&) override { return nullptr; }
    VPeerInfo* cloudPeer(const QString&) override { return nullptr; }
    void refreshProjectGroups(VProjectInfo*) override {}
    QJsonObject projectListData() override { return QJsonObject{{"Rows", projects}}; }
    QString tolvaneCloudFileUrl() override { return cloudFileUrl; }
    void closeImage() override {}
    void prePicError() override {}
    void nextPicError() override {}
    void prePicSuccess(int, QString, QString, QString, QString, bool) override {}
    void nextPicSuccess(int, QString, QString, QString, QString, bool) override {}

    QJsonArray projects;
    // Where the service keeps cloud files (previews included).
    QString cloudFileUrl;
    // The projects the bridge knows as objects (project data, member types).
    QHash<QString, VProjectInfo*> infos;
};

inline QJsonObject project(const QString& id, const QString& name, int memberType = 1,
                           const QString& modules = QString())
{
    return QJsonObject{{"Id", id},
                       {"Name", name},
                       {"Attention", 1},
                       {"MemberType", memberType},
                       {"PlatformModule", modules},
                       {"CreatePersonId", "u-1001"},
                       {"CreateDate", "2026-12-01 09:00:00"}};
}

inline QJsonObject folderRow(const QString& id, const QString& parentId, const QString& name,
                             int type, const QString& levelCode, int folderState = 0,
                             int rootType = 7)
{
    return QJsonObject{{"Id", id},
                       {"StorageId", "s-1001"},
                       {"ParentId", parentId},
                       {"FolderName", name},
                       {"FolderType", type},
                       {"FolderState", folderState},
                       {"RootType", rootType},
                       {"VersionNo", 1},
                       {"LevelCode", levelCode},
                       {"SourceId", ""},
                       {"CreatePersonId", "u-1001"},
                       {"CreateDate", "2026-12-01 09:00:00"},
                       {"LastModifyDate", "2026-12-01 09:00:00"},
                       {"LastModifyPersonId", "u-1001"},
                       {"RecordState", 4}};
}

inline QJsonObject fileRow(const QString& id, const QString& folderId, const QString& name,
                           int localState)
{
    return QJsonObject{{"Id", id},         {"StorageId", "s-1001"},    {"FolderId", folderId},
                       {"FileName", name}, {"FileExt", "txt"},         {"FileSize", 3},
                       {"VersionNo", 1},   {"LocalState", localState}, {"RecordState", 4}};
}

inline QStringList childNames(VCloudFolder* folder)
{
    QStringList names;
    if (!folder)
        return names;
    for (VCloudItem* child : folder->childList())
        names << child->name();
    return names;
}

class CloudFlowFixture : public QObject
{
protected:
    TestEmulator emulator;
    QTemporaryDir dir;
    QTemporaryDir cache;
    QSettings* settings = nullptr;
    ProjectHost host;
    VCloudUser* user = nullptr;
    VCloudAPIService* api = nullptr;
    VCloudLocalDBService* db = nullptr;
    VTolvaneAgent* agent = nullptr;
    int dbSerial = 0;
    QList<QPointer<VCloudStorage>> storages;

    VCloudFlow* registry() { return VCloudFlow::instance(); }
    int calls(const char* method) { return emulator.requestsTo("StorageService", method).size(); }

    VCloudStorage* newStorage()
    {
        auto* storage = new VCloudStorage(this);
        storages << storage;
        storage->setup(user, agent);
        storage->setCacheRoot(cache.path());
        return storage;
    }

    // Runs a load to its end; true on success.
    bool load(VCloudStorage* storage, QList<QVariantList>* errors = nullptr)
    {
        VLoadStorageFlow* flow = registry()->getLoadStorageFlow();
        QSignalSpy ok(flow, &VLoadStorageFlow::loadStorageSuccess);
        QSignalSpy failed(flow, &VLoadStorageFlow::loadStorageError);
        flow->execute(storage);
        for (int i = 0; i < 100 && ok.isEmpty() && failed.isEmpty(); ++i)
            ok.wait(50);
        // Errors of single folders do not end the load.
        for (int i = 0; i < 4 && ok.isEmpty(); ++i)
            ok.wait(50);
        if (errors)
            *errors = failed;
        return !ok.isEmpty();
    }

    // Waits until the save thread has written everything asked so far.
    void drainSaves()
    {
        // The queue keeps its order: once this row is written, so is everything before it.
        QSignalSpy saved(registry(), &VCloudFlow::saveFinished);
        registry()->saveFile(fileRow("drain", "drain", "drain", 0));
        auto drained = [&saved] {
            for (const QVariantList& s : saved) {
                if (s.at(0).value<SaveData>().data.value("Id") == "drain")
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(drained(), 30000);
    }

    QStringList cachedFolderIds()
    {
        QStringList ids;
        for (const QJsonValue& v : db->loadCatalogs("s-1001").value("Rows").toArray())
            ids << v.toObject().value("Id").toString();
        return ids;
    }

    void setUpCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY(cache.isValid());
        // Cache files of an earlier run.
        QDir(QDir::homePath() + QStringLiteral("/.cloud")).removeRecursively();
        qRegisterMetaType<VCloudFolder*>("VCloudFolder*");
        QVERIFY2(emulator.start("demo.json"), qPrintable(emulator.lastError()));
        settings = ProgramSetup::useSettingsIn(dir, this);
        MessageLog::install();
        db = new VCloudLocalDBService(this);
        db->setup(QStringLiteral("LocalCloud"), QString::fromLatin1(kSchema),
                  QString::fromLatin1(kUpgrade));
    }

    void tearDownCase()
    {
        VCloudFlow::destroyInstance();
        MessageLog::uninstall();
    }

    void setUp()
    {
        ProgramSetup::pointAt(settings, emulator);
        emulator.clearFaults();
        QVERIFY(emulator.seedFile("demo.json"));
        emulator.clearLog();
        user = new VCloudUser(this);
        user->setId("u-1001");
        user->setAccount("alice");
        user->setToken(emulator.openSession("u-1001"));
        api = new VCloudAPIService(this);
        api->setUser(user, emulator.serviceUrl());
        agent = new VTolvaneAgent(this);
        db->close();
        QVERIFY(db->open(QStringLiteral("user%1").arg(++dbSerial)));
        registry()->init(user, api, db, agent);
        registry()->getLoadStorageFlow()->setRequestTimeout(3000);
        host.projects = QJsonArray{project("p-5001", "Tower A")};
    }

    void tearDown()
    {
        drainSaves();
        // The storages hold the user and the agent: they go first.
        for (const QPointer<VCloudStorage>& storage : qAsConst(storages))
            delete storage.data();
        storages.clear();
        delete api;
        delete agent;
        delete user;
    }

    // A refresh run to its end: the folder's successes and errors.
    struct RefreshRun
    {
        QList<QVariantList> ok;
        QList<QVariantList> failed;
    };
    RefreshRun refresh(VCloudFolder* folder, bool force, int outcomes = 1)
    {
        VRefreshFolderFlow* flow = registry()->getRefreshFolderFlow();
        QSignalSpy ok(flow, &VRefreshFolderFlow::refreshFolderSuccess);
        QSignalSpy failed(flow, &VRefreshFolderFlow::refreshFolderError);
        flow->execute(folder, force, false);
        for (int i = 0; i < 100 && ok.count() + failed.count() < outcomes; ++i)
            ok.wait(50);
        for (int i = 0; i < 100 && flow->queueSize() > 0; ++i)
            ok.wait(20);
        return {ok, failed};
    }

    // Adds rows to a collection of the emulator's data.
    void addServerRows(const char* collection, const QList<QJsonObject>& rows)
    {
        QJsonArray list = emulator.control("GET", "/data").value(collection).toArray();
        for (const QJsonObject& row : rows)
            list.append(row);
        QVERIFY(emulator.seed(QJsonObject{{collection, list}}, true));
    }

    QStringList childRequests()
    {
        QStringList sent;
        for (const char* method :
             {"getChildFolderAndFileList", "getChildFolderList", "getChildFileList"}) {
            if (calls(method) > 0)
                sent << QString::fromLatin1(method);
        }
        return sent;
    }

    // The demo's personal root, which the load does not place.
    VCloudFolder* personalRoot(VCloudStorage* storage)
    {
        if (VCloudFolder* mine = storage->getFolder("s-1001-mine"))
            return mine;
        return storage->root()->addFolderFromJson(
            folderRow("s-1001-mine", "s-1001-root", "我的文件", 3, "001001", 0, 3));
    }

    VProjectInfo* projectInfo(const QString& id, const QString& manager)
    {
        auto* info = new VProjectInfo(this);
        info->setId(id);
        info->setName(id);
        info->setManagerUserId(manager);
        info->setMemberType(1);
        host.infos.insert(id, info);
        return info;
    }
};
