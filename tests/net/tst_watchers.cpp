// Reachability watchers against real loopback listeners and a scripted
// interface tree.

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QThread>
#include <QtTest>

#include "ClosedPort.h"
#include "InterfaceTree.h"
#include "VConnectServerTcpPort.h"
#include "VDetectLocalNetwork.h"
#include "VReConnectingServer.h"

namespace {

// A loopback listener that accepts and drops every connection.
class Listener : public QTcpServer
{
public:
    // Port 0 lets the system choose a free port, so a test must read the real one back with
    // serverPort().
    Listener() { listen(QHostAddress::LocalHost, 0); }
    int accepted = 0;

protected:
    // Replaces the base class handling, which would wrap each descriptor in a socket and queue it
    // for nextPendingConnection(). A socket on the stack adopts the descriptor and closes it, so
    // nothing piles up, while the client has still seen its connection succeed.
    void incomingConnection(qintptr handle) override
    {
        ++accepted;
        QTcpSocket socket;
        socket.setSocketDescriptor(handle);
        socket.close();
    }
};

}  // namespace

// Qt Test runs the private slots in the order declared and finds the rows for setServer by the
// name setServer_data, so a rename must touch both.
class TestWatchers : public QObject
{
    Q_OBJECT
private slots:
    void setServer_data();
    void setServer();
    void portWatcherSucceedsThenFailsWhenListenerCloses();
    void portWatcherSecondBeginTriesAtOnce();
    void portWatcherNoFailBeforeFirstSuccess();
    void localNetworkReportsOnlyChanges();
    void localNetworkFallsBackToRoutes();
    void reconnectingServerOneSignalPerSeries();
};

void TestWatchers::setServer_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::newRow("http with port") << "http://h:8080"
                                    << "h" << 8080;
    QTest::newRow("https without port") << "https://h"
                                        << "h" << 80;
    QTest::newRow("port not a number") << "h:abc"
                                       << "h:abc" << 80;
    QTest::newRow("port too large") << "http://h:70000"
                                    << "h:70000" << 80;
    QTest::newRow("trailing path") << "http://127.0.0.1:3000/"
                                   << "127.0.0.1" << 3000;
}

void TestWatchers::setServer()
{
    QFETCH(QString, address);
    QFETCH(QString, host);
    QFETCH(int, port);
    VConnectServerTcpPort watcher;
    watcher.setServer(address);
    QCOMPARE(watcher.host(), host);
    QCOMPARE(int(watcher.port()), port);
}

// In its own thread as the owner runs it: one success per tick, then after
// the listener closes the first failure one fail interval after the last
// success and again every interval.
void TestWatchers::portWatcherSucceedsThenFailsWhenListenerCloses()
{
    // On the heap because the test deletes it half-way to turn successes into failures.
    auto* server = new Listener;
    QVERIFY(server->isListening());
    const int connectMs = 40;
    const int failMs = 250;

    QThread thread;
    // Ends the thread also when a check fails half-way.
    struct Stopper
    {
        // Declared after the thread, so it is destroyed first. Destroying a QThread that is still
        // running aborts the program, and a failed check returns early from the function.
        QThread& thread;
        ~Stopper()
        {
            thread.quit();
            thread.wait(30000);
        }
    } stopper{thread};
    // It has no parent, because moveToThread() refuses an object that has one.
    auto* watcher = new VConnectServerTcpPort;
    watcher->setServer(QStringLiteral("http://127.0.0.1:%1").arg(server->serverPort()));
    watcher->setConnectInterval(connectMs);
    watcher->setFailInterval(failMs);
    watcher->moveToThread(&thread);
    // The ending thread still handles deferred deletes, so the watcher is destroyed in the thread
    // it lives in.
    connect(&thread, &QThread::finished, watcher, &QObject::deleteLater);
    thread.start();

    QElapsedTimer clock;
    clock.start();
    qint64 lastSuccess = -1;
    QList<qint64> fails;
    int successes = 0;
    // With this object as context the lambdas run in the test's thread, queued from the watcher's.
    // The counters therefore need no lock, and the times are those of delivery.
    connect(watcher, &VConnectServerTcpPort::connectSuccess, this, [&] {
        ++successes;
        lastSuccess = clock.elapsed();
    });
    connect(watcher, &VConnectServerTcpPort::connectFail, this, [&] { fails << clock.elapsed(); });
    // Queued so that begin() runs in the watcher's own thread; Qt timers can't be started from
    // another one.
    QMetaObject::invokeMethod(watcher, "begin", Qt::QueuedConnection);

    // The first attempt comes one connect interval after begin.
    QTRY_VERIFY_WITH_TIMEOUT(successes >= 4, 30000);
    QVERIFY(lastSuccess >= connectMs - 5);
    QVERIFY(fails.isEmpty());
    // Taken before closing, since a success may still arrive from an attempt that the listener had
    // already answered.
    const int atClose = successes;
    server->close();
    delete server;

    QTRY_VERIFY_WITH_TIMEOUT(fails.size() >= 2, 30000);
    // At most one attempt was already under way when the listener closed.
    QVERIFY(successes <= atClose + 1);
    // Coarse timers may fire up to 5 % early.
    QVERIFY2(fails.at(0) - lastSuccess >= failMs * 9 / 10,
             qPrintable(QStringLiteral("%1 %2").arg(fails.at(0)).arg(lastSuccess)));
    // The limit is 250 * 9 / 10 = 225 ms, which leaves room for the timer's 5 % and for uneven
    // delivery between the threads.
    QVERIFY(fails.at(1) - fails.at(0) >= failMs * 9 / 10);

    // Blocks until stop() has run in the other thread. The 350 ms wait that follows is longer than
    // one fail interval, so a timer left running would show up.
    QMetaObject::invokeMethod(watcher, "stop", Qt::BlockingQueuedConnection);
    const int failsAtStop = fails.size();
    QTest::qWait(failMs + 100);
    QCOMPARE(fails.size(), failsAtStop);
}

void TestWatchers::portWatcherSecondBeginTriesAtOnce()
{
    Listener server;
    VConnectServerTcpPort watcher;
    watcher.setServer(QStringLiteral("127.0.0.1:%1").arg(server.serverPort()));
    // One minute is longer than the 30 s wait below, so a success in time can come only from the
    // attempt made by the second begin().
    watcher.setConnectInterval(60000);
    QSignalSpy success(&watcher, &VConnectServerTcpPort::connectSuccess);
    watcher.begin();
    QVERIFY(watcher.isRunning());
    QTest::qWait(100);
    QCOMPARE(success.count(), 0);
    watcher.begin();
    QVERIFY(success.wait(30000));
    QCOMPARE(success.count(), 1);
    watcher.stop();
    QVERIFY(!watcher.isRunning());
}

void TestWatchers::portWatcherNoFailBeforeFirstSuccess()
{
    const quint16 port = closedLocalPort();
    VConnectServerTcpPort watcher;
    watcher.setServer(QStringLiteral("http://127.0.0.1:%1").arg(port));
    watcher.setConnectInterval(20);
    watcher.setFailInterval(60);
    QSignalSpy fail(&watcher, &VConnectServerTcpPort::connectFail);
    QSignalSpy success(&watcher, &VConnectServerTcpPort::connectSuccess);
    watcher.begin();
    // 300 ms spans fifteen connect intervals and five fail intervals, yet stays silent: failures
    // count only once a connection has succeeded.
    QTest::qWait(300);
    QCOMPARE(success.count(), 0);
    QCOMPARE(fail.count(), 0);
}

void TestWatchers::localNetworkReportsOnlyChanges()
{
    InterfaceTree tree;
    tree.add("eth0", false);

    VDetectLocalNetwork detector;
    detector.setInterfaceRoot(tree.root());
    // The test never writes this file, so the interface tree alone decides the state.
    detector.setRouteFile(tree.filePath("no-route-table"));
    detector.setPollInterval(15);
    QSignalSpy spy(&detector, &VDetectLocalNetwork::localEnable);
    QVERIFY(detector.isEnabled());
    detector.detectLocalNetwork();
    QTest::qWait(100);
    QCOMPARE(spy.count(), 0);  // starts enabled; the same state is not reported

    writeFile(tree.filePath("eth0/operstate"), "down");
    QVERIFY(spy.wait(30000));
    QCOMPARE(spy.at(0).at(0).toBool(), false);
    // At a 15 ms interval several more polls see the same "down" state, and none of them may
    // repeat the signal.
    QTest::qWait(100);
    QCOMPARE(spy.count(), 1);

    // A tunnel reports "unknown" with a carrier when it is up.
    writeFile(tree.filePath("tun0/operstate"), "unknown");
    writeFile(tree.filePath("tun0/carrier"), "1");
    QVERIFY(spy.wait(30000));
    QCOMPARE(spy.at(1).at(0).toBool(), true);

    // A change made while stopped goes unreported. With tun0's state file gone, just the downed
    // eth0 is left, so the next poll finds the network disabled.
    detector.stopDetect();
    QFile::remove(tree.filePath("tun0/operstate"));
    QTest::qWait(100);
    QCOMPARE(spy.count(), 2);
    // A new detect polls at once.
    detector.detectLocalNetwork();
    // Checked without waiting: the signal comes from inside detectLocalNetwork() itself.
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.at(2).at(0).toBool(), false);
}

void TestWatchers::localNetworkFallsBackToRoutes()
{
    // No interface is added to the tree, so the decision falls to the route table.
    InterfaceTree tree;
    const QString routes = tree.filePath("route");
    const QByteArray header = "Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\n";
    writeFile(routes, header + "wg0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF");

    VDetectLocalNetwork detector;
    detector.setInterfaceRoot(tree.root());
    detector.setRouteFile(routes);
    detector.setPollInterval(15);
    QSignalSpy spy(&detector, &VDetectLocalNetwork::localEnable);
    detector.detectLocalNetwork();
    QVERIFY(spy.wait(30000));
    QCOMPARE(spy.at(0).at(0).toBool(), false);  // no default route
    // Destination and mask are both zero, which makes this the default route; the row before had
    // neither at zero.
    writeFile(routes, header + "wg0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000");
    QVERIFY(spy.wait(30000));
    QCOMPARE(spy.at(1).at(0).toBool(), true);
    // Neither probe answers: no change.
    QFile::remove(routes);
    // A missing answer keeps the last state, here enabled, instead of counting as disabled.
    QTest::qWait(100);
    QCOMPARE(spy.count(), 2);
}

void TestWatchers::reconnectingServerOneSignalPerSeries()
{
    Listener server;
    VReConnectingServer watcher(
        QStringLiteral("http://127.0.0.1:%1/files/a.bin").arg(server.serverPort()));
    QCOMPARE(watcher.host(), QStringLiteral("127.0.0.1"));
    watcher.setRetryInterval(30);
    QSignalSpy spy(&watcher, &VReConnectingServer::connected);
    watcher.beginReConnecting();
    // A second call during a series must not start another one, or two signals would come. The 150
    // ms wait covers five retry intervals.
    watcher.beginReConnecting();
    QVERIFY(watcher.isReConnecting());
    QVERIFY(spy.wait(30000));
    QTest::qWait(150);
    QCOMPARE(spy.count(), 1);
    QVERIFY(!watcher.isReConnecting());
    // A success ends the series, so watching again takes a new call.
    watcher.beginReConnecting();
    QVERIFY(spy.wait(30000));
    QCOMPARE(spy.count(), 2);

    // Stopped before the first attempt: nothing comes.
    watcher.beginReConnecting();
    watcher.stop();
    QTest::qWait(150);
    QCOMPARE(spy.count(), 2);
}

// Runs on QCoreApplication, so no display is needed. The moc output is included below because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestWatchers)
#include "tst_watchers.moc"
