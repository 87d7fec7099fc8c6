// The account flows against the emulator: script callbacks (codes, texts,
// exactly one call per request), signal flows, remembered users and uploads.
#include <QFile>
#include <QJSEngine>
#include <QJsonArray>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include "MessageLog.h"
#include "ProgramSetup.h"
#include "TestEmulator.h"
#include "VGetQRCodeFlow.h"
#include "VGetTempTokenFlow.h"
#include "VGetUserInfoFlow.h"
#include "VGetVerifyCodeFlow.h"
#include "VHasAccountFlow.h"
#include "VModifyAccountFlow.h"
#include "VModifyPasswordFlow.h"
#include "VNetworkDBService.h"
#include "VRegisterUserFlow.h"
#include "VResetPasswordFlow.h"
#include "VSaveUserInfoFlow.h"
#include "VTolVaneUser.h"
#include "VUploadFileFlow.h"
#include "VUploadFileService.h"
#include "VUseInvitationCodeFlow.h"
#include "VUserService.h"
#include "VUtils.h"

namespace {
// Counts the log lines with the flows' retry wording since the last MessageLog::clear(). The count
// is cumulative within a test, so a test that checks a second phase has to clear the log in
// between. It needs the log that initTestCase() installs.
int retryLines()
{
    return MessageLog::count(QStringLiteral("尝试重新"));
}

// Builds the fault description for TestEmulator::setFault(). Every action but "close" applies to a
// single request, so fault("silence") swallows the first request and lets the next one through to
// a real answer; the time-out tests build on that.
QJsonObject fault(const QString& action, int code = 0)
{
    // Qt sends again once by itself on a dropped connection.
    QJsonObject f{{"action", action}, {"times", action == "close" ? 3 : 1}};
    // The code argument counts only for the action "code". Callers such as callbackCodes()
    // therefore pass -1 for every row, and for "close" or "notJson" it has no effect.
    if (action == "code")
        f.insert("code", code);
    return f;
}
}  // namespace

// One emulator and one script engine serve the whole run, while the user, the service and the five
// callback flows are built anew by init() and deleted by cleanup() around each test and each data
// row. Tests start requests through run() or a local flow, let QTRY_ macros spin the event loop
// until the answer is in, then compare script calls, signals and what the emulator logged. What a
// test registers or changes in the emulator's data is not seeded back by init(), so tests must not
// rely on a number being unregistered unless it is fresh.
class TestAccountFlows : public QObject
{
    Q_OBJECT
private:
    TestEmulator emulator;
    QTemporaryDir dir;
    QSettings* settings = nullptr;
    QJSEngine* engine = nullptr;
    QJSValue factory;
    VTolVaneUser* user = nullptr;
    VNetworkDBService* service = nullptr;
    VGetVerifyCodeFlow* codeFlow = nullptr;
    VRegisterUserFlow* registerFlow = nullptr;
    VResetPasswordFlow* resetFlow = nullptr;
    VGetTempTokenFlow* tokenFlow = nullptr;
    VGetQRCodeFlow* qrFlow = nullptr;
    // Counts up over the whole run and is not reset in init(), because numbers registered by an
    // earlier test may still be in the emulator's data.
    int mobileSerial = 0;

    void signIn(const QString& id = "u-1001") { ProgramSetup::signIn(user, emulator, id); }

    // A script function recording (tag, code, text) in the global "calls".
    QJSValue callback(const QString& tag) { return factory.call(QJSValueList{tag}); }
    // Turns the script's global array into C++ values: a list of maps with the keys tag, code and
    // text, in the order in which the functions were called. It is read anew each time, so it can
    // stand inside QTRY_COMPARE.
    QVariantList calls() const
    {
        return engine->globalObject().property("calls").toVariant().toList();
    }
    // Filters by tag, so that with several requests under way a double call for one of them cannot
    // hide behind a lacking call for another.
    QVariantList callsOf(const QString& tag) const
    {
        QVariantList out;
        for (const QVariant& c : calls()) {
            if (c.toMap().value("tag").toString() == tag)
                out << c;
        }
        return out;
    }

    // Pads the serial to four digits behind a fixed prefix: serial 1 gives 13912340001 and serial
    // 12 gives 13912340012, each eleven digits long. The length holds up to serial 9999.
    QString freshMobile()
    {
        return QStringLiteral("1391234%1").arg(++mobileSerial, 4, 10, QChar('0'));
    }

    // A code issued by the emulator, read back from its data set.
    QString issueCode(const QString& mobile, int codeType)
    {
        // This goes straight to the emulator and not through codeFlow, so the flow under test
        // neither queues nor reports anything for it.
        emulator.call("VerifyCodeService", "getVerifyCode_1",
                      {{"mobilePhone", mobile}, {"areaCode", "86"}, {"codeType", codeType}});
        const QJsonArray codes = emulator.control("GET", "/data").value("verifyCodes").toArray();
        // Searches from the end so that the newest code wins when one number was given several
        // codes of the same type. With no match the result is an empty string, which a flow would
        // then send as a wrong code.
        for (int i = codes.size() - 1; i >= 0; --i) {
            const QJsonObject c = codes.at(i).toObject();
            if (c.value("MobilePhone").toString() == mobile &&
                c.value("CodeType").toInt() == codeType)
                return c.value("Code").toString();
        }
        return QString();
    }

    // Starts one request of the named callback flow.
    void run(const QString& flow, const QString& tag, const QString& mobile, int codeType,
             bool validCode, const QString& invitation)
    {
        if (flow == "code") {
            codeFlow->execute(mobile, "86", codeType, callback(tag));
        } else if (flow == "register") {
            // With validCode false no code is requested at all and the fixed text 0000 is sent in
            // its place. With validCode true the code has to exist before the flow starts, since
            // the flow has it checked by the server.
            const QString code = validCode ? issueCode(mobile, 1) : QStringLiteral("0000");
            registerFlow->registerUserByRow(mobile, "secret1", "1", code, invitation, "Nick", "86",
                                            callback(tag));
        } else if (flow == "reset") {
            const QString code = validCode ? issueCode(mobile, 3) : QStringLiteral("0000");
            resetFlow->execute(mobile, "86", code, "newpass1", callback(tag));
        } else if (flow == "token") {
            // The tag doubles as the Id in the object sent along, so requests with different tags
            // also differ in content.
            tokenFlow->execute(callback(tag), QJsonObject{{"Id", tag}});
        } else if (flow == "qr") {
            qrFlow->execute(1, "u-1001", callback(tag));
        }
    }

    // Applies one limit to all five callback flows, so they must exist already; init() calls this
    // last. Tests lower the limit afterwards when they want a silent server to be noticed quickly.
    void setTimeouts(int ms)
    {
        // The element type is spelled out because the five pointers have different types, and a
        // plain braced list could not deduce a common base.
        for (VBaseFlow* f : std::initializer_list<VBaseFlow*>{codeFlow, registerFlow, resetFlow,
                                                              tokenFlow, qrFlow})
            f->setRequestTimeout(ms);
    }

    QJsonArray uploads() { return emulator.control("GET", "/uploads").value("entries").toArray(); }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // Loads the data set the fixed accounts come from: the 138000000xx numbers and the u-100x
        // ids used below must exist in it.
        QVERIFY2(emulator.start("demo.json"), qPrintable(emulator.lastError()));
        settings = ProgramSetup::useSettingsIn(dir, this);
        MessageLog::install();
        engine = new QJSEngine(this);
        engine->globalObject().setProperty("calls", engine->newArray());
        // The outer function is called once per tag and returns a fresh closure that remembers it.
        // The inner function looks up the global "calls" by name when it runs, not when it is
        // made, so replacing the array in init() needs no new factory.
        factory = engine->evaluate(
            "(function(tag) { return function(code, text) {"
            " calls.push({tag: tag, code: code, text: text}); }; })");
        // evaluate() returns an error object when the script does not parse, and that object is
        // not callable. Checking here gives one clear failure instead of a wait that runs out in
        // every test.
        QVERIFY(factory.isCallable());
    }

    void cleanupTestCase() { MessageLog::uninstall(); }

    // Runs before every test function and every data row. The emulator's faults, log and uploads
    // are emptied first, so that counts such as requestsTo(...).size() cover the current row only.
    // Then the objects are built in the order of their dependence: user, service with its
    // addresses, then the flows that are given them.
    void init()
    {
        ProgramSetup::pointAt(settings, emulator);
        // Remembered accounts live in the shared settings file and would otherwise carry over from
        // one test to the next.
        settings->remove("user_account");
        emulator.clearFaults();
        emulator.clearLog();
        emulator.control("DELETE", "/uploads");
        engine->globalObject().setProperty("calls", engine->newArray());
        MessageLog::clear();
        user = new VTolVaneUser(this);
        service = new VNetworkDBService;
        service->setServer(user, "1.3.9.342");
        service->initBaseUrl(emulator.serviceUrl());
        // Uploads have an address of their own per type: 1 goes to the face image method and 2 to
        // the project file method. Type 3 is left without one, and uploadsReachEmulator() counts
        // on that.
        service->getUploadFileService(1)->setUrl(emulator.serviceUrl() +
                                                 "FileService/uploadFaceImage");
        service->getUploadFileService(2)->setUrl(emulator.serviceUrl() +
                                                 "PJProjectFileService/uploadFile");
        codeFlow = new VGetVerifyCodeFlow(this);
        codeFlow->init(service);
        registerFlow = new VRegisterUserFlow(this);
        registerFlow->init(service);
        resetFlow = new VResetPasswordFlow(this);
        resetFlow->init(service);
        tokenFlow = new VGetTempTokenFlow(this);
        tokenFlow->init(user, service);
        qrFlow = new VGetQRCodeFlow(this);
        qrFlow->init(service);
        setTimeouts(5000);
    }

    // Flows go first, because they were given the service and the user in init(); the service,
    // which was given the user, goes next, and the user last. Deleting in another order would
    // leave the later objects with dangling pointers during their own destruction.
    void cleanup()
    {
        delete codeFlow;
        delete registerFlow;
        delete resetFlow;
        delete tokenFlow;
        delete qrFlow;
        delete service;
        service = nullptr;
        delete user;
        user = nullptr;
    }

    // What each failure of a callback flow hands the script function.
    void callbackCodes_data()
    {
        // A row names the flow and its input, then an optional fault as Service/method with its
        // action, then the expected code and text. An empty faultAt means the emulator answers
        // normally, a text of "*" is not compared, and neverCalled names a method that must have
        // received no request by the time the function was called.
        QTest::addColumn<QString>("flow");
        QTest::addColumn<QString>("mobile");  // "new": a fresh number
        QTest::addColumn<int>("codeType");
        QTest::addColumn<bool>("validCode");
        QTest::addColumn<QString>("invitation");
        QTest::addColumn<QString>("faultAt");  // Service/method
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("neverCalled");

        // The number check comes first: the number already has an account, so the flow ends with
        // 1009 and getVerifyCode_1 is not reached. The next row is the mirror case, where a reset
        // code needs an existing account.
        QTest::newRow("code: registration code for a registered number")
            << "code"
            << "13800000001" << 1 << true << ""
            << ""
            << "" << 1009 << "手机号已注册"
            << "VerifyCodeService/getVerifyCode_1";
        QTest::newRow("code: reset code for an unknown number")
            << "code"
            << "new" << 3 << true << ""
            << ""
            << "" << 1011 << "手机号未注册"
            << "VerifyCodeService/getVerifyCode_1";
        // A server code of -1 is replaced by the flow's own code and text, here 2104. Other server
        // codes reach the script with the server's text, as the following row shows with 1024.
        QTest::newRow("code: server -1") << "code"
                                         << "new" << 1 << true << ""
                                         << "VerifyCodeService/getVerifyCode_1"
                                         << "code" << 2104 << "获取验证码失败"
                                         << "";
        QTest::newRow("code: other server code passed on") << "code"
                                                           << "12ab" << 1 << true << ""
                                                           << ""
                                                           << "" << 1024 << "bad mobile number"
                                                           << "";
        // The reply to the number check is unreadable, so the flow stops there with 2002 and must
        // not go on to request a code on the strength of it.
        QTest::newRow("code: not a JSON envelope") << "code"
                                                   << "new" << 1 << true << ""
                                                   << "UserService/isRegistered_1"
                                                   << "notJson" << 2002 << "JSON格式错误"
                                                   << "VerifyCodeService/getVerifyCode_1";
        // The code for a transport failure is Qt's own: 2 is QNetworkReply::RemoteHostClosedError.
        // It is not mapped to one of the flow's codes as -1 is.
        QTest::newRow("code: transport failure") << "code"
                                                 << "new" << 1 << true << ""
                                                 << "UserService/isRegistered_1"
                                                 << "close" << 2 << "服务器暂时已关闭"
                                                 << "";
        QTest::newRow("code: sent") << "code"
                                    << "new" << 1 << true << ""
                                    << ""
                                    << "" << 0 << "*"
                                    << "";
        // Registration checks the verification code in a request of its own. When that fails the
        // flow reports 2039 and registerUserByRow must not be sent.
        QTest::newRow("register: wrong verification code") << "register"
                                                           << "new" << 1 << false << ""
                                                           << ""
                                                           << "" << 2039 << "短信验证码错误"
                                                           << "UserService/registerUserByRow";
        QTest::newRow("register: server -1") << "register"
                                             << "new" << 1 << true << ""
                                             << "UserService/registerUserByRow"
                                             << "code" << 2105 << "注册用户失败"
                                             << "";
        // Here the verification code is good, so the request gets as far as the registration
        // itself, and the server's refusal of the invitation code arrives unchanged.
        QTest::newRow("register: unknown invitation code")
            << "register"
            << "new" << 1 << true << "NOPE"
            << ""
            << "" << 1012 << "invitation code does not exist"
            << "";
        QTest::newRow("reset: server -1") << "reset"
                                          << "13800000003" << 3 << true << ""
                                          << "UserService/resetPasswordSetPassword_1"
                                          << "code" << 2106 << "重置密码失败"
                                          << "";
        // Unlike registration, a reset with a wrong code shows the server's code 1003 and its
        // text, not a code of the flow's own.
        QTest::newRow("reset: wrong code passed on") << "reset"
                                                     << "13800000003" << 3 << false << ""
                                                     << ""
                                                     << "" << 1003 << "验证码错误"
                                                     << "";
        QTest::newRow("token: server -1") << "token"
                                          << "" << 0 << true << ""
                                          << "UserService/getTempToken"
                                          << "code" << 2069 << "获取临时访问令牌失败"
                                          << "";
        QTest::newRow("qr: server -1") << "qr"
                                       << "" << 0 << true << ""
                                       << "QRCodeService/getQRCode"
                                       << "code" << 2100 << "获取二维码失败"
                                       << "";
        QTest::newRow("qr: transport failure") << "qr"
                                               << "" << 0 << true << ""
                                               << "QRCodeService/getQRCode"
                                               << "close" << 2 << "服务器暂时已关闭"
                                               << "";
    }

    void callbackCodes()
    {
        QFETCH(QString, flow);
        QFETCH(QString, mobile);
        QFETCH(int, codeType);
        QFETCH(bool, validCode);
        QFETCH(QString, invitation);
        QFETCH(QString, faultAt);
        QFETCH(QString, action);
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(QString, neverCalled);
        signIn();
        if (mobile == "new")
            mobile = freshMobile();
        // faultAt is cut at the slash: "UserService/getTempToken" gives the service "UserService"
        // and the method "getTempToken". The fault has to be set before run(), or the request
        // could be answered normally.
        if (!faultAt.isEmpty())
            QVERIFY(emulator.setFault(faultAt.section('/', 0, 0), faultAt.section('/', 1),
                                      fault(action, -1)));
        run(flow, "a", mobile, codeType, validCode, invitation);
        QTRY_COMPARE(calls().size(), 1);
        const QVariantMap c = calls().first().toMap();
        QCOMPARE(c.value("code").toInt(), code);
        if (text != "*")
            QCOMPARE(c.value("text").toString(), text);
        if (!neverCalled.isEmpty())
            QCOMPARE(
                emulator.requestsTo(neverCalled.section('/', 0, 0), neverCalled.section('/', 1))
                    .size(),
                0);
        // QTRY_COMPARE returns as soon as the first call is in. The short wait gives a wrong
        // second call time to arrive before the count is checked again.
        QTest::qWait(50);
        QCOMPARE(calls().size(), 1);
    }

    // A registration sends the invitation code and hands back the new row
    // without the password; a reset's answer carries no password either.
    void registrationAndResetAnswers()
    {
        // Seeds an unused invitation code so that the registration below can spend it. The second
        // registration depends on the first having done so.
        QVERIFY(emulator.seed(
            {{"invitationCodes", QJsonArray{QJsonObject{{"Code", "INV-7"}, {"CodeType", 1}}}}},
            true));
        const QString mobile = freshMobile();
        run("register", "reg", mobile, 1, true, "INV-7");
        QTRY_COMPARE(calls().size(), 1);
        QVariantMap c = calls().first().toMap();
        QCOMPARE(c.value("code").toInt(), 0);
        const QJsonObject row = VUtils::toJsonObject(c.value("text").toString());
        QCOMPARE(row.value("MobilePhone").toString(), mobile);
        QVERIFY(!row.value("Id").toString().isEmpty());
        QVERIFY(!row.contains("Password"));
        // Checks the wire format: the invitation code travels inside row.Params, while the
        // password is a direct member of row. This count must be taken before the second
        // registration, which sends to the same method.
        const QJsonArray sent = emulator.requestsTo("UserService", "registerUserByRow");
        QCOMPARE(sent.size(), 1);
        const QJsonObject body = TestEmulator::requestBody(sent.first());
        QCOMPARE(body.value("row").toObject().value("Params").toObject().value("InvitationCode"),
                 QJsonValue("INV-7"));
        QCOMPARE(body.value("row").toObject().value("Password"), QJsonValue("secret1"));
        const QJsonArray codes =
            emulator.control("GET", "/data").value("invitationCodes").toArray();
        // The emulator marks the code with the id of the user it created, so equality with the
        // returned Id shows that the answer describes the row that was really stored.
        QCOMPARE(codes.first().toObject().value("UsedBy").toString(), row.value("Id").toString());

        // The same invitation code a second time: the server's "used" code.
        run("register", "again", freshMobile(), 1, true, "INV-7");
        QTRY_COMPARE(callsOf("again").size(), 1);
        QCOMPARE(callsOf("again").first().toMap().value("code").toInt(), 1026);

        // Resets the password of the account registered above, so this step needs the first
        // registration to have succeeded. Both the field name and the new password itself must be
        // absent from the answer text.
        run("reset", "reset", mobile, 3, true, "");
        QTRY_COMPARE(callsOf("reset").size(), 1);
        c = callsOf("reset").first().toMap();
        QCOMPARE(c.value("code").toInt(), 0);
        QVERIFY(!c.value("text").toString().contains("Password"));
        QVERIFY(!c.value("text").toString().contains("newpass1"));
    }

    // Requests wait for the one before; each function is called once, in order.
    void queuedInOrder()
    {
        // Only the first number check is held back. If the three requests ran side by side, b and
        // c would finish before a and the order compared below would come out differently.
        QVERIFY(emulator.setFault("UserService", "isRegistered_1",
                                  {{"action", "delay"}, {"delayMs", 100}, {"times", 1}}));
        run("code", "a", freshMobile(), 1, true, "");
        run("code", "b", freshMobile(), 1, true, "");
        run("code", "c", "13800000002", 1, true, "");
        // The queue counts the request at its head as well as the waiting ones, hence 3 right
        // after three starts, before the event loop has run.
        QCOMPARE(codeFlow->queueSize(), 3);
        // Only the head may be on its way (reading the log runs the event loop).
        QVERIFY(emulator.requestsTo("UserService", "isRegistered_1").size() <= 1);
        QTRY_COMPARE(calls().size(), 3);
        QStringList order;
        for (const QVariant& v : calls())
            order << v.toMap().value("tag").toString() + ":" + v.toMap().value("code").toString();
        // Each entry is tag and code joined, so "c:1009" stands for the third request being
        // refused because its number is registered. A refusal in the queue is handled like any
        // other end, and the flow returns to Idle.
        QCOMPARE(order, QStringList({"a:0", "b:0", "c:1009"}));
        QCOMPARE(codeFlow->state(), int(VGetVerifyCodeFlow::Idle));
    }

    // A silent server: the head's function hears 991 once, the next request runs
    // and hears its own answer once.
    void callbackOnceUnderTimeout_data()
    {
        // silentAt names the one method that gives no answer. Flows with two requests appear
        // twice, once for each step, because the time-out must end the flow wherever it is
        // waiting.
        QTest::addColumn<QString>("flow");
        QTest::addColumn<QString>("silentAt");
        QTest::addColumn<QString>("text");
        QTest::newRow("code, number check") << "code"
                                            << "UserService/isRegistered_1"
                                            << "获取验证码超时";
        QTest::newRow("code, code request") << "code"
                                            << "VerifyCodeService/getVerifyCode_1"
                                            << "获取验证码超时";
        QTest::newRow("register, code check") << "register"
                                              << "VerifyCodeService/checkVerifyCode_1"
                                              << "注册新用户超时";
        QTest::newRow("register, registration") << "register"
                                                << "UserService/registerUserByRow"
                                                << "注册新用户超时";
        QTest::newRow("reset") << "reset"
                               << "UserService/resetPasswordSetPassword_1"
                               << "重置密码超时";
        QTest::newRow("token") << "token"
                               << "UserService/getTempToken"
                               << "获取临时token超时";
        QTest::newRow("qr") << "qr"
                            << "QRCodeService/getQRCode"
                            << "获取二维码超时";
    }

    void callbackOnceUnderTimeout()
    {
        QFETCH(QString, flow);
        QFETCH(QString, silentAt);
        QFETCH(QString, text);
        signIn();
        setTimeouts(100);
        // The fault is set before run() issues its verification codes through getVerifyCode_1.
        // That is harmless to the fault, since the register and reset rows silence other methods
        // and the helper request cannot use it up.
        QVERIFY(emulator.setFault(silentAt.section('/', 0, 0), silentAt.section('/', 1),
                                  fault("silence")));
        const bool reset = flow == "reset";
        // A reset needs numbers that already have an account, and two different ones so that each
        // request has its own code. The other flows take fresh numbers or ignore the number
        // altogether.
        run(flow, "a", reset ? "13800000003" : freshMobile(), 1, true, "");
        run(flow, "b", reset ? "13800000004" : freshMobile(), 1, true, "");
        QTRY_COMPARE(calls().size(), 2);
        // Waits longer than the 100 ms limit, so a timer left running from the first request would
        // still fire in time to be counted as an extra call.
        QTest::qWait(150);
        QCOMPARE(callsOf("a").size(), 1);
        QCOMPARE(callsOf("b").size(), 1);
        QCOMPARE(callsOf("a").first().toMap().value("code").toInt(), 991);
        QCOMPARE(callsOf("a").first().toMap().value("text").toString(), text);
        // The fault covered one request only, so b gets a normal answer. This shows that the
        // time-out of a neither blocked the queue nor was charged to the request behind it.
        QCOMPARE(callsOf("b").first().toMap().value("code").toInt(), 0);
    }

    // A cancellation from outside still answers every waiting function once.
    void cancelledRequestsAnswerOnce()
    {
        // The answer is held back for 400 ms to leave room for the abort while the first request
        // is open.
        QVERIFY(emulator.setFault("UserService", "resetPasswordSetPassword_1",
                                  {{"action", "delay"}, {"delayMs", 400}, {"times", 1}}));
        run("reset", "a", "13800000003", 3, true, "");
        run("reset", "b", "13800000004", 3, true, "");
        // Waits until the emulator has seen the first request, so that the abort hits one that is
        // really on its way and not one still to be sent.
        QTRY_COMPARE(emulator.requestsTo("UserService", "resetPasswordSetPassword_1").size(), 1);
        service->getUserService()->abort();
        QTRY_COMPARE(calls().size(), 2);
        // 500 ms is longer than the 400 ms delay, so the emulator's late answer to the cancelled
        // request falls inside the wait and must not cause a third call.
        QTest::qWait(500);
        QCOMPARE(calls().size(), 2);
        // 5 is QNetworkReply::OperationCanceledError. The waiting request b hears the same code as
        // the open one, and the flow must be back at Idle.
        QCOMPARE(callsOf("a").first().toMap().value("code").toInt(), 5);
        QCOMPARE(callsOf("b").first().toMap().value("code").toInt(), 5);
        QCOMPARE(resetFlow->state(), int(VResetPasswordFlow::Idle));
    }

    void temporaryTokenAndQRKey()
    {
        signIn();
        // The object passed in comes back with only its TempToken replaced: Id stays p-1 and "old"
        // gives way to the new token.
        tokenFlow->execute(callback("t"), QJsonObject{{"Id", "p-1"}, {"TempToken", "old"}});
        // Text that is not JSON turns into an object without keys. The request is still made, and
        // the answer then holds nothing but TempToken.
        tokenFlow->execute(callback("empty"), VUtils::toJsonObject("not json"));
        qrFlow->execute(3, "c-2001", callback("q"));
        QTRY_COMPARE(calls().size(), 3);
        const QJsonObject t =
            VUtils::toJsonObject(callsOf("t").first().toMap().value("text").toString());
        QCOMPARE(t.value("Id").toString(), QString("p-1"));
        QVERIFY(!t.value("TempToken").toString().isEmpty());
        QVERIFY(t.value("TempToken").toString() != "old");
        const QJsonObject e =
            VUtils::toJsonObject(callsOf("empty").first().toMap().value("text").toString());
        QCOMPARE(e.keys(), QStringList({"TempToken"}));
        QVERIFY(callsOf("q").first().toMap().value("text").toString().startsWith("qr-"));
    }

    // The remembered entry of the current account is the one rewritten.
    void rememberedRewrite_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("expected");
        // An entry is account, mobile number, area code and nick in hex, joined by dots and closed
        // by a comma; 4e is the letter N. The rewrite has to keep the position and the text of all
        // other entries.
        const QString e = "12.139.86.4e,";
        QTest::newRow("nothing stored") << ""
                                        << "12" << e;
        QTest::newRow("own entry first") << "12.139.86.41,bob.2.86.42,"
                                         << "12" << e + "bob.2.86.42,";
        QTest::newRow("own entry second, first untouched")
            << "bob.2.86.42,12.139.86.41,carl.3.86.43,"
            << "12"
            << "bob.2.86.42," + e + "carl.3.86.43,";
        // The entry for 112 contains the text "12." as well. A plain search for the account would
        // hit it in the middle, so the match has to start at the beginning of an entry.
        QTest::newRow("longer account ending alike left whole") << "112.1.86.41,12.139.86.41,"
                                                                << "12"
                                                                << "112.1.86.41," + e;
        // An entry of three fields has no area code. The current account's old entry is still
        // recognised and is replaced by the four-field form, while bob's old entry stays as it
        // was.
        QTest::newRow("old three-field entry") << "bob.2.42,12.139.41,"
                                               << "12"
                                               << "bob.2.42," + e;
        QTest::newRow("unchanged") << "bob.2.86.42," + e << "12"
                                   << "bob.2.86.42," + e;
        QTest::newRow("not remembered: goes in front") << "bob.2.86.42,"
                                                       << "12" << e + "bob.2.86.42,";
        // A piece without any dot does not count as an entry even if it equals the account. It is
        // kept, and the new entry goes in front of it.
        QTest::newRow("one-field piece is no entry") << "12,bob.2.86.42,"
                                                     << "12" << e + "12,bob.2.86.42,";
    }

    void rememberedRewrite()
    {
        QFETCH(QString, stored);
        QFETCH(QString, account);
        QFETCH(QString, expected);
        QCOMPARE(VSaveUserInfoFlow::rewriteRememberedEntry(stored, account, "12.139.86.4e,"),
                 expected);
    }

    void rememberedEntryText()
    {
        // The nick is stored as the hex of its UTF-8 bytes, three bytes for each of the two
        // characters here. Hex holds neither dots nor commas, so a nick cannot upset the
        // separators.
        QCOMPARE(VSaveUserInfoFlow::rememberedEntry("bob", "13800000002", "86",
                                                    QString::fromUtf8("张三")),
                 QString("bob.13800000002.86.e5bca0e4b889,"));
        // Empty fields keep their dots, so an entry made here has four fields even when only the
        // account is known.
        QCOMPARE(VSaveUserInfoFlow::rememberedEntry("a", "", "", ""), QString("a...,"));
    }

    // A save rewrites the signed-in user's entry, not the first one.
    void saveUserInfoRewritesOwnEntry()
    {
        signIn("u-1002");
        // Sets the values the entry is built from after signIn(), so the expected text does not
        // depend on what the data set holds for this user.
        user->setAccount("bob");
        user->setMobilePhone("13800000002");
        user->setAreaCode("86");
        user->setNick("Bobby");
        const QString alice =
            VSaveUserInfoFlow::rememberedEntry("alice", "13800000001", "86", "Alice");
        // Puts another account in front of bob's entry, whose stored nick 426f62 is the hex of
        // Bob. After the save only that nick may have changed, to the hex of Bobby.
        settings->setValue("user_account", alice + "bob.13800000002.86.426f62,");
        VSaveUserInfoFlow flow;
        flow.init(user, service);
        QSignalSpy ok(&flow, &VSaveUserInfoFlow::saveUserInfoSuccess);
        flow.execute();
        QTRY_COMPARE(ok.size(), 1);
        QCOMPARE(settings->value("user_account").toString(),
                 alice + VSaveUserInfoFlow::rememberedEntry("bob", "13800000002", "86", "Bobby"));
        const QJsonObject body =
            TestEmulator::requestBody(emulator.requestsTo("UserService", "modifyUserInfo").first());
        QCOMPARE(body.value("row").toObject().value("NickName").toString(), QString("Bobby"));
    }

    // Server -1 and time-outs of the signal flows.
    void signalFlowFailures_data()
    {
        // Each flow has two rows. For -1 the signal carries the flow's own code, its failure text
        // and a general text as data. For a silent server it carries 991, a time-out text, and the
        // failure text moves into data.
        QTest::addColumn<QString>("flow");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("data");
        QTest::newRow("save -1") << "save"
                                 << "modifyUserInfo"
                                 << "code" << 2025 << "保存用户信息失败"
                                 << "操作失败";
        QTest::newRow("save time-out") << "save"
                                       << "modifyUserInfo"
                                       << "silence" << 991 << "保存用户信息超时"
                                       << "保存用户信息失败";
        QTest::newRow("has -1") << "has"
                                << "hasAccount"
                                << "code" << 2031 << "检测帐号失败"
                                << "操作失败";
        QTest::newRow("has time-out") << "has"
                                      << "hasAccount"
                                      << "silence" << 991 << "检测帐号超时"
                                      << "检测帐号失败";
        QTest::newRow("account -1") << "account"
                                    << "modifyAccount"
                                    << "code" << 2029 << "修改帐号失败"
                                    << "操作失败";
        QTest::newRow("account time-out") << "account"
                                          << "modifyAccount"
                                          << "silence" << 991 << "修改帐号超时"
                                          << "修改帐号失败";
        QTest::newRow("password -1") << "password"
                                     << "modifyPassword"
                                     << "code" << 2030 << "修改密码失败"
                                     << "操作失败";
        QTest::newRow("password time-out") << "password"
                                           << "modifyPassword"
                                           << "silence" << 991 << "修改密码超时"
                                           << "修改密码失败";
        QTest::newRow("invitation -1") << "invitation"
                                       << "useInvitationCode"
                                       << "code" << 2043 << "检查邀请码失败"
                                       << "操作失败";
        QTest::newRow("invitation time-out") << "invitation"
                                             << "useInvitationCode"
                                             << "silence" << 991 << "检查邀请码超时"
                                             << "检查邀请码失败";
        QTest::newRow("profile -1") << "profile"
                                    << "getUserInfo"
                                    << "code" << 2103 << "获取用户信息失败"
                                    << "操作失败";
        QTest::newRow("profile time-out: its own text") << "profile"
                                                        << "getUserInfo"
                                                        << "silence" << 991 << "获取用户信息超时"
                                                        << "获取用户信息失败";
    }

    void signalFlowFailures()
    {
        QFETCH(QString, flow);
        QFETCH(QString, method);
        QFETCH(QString, action);
        QFETCH(int, code);
        QFETCH(QString, error);
        QFETCH(QString, data);
        signIn();
        const QString svc = flow == "invitation" ? "InvitationCodeService" : "UserService";
        QVERIFY(emulator.setFault(svc, method, fault(action, -1)));
        // The pointer owns the flow through its base class, which has no common execute(). Each
        // branch therefore also stores a lambda on the concrete pointer, and start must not be
        // called once f has let go of the flow.
        QScopedPointer<VBaseFlow> f;
        // The signals belong to different classes, so they are kept as SIGNAL() strings, which fit
        // one variable. Such a string is checked at run time only: a misspelt signature leaves the
        // spy empty and the wait below fails.
        const char* errorSignal = nullptr;
        std::function<void()> start;
        if (flow == "save") {
            auto* x = new VSaveUserInfoFlow;
            x->init(user, service);
            start = [x] { x->execute(); };
            errorSignal = SIGNAL(saveUserInfoError(int, QString, QString));
            f.reset(x);
        } else if (flow == "has") {
            auto* x = new VHasAccountFlow;
            x->init(user, service);
            start = [x] { x->execute("alice"); };
            errorSignal = SIGNAL(hasAccountError(int, QString, QString));
            f.reset(x);
        } else if (flow == "account") {
            auto* x = new VModifyAccountFlow;
            x->init(user, service);
            start = [x] { x->execute("newname"); };
            errorSignal = SIGNAL(modifyAccountError(int, QString, QString));
            f.reset(x);
        } else if (flow == "password") {
            auto* x = new VModifyPasswordFlow;
            x->init(user, service);
            start = [x] { x->execute("pw123456"); };
            errorSignal = SIGNAL(modifyPasswordError(int, QString, QString));
            f.reset(x);
        } else if (flow == "invitation") {
            auto* x = new VUseInvitationCodeFlow;
            x->init(user, service);
            start = [x, this] { x->execute(1, "INV-X", user->id()); };
            errorSignal = SIGNAL(useInvitationCodeError(int, QString, QString));
            f.reset(x);
        } else {
            auto* x = new VGetUserInfoFlow;
            x->init(user, service);
            start = [x] { x->execute(); };
            errorSignal = SIGNAL(getUserInfoError(int, QString, QString));
            f.reset(x);
        }
        // Only a silent server is to trip the time-out; an answer must never race it.
        f->setRequestTimeout(action == "silence" ? 100 : 30000);
        QSignalSpy errors(f.data(), errorSignal);
        start();
        QTRY_COMPARE(errors.size(), 1);
        QCOMPARE(errors.first().at(0).toInt(), code);
        QCOMPARE(errors.first().at(1).toString(), error);
        QCOMPARE(errors.first().at(2).toString(), data);
        // The wait is longer than the 100 ms limit, so a timer that was not stopped after the
        // first error would show up as a second one.
        QTest::qWait(150);
        QCOMPARE(errors.size(), 1);
    }

    // Transport failures: two retries while signed in, none while signed out.
    void signalFlowRetries()
    {
        signIn();
        // An HTTP 500 is a complete reply, which Qt does not repeat by itself. Three faults thus
        // match the first sending and the flow's two retries exactly, and the request ends in a
        // single error.
        QVERIFY(emulator.setFault("UserService", "modifyPassword",
                                  {{"action", "http500"}, {"times", 3}}));
        VModifyPasswordFlow flow;
        flow.init(user, service);
        QSignalSpy errors(&flow, &VModifyPasswordFlow::modifyPasswordError);
        QSignalSpy ok(&flow, &VModifyPasswordFlow::modifyPasswordSuccess);
        flow.execute("pw123456");
        QTRY_COMPARE(errors.size(), 1);
        QCOMPARE(retryLines(), 2);
        QCOMPARE(errors.first().at(2).toString(), QString("网络异常"));
        // The budget is back once the queue ran empty.
        QCOMPARE(flow.retriesLeft(), 2);
        // One failure this time: the retry gets through and the success signal carries the
        // password sent. Without a refilled budget this would end in an error.
        QVERIFY(emulator.setFault("UserService", "modifyPassword",
                                  {{"action", "http500"}, {"times", 1}}));
        flow.execute("pw654321");
        QTRY_COMPARE(ok.size(), 1);
        QCOMPARE(ok.first().at(0).toString(), QString("pw654321"));

        // The lines of the earlier retries are still in the log and have to go before zero retries
        // can be checked. The error spy is not cleared, so the expected count below is 2.
        MessageLog::clear();
        user->setLoginStatus(VTolVaneUser::WaitLogin);
        QVERIFY(emulator.setFault("UserService", "modifyPassword",
                                  {{"action", "http500"}, {"times", 1}}));
        flow.execute("pw000000");
        QTRY_COMPARE(errors.size(), 2);
        QCOMPARE(retryLines(), 0);
    }

    // A sign-out while the reachability probe runs: the failure is reported,
    // nothing is sent again.
    void signOutDuringProbe()
    {
        signIn();
        QVERIFY(emulator.setFault("UserService", "modifyPassword",
                                  {{"action", "http500"}, {"times", 1}}));
        VModifyPasswordFlow flow;
        flow.init(user, service);
        // The probe socket is a child of the flow and exists before the first request, so the test
        // can hook into it without an accessor.
        auto* probe = flow.findChild<QTcpSocket*>();
        QVERIFY(probe);
        // Any state other than unconnected means the probe has begun. Changing the login status
        // right there places the sign-out between the failed request and the decision to send it
        // again.
        connect(probe, &QAbstractSocket::stateChanged, this, [this](QAbstractSocket::SocketState s) {
            if (s != QAbstractSocket::UnconnectedState)
                user->setLoginStatus(VTolVaneUser::WaitLogin);
        });
        QSignalSpy errors(&flow, &VModifyPasswordFlow::modifyPasswordError);
        QSignalSpy ok(&flow, &VModifyPasswordFlow::modifyPasswordSuccess);
        MessageLog::clear();
        flow.execute("pw123456");
        QTRY_COMPARE(errors.size(), 1);
        QCOMPARE(retryLines(), 0);
        // The fault covers one request only, so a request sent again would have succeeded. An
        // empty success spy together with no retry line shows that nothing was repeated.
        QCOMPARE(ok.size(), 0);
    }

    void profileReload()
    {
        VGetUserInfoFlow flow;
        flow.init(user, service);
        QSignalSpy errors(&flow, &VGetUserInfoFlow::getUserInfoError);
        QSignalSpy ok(&flow, &VGetUserInfoFlow::getUserInfoSuccess);
        flow.execute();
        // Without a sign-in the error 2001 is raised inside execute() itself, so a plain QCOMPARE
        // without waiting is enough, and no request is left open.
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().at(0).toInt(), 2001);
        signIn("u-1003");
        // Overlapping reloads: each ends in its own signal.
        flow.execute();
        flow.execute();
        QTRY_COMPARE(ok.size(), 2);
        QCOMPARE(user->nick(), QString("Carol Diaz"));
        QCOMPARE(flow.pendingCount(), 0);
    }

    // An upload reaches the emulator as multipart with a bare file name and
    // the file's exact bytes; each result carries its own params.
    void uploadsReachEmulator()
    {
        signIn();
        QDir(dir.path()).mkpath("pics/sub");
        // The subdirectory and the space test the name: only "face pic.png" may appear in the
        // request, without the path and with the space kept.
        const QString path = dir.filePath("pics/sub/face pic.png");
        QByteArray bytes("\x89PNG\r\n--boundary\r\n\0\x01\x02", 18);
        bytes += QByteArray(70000, 'x');
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // Closing flushes QFile's buffer. The flow opens the same path, and without this it could
        // read a file that is still short.
        f.close();
        const QByteArray params =
            VUtils::toJsonBytes(QJsonObject{{"Token", user->getToken()}, {"UserId", user->id()}});
        VUploadFileFlow flow;
        flow.init(user, service);
        QSignalSpy ok(&flow, &VUploadFileFlow::uploadFileSuccess);
        QSignalSpy errors(&flow, SIGNAL(uploadFileError(int, QString, QString, QJsonObject)));
        // The three uploads are queued at once, each with its type number as n, so every signal
        // can be traced to its request. Type 3 sits in the middle to show that an upload without a
        // server ends in an error of its own and the one behind it still runs.
        flow.execute(path, params, 1, QJsonObject{{"n", 1}});
        flow.execute(path, params, 3, QJsonObject{{"n", 3}});
        flow.execute(path, params, 2, QJsonObject{{"n", 2}});
        QTRY_COMPARE(ok.size(), 2);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().at(0).toInt(), -1);
        QCOMPARE(errors.first().at(1).toString(), QStringLiteral("上传服务器为空或暂不支持:3"));
        // For an unsupported type the third argument is the file path. For a refused or stalled
        // upload it is a text instead, as uploadFailures() checks.
        QCOMPARE(errors.first().at(2).toString(), path);
        QCOMPARE(errors.first().at(3).toJsonObject().value("n").toInt(), 3);
        QCOMPARE(ok.at(0).at(3).toJsonObject().value("n").toInt(), 1);
        QCOMPARE(ok.at(1).at(3).toJsonObject().value("n").toInt(), 2);
        QCOMPARE(ok.at(0).at(1).toJsonObject().value("FileName").toString(),
                 QString("face pic.png"));

        const QJsonArray entries = uploads();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.at(0).toObject().value("service").toString(), QString("FileService"));
        QCOMPARE(entries.at(1).toObject().value("service").toString(),
                 QString("PJProjectFileService"));
        const QJsonObject e = entries.at(0).toObject();
        QVERIFY(e.value("contentType").toString().startsWith("multipart/form-data"));
        const QJsonArray parts = e.value("parts").toArray();
        // Exactly two parts in a fixed order: first the parameters as plain text, then the file.
        // The emulator reports their content as base64, because JSON strings cannot hold arbitrary
        // bytes.
        QCOMPARE(parts.size(), 2);
        const QJsonObject p1 = parts.at(0).toObject();
        QCOMPARE(p1.value("name").toString(), QString("fileParams"));
        QCOMPARE(p1.value("contentType").toString(), QString("text/plain"));
        QCOMPARE(QByteArray::fromBase64(p1.value("bytes").toString().toLatin1()), params);
        const QJsonObject p2 = parts.at(1).toObject();
        QCOMPARE(p2.value("name").toString(), QString("uploadedFile"));
        QCOMPARE(p2.value("filename").toString(), QString("face pic.png"));
        // Compares the whole header, since single fields could be right while quoting or extra
        // parameters differ.
        QCOMPARE(p2.value("disposition").toString(),
                 QString("form-data; name=\"uploadedFile\"; filename=\"face pic.png\""));
        QCOMPARE(p2.value("contentType").toString(), QString("application/octet-stream"));
        QCOMPARE(QByteArray::fromBase64(p2.value("bytes").toString().toLatin1()), bytes);
        QCOMPARE(service->getUploadFileService(1)->pendingCount(), 0);
        // Read by our own client, with the headers Qt's client would send.
        int seen = 0;
        for (const QJsonValue& v : emulator.requestLog()) {
            const QJsonObject entry = v.toObject();
            if (!entry.value("path").toString().contains("uploadFaceImage"))
                continue;
            const QJsonObject headers = entry.value("headers").toObject();
            QCOMPARE(headers.value("user-agent").toString(), QString("Mozilla/5.0"));
            QCOMPARE(headers.value("mime-version").toString(), QString("1.0"));
            QCOMPARE(headers.value("accept-encoding").toString(), QString("gzip, deflate"));
            ++seen;
        }
        // The loop skips requests to other paths, so it would pass without checking a single
        // header if none matched. The count rules that out and also shows that the image was sent
        // once.
        QCOMPARE(seen, 1);
    }

    void uploadFileName()
    {
        QCOMPARE(VUploadFileService::partFileName("/a/b/c.png"), QString("c.png"));
        // The quote, the carriage return and the line feed each become an underscore. Left as they
        // are, they would end the quoted file name or the header line early.
        QCOMPARE(VUploadFileService::partFileName("/a/x\"y\r\n.png"), QString("x_y__.png"));
    }

    // A refused upload and a stalled one end in errors; a failed face image
    // gives up its pending path, and the next upload still runs.
    void uploadFailures()
    {
        signIn();
        const QString path = dir.filePath("small.bin");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("abc");
        f.close();
        const QByteArray params =
            VUtils::toJsonBytes(QJsonObject{{"Token", user->getToken()}, {"UserId", user->id()}});
        VUploadFileFlow flow;
        flow.init(user, service);
        // The stall limit belongs to the upload service for type 1 and not to the flow, so
        // setRequestTimeout() is not used here. It stays in force for the rest of this test,
        // including the upload that succeeds.
        service->getUploadFileService(1)->setStallTimeout(300);
        QSignalSpy ok(&flow, &VUploadFileFlow::uploadFileSuccess);
        QSignalSpy errors(&flow, SIGNAL(uploadFileError(int, QString, QString, QJsonObject)));

        QVERIFY(emulator.setFault("FileService", "uploadFaceImage", fault("code", 1012)));
        // The pending path is set before each upload, because the check afterwards is that the
        // failure emptied it. Left unset, the check would pass without proving anything.
        user->setUploadFaceImage(path);
        flow.execute(path, params, 1, QJsonObject{{"n", 1}});
        QTRY_COMPARE(errors.size(), 1);
        // The server refused with 1012, yet the signal carries 2044: this flow reports its own
        // code for a refusal, where the callback flows pass such codes on.
        QCOMPARE(errors.at(0).at(0).toInt(), 2044);
        QCOMPARE(errors.at(0).at(1).toString(), QStringLiteral("上传文件失败"));
        QCOMPARE(errors.at(0).at(2).toString(), QStringLiteral("操作失败"));
        QCOMPARE(user->uploadFaceImage(), QString());

        // Only the first of the two uploads meets the silence. Number 2 runs into the 300 ms stall
        // limit, after which number 3 is sent and accepted.
        QVERIFY(emulator.setFault("FileService", "uploadFaceImage", fault("silence")));
        user->setUploadFaceImage(path);
        flow.execute(path, params, 1, QJsonObject{{"n", 2}});
        flow.execute(path, params, 1, QJsonObject{{"n", 3}});
        QTRY_COMPARE(errors.size(), 2);
        // 4 is QNetworkReply::TimeoutError, the code a stalled upload ends with.
        QCOMPARE(errors.at(1).at(0).toInt(), 4);
        QCOMPARE(errors.at(1).at(2).toString(), QStringLiteral("网络异常"));
        QCOMPARE(errors.at(1).at(3).toJsonObject().value("n").toInt(), 2);
        QCOMPARE(user->uploadFaceImage(), QString());
        QTRY_COMPARE(ok.size(), 1);
        QCOMPARE(ok.first().at(3).toJsonObject().value("n").toInt(), 3);
        // The user is signed in, the state in which signalFlowRetries() sees failed requests sent
        // again. A failed upload is not repeated.
        QCOMPARE(retryLines(), 0);

        // A file that cannot be read is reported at once.
        flow.execute(dir.filePath("missing.bin"), params, 2, QJsonObject{{"n", 4}});
        QTRY_COMPARE(errors.size(), 3);
        QCOMPARE(errors.at(2).at(3).toJsonObject().value("n").toInt(), 4);
        QCOMPARE(flow.state(), int(VUploadFileFlow::Idle));
    }
};

// Supplies main() with an application object, whose event loop the QTRY_ macros and the network
// code need. The moc output is included afterwards because the class with Q_OBJECT is declared in
// this source and not in a header.
QTEST_MAIN(TestAccountFlows)
#include "tst_accountflows.moc"
