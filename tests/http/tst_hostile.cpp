// The transport against a hostile loopback server: framing that must be
// refused, answers larger than any limit, heads without end, a server that
// goes silent or closes after a POST, requests that must never go out as they
// are, and redirects that would carry credentials elsewhere. Each row: no
// crash, memory bounded, the error or the exact body, and how many requests
// the server saw.
#include <functional>

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <zlib.h>

#include "Compressed.h"
#include "HostileServer.h"
#include "VHttpLimits.h"
#include "VHttpRequest.h"
#include "VNetworkAccessManager.h"

namespace {

struct Script
{
    std::function<void(HostileServer*, QTcpSocket*, int)> run;
};

// The process's peak resident size, in KiB.
qint64 peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// A gzip stream of zeros without end: its first piece, then the same
// flushed block again and again (each inflates to 1 MiB).
struct Bomb
{
    QByteArray first;
    QByteArray again;
    Bomb()
    {
        z_stream z{};
        deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 31, 9, Z_DEFAULT_STRATEGY);
        const QByteArray zeros(1 << 20, '\0');
        for (QByteArray* out : {&first, &again}) {
            QByteArray buffer(1 << 20, Qt::Uninitialized);
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
            z.avail_in = uInt(zeros.size());
            z.next_out = reinterpret_cast<Bytef*>(buffer.data());
            z.avail_out = uInt(buffer.size());
            deflate(&z, Z_FULL_FLUSH);
            *out = buffer.left(buffer.size() - int(z.avail_out));
        }
        deflateEnd(&z);
    }
};

QByteArray chunked(const QByteArray& piece)
{
    return QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
}

Script write(const QByteArray& bytes, bool close = false)
{
    return {[bytes, close](HostileServer*, QTcpSocket* socket, int) {
        socket->write(bytes);
        if (close)
            socket->disconnectFromHost();
    }};
}

Script stream(const QByteArray& head, std::function<QByteArray(qint64)> more, qint64 cap,
              bool close = false)
{
    return {[=](HostileServer* server, QTcpSocket* socket, int) {
        server->stream(socket, head, more, cap, close);
    }};
}

const QByteArray Ok = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";

}  // namespace

Q_DECLARE_METATYPE(Script)

class TstHostile : public QObject
{
    Q_OBJECT
    enum Kind { Get, Post, BadField, Redirect, SecureRedirect };

private slots:
    void initTestCase()
    {
        VHttpLimits::setInactivityTimeout(300);
    }
    void cleanupTestCase() { VHttpLimits::setInactivityTimeout(0); }

    void hostile_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<Script>("script");
        // The reply's read buffer bound (0: none) and where the caller stops reading.
        QTest::addColumn<qint64>("bound");
        QTest::addColumn<qint64>("stopAt");
        QTest::addColumn<int>("error");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("requests");
        const qint64 none = 0;
        const int protocol = QNetworkReply::ProtocolFailure;
        const QByteArray any = "*";
        static const Bomb bomb;
        const auto bombPiece = [](qint64 i) { return chunked(i == 0 ? bomb.first : bomb.again); };
        const QByteArray bombHead =
            "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n\r\n";
        const qint64 GiB = qint64(1) << 30;

        QTest::newRow("gzip bomb, held in memory: stops at the limit")
            << int(Get) << stream(bombHead, bombPiece, 10 * GiB / 1000) << none << none << protocol
            << any << 1;
        QTest::newRow("gzip bomb, streamed: the caller stops at 200 MiB")
            << int(Get) << stream(bombHead, bombPiece, 10 * GiB / 1000) << qint64(256 << 10)
            << qint64(200 << 20) << int(QNetworkReply::OperationCanceledError) << any << 1;
        QTest::newRow("announced body over the limit: refused at the head")
            << int(Get)
            << stream("HTTP/1.1 200 OK\r\nContent-Length: 4000000000\r\n\r\n",
                      [](qint64) { return QByteArray(64 << 10, 'x'); }, 4000000000)
            << none << none << protocol << QByteArray() << 1;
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
        QTest::newRow("one field of 100 KiB")
            << int(Get) << write("HTTP/1.1 200 OK\r\nX-Big: " + QByteArray(100 << 10, 'b') +
                                 "\r\nContent-Length: 2\r\n\r\nok")
            << none << none << protocol << QByteArray() << 1;
        QByteArray fields;
        for (int i = 0; i < 1000; ++i)
            fields += "X-F" + QByteArray::number(i) + ": v\r\n";
        QTest::newRow("1000 fields")
            << int(Get) << write("HTTP/1.1 200 OK\r\n" + fields + "Content-Length: 2\r\n\r\nok")
            << none << none << protocol << QByteArray() << 1;
        QTest::newRow("endless head")
            << int(Get)
            << stream("HTTP/1.1 200 OK\r\n",
                      [](qint64 i) { return "X-" + QByteArray::number(i) + ": " + QByteArray(1000, 'h') + "\r\n"; },
                      qint64(256) << 20)
            << none << none << protocol << QByteArray() << 1;
        for (const char* length : {"abc", "0x5", "5, 5", "5, 6", "-1", "99999999999999999999999"}) {
            QTest::newRow(qPrintable(QStringLiteral("Content-Length: %1").arg(length)))
                << int(Get)
                << write(QByteArray("HTTP/1.1 200 OK\r\nContent-Length: ") + length +
                         "\r\n\r\nhello")
                << none << none << protocol << QByteArray() << 1;
        }
        QTest::newRow("Transfer-Encoding twice")
            << int(Get)
            << write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nTransfer-Encoding: "
                     "chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n")
            << none << none << protocol << QByteArray() << 1;
        QTest::newRow("chunk size not hex")
            << int(Get)
            << write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nhello\r\n0\r\n\r\n")
            << none << none << protocol << QByteArray() << 1;
        QTest::newRow("chunk size overflowing")
            << int(Get)
            << write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                     "fffffffffffffffffffff\r\nhello\r\n0\r\n\r\n")
            << none << none << protocol << QByteArray() << 1;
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
        QTest::newRow("unknown content encoding")
            << int(Get) << write("HTTP/1.1 200 OK\r\nContent-Encoding: x-mine\r\nContent-Length: 2\r\n\r\nok")
            << none << none << protocol << QByteArray() << 1;
        QTest::newRow("bare LF head")
            << int(Get) << write("HTTP/1.1 200 OK\nContent-Length: 5\nX-A: b\n\nhello") << none
            << none << 0 << QByteArray("hello") << 1;
        QByteArray text;
        for (int i = 0; i < 3000; ++i)
            text += "line " + QByteArray::number(i * 7919 % 10007) + "\n";
        const QByteArray raw = compressed(text, -15);
        QTest::newRow("raw deflate over 4 KiB")
            << int(Get)
            << write("HTTP/1.1 200 OK\r\nContent-Encoding: deflate\r\nContent-Length: " +
                     QByteArray::number(raw.size()) + "\r\n\r\n" + raw)
            << none << none << 0 << text << 1;
        QTest::newRow("new connection closed after a POST: not sent again")
            << int(Post) << Script{[](HostileServer*, QTcpSocket* s, int) { s->abort(); }}
            << none << none << int(QNetworkReply::RemoteHostClosedError) << QByteArray() << 1;
        QTest::newRow("CR LF in a header value: never sent")
            << int(BadField) << write(Ok) << none << none
            << int(QNetworkReply::ProtocolInvalidOperationError) << QByteArray() << 0;
        QTest::newRow("silent server: inactivity time-out")
            << int(Get) << Script{[](HostileServer*, QTcpSocket*, int) {}} << none << none
            << int(QNetworkReply::TimeoutError) << QByteArray() << 1;
        QTest::newRow("silent after the head")
            << int(Get) << write("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc") << none
            << none << int(QNetworkReply::TimeoutError) << QByteArray("abc") << 1;
        QTest::newRow("redirect to another origin: without credentials")
            << int(Redirect) << write(Ok) << none << none << 0 << QByteArray("ok") << 1;
        QTest::newRow("redirect from https to http: refused")
            << int(SecureRedirect) << write(Ok) << none << none
            << int(VHttpRequest::RedirectErrorCode) << QByteArray() << 0;
    }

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
        server.raw = [&](QTcpSocket* socket, int n) { script.run(&server, socket, n); };
        QVERIFY(server.start());
        const qint64 peakBefore = peakKiB();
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
                QSslConfiguration trusted = saved;
                trusted.setCaCertificates(trusted.caCertificates() << QSslCertificate(ca.readAll()));
                QSslConfiguration::setDefaultConfiguration(trusted);
            }
            const QByteArray target = server.url(QStringLiteral("next")).toLatin1();
            first.raw = [target](QTcpSocket* s, int) {
                s->write("HTTP/1.1 302 Found\r\nLocation: " + target + "\r\nContent-Length: 0\r\n\r\n");
            };
            QVERIFY(first.start());
            QNetworkRequest request{QUrl(first.url(QStringLiteral("start")))};
            request.setRawHeader("Authorization", "Bearer secret");
            request.setRawHeader("X-Token", "secret");
            VHttpRequest exchange(request, VHttpRequest::GetMethod, QByteArray(), nullptr);
            exchange.setNetworkAccessManager(&manager);
            QSignalSpy done(&exchange, &VHttpRequest::finished);
            exchange.send();
            QVERIFY(done.wait(30000));
            QSslConfiguration::setDefaultConfiguration(saved);
            QCOMPARE(first.requests, 1);
            QVERIFY2(exchange.errorCode() == error, qPrintable(exchange.errorString()));
            QCOMPARE(error ? QByteArray() : exchange.readAll(), body);
            QCOMPARE(server.requests, requests);
            for (const QByteArray& head : qAsConst(server.heads))
                QVERIFY2(!head.contains("secret"), head.constData());
            return;
        }

        QNetworkRequest request{QUrl(server.url())};
        if (kind == BadField)
            request.setRawHeader("X-Note", "a\r\nX-Smuggled: 1");
        QNetworkReply* reply = kind == Get ? manager.get(request) : manager.post(request, "{}");
        if (bound)
            reply->setReadBufferSize(bound);
        QByteArray got;
        qint64 read = 0;
        qint64 most = 0;
        connect(reply, &QIODevice::readyRead, reply, [&] {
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
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(60000));
        if (reply->isOpen())
            got += reply->readAll();
        QVERIFY2(reply->error() == error,
                 qPrintable(QString::number(reply->error()) + ' ' + reply->errorString()));
        if (body != "*")
            QCOMPARE(got, body);
        QCOMPARE(server.requests, requests);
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
        QVERIFY2(grown < 2 * VHttpLimits::RestBody / 1024 + 64 * 1024,
                 qPrintable(QString::number(grown)));
        QVERIFY2(peakKiB() < 400 * 1024, qPrintable(QString::number(peakKiB())));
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
        QCOMPARE(fetch(false), qMakePair(int(QNetworkReply::SslHandshakeFailedError), QByteArray()));
        QCOMPARE(fetch(true), qMakePair(int(QNetworkReply::NoError), QByteArray("ok")));
        QCOMPARE(server.requests, 2);
    }
};

QTEST_GUILESS_MAIN(TstHostile)
#include "tst_hostile.moc"
