// The sign-in flow against the emulator's REST service and its
// instant-messaging gateway.

#include <QDir>
#include <QJsonArray>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "ClosedPort.h"
#include "MessageLog.h"
#include "ProgramSetup.h"
#include "TestEmulator.h"
#include "VChatSdk.h"
#include "VDictionary.h"
#include "VGetDictionariesFlow.h"
#include "VLogFile.h"
#include "VLoginFlow.h"
#include "VNetworkDBService.h"
#include "VTolVaneUser.h"

// Each private slot is a test that Qt Test runs in declaration order, and a slot ending in _data
// supplies the rows for the slot of the same name. The emulator, the temporary directory, the
// settings and the SDK instance last for the whole run. The user, the REST service, the dictionary
// and both flows are built afresh for each test and each data row, so a test may change or replace
// them freely but has to leave the SDK able to sign out.
class TstLoginFlow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void outcomes_data();
    void outcomes();
    void restSilenceReportsOnce();
    void lateImSuccessIsSignedOut();
    void cancelInEachStage_data();
    void cancelInEachStage();
    void secondRequestWaits();
    void secretsStayOutOfTheLog();
    void failedRepliesStayOutOfTheLog_data();
    void failedRepliesStayOutOfTheLog();

private:
    void signedOut();
    void makeFlows();
    void setDictionariesFault(const QJsonObject& fault);
    bool gatewayOnline(const QString& identifier);

    TestEmulator m_emu;
    QTemporaryDir m_dir;
    QSettings* m_settings = nullptr;
    // Shared instance obtained from VChatSdk::instance(); the class initialises and uninitialises
    // it but never deletes it.
    VChatSdk* m_sdk = nullptr;
    VTolVaneUser* m_user = nullptr;
    // Created without a parent, so the delete in cleanup() is what frees it.
    VNetworkDBService* m_rest = nullptr;
    VLoginFlow* m_flow = nullptr;
    VDictionary* m_dictionary = nullptr;
    VGetDictionariesFlow* m_dictionaries = nullptr;
};

// The order matters: the SDK needs the gateway's URL, which is asked for only once the emulator
// has started. Settings, chat data and logs are all kept under m_dir, so a run works on its own
// directory.
void TstLoginFlow::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(m_emu.start(QStringLiteral("demo.json")), qPrintable(m_emu.lastError()));
    m_settings = ProgramSetup::useSettingsIn(m_dir, this);
    m_sdk = VChatSdk::instance();
    QVERIFY(ProgramSetup::initChatSdk(m_sdk, m_dir.filePath("chat"), m_emu.gatewayUrl()));
    MessageLog::install();
}

void TstLoginFlow::cleanupTestCase()
{
    MessageLog::uninstall();
    m_sdk->uninit();
}

// Runs before every test function and every data row. The service URL is written again each time
// because the transport case of outcomes() points the same setting at a closed port.
void TstLoginFlow::init()
{
    m_settings->setValue("defaultServiceUrl", m_emu.serviceUrl());
    m_emu.clearFaults();
    m_emu.clearLog();
    // Gateway faults are set through control() and not through setFault(), so they are removed
    // with a request of their own.
    m_emu.control("DELETE", QStringLiteral("/gateway/faults"));
    MessageLog::clear();
    m_user = new VTolVaneUser(this);
    m_user->setUserAccount(QStringLiteral("alice"));
    m_user->setUserPassword(QStringLiteral("alice123"));
    m_user->setAreaCode(QStringLiteral("86"));
    m_rest = new VNetworkDBService;
    m_rest->setServer(m_user, QStringLiteral("1.3.9.342"));
    m_dictionary = new VDictionary(this);
    // Comes last because the flows are handed the user, the REST service and the dictionary
    // created above.
    makeFlows();
}

// The flows go first, since they were initialised with the other objects. The SDK is signed out at
// the end, when no flow is left, so that the next test starts without a session.
void TstLoginFlow::cleanup()
{
    delete m_flow;
    delete m_dictionaries;
    delete m_dictionary;
    delete m_rest;
    delete m_user;
    signedOut();
}

// The sign-in with the real dictionaries flow, both on m_rest.
void TstLoginFlow::makeFlows()
{
    m_rest->initBaseUrl(m_emu.serviceUrl());
    m_flow = new VLoginFlow(this);
    m_flow->init(m_user, m_sdk, m_rest);
    m_dictionaries = new VGetDictionariesFlow(this);
    m_dictionaries->init(m_user, m_rest, m_dictionary);
    // The sign-in flow is given the dictionaries flow as its last stage, so a dictionaries fault
    // surfaces as a loginError of m_flow.
    m_flow->setDictionariesFlow(m_dictionaries);
}

void TstLoginFlow::setDictionariesFault(const QJsonObject& fault)
{
    m_emu.setFault("DictionaryService", "getDictionariesByConditions", fault);
}

// The result of logout() is not awaited through a callback; the SDK's own login state is polled
// until it clears, and the test is marked as failed if it does not.
void TstLoginFlow::signedOut()
{
    if (m_sdk->isLogin())
        m_sdk->logout(nullptr);
    QTRY_VERIFY(!m_sdk->isLogin());
}

// Asks the gateway which identifiers it holds online, which checks the server's side of a session
// independently of what the SDK reports.
bool TstLoginFlow::gatewayOnline(const QString& identifier)
{
    const QJsonArray ids =
        m_emu.control("GET", QStringLiteral("/gateway/online")).value("identifiers").toArray();
    return ids.contains(identifier);
}

// Each case ends in exactly one signal.
void TstLoginFlow::outcomes_data()
{
    // The kind column selects the fault that outcomes() sets up. The other columns are
    // expectations with special values: a code of -1 accepts any non-zero code, an empty error is
    // not compared, and data of "reply" means that the text must contain the digits of the code,
    // such as "2140".
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("data");

    QTest::newRow("success") << "success" << 0 << "" << "";
    QTest::newRow("REST refusal") << "refusal" << 1005 << "帐号或密码错误"
                                  << "登录服务器失败";
    QTest::newRow("transport failure") << "transport" << -1 << "" << "网络异常";
    QTest::newRow("SDK error") << "sdkError" << 6208 << "kicked" << "登录服务器失败";
    QTest::newRow("SDK silence") << "sdkSilence" << 991 << "登录服务器超时" << "登录服务器失败";
    QTest::newRow("dictionaries refusal") << "dictRefusal" << -1 << "获取数据字典失败"
                                          << "操作失败";
    QTest::newRow("dictionaries error") << "dictError" << 2140 << "dictionaries down"
                                        << "reply";
    QTest::newRow("dictionaries silence") << "dictSilence" << 991 << "获取数据字典超时"
                                          << "操作失败";
}

void TstLoginFlow::outcomes()
{
    QFETCH(QString, kind);
    QFETCH(int, code);
    QFETCH(QString, error);
    QFETCH(QString, data);

    if (kind == "refusal") {
        m_user->setUserPassword(QStringLiteral("wrong"));
    } else if (kind == "transport") {
        // The service and both flows are rebuilt after the setting changes, so that they are
        // created with the closed port already in place. The flows are deleted before the service
        // they were given.
        const quint16 port = closedLocalPort();
        QVERIFY(port != 0);
        m_settings->setValue("defaultServiceUrl",
                             QStringLiteral("http://127.0.0.1:%1/tolvane/services/").arg(port));
        delete m_flow;
        delete m_dictionaries;
        delete m_rest;
        m_rest = new VNetworkDBService;
        m_rest->setServer(m_user, QStringLiteral("1.3.9.342"));
        makeFlows();
    } else if (kind == "sdkError") {
        m_emu.control("POST", QStringLiteral("/gateway/faults"),
                      QJsonObject{{"op", "login"}, {"action", "fail"}, {"code", 6208},
                                  {"error", "kicked"}, {"times", 1}});
    } else if (kind == "sdkSilence") {
        // The time-out is the REST stage's too: long enough for its answer.
        m_flow->setRequestTimeout(2000);
        m_emu.control("POST", QStringLiteral("/gateway/faults"),
                      QJsonObject{{"op", "login"}, {"action", "drop"}, {"times", 1}});
    } else if (kind == "dictRefusal") {
        setDictionariesFault(QJsonObject{{"action", "code"}, {"code", -1}, {"times", 1}});
    } else if (kind == "dictError") {
        setDictionariesFault(QJsonObject{
            {"action", "code"}, {"code", 2140}, {"error", "dictionaries down"}, {"times", 1}});
    } else if (kind == "dictSilence") {
        // Only the dictionaries flow gets the short time-out; the sign-in flow keeps its own, so
        // the 991 expected here carries the dictionaries text.
        m_dictionaries->setRequestTimeout(300);
        setDictionariesFault(QJsonObject{{"action", "silence"}, {"times", 1}});
    }

    // The spies are connected before execute(), so even a signal emitted during that call is
    // counted.
    QSignalSpy ok(m_flow, &VLoginFlow::loginSuccess);
    QSignalSpy failed(m_flow, &VLoginFlow::loginError);
    // The receiver of a failure still sees the attempt, not a sign-out.
    m_user->setLoginStatus(VTolVaneUser::Logining);
    int statusAtError = -1;
    // The lambda runs while the signal is being emitted and so records the status as a receiver
    // sees it at that moment. It writes to a local variable, hence the disconnect once the outcome
    // is in.
    connect(m_flow, &VLoginFlow::loginError, this,
            [&] { statusAtError = int(m_user->loginStatus()); });
    m_flow->execute();
    QTRY_COMPARE_WITH_TIMEOUT(ok.count() + failed.count(), 1, 30000);
    disconnect(m_flow, &VLoginFlow::loginError, this, nullptr);
    // Leaves time for a second signal to turn up; the count is then compared again.
    QTest::qWait(100);
    QCOMPARE(ok.count() + failed.count(), 1);
    QCOMPARE(m_flow->state(), int(VLoginFlow::Idle));

    if (kind == "success") {
        const QJsonObject json = ok.first().first().toJsonObject();
        QCOMPARE(json.value("Id").toString(), QStringLiteral("u-1001"));
        QCOMPARE(json.value("TXUserId").toString(), QStringLiteral("tx-1001"));
        QCOMPARE(m_user->id(), QStringLiteral("u-1001"));
        QVERIFY(!m_user->getToken().isEmpty());
        QVERIFY(m_user->isOnline());
        QVERIFY(m_sdk->isLogin());
        QCOMPARE(m_emu.requestsTo("DictionaryService", "getDictionariesByConditions").size(), 1);
        // Reading one name back shows that the fetched dictionaries were really stored, not merely
        // requested.
        QCOMPARE(m_dictionary->getGroupName(QStringLiteral("用户角色"), 1),
                 QStringLiteral("设计师"));
        return;
    }
    QCOMPARE(statusAtError, int(VTolVaneUser::Logining));
    // The server session of an attempt the server accepted is closed.
    const bool accepted = kind.startsWith("sdk") || kind.startsWith("dict");
    QTRY_COMPARE(m_emu.requestsTo("UserService", "logout").size(), accepted ? 1 : 0);
    const QList<QVariant> args = failed.first();
    if (code >= 0)
        QCOMPARE(args.at(0).toInt(), code);
    else
        QVERIFY(args.at(0).toInt() != 0);
    if (!error.isEmpty())
        QCOMPARE(args.at(1).toString(), error);
    if (data == "reply")
        QVERIFY(args.at(2).toString().contains(QString::number(code)));
    else
        QCOMPARE(args.at(2).toString(), data);
    if (kind.startsWith("dict")) {
        QCOMPARE(m_dictionaries->queueSize(), 0);
        // An empty group shows that the failed fetch put nothing into the dictionary.
        QCOMPARE(m_dictionary->getGroup(QStringLiteral("用户角色")), QString());
        // The failed attempt leaves neither a session nor sign-in data behind.
        QTRY_VERIFY(!m_sdk->isLogin());
        QVERIFY(m_user->getToken().isEmpty());
    }
}

// One 991; the aborted request's own end is only logged.
void TstLoginFlow::restSilenceReportsOnce()
{
    // The answer is held for 600 ms against a time-out of 200 ms. The later wait of 800 ms
    // therefore runs past the moment when the answer would have come, and a second signal caused
    // by it would be counted.
    m_emu.setFault("UserService", "loginByAccount_2",
                   QJsonObject{{"action", "delay"}, {"delayMs", 600}, {"times", 1}});
    m_flow->setRequestTimeout(200);
    QSignalSpy ok(m_flow, &VLoginFlow::loginSuccess);
    QSignalSpy failed(m_flow, &VLoginFlow::loginError);
    m_flow->execute();
    QTRY_COMPARE(failed.count(), 1);
    QCOMPARE(failed.first().at(0).toInt(), 991);
    QCOMPARE(failed.first().at(1).toString(), QStringLiteral("登录内部服务器超时"));
    QCOMPARE(failed.first().at(2).toString(), QStringLiteral("登录服务器失败"));
    QTest::qWait(800);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(ok.count(), 0);
    QVERIFY(!m_sdk->isLogin());

    // The flow takes the next sign-in at once.
    m_flow->setRequestTimeout(5000);
    // The delay was set for one request only, so this attempt gets a normal answer.
    m_flow->execute();
    QTRY_COMPARE_WITH_TIMEOUT(ok.count(), 1, 30000);
}

// An SDK login that succeeds after its stage timed out leaves no session.
void TstLoginFlow::lateImSuccessIsSignedOut()
{
    // With a delay of 3000 ms and a time-out of 1500 ms, the SDK's success arrives well after the
    // failure has been reported.
    m_emu.control("POST", QStringLiteral("/gateway/faults"),
                  QJsonObject{{"op", "login"}, {"action", "delay"}, {"delayMs", 3000}, {"times", 1}});
    // The time-out is the REST stage's too: long enough for its answer.
    m_flow->setRequestTimeout(1500);
    QSignalSpy ok(m_flow, &VLoginFlow::loginSuccess);
    QSignalSpy failed(m_flow, &VLoginFlow::loginError);
    m_flow->execute();
    QTRY_COMPARE(failed.count(), 1);
    QCOMPARE(failed.first().at(0).toInt(), 991);
    // Waiting for the late callback to be logged is essential: before it runs the SDK is not
    // signed in yet, and the checks below would pass without testing anything.
    QTRY_VERIFY_WITH_TIMEOUT(MessageLog::contains(QStringLiteral("VLoginFlow::onTXLoginSuccess")),
                             30000);
    QTRY_VERIFY(!m_sdk->isLogin());
    QTRY_VERIFY(!gatewayOnline(QStringLiteral("tx-1001")));
    QCOMPARE(ok.count(), 0);
    QCOMPARE(failed.count(), 1);
}

void TstLoginFlow::cancelInEachStage_data()
{
    QTest::addColumn<int>("stage");
    QTest::newRow("REST") << int(VLoginFlow::RestStage);
    QTest::newRow("instant messaging") << int(VLoginFlow::ImStage);
    QTest::newRow("dictionaries") << int(VLoginFlow::DictionariesStage);
}

// Each fault holds its stage open long enough for the polling below to see it and cancel there.
void TstLoginFlow::cancelInEachStage()
{
    QFETCH(int, stage);
    if (stage == VLoginFlow::RestStage)
        m_emu.setFault("UserService", "loginByAccount_2",
                       QJsonObject{{"action", "delay"}, {"delayMs", 400}, {"times", 1}});
    else if (stage == VLoginFlow::ImStage)
        m_emu.control("POST", QStringLiteral("/gateway/faults"),
                      QJsonObject{{"op", "login"}, {"action", "delay"}, {"delayMs", 400},
                                  {"times", 1}});
    else {
        // Its time-out frees the dictionaries flow while the test waits below.
        m_dictionaries->setRequestTimeout(300);
        setDictionariesFault(QJsonObject{{"action", "silence"}, {"times", 1}});
    }

    QSignalSpy ok(m_flow, &VLoginFlow::loginSuccess);
    QSignalSpy failed(m_flow, &VLoginFlow::loginError);
    m_flow->execute();
    QTRY_COMPARE_WITH_TIMEOUT(m_flow->stage(), stage, 30000);
    m_flow->cancel();
    // Right after cancel() the flow is in Cancelled, not yet Idle.
    QCOMPARE(m_flow->state(), int(VLoginFlow::Cancelled));
    // Outlasts both the 400 ms delays and the 300 ms dictionaries time-out, so late answers to the
    // cancelled attempt arrive while both spies are still counting.
    QTest::qWait(900);
    QCOMPARE(ok.count(), 0);
    QCOMPARE(failed.count(), 0);
    // Whatever the SDK did for the cancelled attempt is undone.
    QTRY_VERIFY(!m_sdk->isLogin());
    QVERIFY(m_user->getToken().isEmpty());

    // A later sign-in runs at once.
    m_emu.clearFaults();
    m_flow->execute();
    QTRY_COMPARE_WITH_TIMEOUT(ok.count(), 1, 30000);
    QCOMPARE(failed.count(), 0);
}

// A request made while one runs is answered by the first one's outcome.
void TstLoginFlow::secondRequestWaits()
{
    QSignalSpy ok(m_flow, &VLoginFlow::loginSuccess);
    QSignalSpy failed(m_flow, &VLoginFlow::loginError);
    m_flow->execute();
    m_flow->execute();
    // The running request counts as well, hence 2.
    QCOMPARE(m_flow->queueSize(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(ok.count(), 1, 30000);
    QTest::qWait(200);
    QCOMPARE(ok.count(), 1);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(m_flow->queueSize(), 0);
    // Both requests were served by a single REST call.
    QCOMPARE(m_emu.requestsTo("UserService", "loginByAccount_2").size(), 1);
}

void TstLoginFlow::secretsStayOutOfTheLog()
{
    QSignalSpy ok(m_flow, &VLoginFlow::loginSuccess);
    m_flow->execute();
    QTRY_COMPARE_WITH_TIMEOUT(ok.count(), 1, 30000);
    const QJsonObject data = ok.first().first().toJsonObject();
    const QString token = data.value("Token").toString();
    const QString sig = data.value("SIG").toString();
    // QString::contains() finds an empty string in any text, so an empty token or signature would
    // fail the search below for the wrong reason.
    QVERIFY(!token.isEmpty() && !sig.isEmpty());
    // A refused attempt too.
    m_user->setUserPassword(QStringLiteral("not-the-password"));
    QSignalSpy failed(m_flow, &VLoginFlow::loginError);
    m_flow->execute();
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 30000);

    // The log object is destroyed before its files are read and created again on the same
    // directory afterwards, so later tests can go on logging.
    VLogFile::destroy();
    QString files;
    QDir logs(m_dir.filePath("logs"));
    for (const QString& name : logs.entryList(QDir::Files)) {
        QFile f(logs.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            files += QString::fromUtf8(f.readAll());
    }
    VLogFile::instance(m_dir.filePath("logs"));
    for (const QString& secret : {QStringLiteral("alice123"), QStringLiteral("not-the-password"),
                                  token, sig}) {
        QVERIFY2(!MessageLog::contains(secret), qPrintable(secret));
        QVERIFY2(!files.contains(secret), qPrintable(secret));
    }
}

// Failing sign-in replies that still carry a token and a signature: neither
// reaches the daily log nor the JSON-lines log, and no line quotes the body.
void TstLoginFlow::failedRepliesStayOutOfTheLog_data()
{
    // The column holds a QJsonValue because a reply may be an object or, in one row, an array.
    QTest::addColumn<QJsonValue>("reply");
    QTest::addColumn<int>("status");
    const QJsonObject data{{"Token", "tok-7f3a9c"}, {"SIG", "sig-51d2e8"},
                           {"UserSig", "usig-88a1"}, {"Mobile", "13899990000"}};
    // Builds the same body around a given Code, with the token both inside Data and at the top
    // level. The rows vary one thing at a time: the number 1005, the string "0", the boolean
    // false, a numeric 0 wrapped in an array, and a numeric 0 sent with HTTP status 503.
    auto with = [&](const QJsonValue& code) {
        return QJsonObject{{"Code", code}, {"Data", data}, {"Error", "refused"},
                           {"Token", "tok-7f3a9c"}};
    };
    QTest::newRow("Code 1005") << QJsonValue(with(1005)) << 200;
    QTest::newRow("Code \"0\"") << QJsonValue(with("0")) << 200;
    QTest::newRow("Code false") << QJsonValue(with(false)) << 200;
    QTest::newRow("top-level array") << QJsonValue(QJsonArray{with(0)}) << 200;
    QTest::newRow("HTTP 503") << QJsonValue(with(0)) << 503;
}

void TstLoginFlow::failedRepliesStayOutOfTheLog()
{
    QFETCH(QJsonValue, reply);
    QFETCH(int, status);
    m_emu.setFault("UserService", "loginByAccount_2",
                   QJsonObject{{"action", "reply"}, {"reply", reply}, {"status", status},
                               {"times", 1}});
    QSignalSpy ok(m_flow, &VLoginFlow::loginSuccess);
    QSignalSpy failed(m_flow, &VLoginFlow::loginError);
    m_flow->execute();
    // Either signal ends the wait: this test judges what was logged, not how the attempt ended.
    QTRY_COMPARE_WITH_TIMEOUT(ok.count() + failed.count(), 1, 30000);
    QTest::qWait(100);

    VLogFile::destroy();
    QString files;
    QDir logs(m_dir.filePath("logs"));
    for (const QString& name : logs.entryList(QDir::Files)) {
        QFile f(logs.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            files += QString::fromUtf8(f.readAll());
    }
    VLogFile::instance(m_dir.filePath("logs"));
    // These are the four values planted in the reply, so finding one in a log means that part of
    // the body was written there.
    for (const QString& secret : {QStringLiteral("tok-7f3a9c"), QStringLiteral("sig-51d2e8"),
                                  QStringLiteral("usig-88a1"), QStringLiteral("13899990000")}) {
        QVERIFY2(!MessageLog::contains(secret), qPrintable(MessageLog::text()));
        QVERIFY2(!files.contains(secret), qPrintable(files));
    }
}

// Supplies main(). The moc file is included below because the Q_OBJECT class is declared in this
// source file and not in a header.
QTEST_MAIN(TstLoginFlow)
#include "tst_loginflow.moc"
