/*
 * Runs the system-setting and latest-version requests against an emulated server and checks what
 * reaches the caller, both through the flow objects directly and through the VTolVaneService
 * facade. A test seeds rows or plants a fault in the emulator, starts a request, spins the event
 * loop until an answer arrives, then compares the answer and the logged request bodies. Setting
 * answers come back through a script callback that fills a global array, version answers through
 * Qt signals. The emulator and the settings live for the whole run, while the script engine, user
 * and service are rebuilt around each test, so init() has to reset the emulator's faults and log.
 */
#include <QJSEngine>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "ProgramSetup.h"
#include "TestEmulator.h"
#include "VGetLastProductFileFlow.h"
#include "VGetSystemSettingFlow.h"
#include "VHttpJsonListener.h"
#include "VNetworkDBService.h"
#include "VServiceUrl.h"
#include "VSettingFlows.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"

namespace {
// Compared character for character with what the facade sends. The two literals join into one
// string, and the spacing counts: a space before the first equals sign and none after it.
const char kInvitationConditions[] =
    "IndustryCode ='JZHY' and TolvaneKey = 'IsDesignerRegisterInvitation'";

// Builds one product row for seeding. The code "10004", OsType 1 and VersionKind 1 match the
// arguments of execute("10004", 1, 1) further down, so change both together.
QJsonObject productRow(const QString& version, int force)
{
    return QJsonObject{{"ProductCode", "10004"}, {"OsType", 1},
                       {"VersionKind", 1},       {"ProductVersion", version},
                       {"IsForceUpdate", force}, {"FileDownloadUrl", "https://127.0.0.1/setup.exe"},
                       {"UpdateLog", "notes"}};
}
}  // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for its
// namesake. The helpers stay in the plain private section so that they are not run as tests.
// init() and cleanup() run around each data row, not just around each function.
class TestSettingFlows : public QObject
{
    Q_OBJECT
private:
    TestEmulator emulator;
    QTemporaryDir dir;
    QSettings* settings = nullptr;
    QJSEngine* js = nullptr;
    VTolVaneUser* user = nullptr;
    VNetworkDBService* service = nullptr;

    // A script function that records each call as [code, text] in the global "calls".
    QJSValue recorder()
    {
        // Each call replaces the array, dropping what was recorded before. A test with several
        // requests must therefore create one callback and share it.
        js->globalObject().setProperty("calls", js->newArray());
        return js->evaluate("(function (code, text) { calls.push([code, text]); })");
    }
    // Gives one entry per callback run, itself a list: index 0 is the code, index 1 the text.
    QVariantList calls() { return js->globalObject().property("calls").toVariant().toList(); }

    VGetSystemSettingFlow* settingFlow()
    {
        auto* flow = new VGetSystemSettingFlow(this);
        flow->init(service);
        return flow;
    }
    // The limit is in milliseconds and is set before any request is queued.
    VGetLastProductFileFlow* productFlow(int timeoutMs)
    {
        auto* flow = new VGetLastProductFileFlow(this);
        flow->init(user, service);
        flow->setRequestTimeout(timeoutMs);
        return flow;
    }
    // Points both service addresses at the emulator. It needs an existing service, so init() calls
    // it last.
    void useDovrelService()
    {
        VServiceUrl urls;
        urls.setDovrelServiceUrl(emulator.serviceUrl());
        urls.setTolvaneServiceUrl(emulator.serviceUrl());
        service->initServiceUrl(&urls);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // A failure here stops the whole run, and the emulator's own error text is printed as the
        // reason.
        QVERIFY2(emulator.start("demo.json"), qPrintable(emulator.lastError()));
        settings = ProgramSetup::useSettingsIn(dir, this);
    }

    void init()
    {
        ProgramSetup::pointAt(settings, emulator);
        QVERIFY(emulator.seedFile("demo.json"));
        // A fault can outlast its test: one planted with times 5 may not be used up. The log is
        // cleared as well because tests compare exact request counts.
        emulator.clearFaults();
        emulator.clearLog();
        js = new QJSEngine(this);
        user = new VTolVaneUser(this);
        service = new VNetworkDBService;
        // This version is the one the facade later reports as CurrentProductVersion and compares
        // others with.
        service->setServer(user, "1.3.9.342");
        useDovrelService();
    }

    void cleanup()
    {
        // The service goes first because it was handed the user. Setting the pointers to null
        // keeps a later delete harmless if init() stops before creating new objects.
        delete service;
        service = nullptr;
        delete user;
        user = nullptr;
        delete js;
        js = nullptr;
    }

    // The facade asks with the exact conditions text and hands the first row to the script.
    void invitationSettingThroughFacade()
    {
        VTolVaneService facade;
        // The URL argument is null here, unlike in the version tests; the request relies on the
        // addresses init() gave the service.
        facade.setupServices(user, nullptr, nullptr, service, nullptr, nullptr, nullptr, nullptr);
        facade.isNeedInvitationCode(recorder());
        QTRY_COMPARE(calls().size(), 1);
        const QVariantList call = calls().first().toList();
        QCOMPARE(call.at(0).toInt(), 0);
        const QJsonObject row = QJsonDocument::fromJson(call.at(1).toString().toUtf8()).object();
        QCOMPARE(row.value("TolvaneValue").toString(), QString("0"));
        const QJsonArray sent = emulator.requestsTo("SystemSettingService", "getSystemSetting");
        QCOMPARE(sent.size(), 1);
        const QJsonObject body = TestEmulator::requestBody(sent.first());
        QCOMPARE(body.value("conditions").toString(), QString::fromUtf8(kInvitationConditions));
        // This request must go out without login fields.
        QVERIFY(!body.contains("token"));
        QVERIFY(!body.contains("userId"));
    }

    // From the service-URL answer to the facade's version answer and its comparison.
    void versionCheckThroughFacade_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("force");
        QTest::addColumn<int>("newer");
        QTest::newRow("newer") << "1.3.10.0" << 0 << 1;
        QTest::newRow("same") << "1.3.9.342" << 0 << 0;
        QTest::newRow("older") << "1.2.99.999" << 0 << 0;
        QTest::newRow("forced older") << "1.3.8.999" << 1 << 0;
        QTest::newRow("forced newer") << "1.3.9.343" << 1 << 1;
    }

    void versionCheckThroughFacade()
    {
        QFETCH(QString, version);
        QFETCH(int, force);
        QFETCH(int, newer);
        QVERIFY(emulator.seed(QJsonObject{{"productFiles", QJsonArray{productRow(version, force)}}},
                              true));
        // Declared before the facade, so it is destroyed after it.
        VServiceUrl urls;
        VTolVaneService facade;
        QSignalSpy answers(&facade, &VTolVaneService::getLastProductFileSuccess);
        // The set-up starts the facade's own service-URL flow: one load, one check.
        facade.setupServices(user, nullptr, nullptr, service, nullptr, nullptr, &urls, nullptr);
        // wait() counts just the signals that arrive while it runs, so the answer has to come from
        // the event loop and not from inside setupServices().
        QVERIFY(answers.wait(30000));
        QCOMPARE(answers.first().at(0).toInt(), 0);
        // The facade hands over the bare row as JSON text with the running version added, not the
        // Data/Rows envelope that the flow's own signal carries.
        const QJsonObject info =
            QJsonDocument::fromJson(answers.first().at(1).toString().toUtf8()).object();
        QCOMPARE(info.value("ProductVersion").toString(), version);
        QCOMPARE(info.value("IsForceUpdate").toInt(), force);
        QCOMPARE(info.value("CurrentProductVersion").toString(), QString("1.3.9.342"));
        QCOMPARE(info.value("FileDownloadUrl").toString(), QString("https://127.0.0.1/setup.exe"));
        QCOMPARE(facade.compareProductVersion(version), newer);
    }

    // Without service URLs no version check runs, and the facade says so at once.
    void serviceUrlFailureEndsVersionCheck()
    {
        QVERIFY(emulator.setFault("UserService", "getServiceURL",
                                  QJsonObject{{"action", "code"}, {"code", 1003}, {"times", 1}}));
        VServiceUrl urls;
        VTolVaneService facade;
        QSignalSpy failed(&facade, &VTolVaneService::getLastProductFileError);
        // The only service-URL load is the facade's own, started by the set-up
        // (a second flow would load the URLs after the failure and check).
        facade.setupServices(user, nullptr, nullptr, service, nullptr, nullptr, &urls, nullptr);
        QVERIFY(failed.wait(30000));
        QCOMPARE(facade.isUrlLoaded(), false);
        QCOMPARE(emulator.requestsTo("UserService", "getServiceURL").size(), 1);
        // The log was emptied in init(), so zero means that no version request went out before the
        // error was reported.
        QCOMPARE(emulator.requestsTo("DVProductFileService", "getLastProductFile").size(), 0);
    }

    void settingAnswers_data()
    {
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // An answer without rows still counts as success: code 0 and no text.
        QTest::newRow("no rows")
            << QJsonObject{{"action", "reply"},
                           {"reply", QJsonObject{{"Code", 0},
                                                 {"Data", QJsonObject{{"Rows", QJsonArray()}}},
                                                 {"Error", ""}}}}
            << 0 << QString();
        // A server code of -1 is replaced by the flow's own code and text, while another code,
        // such as 1003 in the next row, passes through with the server's text.
        QTest::newRow("code -1") << QJsonObject{{"action", "code"}, {"code", -1}} << 2101
                                 << QStringLiteral("获取程序设置失败");
        QTest::newRow("server code")
            << QJsonObject{{"action", "code"}, {"code", 1003}, {"error", "bad"}} << 1003 << "bad";
        // The expected text is taken from the listener itself, so its wording can change without
        // touching this table.
        QTest::newRow("dropped connection") << QJsonObject{{"action", "close"}, {"times", 5}} << 2
                                            << VHttpJsonListener::networkErrorText(2, QString());
    }

    void settingAnswers()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(int, code);
        QFETCH(QString, text);
        // Rows that give no count get a fault that hits one request.
        if (!fault.contains("times"))
            fault.insert("times", 1);
        QVERIFY(emulator.setFault("SystemSettingService", "getSystemSetting", fault));
        VGetSystemSettingFlow* flow = settingFlow();
        flow->execute(kInvitationConditions, recorder());
        QTRY_COMPARE(calls().size(), 1);
        QCOMPARE(calls().first().toList().at(0).toInt(), code);
        QCOMPARE(calls().first().toList().at(1).toString(), text);
        // The flow must be back in state 1 after success and failure alike.
        QCOMPARE(flow->state(), 1);
    }

    // No time-out: a request behind an unanswered one waits; a cancel answers nobody.
    void settingRequestsWaitWithoutTimeout()
    {
        QVERIFY(emulator.setFault("SystemSettingService", "getSystemSetting",
                                  QJsonObject{{"action", "silence"}, {"times", 1}}));
        VGetSystemSettingFlow* flow = settingFlow();
        const QJSValue callback = recorder();
        flow->execute(kInvitationConditions, callback);
        flow->execute(kInvitationConditions, callback);
        // The fault covers one request, so a second one would be answered if it were sent. One
        // logged request and no callbacks show that it is held back.
        QTRY_COMPARE(emulator.requestsTo("SystemSettingService", "getSystemSetting").size(), 1);
        QTest::qWait(300);
        QCOMPARE(calls().size(), 0);
        // The request in flight stays in the queue until it ends, hence 2 and not 1.
        QCOMPARE(flow->queueSize(), 2);
        // Aborting empties the queue of both requests without running either callback.
        service->abortAll();
        QTRY_COMPARE(flow->queueSize(), 0);
        QCOMPARE(flow->state(), 1);
        QCOMPARE(calls().size(), 0);
    }

    // Newer, same and older builds and the forced flag all come back whole.
    void latestVersionReply_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("force");
        QTest::newRow("newer") << "1.3.10.0" << 0;
        QTest::newRow("same") << "1.3.9.342" << 0;
        QTest::newRow("older") << "1.2.99.999" << 0;
        QTest::newRow("forced older") << "1.2.99.999" << 1;
        QTest::newRow("forced newer") << "2.0" << 1;
    }

    void latestVersionReply()
    {
        QFETCH(QString, version);
        QFETCH(int, force);
        // The 1.0 row must not be the one returned. Each version in the table is above 1.0 and its
        // row is seeded last, so the expected row is both the highest and the newest.
        QVERIFY(emulator.seed(QJsonObject{{"productFiles", QJsonArray{productRow("1.0", 0),
                                                                      productRow(version, force)}}},
                              true));
        VGetLastProductFileFlow* flow = productFlow(5000);
        QSignalSpy ok(flow, &VGetLastProductFileFlow::getLastProductFileSuccess);
        flow->execute("10004", 1, 1);
        QVERIFY(ok.wait(30000));
        const QJsonObject reply = ok.first().first().toJsonObject();
        const QJsonObject row =
            reply.value("Data").toObject().value("Rows").toArray().first().toObject();
        QCOMPARE(row.value("ProductVersion").toString(), version);
        QCOMPARE(row.value("IsForceUpdate").toInt(), force);
        const QJsonObject body = TestEmulator::requestBody(
            emulator.requestsTo("DVProductFileService", "getLastProductFile").first());
        // Compares the whole body, so an extra field fails too. The outer parentheses keep the
        // macro from splitting its arguments at the commas inside the braces.
        QCOMPARE(body, (QJsonObject{{"productCode", "10004"}, {"osType", 1}, {"versionKind", 1}}));
        QCOMPARE(flow->state(), 1);
    }

    void latestVersionErrors_data()
    {
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("data");  // "*": the reply body
        QTest::addColumn<bool>("next");     // the request behind it succeeds
        QTest::newRow("code -1") << QJsonObject{{"action", "code"}, {"code", -1}} << 2057
                                 << QStringLiteral("获取最新版本失败") << QStringLiteral("操作失败")
                                 << true;
        QTest::newRow("server code")
            << QJsonObject{{"action", "code"}, {"code", 1003}, {"error", "bad"}} << 1003 << "bad"
            << "*" << true;
        // The first request gets no reply and ends by time-out; the second is then sent and
        // answered.
        QTest::newRow("silence") << QJsonObject{{"action", "silence"}} << 991
                                 << QStringLiteral("获取最新版本超时")
                                 << QStringLiteral("获取最新版本失败") << true;
        // With times 5 the fault outlasts the first request, so the second fails as well and next
        // is false.
        QTest::newRow("dropped connection") << QJsonObject{{"action", "close"}, {"times", 5}} << 2
                                            << VHttpJsonListener::networkErrorText(2, QString())
                                            << QStringLiteral("网络异常") << false;
    }

    void latestVersionErrors()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(int, code);
        QFETCH(QString, error);
        QFETCH(QString, data);
        QFETCH(bool, next);
        if (!fault.contains("times"))
            fault.insert("times", 1);
        QVERIFY(emulator.setFault("DVProductFileService", "getLastProductFile", fault));
        // Just the time-out row gets the short limit; 5000 ms keeps the others from ending with
        // 991 instead of their own code. The second request has the same 150 ms to finish.
        VGetLastProductFileFlow* flow = productFlow(code == 991 ? 150 : 5000);
        QSignalSpy errors(flow, &VGetLastProductFileFlow::getLastProductFileError);
        QSignalSpy ok(flow, &VGetLastProductFileFlow::getLastProductFileSuccess);
        flow->execute("10004", 1, 1);
        // A second request runs after the failed one and succeeds.
        flow->execute("10004", 1, 1);
        // Waits on the sum, so it ends however the two requests turn out. With next true that is
        // one error and one success, otherwise two errors, so errors.first() exists below.
        QTRY_COMPARE(errors.size() + ok.size(), 2);
        QCOMPARE(ok.size(), next ? 1 : 0);
        QCOMPARE(errors.first().at(0).toInt(), code);
        QCOMPARE(errors.first().at(1).toString(), error);
        // For a server code the third argument is the whole reply as text, so its Code field is
        // checked rather than the full string.
        if (data == "*")
            QCOMPARE(QJsonDocument::fromJson(errors.first().at(2).toString().toUtf8())
                         .object()
                         .value("Code")
                         .toInt(),
                     code);
        else
            QCOMPARE(errors.first().at(2).toString(), data);
        QCOMPARE(flow->state(), 1);
    }
};

// Supplies main() with the application object whose event loop the waits depend on. The moc
// include must follow because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestSettingFlows)
#include "tst_settingflows.moc"
