#include <QDir>
#include <QJsonArray>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "ProgramSetup.h"
#include "TestEmulator.h"
#include "VCloudApp.h"
#include "VCloudFile.h"
#include "VCloudFlow.h"
#include "VCloudFolder.h"
#include "VCloudStorage.h"
#include "VCloudSystem.h"
#include "VGetCompanyStorageFlow.h"
#include "VGetFileSharePathByUserIdFlow.h"

// The cloud facade's queries against the emulator: locations, company storages, share
// paths, the offline report and what a sign-out clears.
class TstCloudQueries : public QObject
{
    Q_OBJECT

    TestEmulator emulator;
    QTemporaryDir dir;
    QTemporaryDir cache;
    QSettings* settings = nullptr;
    VCloudApp* app = nullptr;

    VCloudSystem* cloud() { return app->cloudSystem(); }
    int calls(const char* method) { return emulator.requestsTo("StorageService", method).size(); }

    bool signIn()
    {
        QSignalSpy loaded(cloud(), &VCloudSystem::storageLoaded);
        app->init(emulator.serviceUrl(),
                  QJsonObject{{"Id", "u-1001"},
                              {"Token", emulator.openSession("u-1001")},
                              {"Account", "alice"},
                              {"NickName", "Alice Berg"}},
                  1.0);
        if (!loaded.wait(10000))
            return false;
        app->storage()->setCacheRoot(cache.path());
        return true;
    }

    VCloudStorage* loadCompany()
    {
        QSignalSpy ok(VCloudFlow::instance()->getCompanyStorageFlow(),
                      &VGetCompanyStorageFlow::getCompanyStorageSuccess);
        cloud()->getCompanyStorage("c-2001", "Northbridge Construction");
        if (!ok.wait(5000))
            return nullptr;
        return cloud()->getCompantyCloudStorage("c-2001");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid() && cache.isValid());
        QVERIFY2(emulator.start("demo.json"), qPrintable(emulator.lastError()));
        settings = ProgramSetup::useSettingsIn(dir, this);
        ProgramSetup::pointAt(settings, emulator);
        qRegisterMetaType<VCloudFolder*>("VCloudFolder*");
    }

    void init()
    {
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
        QVERIFY(!own->getFolder("cf-1001-drawings"));
        QSignalSpy found(cloud(), &VCloudSystem::getFileLocationSuccess);
        cloud()->getFileLocation("s-1001", "cfile-1001-plan");
        QTRY_COMPARE(found.count(), 1);
        VCloudFolder* drawings = own->getFolder("cf-1001-drawings");
        QVERIFY(drawings);
        QCOMPARE(drawings->parentFolder(), own->getFolder("s-1001-mine"));
        QVERIFY(drawings->getChildFile("cfile-1001-plan"));

        QSignalSpy folderFailed(cloud(), &VCloudSystem::getFolderLocationError);
        QSignalSpy errors(cloud(), &VCloudSystem::errorOccurred);
        cloud()->getFolderLocation("s-c-2001", "cf-d-3003", "c-2001");
        QTRY_COMPARE(folderFailed.count(), 1);
        QCOMPARE(errors.last().at(2).toString(), QStringLiteral("无法找到公司信息"));

        VCloudStorage* company = loadCompany();
        QVERIFY(company);
        QSignalSpy folderFound(cloud(), &VCloudSystem::getFolderLocationSuccess);
        cloud()->getFolderLocation("s-c-2001", "cf-d-3003", "c-2001");
        QTRY_COMPARE(folderFound.count(), 1);
        VCloudFolder* site = company->getFolder("cf-d-3003");
        QVERIFY(site);
        QCOMPARE(site->parentFolder(), company->getFolderByType(6));
    }

    // A company storage is asked for once however often the view asks; a cancelled load
    // drops it without a word; a sign-out clears the company storages.
    void companyStorages()
    {
        QVERIFY(emulator.setFault("StorageService", "getCompanyStorage",
                                  QJsonObject{{"action", "silence"}}));
        cloud()->getCompanyStorage("c-2001");
        cloud()->getCompanyStorage("c-2001");
        QTRY_COMPARE(calls("getCompanyStorage"), 1);
        QVERIFY(cloud()->getCompantyCloudStorage("c-2001"));
        QSignalSpy errors(cloud(), &VCloudSystem::errorOccurred);
        cloud()->abort();
        QTRY_VERIFY(!cloud()->getCompantyCloudStorage("c-2001"));
        QCOMPARE(errors.count(), 0);

        emulator.clearFaults();
        QVERIFY(loadCompany());
        cloud()->onLogout();
        QVERIFY(cloud()->companyStorages()->isEmpty());
        QVERIFY(!cloud()->getCompantyCloudStorage("c-2001"));
    }

    // While offline, operations only report 2032.
    void offline()
    {
        cloud()->onConnectServerState(false);
        QSignalSpy errors(cloud(), &VCloudSystem::errorOccurred);
        emulator.clearLog();
        cloud()->refreshFolder(app->storage()->root(), true);
        cloud()->getFolderLocation("s-1001", "cf-1001-drawings");
        cloud()->getCompanyStorage("c-2001");
        QCOMPARE(errors.count(), 3);
        for (const QVariantList& e : errors)
            QCOMPARE(e.at(1).toInt(), 2032);
        QTest::qWait(100);
        QCOMPARE(calls("getFolderList") + calls("getFolderLocation") + calls("getCompanyStorage"),
                 0);
        cloud()->onConnectServerState(true);
    }

    // A share path is checked element by element under the local folder: ".." or an
    // absolute path is refused with the flow's failure text and no folder is made.
    void sharePaths_data()
    {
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
        const QJsonObject reply{{"Code", 0}, {"Data", path}, {"Error", ""}};
        QVERIFY(emulator.setFault("StorageService", "getFileSharePathByUserId",
                                  QJsonObject{{"action", "reply"}, {"reply", reply}}));
        QTemporaryDir base;
        auto* file = new VCloudFile(nullptr, nullptr);
        QPointer<VCloudFile> guard(file);
        QSignalSpy ok(file, &VCloudFile::getLocalPathSuccess);
        QSignalSpy failed(file, &VCloudFile::getLocalPathError);
        VCloudFlow::instance()->getFileSharePathByUserIdFlow()->execute(
            "s-1003", "cfile-p-5002-survey", "u-1001", "", file, base.path());
        QTRY_COMPARE(ok.count() + failed.count(), 1);
        if (accepted) {
            QCOMPARE(ok.first().at(0).toString(),
                     base.path() + "/Harbour Bridge Repair/Survey/survey.csv");
            QVERIFY(QDir(base.path() + "/Harbour Bridge Repair/Survey").exists());
            QCOMPARE(file->localDir(), base.path() + "/Harbour Bridge Repair/Survey");
            delete file;
            return;
        }
        QCOMPARE(failed.first().at(1).toString(), QStringLiteral("获取用户文件浏览路径失败"));
        QCOMPARE(QDir(base.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 0);
        QVERIFY(!QFileInfo::exists(QDir(base.path()).filePath("../escape.csv")));
        // The file was made for this download only.
        QTRY_VERIFY(!guard);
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

QTEST_MAIN(TstCloudQueries)
#include "tst_cloudqueries.moc"
