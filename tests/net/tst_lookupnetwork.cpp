// Network diagnosis: traffic from a scripted interface tree (with counter
// wraps), the URL test and the diagnosis against loopback listeners.

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include "ClosedPort.h"
#include "InterfaceTree.h"
#include "LoopbackServer.h"
#include "VLookupNetwork.h"
#include "VNetInterfaces.h"

namespace {

// The number of values a 32-bit counter can take, 4294967296; such a counter goes back to 0 after
// Range32 - 1.
constexpr quint64 Range32 = quint64(1) << 32;

}  // namespace

class TestLookupNetwork : public QObject
{
    Q_OBJECT
private slots:
    void counterStep_data();
    void counterStep();
    void counterSequence();
    void ratesFromSamples();
    void ratesOnTimerFromSecondSample();
    void noRatesWithoutCountedTraffic();
    void urlTest_data();
    void urlTest();
    void urlTestUnreachable();
    void repairDiagnosesAndNeverClaimsSuccess();
    void adapterLists();
};

// A counter that falls has either wrapped or been reset. These rows fix which falls count as a
// wrap and which give 0.
void TestLookupNetwork::counterStep_data()
{
    QTest::addColumn<quint64>("previous");
    QTest::addColumn<quint64>("current");
    QTest::addColumn<quint64>("step");
    QTest::newRow("forward") << quint64(100) << quint64(250) << quint64(150);
    QTest::newRow("unchanged") << quint64(7) << quint64(7) << quint64(0);
    QTest::newRow("above 4 GiB") << 5 * Range32 << 5 * Range32 + 3000 << quint64(3000);
    // 1000 bytes up to the wrap and 500 after it make 1500.
    QTest::newRow("32-bit wrap") << Range32 - 1000 << quint64(500) << quint64(1500);
    // Taken as a wrap, this fall would mean more than 4 billion bytes in one step. So far from the
    // 32-bit limit it counts as a reset, which gives 0.
    QTest::newRow("reset of a small counter") << quint64(5000000) << quint64(100) << quint64(0);
    // A value above Range32 cannot come from a 32-bit counter, so the fall cannot be a 32-bit
    // wrap.
    QTest::newRow("reset of a 64-bit counter") << 6 * Range32 << quint64(100) << quint64(0);
}

void TestLookupNetwork::counterStep()
{
    QFETCH(quint64, previous);
    QFETCH(quint64, current);
    QFETCH(quint64, step);
    QCOMPARE(VTrafficCounter::step(previous, current), step);
}

// Per-interface counting across wraps, an interface that comes and goes,
// loopback never counted, and the wireless-only filter.
void TestLookupNetwork::counterSequence()
{
    InterfaceTree tree;
    tree.add("eth0", false);
    tree.add("wlan0", true);
    tree.setCounters("eth0", Range32 - 100, 10);
    tree.setCounters("wlan0", 1000, 2000);

    VTrafficCounter counter(tree.root());
    // Starts at 1 so that the check below can tell a written 0 from an untouched variable.
    quint64 in = 1;
    quint64 out = 1;
    // The first sample has nothing to compare with: it returns false and sets the baseline, while
    // lastInTotal() already holds the plain sum of both received counters.
    QVERIFY(!counter.sample(&in, &out));
    QCOMPARE(in, quint64(0));
    QCOMPARE(counter.lastInTotal(), Range32 - 100 + 1000);

    struct Step
    {
        quint64 ethRx, ethTx, wlanRx, wlanTx, in, out;
    };
    // The last two values of a row are the expected steps, written as eth0 plus wlan0. In the
    // second row eth0 goes from Range32 - 50 to 200, which is 50 + 200 = 250, and wlan0 adds 100.
    const QList<Step> steps = {
        {Range32 - 50, 20, 1500, 2100, 50 + 500, 10 + 100},
        {200, 30, 1600, 2200, 250 + 100, 10 + 100},  // eth0 rx wrapped
        {300, 40, 1600, 2200, 100, 10},
    };
    for (const Step& s : steps) {
        tree.setCounters("eth0", s.ethRx, s.ethTx);
        tree.setCounters("wlan0", s.wlanRx, s.wlanTx);
        // The jump in the first round would swamp the expected numbers if loopback were counted.
        tree.setCounters("lo", 99999999, 99999999);
        QVERIFY(counter.sample(&in, &out));
        QCOMPARE(in, s.in);
        QCOMPARE(out, s.out);
    }

    // wlan0 goes away: eth0 alone; it comes back with fresh counters: baseline only.
    tree.remove("wlan0");
    tree.setCounters("eth0", 400, 50);
    QVERIFY(counter.sample(&in, &out));
    QCOMPARE(in, quint64(100));
    QCOMPARE(out, quint64(10));
    tree.add("wlan0", true);
    tree.setCounters("wlan0", 10, 10);
    tree.setCounters("eth0", 500, 60);
    // wlan0 is back at 10 after 1600. Its old value must not be used, neither as a wrap nor as a
    // step, so only the 100 bytes of eth0 count.
    QVERIFY(counter.sample(&in, &out));
    QCOMPARE(in, quint64(100));
    QCOMPARE(out, quint64(10));

    counter.setCountAll(false);
    // Clears the baselines, so the next sample returns false again and later steps start from the
    // present counters: wlan0 goes from 10 to 70, which is 60, and the large jump of eth0 is left
    // out.
    counter.reset();
    QVERIFY(!counter.sample(&in, &out));
    tree.setCounters("wlan0", 70, 30);
    tree.setCounters("eth0", 99999, 99999);
    QVERIFY(counter.sample(&in, &out));
    QCOMPARE(in, quint64(60));
    QCOMPARE(out, quint64(20));
}

// Rates are kilobits per second over the time between two samples; a wrap
// gives the small step's rate, never a huge one.
void TestLookupNetwork::ratesFromSamples()
{
    InterfaceTree tree;
    tree.add("eth0", false);
    tree.setCounters("eth0", Range32 - 20000, 1000);

    VLookupNetwork lookup;
    lookup.setInterfaceRoot(tree.root());
    // Ten minutes, so the timer does not fire during the test and disturb the two samples.
    lookup.setSampleInterval(600000);  // the test takes the samples itself
    QSignalSpy spy(&lookup, &VLookupNetwork::inAndOut);
    lookup.startDetect();
    // Takes the baseline, which has no rate yet and so emits nothing.
    lookup.getInAndOut();
    QCOMPARE(spy.count(), 0);

    QElapsedTimer clock;
    clock.start();
    QTest::qWait(40);
    tree.setCounters("eth0", 30000, 6000);  // rx wrapped: 50000 bytes; tx 5000
    lookup.getInAndOut();
    // Read after the second sample. The clock was started just after the baseline, so the interval
    // measured by the lookup can be slightly longer than this; the 5 ms added below allow for
    // that.
    const qint64 upper = clock.elapsed();
    QCOMPARE(spy.count(), 1);
    const double in = spy.at(0).at(0).toDouble();
    const double out = spy.at(0).at(1).toDouble();
    // 50000 bytes = 400 kilobits over 40..upper ms
    QVERIFY2(in <= 400.0 * 1000 / 40 + 0.01 && in >= 400.0 * 1000 / double(upper + 5),
             qPrintable(QString::number(in)));
    // The time cancels out in the quotient: 50000 bytes in against 5000 out is 10, however long
    // the wait took.
    QVERIFY(qAbs(in / out - 10.0) < 1e-9);
    lookup.stopDetect();
}

void TestLookupNetwork::ratesOnTimerFromSecondSample()
{
    InterfaceTree tree;
    tree.add("eth0", false);
    tree.setCounters("eth0", 5000, 5000);
    QThread thread;
    // Has no parent, because Qt refuses to move an object with a parent to another thread. It is
    // deleted through the thread's finished signal.
    auto* lookup = new VLookupNetwork;
    lookup->setInterfaceRoot(tree.root());
    lookup->setSampleInterval(40);
    lookup->moveToThread(&thread);
    connect(&thread, &QThread::finished, lookup, &QObject::deleteLater);
    thread.start();
    QSignalSpy spy(lookup, &VLookupNetwork::inAndOut);
    QElapsedTimer clock;
    clock.start();
    // Queued, so that startDetect runs in the worker thread; a QTimer can only be started from the
    // thread its object lives in.
    QMetaObject::invokeMethod(lookup, "startDetect", Qt::QueuedConnection, Q_ARG(bool, true));
    QVERIFY(spy.wait(30000));
    // Two intervals are 80 ms; the limit of 70 leaves room for timers that fire a little early.
    QVERIFY(clock.elapsed() >= 70);  // the second sample, two intervals in
    // The counters never change here, and a rate of 0 is still reported.
    QCOMPARE(spy.at(0).at(0).toDouble(), 0.0);
    // Blocks until stopDetect has run in the worker thread, so the count taken next is final. The
    // wait after it covers more than three intervals.
    QMetaObject::invokeMethod(lookup, "stopDetect", Qt::BlockingQueuedConnection);
    const int count = spy.count();
    QTest::qWait(150);
    QCOMPARE(spy.count(), count);
    // The thread has to end before its object goes out of scope, since destroying a running
    // QThread aborts the program.
    thread.quit();
    QVERIFY(thread.wait(30000));
}

void TestLookupNetwork::noRatesWithoutCountedTraffic()
{
    InterfaceTree tree;
    tree.add("eth0", false);
    tree.setCounters("eth0", 5000, 5000);
    VLookupNetwork lookup;
    lookup.setInterfaceRoot(tree.root());
    lookup.setSampleInterval(20);
    QSignalSpy spy(&lookup, &VLookupNetwork::inAndOut);
    lookup.startDetect(false);  // wireless only, and there is none
    QVERIFY(!lookup.detectAll());
    // Ten intervals of 20 ms, time enough for a rate to appear if the wired eth0 were counted.
    QTest::qWait(200);
    QCOMPARE(spy.count(), 0);
    lookup.startDetect();  // restarts from scratch, now counting eth0
    QVERIFY(spy.wait(30000));
}

void TestLookupNetwork::urlTest_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("phrase");
    QTest::newRow("ok") << QByteArray("HTTP/1.1 200 OK") << 200 << "OK";
    // The Location header is carried in the status line's text after a line break. The 302 itself
    // must be reported, and urlTest() checks that the server got a single request.
    QTest::newRow("redirect not followed")
        << QByteArray("HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:1/elsewhere") << 302
        << "Found";
    QTest::newRow("not found") << QByteArray("HTTP/1.1 404 Not Found") << 404 << "Not Found";
}

void TestLookupNetwork::urlTest()
{
    QFETCH(QByteArray, status);
    QFETCH(int, code);
    QFETCH(QString, phrase);
    LoopbackServer server;
    server.statusLine = status;
    VLookupNetwork lookup;
    QSignalSpy spy(&lookup, &VLookupNetwork::testFinished);
    const QString url = server.baseUrl() + "/probe";
    lookup.testUrl(url);
    QVERIFY(spy.wait(30000));
    QCOMPARE(spy.at(0).at(0).toInt(), code);
    QVERIFY(spy.at(0).at(1).toUInt() < 5000);
    QCOMPARE(spy.at(0).at(2).toString(), phrase);
    QCOMPARE(spy.at(0).at(3).toString(), url);
    QCOMPARE(server.requests.size(), 1);
    // Read by our own client, with the headers Qt's client would send but gzip.
    QVERIFY(server.requests.at(0).contains("User-Agent: Mozilla/5.0\r\n"));
    QVERIFY(server.requests.at(0).contains("Accept-Language: "));
    // Without this header the server is not invited to compress, so the client needs no decoder.
    QVERIFY(!server.requests.at(0).contains("Accept-Encoding"));
}

void TestLookupNetwork::urlTestUnreachable()
{
    const quint16 port = closedLocalPort();
    VLookupNetwork lookup;
    QSignalSpy spy(&lookup, &VLookupNetwork::testFinished);
    lookup.testUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port));
    QVERIFY(spy.wait(30000));
    QCOMPARE(spy.at(0).at(0).toInt(), 0);
    QCOMPARE(spy.at(0).at(2).toString(), QString());
    // Only web addresses are fetched.
    lookup.testUrl(QStringLiteral("file:///etc/hostname"));
    // Compared without waiting: the report for a refused address must come before testUrl()
    // returns.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toInt(), 0);
}

void TestLookupNetwork::repairDiagnosesAndNeverClaimsSuccess()
{
    InterfaceTree tree;
    tree.add("eth0", false);
    QTcpServer server;
    // Port 0 lets the system choose a free port, which serverPort() then gives.
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    VLookupNetwork lookup;
    lookup.setInterfaceRoot(tree.root());
    lookup.setServerAddress(
        QStringLiteral("http://localhost:%1/tolvane/services/").arg(server.serverPort()));
    QSignalSpy success(&lookup, &VLookupNetwork::repairSuccess);
    QSignalSpy error(&lookup, &VLookupNetwork::repairError);
    lookup.init();
    lookup.repairNetwork();
    // Even with the interface up, the name resolved and the server reachable, the result arrives
    // as repairError, whose text carries the findings. It is there when repairNetwork() returns,
    // so there is no wait.
    QCOMPARE(success.count(), 0);
    QCOMPARE(error.count(), 1);
    QString text = error.at(0).at(0).toString();
    QVERIFY2(text.contains(QStringLiteral("已连接(eth0)")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("域名解析:localhost -> ")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("可连接")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("不支持重置网络配置")));

    // Saved before close(), because serverPort() returns 0 once the server no longer listens.
    const quint16 port = server.serverPort();
    server.close();
    writeFile(tree.root() + "/eth0/operstate", "down");
    // This time the address has neither scheme nor path, so this form must be understood as well.
    lookup.setServerAddress(QStringLiteral("127.0.0.1:%1").arg(port));
    lookup.repairNetwork();
    QCOMPARE(error.count(), 2);
    text = error.at(1).at(0).toString();
    QVERIFY2(text.contains(QStringLiteral("网络接口:未连接")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("无法连接")), qPrintable(text));
    QCOMPARE(success.count(), 0);

    lookup.setServerAddress(QString());
    lookup.repairNetwork();
    QVERIFY(error.at(2).at(0).toString().contains(QStringLiteral("未设置地址")));
}

void TestLookupNetwork::adapterLists()
{
    InterfaceTree tree;
    tree.add("eth0", false);
    // The last argument sets br0 apart from eth0, and the lists below expect it among the virtual
    // adapters.
    tree.add("br0", false, 1, false);
    VLookupNetwork lookup;
    lookup.setInterfaceRoot(tree.root());
    QSignalSpy physical(&lookup, &VLookupNetwork::getPhysicalNetCfgIds);
    QSignalSpy virt(&lookup, &VLookupNetwork::getVirtualNetCfgIds);
    lookup.lookupPhysicalNetCfgIds();
    lookup.lookupVirtualNetCfgIds();
    QCOMPARE(physical.at(0).at(0).value<QList<QString>>(), QList<QString>{"eth0"});
    // lo is in the list without having been added, and the order counts. The parentheses keep the
    // preprocessor from splitting the macro argument at the comma inside the braces.
    QCOMPARE(virt.at(0).at(0).value<QList<QString>>(), (QList<QString>{"br0", "lo"}));
}

// Runs the tests with a QCoreApplication, which gives them an event loop without needing a
// display.
QTEST_GUILESS_MAIN(TestLookupNetwork)
#include "tst_lookupnetwork.moc"
