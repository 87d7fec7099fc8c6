// The program's replies (libcurl behind the QNetworkReply face) against Qt's
// client on the same benign loopback answers: codes, texts, attributes,
// headers and bodies; the head read in blocks; kept-alive connections reused
// and a dropped kept one retried; a plain manager of ours sending what Qt's
// client sends.
#include <algorithm>

#include <QBuffer>
#include <QHttpMultiPart>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include "ClosedPort.h"
#include "Compressed.h"
#include "HttpRequestReader.h"
#include "IHttpListener.h"
#include "VCurlMulti.h"
#include "VHttpAccessManager.h"
#include "VHttpReply.h"
#include "VHttpRequest.h"
#include "VHttpRequestManager.h"
#include "VNetworkAccessManager.h"

namespace {

// Answers each whole request with the next scripted answer: raw bytes written
// at once or one byte per event-loop turn ("trickle"); "drop" closes the
// connection unanswered, "silent" never answers. An answer that says
// "Connection: close" closes the connection after it.
class ScriptedServer : public QTcpServer
{
public:
    // Taken from the front, one per request, whichever connection the request came on. An empty
    // list counts as "drop", so a request the script did not foresee is recorded and then loses
    // its connection.
    QList<QByteArray> answers;
    // Read when an answer is about to go out, so set it before the first request.
    bool trickle = false;
    int connections = 0;
    // The heads, in order of arrival; `bodies` grows in step, so the same index in both belongs to
    // the same request.
    QList<QByteArray> requests;
    QList<QByteArray> bodies;

    ScriptedServer()
    {
        // One newConnection signal may stand for several waiting connections, so the loop takes
        // them until none is left.
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection())
                serve(socket);
        });
        // No port is given, so the system picks a free one; url() reads it back from serverPort().
        listen(QHostAddress::LocalHost);
    }
    QUrl url(const QString& path = QStringLiteral("/r")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path));
    }

private:
    // Counts the connection once, then takes every request that arrives on it. This is what lets a
    // test tell a reused connection (requests grow, connections do not) from a new one.
    void serve(QTcpSocket* socket)
    {
        ++connections;
        readHttpRequests(socket, [this, socket](const QByteArray& head, const QByteArray& body) {
            requests << head;
            bodies << body;
            // The request is recorded before its answer is chosen, so dropped and silent ones show
            // up in `requests` and `bodies` as well.
            const QByteArray answer = answers.isEmpty() ? QByteArray("drop") : answers.takeFirst();
            if (answer == "drop") {
                socket->abort();
                return;
            }
            // The socket stays open, leaving the client waiting until it gives up or aborts.
            if (answer == "silent")
                return;
            // A plain, case-sensitive search over the whole answer, body included: a scripted
            // answer holding this text anywhere ends its connection.
            const bool close = answer.contains("Connection: close");
            if (!trickle) {
                socket->write(answer);
                // disconnectFromHost() closes after the bytes already written have gone out,
                // whereas abort() above throws pending data away.
                if (close)
                    socket->disconnectFromHost();
                return;
            }
            // A child of the socket, so it cannot outlive the connection it writes to.
            auto* timer = new QTimer(socket);
            // The lambda's captures are constant between calls, so the position is kept in a
            // shared counter that each timeout moves on by one.
            auto sent = std::make_shared<int>(0);
            connect(timer, &QTimer::timeout, socket, [socket, timer, sent, answer, close] {
                // The client may hang up before the last byte, for instance after it has met an
                // error in the body; the rest is then not written.
                if (socket->state() != QAbstractSocket::ConnectedState) {
                    timer->stop();
                    return;
                }
                socket->write(answer.mid((*sent)++, 1));
                if (*sent < answer.size())
                    return;
                timer->stop();
                if (close)
                    socket->disconnectFromHost();
            });
            // An interval of 0 fires once per turn of the event loop, which lets the client, on
            // the same thread, read between two bytes.
            timer->start(0);
        });
    }
};

// One server on a thread of its own, so it takes requests while the test's
// thread does not turn its event loop; each whole request is answered with
// `answer` and counted in `received`.
class ThreadedServer : public QThread
{
public:
    // Read on the server's thread without a lock: set it before a request is sent and leave it
    // alone afterwards.
    QByteArray answer;
    // Released once per request, after `lastBody` is stored and the answer is written. A test that
    // has acquired it can therefore read `lastBody`.
    QSemaphore received;
    QByteArray lastBody;

    // Returns only when run() is listening and has stored the port, so url() is valid as soon as
    // the object exists.
    ThreadedServer()
    {
        start();
        m_listening.acquire();
    }
    // Ends exec() and joins the thread before the members that run() uses are destroyed.
    ~ThreadedServer() override
    {
        quit();
        wait();
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/r").arg(m_port)); }

protected:
    // The server is a local here, so it belongs to this thread. With `&server` as context the
    // handlers run on this thread too, and the server with its sockets is gone before the thread
    // ends.
    void run() override
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost);
        m_port = server.serverPort();
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                readHttpRequests(socket, [this, socket](const QByteArray&, const QByteArray& body) {
                    lastBody = body;
                    socket->write(answer);
                    received.release();
                });
            }
        });
        // Must come after the port is stored and the handler connected, since the constructor goes
        // on from here.
        m_listening.release();
        exec();
    }

private:
    QSemaphore m_listening;
    quint16 m_port = 0;
};

// What one reply showed by the time it finished, copied out so that it can be compared after the
// reply is deleted. An `error` still at -1 means the reply did not finish in time; Qt's own codes
// start at 0.
struct Seen
{
    int error = -1;
    QString errorString;
    QVariant status;
    QVariant reason;
    QVariant redirect;
    QVariant length;
    QVariant originalLength;
    QList<QNetworkReply::RawHeaderPair> headers;
    QByteArray cookies;
    QByteArray body;
    // The last progress reported.
    QPair<qint64, qint64> download{-9, -9};
    QPair<qint64, qint64> upload{-9, -9};
    // Whether the reply was a VHttpReply, that is, served by our client and not handed to Qt's.
    bool routed = false;
};

// Goes through the calls of the base class, so the same code drives Qt's manager and ours. `body`
// is used by POST and PUT alone; an operation without a case of its own becomes a GET.
QNetworkReply* send(QNetworkAccessManager* manager, QNetworkAccessManager::Operation op,
                    const QNetworkRequest& request, const QByteArray& body)
{
    switch (op) {
        case QNetworkAccessManager::HeadOperation:
            return manager->head(request);
        case QNetworkAccessManager::PostOperation:
            return manager->post(request, body);
        case QNetworkAccessManager::PutOperation:
            return manager->put(request, body);
        case QNetworkAccessManager::DeleteOperation:
            return manager->deleteResource(request);
        default:
            return manager->get(request);
    }
}

// Sends one request, turns the event loop until the manager reports it finished, and collects the
// outcome. With `abortOnRequest` the reply is aborted once that server holds the whole request. If
// 30 seconds pass without an end, the result keeps error -1.
Seen fetch(QNetworkAccessManager* manager, QNetworkAccessManager::Operation op, const QUrl& url,
           const QByteArray& body, ScriptedServer* abortOnRequest = nullptr,
           const QByteArray& acceptEncoding = QByteArray())
{
    QNetworkRequest request(url);
    // Set for every operation, even those without a body, so both clients start from the same
    // request.
    request.setHeader(QNetworkRequest::ContentTypeHeader, "text/plain");
    if (!acceptEncoding.isEmpty())
        request.setRawHeader("Accept-Encoding", acceptEncoding);
    QNetworkReply* reply = send(manager, op, request, body);
    Seen seen;
    seen.routed = qobject_cast<VHttpReply*>(reply) != nullptr;
    // Read as it comes, a little at a time.
    QObject::connect(reply, &QIODevice::readyRead, reply, [reply, &seen] {
        // At most three bytes per signal, so the reply has to keep what is left over; the
        // remainder is collected by readAll() after the end.
        seen.body += reply->read(3);
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [&seen](qint64 done, qint64 total) { seen.download = {done, total}; });
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply,
                     [&seen](qint64 done, qint64 total) { seen.upload = {done, total}; });
    // Watches the manager's signal and not the reply's, so this also checks that our manager
    // passes the end on. It has to exist before the event loop turns again.
    QSignalSpy finished(manager, &QNetworkAccessManager::finished);
    if (abortOnRequest) {
        // Counted from here because the server may already hold requests of an earlier fetch, as
        // in failuresAsQtClient(), where one server sees both clients.
        const int before = abortOnRequest->requests.size();
        if (!QTest::qWaitFor([&] { return abortOnRequest->requests.size() > before; }, 30000))
            return seen;
        reply->abort();
    }
    // abort() can emit finished at once, and wait() reacts only to a further emission, so what the
    // spy already holds is looked at first.
    if (finished.isEmpty() && !finished.wait(30000))
        return seen;
    // A reply that was aborted may be closed by now, and reading a closed device only gives a
    // warning.
    if (reply->isOpen())
        seen.body += reply->readAll();
    seen.error = reply->error();
    seen.errorString = reply->errorString();
    seen.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    seen.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute);
    seen.redirect = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    seen.length = reply->header(QNetworkRequest::ContentLengthHeader);
    seen.originalLength = reply->attribute(QNetworkRequest::OriginalContentLengthAttribute);
    seen.headers = reply->rawHeaderPairs();
    // Read by name as well as in the pair list, because a field that came twice has to be merged
    // into one value here.
    seen.cookies = reply->rawHeader("Set-Cookie");
    delete reply;
    return seen;
}

// Keeps the outcome of the last call and counts them all; success is noted as code 0, and -1 means
// nothing has been called yet.
class Listener : public IHttpListener
{
public:
    int calls = 0;
    int code = -1;
    QString text;
    QByteArray body;
    void onSuccess(QByteArray b) override
    {
        ++calls;
        code = 0;
        body = b;
    }
    void onError(int c, QString t, QByteArray b) override
    {
        ++calls;
        code = c;
        text = t;
        body = b;
    }
};

// The number of read system calls this process has made so far, over all its threads, from the
// "syscr:" line of Linux's /proc/self/io. Gives -1 where that file or line does not exist, which
// the caller treats as a failed test.
qint64 readCalls()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        // The prefix is six characters long: "syscr: 1234" leaves " 1234", trimmed and converted
        // to 1234.
        if (line.startsWith("syscr:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

// Its Content-Length is fixed at 41 and must match RestBody, whose three trailing spaces are part
// of that count. Change one and the other has to follow, or the next answer on the connection is
// misread.
const QByteArray RestHead =
    "HTTP/1.1 200 OK\r\nX-Powered-By: Express\r\nAccess-Control-Allow-Origin: *\r\n"
    "Content-Type: application/json; charset=utf-8\r\nETag: W/\"2a-8bQHkqHzNNpX0gG8Xh0ZGw\"\r\n"
    "Date: Mon, 28 Dec 2026 07:40:00 GMT\r\nKeep-Alive: timeout=5\r\nContent-Length: 41\r\n\r\n";
const QByteArray RestBody = "{\"Result\":true,\"Data\":{\"Id\":\"p-5001\"}}   ";


// Encodes a body in HTTP chunks of at most `size` bytes, with lengths in hex: "hello world" by 5
// gives chunks of 5, 5 and 1, then the closing 0, and 700 is written as 2bc. An empty body gives
// the closing chunk alone. `size` must be above 0 or the loop does not end.
QByteArray chunks(const QByteArray& body, int size)
{
    QByteArray out;
    for (int i = 0; i < body.size(); i += size)
        out += QByteArray::number(qMin(size, body.size() - i), 16) + "\r\n" + body.mid(i, size) + "\r\n";
    return out + "0\r\n\r\n";
}

// `head` is either empty or made of whole field lines, each with its own line end, as it is pasted
// in before Content-Length. The length counts `body` as sent, so for a compressed body it is the
// compressed size.
QByteArray sized(const QByteArray& head, const QByteArray& body)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n" + head +
           "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// A page of records as the service sends it.
QByteArray recordsPage()
{
    QByteArray json = "{\"Result\":true,\"Data\":[";
    // The ids are scattered but the same on every run: records 1 and 2 get 7919 and 5831 (15838 -
    // 10007). The page thus compresses well without being one repeated block.
    for (int i = 0; i < 200; ++i)
        json += (i ? "," : "") + QByteArray("{\"Id\":\"r-") + QByteArray::number(i * 7919 % 10007) +
                "\",\"Name\":\"Level " + QByteArray::number(i % 13) + " slab\",\"Done\":" +
                (i % 3 ? "true" : "false") + "}";
    return json + "]}";
}

}  // namespace

// Qt Test runs each private slot; one with a partner named `_data` runs once per row of it, and
// the column names there must match the QFETCH names. Clients and servers are locals of each test,
// so no script or recorded request carries over to the next row.
class TstHttpReply : public QObject
{
    Q_OBJECT
private slots:
    // QSignalSpy stores signal arguments as QVariant, so the type carried by the manager's
    // finished signal has to be registered before fetch() watches it.
    void initTestCase() { qRegisterMetaType<QNetworkReply*>(); }

    // The same answer through Qt's client and through ours gives the same reply.
    void sameAsQtClient_data()
    {
        QTest::addColumn<int>("op");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("trickle");
        QTest::addColumn<QByteArray>("acceptEncoding");
        const int get = QNetworkAccessManager::GetOperation;
        const int post = QNetworkAccessManager::PostOperation;
        const int head = QNetworkAccessManager::HeadOperation;
        // Decodes to the 11 bytes "hello world". The second chunk carries an extension (";x=1")
        // and a trailer field follows the last one; neither may end up in the body.
        const QByteArray chunked =
            "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n6;x=1\r\n "
            "world\r\n0\r\nTrailer: t\r\n\r\n";
        const QByteArray page = recordsPage();
        // The second argument picks the format in the manner of zlib's window bits: 31 for gzip,
        // 15 for zlib, -15 for raw deflate without a header.
        const QByteArray gzip = compressed(page, 31);
        QByteArray corrupt = gzip;
        // XOR with a nonzero value is sure to change the byte. Being in the middle, it leaves the
        // gzip header whole, so the damage is met after decoding has begun.
        corrupt[corrupt.size() / 2] = char(corrupt.at(corrupt.size() / 2) ^ 0x55);
        QTest::newRow("gzip sized") << get << sized("Content-Encoding: gzip\r\n", gzip) << false << QByteArray();
        // Byte by byte, the head, the gzip header and the compressed data are each cut at every
        // possible place.
        QTest::newRow("gzip sized, in single bytes")
            << get << sized("Content-Encoding: gzip\r\n", gzip) << true << QByteArray();
        QTest::newRow("gzip chunked")
            << get
            << "HTTP/1.1 200 OK\r\nContent-Encoding: GZIP\r\nTransfer-Encoding: chunked\r\n\r\n" +
                   chunks(gzip, 700)
            << false << QByteArray();
        // HTTP's "deflate" means zlib data, but servers also send raw deflate under that name;
        // this row and the next cover both.
        QTest::newRow("deflate") << post << sized("Content-Encoding: deflate\r\n", compressed(page, 15))
                                 << false << QByteArray();
        QTest::newRow("raw deflate")
            << get << sized("Content-Encoding: deflate\r\n", compressed(page, -15)) << false << QByteArray();
        QTest::newRow("corrupt gzip") << get << sized("Content-Encoding: gzip\r\n", corrupt) << false << QByteArray();
        // The body of an error answer has to be decoded too, while the reply still carries the
        // error of its status.
        QTest::newRow("gzip as an error answer")
            << get
            << "HTTP/1.1 404 Not Found\r\nContent-Encoding: gzip\r\nContent-Length: " +
                   QByteArray::number(compressed("{\"Msg\":\"no\"}", 31).size()) + "\r\n\r\n" +
                   compressed("{\"Msg\":\"no\"}", 31)
            << false << QByteArray();
        // Names an encoding and a length of 100 but sends no body, as is right for HEAD. A client
        // that waited for those bytes, or took the missing gzip data for a cut stream, would
        // differ here.
        QTest::newRow("HEAD of gzip")
            << head << QByteArray("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 100\r\n\r\n")
            << false << QByteArray();
        // When the caller sets Accept-Encoding, Qt's client leaves decoding to the caller and
        // hands out the bytes as they came. Ours has to do the same, with the length and headers
        // to match.
        QTest::newRow("caller's own Accept-Encoding")
            << get << sized("Content-Encoding: gzip\r\n", gzip) << false << QByteArray("gzip");
        // The caller's field counts even if it asks for no encoding: the gzip body is still passed
        // on as it came, taken out of its chunks.
        QTest::newRow("caller's own Accept-Encoding, chunked")
            << get
            << "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n\r\n" +
                   chunks(gzip, 700)
            << false << QByteArray("identity");
        QTest::newRow("Content-Length") << get << RestHead + RestBody << false << QByteArray();
        QTest::newRow("PUT") << int(QNetworkAccessManager::PutOperation) << RestHead + RestBody
                             << false << QByteArray();
        QTest::newRow("DELETE") << int(QNetworkAccessManager::DeleteOperation)
                                << RestHead + RestBody << false << QByteArray();
        QTest::newRow("Content-Length, in single bytes") << post << RestHead + RestBody << true << QByteArray();
        QTest::newRow("chunked") << get << chunked << false << QByteArray();
        QTest::newRow("chunked, in single bytes") << get << chunked << true << QByteArray();
        // Two heads in a row: the 100 must be passed over without becoming the reply's status or
        // leaving anything in its headers or body.
        QTest::newRow("interim 100 first")
            << post << QByteArray("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok")
            << false << QByteArray();
        QTest::newRow("HEAD with a length")
            << head << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n") << false << QByteArray();
        QTest::newRow("204") << post << QByteArray("HTTP/1.1 204 No Content\r\n\r\n") << false << QByteArray();
        // The same field twice: this compares both the pair list and the merged value of
        // rawHeader().
        QTest::newRow("two cookies")
            << get
            << QByteArray("HTTP/1.1 200 OK\r\nSet-Cookie: a=1; Path=/\r\nSet-Cookie: b=2\r\n"
                          "Content-Length: 0\r\n\r\n")
            << false << QByteArray();
        // The redirect is reported and not followed: the target attribute must match Qt's as it
        // stands, and the count of two requests at the end shows that neither client went on to
        // it.
        QTest::newRow("302 relative")
            << get << QByteArray("HTTP/1.1 302 Found\r\nLocation: /next?x=1\r\nContent-Length: 0\r\n\r\n")
            << false << QByteArray();
        QTest::newRow("301 to file:")
            << get
            << QByteArray("HTTP/1.1 301 Moved\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\n\r\n")
            << false << QByteArray();
        // A challenge without known credentials must end as an ordinary error answer, with its
        // body, and not in a second request.
        QTest::newRow("401 with a challenge")
            << get
            << QByteArray("HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"x\"\r\n"
                          "Content-Length: 2\r\n\r\nno")
            << false << QByteArray();
        // Each status becomes a row named after it. All share the same 12-byte body, so what
        // differs is how the code maps to an error and its text.
        for (const char* status :
             {"400 Bad Request", "401 Unauthorized", "407 Proxy Authentication Required", "403 Forbidden", "404 Not Found", "405 Not Allowed",
              "409 Conflict", "410 Gone", "418 I'm a teapot", "451 Unavailable",
              "500 Internal Server Error", "501 Not Implemented", "502 Bad Gateway",
              "503 Service Unavailable"}) {
            QTest::newRow(status) << post
                                  << QByteArray("HTTP/1.1 ") + status +
                                         "\r\nContent-Length: 12\r\n\r\n{\"Msg\":\"no\"}"
                                  << false << QByteArray();
        }
    }
    // Qt's client goes first and ours second against one server, so request 0 is Qt's and request
    // 1 is ours in the checks below.
    void sameAsQtClient()
    {
        QFETCH(int, op);
        QFETCH(QByteArray, answer);
        QFETCH(bool, trickle);
        QFETCH(QByteArray, acceptEncoding);
        ScriptedServer server;
        server.trickle = trickle;
        server.answers = {answer, answer};
        QNetworkAccessManager qt;
        VNetworkAccessManager ours;
        const auto operation = QNetworkAccessManager::Operation(op);
        const Seen expected = fetch(&qt, operation, server.url(), "abc", nullptr, acceptEncoding);
        const Seen seen = fetch(&ours, operation, server.url(), "abc", nullptr, acceptEncoding);
        // Two fetches that both timed out would hold equal defaults and pass every comparison
        // below, so that case is ruled out first.
        QVERIFY(expected.error >= 0 && seen.error >= 0);
        // Without this the test could compare Qt's client with itself, had our manager passed the
        // request on.
        QVERIFY(seen.routed);
        QCOMPARE(seen.error, expected.error);
        QCOMPARE(seen.errorString, expected.errorString);
        QCOMPARE(seen.status, expected.status);
        QCOMPARE(seen.reason, expected.reason);
        QCOMPARE(seen.redirect, expected.redirect);
        QCOMPARE(seen.length, expected.length);
        QCOMPARE(seen.originalLength, expected.originalLength);
        QCOMPARE(seen.headers, expected.headers);
        QCOMPARE(seen.cookies, expected.cookies);
        QCOMPARE(seen.body, expected.body);
        QCOMPARE(seen.download, expected.download);
        QCOMPARE(seen.upload, expected.upload);
        QCOMPARE(server.requests.size(), 2);
        // Compares whether the field is there, not whether it must be: in the rows with a caller's
        // own Accept-Encoding neither request holds this line.
        QCOMPARE(server.requests.at(1).contains("Accept-Encoding: gzip, deflate\r\n"),
                 server.requests.at(0).contains("Accept-Encoding: gzip, deflate\r\n"));
        // The body "abc" is three bytes long; it is sent for POST and PUT, and for the other
        // operations neither request may claim it.
        QCOMPARE(server.requests.at(1).contains("Content-Length: 3"),
                 server.requests.at(0).contains("Content-Length: 3"));
        // Everything up to the first space of the head is the method.
        QCOMPARE(server.requests.at(1).left(server.requests.at(1).indexOf(' ')),
                 server.requests.at(0).left(server.requests.at(0).indexOf(' ')));
    }

    // Compressed bodies decoded by ours whatever their size or pace.
    void compressedAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("trickle");
        QTest::addColumn<int>("error");
        QTest::addColumn<QByteArray>("body");
        const QByteArray page = recordsPage();
        // Expands over a thousandfold: decoded across many blocks.
        QByteArray large;
        // Grows by whole pages, so it ends slightly above 8 MiB, which the body limit in the test
        // below has to allow for.
        while (large.size() < 8 * 1024 * 1024)
            large += page;
        QTest::newRow("gzip expanding hugely")
            << sized("Content-Encoding: gzip\r\n", compressed(large, 31)) << false << 0 << large;
        // As Qt's client reads them: zlib or gzip under either name, raw
        // deflate however it arrives, bytes after the stream dropped.
        QTest::newRow("raw deflate, in single bytes")
            << sized("Content-Encoding: deflate\r\n", compressed(page, -15)) << true << 0 << page;
        // The four extra bytes are counted in the Content-Length, so they do arrive and have to be
        // dropped by the decoder.
        QTest::newRow("gzip, bytes after its end")
            << sized("Content-Encoding: gzip\r\n", compressed(page, 31) + "junk") << false << 0
            << page;
        QTest::newRow("gzip labelled deflate")
            << sized("Content-Encoding: deflate\r\n", compressed(page, 31)) << false << 0 << page;
        QTest::newRow("zlib labelled gzip, in single bytes")
            << sized("Content-Encoding: GZIP\r\n", compressed(page, 15)) << true << 0 << page;
        // Where Qt's client stops after the first: every member.
        QTest::newRow("two gzip members")
            << sized("Content-Encoding: gzip\r\n", compressed(page, 31) + compressed("end", 31))
            << false << 0 << page + "end";
        // In single bytes the first member's end and the second one's header never arrive
        // together, so the decoder must start afresh across separate reads.
        QTest::newRow("two gzip members, in single bytes")
            << sized("Content-Encoding: gzip\r\n", compressed(page, 31) + compressed("end", 31))
            << true << 0 << page + "end";
        // The error has to come with an empty body: the undecodable text is not handed out in
        // place of the data.
        QTest::newRow("neither gzip nor deflate")
            << sized("Content-Encoding: gzip\r\n", "plain text, not compressed") << false
            << int(QNetworkReply::ProtocolFailure) << QByteArray();
    }
    void compressedAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, trickle);
        QFETCH(int, error);
        QFETCH(QByteArray, body);
        ScriptedServer server;
        server.trickle = trickle;
        server.answers = {answer};
        VNetworkAccessManager ours;
        // 64 MiB, well above the largest body of these rows, a little over 8 MiB.
        ours.setBodyLimit(64 << 20);
        const Seen seen = fetch(&ours, QNetworkAccessManager::GetOperation, server.url(), {});
        QVERIFY(seen.routed);
        QVERIFY2(seen.error == error, qPrintable(seen.errorString));
        // The size is compared first, as it gives readable numbers on failure; the content check
        // after it does not try to print megabytes.
        QCOMPARE(seen.body.size(), body.size());
        QVERIFY(seen.body == body);
        // Progress counts decoded bytes, and at the end the total equals them too, not the
        // Content-Length of the compressed body. For the row that fails both are 0.
        QCOMPARE(seen.download, qMakePair(qint64(body.size()), qint64(body.size())));
        QVERIFY(server.requests.at(0).contains("Accept-Encoding: gzip, deflate\r\n"));
    }

    // Answers that the server's close ends (Qt's client is no reference here:
    // under load it may send the request again or take a cut body as whole).
    void endedByTheClose_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("error");
        QTest::addColumn<QByteArray>("body");
        // "Connection: close" in these rows is also what makes ScriptedServer close after writing.
        // With neither a length nor chunks, that close is the proper end of the body, hence error
        // 0.
        QTest::newRow("body without a length")
            << QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nuntil the close") << 0
            << QByteArray("until the close");
        // Ten bytes are promised and three come. The reply fails but still hands out the three,
        // and the chunked row does the same with 3 of 5.
        QTest::newRow("length cut short")
            << QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 10\r\n\r\nabc")
            << int(QNetworkReply::RemoteHostClosedError) << QByteArray("abc");
        QTest::newRow("chunks cut short")
            << QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\nTransfer-Encoding: chunked\r\n\r\n"
                          "5\r\nhel")
            << int(QNetworkReply::RemoteHostClosedError) << QByteArray("hel");
    }
    void endedByTheClose()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, error);
        QFETCH(QByteArray, body);
        ScriptedServer server;
        // The second copy is a spare: if the client did ask again, it would get an answer and the
        // request count below would show it.
        server.answers = {answer, answer};
        VNetworkAccessManager ours;
        const Seen seen = fetch(&ours, QNetworkAccessManager::GetOperation, server.url(), {});
        QCOMPARE(seen.error, error);
        QCOMPARE(seen.body, body);
        // An answer, even a cut one, is never asked for again.
        QCOMPARE(server.requests.size(), 1);
    }

    // Errors that are not answers: a refused connection, an abort while waiting.
    void failuresAsQtClient()
    {
        const quint16 port = closedLocalPort();
        // Port 0 stands for "no closed port found"; the rest would mean nothing without one.
        QVERIFY(port != 0);
        const QUrl closed(QStringLiteral("http://127.0.0.1:%1/x").arg(port));
        QNetworkAccessManager qt;
        VNetworkAccessManager ours;
        Seen expected = fetch(&qt, QNetworkAccessManager::GetOperation, closed, {});
        Seen seen = fetch(&ours, QNetworkAccessManager::GetOperation, closed, {});
        QVERIFY(seen.routed);
        // The code is also checked against a fixed value, so two clients agreeing on some other
        // failure does not pass.
        QCOMPARE(seen.error, int(QNetworkReply::ConnectionRefusedError));
        QCOMPARE(seen.error, expected.error);
        QCOMPARE(seen.errorString, expected.errorString);

        ScriptedServer server;
        // One for each client. A silent server makes sure the abort falls in the wait for an
        // answer, after the request has arrived whole.
        server.answers = {"silent", "silent"};
        expected = fetch(&qt, QNetworkAccessManager::PostOperation, server.url(), "abc", &server);
        seen = fetch(&ours, QNetworkAccessManager::PostOperation, server.url(), "abc", &server);
        QCOMPARE(seen.error, int(QNetworkReply::OperationCanceledError));
        QCOMPARE(seen.error, expected.error);
        QCOMPARE(seen.errorString, expected.errorString);
    }

    // REST posts on one kept-alive connection, each answer's head read in a
    // few read calls, not one per byte.
    void restAnswersReadInBlocks()
    {
        const int requests = 20;
        ScriptedServer server;
        // One answer more than is measured, for the first request that opens the connection.
        for (int i = 0; i < requests + 1; ++i)
            server.answers << RestHead + RestBody;
        VNetworkAccessManager network;
        VHttpRequestManager manager(&network, nullptr);
        manager.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        Listener listener;
        // Kept out of the measurement, so that connecting and any first-time work do not count as
        // reads per answer.
        manager.post(&listener, server.url(), "{}");
        QTRY_COMPARE_WITH_TIMEOUT(listener.calls, 1, 30000);
        const qint64 before = readCalls();
        QVERIFY(before >= 0);
        // All twenty are handed over without waiting in between, and the single connection checked
        // below means they shared the one already open.
        for (int i = 0; i < requests; ++i)
            manager.post(&listener, server.url(), "{\"page\":" + QByteArray::number(i) + "}");
        QTRY_COMPARE_WITH_TIMEOUT(listener.calls, requests + 1, 30000);
        // The average over the measured answers, rounded down; a few stray reads are spread over
        // all twenty.
        const qint64 perAnswer = (readCalls() - before) / requests;
        QCOMPARE(listener.code, 0);
        QCOMPARE(listener.body, RestBody);
        QCOMPARE(server.connections, 1);
        // The server's reads and the event loop's wake-ups count too, and grow
        // on a slow machine; a head read byte by byte costs one read a byte.
        qInfo("read calls per answer: %lld", perAnswer);
        // The head is about 240 bytes, so the bound is just under 80 calls per answer. Reading it
        // byte by byte would take some 240 and fail clearly, while block reads leave room for the
        // other reads counted.
        QVERIFY2(perAnswer < RestHead.size() / 3, qPrintable(QString::number(perAnswer)));
    }

    // Kept connections: reused, and one the server dropped unanswered tried
    // once more on a new one; a request dropped on a new connection is not
    // sent again.
    void keptConnections_data()
    {
        const QByteArray ok = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
        QTest::addColumn<QList<QByteArray>>("answers");
        QTest::addColumn<int>("error");  // of the last request
        QTest::addColumn<int>("connections");
        QTest::newRow("reused") << QList<QByteArray>{ok, ok, ok} << 0 << 1;
        // Three requests for four answers: the third is dropped on the kept connection, then sent
        // again on a second one and answered there.
        QTest::newRow("dropped, retried") << QList<QByteArray>{ok, ok, "drop", ok} << 0 << 2;
        QTest::newRow("new connection dropped: not sent again")
            << QList<QByteArray>{"drop"} << int(QNetworkReply::RemoteHostClosedError) << 1;
        // The second request is dropped on the kept connection and again on the new one. It gets
        // no third try, so the count stays at two connections.
        QTest::newRow("dropped twice: fails")
            << QList<QByteArray>{ok, "drop", "drop"} << int(QNetworkReply::RemoteHostClosedError)
            << 2;
    }
    void keptConnections()
    {
        QFETCH(QList<QByteArray>, answers);
        QFETCH(int, error);
        QFETCH(int, connections);
        ScriptedServer server;
        server.answers = answers;
        VNetworkAccessManager network;
        // How many requests the script stands for: each answer that is not a drop serves one, plus
        // one that fails if an error is expected. {ok, ok, drop, ok} gives 3; {ok, drop, drop}
        // with an error gives 1 + 1 = 2.
        int requests = answers.size() - answers.count("drop") + (error ? 1 : 0);
        Seen seen;
        for (int i = 0; i < requests; ++i)
            seen = fetch(&network, QNetworkAccessManager::PostOperation, server.url(), "abc");
        QCOMPARE(seen.error, error);
        QCOMPARE(seen.body, error ? QByteArray() : QByteArray("ok"));
        QCOMPARE(server.connections, connections);
    }

    // A plain manager of ours sends what Qt's client sends, with the cookies
    // of its own jar.
    void plainRequestAsQtClient_data()
    {
        QTest::addColumn<int>("op");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("multipart");
        const int post = QNetworkAccessManager::PostOperation;
        const int put = QNetworkAccessManager::PutOperation;
        // An empty type means that no Content-Type is set by the caller, so whatever the client
        // adds by itself is compared as well.
        QTest::newRow("GET") << int(QNetworkAccessManager::GetOperation) << QByteArray()
                             << QByteArray() << false;
        QTest::newRow("HEAD") << int(QNetworkAccessManager::HeadOperation) << QByteArray()
                              << QByteArray() << false;
        QTest::newRow("DELETE") << int(QNetworkAccessManager::DeleteOperation) << QByteArray()
                                << QByteArray() << false;
        QTest::newRow("POST") << post << QByteArray("application/json") << QByteArray("{}")
                              << false;
        QTest::newRow("POST without a type") << post << QByteArray() << QByteArray("a=1") << false;
        QTest::newRow("empty POST without a type") << post << QByteArray() << QByteArray() << false;
        QTest::newRow("PUT without a type") << put << QByteArray() << QByteArray("x") << false;
        QTest::newRow("empty PUT without a type") << put << QByteArray() << QByteArray() << false;
        QTest::newRow("multipart") << post << QByteArray() << QByteArray("file body") << true;
    }
    void plainRequestAsQtClient()
    {
        QFETCH(int, op);
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, body);
        QFETCH(bool, multipart);
        ScriptedServer server;
        const QByteArray ok = "HTTP/1.1 200 OK\r\nSet-Cookie: s=2; Path=/\r\nContent-Length: 0\r\n\r\n";
        // Two rounds for two clients. Each answer sets a cookie, so the second round is sent with
        // one more than the first.
        server.answers = {ok, ok, ok, ok};
        QNetworkAccessManager qt;
        VHttpAccessManager ours;
        // Sends the row's request once through the given manager. Gives 1 if our client served it,
        // 0 if Qt's did and -1 if it did not finish, so one comparison checks both the end and the
        // route.
        const auto served = [&](QNetworkAccessManager* manager) {
            // Each manager has a jar of its own. Setting j=1 again in the second round replaces
            // the same cookie and leaves the s=2 from the first answer in place.
            manager->cookieJar()->setCookiesFromUrl({QNetworkCookie("j", "1")}, server.url());
            QNetworkRequest request(server.url());
            if (!type.isEmpty())
                request.setHeader(QNetworkRequest::ContentTypeHeader, type);
            QNetworkReply* reply = nullptr;
            if (multipart) {
                auto* parts = new QHttpMultiPart(QHttpMultiPart::FormDataType);
                // A generated boundary would differ from one request to the next, and the bodies
                // could not be compared byte for byte.
                parts->setBoundary("b0undary");
                QHttpPart text;
                text.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=\"t\"");
                text.setBody("params");
                QHttpPart file;
                file.setHeader(QNetworkRequest::ContentDispositionHeader,
                               "form-data; name=\"f\"; filename=\"f.bin\"");
                // The part does not own its device, so the buffer belongs to `parts`, which
                // belongs to the reply after post(). It must stay alive while the body is being
                // sent, and deleting the reply then frees it all.
                auto* device = new QBuffer(parts);
                device->setData(body);
                device->open(QIODevice::ReadOnly);
                file.setBodyDevice(device);
                parts->append(text);
                parts->append(file);
                reply = manager->post(request, parts);
                parts->setParent(reply);
            } else {
                reply = send(manager, QNetworkAccessManager::Operation(op), request, body);
            }
            QSignalSpy finished(reply, &QNetworkReply::finished);
            const bool done = finished.wait(30000);
            const bool routed = qobject_cast<VHttpReply*>(reply) != nullptr;
            delete reply;
            return done ? int(routed) : -1;
        };
        // The order matters: Qt's and ours take turns, so requests 0 and 2 are Qt's and 1 and 3
        // are ours.
        QCOMPARE(served(&qt), 0);
        QCOMPARE(served(&ours), 1);
        // Once more, now with the cookie the answer set.
        QCOMPARE(served(&qt), 0);
        QCOMPARE(served(&ours), 1);
        QCOMPARE(server.requests.size(), 4);
        // Splits a head into trimmed lines and sorts all but the first. The request line must
        // match in place, while the order of the header fields is left free.
        const auto fields = [](const QByteArray& head) {
            QList<QByteArray> lines = head.split('\n');
            for (QByteArray& line : lines)
                line = line.trimmed();
            std::sort(lines.begin() + 1, lines.end());
            return lines;
        };
        for (int i : {0, 2}) {
            QCOMPARE(fields(server.requests.at(i + 1)), fields(server.requests.at(i)));
            QCOMPARE(server.bodies.at(i + 1), server.bodies.at(i));
        }
        // Checked on Qt's second request; ours was found equal to it in the loop above, so it
        // carries the cookie too.
        QVERIFY(server.requests.at(2).contains("s=2"));
        QVERIFY(server.requests.at(1).contains("Accept-Encoding: gzip, deflate\r\n"));
    }

    // A multipart body dropped unanswered on a kept connection goes again
    // whole on a new one; a request without a manager of its own is ours too.
    void multipartRetried()
    {
        // The GET opens the connection and leaves it kept, the multipart POST is dropped on it,
        // and the last answer goes to the second try.
        ScriptedServer server;
        const QByteArray ok = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
        server.answers = {ok, "drop", ok};
        VHttpAccessManager network;
        QVERIFY(fetch(&network, QNetworkAccessManager::GetOperation, server.url(), {}).error == 0);
        auto* parts = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=\"f\"");
        auto* device = new QBuffer(parts);
        // A body read from a device: after the first try has read it, the second has to start
        // again from its beginning, or the server would get less than the 300000 bytes.
        device->setData(QByteArray(300000, 'm'));
        device->open(QIODevice::ReadOnly);
        part.setBodyDevice(device);
        parts->append(part);
        QNetworkReply* reply = network.post(QNetworkRequest(server.url()), parts);
        parts->setParent(reply);
        QVERIFY(qobject_cast<VHttpReply*>(reply));
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(30000));
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->readAll(), QByteArray("ok"));
        QCOMPARE(server.connections, 2);
        // The GET, the dropped POST and its second try. The first of the two POSTs must have
        // arrived whole for the comparison of the bodies to prove anything.
        QCOMPARE(server.bodies.size(), 3);
        QVERIFY(server.bodies.at(1).contains(QByteArray(300000, 'm')));
        QCOMPARE(server.bodies.at(2), server.bodies.at(1));
        delete reply;

        // The earlier script is used up by now, so this one answer is for the request below.
        server.answers = {"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"};
        VHttpRequest request(QNetworkRequest(server.url()), VHttpRequest::GetMethod, QByteArray(),
                             nullptr);
        QSignalSpy done(&request, &VHttpRequest::finished);
        request.send();
        QVERIFY(done.wait(30000));
        QVERIFY(qobject_cast<VHttpReply*>(request.reply()));
        QCOMPARE(request.readAll(), QByteArray("ok"));
        // The User-Agent that Qt's client sends by default, expected here without the caller
        // setting one.
        QVERIFY(server.requests.last().contains("User-Agent: Mozilla/5.0\r\n"));
    }

    // Started before the event loop turns (as at start-up), a request is on
    // the wire and answered at once, yet its reply signals only from the
    // event loop; one that would fail at its start fails from there as well.
    void startQueued_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<bool>("sentEarly");
        QTest::newRow("post") << QByteArray("X-Kind") << true;
        // The line break inside the name would turn one field into two lines of the head, so the
        // request must fail without anything reaching the server.
        QTest::newRow("bad header field") << QByteArray("X-Bad\r\nInjected") << false;
    }
    void startQueued()
    {
        QFETCH(QByteArray, header);
        QFETCH(bool, sentEarly);
        // On its own thread, because this thread does not turn its event loop until the checks are
        // done; a server here could not even accept the connection.
        ThreadedServer server;
        server.answer = sized("", "{\"ok\":1}");
        VHttpAccessManager manager;
        QNetworkRequest request(server.url());
        request.setRawHeader(header, "1");
        QNetworkReply* reply = manager.post(request, QByteArray("{\"a\":2}"));
        // Both spies are in place before anything is started, so a signal given from inside
        // startQueued() would be counted and fail the checks below.
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QSignalSpy readable(reply, &QIODevice::readyRead);
        VCurlMulti::startQueued();
        // Blocks this thread without turning its event loop, so a request that arrives was sent by
        // startQueued() or post() alone. The bad one is looked for with no wait and must not be
        // there.
        QCOMPARE(server.received.tryAcquire(1, sentEarly ? 30000 : 0), sentEarly);
        // The server has already written its answer in the first row, yet nothing may be signalled
        // before control returns to the event loop, so a caller still has time to connect.
        QCOMPARE(finished.count(), 0);
        QCOMPARE(readable.count(), 0);
        QVERIFY(finished.wait(30000));
        QCOMPARE(reply->error(), sentEarly ? QNetworkReply::NoError
                                           : QNetworkReply::ProtocolInvalidOperationError);
        if (sentEarly) {
            QCOMPARE(reply->readAll(), QByteArray("{\"ok\":1}"));
            QCOMPARE(server.lastBody, QByteArray("{\"a\":2}"));
            // One request was acquired above and none is left: starting early must not make the
            // event loop send it a second time.
            QCOMPARE(server.received.available(), 0);
        }
        delete reply;
    }

    // Every http(s) request is ours, whatever its options; other schemes are Qt's.
    void routing_data()
    {
        // The rows are only asked about and never sent, so nothing needs to listen on the
        // addresses.
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("attribute");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("ours");
        const QString http = QStringLiteral("http://127.0.0.1:9/x");
        // No attribute is set for these rows; routing() looks for a value of 0 or more.
        const int none = -1;
        QTest::newRow("plain http") << http << none << QVariant() << true;
        QTest::newRow("https") << QStringLiteral("https://127.0.0.1:9/x") << none << QVariant()
                               << true;
        QTest::newRow("followed redirects")
            << http << int(QNetworkRequest::RedirectPolicyAttribute)
            << QVariant(int(QNetworkRequest::NoLessSafeRedirectPolicy)) << true;
        QTest::newRow("HTTP/2") << http << int(QNetworkRequest::Http2AllowedAttribute)
                                << QVariant(true) << true;
        QTest::newRow("user in the address")
            << QStringLiteral("http://user:pw@127.0.0.1:9/x") << none << QVariant() << true;
        QTest::newRow("not http") << QStringLiteral("ftp://127.0.0.1:9/x") << none << QVariant()
                                  << false;
        QTest::newRow("resource") << QStringLiteral("qrc:/x.png") << none << QVariant() << false;
    }
    void routing()
    {
        QFETCH(QString, url);
        QFETCH(int, attribute);
        QFETCH(QVariant, value);
        QFETCH(bool, ours);
        VNetworkAccessManager network;
        QNetworkRequest request{QUrl(url)};
        if (attribute >= 0)
            request.setAttribute(QNetworkRequest::Attribute(attribute), value);
        QCOMPARE(network.servesItself(QNetworkAccessManager::GetOperation, request), ours);
        network.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", 9));
        // Asked again with a proxy set on the manager, which must not change who serves the
        // request.
        QCOMPARE(network.servesItself(QNetworkAccessManager::GetOperation, request), ours);
    }
};

// Makes a main() with a QCoreApplication, so the tests need no display. The include after it
// brings in moc's output, needed because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TstHttpReply)
#include "tst_httpreply.moc"
