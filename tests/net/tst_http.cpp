/*
 * Drives the HTTP client classes against local servers: one TestEmulator shared by the whole test
 * class, and LoopbackServer objects that single tests set up for themselves. A request leaves
 * through a VHttpRequestManager, a VUserService or a plain network manager, and its report comes
 * back to a recorder, a signal spy or a return value. The tests then compare both ends, the report
 * and what the server logged. Asynchronous reports need the event loop, so the tests wait with the
 * QTRY macros before they read a result. The emulator keeps its faults and log between requests,
 * so init() clears both before each test.
 */
#include <QFile>
#include <QJSEngine>
#include <QJsonDocument>
#include <QNetworkCookie>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtTest>

#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <cstdlib>

#include "ClosedPort.h"
#include "HttpWindow.h"
#include "IHttpListener.h"
#include "LoopbackServer.h"
#include "NetworkCookieJar.h"
#include "TestEmulator.h"
#include "VBaseService.h"
#include "VHttpJsonListener.h"
#include "VHttpRequestManager.h"
#include "VNetworkAccessManager.h"
#include "VNetworkAccessManagerFactory.h"

namespace {

// One report. A success leaves code at 0 and error empty, so the tables can use code 0 for "no
// failure", while a failure leaves success at its default false.
struct Outcome {
    bool success = false;
    int code = 0;
    QString error;
    QByteArray body;
};

// Records every report in order.
class RecordingListener : public IHttpListener
{
public:
    // Sets no code or error: the defaults of Outcome stand for them.
    void onSuccess(QByteArray body) override
    {
        Outcome o;
        o.success = true;
        o.body = body;
        outcomes << o;
    }
    // Keeps the body as well, so a test can check that a failed request handed over no content.
    void onError(int code, QString error, QByteArray body) override
    {
        Outcome o;
        o.code = code;
        o.error = error;
        o.body = body;
        outcomes << o;
    }
    // The size is also the number of reports, which the tests wait on and check again later to
    // catch a second report for the same request.
    QList<Outcome> outcomes;
};

// Records the (failed, text) reports of the slot and script kinds.
class SlotRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QPair<bool, QString>> reports;
public slots:
    // Both parameters are QVariant so that one slot serves two callers: the manager, which names
    // it by the signature done(QVariant,QVariant), and the script function, which passes its
    // JavaScript values through.
    void done(QVariant failed, QVariant text)
    {
        reports.append({failed.toBool(), text.toString()});
    }
};

// Adds no behaviour, only a class name: the tests expect serviceName() to give "UserService",
// which is the class name without its leading V. Renaming the class would therefore change the
// addresses the tests expect.
class VUserService : public VBaseService
{
    Q_OBJECT
public:
    using VBaseService::VBaseService;
};

// Used by tls() for the certificate, the key and the CA file.
QString fixture(const QString& name)
{
    return QString(TOLVANE_SOURCE_DIR) + "/tests/net/fixtures/" + name;
}

// The process's sockets connected to 127.0.0.1:port.
bool isLowDelay(int fd)
{
    // A failing getsockopt gives false, the same answer as Nagle's algorithm being on, so a
    // descriptor that is no TCP socket cannot pass the check.
    int on = 0;
    socklen_t length = sizeof(on);
    return getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, &length) == 0 && on != 0;
}

// Goes through the process's own descriptor table in /proc, so it works on Linux only. The match
// is on the peer's port, which picks the client ends: when the server runs in this process too,
// its accepted sockets have the client's ephemeral port as their peer. An empty list can also mean
// that /proc could not be opened.
QList<int> socketsTo(quint16 port)
{
    QList<int> found;
    DIR* dir = opendir("/proc/self/fd");
    if (!dir)
        return found;
    while (dirent* entry = readdir(dir)) {
        // The entries "." and ".." become 0 here, and the test for fd > 2 drops them together with
        // the standard streams.
        const int fd = std::atoi(entry->d_name);
        sockaddr_in peer{};
        socklen_t length = sizeof(peer);
        // getpeername fails for files, pipes and listening sockets, which leaves the connected
        // ones. The family is tested before the port and address because those fields mean
        // something only for IPv4, and both are converted from network byte order before they are
        // compared.
        if (fd > 2 && getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0 &&
            peer.sin_family == AF_INET && ntohs(peer.sin_port) == port &&
            ntohl(peer.sin_addr.s_addr) == INADDR_LOOPBACK)
            found << fd;
    }
    closedir(dir);
    return found;
}

}  // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot ending in _data
// fills the table for the test of the same name, which then runs once for each row.
class TestHttp : public QObject
{
    Q_OBJECT
private:
    // Lives as long as the test object. Its addresses are for use after initTestCase() has started
    // it.
    TestEmulator emulator;
    QString fileUrl() { return emulator.url("files/hello.txt"); }
    // Reads the file from the emulator's own fixtures, so the expected body follows the file when
    // its text is changed.
    QByteArray helloBytes()
    {
        QFile f(TestEmulator::emulatorDir() + "/fixtures/files/hello.txt");
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private slots:
    // A failure here makes Qt Test skip the remaining tests, so none of them runs without the
    // emulator.
    void initTestCase() { QVERIFY2(emulator.start("demo.json"), qPrintable(emulator.lastError())); }

    // Runs before each data row too, so a fault set by one row of classification() does not reach
    // the next.
    void init()
    {
        emulator.clearFaults();
        emulator.clearLog();
    }

    // Every hop is followed up to five; a sixth redirect and a loop fail with
    // the redirect code; 307 keeps the method and the body.
    void redirectChains_data()
    {
        // The number in a redirect path counts the hops still to come after the first: rel/0 is
        // one redirect and abs/4 is five. The hops column holds the redirects that were followed,
        // so the server must have seen hops + 1 requests.
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("post");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("hops");
        QTest::newRow("none") << "files/hello.txt" << false << 0 << "" << 0;
        QTest::newRow("1 relative") << "redirect/302/rel/0/files/hello.txt" << false << 0 << "" << 1;
        QTest::newRow("5 absolute") << "redirect/301/abs/4/files/hello.txt" << false << 0 << "" << 5;
        // rel/5 would need six redirects. Five are followed, the sixth answer is refused, and the
        // log holds six requests.
        QTest::newRow("6 too many") << "redirect/302/rel/5/files/hello.txt" << false
                                    << int(VHttpRequest::RedirectErrorCode) << "Too many redirections" << 5;
        // The loop is noticed at the first answer, before anything is sent again, hence 0 hops and
        // one logged request.
        QTest::newRow("loop") << "redirect/loop/files/hello.txt" << false
                              << int(VHttpRequest::RedirectErrorCode)
                              << "Infinite redirection loop detected" << 0;
        QTest::newRow("302 post becomes get") << "redirect/302/rel/0/files/hello.txt" << true << 0 << "" << 1;
        // Any hop to another scheme fails; the local file is never read.
        auto away = [](int hops, const QString& location) {
            // The location is percent-encoded to stay a single query value. It is filled in last
            // because a later arg() would take sequences such as %2F in it for place markers.
            return QString("redirect/away/%1?location=%2")
                .arg(hops)
                .arg(QString::fromLatin1(QUrl::toPercentEncoding(location)));
        };
        const QString hello =
            QUrl::fromLocalFile(TestEmulator::emulatorDir() + "/fixtures/files/hello.txt").toString();
        const QString refused = "Redirect to a scheme other than http or https";
        const int redirectCode = int(VHttpRequest::RedirectErrorCode);
        QTest::newRow("to file:") << away(0, hello) << false << redirectCode << refused << 0;
        // The two hops inside the emulator are followed and logged, giving three requests. The
        // third answer points to the file and ends the chain.
        QTest::newRow("2 hops, then file:") << away(2, hello) << false << redirectCode << refused << 2;
        QTest::newRow("to qrc:") << away(1, "qrc:/qml/MainApp.qml") << false << redirectCode << refused
                                 << 1;
        QTest::newRow("to data:") << away(0, "data:text/plain,hello") << false << redirectCode
                                  << refused << 0;
    }

    void redirectChains()
    {
        QFETCH(QString, path);
        QFETCH(bool, post);
        QFETCH(int, code);
        QFETCH(QString, error);
        QFETCH(int, hops);
        // Through Qt's client and through the program's own replies.
        for (const bool program : {false, true}) {
            // init() runs once per row but this loop makes two passes, so the log of the first
            // pass has to go before the second one counts its requests.
            emulator.clearLog();
            VNetworkAccessManager network;
            // A null network manager selects Qt's client. The network object is declared first, so
            // it outlives the request manager that uses it.
            VHttpRequestManager manager(program ? &network : nullptr, nullptr);
            RecordingListener listener;
            if (post)
                manager.post(&listener, QUrl(emulator.url(path)), "body");
            else
                manager.get(&listener, QUrl(emulator.url(path)));
            QTRY_COMPARE(listener.outcomes.size(), 1);
            const Outcome o = listener.outcomes.first();
            QCOMPARE(o.code, code);
            QCOMPARE(o.error, error);
            // A refused redirect must not leak the target's content either: for the file: rows the
            // body would hold these very bytes if the file had been read.
            if (code == 0)
                QCOMPARE(o.body, helloBytes());
            else
                QVERIFY(!o.body.contains(helloBytes()));
            // Counts what really reached the server, which the report alone would not show. For
            // the POST row the last request must have turned into a GET.
            const QJsonArray log = emulator.requestLog();
            QCOMPARE(log.size(), hops + 1);
            if (post)
                QCOMPARE(log.last().toObject().value("method").toString(), QString("GET"));
        }
    }

    void redirect307KeepsMethodAndBody()
    {
        VHttpRequestManager manager;
        RecordingListener listener;
        manager.post(&listener, QUrl(emulator.url("redirect/307/rel/0/files/hello.txt")), "payload");
        QTRY_COMPARE(listener.outcomes.size(), 1);
        // Two requests are the redirecting one and the repeated one. The second entry shows what
        // was sent again, which is what this test is about, so the final error code only needs to
        // be non-zero.
        const QJsonArray log = emulator.requestLog();
        QCOMPARE(log.size(), 2);
        QCOMPARE(log.last().toObject().value("method").toString(), QString("POST"));
        QCOMPARE(log.last().toObject().value("body").toString(), QString("payload"));
        QVERIFY(listener.outcomes.first().code != 0);  // downloads refuse POST
    }

    // Posts run one after another and report in order.
    void postsRunInOrder()
    {
        VHttpRequestManager manager;
        RecordingListener listener;
        // The delay of 200 ms holds the first post open. If the posts did not wait for each other,
        // the other two would overtake it and the order in the log would differ.
        emulator.setFault("UserService", "getServiceURL", {{"action", "delay"}, {"delayMs", 200}});
        for (const char* method : {"getServiceURL", "logout", "getTempToken"})
            manager.post(&listener, QUrl(emulator.serviceUrl() + "UserService/" + method), "{}");
        // Read before the test goes back to the event loop, so no answer can have been handled
        // yet: one post runs and two wait.
        QCOMPARE(manager.runningCount(), 1);
        QCOMPARE(manager.pendingCount(), 2);
        QTRY_COMPARE(listener.outcomes.size(), 3);
        const QJsonArray log = emulator.requestLog();
        QCOMPARE(log.size(), 3);
        QVERIFY(log.at(0).toObject().value("path").toString().endsWith("getServiceURL"));
        QVERIFY(log.at(1).toObject().value("path").toString().endsWith("logout"));
        QVERIFY(log.at(2).toObject().value("path").toString().endsWith("getTempToken"));
        QVERIFY(listener.outcomes.at(0).success);
    }

    // Silence trips the inactivity time-out once, with its own code.
    void silentServerTimesOut()
    {
        emulator.setFault("UserService", "getServiceURL", {{"action", "silence"}});
        VHttpRequestManager manager;
        manager.setRequestTimeout(300);
        RecordingListener listener;
        manager.post(&listener, QUrl(emulator.serviceUrl() + "UserService/getServiceURL"), "{}");
        QTRY_COMPARE(listener.outcomes.size(), 1);
        QCOMPARE(listener.outcomes.first().code, int(VHttpRequest::TimeoutCode));
        QCOMPARE(listener.outcomes.first().error, QString("request timeout"));
        // Waits longer than the 300 ms time-out, so a timer that was still armed would fire and
        // add a second outcome.
        QTest::qWait(400);
        QCOMPARE(listener.outcomes.size(), 1);
    }

    // The time-out is a deadline for the whole request: a reply that keeps
    // moving ends at it all the same.
    void trickleEndsAtTheDeadline()
    {
        LoopbackServer server;
        server.responseBody = QByteArray(20, 'x');
        // Each pause of 40 ms is far below the 250 ms limit. A timer restarted by every piece of
        // data would never fire and the request would succeed after 800 ms; a deadline ends it
        // first.
        server.trickleIntervalMs = 40;  // 800 ms in all
        VHttpRequestManager manager;
        manager.setRequestTimeout(250);
        RecordingListener listener;
        manager.get(&listener, QUrl(server.baseUrl() + "/slow"));
        QTRY_COMPARE_WITH_TIMEOUT(listener.outcomes.size(), 1, 30000);
        QCOMPARE(listener.outcomes.first().code, int(VHttpRequest::TimeoutCode));
    }

    // abortAll ends every request once with the cancellation, the waiting ones
    // unsent and in order, whatever the kind of report; the queue is free at once.
    void abortAllCancelsRunningAndPending_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("listener") << "listener";
        QTest::newRow("slot") << "slot";
        QTest::newRow("callback") << "callback";
    }

    void abortAllCancelsRunningAndPending()
    {
        QFETCH(QString, kind);
        LoopbackServer server;
        server.responseBody = QByteArray(10, 'x');
        server.trickleIntervalMs = 10000;  // the first answer stays in flight
        VHttpRequestManager manager;
        RecordingListener listener;
        SlotRecorder recorder;
        QJSEngine engine;
        // The recorder lives on the stack. Without this call the engine could take ownership of
        // the parentless object when it wraps it, and its garbage collector could then delete it.
        QQmlEngine::setObjectOwnership(&recorder, QQmlEngine::CppOwnership);
        engine.globalObject().setProperty("recorder", engine.newQObject(&recorder));
        const QJSValue callback =
            engine.evaluate("(function(failed, text) { recorder.done(failed, text); })");
        // The three branches send the same request and differ only in the way the report comes
        // back. The "1" before the slot's signature is the code that Qt's SLOT() macro puts there.
        auto post = [&](const QString& path) {
            const QUrl url(server.baseUrl() + path);
            if (kind == "listener")
                manager.post(&listener, url, "{}");
            else if (kind == "slot")
                manager.post(&recorder, "1done(QVariant,QVariant)", url, "{}");
            else
                manager.post(callback, url, "{}");
        };
        // (failed, text) of every report in order, whatever the kind.
        auto reports = [&] {
            // A row uses one kind of report only, so one of the two lists is empty and joining
            // them keeps the order.
            QList<QPair<bool, QString>> list;
            for (const Outcome& o : qAsConst(listener.outcomes))
                list.append({!o.success, o.error});
            return list + recorder.reports;
        };
        post("/a");
        post("/b");
        post("/c");
        // Makes sure that /a has reached the server before the abort, so that the abort meets one
        // running request and two waiting ones.
        QTRY_COMPARE(server.requests.size(), 1);
        manager.abortAll();
        // The counts are compared at once, without waiting, because the queue must be empty when
        // abortAll() returns. The reports themselves may still need the event loop.
        QCOMPARE(manager.pendingCount(), 0);
        QCOMPARE(manager.runningCount(), 0);
        QTRY_COMPARE(reports().size(), 3);
        for (const auto& report : reports()) {
            QVERIFY(report.first);
            // Running and waiting requests must give the same text. It is compared with the first
            // report, so the test does not depend on the wording, and the check after the loop
            // rules out that all are empty.
            QCOMPARE(report.second, reports().first().second);
        }
        QVERIFY(!reports().first().second.isEmpty());
        // Has entries only for the listener kind; the reports of the other two kinds carry no
        // code.
        for (const Outcome& o : qAsConst(listener.outcomes))
            QCOMPARE(o.code, int(QNetworkReply::OperationCanceledError));
        // Gives a late second report, or a waiting post that is sent after all, time to show up.
        // The server must still have seen /a alone.
        QTest::qWait(200);
        QCOMPARE(reports().size(), 3);
        QCOMPARE(server.requests.size(), 1);
        QVERIFY(server.requests.first().contains("/a"));

        // Turns off the slow answer, so /d can finish. Its success shows that the abort left
        // nothing behind that blocks the queue.
        server.trickleIntervalMs = 0;
        post("/d");
        QCOMPARE(manager.runningCount(), 1);
        QTRY_COMPARE(reports().size(), 4);
        QVERIFY(!reports().last().first);
    }

    // (HTTP status, body, transport) -> (source, code, text) at the JSON listener.
    void classification_data()
    {
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("source");  // -1: success
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // An empty object stands for "set no fault"; classification() tests for that before it
        // calls setFault.
        const QJsonObject none;
        QTest::newRow("code 0") << none << false << -1 << 0 << "";
        QTest::newRow("server code") << QJsonObject{{"action", "code"}, {"code", 1003}, {"error", "T"}}
                                     << false << 1 << 1003 << "T";
        QTest::newRow("not json") << QJsonObject{{"action", "notJson"}} << false << 1 << 2002
                                  << "JSON格式错误";
        // An envelope in the body wins over the HTTP status: with it the source is 1 and code and
        // text come from the envelope, while the plain 500 in the next row gives source 0 and Qt's
        // own error code.
        QTest::newRow("500 envelope")
            << QJsonObject{{"action", "http500Envelope"}, {"code", 500}, {"error", "T"}} << false << 1
            << 500 << "T";
        // The "*" accepts any text, which classification() leaves unchecked.
        QTest::newRow("500 empty") << QJsonObject{{"action", "http500"}} << false << 0
                                   << int(QNetworkReply::InternalServerError) << "*";
        // For source 0 the code is Qt's network error: 2 is RemoteHostClosedError here, and 1 in
        // the next row is ConnectionRefusedError. The texts are the fixed messages for these two.
        QTest::newRow("closed") << QJsonObject{{"action", "close"}} << false << 0 << 2
                                << "服务器暂时已关闭";
        QTest::newRow("refused") << none << true << 0 << 1
                                 << "服务器暂时无法响应请求信息,请稍候再试";
    }

    void classification()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(bool, refused);
        QFETCH(int, source);
        QFETCH(int, code);
        QFETCH(QString, text);
        if (!fault.isEmpty())
            emulator.setFault("UserService", "getServiceURL", fault);
        VUserService service;
        QString base = emulator.serviceUrl();
        // Only the port leads nowhere; the path has the usual form, so the request fails at the
        // connection and not because of its address.
        if (refused) {
            base = QString("http://127.0.0.1:%1/tolvane/services/").arg(closedLocalPort());
        }
        service.setBaseUrl(base);
        VHttpJsonListener listener;
        QSignalSpy success(&listener, &VHttpJsonListener::returnSuccess);
        QSignalSpy error(&listener, &VHttpJsonListener::returnError);
        service.postAsync("getServiceURL", QJsonObject(), &listener);
        // Waits for the sum, so either signal ends the wait and a wrong one is reported by the
        // checks below instead of by a time-out.
        QTRY_COMPARE(success.size() + error.size(), 1);
        if (source < 0) {
            QCOMPARE(success.size(), 1);
            QVERIFY(success.first().first().toJsonObject().contains("Code"));
            // A success has no error arguments to compare, and the error spy is empty, so the
            // checks below would fail.
            return;
        }
        QCOMPARE(error.size(), 1);
        QCOMPARE(error.first().at(0).toInt(), source);
        QCOMPARE(error.first().at(1).toInt(), code);
        if (text != "*")
            QCOMPARE(error.first().at(2).toString(), text);
    }

    void serviceUrlIsBaseNameMethod()
    {
        VUserService service;
        service.setBaseUrl(emulator.serviceUrl());
        QCOMPARE(service.serviceName(), QString("UserService"));
        QCOMPARE(service.urlFor("loginByAccount_2"),
                 emulator.serviceUrl() + "UserService/loginByAccount_2");
        VHttpJsonListener listener;
        QSignalSpy done(&listener, &VHttpJsonListener::returnError);
        service.postAsync("loginByAccount_2", {{"account", "alice"}, {"password", "wrong"}}, &listener);
        QTRY_COMPARE(done.size(), 1);
        // The body is compared as a whole string. That works because QJsonObject keeps its keys
        // sorted, so "account" comes before "password" however the object was written.
        const QJsonObject entry = emulator.requestsTo("UserService", "loginByAccount_2").first().toObject();
        QCOMPARE(entry.value("body").toString(), QString(R"({"account":"alice","password":"wrong"})"));
        QVERIFY(entry.value("headers").toObject().value("content-type").toString().startsWith(
            "application/x-www-form-urlencoded"));
    }

    // The synchronous call: the same envelope rules, a bound on the wait, and no
    // event of the caller's thread handled while it waits.
    void synchronousCall()
    {
        VUserService service;
        service.setBaseUrl(emulator.serviceUrl());
        bool ranInside = false;
        // Serves as a probe: the timer is due at once, so an event loop run inside callSync in
        // this thread would fire it and set the flag. Seeing the flag set afterwards proves that
        // the timer was really waiting.
        QTimer::singleShot(0, this, [&ranInside] { ranInside = true; });
        QVERIFY(!service.callSync("getServiceURL", QJsonObject()).isEmpty());
        QVERIFY(!ranInside);
        QTRY_VERIFY(ranInside);

        emulator.setFault("UserService", "getServiceURL", {{"action", "code"}, {"code", 7}});
        QVERIFY(service.call("getServiceURL", QJsonObject(), nullptr).isEmpty());
        QCOMPARE(service.lastErrorCode(), 7);
        // On an envelope with an error code the result is empty, and lastError() holds text in
        // which the envelope's own "Code":7 can be found.
        QVERIFY(service.lastError().contains("\"Code\":7"));

        emulator.setFault("UserService", "getServiceURL", {{"action", "silence"}});
        // Shortens the wait to 300 ms. The limit of 30 seconds below is wide enough for a slow
        // machine and still tells this setting from the default.
        service.httpWindow()->setTimeout(300);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(service.callSync("getServiceURL", QJsonObject()).isEmpty());
        QVERIFY(service.httpWindow()->timedOut());
        QVERIFY(clock.elapsed() < 30000);  // not the 60 s default
    }

    // Cookies one manager received go out with the next manager's request;
    // every request carries the fixed User-Agent.
    void cookiesSharedAndUserAgentFixed()
    {
        LoopbackServer server;
        server.responseHeaders = "Content-Type: text/plain\r\nSet-Cookie: session=abc; Path=/\r\n";
        VNetworkAccessManagerFactory factory;
        QNetworkAccessManager* first = factory.create(nullptr);
        RecordingListener listener;
        {
            // The inner scope destroys the request manager before the network manager it uses is
            // deleted.
            VHttpRequestManager manager(first, nullptr);
            manager.get(&listener, QUrl(server.baseUrl() + "/one"));
            QTRY_COMPARE(listener.outcomes.size(), 1);
        }
        delete first;
        // The first manager is gone by now, so a cookie in this request must come from storage
        // that outlives a single manager.
        QNetworkAccessManager* second = factory.create(nullptr);
        QNetworkRequest own(QUrl(server.baseUrl() + "/two"));
        // Sets a User-Agent on purpose, to show that the fixed one replaces it and is not merely a
        // default.
        own.setRawHeader("User-Agent", "mine");
        QNetworkReply* reply = second->get(own);
        QTRY_VERIFY(reply->isFinished());
        QCOMPARE(server.requests.size(), 2);
        QVERIFY(server.requests.at(1).contains("Cookie: session=abc"));
        QVERIFY(server.requests.at(1).contains("User-Agent: " + VNetworkAccessManager::userAgent()));
        QVERIFY(!server.requests.at(1).contains("User-Agent: mine"));
        QVERIFY(!NetworkCookieJar::instance()->getAllCookies().isEmpty());
        delete second;
    }

    // A second POST on a kept-alive connection: its socket has Nagle off, so
    // the body written after the head never waits on a delayed acknowledgement.
    void reusedConnectionIsLowDelay()
    {
        LoopbackServer server;
        // Without this there would be no open connection for the second post to use.
        server.keepAlive = true;
        VNetworkAccessManager program;
        VHttpRequestManager manager;
        manager.setNetworkAccessManager(&program);
        RecordingListener listener;
        const QUrl url(server.baseUrl() + "/UserService/getServiceURL");
        manager.post(&listener, url, "{\"first\":1}");
        // The first post has to finish before the second is made, so that its connection is idle
        // and can be taken again.
        QTRY_COMPARE(listener.outcomes.size(), 1);
        manager.post(&listener, url, "{\"second\":2}");
        QTRY_COMPARE(listener.outcomes.size(), 2);
        QVERIFY(listener.outcomes.at(1).success);
        // One connection for two posts proves the reuse; only then does the socket found below say
        // anything about a reused connection.
        QCOMPARE(server.connections, 1);
        const QList<int> sockets = socketsTo(server.serverPort());
        QCOMPARE(sockets.size(), 1);
        QVERIFY(isLowDelay(sockets.first()));
    }

    // https verifies the peer: our test CA makes it pass, a self-signed peer fails with 6.
    void tls()
    {
        QFile certFile(fixture("server.crt"));
        QFile keyFile(fixture("server.key"));
        QFile caFile(fixture("ca.crt"));
        QVERIFY(certFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly) &&
                caFile.open(QIODevice::ReadOnly));
        LoopbackServer server;
        server.useTls(QSslCertificate(certFile.readAll()), QSslKey(keyFile.readAll(), QSsl::Rsa));
        VNetworkAccessManagerFactory factory;
        // Declared before the request manager and so destroyed after it, which keeps the pointer
        // in the manager valid.
        QScopedPointer<QNetworkAccessManager> nam(factory.create(nullptr));
        RecordingListener listener;
        VHttpRequestManager manager(nam.data(), nullptr);

        // The test CA is not among the default certificates yet, so the handshake has to fail, and
        // no body may arrive.
        manager.get(&listener, QUrl(server.baseUrl() + "/untrusted"));
        QTRY_COMPARE_WITH_TIMEOUT(listener.outcomes.size(), 1, 30000);
        QCOMPARE(listener.outcomes.at(0).code, int(QNetworkReply::SslHandshakeFailedError));
        QVERIFY(listener.outcomes.at(0).body.isEmpty());
        {
            // The same text as Qt's own client gives.
            QNetworkAccessManager qt;
            // Asks the same server with a plain QNetworkAccessManager and takes its error text as
            // the expected value, so the check does not depend on the wording of the installed Qt.
            QScopedPointer<QNetworkReply> reply(qt.get(QNetworkRequest(QUrl(server.baseUrl() + "/untrusted"))));
            QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 30000);
            QCOMPARE(listener.outcomes.at(0).error, reply->errorString());
        }
        // Reached from an http address by a redirect, the peer is checked the same.
        manager.get(&listener,
                    QUrl(emulator.url("redirect/away/0?location=" +
                                      QString::fromLatin1(QUrl::toPercentEncoding(
                                          server.baseUrl() + "/redirected")))));
        QTRY_COMPARE_WITH_TIMEOUT(listener.outcomes.size(), 2, 30000);
        QCOMPARE(listener.outcomes.at(1).code, int(QNetworkReply::SslHandshakeFailedError));
        QVERIFY(listener.outcomes.at(1).body.isEmpty());

        // Adds the test CA to the existing list instead of replacing it. The default configuration
        // belongs to the whole process, so a copy is kept to put back.
        QSslConfiguration defaults = QSslConfiguration::defaultConfiguration();
        const QSslConfiguration saved = defaults;
        defaults.setCaCertificates(defaults.caCertificates() << QSslCertificate(caFile.readAll()));
        QSslConfiguration::setDefaultConfiguration(defaults);
        // Drops cached connections, so the next request has to make a new handshake under the
        // changed configuration.
        nam->clearConnectionCache();
        manager.get(&listener, QUrl(server.baseUrl() + "/trusted"));
        QTRY_COMPARE_WITH_TIMEOUT(listener.outcomes.size(), 3, 30000);
        // Restored before the comparisons below, since a failing QCOMPARE returns from the
        // function at once.
        QSslConfiguration::setDefaultConfiguration(saved);
        QCOMPARE(listener.outcomes.at(2).code, 0);
        QCOMPARE(listener.outcomes.at(2).body, QByteArray("ok"));
    }

    // The slot style: signature with or without the leading code, a caller gone.
    void slotKind()
    {
        VHttpRequestManager manager;
        QObject* caller = new QObject;
        // The slot is deleteLater() itself, so the destroyed signal proves that the slot was
        // called. It also shows that a slot without parameters is accepted.
        manager.get(caller, "1deleteLater()", QUrl(fileUrl()));
        QSignalSpy gone(caller, &QObject::destroyed);
        QVERIFY(gone.wait(30000));

        QObject* early = new QObject;
        manager.get(early, "deleteLater()", QUrl(fileUrl()));
        // Deleted before the event loop runs again, so the caller is already gone when its report
        // falls due. The next request goes through the same manager and must still be answered.
        delete early;  // gets no call, and nothing crashes
        RecordingListener after;
        manager.get(&after, QUrl(fileUrl()));
        QTRY_COMPARE(after.outcomes.size(), 1);
    }
};

// The moc output is included after this line because the classes with Q_OBJECT are defined in this
// source file and not in a header.
QTEST_MAIN(TestHttp)
#include "tst_http.moc"
