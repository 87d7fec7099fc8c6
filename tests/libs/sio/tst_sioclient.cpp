/*
 * Runs the sio client against real socket.io servers, closed ports and unusable addresses, and
 * checks what it reports. All but two tests start a Peer process; every test has watch() route the
 * client's callbacks into a Recorder and then connects. Callbacks arrive on the network thread
 * while the test thread polls the recorded counts, so the Recorder locks each access. The Recorder
 * is declared before the Client in each test and so outlives the client whose callbacks refer to
 * it.
 */
#include <QtNetwork>
#include <QtTest>

#include <chrono>
#include <csignal>
#include <mutex>

#include "ClosedPort.h"
#include "sio/Client.h"

using sio::Client;
using sio::CloseReason;
using sio::Message;
using sio::Protocol;
using Clock = std::chrono::steady_clock;

// Lets a Protocol be stored in a QVariant, which the test data columns and QFETCH need.
Q_DECLARE_METATYPE(sio::Protocol)

namespace {

// A socket.io server process on loopback that writes its port to a file.
class Peer
{
public:
    // A failed QVERIFY or QCOMPARE returns from the test at once, so the process has to be ended
    // here and not by a last line in the test.
    ~Peer() { stop(); }

    // The port file doubles as the ready signal: the script gets its path as first argument,
    // followed by the extra ones, and this polls until the file exists. False means the program
    // did not start, ended early, wrote no file within 15 s, or wrote something that does not
    // parse to a positive number.
    bool start(const QString& kind, const QStringList& extra = {},
               const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
    {
        const QString dir = TOLVANE_SOURCE_DIR "/tests/libs/sio/";
        // The directory is new for each Peer, so no older file can be taken for this one. Start a
        // Peer only once: a second start would find the first run's port.
        const QString portFile = m_dir.filePath("port");
        QString program;
        QStringList args;
        if (kind == "node") {
            program = "node";
            args << dir + "sio-server.js" << portFile << extra;
        } else {
            program = "/usr/bin/python3";
            args << dir + "sio-server.py" << portFile << extra;
        }
        m_process.setProcessEnvironment(env);
        // Error output of the server shows up in the test's own output, which helps when a start
        // fails.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(program, args);
        if (!m_process.waitForStarted(30000))
            return false;
        QDeadlineTimer deadline(15000);
        while (!QFile::exists(portFile) && !deadline.hasExpired()) {
            // A server that has exited will never write the file; this ends the wait at once
            // instead of after 15 s.
            if (m_process.state() != QProcess::Running)
                return false;
            // Waiting through the event loop also lets QProcess notice that the process has ended,
            // which the state check above relies on.
            QTest::qWait(20);
        }
        QFile f(portFile);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        m_port = f.readAll().trimmed().toInt();
        return m_port > 0;
    }

    // Closes the server's standard input, gives it 2 s to end by itself, then kills it. Calling it
    // again does nothing, so a test may stop the server before the destructor does. The kill also
    // ends a process still paused by a test that failed halfway.
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(2000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }

    // A stopped process keeps its connections open but answers nothing.
    void pause(bool paused) { ::kill(pid_t(m_process.processId()), paused ? SIGSTOP : SIGCONT); }

    std::string url(const char* scheme = "http") const
    {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(m_port);
    }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};

// What the network thread reported, read by the test thread.
class Recorder
{
public:
    // Entries are only ever appended, under the lock, so their order is the order in which the
    // callbacks got here.
    void note(const std::string& what, const Message& data = {})
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_entries.push_back({what, data, Clock::now()});
    }
    // The tests poll this until an entry shows up, then read its data or time. Each match adds 1,
    // because a true comparison converts to 1.
    int count(const std::string& what) const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        int n = 0;
        for (const auto& e : m_entries)
            n += e.what == what;
        return n;
    }
    // Searches from the newest entry back. With no match it returns a default Message, which looks
    // like a null payload, so wait for the count first.
    Message last(const std::string& what) const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
            if (it->what == what)
                return it->data;
        }
        return {};
    }
    // Oldest first: front() is the first occurrence and back() the latest. The steady clock keeps
    // the gaps right even if the system time is changed.
    std::vector<Clock::time_point> times(const std::string& what) const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        std::vector<Clock::time_point> out;
        for (const auto& e : m_entries) {
            if (e.what == what)
                out.push_back(e.at);
        }
        return out;
    }

private:
    struct Entry
    {
        std::string what;
        Message data;
        Clock::time_point at;
    };
    // Mutable so that the const readers can lock it too.
    mutable std::mutex m_lock;
    std::vector<Entry> m_entries;
};

// Listeners and handlers that write into the recorder.
void watch(Client& client, Recorder& rec, const std::vector<std::string>& events)
{
    // The names "open", "fail", "close normal" and "close drop" share one list with the socket
    // events. A watched event with one of these names would be added to the same count.
    client.setOpenListener([&rec] { rec.note("open"); });
    client.setFailListener([&rec] { rec.note("fail"); });
    // Any reason other than Normal counts as a drop, so the tests tell a requested close from a
    // lost connection but not one kind of loss from another.
    client.setCloseListener([&rec](CloseReason reason) {
        rec.note(reason == CloseReason::Normal ? "close normal" : "close drop");
    });
    for (const auto& name : events) {
        // Leaves the acknowledgement list untouched; a test that wants to answer registers its own
        // handler.
        client.socket().on(name, [&rec](const std::string& event, const Message& data, bool,
                                        std::vector<Message>&) { rec.note(event, data); });
    }
}

// One value of each JSON kind, nested, for a comparison after a round trip. The text holds UTF-8
// bytes and quotes that need escaping, and 3.25 has an exact binary form, so comparing for
// equality is sound.
Message sample()
{
    return Message::object(
        {{"text", Message::string("h\xc3\xa4llo \"quoted\"")},
         {"n", Message::integer(101)},
         {"pi", Message::number(3.25)},
         {"yes", Message::boolean(true)},
         {"none", Message()},
         {"list", Message::array({Message::integer(1), Message::string("two")})}});
}

}  // namespace

class TestSioClient : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the slot ending in _data first, then runs the test of the same name once for
    // each row it added.
    void emitReceiveAndAck_data();
    void emitReceiveAndAck();
    void reconnectAfterServerCloses_data();
    void reconnectAfterServerCloses();
    void heartbeat_data();
    void heartbeat();
    void refusedNamespace_data();
    void refusedNamespace();
    void malformedFramesDropped_data();
    void malformedFramesDropped();
    void earlyEventsBoundedInBytes();
    void connectWhileOpenAndClose();
    void retryDelaysGrowToLongest();
    void unusableAddressFailsOnce();
    void destroyWhileHandshaking();
    void tlsVerifiesServer_data();
    void tlsVerifiesServer();

private:
    // Kept out of the slots section, otherwise Qt Test would run these helpers as tests.
    void peers();
    void nodePeers();
};

void TestSioClient::peers()
{
    QTest::addColumn<QString>("peer");
    QTest::addColumn<Protocol>("protocol");
    QTest::newRow("socket.io 4, EIO3") << "node" << Protocol::EngineIO3;
    QTest::newRow("socket.io 4, EIO4") << "node" << Protocol::EngineIO4;
    QTest::newRow("python-socketio, EIO4") << "python" << Protocol::EngineIO4;
}

// The same table without the Python server, for tests that run on the node server alone.
void TestSioClient::nodePeers()
{
    QTest::addColumn<QString>("peer");
    QTest::addColumn<Protocol>("protocol");
    QTest::newRow("socket.io 4, EIO3") << "node" << Protocol::EngineIO3;
    QTest::newRow("socket.io 4, EIO4") << "node" << Protocol::EngineIO4;
}

void TestSioClient::emitReceiveAndAck_data()
{
    peers();
}

void TestSioClient::emitReceiveAndAck()
{
    QFETCH(QString, peer);
    QFETCH(Protocol, protocol);
    Peer server;
    QVERIFY2(server.start(peer), "peer did not start (socket.io from tests/emulator/node_modules)");

    Recorder rec;
    Client client;
    // Pins the default before the row's protocol replaces it.
    QCOMPARE(client.protocol(), Protocol::EngineIO3);
    client.setProtocol(protocol);
    watch(client, rec, {"welcome", "echo", "answer"});
    client.socket().on("question", [&rec](const std::string&, const Message& data, bool wantsAck,
                                          std::vector<Message>& ack) {
        rec.note("question", data);
        // What the handler puts in the list goes back to the server as arguments of the
        // acknowledgement, here "because" and 7.
        if (wantsAck)
            ack = {Message::string("because"), Message::integer(7)};
    });
    client.connect(server.url());
    QTRY_COMPARE(rec.count("open"), 1);
    QVERIFY(client.opened());
    QTRY_COMPARE(rec.count("welcome"), 1);
    // The server reports the protocol revision it sees, so this shows that the setting reached the
    // wire and not just the getter.
    QCOMPARE(rec.last("welcome").member("protocol").toInt(), static_cast<int>(protocol));

    // An object payload there and back.
    client.socket().send("echo", {sample()});
    QTRY_COMPARE(rec.count("echo"), 1);
    QVERIFY(rec.last("echo") == sample());

    // The server acknowledges our event.
    client.socket().send("ackme", {Message::string("x")}, [&rec](const std::vector<Message>& a) {
        // Acknowledgement arguments come as a vector; wrapping them in an array lets the recorder
        // hold them as one Message.
        rec.note("acked", Message::array(a));
    });
    QTRY_COMPARE(rec.count("acked"), 1);
    const Message expected = Message::array(
        {Message::object({{"ok", Message::boolean(true)}, {"got", Message::string("x")}}),
         Message::string("second")});
    QCOMPARE(rec.last("acked").toJson(), expected.toJson());

    // The Python row ends its exchange here and goes straight to the final checks.
    if (peer == "node") {
        // We acknowledge the server's event; it sends our answer back.
        client.socket().send("askClient");
        QTRY_COMPARE(rec.count("answer"), 1);
        QCOMPARE(rec.last("question").text(), std::string("why"));
        QCOMPARE(rec.last("answer").toJson(), std::string("[\"because\",7]"));

        // Binary values travel as attachments in both protocol revisions.
        const Message bin =
            Message::object({{"name", Message::string("a.bin")},
                             {"body", Message::binary(std::string("\0\1\2\xff", 4))}});
        // The length 4 in the binary value above is needed because the bytes begin with a zero, at
        // which a plain C string would end.
        client.socket().send("echo", {bin, Message::binary("second")});
        QTRY_COMPARE(rec.count("echo"), 2);
        // Two arguments arrive as one array, while the single sample() argument earlier arrived
        // bare.
        QVERIFY(rec.last("echo") == Message::array({bin, Message::binary("second")}));
    }
    QCOMPARE(rec.count("close drop"), 0);
    QCOMPARE(rec.count("fail"), 0);
}

void TestSioClient::reconnectAfterServerCloses_data()
{
    peers();
}

void TestSioClient::reconnectAfterServerCloses()
{
    QFETCH(QString, peer);
    QFETCH(Protocol, protocol);
    Peer server;
    QVERIFY2(server.start(peer), "peer did not start (socket.io from tests/emulator/node_modules)");

    Recorder rec;
    Client client;
    client.setProtocol(protocol);
    // Short delays keep the test quick, yet 150 ms is long enough to measure below.
    client.setReconnectDelay(150);
    client.setReconnectDelayMax(400);
    watch(client, rec, {"welcome"});
    client.connect(server.url());
    QTRY_COMPARE(rec.count("welcome"), 1);

    client.socket().send("dropMe");
    QTRY_COMPARE(rec.count("close drop"), 1);
    QVERIFY(!client.opened());
    QTRY_COMPARE(rec.count("open"), 2);
    QVERIFY(client.opened());
    QTRY_COMPARE(rec.count("welcome"), 2);
    // The server's own count has reached 2, so this is a new connection to the same process.
    QCOMPARE(rec.last("welcome").member("connections").toInt(), 2);
    // The first delay was waited for.
    const auto closed = rec.times("close drop").front();
    const auto reopened = rec.times("open").back();
    // From the first drop to the latest open. The limit is 10 ms under the 150 ms delay to allow
    // for timer tolerance.
    QVERIFY(reopened - closed >= std::chrono::milliseconds(140));
    QCOMPARE(rec.count("fail"), 0);

    // A server that is gone: attempts fail until it comes back.
    server.stop();
    // The second drop: the first came from dropMe, this one from the process going away.
    QTRY_COMPARE(rec.count("close drop"), 2);
    QTRY_VERIFY(rec.count("fail") >= 1);
    QVERIFY(!client.opened());
}

void TestSioClient::heartbeat_data()
{
    nodePeers();
}

void TestSioClient::heartbeat()
{
    // With short heartbeats a client that pings (EIO3) or answers pings (EIO4)
    // the wrong way is cut off within a few hundred milliseconds.
    QFETCH(QString, peer);
    QFETCH(Protocol, protocol);
    Peer server;
    QVERIFY2(server.start(peer, {"100", "150"}),
             "peer did not start (socket.io from tests/emulator/node_modules)");

    Recorder rec;
    Client client;
    client.setProtocol(protocol);
    watch(client, rec, {"echo"});
    client.connect(server.url());
    QTRY_COMPARE(rec.count("open"), 1);
    // Long enough for several heartbeats. A client that was cut off would show a drop now, or a
    // second open in the check after the echo.
    QTest::qWait(900);
    QCOMPARE(rec.count("close drop"), 0);
    client.socket().send("echo", {Message::string("alive")});
    QTRY_COMPARE(rec.count("echo"), 1);
    QCOMPARE(rec.count("open"), 1);

    // A server that stops answering is noticed by the heartbeat alone.
    client.setReconnectDelay(5000);
    server.pause(true);
    const auto paused = Clock::now();
    QTRY_COMPARE_WITH_TIMEOUT(rec.count("close drop"), 1, 30000);
    // Resumed before the time check, so that the server can still end by itself in stop() even if
    // that check fails.
    server.pause(false);
    // The wait above allows 30 s only so that a slow machine still gets a result; the real limit
    // is these 700 ms, counted from the pause.
    QVERIFY(rec.times("close drop").front() - paused < std::chrono::milliseconds(700));
}

void TestSioClient::refusedNamespace_data()
{
    nodePeers();
}

void TestSioClient::refusedNamespace()
{
    QFETCH(QString, peer);
    QFETCH(Protocol, protocol);
    Peer server;
    QVERIFY2(server.start(peer, {"0", "0", "refuse"}),
             "peer did not start (socket.io from tests/emulator/node_modules)");

    Recorder rec;
    Client client;
    client.setProtocol(protocol);
    client.setReconnectDelay(100);
    watch(client, rec, {});
    client.socket().onError([&rec](const Message& data) { rec.note("error", data); });
    client.connect(server.url());
    // Two failures show that a refused namespace is retried like any other failed attempt, and
    // that each attempt reports again.
    QTRY_VERIFY(rec.count("fail") >= 2);
    QVERIFY(rec.count("error") >= 2);
    // socket.io 2 sends the text, 3 and later an object with it.
    const Message error = rec.last("error");
    // With EIO3 the payload is the text itself, with EIO4 the text is in the member "message";
    // both must give "refused".
    QCOMPARE(protocol == Protocol::EngineIO3 ? error.text() : error.member("message").text(),
             std::string("refused"));
    QCOMPARE(rec.count("open"), 0);
    QVERIFY(!client.opened());

    client.socket().clearErrorHandler();
    const int errors = rec.count("error");
    const int fails = rec.count("fail");
    // Another failed attempt has to pass first, otherwise an unchanged error count would prove
    // nothing.
    QTRY_VERIFY(rec.count("fail") > fails);
    QCOMPARE(rec.count("error"), errors);
}

void TestSioClient::malformedFramesDropped_data()
{
    nodePeers();
}

void TestSioClient::earlyEventsBoundedInBytes()
{
    // 24 MB of events before the namespace answers: the first ones up to the
    // byte bound are kept and delivered in order, the rest dropped.
    Peer server;
    QVERIFY2(server.start("node", {"25000", "20000", "early"}), "peer did not start");
    Recorder rec;
    Client client;
    client.setProtocol(Protocol::EngineIO4);
    std::mutex lock;
    std::vector<std::int64_t> seen;
    watch(client, rec, {"welcome"});
    client.socket().on("early", [&](const std::string&, const Message& data, bool,
                                    std::vector<Message>&) {
        // This handler writes to a vector of the test, not to the recorder, so it needs a lock of
        // its own against the test thread.
        std::lock_guard<std::mutex> guard(lock);
        seen.push_back(data.member("i").toInt());
    });
    client.connect(server.url());
    QTRY_COMPARE(rec.count("welcome"), 1);
    std::lock_guard<std::mutex> guard(lock);
    // A range, not an exact number: fewer than 8 would mean too much was dropped, more than 16
    // that the bound did not hold.
    QVERIFY2(seen.size() >= 8 && seen.size() <= 16, std::to_string(seen.size()).c_str());
    // Event i must carry the number i, so the kept events are the oldest, without gaps. Had 0, 1,
    // 3 been seen, the check would fail at index 2.
    for (std::size_t i = 0; i < seen.size(); ++i)
        QCOMPARE(seen[i], std::int64_t(i));
}

void TestSioClient::malformedFramesDropped()
{
    QFETCH(QString, peer);
    QFETCH(Protocol, protocol);
    Peer server;
    QVERIFY2(server.start(peer), "peer did not start (socket.io from tests/emulator/node_modules)");

    Recorder rec;
    Client client;
    client.setProtocol(protocol);
    watch(client, rec, {"afterMalformed", "echo", "bin", "elsewhere"});
    client.connect(server.url());
    QTRY_COMPARE(rec.count("open"), 1);
    client.socket().send("malformed");
    // The marker event arriving at all shows that the connection outlived the bad frames.
    QTRY_COMPARE(rec.count("afterMalformed"), 1);
    QCOMPARE(rec.last("afterMalformed").text(), std::string("still here"));
    client.socket().send("echo", {Message::integer(1)});
    QTRY_COMPARE(rec.count("echo"), 1);
    // Both names are watched, so an event wrongly built from a bad frame would have been counted.
    // The echo before this gives such an event time to arrive.
    QCOMPARE(rec.count("bin"), 0);
    QCOMPARE(rec.count("elsewhere"), 0);
    QCOMPARE(rec.count("close drop"), 0);
    QVERIFY(client.opened());
}

void TestSioClient::connectWhileOpenAndClose()
{
    Peer server;
    QVERIFY2(server.start("node"),
             "peer did not start (socket.io from tests/emulator/node_modules)");
    Recorder rec;
    Client client;
    client.setProtocol(Protocol::EngineIO4);
    client.setReconnectDelay(50);
    watch(client, rec, {"welcome", "echo"});
    client.connect(server.url());
    QTRY_COMPARE(rec.count("welcome"), 1);

    // A second connect keeps the connection.
    client.connect(server.url());
    client.socket().send("echo", {Message::string("same")});
    // The round trip proves the connection still works; the counts that follow, still 1, prove it
    // is the first one.
    QTRY_COMPARE(rec.count("echo"), 1);
    QCOMPARE(rec.count("welcome"), 1);
    QCOMPARE(rec.count("open"), 1);

    // Events emitted while closed are dropped, not sent later.
    client.close();
    QTRY_COMPARE(rec.count("close normal"), 1);
    QVERIFY(!client.opened());
    client.socket().send("echo", {Message::string("dropped")});
    // Six times the 50 ms reconnect delay, so an unwanted reconnect after close() would show up as
    // a second open.
    QTest::qWait(300);
    QCOMPARE(rec.count("open"), 1);
    QCOMPARE(rec.count("close drop"), 0);

    // Removed handlers are no longer called; connecting again works.
    client.socket().clearHandlers();
    client.connect(server.url());
    // The open listener belongs to the client and not to the socket, so clearing the socket's
    // handlers leaves it in place.
    QTRY_COMPARE(rec.count("open"), 2);
    client.socket().send("echo", {Message::string("again")});
    QTest::qWait(200);
    // The 1 is the "same" echo from before. Neither "dropped" nor "again" may add to it, the
    // second because its handler is gone.
    QCOMPARE(rec.count("echo"), 1);
}

void TestSioClient::retryDelaysGrowToLongest()
{
    const quint16 port = closedLocalPort();
    QVERIFY(port != 0);

    Recorder rec;
    Client client;
    client.setReconnectDelay(40);
    client.setReconnectDelayMax(160);
    watch(client, rec, {});
    client.connect("http://127.0.0.1:" + std::to_string(port));
    // Five failures give the four gaps checked below.
    QTRY_VERIFY(rec.count("fail") >= 5);
    client.close();
    const auto t = rec.times("fail");
    // The delay doubles from 40 and stops at the maximum: 40, 80, 160, and then 160 again where
    // doubling would give 320.
    const int expected[] = {40, 80, 160, 160};
    for (int i = 0; i < 4; ++i) {
        const auto gap =
            std::chrono::duration_cast<std::chrono::milliseconds>(t[i + 1] - t[i]).count();
        // A gap may be 5 ms short or just under 150 ms long. For i = 1, with 80 expected, 75 to
        // 229 ms pass.
        QVERIFY2(gap >= expected[i] - 5 && gap < expected[i] + 150,
                 qPrintable(QString("gap %1: %2 ms").arg(i).arg(gap)));
    }
    const int fails = rec.count("fail");
    // Longer than the longest delay of 160 ms, so a retry still pending after close() would be
    // seen.
    QTest::qWait(300);
    QCOMPARE(rec.count("fail"), fails);
    QCOMPARE(rec.count("open"), 0);
    // A connection that never opened reports no close of either kind, not even after the explicit
    // close().
    QCOMPARE(rec.count("close drop") + rec.count("close normal"), 0);
}

void TestSioClient::unusableAddressFailsOnce()
{
    Recorder rec;
    Client client;
    client.setReconnectDelay(20);
    watch(client, rec, {});
    // Three ways to be unusable: empty, a scheme the client does not speak, and no host. Each must
    // add exactly one failure, and the same client must accept the next call.
    client.connect("");
    QTRY_COMPARE(rec.count("fail"), 1);
    client.connect("ftp://127.0.0.1:1");
    QTRY_COMPARE(rec.count("fail"), 2);
    client.connect("http://");
    QTRY_COMPARE(rec.count("fail"), 3);
    // Ten times the 20 ms reconnect delay, so a retry of any of the three addresses would raise
    // the count.
    QTest::qWait(200);
    QCOMPARE(rec.count("fail"), 3);
}

void TestSioClient::destroyWhileHandshaking()
{
    // The kernel accepts the connection, the stopped server never answers it.
    Peer server;
    QVERIFY2(server.start("node"),
             "peer did not start (socket.io from tests/emulator/node_modules)");
    server.pause(true);
    Recorder rec;
    // Held by pointer so that the destruction can be timed on its own while the recorder lives on.
    auto client = std::make_unique<Client>();
    watch(*client, rec, {});
    client->socket().send("echo");
    client->connect(server.url());
    // Gives the network thread time to get into the handshake, which cannot finish while the
    // server is paused.
    QTest::qWait(100);
    QElapsedTimer timer;
    timer.start();
    client.reset();
    // Far below the 20 s connect time-out.
    QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
    server.pause(false);
    // Destroying the client in mid-handshake must be silent: neither listener is called.
    QCOMPARE(rec.count("open"), 0);
    QCOMPARE(rec.count("fail"), 0);
}

void TestSioClient::tlsVerifiesServer_data()
{
    QTest::addColumn<QString>("names");
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<bool>("opens");
    // The rows separate the two checks. The second has the right name but no trust, the third has
    // trust but the wrong name, and either alone must stop the connection.
    QTest::newRow("trusted, names the host") << "IP:127.0.0.1" << true << true;
    QTest::newRow("untrusted") << "IP:127.0.0.1" << false << false;
    QTest::newRow("trusted, names another host") << "DNS:elsewhere.invalid" << true << false;
}

void TestSioClient::tlsVerifiesServer()
{
    QFETCH(QString, names);
    QFETCH(bool, trusted);
    QFETCH(bool, opens);
    QTemporaryDir dir;
    const QString cert = dir.filePath("cert.pem");
    const QString key = dir.filePath("key.pem");
    // Makes a self-signed certificate valid for one day, with the row's name as subject
    // alternative name. Being self-signed, it can serve as its own trust anchor below. A missing
    // openssl gives a nonzero result and fails here.
    QCOMPARE(
        QProcess::execute(
            "openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                        "-nodes", "-days", "1", "-subj", "/CN=sio test", "-addext",
                        "subjectAltName=" + names, "-keyout", key, "-out", cert}),
        0);
    // A copy handed only to the server process; the test's own environment does not get these two
    // variables.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("SIO_TLS_CERT", cert);
    env.insert("SIO_TLS_KEY", key);
    Peer server;
    QVERIFY2(server.start("node", {}, env),
             "peer did not start (socket.io from tests/emulator/node_modules)");

    // OpenSSL's default trust store can be pointed at one file.
    const QByteArray oldTrust = qgetenv("SSL_CERT_FILE");
    // Has to be in place before the client connects. The path that does not exist leaves the
    // certificate without an anchor, which makes the untrusted row.
    qputenv("SSL_CERT_FILE", trusted ? cert.toLocal8Bit() : QByteArray("/nonexistent"));
    Recorder rec;
    Client client;
    client.setProtocol(Protocol::EngineIO4);
    // Keeps a retry from adding a second failure while the test waits for exactly one.
    client.setReconnectDelay(5000);
    watch(client, rec, {"echo"});
    client.connect(server.url("https"));
    if (opens) {
        QTRY_COMPARE(rec.count("open"), 1);
        client.socket().send("echo", {Message::string("secret")});
        QTRY_COMPARE(rec.count("echo"), 1);
    } else {
        QTRY_COMPARE(rec.count("fail"), 1);
        QCOMPARE(rec.count("open"), 0);
    }
    client.close();
    // A null array means the variable was not set at all, unlike one set to an empty value, so it
    // is removed again rather than left empty for later tests.
    if (oldTrust.isNull())
        qunsetenv("SSL_CERT_FILE");
    else
        qputenv("SSL_CERT_FILE", oldTrust);
}

QTEST_MAIN(TestSioClient)
#include "tst_sioclient.moc"
