// The whole program signed in as alice against the emulator. The service
// forgets every sign-in, with the connections kept (the cloud drive's request
// is the first to meet it) or by a restart on its port; the program signs in
// again by itself, with no error box, and then its cloud drive opens, lists a
// folder, uploads a file and downloads one, every request with the new
// session's token (read from the emulator's request log).

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "TestEmulator.h"
#include "TestTime.h"
#include "VChatSdk.h"
#include "VCloudApp.h"
#include "VCloudFile.h"
#include "VCloudFolder.h"
#include "VCloudStorage.h"
#include "VCloudSystem.h"
#include "VCloudUser.h"
#include "VReConnectDeamon.h"
#include "VTolVaneApp.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "WholeProgram.h"
#include "libtim.h"

namespace {
const int kWaitMs = 30000;
}

class TstReLoginCloud : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cloudAfterReLogin_data();
    void cloudAfterReLogin();

private:
    QObject* root() const { return WholeProgram::root(m_engine); }
    VTolVaneApp* app() const { return VTolVaneApp::instance(); }
    VTolVaneUser* user() const { return app()->user(); }
    VTolVaneService* facade() const { return app()->service(); }
    VCloudSystem* cloud() const { return app()->cloudApp()->cloudSystem(); }
    VCloudStorage* storage() const { return app()->cloudApp()->storage(); }
    bool control(const QString& path);
    void restartService();
    // Every request logged carries the token (or none), never the earlier one;
    // the number that carried one.
    int checkTokens(const QString& token, const QString& earlier);

    TestEmulator m_emu;
    QQmlApplicationEngine* m_engine = nullptr;
    QTemporaryDir m_local;
};

void TstReLoginCloud::initTestCase()
{
    QVERIFY(m_local.isValid());
    QVERIFY2(m_emu.start(QStringLiteral("demo.json")), qPrintable(m_emu.lastError()));
    QString error;
    m_engine = WholeProgram::startSignedIn(m_emu, this, QStringLiteral("alice"),
                                           QStringLiteral("alice123"), kWaitMs, &error);
    QVERIFY2(m_engine, qPrintable(error));
    // Pauses the test must get past.
    facade()->reConnectDeamon()->setRetryPause(50);
    TIMSetReconnectDelay(20, 100);
    QTRY_COMPARE_WITH_TIMEOUT(facade()->appState(), int(VTolVaneService::AppListsLoaded), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(storage()->state(), 1, kWaitMs);
    QCOMPARE(app()->cloudApp()->user()->token(), user()->getToken());
}

bool TstReLoginCloud::control(const QString& path)
{
    bool ok = false;
    m_emu.control("POST", path, QJsonObject(), &ok);
    return ok;
}

// The service's process ends and starts again on its port with the demo data.
void TstReLoginCloud::restartService()
{
    const int port = m_emu.port();
    m_emu.stop();
    QVERIFY2(m_emu.start(QStringLiteral("demo.json"), scaledMs(15000), port),
             qPrintable(m_emu.lastError()));
    QCOMPARE(m_emu.port(), port);
}

int TstReLoginCloud::checkTokens(const QString& token, const QString& earlier)
{
    int guarded = 0;
    for (const QJsonValue& entry : m_emu.requestLog()) {
        const QString sent = TestEmulator::requestBody(entry).value("token").toString();
        const QString path = entry.toObject().value("path").toString();
        if (sent.isEmpty())
            continue;
        if (sent == earlier || sent != token) {
            qWarning().noquote() << "a request with another token:" << path;
            return -1;
        }
        ++guarded;
    }
    return guarded;
}

void TstReLoginCloud::cloudAfterReLogin_data()
{
    QTest::addColumn<bool>("restart");
    QTest::addColumn<QString>("folderId");
    QTest::addColumn<QString>("fileId");
    QTest::newRow("sessions dropped, connections kept")
        << false << "cf-1001-drawings" << "cfile-1001-plan";
    // Last: the emulator is another process afterwards.
    QTest::newRow("service restarted on its port")
        << true << "cf-1001-reports" << "cfile-1001-report";
}

void TstReLoginCloud::cloudAfterReLogin()
{
    QFETCH(bool, restart);
    QFETCH(QString, folderId);
    QFETCH(QString, fileId);
    const QString earlier = user()->getToken();
    QVERIFY(!earlier.isEmpty());

    // No error box at any point: a forgotten token leads to the re-login.
    QSignalSpy cloudErrors(cloud(), &VCloudSystem::errorOccurred);
    QSignalSpy facadeErrors(facade(), &VTolVaneService::errorOccurred);
    if (restart) {
        restartService();
    } else {
        QVERIFY(control(QStringLiteral("/sessions/drop")));
        // The cloud drive's request is the first to meet the forgotten token.
        m_emu.clearLog();
        cloud()->getFileLocation(QStringLiteral("s-1001"), fileId);
        QTRY_VERIFY_WITH_TIMEOUT(!m_emu.requestsTo("StorageService", "getFileLocation").isEmpty(),
                                 kWaitMs);
    }
    QTRY_VERIFY_WITH_TIMEOUT(user()->getToken() != earlier && user()->isOnline() &&
                                 VChatSdk::instance()->isConnected(),
                             scaledMs(kWaitMs));
    QCOMPARE(user()->loginStatus(), VTolVaneUser::LoginFinished);
    const QString token = user()->getToken();
    QCOMPARE(app()->cloudApp()->user()->token(), token);
    // The desktop presence is announced again on the push channel.
    QTRY_VERIFY_WITH_TIMEOUT(
        m_emu.pushLog().value("registered").toArray().contains(QJsonValue("u-1001")), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(facade()->listLoadingCount() == 0, kWaitMs);
    m_emu.clearLog();

    // 资料管理 as the user opens it.
    QVariant window;
    QVERIFY(QMetaObject::invokeMethod(root(), "showCloudMainWindow", Q_RETURN_ARG(QVariant, window),
                                      Q_ARG(QVariant, QString())));
    QVERIFY(window.value<QObject*>());

    // A folder listed.
    QSignalSpy located(cloud(), &VCloudSystem::getFileLocationSuccess);
    cloud()->getFileLocation(QStringLiteral("s-1001"), fileId);
    QTRY_COMPARE_WITH_TIMEOUT(located.count(), 1, kWaitMs);
    VCloudFolder* folder = storage()->getFolder(folderId);
    QVERIFY(folder);
    QSignalSpy refreshed(cloud(), &VCloudSystem::refreshFolderSuccess);
    cloud()->refreshFolder(folder, true);
    QTRY_VERIFY_WITH_TIMEOUT(refreshed.count() > 0, kWaitMs);

    // A file uploaded into it.
    const QString path =
        m_local.filePath(QStringLiteral("after-%1.txt").arg(restart ? "restart" : "drop"));
    {
        QFile local(path);
        QVERIFY(local.open(QIODevice::WriteOnly));
        local.write("written after the re-login\n");
    }
    VCloudFile* uploaded = cloud()->uploadFile(folder, path);
    QVERIFY(uploaded);
    QTRY_COMPARE_WITH_TIMEOUT(uploaded->localState(), 0, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(cloud()->uploadingFileCount(), 0, kWaitMs);
    QVERIFY(!m_emu.control("GET", "/objectstore/log").value("entries").toArray().isEmpty());

    // And one downloaded from it.
    VCloudFile* file = folder->getChildFile(fileId);
    QVERIFY(file);
    QSignalSpy downloaded(file, &VCloudFile::downloadFinished);
    cloud()->downloadFile(file);
    QTRY_COMPARE_WITH_TIMEOUT(downloaded.count(), 1, kWaitMs);
    QVERIFY(QFileInfo(file->getLocalPath()).size() > 0);

    for (const char* method : {"getFileLocation", "prepareUploadFileList",
                               "prepareDownloadFileList"})
        QVERIFY2(!m_emu.requestsTo("StorageService", method).isEmpty(), method);
    QVERIFY(checkTokens(token, earlier) > 0);
    QCOMPARE(cloudErrors.count(), 0);
    QCOMPARE(facadeErrors.count(), 0);
    QMetaObject::invokeMethod(root(), "closeCloudMainWindow");
}

QTEST_MAIN(TstReLoginCloud)
#include "tst_relogincloud.moc"
