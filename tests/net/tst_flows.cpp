/*
 * Drives request flows against an emulated server and checks how they queue, time out, retry and
 * report, and how a fetched list of service addresses reaches its holder and the services.
 * VSampleFlow is a small flow on VBaseFlow that lets the skeleton be tested directly, and
 * VGetServiceUrlFlow is driven the same way. A typical test sets a fault on the emulator, calls
 * execute() and lets QTRY_COMPARE spin the event loop until the signals arrive. The emulator,
 * settings and message log last for the whole run, while user and service are made anew for each
 * test or row, so init() has to clear what the previous one left.
 */
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QMetaProperty>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "MessageLog.h"
#include "ProgramSetup.h"
#include "TestEmulator.h"
#include "VBaseFlow.h"
#include "VContactsService.h"
#include "VGetServiceUrlFlow.h"
#include "VGroupService.h"
#include "VHttpJsonListener.h"
#include "VHttpRequestManager.h"
#include "VLogFile.h"
#include "VMessageService.h"
#include "VNetworkDBService.h"
#include "VServiceUrl.h"
#include "VTolVaneUser.h"
#include "VUserService.h"
#include "VUtils.h"

namespace {

// True when one single log line holds both the code and the text; the two pieces on separate lines
// do not count.
bool loggedLateAnswer()
{
    for (const QString& m : MessageLog::lines()) {
        if (m.contains(QLatin1String("code: 997")) && m.contains(QStringLiteral("请求数据为空")))
            return true;
    }
    return false;
}

}  // namespace

// A flow on the skeleton, calling a guarded user-service method.
class VSampleFlow : public VBaseFlow
{
    Q_OBJECT
public:
    using VBaseFlow::VBaseFlow;

    // Call this once, before execute(): doExecute() uses both pointers unchecked, and a second
    // call would connect the listener again, so that each answer would run its slot twice.
    void init(VTolVaneUser* user, VNetworkDBService* service)
    {
        m_user = user;
        m_service = service;
        connect(&m_listener, &VHttpJsonListener::returnSuccess, this,
                &VSampleFlow::onInnerSampleSuccess);
        connect(&m_listener, &VHttpJsonListener::returnError, this,
                &VSampleFlow::onInnerSampleError);
        // The state is 0 before init(), 1 when idle and 2 while a request or its retry is under
        // way.
        m_state = 1;
    }

    // Queues the label and starts it only when the flow is not busy. For execute("a"),
    // execute("b"), the first call sends a request and sets state 2, so the second only appends;
    // "b" is sent by the doExecute() that follows the end of "a".
    void execute(const QString& label)
    {
        m_queue.append(label);
        if (m_state != 2)
            doExecute();
    }

    int state() const { return m_state; }

signals:
    void sampleSuccess(QString label);
    void sampleError(int code, QString error, QString data);

public slots:
    // Ends the request at the head of the queue with its success signal, then starts the next one
    // or goes idle.
    void onInnerSampleSuccess(QJsonObject json)
    {
        // The listener is reused from request to request, so an answer can belong to one already
        // given up. Without this test it would take the label of the request now waiting and
        // report that one as done.
        if (!m_listener.isCurrentReply()) {
            logLateAnswer("VSampleFlow::onInnerSampleSuccess", VUtils::toJsonBytes(json));
            return;
        }
        stopTimeout();
        // The label leaves the queue before the signal goes out and the state is still 2, so a
        // slot that calls execute() only appends; the doExecute() below then picks the new label
        // up.
        emit sampleSuccess(m_queue.takeFirst());
        doExecute();
    }

    // Passes a failure of the current request to handleError() with the listener's own error
    // source, which decides between reporting it at once and asking for a retry.
    void onInnerSampleError(int errorSource, int code, QString error, QByteArray data)
    {
        if (!m_listener.isCurrentReply()) {
            logLateAnswer("VSampleFlow::onInnerSampleError", data);
            return;
        }
        handleError(errorSource, code, error, data);
    }

    // Gives up the current request when its time runs out and reports it like an error of source
    // 1, which means without a retry.
    void onInnerConnectionTimeOut()
    {
        stopTimeout();
        // Cancel before handleError(): that call may send the next request through the same
        // listener, and a later cancel would then hit the new request instead of the silent one.
        cancelRequest(&m_listener);
        handleError(1, TimeoutCode, QStringLiteral("样例超时"),
                    QStringLiteral("样例失败").toUtf8());
    }

private:
    // Sends the request at the head of the queue without removing it. The label stays there until
    // its end is signalled, which is why a retry is simply another call of this method.
    void doExecute()
    {
        if (m_queue.isEmpty()) {
            m_state = 1;
            // Retries are given back only here, when the queue has run empty. Requests queued back
            // to back therefore share one allowance.
            resetRetries();
            return;
        }
        m_state = 2;
        // The SLOT() text is matched to the method name at run time, so renaming
        // onInnerConnectionTimeOut() without changing this line still compiles but no longer
        // connects.
        startTimeout(this, SLOT(onInnerConnectionTimeOut()));
        // A refused login sends nothing. The listener gets the refusal as an error, so
        // onInnerSampleError() finishes the request and this method must not touch the queue
        // itself.
        if (!m_service->checkLogin(&m_listener))
            return;
        m_service->getUserService()->postAsync(
            QStringLiteral("getUserInfo"),
            QJsonObject{{"token", m_user->getToken()}, {"userId", m_user->id()}}, &m_listener);
    }

    // Decides how a failure ends. Source 1 is reported at once with its own data, code 5 drops the
    // whole queue, and anything else goes through checkRetry(). Each path comes back to
    // doExecute(), which is what keeps the flow from staying in state 2.
    void handleError(int errorSource, int code, const QString& error, const QByteArray& data)
    {
        stopTimeout();
        if (errorSource == 1) {
            // The failed label is still at the head while the slots run; it is removed only
            // afterwards, and doExecute() then moves on to the next one.
            emit sampleError(code, error, QString::fromUtf8(data));
            m_queue.removeFirst();
            doExecute();
            return;
        }
        if (code == 5) {
            // The waiting requests are dropped without a sampleError for any of them; doExecute()
            // then finds the queue empty and returns the flow to state 1.
            m_queue.clear();
            doExecute();
            return;
        }
        // The decision may arrive after this method has returned, so code and error are captured
        // by value. The flow itself is captured as a pointer and has to be alive when the callback
        // runs.
        checkRetry(code, [this] { return m_user->isLogined(); }, [this, code, error](bool retry) {
            // On a retry the label is left at the head, so the doExecute() below sends the same
            // request again. The debug line is what retryLines() counts, so its wording must keep
            // the text searched for there.
            if (retry)
                qDebug() << " --> 尝试重新获取样例" << retriesLeft();
            else {
                // The reply data is not passed on here; listeners get a fixed text in its place,
                // which the retries() rows expect in their data column.
                emit sampleError(code, error, QStringLiteral("网络异常"));
                m_queue.removeFirst();
            }
            doExecute();
        });
    }

    VTolVaneUser* m_user = nullptr;
    VNetworkDBService* m_service = nullptr;
    int m_state = 0;
    // Labels in sending order. While the state is 2 the head is the request under way, and the
    // success and error paths remove it exactly once.
    QStringList m_queue;
    // One listener is enough because the flow has a single request under way at a time;
    // isCurrentReply() tells that request's answer from older ones.
    VHttpJsonListener m_listener;
};

// Fixture and tests for the flows. Qt Test runs the private slots in the order of their
// declaration, with init() and cleanup() around each test function and each data row.
class TestFlows : public QObject
{
    Q_OBJECT
private:
    TestEmulator emulator;
    QTemporaryDir dir;
    QSettings* settings = nullptr;
    VTolVaneUser* user = nullptr;
    VNetworkDBService* service = nullptr;

    // Qt may resend on a dropped connection by itself; the flow's own
    // retries are counted by their debug lines.
    static int retryLines() { return MessageLog::count(QStringLiteral("尝试重新")); }
    // Counts the requests that reached the emulator since init() cleared its log, so a request
    // refused before sending does not show up.
    int userInfoCalls() { return emulator.requestsTo("UserService", "getUserInfo").size(); }

    void signIn() { ProgramSetup::signIn(user, emulator); }

    // Makes a flow ready for execute(). It is a child of the test object, so Qt deletes it with
    // the fixture and not at the end of the test.
    VSampleFlow* sampleFlow(int timeoutMs)
    {
        auto* flow = new VSampleFlow(this);
        flow->init(user, service);
        flow->setRequestTimeout(timeoutMs);
        return flow;
    }

    // The same for the address flow, which also needs the holder it fills. The caller keeps
    // ownership of urls.
    VGetServiceUrlFlow* serviceUrlFlow(VServiceUrl* urls, int timeoutMs)
    {
        auto* flow = new VGetServiceUrlFlow(this);
        flow->init(user, service, urls);
        flow->setRequestTimeout(timeoutMs);
        return flow;
    }

private slots:
    // If a check fails here, Qt Test skips the test functions, so they can rely on a running
    // emulator and a valid directory.
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY2(emulator.start("demo.json"), qPrintable(emulator.lastError()));
        settings = ProgramSetup::useSettingsIn(dir, this);
        MessageLog::install();
    }

    void cleanupTestCase() { MessageLog::uninstall(); }

    void init()
    {
        // Needed each time, because some tests overwrite defaultWebHost. retriesShareBusyPeriod(),
        // for one, runs after a row with an unreachable host and needs a host that answers to get
        // its two retries.
        ProgramSetup::pointAt(settings, emulator);
        emulator.clearFaults();
        emulator.clearLog();
        MessageLog::clear();
        user = new VTolVaneUser(this);
        service = new VNetworkDBService;
        service->setServer(user, "1.3.9.342");
    }

    void cleanup()
    {
        // The service was given the user in init(), so it goes first and does not outlive it.
        delete service;
        service = nullptr;
        delete user;
        user = nullptr;
    }

    // A second request is sent only once the first has ended with its signal.
    void queuesRequests()
    {
        signIn();
        // The 5000 ms limit is far above the 200 ms delay, so no time-out mixes into this test.
        VSampleFlow* flow = sampleFlow(5000);
        QVERIFY(emulator.setFault("UserService", "getUserInfo",
                                  {{"action", "delay"}, {"delayMs", 200}, {"times", 1}}));
        QStringList order;
        connect(flow, &VSampleFlow::sampleSuccess, this, [&](QString label) {
            // Counts waiting and running requests at the moment of the signal. Had "b" been sent
            // too early, the first entry would read "a:2".
            VHttpRequestManager* m = service->getUserService()->requestManager();
            order << QStringLiteral("%1:%2").arg(label).arg(m->pendingCount() + m->runningCount());
        });
        flow->execute("a");
        flow->execute("b");
        VHttpRequestManager* manager = service->getUserService()->requestManager();
        // Both labels are queued but only "a" has been handed to the service, and the delayed
        // answer keeps it there.
        QCOMPARE(manager->pendingCount() + manager->runningCount(), 1);
        QTRY_COMPARE(order.size(), 2);
        // Only the request answered is on the service when each signal comes.
        QCOMPARE(order, QStringList({"a:1", "b:1"}));
        QCOMPARE(flow->state(), 1);
        QCOMPARE(userInfoCalls(), 2);
    }

    // A silent server: 991 with the time-out and failure texts, then the next request runs.
    void silentMethodTimesOut()
    {
        signIn();
        VSampleFlow* flow = sampleFlow(150);
        // The fault applies once, so "a" gets no answer and "b" is served normally after the 150
        // ms limit.
        QVERIFY(
            emulator.setFault("UserService", "getUserInfo", {{"action", "silence"}, {"times", 1}}));
        QSignalSpy errors(flow, &VSampleFlow::sampleError);
        QSignalSpy successes(flow, &VSampleFlow::sampleSuccess);
        flow->execute("a");
        flow->execute("b");
        // Waiting for the success of "b" is enough: it is sent only after "a" has reported its
        // error, so both results are in by then.
        QTRY_COMPARE(successes.size(), 1);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().at(0).toInt(), 991);
        QCOMPARE(errors.first().at(1).toString(), QStringLiteral("样例超时"));
        QCOMPARE(errors.first().at(2).toString(), QStringLiteral("样例失败"));
        QCOMPARE(successes.first().at(0).toString(), QString("b"));
    }

    // Network failures: retried at most twice, only when the failure is transient,
    // the web host answers and the user is signed in.
    void retries_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("times");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("hostReachable");
        QTest::addColumn<int>("retried");
        QTest::addColumn<int>("code");  // 0: success
        QTest::addColumn<QString>("data");
        // The first try and two retries use up the three faults, so the third failure is the one
        // reported.
        QTest::newRow("transient, retried twice, then reported")
            << "http500" << 3 << true << true << 2 << 401 << "网络异常";
        // The first try and the first retry fail; the second retry meets no fault. Code 0 marks a
        // success, so the data column is not read.
        QTest::newRow("transient, second retry succeeds")
            << "http500" << 2 << true << true << 2 << 0 << "";
        QTest::newRow("web host unreachable: no retry")
            << "http500" << 3 << true << false << 0 << 401 << "网络异常";
        // Qt may resend by itself after a dropped connection, so the fault is set for five
        // requests rather than one.
        QTest::newRow("final code: no retry")
            << "close" << 5 << true << true << 0 << 2 << "网络异常";
        // With no action, no fault is set; the error has to come from the login check alone.
        QTest::newRow("signed out: refused unsent")
            << "" << 0 << false << true << 0 << 2001 << "网络异常";
    }

    void retries()
    {
        QFETCH(QString, action);
        QFETCH(int, times);
        QFETCH(bool, signedIn);
        QFETCH(bool, hostReachable);
        QFETCH(int, retried);
        QFETCH(int, code);
        QFETCH(QString, data);
        if (signedIn)
            signIn();
        // Only the probed web host is moved to a port where nothing is expected to answer; the
        // emulator still receives the service calls.
        if (!hostReachable)
            settings->setValue("defaultWebHost", "http://127.0.0.1:1");
        if (!action.isEmpty())
            QVERIFY(emulator.setFault("UserService", "getUserInfo",
                                      {{"action", action}, {"times", times}}));
        VSampleFlow* flow = sampleFlow(5000);
        QSignalSpy errors(flow, &VSampleFlow::sampleError);
        QSignalSpy successes(flow, &VSampleFlow::sampleSuccess);
        flow->execute("a");
        QTRY_COMPARE(errors.size() + successes.size(), 1);
        // A short extra wait, so that a second, unwanted signal for the same request would be seen
        // by the next check.
        QTest::qWait(50);
        QCOMPARE(errors.size() + successes.size(), 1);
        QCOMPARE(retryLines(), retried);
        if (!signedIn)
            QCOMPARE(userInfoCalls(), 0);
        QCOMPARE(flow->state(), 1);
        // The allowance is full again even after two retries, because the emptied queue passed
        // through resetRetries().
        QCOMPARE(flow->retriesLeft(), 2);
        // The success rows stop here, since errors is empty and first() needs an entry.
        if (code == 0)
            return;
        QCOMPARE(errors.first().at(0).toInt(), code);
        QCOMPARE(errors.first().at(2).toString(), data);
        if (code == 2001)
            QCOMPARE(errors.first().at(1).toString(), QStringLiteral("用户未登录或连接已断开"));
    }

    // The two retries belong to one busy period, not to each request.
    void retriesShareBusyPeriod()
    {
        signIn();
        // Ten faults outlast the expected four calls, so no request can succeed by chance.
        QVERIFY(emulator.setFault("UserService", "getUserInfo",
                                  {{"action", "http500"}, {"times", 10}}));
        VSampleFlow* flow = sampleFlow(5000);
        QSignalSpy errors(flow, &VSampleFlow::sampleError);
        flow->execute("a");
        flow->execute("b");
        QTRY_COMPARE(errors.size(), 2);
        QCOMPARE(retryLines(), 2);
        // "a" takes three calls, the first try and two retries; "b" finds no retries left and
        // takes one, which makes four.
        QCOMPARE(userInfoCalls(), 4);
        QCOMPARE(flow->retriesLeft(), 2);
    }

    // A time-out cancels only its own request: another flow's request on the
    // same service, queued behind it or running beside it, goes on.
    void timeoutLeavesOtherFlows_data()
    {
        QTest::addColumn<int>("maxConcurrent");
        QTest::newRow("queued behind") << 1;
        QTest::newRow("running beside") << 2;
    }

    void timeoutLeavesOtherFlows()
    {
        QFETCH(int, maxConcurrent);
        signIn();
        // With a limit of 1, the request of b waits until the silent one is cancelled and frees
        // the place; with 2, both are on the service when the time-out strikes.
        service->getUserService()->requestManager()->setMaxConcurrent(maxConcurrent);
        QVERIFY(emulator.setFault("UserService", "getUserInfo", {{"action", "silence"}}));
        // The 300 ms delay is longer than the 150 ms limit of a, so b is still unanswered when a
        // gives up, in both rows.
        QVERIFY(emulator.setFault("UserService", "getServiceURL",
                                  {{"action", "delay"}, {"delayMs", 300}}));
        VSampleFlow* a = sampleFlow(150);
        VServiceUrl urls;
        VGetServiceUrlFlow* b = serviceUrlFlow(&urls, 5000);
        QSignalSpy aErrors(a, &VSampleFlow::sampleError);
        int bSuccess = 0;
        connect(b, &VGetServiceUrlFlow::getServiceUrlSuccess, this, [&] { ++bSuccess; });
        QSignalSpy bErrors(b, &VGetServiceUrlFlow::getServiceUrlError);
        a->execute("a");
        b->execute(false);
        QTRY_COMPARE(aErrors.size(), 1);
        QCOMPARE(aErrors.first().at(0).toInt(), 991);
        QTRY_COMPARE(bSuccess, 1);
        QCOMPARE(bErrors.size(), 0);
        QVERIFY(urls.isUrlLoaded());
        QCOMPARE(b->state(), 1);
    }

    // The answer of a timed-out request is only logged: it never completes
    // the request sent after it.
    void lateAnswerIsOnlyLogged()
    {
        signIn();
        // The answer to "a" is due at about 400 ms, long after the 150 ms limit, and the single
        // fault leaves "b" undelayed.
        QVERIFY(emulator.setFault("UserService", "getUserInfo",
                                  {{"action", "delay"}, {"delayMs", 400}, {"times", 1}}));
        VSampleFlow* flow = sampleFlow(150);
        QSignalSpy errors(flow, &VSampleFlow::sampleError);
        QSignalSpy successes(flow, &VSampleFlow::sampleSuccess);
        flow->execute("a");
        flow->execute("b");
        QTRY_COMPARE(successes.size(), 1);
        // "b" succeeds soon after 150 ms, so another 400 ms takes the test past the moment when
        // the answer to "a" is due. Only then do the counts below prove that it completed nothing.
        QTest::qWait(400);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().at(0).toInt(), 991);
        QCOMPARE(successes.size(), 1);
        QCOMPARE(successes.first().at(0).toString(), QString("b"));
        QVERIFY(loggedLateAnswer());
        QCOMPARE(flow->state(), 1);
    }

    // Where the probe connects: the port of the host text, else the scheme's.
    void probeTarget_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("port");
        QTest::newRow("http with port") << "http://127.0.0.1:8080"
                                        << "127.0.0.1" << 8080;
        QTest::newRow("https") << "https://service.test"
                               << "service.test" << 443;
        QTest::newRow("https with port and path") << "https://service.test:8443/a"
                                                  << "service.test" << 8443;
        QTest::newRow("http") << "http://service.test/"
                              << "service.test" << 80;
        QTest::newRow("bare host") << "service.test"
                                   << "service.test" << 80;
        // Read as a URL just as it stands, the part before the colon would be taken for a scheme,
        // so this row checks that it is kept as the host and 22 as the port.
        QTest::newRow("bare host with port") << "service.test:22"
                                             << "service.test" << 22;
    }

    void probeTarget()
    {
        QFETCH(QString, host);
        QFETCH(QString, name);
        QFETCH(int, port);
        QString gotName;
        quint16 gotPort = 0;
        VBaseFlow::probeTarget(host, &gotName, &gotPort);
        QCOMPARE(gotName, name);
        // QCOMPARE wants both sides of one type, so the quint16 is widened to the int of the
        // column.
        QCOMPARE(int(gotPort), port);
    }

    // The probe answers later, without blocking the caller.
    void probeIsAsynchronous()
    {
        VBaseFlow flow;
        for (const bool up : {true, false}) {
            settings->setValue("defaultWebHost",
                               up ? emulator.webHost() : QString("http://127.0.0.1:1"));
            // -1 stands for no answer yet, which keeps it apart from the 0 and 1 of a real answer.
            int result = -1;
            QElapsedTimer clock;
            clock.start();
            flow.isNetworkAvailable(QString(), [&](bool reachable) { result = reachable; });
            QVERIFY(clock.elapsed() < 1000);
            // Still -1 right after the call: the callback must come through the event loop and not
            // from inside isNetworkAvailable().
            QCOMPARE(result, -1);
            QTRY_COMPARE(result, int(up));
        }
        int result = -1;
        // The address names port 1 but the second argument names the emulator's port, and the
        // expected 1 shows that the argument wins.
        flow.checkNetwork("http://127.0.0.1:1", quint16(emulator.port()),
                          [&](bool r) { result = r; });
        QTRY_COMPARE(result, 1);
    }

    // One compact JSON line with the record's own keys and the fixed ones.
    void networkErrorLogRecord()
    {
        VBaseFlow flow;
        QJsonObject record{{"function", "VSampleFlow::onInnerSampleError"}};
        flow.logNetworkError(record, 401, "server error", "{\"Code\":1}");
        QFile file(VLogFile::instance()->filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // trimmed() drops the newline at the end; without it split() would yield an empty last
        // element. The file may hold earlier records, so only the last line is looked at.
        const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
        const QJsonObject line = QJsonDocument::fromJson(lines.last()).object();
        QCOMPARE(line.value("function").toString(), QString("VSampleFlow::onInnerSampleError"));
        QCOMPARE(line.value("code").toInt(), 401);
        QCOMPARE(line.value("error").toString(), QString("server error"));
        // The body can hold account data: its length and keys only.
        QCOMPARE(line.value("data").toString(), QString("10 bytes, keys Code"));
        QCOMPARE(line.value("networkerror").toString(), QString());
        QCOMPARE(line.value("logtype").toString(), QString("LOG_NETWORK"));
        QVERIFY(
            QDateTime::fromString(line.value("date").toString(), "yyyy-MM-dd hh:mm:ss").isValid());
    }

    // The list loads from the emulator into the holder; a set-up load and a
    // queued reload each answer; every service but the user service is readdressed.
    void loadsAndRoutesServiceUrls()
    {
        VServiceUrl urls;
        VGetServiceUrlFlow* flow = serviceUrlFlow(&urls, 5000);
        QSignalSpy reloaded(flow, &VGetServiceUrlFlow::reloadServiceUrlSuccess);
        QStringList order;
        connect(flow, &VGetServiceUrlFlow::getServiceUrlSuccess, this, [&] { order << "load"; });
        connect(flow, &VGetServiceUrlFlow::reloadServiceUrlSuccess, this,
                [&] { order << "reload"; });
        flow->execute(false);
        flow->execute(true);
        // Three signals for two calls: the plain load gives "load", and the reload gives "load"
        // followed by "reload".
        QTRY_COMPARE(order.size(), 3);
        QCOMPARE(order, QStringList({"load", "load", "reload"}));
        const QString base = emulator.webHost();
        QCOMPARE(urls.tolvaneServiceUrl(), emulator.serviceUrl());
        QCOMPARE(urls.dovrelServiceUrl(), emulator.serviceUrl());
        QCOMPARE(urls.messageServiceUrl(), base);
        QCOMPARE(urls.spaceWebSiteUrl(), base + "/web/designer-site");
        QCOMPARE(urls.tolvaneProblemFeedBack(), base + "/web/feedback");
        QCOMPARE(urls.cloudFeedBackSuggestion(), base + "/web/cloud-feedback");
        QCOMPARE(urls.corporationCloudFileUrl(), base + "/files/");
        QVERIFY(urls.isUrlLoaded());
        const QJsonObject body =
            TestEmulator::requestBody(emulator.requestsTo("UserService", "getServiceURL").first());
        // The whole body is compared, so an added or missing field fails here as well as a wrong
        // value.
        QCOMPARE(body, QJsonObject({{"deviceKind", 3}, {"serviceId", ""}, {"urlKey", ""}}));

        // A list naming other servers: the user service keeps the default endpoint.
        const QString other = base + "/other/tolvane/services/";
        // Tolvane and Dovrel carry the same address, so the checks below show that a service was
        // moved, not which group it took the address from. The slash after the Message address
        // sets it apart from the one loaded before.
        QJsonObject data{{"Tolvane", QJsonObject{{"ServiceUrl", other}}},
                         {"Dovrel", QJsonObject{{"ServiceUrl", other}}},
                         {"Message", QJsonObject{{"ServiceUrl", base + "/"}}}};
        QVERIFY(emulator.setFault(
            "UserService", "getServiceURL",
            {{"action", "reply"},
             {"times", 1},
             {"reply", QJsonObject{{"Code", 0}, {"Data", data}, {"Error", ""}}}}));
        flow->execute(false);
        QTRY_COMPARE(order.count("load"), 3);
        QCOMPARE(urls.tolvaneServiceUrl(), other);
        // The address list is itself fetched through the user service, and here that service stays
        // on the emulator although the holder now names another address.
        QCOMPARE(service->getUserService()->baseUrl(), emulator.serviceUrl());
        QCOMPARE(service->getGroupService()->baseUrl(), other);
        QCOMPARE(service->getContactsService()->baseUrl(), other);
        QCOMPARE(service->getMessageService()->url(), base + "/");
        // Still one: a plain load after a reload does not repeat the reload signal.
        QCOMPARE(reloaded.size(), 1);
        QCOMPARE(flow->state(), 1);
    }

    // Failures of the list: the code, texts and reload signal, the holder untouched.
    void serviceUrlErrors_data()
    {
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<bool>("reload");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("data");  // "*": the reply body
        // The reported code differs from the one in the reply: -1 comes out as 2045 with the
        // flow's own texts, while 1003 in the next row is passed through with the server's text
        // and body.
        QTest::newRow("code -1") << QJsonObject{{"action", "code"}, {"code", -1}} << true << 2045
                                 << "获取初始化服务器地址失败"
                                 << "操作失败";
        QTest::newRow("server code")
            << QJsonObject{{"action", "code"}, {"code", 1003}, {"error", "bad"}} << false << 1003
            << "bad"
            << "*";
        QTest::newRow("silence") << QJsonObject{{"action", "silence"}} << true << 991
                                 << "获取初始化服务器地址超时"
                                 << "获取初始化服务器地址失败";
        QTest::newRow("dropped connection")
            << QJsonObject{{"action", "close"}, {"times", 5}} << true << 2
            << VHttpJsonListener::networkErrorText(2, QString()) << "网络异常";
    }

    void serviceUrlErrors()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(bool, reload);
        QFETCH(int, code);
        QFETCH(QString, error);
        QFETCH(QString, data);
        // A row without its own count gets a fault for one request. The fetched value is a local
        // copy, so the table is not changed.
        if (!fault.contains("times"))
            fault.insert("times", 1);
        QVERIFY(emulator.setFault("UserService", "getServiceURL", fault));
        VServiceUrl urls;
        // A recognisable value, so that a failed load which emptied or replaced the address would
        // show up below.
        urls.setTolvaneServiceUrl("kept");
        // Only the silent row, known by its code 991, needs a short limit; the others get plenty
        // of time so that a time-out cannot hide their real error.
        VGetServiceUrlFlow* flow = serviceUrlFlow(&urls, code == 991 ? 150 : 5000);
        QStringList order;
        QList<QVariantList> errors;
        connect(flow, &VGetServiceUrlFlow::reloadServiceUrlError, this,
                [&] { order << "reloadError"; });
        connect(flow, &VGetServiceUrlFlow::getServiceUrlError, this,
                [&](int c, QString e, QString d) {
                    order << "error";
                    errors << QVariantList{c, e, d};
                });
        flow->execute(reload);
        QTRY_COMPARE(errors.size(), 1);
        // A failed reload sends two signals with the specific one first, and a failed plain load
        // sends just the general one.
        QCOMPARE(order, reload ? QStringList({"reloadError", "error"}) : QStringList({"error"}));
        QCOMPARE(errors.first().at(0).toInt(), code);
        QCOMPARE(errors.first().at(1).toString(), error);
        // The body is parsed rather than compared as text, so the layout of the reply does not
        // matter, only that its Code matches.
        if (data == "*")
            QCOMPARE(QJsonDocument::fromJson(errors.first().at(2).toString().toUtf8())
                         .object()
                         .value("Code")
                         .toInt(),
                     code);
        else
            QCOMPARE(errors.first().at(2).toString(), data);
        QCOMPARE(urls.tolvaneServiceUrl(), QString("kept"));
        QCOMPARE(flow->state(), 1);
    }

    // A timed-out reload reports, and the reload queued behind it is sent and answers.
    void serviceUrlTimeoutStartsNext()
    {
        QVERIFY(emulator.setFault("UserService", "getServiceURL",
                                  {{"action", "silence"}, {"times", 1}}));
        VServiceUrl urls;
        VGetServiceUrlFlow* flow = serviceUrlFlow(&urls, 150);
        QStringList order;
        connect(flow, &VGetServiceUrlFlow::reloadServiceUrlError, this,
                [&] { order << "reloadError"; });
        // Qt lets a slot take fewer arguments than the signal has, so the two texts are simply
        // left out.
        connect(flow, &VGetServiceUrlFlow::getServiceUrlError, this,
                [&](int code) { order << QString::number(code); });
        connect(flow, &VGetServiceUrlFlow::getServiceUrlSuccess, this, [&] { order << "load"; });
        connect(flow, &VGetServiceUrlFlow::reloadServiceUrlSuccess, this,
                [&] { order << "reload"; });
        flow->execute(true);
        flow->execute(true);
        QTRY_COMPARE(order.size(), 4);
        // The first two entries come from the reload that timed out and the last two from the
        // queued one, which is sent only after both error signals.
        QCOMPARE(order, QStringList({"reloadError", "991", "load", "reload"}));
        QVERIFY(urls.isUrlLoaded());
        QCOMPARE(flow->state(), 1);
        QCOMPARE(flow->queueSize(), 0);
    }

    // Filling the holder: absent groups keep their values, a missing key of a
    // present group empties its property (except the Appcenter URLs), and only
    // a changed value signals.
    void fillServiceUrl_data()
    {
        // Each row gives the reply data and only the properties expected to change;
        // fillServiceUrl() takes every other property as unchanged.
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<QVariantMap>("changed");  // property -> new value
        QTest::addColumn<bool>("loaded");
        const QJsonObject space{{"ServiceUrl", "s1"}, {"Index", "s2"},        {"Designer", "s3"},
                                {"AdminIndex", "s4"}, {"CloudFileUrl", "s5"}, {"WebsiteUrl", "s6"},
                                {"AppDesigner", "s7"}};
        QTest::newRow("no Data") << QJsonObject() << QVariantMap() << false;
        QTest::newRow("Tolvane and Dovrel")
            << QJsonObject{{"Tolvane", QJsonObject{{"ServiceUrl", "t"},
                                                   {"ImageUrl", "ti"},
                                                   {"CloudFileUrl", "tc"},
                                                   {"AppDownloadUrl", "td"},
                                                   {"ProblemFeedback", "tp"},
                                                   {"HelpManual", "th"},
                                                   {"AllocationUrl", "ta"}}},
                           {"Dovrel", QJsonObject{{"ServiceUrl", "d"}}}}
            << QVariantMap{{"tolvaneServiceUrl", "t"},       {"tolvaneImageUrl", "ti"},
                           {"tolvaneCloudFileUrl", "tc"},    {"tolvaneAppDownloadUrl", "td"},
                           {"tolvaneProblemFeedBack", "tp"}, {"tolvaneHelpManual", "th"},
                           {"tolvaneAllocationUrl", "ta"},   {"dovrelServiceUrl", "d"}}
            << true;
        // The six other Tolvane properties are listed as empty because their group is present
        // without those keys. Dovrel keeps its starting value, which is empty, so the holder does
        // not count as loaded.
        QTest::newRow("Dovrel missing")
            << QJsonObject{{"Tolvane", QJsonObject{{"ServiceUrl", "t"}}}}
            << QVariantMap{{"tolvaneServiceUrl", "t"},     {"tolvaneImageUrl", ""},
                           {"tolvaneCloudFileUrl", ""},    {"tolvaneAppDownloadUrl", ""},
                           {"tolvaneProblemFeedBack", ""}, {"tolvaneHelpManual", ""},
                           {"tolvaneAllocationUrl", ""}}
            << false;
        QTest::newRow("Tolvane missing")
            << QJsonObject{{"Dovrel", QJsonObject{{"ServiceUrl", "d"}}}}
            << QVariantMap{{"dovrelServiceUrl", "d"}} << false;
        QJsonObject noDesigner = space;
        noDesigner.remove("Designer");
        // The group is present without one key, so spaceDesigner is emptied while the other six
        // take their new values.
        QTest::newRow("Space without Designer")
            << QJsonObject{{"Space", noDesigner}}
            << QVariantMap{{"spaceServiceUrl", "s1"},   {"spaceIndex", "s2"},
                           {"spaceDesigner", ""},       {"spaceAdminIndex", "s4"},
                           {"spaceCloudFileUrl", "s5"}, {"spaceWebSiteUrl", "s6"},
                           {"spaceAppDesigner", "s7"}}
            << false;
        // Only appCenterIndex is listed as emptied, so the address whose ServiceUrl key is missing
        // has to keep its old value.
        QTest::newRow("Appcenter without ServiceUrl")
            << QJsonObject{{"Appcenter", QJsonObject{{"ImageUrl", "ai"}}}}
            << QVariantMap{{"appCenterIndex", ""}, {"appCenterImageUrl", "ai"}} << false;
        // The "old-" texts equal the values that fillServiceUrl() sets beforehand, so writing them
        // again must not signal; only cloudServiceUrl really changes.
        QTest::newRow("the same values again")
            << QJsonObject{{"Message", QJsonObject{{"ServiceUrl", "old-messageServiceUrl"}}},
                           {"Cloud",
                            QJsonObject{{"ServiceUrl", "c"},
                                        {"CapacityUpgrade", "old-cloudCapacityUpgrade"},
                                        {"FeedbackSuggestion", "old-cloudFeedBackSuggestion"}}}}
            << QVariantMap{{"cloudServiceUrl", "c"}} << false;
    }

    // Walks all of the holder's own properties through Qt's meta-object, so a property that
    // changes without being listed in the row fails the test too.
    void fillServiceUrl()
    {
        QFETCH(QJsonObject, data);
        QFETCH(QVariantMap, changed);
        QFETCH(bool, loaded);
        VServiceUrl urls;
        const QMetaObject* meta = urls.metaObject();
        // Counts only the properties declared by the class itself, not those inherited. Adding or
        // removing one fails here and is a prompt to look over the rows above.
        QCOMPARE(meta->propertyCount() - meta->propertyOffset(), 30);
        QList<QSignalSpy*> spies;
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty p = meta->property(i);
            // Tolvane and Dovrel start empty so that the loaded test can turn true.
            const QString name = p.name();
            if (name != "tolvaneServiceUrl" && name != "dovrelServiceUrl")
                QVERIFY(p.write(&urls, "old-" + name));
            // QSignalSpy wants the text that SIGNAL() would produce, which is the signature with a
            // "2" in front. The spy is made after the write above, so setting the old value is not
            // counted.
            spies << new QSignalSpy(&urls, QByteArray("2") + p.notifySignal().methodSignature());
        }
        VGetServiceUrlFlow::fillServiceUrl(&urls, data);
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty p = meta->property(i);
            const QString name = p.name();
            const bool startsEmpty = name == "tolvaneServiceUrl" || name == "dovrelServiceUrl";
            const QString before = startsEmpty ? QString() : "old-" + name;
            // A property missing from the row falls back to its old value, so one comparison
            // covers both changed and unchanged ones.
            const QString expected = changed.value(name, before).toString();
            QCOMPARE(p.read(&urls).toString(), expected);
            QSignalSpy* spy = spies.at(i - meta->propertyOffset());
            // Exactly one signal for a new value and none for an equal one; the name is printed
            // because the loop alone would not tell which property failed.
            QVERIFY2(spy->size() == (expected != before ? 1 : 0), qPrintable(name));
        }
        QCOMPARE(urls.isUrlLoaded(), loaded);
        qDeleteAll(spies);
    }

    // The service's public site: the setting when it is a web address, else
    // the web host's root.
    void serviceHomePage_data()
    {
        QTest::addColumn<QVariant>("setting");
        QTest::addColumn<QString>("expected");
        // Qt Test calls the _data function before init(), so this relies only on the emulator
        // started in initTestCase().
        const QString root = emulator.webHost() + "/";
        QTest::newRow("unset") << QVariant() << root;
        QTest::newRow("https") << QVariant("https://www.example.test/home")
                               << "https://www.example.test/home";
        QTest::newRow("http") << QVariant("http://127.0.0.1:7/web/home") << "http://127.0.0.1:7/web/home";
        // This row and the next three have a scheme other than http or https, no host, or no
        // scheme at all; each must fall back to the root.
        QTest::newRow("file") << QVariant("file:///etc/passwd") << root;
        QTest::newRow("script") << QVariant("javascript:alert(1)") << root;
        QTest::newRow("no host") << QVariant("http:///home") << root;
        QTest::newRow("no scheme") << QVariant("www.example.test") << root;
    }

    void serviceHomePage()
    {
        QFETCH(QVariant, setting);
        QFETCH(QString, expected);
        // An invalid QVariant stands for an absent setting, so the key is removed rather than
        // written.
        if (setting.isValid())
            settings->setValue("serviceHomePage", setting);
        else
            settings->remove("serviceHomePage");
        QCOMPARE(VNetworkDBService::serviceHomePage(), expected);
        settings->remove("serviceHomePage");
    }
};

// Both Q_OBJECT classes are defined in a .cpp file, so the moc output has to be included at its
// end, after the classes it refers to.
QTEST_MAIN(TestFlows)
#include "tst_flows.moc"
