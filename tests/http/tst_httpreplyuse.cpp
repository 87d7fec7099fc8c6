// How callers use our HTTP replies, against Qt's client where it is the
// reference: close() on a running reply, a reply deleted in its own slot, a
// bounded read buffer, and a TLS peer that fails verification.
#include <QFile>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include "VHttpReply.h"
#include "VNetworkAccessManager.h"

namespace {

// The streamed body's bytes from position at.
QByteArray pattern(qint64 at, qint64 length)
{
    QByteArray bytes(int(length), Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char('a' + (at + i) % 23);
    return bytes;
}

// Answers every request with `answer`; a body of `streamed` bytes follows
// as fast as the socket takes it. Over TLS when given a certificate.
class AnswerServer : public QTcpServer
{
public:
    QByteArray answer;
    qint64 streamed = 0;
    qint64 written = 0;
    int connections = 0;
    QSslCertificate certificate;
    QSslKey key;

    AnswerServer() { listen(QHostAddress::LocalHost); }
    QUrl url() const
    {
        return QUrl(QStringLiteral("%1://127.0.0.1:%2/x")
                        .arg(certificate.isNull() ? "http" : "https")
                        .arg(serverPort()));
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        ++connections;
        if (!certificate.isNull()) {
            auto* tls = new QSslSocket(this);
            tls->setSocketDescriptor(descriptor);
            tls->setLocalCertificate(certificate);
            tls->setPrivateKey(key);
            tls->startServerEncryption();
            return;
        }
        auto* socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        connect(socket, &QIODevice::readyRead, socket, [this, socket] {
            socket->readAll();
            socket->write(answer);
            const auto pump = [this, socket] {
                while (written < streamed && socket->bytesToWrite() < (1 << 20)) {
                    const qint64 n = qMin<qint64>(1 << 16, streamed - written);
                    socket->write(pattern(written, n));
                    written += n;
                }
            };
            connect(socket, &QIODevice::bytesWritten, socket, pump);
            pump();
        });
    }
};

QNetworkAccessManager* pick(bool ours, QNetworkAccessManager* qt, VNetworkAccessManager* own)
{
    return ours ? static_cast<QNetworkAccessManager*>(own) : qt;
}

}  // namespace

class TstHttpReplyUse : public QObject
{
    Q_OBJECT
private slots:
    void clients_data()
    {
        QTest::addColumn<bool>("ours");
        QTest::newRow("Qt's client") << false;
        QTest::newRow("ours") << true;
    }

    // close() ends a running reply as cancelled, at once (the image loader
    // cancels so and deletes the reply when it finishes).
    void closeCancels_data() { clients_data(); }
    void closeCancels()
    {
        QFETCH(bool, ours);
        AnswerServer server;
        server.answer = "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\nabc";
        QNetworkAccessManager qt;
        VNetworkAccessManager own;
        QScopedPointer<QNetworkReply> reply(pick(ours, &qt, &own)->get(QNetworkRequest(server.url())));
        QCOMPARE(qobject_cast<VHttpReply*>(reply.data()) != nullptr, ours);
        QSignalSpy arrived(reply.data(), &QIODevice::readyRead);
        QVERIFY(arrived.wait(30000));
        QSignalSpy finished(reply.data(), &QNetworkReply::finished);
        reply->close();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
        QVERIFY(!reply->isRunning());
    }

    // A reply deleted (not deleteLater) in its finished slot, its connection
    // kept or closed: the socket must outlive its own signal.
    void deletedInFinished_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("kept") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
        QTest::newRow("closed")
            << QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 2\r\n\r\nok");
        QTest::newRow("error") << QByteArray("HTTP/1.0 404 Not Found\r\nContent-Length: 2\r\n\r\nno");
    }
    void deletedInFinished()
    {
        QFETCH(QByteArray, answer);
        AnswerServer server;
        server.answer = answer;
        VNetworkAccessManager manager;
        for (int i = 0; i < 3; ++i) {
            QNetworkReply* reply = manager.get(QNetworkRequest(server.url()));
            QByteArray body;
            bool done = false;
            connect(reply, &QNetworkReply::finished, [reply, &body, &done] {
                body = reply->readAll();
                done = true;
                delete reply;
            });
            QTRY_VERIFY_WITH_TIMEOUT(done, 30000);
            QCOMPARE(body, answer.mid(answer.size() - 2));
        }
    }

    // setReadBufferSize bounds what a reply holds unread; read as it comes,
    // the whole body still arrives, in order. Taken: takeBody hands the held
    // bytes over (a small read now and then leaves some held).
    void readBufferBounds_data()
    {
        QTest::addColumn<bool>("ours");
        QTest::addColumn<bool>("reading");
        QTest::addColumn<bool>("taken");
        QTest::newRow("Qt's client, unread") << false << false << false;
        QTest::newRow("ours, unread") << true << false << false;
        QTest::newRow("ours, read as it comes") << true << true << false;
        QTest::newRow("ours, taken as it comes") << true << true << true;
    }
    void readBufferBounds()
    {
        QFETCH(bool, ours);
        QFETCH(bool, reading);
        QFETCH(bool, taken);
        const qint64 total = 64 << 20;
        const qint64 bound = 256 << 10;
        AnswerServer server;
        server.answer = "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(total) + "\r\n\r\n";
        server.streamed = total;
        QNetworkAccessManager qt;
        VNetworkAccessManager own;
        QScopedPointer<QNetworkReply> reply(pick(ours, &qt, &own)->get(QNetworkRequest(server.url())));
        reply->setReadBufferSize(bound);
        qint64 got = 0;
        qint64 most = 0;
        if (reading) {
            auto* http = qobject_cast<VHttpReply*>(reply.data());
            QByteArray spare;
            bool ordered = true;
            int turn = 0;
            auto check = [&](const QByteArray& bytes) {
                ordered = ordered && bytes == pattern(got, bytes.size());
                got += bytes.size();
            };
            connect(reply.data(), &QIODevice::readyRead, reply.data(), [&] {
                most = qMax(most, reply->bytesAvailable());
                if (!taken) {
                    check(reply->readAll());
                    return;
                }
                if (++turn % 3 == 0)
                    check(reply->read(7));
                QByteArray chunk = http->takeBody(bound, std::move(spare));
                check(chunk);
                spare = std::move(chunk);
            });
            QVERIFY(QSignalSpy(reply.data(), &QNetworkReply::finished).wait(60000));
            QCOMPARE(reply->error(), QNetworkReply::NoError);
            check(reply->readAll());
            QCOMPARE(got, total);
            QVERIFY(ordered);
        } else {
            // Until the server is stuck on a full socket, the reply holding its bound.
            QVERIFY(QTest::qWaitFor([&] {
                const qint64 before = server.written;
                QTest::qWait(50);
                return reply->bytesAvailable() >= bound && server.written == before;
            }, 30000));
            most = reply->bytesAvailable();
            QVERIFY(server.written < total);
        }
        QVERIFY2(most <= bound, qPrintable(QString::number(most)));
    }

    // A peer that fails verification is tried once: one handshake, one report.
    void untrustedPeer_data() { clients_data(); }
    void untrustedPeer()
    {
        QFETCH(bool, ours);
        const QString fixtures = QStringLiteral(TOLVANE_SOURCE_DIR "/tests/net/fixtures/");
        QFile certificate(fixtures + "server.crt");
        QFile key(fixtures + "server.key");
        QVERIFY(certificate.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly));
        AnswerServer server;
        server.certificate = QSslCertificate(certificate.readAll());
        server.key = QSslKey(key.readAll(), QSsl::Rsa);
        QNetworkAccessManager qt;
        VNetworkAccessManager own;
        QScopedPointer<QNetworkReply> reply(pick(ours, &qt, &own)->get(QNetworkRequest(server.url())));
        QCOMPARE(qobject_cast<VHttpReply*>(reply.data()) != nullptr, ours);
        QSignalSpy reported(reply.data(), &QNetworkReply::sslErrors);
        QVERIFY(QSignalSpy(reply.data(), &QNetworkReply::finished).wait(30000));
        QCOMPARE(reply->error(), QNetworkReply::SslHandshakeFailedError);
        QCOMPARE(reported.count(), 1);
        QCOMPARE(server.connections, 1);
    }
};

QTEST_GUILESS_MAIN(TstHttpReplyUse)
#include "tst_httpreplyuse.moc"
