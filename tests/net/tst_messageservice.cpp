/*
 * Runs VMessageService against two push peers, the emulator and a python-socketio child process,
 * to check registration, acknowledgement, pushes, silence and reconnection. Both peers record what
 * they receive, one in a log read through countEvents(), the other as output lines counted by
 * PythonPeer, while signal spies count what the service reports. One emulator serves the whole
 * run, so its log and acknowledgement switch are reset before each test function. Intervals are
 * shortened through fastIntervals(), and a check that nothing happens waits first, so that a late
 * event could still show up.
 */
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "TestEmulator.h"
#include "VMessageService.h"
#include "sio/Message.h"

namespace {

// The python-socketio peer, restartable on the same port.
class PythonPeer
{
public:
    // The port is read back from the file the script writes, not taken from the argument, so a
    // caller that passes 0 learns the real one through port(). Returns false if the process does
    // not start or no positive port appears within 15 seconds.
    bool start(int port = 0)
    {
        const QString portFile = m_dir.filePath("port");
        // A file left by an earlier run would be read at once and taken for the new process's
        // port.
        QFile::remove(portFile);
        // Clearing here makes lines() count the current process alone, which the restart test
        // relies on.
        m_output.clear();
        m_process.reset(new QProcess);
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(m_process.data(), &QProcess::readyReadStandardOutput,
                         [this] { m_output += m_process->readAllStandardOutput(); });
        m_process->start("/usr/bin/python3",
                         {QString(TOLVANE_SOURCE_DIR) + "/tests/net/push-peer.py", portFile,
                          QString::number(port)});
        if (!m_process->waitForStarted(30000))
            return false;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 15000) {
            QFile f(portFile);
            if (f.open(QIODevice::ReadOnly)) {
                // Empty text converts to 0, so a file that exists but is not written yet just
                // means another round.
                m_port = f.readAll().trimmed().toInt();
                if (m_port > 0)
                    return true;
            }
            // qWait() runs the event loop, so output from the script is still collected while
            // waiting.
            QTest::qWait(50);
        }
        return false;
    }
    void stop()
    {
        // Lets the destructor run after an explicit stop() without touching a process that is
        // gone.
        if (!m_process)
            return;
        m_process->kill();
        m_process->waitForFinished(5000);
        m_process.reset();
    }
    void push(const QByteArray& json) { m_process->write("push " + json + "\n"); }
    // Matches by prefix, so "connect" also counts the "connectService" lines. One connection with
    // one registration gives 2 for the first and 1 for the second, and the difference is the
    // number of plain connect lines.
    int lines(const QByteArray& prefix) const
    {
        int n = 0;
        for (const QByteArray& line : m_output.split('\n'))
            n += line.startsWith(prefix) ? 1 : 0;
        return n;
    }
    int port() const { return m_port; }
    ~PythonPeer() { stop(); }

private:
    QTemporaryDir m_dir;
    QScopedPointer<QProcess> m_process;
    QByteArray m_output;
    int m_port = 0;
};

int countEvents(const QJsonObject& log, const QString& event, const QString& userId)
{
    int n = 0;
    for (const QJsonValue& e : log.value("entries").toArray()) {
        const QJsonObject o = e.toObject();
        n += (o.value("event").toString() == event && o.value("userId").toString() == userId);
    }
    return n;
}

}  // namespace

class TestMessageService : public QObject
{
    Q_OBJECT
private:
    TestEmulator emulator;
    QString pushUrl() const { return QString("http://127.0.0.1:%1").arg(emulator.port()); }

    // Only the second interval varies: 300 where silence must be noticed soon, 5000 where it
    // should not interfere.
    void fastIntervals(VMessageService& service, int failedMs = 400)
    {
        service.setIntervals(150, failedMs, 50, 200);
    }

private slots:
    void initTestCase() { QVERIFY2(emulator.start("demo.json"), qPrintable(emulator.lastError())); }

    void init()
    {
        // silenceReportsOnce() leaves acknowledgements switched off, so they are turned on again
        // for whichever test comes next.
        emulator.setPushAck(true);
        emulator.control("DELETE", "/push/log");
    }

    void pushedPayloads_data()
    {
        QTest::addColumn<bool>("object");
        QTest::addColumn<QString>("messageText");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("valid") << true << "{\"Code\":\"7\",\"Message\":\"hello\"}" << true << "7" << "hello";
        QTest::newRow("numeric code") << true << "{\"Code\":101,\"Message\":\"x\"}" << true << "101" << "x";
        // Missing members do not reject a push: it is accepted with both texts empty. Rejection
        // needs a "Message" that is not a JSON object, or a payload that is no object at all.
        QTest::newRow("missing members") << true << "{}" << true << "" << "";
        QTest::newRow("message not json") << true << "not json" << false << "" << "";
        QTest::newRow("message an array") << true << "[1,2]" << false << "" << "";
        QTest::newRow("no payload object") << false << "" << false << "" << "";
    }

    void pushedPayloads()
    {
        QFETCH(bool, object);
        QFETCH(QString, messageText);
        QFETCH(bool, accepted);
        QFETCH(QString, code);
        QFETCH(QString, message);
        sio::Message payload = object ? sio::Message::object() : sio::Message::string("text");
        if (object) {
            payload.set("SenderId", sio::Message::string("s-1"));
            payload.set("PeerId", sio::Message::integer(5));  // not a string: reads empty
            payload.set("Message", sio::Message::string(messageText.toStdString()));
        }
        QString senderId, peerId, c, m;
        QCOMPARE(VMessageService::parsePush(payload, &senderId, &peerId, &c, &m), accepted);
        if (!accepted)
            return;
        QCOMPARE(senderId, QString("s-1"));
        QCOMPARE(peerId, QString());
        QCOMPARE(c, code);
        QCOMPARE(m, message);
    }

    void protocols_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("engine.io 3") << 3;
        QTest::newRow("engine.io 4") << 4;
    }

    // Registration, acknowledgement, pushes, and withdrawal once.
    void registerPushUnregister_data() { protocols_data(); }
    void registerPushUnregister()
    {
        QFETCH(int, version);
        VMessageService service;
        service.setEngineIoVersion(version);
        fastIntervals(service, 5000);
        QSignalSpy success(&service, &VMessageService::connectSuccess);
        QSignalSpy actions(&service, &VMessageService::messageAction);
        service.registerService(QString());  // stores nothing, sends nothing
        service.connectToServer(pushUrl());
        service.registerService("u-1001");
        QTRY_VERIFY_WITH_TIMEOUT(success.size() >= 1, 30000);
        QVERIFY(countEvents(emulator.pushLog(), "connectService", "u-1001") >= 1);
        // Shows that the registration with an empty id, made before connecting, was not sent later
        // either.
        QCOMPARE(countEvents(emulator.pushLog(), "connectService", ""), 0);

        QCOMPARE(emulator.push("u-1001", {{"Code", 101}, {"Message", "x"}}, "u-1002"), 1);
        QTRY_COMPARE(actions.size(), 1);
        QCOMPARE(actions.first(), (QVariantList{"u-1002", "u-1001", "101", "x"}));
        // This push must raise no signal. The valid one after it brings the count to exactly 2
        // with "after" last, which proves the bad one was dropped.
        emulator.control("POST", "/push", {{"userId", "u-1001"}, {"message", "not json"}});
        QCOMPARE(emulator.push("u-1001", {{"Code", 1}, {"Message", "after"}}), 1);
        QTRY_COMPARE(actions.size(), 2);
        QCOMPARE(actions.last().at(3).toString(), QString("after"));

        service.unregisterService();
        service.unregisterService();
        QTRY_COMPARE(countEvents(emulator.pushLog(), "disConnectService", "u-1001"), 1);
        // Gives a second withdrawal time to arrive before the count is checked again.
        QTest::qWait(300);
        QCOMPARE(countEvents(emulator.pushLog(), "disConnectService", "u-1001"), 1);
        QVERIFY(service.userId().isEmpty());
    }

    // Silence gives exactly one connectFailed per silent spell; the next
    // acknowledgement starts the countdown again.
    void silenceReportsOnce_data() { protocols_data(); }
    void silenceReportsOnce()
    {
        QFETCH(int, version);
        VMessageService service;
        service.setEngineIoVersion(version);
        fastIntervals(service, 300);
        QSignalSpy success(&service, &VMessageService::connectSuccess);
        QSignalSpy failed(&service, &VMessageService::connectFailed);
        service.connectToServer(pushUrl());
        // More than twice the 300 ms failure interval, so a countdown running without a registered
        // user would have fired.
        QTest::qWait(700);
        QCOMPARE(failed.size(), 0);  // nobody registered yet
        service.registerService("u-1002");
        QTRY_VERIFY_WITH_TIMEOUT(success.size() >= 1, 30000);
        emulator.setPushAck(false);
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 30000);
        // Three times the failure interval, enough for a repeated report to show.
        QTest::qWait(900);
        QCOMPARE(failed.size(), 1);
        // Acknowledgements may already have raised the count several times, so the test waits for
        // growth past this value.
        const int before = success.size();
        emulator.setPushAck(true);
        QTRY_VERIFY_WITH_TIMEOUT(success.size() > before, 30000);
        emulator.setPushAck(false);
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 2, 30000);
    }

    // A second python-socketio peer: a restart is followed by reconnection and
    // a new registration; a second connectToServer keeps the connection.
    void restartAndReconnectAgainstPythonPeer()
    {
        PythonPeer peer;
        QVERIFY(peer.start());
        VMessageService service;
        service.setEngineIoVersion(4);
        fastIntervals(service, 5000);
        QSignalSpy success(&service, &VMessageService::connectSuccess);
        QSignalSpy actions(&service, &VMessageService::messageAction);
        const QString url = QString("http://127.0.0.1:%1").arg(peer.port());
        service.connectToServer(url);
        service.registerService("u-1003");
        QTRY_VERIFY_WITH_TIMEOUT(success.size() >= 1, 30000);
        QTRY_VERIFY(peer.lines("connectService u-1003Desktop") >= 1);
        // One plain connect line is expected besides the registrations, as the prefix count
        // includes both.
        QCOMPARE(peer.lines("connect"), peer.lines("connectService") + 1);

        service.connectToServer(url);
        QTest::qWait(400);
        QCOMPARE(peer.lines("connect") - peer.lines("connectService"), 1);

        // "Message" carries JSON text inside a JSON string, hence the double escaping. Its numeric
        // code 3 arrives in the signal as the text "3".
        peer.push("{\"SenderId\":\"a\",\"PeerId\":\"b\",\"Message\":\"{\\\"Code\\\":3,\\\"Message\\\":\\\"m\\\"}\"}");
        QTRY_COMPARE(actions.size(), 1);
        QCOMPARE(actions.first(), (QVariantList{"a", "b", "3", "m"}));

        const int port = peer.port();
        peer.stop();
        // The same port is needed because the service keeps the URL it was given. The output
        // starts empty, so the counts below belong to the new process.
        QVERIFY(peer.start(port));
        QTRY_VERIFY_WITH_TIMEOUT(peer.lines("connectService u-1003Desktop") >= 1, 30000);
        QCOMPARE(peer.lines("connect") - peer.lines("connectService"), 1);
    }
};

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TestMessageService)
#include "tst_messageservice.moc"
