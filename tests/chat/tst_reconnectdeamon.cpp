// The re-login series against a private emulator: its REST sign-in with
// faults, and the instant-messaging gateway for the SDK stage.

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "MessageLog.h"
#include "ProgramSetup.h"
#include "TestEmulator.h"
#include "VChatSdk.h"
#include "VHttpJsonListener.h"
#include "VNetworkDBService.h"
#include "VReConnectDeamon.h"
#include "VTolVaneUser.h"

class TestReConnectDeamon : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void failsThenAccepts();
    void reConnectWhileRunningChangesNothing();
    void silentServerStartsNewAttempts();
    void refusedPasswordBacksOffAndStops();
    void stopWhilePendingDropsLateAnswer();
    void sdkErrorPausesAndRetries();

private:
    int loginRequests() { return emulator.requestsTo("UserService", "loginByAccount_2").size(); }
    VReConnectDeamon* makeDeamon(int attemptTimeout = 400);

    TestEmulator emulator;
    QTemporaryDir dir;
    QSettings* settings = nullptr;
    VChatSdk* sdk = nullptr;
    VTolVaneUser* user = nullptr;
    VNetworkDBService* service = nullptr;
    VReConnectDeamon* deamon = nullptr;
};

void TestReConnectDeamon::initTestCase()
{
    QVERIFY2(emulator.start("demo.json"), qPrintable(emulator.lastError()));
    settings = ProgramSetup::useSettingsIn(dir, this);
    settings->setValue("defaultServiceUrl", emulator.serviceUrl());
    sdk = VChatSdk::instance();
    QVERIFY(ProgramSetup::initChatSdk(sdk, dir.filePath("chat"), emulator.gatewayUrl()));
    MessageLog::install();
}

void TestReConnectDeamon::cleanupTestCase()
{
    MessageLog::uninstall();
    if (sdk->isLogin())
        sdk->logout(nullptr);
    sdk->uninit();
}

void TestReConnectDeamon::init()
{
    emulator.clearFaults();
    emulator.clearLog();
    MessageLog::clear();
    user = new VTolVaneUser(this);
    user->setUserAccount("bob");
    user->setUserPassword("bob123");
    user->setAreaCode("86");
    service = new VNetworkDBService;
    service->setServer(user, "1.3.9.342");
}

void TestReConnectDeamon::cleanup()
{
    delete deamon;
    deamon = nullptr;
    delete service;
    service = nullptr;
    delete user;
    user = nullptr;
    if (sdk->isLogin())
        sdk->logout(nullptr);
    QTRY_VERIFY(!sdk->isLogin());
}

VReConnectDeamon* TestReConnectDeamon::makeDeamon(int attemptTimeout)
{
    deamon = new VReConnectDeamon(user, sdk, service);
    deamon->setAttemptTimeout(attemptTimeout);
    deamon->setRetryPause(40);
    return deamon;
}

// Two refused attempts, then the emulator accepts: one success, the user
// refilled from the new sign-in, the SDK signed in, and the series over.
void TestReConnectDeamon::failsThenAccepts()
{
    QVERIFY(emulator.setFault("UserService", "loginByAccount_2",
                              {{"action", "code"}, {"code", -1}, {"times", 2}}));
    // Counts requests: no attempt may time out on a loaded machine.
    makeDeamon(10000);
    QSignalSpy success(deamon, &VReConnectDeamon::reConnectSuccess);
    deamon->onReConnect();
    QVERIFY(deamon->isRunning());
    QVERIFY(success.wait(30000));
    QCOMPARE(success.count(), 1);
    QCOMPARE(loginRequests(), 3);
    QVERIFY(!deamon->isRunning());
    QVERIFY(!user->getToken().isEmpty());
    QVERIFY(sdk->isLogin());
    QVERIFY(!sdk->loginUser().isEmpty());
    // The password and the signature never reach the log.
    const QString log = MessageLog::text();
    QVERIFY(log.contains("VReConnectDeamon::onInnerLoginError"));
    QVERIFY(!log.contains("bob123"));
    QVERIFY(!log.contains(sdk->userSig()));

    // After success a new reConnect starts a fresh series; the signed-in SDK
    // is logged out first.
    deamon->onReConnect();
    QVERIFY(deamon->isRunning());
    QVERIFY(!sdk->isLogin());
    QVERIFY(success.wait(30000));
    QCOMPARE(loginRequests(), 4);
}

void TestReConnectDeamon::reConnectWhileRunningChangesNothing()
{
    QVERIFY(emulator.setFault("UserService", "loginByAccount_2",
                              {{"action", "delay"}, {"delayMs", 200}, {"times", 1}}));
    makeDeamon();
    QSignalSpy success(deamon, &VReConnectDeamon::reConnectSuccess);
    deamon->onReConnect();
    deamon->onReConnect();
    QVERIFY(success.wait(30000));
    QTest::qWait(100);
    QCOMPARE(loginRequests(), 1);
    QCOMPARE(success.count(), 1);
}

// No answer: a new attempt every attempt time-out.
void TestReConnectDeamon::silentServerStartsNewAttempts()
{
    QVERIFY(emulator.setFault("UserService", "loginByAccount_2", {{"action", "silence"}}));
    makeDeamon();
    deamon->setAttemptTimeout(100);
    QSignalSpy success(deamon, &VReConnectDeamon::reConnectSuccess);
    deamon->onReConnect();
    QTRY_VERIFY_WITH_TIMEOUT(loginRequests() >= 3, 30000);
    QCOMPARE(success.count(), 0);
    deamon->stopReConnect();
    emulator.clearFaults();
}

// A wrong password: longer pauses, then the series stops and stays stopped
// until the password changes.
void TestReConnectDeamon::refusedPasswordBacksOffAndStops()
{
    user->setUserPassword("wrong");
    makeDeamon();
    deamon->setRetryPause(50);
    deamon->setCredentialRefusals(3);
    QSignalSpy success(deamon, &VReConnectDeamon::reConnectSuccess);
    QSignalSpy refused(deamon, &VReConnectDeamon::reConnectRefused);
    QElapsedTimer clock;
    clock.start();
    deamon->onReConnect();
    QTRY_VERIFY_WITH_TIMEOUT(!deamon->isRunning(), 30000);
    // Pauses of 100 and 200 ms between the three refused attempts.
    QVERIFY(clock.elapsed() >= 280);
    QCOMPARE(loginRequests(), 3);
    QVERIFY(deamon->isCredentialRefused());
    QCOMPARE(refused.count(), 1);
    QCOMPARE(refused.at(0).at(0).toInt(), int(VReConnectDeamon::CredentialRefusedCode));
    QTest::qWait(400);
    QCOMPARE(loginRequests(), 3);

    // The server watcher's next heartbeat does not restart it.
    deamon->onReConnect();
    QVERIFY(!deamon->isRunning());
    QCOMPARE(loginRequests(), 3);

    user->setUserPassword("bob123");
    QVERIFY(!deamon->isCredentialRefused());
    deamon->onReConnect();
    QVERIFY(success.wait(30000));
    QCOMPARE(loginRequests(), 4);
    QCOMPARE(refused.count(), 1);

    // By default the first refusal ends the series.
    deamon->setCredentialRefusals(VReConnectDeamon::DefaultCredentialRefusals);
    user->setUserPassword("wrong again");
    deamon->onReConnect();
    QTRY_COMPARE_WITH_TIMEOUT(refused.count(), 2, 30000);
    QVERIFY(!deamon->isRunning());
    QCOMPARE(loginRequests(), 5);
}

// A sign-out during the REST stage: the late answer schedules nothing.
void TestReConnectDeamon::stopWhilePendingDropsLateAnswer()
{
    QVERIFY(emulator.setFault("UserService", "loginByAccount_2",
                              {{"action", "code"}, {"code", -1}, {"delayMs", 150}}));
    makeDeamon();
    QSignalSpy success(deamon, &VReConnectDeamon::reConnectSuccess);
    deamon->onReConnect();
    QTest::qWait(30);
    deamon->stopReConnect();
    QTest::qWait(500);
    QCOMPARE(loginRequests(), 1);
    QCOMPARE(success.count(), 0);
    QVERIFY(!deamon->isRunning());

    // An SDK success that arrives after the stop is undone, nothing is reported.
    emulator.clearFaults();
    deamon->onReConnect();
    QVERIFY(success.wait(30000));
    QVERIFY(sdk->isLogin());
    deamon->stopReConnect();
    QMetaObject::invokeMethod(deamon, "onTXLoginSuccess");
    QCOMPARE(success.count(), 1);
    QVERIFY(!sdk->isLogin());
}

// A signature the gateway refuses: the SDK stage fails, pauses and tries again.
void TestReConnectDeamon::sdkErrorPausesAndRetries()
{
    const QJsonObject bad = emulator.call("UserService", "loginByAccount_2",
                                          {{"account", "bob"},
                                           {"password", "bob123"},
                                           {"deviceType", 3},
                                           {"appKind", 6},
                                           {"params", QJsonObject{{"AreaCode", "86"}}}});
    QJsonObject data = bad.value("Data").toObject();
    data.insert("SIG", "forged-signature");
    emulator.clearLog();
    QVERIFY(emulator.setFault("UserService", "loginByAccount_2",
                              {{"action", "reply"},
                               {"reply", QJsonObject{{"Code", 0}, {"Data", data}, {"Error", ""}}},
                               {"times", 1}}));
    makeDeamon();
    QSignalSpy success(deamon, &VReConnectDeamon::reConnectSuccess);
    deamon->onReConnect();
    QVERIFY(success.wait(30000));
    QCOMPARE(loginRequests(), 2);
    QVERIFY(MessageLog::contains("VReConnectDeamon::onTXLoginError"));
    QVERIFY(sdk->isLogin());
}

QTEST_GUILESS_MAIN(TestReConnectDeamon)
#include "tst_reconnectdeamon.moc"
