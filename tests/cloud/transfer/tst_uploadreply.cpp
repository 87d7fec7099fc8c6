// The upload request's reading of a connection that closes: a body delimited
// by the close is complete, a reused connection closed before any answer is
// tried once more on a new one (once only), a fresh one closed fails. File
// names in the form: quoted, and never able to add a line to the part.
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include "HttpRequestReader.h"
#include "VNetworkAccessManager.h"
#include "VUploadReply.h"

namespace {
// A loopback server that reads each whole request and does the next of its
// actions: "keep" (a sized answer, the connection kept), "close" (an answer
// whose body ends with the connection) or "drop" (closed unanswered).
class ScriptedServer : public QTcpServer
{
public:
    QStringList actions;
    int connections = 0;
    int requests = 0;
    QList<QByteArray> bodies;

    ScriptedServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection())
                serve(socket);
        });
        listen(QHostAddress::LocalHost);
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/up").arg(serverPort())); }

private:
    void serve(QTcpSocket* socket)
    {
        ++connections;
        readHttpRequests(socket, [this, socket](const QByteArray&, const QByteArray& body) {
            ++requests;
            bodies << body;
            const QString action = actions.isEmpty() ? QStringLiteral("drop") : actions.takeFirst();
            if (action == QLatin1String("keep")) {
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
            } else if (action == QLatin1String("close")) {
                socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nwhole body");
                socket->disconnectFromHost();
            } else {
                // The disconnected handler frees the buffer and the socket.
                socket->abort();
            }
        });
    }
};
}  // namespace

class TstUploadReply : public QObject
{
    Q_OBJECT
private slots:
    void closedConnection_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("error");  // of the last request
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("connections");
        QTest::newRow("body delimited by the close")
            << QStringList{"close"} << 1 << int(QNetworkReply::NoError) << QByteArray("whole body")
            << 1;
        QTest::newRow("reused connection closed unanswered: tried on a new one")
            << QStringList{"keep", "drop", "keep"} << 2 << int(QNetworkReply::NoError)
            << QByteArray("ok") << 2;
        QTest::newRow("closed again on the new one: fails")
            << QStringList{"keep", "drop", "drop"} << 2 << int(QNetworkReply::RemoteHostClosedError)
            << QByteArray() << 2;
        QTest::newRow("fresh connection closed unanswered: fails")
            << QStringList{"drop"} << 1 << int(QNetworkReply::RemoteHostClosedError) << QByteArray()
            << 1;
    }
    void closedConnection()
    {
        QFETCH(QStringList, actions);
        QFETCH(int, requests);
        QFETCH(int, error);
        QFETCH(QByteArray, body);
        QFETCH(int, connections);
        ScriptedServer server;
        QVERIFY(server.isListening());
        server.actions = actions;
        VNetworkAccessManager manager;
        VUploadReply::Part part;
        part.disposition = "form-data; name=\"file\"; filename=\"a.txt\"";
        part.body = "abc";
        for (int i = 0; i < requests; ++i) {
            VUploadReply reply(QNetworkRequest(server.url()), {part}, VUploadReply::boundary(),
                               &manager);
            QSignalSpy finished(&reply, &QNetworkReply::finished);
            QVERIFY(finished.wait(30000));
            if (i + 1 < requests) {
                QCOMPARE(int(reply.error()), int(QNetworkReply::NoError));
                continue;
            }
            QCOMPARE(int(reply.error()), error);
            QCOMPARE(reply.readAll(), body);
        }
        QCOMPARE(server.connections, connections);
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("sent");  // empty: refused unsent
        QTest::newRow("plain") << QStringLiteral("plan 1.pdf")
                               << QByteArray("filename=\"plan 1.pdf\"\r\n");
        QTest::newRow("quote and backslash")
            << QStringLiteral("a\"b\\c.txt") << QByteArray("filename=\"a\\\"b\\\\c.txt\"\r\n");
        QTest::newRow("non-ASCII") << QStringLiteral("图纸.dwg")
                                   << "filename=\"" + QStringLiteral("图纸.dwg").toUtf8() + "\"\r\n";
        QTest::newRow("CR LF") << QStringLiteral("a\r\nX-Injected: 1\r\n.txt") << QByteArray();
        QTest::newRow("LF") << QStringLiteral("a\nb.txt") << QByteArray();
        QTest::newRow("NUL") << QString::fromUtf8("a\0b.txt", 7) << QByteArray();
    }
    void fileNames()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, sent);
        ScriptedServer server;
        server.actions = QStringList{QStringLiteral("keep")};
        VNetworkAccessManager manager;
        VUploadReply::Part part;
        part.disposition = VUploadReply::fileDisposition("fileContent", name);
        part.body = "abc";
        VUploadReply reply(QNetworkRequest(server.url()), {part}, VUploadReply::boundary(),
                           &manager);
        QSignalSpy finished(&reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(30000));
        if (sent.isEmpty()) {
            QCOMPARE(int(reply.error()), int(QNetworkReply::ProtocolInvalidOperationError));
            QCOMPARE(server.requests, 0);
            return;
        }
        QCOMPARE(int(reply.error()), int(QNetworkReply::NoError));
        QCOMPARE(server.requests, 1);
        QVERIFY2(server.bodies.first().contains("Content-Disposition: form-data; name=\"fileContent\";" + sent),
                 server.bodies.first().constData());
    }
};

QTEST_GUILESS_MAIN(TstUploadReply)
#include "tst_uploadreply.moc"
