// The transport against a hostile loopback server: framing that must be
// refused, answers larger than any limit, heads without end, a server that
// goes silent or closes after a POST, requests that must never go out as they
// are, and redirects that would carry credentials elsewhere. Each row: no
// crash, memory bounded, the error or the exact body, and how many requests
// the server saw.
#include <functional>

#include <QFile>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkProxyFactory>
#include <QSignalSpy>
#include <QtTest>

#include <zlib.h>

#include "Compressed.h"
#include "ConnectProxy.h"
#include "HostileServer.h"
#include "PeakMemory.h"
#include "VCurlMulti.h"
#include "VHttpJsonListener.h"
#include "VHttpLimits.h"
#include "VHttpRequest.h"
#include "VHttpRequestManager.h"
#include "VNetworkAccessManager.h"

namespace {

// One server behaviour, carried as a test column: hostile() forwards each request the server
// reports to run, with the socket to answer on and the request's number. The function sits in a
// struct of its own so that it can be declared a metatype and travel through QVariant.
struct Script
{
    std::function<void(HostileServer*, QTcpSocket*, int)> run;
};

// A gzip stream of zeros without end: its first piece, then the same
// flushed block again and again (each inflates to 1 MiB).
struct Bomb
{
    // Begins with the gzip header, so it has to be sent once and before the other piece.
    QByteArray first;
    // Holds no header and refers back to nothing before it, so a decoder takes it any number of
    // times in a row.
    QByteArray again;
    Bomb()
    {
        z_stream z{};
        // In zlib's terms 31 is 15 + 16: the largest window, with a gzip wrapper instead of the
        // zlib one.
        deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 31, 9, Z_DEFAULT_STRATEGY);
        const QByteArray zeros(1 << 20, '\0');
        for (QByteArray* out : {&first, &again}) {
            // As large as the input, though the output needs about a thousandth of that: a single
            // deflate() call takes the whole MiB, and what is left of avail_out gives the length
            // written.
            QByteArray buffer(1 << 20, Qt::Uninitialized);
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
            z.avail_in = uInt(zeros.size());
            z.next_out = reinterpret_cast<Bytef*>(buffer.data());
            z.avail_out = uInt(buffer.size());
            // A full flush ends the output on a byte boundary and forgets the earlier data.
            // Without it the second piece could point back into the first and could not be
            // repeated by itself.
            deflate(&z, Z_FULL_FLUSH);
            *out = buffer.left(buffer.size() - int(z.avail_out));
        }
        // Only frees the state. Z_FINISH is never used, so neither piece carries an end marker or
        // a gzip trailer, and a decoder keeps waiting for more.
        deflateEnd(&z);
    }
};

// One chunk of a chunked body, its size in hex: "ok" becomes "2\r\nok\r\n", and 65536 bytes start
// with "10000". An empty piece would give "0\r\n\r\n", which ends the body, so callers pass only
// pieces with data.
QByteArray chunked(const QByteArray& piece)
{
    return QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
}

// Answers each request with the same bytes. With close the socket shuts down after the pending
// bytes have gone out; without it the connection stays open, so the client must judge by the bytes
// alone or run into a time-out.
Script write(const QByteArray& bytes, bool close = false)
{
    return {[bytes, close](HostileServer*, QTcpSocket* socket, int) {
        socket->write(bytes);
        if (close)
            socket->disconnectFromHost();
    }};
}

// Sends head, then the pieces that more gives for a running index, with cap as the bound on how
// much is sent. The lambda copies everything it uses, because it runs in hostile(), long after the
// data function's locals are gone.
Script stream(const QByteArray& head, std::function<QByteArray(qint64)> more, qint64 cap,
              bool close = false)
{
    return {[=](HostileServer* server, QTcpSocket* socket, int) {
        server->stream(socket, head, more, cap, close);
    }};
}

const QByteArray Ok = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";

// Gives an empty array when the file cannot be opened. A certificate built from that is null,
// which tlsChecks() tests for before it goes on.
QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(TOLVANE_SOURCE_DIR "/tests/http/fixtures/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Waits for a reply's end; gives its error.
int finish(QNetworkReply* reply)
{
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // A reply that has already ended will not signal again, and waiting for it would use up the
    // full 30 seconds.
    if (!reply->isFinished())
        finished.wait(30000);
    return reply->error();
}

// Proxies from the environment, as Qt's proxy factory reads them.
void proxyFromEnvironment(quint16 port)
{
    qputenv("https_proxy", "http://127.0.0.1:" + QByteArray::number(port));
    // An exemption list inherited from the developer's shell could send requests past the proxy,
    // and the tests would then not exercise the tunnel.
    qunsetenv("no_proxy");
    qunsetenv("NO_PROXY");
    QNetworkProxyFactory::setUseSystemConfiguration(true);
}

// What a test changed of the process's network settings, put back.
struct Restore
{
    // Taken when the object is made, so a test must declare its Restore before it changes the TLS
    // defaults. The destructor also runs when a failed QVERIFY returns early, which keeps one
    // test's settings out of the next.
    const QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    ~Restore()
    {
        QSslConfiguration::setDefaultConfiguration(tls);
        QNetworkProxyFactory::setUseSystemConfiguration(false);
        qunsetenv("https_proxy");
        VHttpLimits::setRequestDeadline(0);
        // The value initTestCase() sets for the whole run, not the 0 that cleanupTestCase() leaves
        // behind.
        VHttpLimits::setInactivityTimeout(300);
    }
};

}  // namespace

// Lets addColumn<Script>() and QFETCH store a Script in a QVariant.
Q_DECLARE_METATYPE(Script)

class TstHostile : public QObject
{
    Q_OBJECT
    enum Kind { Get, Post, BadField, Redirect, SecureRedirect };
    // Lives as long as the test object, since the key log path set at the start is looked at again
    // by a later test.
    QTemporaryDir m_home;

private slots:
    void initTestCase()
    {
        // Short, so that the rows whose server goes silent end quickly instead of waiting out a
        // real time-out.
        VHttpLimits::setInactivityTimeout(300);
        // Read by libcurl's set-up, which the first transfer runs.
        QVERIFY(m_home.isValid());
        // Set before any test makes a request. ignoredTlsErrorsNotShared() later checks that
        // nothing was written to this path.
        qputenv("SSLKEYLOGFILE", QFile::encodeName(m_home.filePath(QStringLiteral("keys.log"))));
    }
    void cleanupTestCase() { VHttpLimits::setInactivityTimeout(0); }

    // Each row gives the kind of request, the server's script, the two reading limits, and what is
    // expected: error, body and number of requests. Rows that share an error differ in the body:
    // empty means refused before any of it was handed over.
    void hostile_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<Script>("script");
        // The reply's read buffer bound (0: none) and where the caller stops reading.
        QTest::addColumn<qint64>("bound");
        QTest::addColumn<qint64>("stopAt");
        // A QNetworkReply error, 0 for success; the redirect rows compare it with VHttpRequest's
        // own error code instead.
        QTest::addColumn<int>("error");
        QTest::addColumn<QByteArray>("body");
        // Counted at the server that runs the script. For the redirect rows that is the second
        // hop; the first hop has its own check.
        QTest::addColumn<int>("requests");
        const qint64 none = 0;
        const int protocol = QNetworkReply::ProtocolFailure;
        // Marks a body that is not compared: how much was handed over before the failure depends
        // on how the data arrived.
        const QByteArray any = "*";
        // Static because the scripts run after this function has returned; it also lets the lambda
        // below use it without a capture, and compresses the zeros only once.
        static const Bomb bomb;
        const auto bombPiece = [](qint64 i) { return chunked(i == 0 ? bomb.first : bomb.again); };
        const QByteArray bombHead =
            "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n\r\n";
        const qint64 GiB = qint64(1) << 30;

        // The cap counts compressed bytes: 10 * GiB / 1000 is about 10.7 million, which at roughly
        // 1000 to 1 stands for some 10 GiB of zeros. A limit applied only to what comes over the
        // wire would let that through.
        QTest::newRow("gzip bomb, held in memory: stops at the limit")
            << int(Get) << stream(bombHead, bombPiece, 10 * GiB / 1000) << none << none << protocol
            << any << 1;
        // Here the reader drains the reply, so the body may go on past what could be held. The end
        // comes from the caller's own abort() after 209715200 bytes, hence the cancel error rather
        // than a protocol one.
        QTest::newRow("gzip bomb, streamed: the caller stops at 200 MiB")
            << int(Get) << stream(bombHead, bombPiece, 10 * GiB / 1000) << qint64(256 << 10)
            << qint64(200 << 20) << int(QNetworkReply::OperationCanceledError) << any << 1;
        QTest::newRow("announced body over the limit: refused at the head")
            << int(Get)
            << stream("HTTP/1.1 200 OK\r\nContent-Length: 4000000000\r\n\r\n",
                      [](qint64) { return QByteArray(64 << 10, 'x'); }, 4000000000)
            << none << none << protocol << QByteArray() << 1;
        // The limit plus 64 MiB, so the server still has plenty to send when the limit is reached.
        // Neither of the next two answers announces a length: the transport can only count as the
        // data comes.
        const qint64 over = VHttpLimits::RestBody + (qint64(64) << 20);
        QTest::newRow("chunked body over the limit")
            << int(Get)
            << stream("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n",
                      [](qint64) { return chunked(QByteArray(64 << 10, 'x')); }, over)
            << none << none << protocol << any << 1;
        QTest::newRow("body until the close over the limit")
            << int(Get)
            << stream("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n",
                      [](qint64) { return QByteArray(64 << 10, 'x'); }, over, true)
            << none << none << protocol << any << 1;
        // 102400 bytes of value are refused, while the row further down with 99000 is read; the
        // two hold the limit for one field between those sizes.
        QTest::newRow("one field of 100 KiB")
            << int(Get) << write("HTTP/1.1 200 OK\r\nX-Big: " + QByteArray(100 << 10, 'b') +
                                 "\r\nContent-Length: 2\r\n\r\nok")
            << none << none << protocol << QByteArray() << 1;
        // Only 10890 bytes in all ("X-F0: v" to "X-F999: v" with their line ends), far less than
        // the single field read further down, so what is refused here is the number of fields, not
        // their size.
        QByteArray fields;
        for (int i = 0; i < 1000; ++i)
            fields += "X-F" + QByteArray::number(i) + ": v\r\n";
        QTest::newRow("1000 fields")
            << int(Get) << write("HTTP/1.1 200 OK\r\n" + fields + "Content-Length: 2\r\n\r\nok")
            << none << none << protocol << QByteArray() << 1;
        // Each field is about 1 KB, well within what one field may have, and the blank line never
        // comes. Only a bound on the head as a whole can end this one.
        QTest::newRow("endless head")
            << int(Get)
            << stream("HTTP/1.1 200 OK\r\n",
                      [](qint64 i) { return "X-" + QByteArray::number(i) + ": " + QByteArray(1000, 'h') + "\r\n"; },
                      qint64(256) << 20)
            << none << none << protocol << QByteArray() << 1;
        // The body is 5 bytes in each case, so a lenient parser that read "0x5" or "5, 5" as 5
        // would succeed and fail the row. The others are no number, two lengths that disagree, a
        // negative one and one too large for 64 bits.
        for (const char* length : {"abc", "0x5", "5, 5", "5, 6", "-1", "99999999999999999999999"}) {
            QTest::newRow(qPrintable(QStringLiteral("Content-Length: %1").arg(length)))
                << int(Get)
                << write(QByteArray("HTTP/1.1 200 OK\r\nContent-Length: ") + length +
                         "\r\n\r\nhello")
                << none << none << protocol << QByteArray() << 1;
        }
        // The chunks themselves are well formed, which leaves the repeated field as the only
        // ground for refusal.
        QTest::newRow("Transfer-Encoding twice")
            << int(Get)
            << write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nTransfer-Encoding: "
                     "chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n")
            << none << none << protocol << QByteArray() << 1;
        QTest::newRow("chunk size not hex")
            << int(Get)
            << write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nhello\r\n0\r\n\r\n")
            << none << none << protocol << QByteArray() << 1;
        // A 64-bit size has at most 16 hex digits. Arithmetic that wrapped around would turn this
        // line into some other size and go on reading.
        QTest::newRow("chunk size overflowing")
            << int(Get)
            << write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                     "fffffffffffffffffffff\r\nhello\r\n0\r\n\r\n")
            << none << none << protocol << QByteArray() << 1;
        // The chunk's five bytes are complete before the framing breaks, so "hello" may already
        // have been handed over; the body is therefore left open.
        QTest::newRow("chunk data without its CRLF")
            << int(Get)
            << write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhelloXX0\r\n\r\n")
            << none << none << protocol << any << 1;
        QTest::newRow("status -1")
            << int(Get) << write("HTTP/1.1 -1 Bad\r\nContent-Length: 2\r\n\r\nok") << none << none
            << protocol << QByteArray() << 1;
        QTest::newRow("status 0")
            << int(Get) << write("HTTP/1.1 0 Bad\r\nContent-Length: 2\r\n\r\nok") << none << none
            << protocol << QByteArray() << 1;
        // Refused rather than passed on undecoded, since the caller could not tell the coded bytes
        // from the real body.
        QTest::newRow("unknown content encoding")
            << int(Get) << write("HTTP/1.1 200 OK\r\nContent-Encoding: x-mine\r\nContent-Length: 2\r\n\r\nok")
            << none << none << protocol << QByteArray() << 1;
        // A deviation that is accepted: lines ended by LF alone still give the fields and the
        // whole body.
        QTest::newRow("bare LF head")
            << int(Get) << write("HTTP/1.1 200 OK\nContent-Length: 5\nX-A: b\n\nhello") << none
            << none << 0 << QByteArray("hello") << 1;
        QByteArray text;
        // Distinct numbers in a fixed but scattered order, so the text does not compress to almost
        // nothing and is the same on each run: 1 gives 7919, 2 gives 15838 - 10007 = 5831. The
        // largest product, about 23.7 million, fits an int.
        for (int i = 0; i < 3000; ++i)
            text += "line " + QByteArray::number(i * 7919 % 10007) + "\n";
        // Negative window bits are zlib's way to ask for deflate data without the zlib header and
        // checksum.
        const QByteArray raw = compressed(text, -15);
        QTest::newRow("raw deflate over 4 KiB")
            << int(Get)
            << write("HTTP/1.1 200 OK\r\nContent-Encoding: deflate\r\nContent-Length: " +
                     QByteArray::number(raw.size()) + "\r\n\r\n" + raw)
            << none << none << 0 << text << 1;
        // The server may have acted on a POST before it dropped the connection, so sending it
        // again could do the work twice. A count of 1 shows there was no second try.
        QTest::newRow("new connection closed after a POST: not sent again")
            << int(Post) << Script{[](HostileServer*, QTcpSocket* s, int) { s->abort(); }}
            << none << none << int(QNetworkReply::RemoteHostClosedError) << QByteArray() << 1;
        // The script would answer with success, so the row passes only if the request is refused
        // on this side and the server sees none.
        QTest::newRow("CR LF in a header value: never sent")
            << int(BadField) << write(Ok) << none << none
            << int(QNetworkReply::ProtocolInvalidOperationError) << QByteArray() << 0;
        QTest::newRow("silent server: inactivity time-out")
            << int(Get) << Script{[](HostileServer*, QTcpSocket*, int) {}} << none << none
            << int(QNetworkReply::TimeoutError) << QByteArray() << 1;
        // Three of the ten announced bytes arrive. What came before the time-out stays readable,
        // but the error tells the caller that it is not the whole body.
        QTest::newRow("silent after the head")
            << int(Get) << write("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc") << none
            << none << int(QNetworkReply::TimeoutError) << QByteArray("abc") << 1;
        QTest::newRow("redirect to another origin: without credentials")
            << int(Redirect) << write(Ok) << none << none << 0 << QByteArray("ok") << 1;
        // No blank line ended the head, so the 200 must not count as an answer with an empty body.
        QTest::newRow("head cut after the status line")
            << int(Get) << write("HTTP/1.1 200 OK\r\n", true) << none << none
            << int(QNetworkReply::RemoteHostClosedError) << QByteArray() << 1;
        QTest::newRow("head cut inside a field")
            << int(Get) << write("HTTP/1.1 200 OK\r\nConte", true) << none << none
            << int(QNetworkReply::RemoteHostClosedError) << QByteArray() << 1;
        // The request asked for no upgrade. The 200 that follows must neither be taken for the
        // answer nor be given out as the body.
        QTest::newRow("101 not asked for: no head, no body")
            << int(Get)
            << write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: mine\r\n\r\n"
                     "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok")
            << none << none << protocol << QByteArray() << 1;
        QTest::newRow("HTTP/2 status line on an HTTP/1.1 connection")
            << int(Get) << write("HTTP/2 200\r\nContent-Length: 2\r\n\r\nok") << none << none
            << protocol << QByteArray() << 1;
        QTest::newRow("one field of 99 KB: read")
            << int(Get)
            << write("HTTP/1.1 200 OK\r\nX-Big: " + QByteArray(99 * 1000, 'b') +
                     "\r\nContent-Length: 2\r\n\r\nok")
            << none << none << 0 << QByteArray("ok") << 1;
        // Head and trailers each within their own budget, over it together.
        QByteArray half;
        // Each half is 151390 bytes, so the two together come to 302780; a budget shared by head
        // and trailers would have to be that large to let this pass.
        for (int i = 0; i < 150; ++i)
            half += "X-F" + QByteArray::number(i) + ": " + QByteArray(1000, 'h') + "\r\n";
        QTest::newRow("trailers on a budget of their own")
            << int(Get)
            << write("HTTP/1.1 200 OK\r\n" + half + "Transfer-Encoding: chunked\r\n\r\n" +
                     chunked("ok") + "0\r\n" + half + "\r\n")
            << none << none << 0 << QByteArray("ok") << 1;
        // Not offered: refused at the head, however large the answer would be.
        const QByteArray zstd = QByteArray::fromHex(
            "28b52ffd0458650000306865" "6c6c6f200100994b11175eae0d");
        // The refusal must be the same whether the body is held in memory or streamed through a
        // bounded buffer. readBound also goes into the row name, to keep the names distinct.
        for (qint64 readBound : {none, qint64(256 << 10)}) {
            const QString how = readBound ? QStringLiteral(", streamed") : QString();
            QTest::newRow(qPrintable("zstd answer" + how))
                << int(Get)
                << stream("HTTP/1.1 200 OK\r\nContent-Encoding: zstd\r\n"
                          "Transfer-Encoding: chunked\r\n\r\n",
                          [zstd](qint64) { return chunked(zstd); }, qint64(256) << 20)
                << readBound << none << protocol << QByteArray() << 1;
            QTest::newRow(qPrintable("br answer" + how))
                << int(Get)
                << write("HTTP/1.1 200 OK\r\nContent-Encoding: br\r\nContent-Length: 9\r\n\r\n" +
                         QByteArray::fromHex("0b028068656c6c6f03"))
                << readBound << none << protocol << QByteArray() << 1;
        }
        // The second hop would answer Ok if asked. The count of 0 shows that it was never
        // contacted, not merely that its answer was dropped.
        QTest::newRow("redirect from https to http: refused")
            << int(SecureRedirect) << write(Ok) << none << none
            << int(VHttpRequest::RedirectErrorCode) << QByteArray() << 0;
    }

    // Runs one row: the redirect kinds go through VHttpRequest and return early, the others use
    // the manager's reply directly, where buffering and memory can be measured.
    void hostile()
    {
        QFETCH(int, kind);
        QFETCH(Script, script);
        QFETCH(qint64, bound);
        QFETCH(qint64, stopAt);
        QFETCH(int, error);
        QFETCH(QByteArray, body);
        QFETCH(int, requests);
        HostileServer server;
        // Captures by reference; script and server both outlive every request, since the event
        // loop runs only inside this function.
        server.raw = [&](QTcpSocket* socket, int n) { script.run(&server, socket, n); };
        QVERIFY(server.start());
        const qint64 peakBefore = peakKiB();
        // Declared after the server, so it is destroyed first and its connections are gone before
        // the server is.
        VNetworkAccessManager manager;

        if (kind == Redirect || kind == SecureRedirect) {
            // The first hop: an origin that sends the request elsewhere.
            HostileServer first;
            const QString fixtures = QStringLiteral(TOLVANE_SOURCE_DIR "/tests/net/fixtures/");
            const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
            if (kind == SecureRedirect) {
                QFile certificate(fixtures + "server.crt");
                QFile key(fixtures + "server.key");
                QFile ca(fixtures + "ca.crt");
                QVERIFY(certificate.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly) &&
                        ca.open(QIODevice::ReadOnly));
                first.useTls(QSslCertificate(certificate.readAll()),
                             QSslKey(key.readAll(), QSsl::Rsa));
                // Adds the test CA to the usual list, so the first hop's handshake succeeds and
                // the row reaches the redirect itself.
                QSslConfiguration trusted = saved;
                trusted.setCaCertificates(trusted.caCertificates() << QSslCertificate(ca.readAll()));
                QSslConfiguration::setDefaultConfiguration(trusted);
            }
            // This server stays plain HTTP. It differs from the first hop in its port, which is
            // enough to make it another origin, and in the secure row in its scheme too.
            const QByteArray target = server.url(QStringLiteral("next")).toLatin1();
            first.raw = [target](QTcpSocket* s, int) {
                s->write("HTTP/1.1 302 Found\r\nLocation: " + target + "\r\nContent-Length: 0\r\n\r\n");
            };
            QVERIFY(first.start());
            QNetworkRequest request{QUrl(first.url(QStringLiteral("start")))};
            // One well-known credential field and one custom field: dropping Authorization alone
            // would not pass the check on the heads.
            request.setRawHeader("Authorization", "Bearer secret");
            request.setRawHeader("X-Token", "secret");
            VHttpRequest exchange(request, VHttpRequest::GetMethod, QByteArray(), nullptr);
            exchange.setNetworkAccessManager(&manager);
            QSignalSpy done(&exchange, &VHttpRequest::finished);
            exchange.send();
            QVERIFY(done.wait(30000));
            // Put back before the comparisons, because a failing QCOMPARE returns from the
            // function at once.
            QSslConfiguration::setDefaultConfiguration(saved);
            QCOMPARE(first.requests, 1);
            QVERIFY2(exchange.errorCode() == error, qPrintable(exchange.errorString()));
            QCOMPARE(error ? QByteArray() : exchange.readAll(), body);
            QCOMPARE(server.requests, requests);
            // Looks for the value, not the field names, so it finds the secret under whatever name
            // it was sent. In the refused row there are no heads and the request count has settled
            // the matter.
            for (const QByteArray& head : qAsConst(server.heads))
                QVERIFY2(!head.contains("secret"), head.constData());
            return;
        }

        QNetworkRequest request{QUrl(server.url())};
        // Copied as it stands, this value would end its own line and add a second field to the
        // request.
        if (kind == BadField)
            request.setRawHeader("X-Note", "a\r\nX-Smuggled: 1");
        // BadField takes the POST branch as well; only Get uses get().
        QNetworkReply* reply = kind == Get ? manager.get(request) : manager.post(request, "{}");
        // Set before the event loop runs again, so that the bound is in force before any data can
        // arrive. Without one, 0, the reply holds as much as the in-memory limit lets it.
        if (bound)
            reply->setReadBufferSize(bound);
        QByteArray got;
        qint64 read = 0;
        // The largest amount seen waiting in the reply, compared with the bound at the end.
        qint64 most = 0;
        // Three ways of reading. With stopAt the data is counted and thrown away until the caller
        // aborts; with only a bound it is collected, which keeps the body flowing; with neither it
        // is left in the reply, so that the in-memory limit is what gets tested.
        connect(reply, &QIODevice::readyRead, reply, [&] {
            // Measured before anything is read, when the reply is at its fullest.
            most = qMax(most, reply->bytesAvailable());
            if (!stopAt) {
                if (bound)
                    got += reply->readAll();
                return;
            }
            read += reply->readAll().size();
            if (read >= stopAt)
                reply->abort();
        });
        // No event loop has run since the request was made, so an error found before sending must
        // be reported through the loop, not from within post(), for this spy to see it.
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(60000));
        // An aborted reply may be closed, and a closed device has nothing to read.
        if (reply->isOpen())
            got += reply->readAll();
        QVERIFY2(reply->error() == error,
                 qPrintable(QString::number(reply->error()) + ' ' + reply->errorString()));
        if (body != "*")
            QCOMPARE(got, body);
        QCOMPARE(server.requests, requests);
        // Shows that the transfer really got as far as the caller wanted and was not cut short on
        // the way.
        if (stopAt)
            QVERIFY(read >= stopAt);
        // Held unread: never past the bound, or the in-memory limit.
        const qint64 limit = bound ? bound : VHttpLimits::RestBody;
        QVERIFY2(most <= limit, qPrintable(QString::number(most)));
        QVERIFY2(got.size() <= VHttpLimits::RestBody, qPrintable(QString::number(got.size())));
#ifndef __SANITIZE_ADDRESS__
        // AddressSanitizer keeps freed blocks in quarantine: no bound on
        // resident memory there. Else the whole process stays far below what
        // the program may reach (600 MB): a body held at the limit, and the
        // test's copy of it, included.
        const qint64 grown = peakKiB() - peakBefore;
        // In KiB: room for two bodies at the limit, the reply's and the copy in got, and 64 MiB
        // for everything else.
        QVERIFY2(grown < 2 * VHttpLimits::RestBody / 1024 + 64 * 1024,
                 qPrintable(QString::number(grown)));
        // Growth covers this row alone; this also counts what the earlier rows left in the
        // process.
        QVERIFY2(peakKiB() < 500 * 1024, qPrintable(QString::number(peakKiB())));
#else
        Q_UNUSED(peakBefore)
#endif
        delete reply;
    }

    // A peer whose TLS errors one request ignored: that request has a
    // connection of its own, never kept; the next request, which ignores
    // nothing, makes its own handshake and fails it.
    void ignoredTlsErrorsNotShared()
    {
        const QString fixtures = QStringLiteral(TOLVANE_SOURCE_DIR "/tests/net/fixtures/");
        QFile certificate(fixtures + "server.crt");
        QFile key(fixtures + "server.key");
        QVERIFY(certificate.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly));
        HostileServer server;
        server.useTls(QSslCertificate(certificate.readAll()), QSslKey(key.readAll(), QSsl::Rsa));
        server.raw = [](QTcpSocket* socket, int) { socket->write(Ok); };
        QVERIFY(server.start());
        VNetworkAccessManager manager;
        // Makes one request, with or without ignoring its TLS errors, and gives its error and
        // body. The reply is deleted before the next call, so a connection that had been kept
        // would be free for reuse. The errors are ignored from within the signal, before the
        // handshake is given up.
        const auto fetch = [&](bool ignore) {
            QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(server.url())));
            if (ignore)
                connect(reply, &QNetworkReply::sslErrors, reply,
                        [reply](const QList<QSslError>&) { reply->ignoreSslErrors(); });
            QSignalSpy finished(reply, &QNetworkReply::finished);
            finished.wait(30000);
            const int error = reply->error();
            const QByteArray body = reply->readAll();
            delete reply;
            return qMakePair(error, body);
        };
        QCOMPARE(fetch(true), qMakePair(int(QNetworkReply::NoError), QByteArray("ok")));
        // If the first request's connection were reused, this one would make no handshake and
        // would succeed.
        QCOMPARE(fetch(false), qMakePair(int(QNetworkReply::SslHandshakeFailedError), QByteArray()));
        // The failure in between leaves nothing behind that would stop a request that ignores the
        // errors again.
        QCOMPARE(fetch(true), qMakePair(int(QNetworkReply::NoError), QByteArray("ok")));
        // The failed handshake ended before any HTTP request was sent, so only the two successful
        // ones count.
        QCOMPARE(server.requests, 2);
        // No connection's secrets were written, whatever SSLKEYLOGFILE named.
        QCOMPARE(QFileInfo(m_home.filePath(QStringLiteral("keys.log"))).size(), 0);
    }

    // An answer the transport refuses reaches the REST caller with the
    // program's own Chinese text, never the transport's English.
    void refusedAnswerText_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("larger than the limit")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 999999999999\r\n\r\n{");
        QTest::newRow("head cut off") << QByteArray("HTTP/1.1 200 OK\r\nConte");
        QTest::newRow("coding not offered")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Encoding: br\r\nContent-Length: 2\r\n\r\n{}");
    }
    void refusedAnswerText()
    {
        QFETCH(QByteArray, answer);
        HostileServer server;
        // Closing after the answer makes the cut head final; the other two rows can be refused
        // from their heads alone.
        server.raw = [answer](QTcpSocket* s, int) {
            s->write(answer);
            s->disconnectFromHost();
        };
        QVERIFY(server.start());
        VHttpRequestManager manager;
        VHttpJsonListener listener;
        QSignalSpy failed(&listener, &VHttpJsonListener::returnError);
        manager.post(&listener, QUrl(server.url()), "{}");
        QVERIFY(failed.wait(30000));
        QCOMPARE(failed.first().at(0).toInt(), int(VHttpJsonListener::NetworkSource));
        const QString text = failed.first().at(2).toString();
        QVERIFY(!text.isEmpty());
        // The range from 'A' to 'z' holds all unaccented Latin letters and the few signs between
        // the cases. Digits, spaces and Chinese characters lie outside it, so a single English
        // word fails the check.
        for (const QChar c : text)
            QVERIFY2(c.unicode() < 'A' || c.unicode() > 'z', qPrintable(text));
    }

    // Behind a CONNECT proxy named by the environment, as Qt's proxy factory
    // reads it: every answer is the server's own, with its status, fields
    // and body.
    void throughProxy_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("range");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("status");
        // A field that the final answer must carry; its value is not compared.
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QByteArray>("body");
        // A followed redirect counts twice, once for /moved and once for /here.
        QTest::addColumn<int>("requests");
        QTest::newRow("404") << QByteArray("/missing") << QByteArray()
                             << int(QNetworkReply::ContentNotFoundError) << 404
                             << QByteArray("Content-Type") << QByteArray("no such page") << 1;
        QTest::newRow("302, followed") << QByteArray("/moved") << QByteArray() << 0 << 200
                                       << QByteArray("ETag") << QByteArray("moved here") << 2;
        QTest::newRow("Set-Cookie") << QByteArray("/cookie") << QByteArray() << 0 << 200
                                    << QByteArray("Set-Cookie") << QByteArray("ok") << 1;
        // Both ends of a range are included: bytes 2 to 4 are three bytes, "cde".
        QTest::newRow("ranged") << QByteArray("/file") << QByteArray("bytes=2-4") << 0 << 206
                                << QByteArray("Content-Range") << QByteArray("cde") << 1;
    }
    void throughProxy()
    {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, range);
        QFETCH(int, error);
        QFETCH(int, status);
        QFETCH(QByteArray, field);
        QFETCH(QByteArray, body);
        QFETCH(int, requests);
        HostileServer server;
        server.useTls(QSslCertificate(fixture("proxied.crt")), QSslKey(fixture("server.key"), QSsl::Rsa));
        server.raw = [&server](QTcpSocket* s, int) {
            // The head just received is the last one. "GET /moved HTTP/1.1" split at the spaces
            // gives "/moved" as its second word, which selects the answer.
            const QByteArray asked = server.heads.last().split(' ').value(1);
            if (asked == "/missing")
                s->write("HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\n"
                         "Content-Length: 12\r\n\r\nno such page");
            else if (asked == "/moved")
                s->write("HTTP/1.1 302 Found\r\nLocation: /here\r\nContent-Length: 0\r\n\r\n");
            else if (asked == "/here")
                s->write("HTTP/1.1 200 OK\r\nETag: \"v1\"\r\nContent-Length: 10\r\n\r\nmoved here");
            else if (asked == "/cookie")
                s->write("HTTP/1.1 200 OK\r\nSet-Cookie: s=1; Path=/\r\nContent-Length: 2\r\n\r\nok");
            else
                s->write("HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 2-4/10\r\n"
                         "ETag: \"v1\"\r\nLast-Modified: Tue, 01 Dec 2026 10:00:00 GMT\r\n"
                         "Content-Length: 3\r\n\r\ncde");
        };
        QVERIFY(server.start());
        // The URL names proxied.test with this port, and the proxy joins each tunnel to the same
        // port on loopback, whatever the host. The name never has to be resolved here.
        const quint16 port = quint16(QUrl(server.url()).port());
        ConnectProxy proxy;
        proxy.target = port;
        QVERIFY(proxy.start());
        Restore restore;
        proxyFromEnvironment(proxy.port());

        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // Replaces the whole list: in this test only certificates issued by the fixture CA are
        // accepted.
        tls.setCaCertificates({QSslCertificate(fixture("ca.crt"))});
        QSslConfiguration::setDefaultConfiguration(tls);
        VNetworkAccessManager manager;
        const QUrl address(QStringLiteral("https://proxied.test:%1%2").arg(port).arg(QString(path)));
        QNetworkRequest request(address);
        if (!range.isEmpty())
            request.setRawHeader("Range", range);
        VHttpRequest exchange(request, VHttpRequest::GetMethod, QByteArray(), nullptr);
        exchange.setNetworkAccessManager(&manager);
        QSignalSpy done(&exchange, &VHttpRequest::finished);
        exchange.send();
        QVERIFY(done.wait(30000));
        QVERIFY2(exchange.errorCode() == error, qPrintable(exchange.errorString()));
        QCOMPARE(exchange.reply()->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
        QVERIFY(exchange.reply()->hasRawHeader(field));
        QCOMPARE(exchange.readAll(), body);
        QCOMPARE(server.requests, requests);
        // The number of tunnels is left open, since a redirect may use the first one again or open
        // another. Each must name the host, not an address resolved on this side.
        QVERIFY(!proxy.connects.isEmpty());
        for (const QByteArray& target : qAsConst(proxy.connects))
            QCOMPARE(target, "proxied.test:" + QByteArray::number(port));
        // The cookie must be stored under the host in the URL, not under the proxy. With an empty
        // jar, value(0) gives a nameless cookie and the check fails.
        if (field == "Set-Cookie")
            QCOMPARE(manager.cookieJar()->cookiesForUrl(address).value(0).name(), QByteArray("s"));
    }

    // A tunnel the proxy refuses is the proxy's error, not the server's answer.
    void proxyRefusesTunnel_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("error");
        QTest::newRow("407") << 407 << int(QNetworkReply::ProxyAuthenticationRequiredError);
        QTest::newRow("403") << 403 << int(QNetworkReply::UnknownProxyError);
    }
    void proxyRefusesTunnel()
    {
        QFETCH(int, answer);
        QFETCH(int, error);
        HostileServer server;
        server.useTls(QSslCertificate(fixture("proxied.crt")), QSslKey(fixture("server.key"), QSsl::Rsa));
        server.raw = [](QTcpSocket* s, int) { s->write(Ok); };
        QVERIFY(server.start());
        ConnectProxy proxy;
        proxy.target = quint16(QUrl(server.url()).port());
        proxy.answer = answer;
        QVERIFY(proxy.start());
        Restore restore;
        proxyFromEnvironment(proxy.port());
        VNetworkAccessManager manager;
        QNetworkReply* reply = manager.get(QNetworkRequest(
            QUrl(QStringLiteral("https://proxied.test:%1/").arg(proxy.target))));
        QVERIFY2(finish(reply) == error, qPrintable(reply->errorString()));
        // Exactly one CONNECT: a refusal is not tried again. With no requests at the server, the
        // request did not go around the proxy either.
        QCOMPARE(proxy.connects.size(), 1);
        QCOMPARE(server.requests, 0);
        delete reply;
    }

    // A cookie with a control character is never stored, and one that got
    // into the jar otherwise is never sent: the next requests go out.
    void cookieWithControlCharacters()
    {
        HostileServer server;
        // The first answer sets two cookies: s, with a bare CR in its value, and t, which is well
        // formed. Dropping s must not cost t or the answer itself.
        server.raw = [](QTcpSocket* s, int n) {
            s->write(n == 0 ? QByteArray("HTTP/1.1 200 OK\r\nSet-Cookie: s=a\rb\r\n"
                                         "Set-Cookie: t=1\r\nContent-Length: 2\r\n\r\nok")
                            : Ok);
        };
        QVERIFY(server.start());
        VNetworkAccessManager manager;
        // Put into the jar directly, past whatever check applies to cookies from an answer, so
        // that the check made when sending is tested on its own.
        manager.cookieJar()->setCookiesFromUrl({QNetworkCookie("u", "x\ty")}, QUrl(server.url()));
        for (int i = 0; i < 3; ++i) {
            QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(server.url())));
            QVERIFY2(finish(reply) == QNetworkReply::NoError, qPrintable(reply->errorString()));
            QCOMPARE(reply->readAll(), QByteArray("ok"));
            delete reply;
        }
        QCOMPARE(server.requests, 3);
        // The first request went out before t was set, so its head is passed over.
        for (const QByteArray& head : server.heads.mid(1)) {
            QVERIFY2(head.contains("t=1"), head.constData());
            QVERIFY2(!head.contains("s=") && !head.contains("u="), head.constData());
        }
    }

    // A server that drips a byte at a time holds every connection to it; the
    // requests on them and the ten waiting for one all end at their deadline,
    // which counts from their start.
    void dripServerAndQueue()
    {
        Restore restore;
        // Long enough that neither the waiting requests nor the dripping ones can end by
        // inactivity; the deadline of 500 alone is left to end them.
        VHttpLimits::setInactivityTimeout(60000);
        VHttpLimits::setRequestDeadline(500);
        HostileServer server;
        server.raw = [](QTcpSocket* s, int) {
            s->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
            // A child of the socket, so it stops with the connection. At one byte every 20 ms the
            // announced 100000 bytes would take 2000 seconds, yet the connection never looks idle.
            auto* drip = new QTimer(s);
            QObject::connect(drip, &QTimer::timeout, s, [s] { s->write("x"); });
            drip->start(20);
        };
        QVERIFY(server.start());
        VNetworkAccessManager manager;
        QList<QNetworkReply*> replies;
        int finished = 0;
        // Ten more than the connections one host may have, so those ten are still queued when the
        // deadline comes.
        for (int i = 0; i < VCurlMulti::PerHost + 10; ++i) {
            QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(server.url())));
            connect(reply, &QNetworkReply::finished, this, [&finished] { ++finished; });
            replies << reply;
        }
        QTRY_COMPARE_WITH_TIMEOUT(finished, replies.size(), 60000);
        for (QNetworkReply* reply : qAsConst(replies))
            QCOMPARE(reply->error(), QNetworkReply::TimeoutError);
        // The queued requests need never reach the server, so only a minimum can be checked.
        QVERIFY(server.requests >= 1);
        qDeleteAll(replies);
    }

    // A certificate for another name, long expired, from an issuer the
    // request may or may not trust: every failed check is reported with the
    // certificate; ignoring some relaxes only those, for that certificate.
    void tlsChecks_data()
    {
        QTest::addColumn<bool>("trusted");
        // What the caller does not ignore of what was reported.
        QTest::addColumn<QList<int>>("kept");
        // The errors are ignored by the right kind, but attached to the CA's certificate instead
        // of the one the server sent.
        QTest::addColumn<bool>("otherCertificate");
        QTest::addColumn<int>("error");
        const int failed = QNetworkReply::SslHandshakeFailedError;
        const int name = QSslError::HostNameMismatch;
        const int date = QSslError::CertificateExpired;
        QTest::newRow("issuer ignored: the name and the date still fail")
            << false << QList<int>{name, date} << false << failed;
        QTest::newRow("issuer and date ignored: the name still fails")
            << false << QList<int>{name} << false << failed;
        QTest::newRow("issuer and name ignored: the date still fails")
            << false << QList<int>{date} << false << failed;
        QTest::newRow("trusted issuer, date ignored: the name still fails")
            << true << QList<int>{name} << false << failed;
        QTest::newRow("everything ignored for this certificate")
            << false << QList<int>{} << false << 0;
        QTest::newRow("everything ignored, for another certificate")
            << false << QList<int>{} << true << failed;
    }
    // Makes two requests to the same server. The first ignores nothing and collects what is
    // reported; the second ignores a selection from that list, so the row tests the errors
    // actually raised.
    void tlsChecks()
    {
        QFETCH(bool, trusted);
        QFETCH(QList<int>, kept);
        QFETCH(bool, otherCertificate);
        QFETCH(int, error);
        const QSslCertificate served(fixture("failing.crt"));
        const QSslCertificate ca(fixture("ca.crt"));
        // A missing or unreadable fixture stops the test here, rather than passing as one more
        // failed handshake.
        QVERIFY(!served.isNull() && !ca.isNull());
        HostileServer server;
        server.useTls(served, QSslKey(fixture("server.key"), QSsl::Rsa));
        server.raw = [](QTcpSocket* s, int) { s->write(Ok); };
        QVERIFY(server.start());
        Restore restore;
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        if (trusted)
            tls.setCaCertificates(tls.caCertificates() << ca);
        QSslConfiguration::setDefaultConfiguration(tls);
        VNetworkAccessManager manager;
        const QNetworkRequest request{QUrl(server.url())};

        QNetworkReply* first = manager.get(request);
        QList<QSslError> reported;
        connect(first, &QNetworkReply::sslErrors, this,
                [&reported](const QList<QSslError>& errors) { reported = errors; });
        QCOMPARE(finish(first), QNetworkReply::SslHandshakeFailedError);
        delete first;
        // A set, because only the kinds of error matter here, not their order or whether one is
        // reported twice.
        QSet<int> kinds;
        for (const QSslError& e : qAsConst(reported)) {
            kinds << int(e.error());
            QCOMPARE(e.certificate(), served);
        }
        QVERIFY(kinds.contains(QSslError::HostNameMismatch));
        QVERIFY(kinds.contains(QSslError::CertificateExpired));
        // The issuer error must appear exactly when the CA was not added; the name and date errors
        // are there either way.
        QCOMPARE(kinds.contains(QSslError::UnableToGetLocalIssuerCertificate), !trusted);

        QList<QSslError> ignored;
        for (const QSslError& e : qAsConst(reported)) {
            // With kept holding name and date, only the issuer's errors are ignored. Qt compares
            // both kind and certificate, so an entry rebuilt with ca matches nothing that the
            // server's certificate raises.
            if (!kept.contains(int(e.error())))
                ignored << (otherCertificate ? QSslError(e.error(), ca) : e);
        }
        QNetworkReply* second = manager.get(request);
        connect(second, &QNetworkReply::sslErrors, second,
                [second, ignored](const QList<QSslError>&) { second->ignoreSslErrors(ignored); });
        QVERIFY2(finish(second) == error, qPrintable(second->errorString()));
        QCOMPARE(second->readAll(), error ? QByteArray() : QByteArray("ok"));
        // Counts both requests: the first never gets past its handshake, so a total of 1 can only
        // come from the second.
        QCOMPARE(server.requests, error ? 0 : 1);
        delete second;
    }
};

// Needs no display: the tests use only an event loop and the network.
QTEST_GUILESS_MAIN(TstHostile)
#include "tst_hostile.moc"
