// The program's order of exit, with requests in flight: the QML engine (and
// the network manager it made) goes first, then the application object, whose
// destructor signs out and aborts what is in flight. Neither the REST services
// nor the picture and file downloaders may be left on the engine's manager.

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include "ProgramSetup.h"
#include "TestEmulator.h"
#include "TestHome.h"
#include "VDownloadImage.h"
#include "VNetworkAccessManagerFactory.h"
#include "VNetworkDBService.h"
#include "VTolVaneApp.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "VUtility.h"

namespace {
// A loopback HTTP server that holds every GET until answerAll(), then answers
// it with a small picture.
class LateServer : public QTcpServer
{
public:
    LateServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    m_heads[socket] += socket->readAll();
                    if (m_heads[socket].contains("\r\n\r\n") && !m_waiting.contains(socket))
                        m_waiting << socket;
                });
            }
        });
        listen(QHostAddress::LocalHost);
    }
    QUrl url(const QString& name) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/%2").arg(serverPort()).arg(name));
    }
    int waiting() const { return m_waiting.size(); }
    void answerAll()
    {
        for (QTcpSocket* socket : qAsConst(m_waiting)) {
            if (!socket)
                continue;
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
                          QByteArray::number(body().size()) + "\r\nConnection: close\r\n\r\n" +
                          body());
            socket->disconnectFromHost();
        }
        m_waiting.clear();
    }
    static QByteArray body() { return QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'p'); }

private:
    QHash<QTcpSocket*, QByteArray> m_heads;
    QList<QPointer<QTcpSocket>> m_waiting;
};
}  // namespace

class TstAppExit : public QObject
{
    Q_OBJECT
public slots:
    // The downloaders' report.
    void downloaded(VDownloadImage::ErrorType error, QString, QString name)
    {
        m_downloads << QStringLiteral("%1 %2").arg(int(error)).arg(name);
    }

private slots:
    void destroyedSignedInWithRequestInFlight();
    void downloadsOutliveTheEngine();

private:
    QStringList m_downloads;
};

void TstAppExit::destroyedSignedInWithRequestInFlight()
{
    TestHome home(QStringLiteral("tst_appexit"));
    QVERIFY(home.use());
    TestEmulator emu;
    QVERIFY2(emu.start(QStringLiteral("demo.json")), qPrintable(emu.lastError()));
    QVERIFY(emu.setFault("ContactsService", "getContacts", QJsonObject{{"action", "silence"}}));

    // As the program starts: the engine and its network manager, then the application object.
    auto* engine = new QQmlApplicationEngine;
    auto* factory = new VNetworkAccessManagerFactory;
    engine->setNetworkAccessManagerFactory(factory);
    auto* settings = new QSettings(home.path() + "/Tolvane.conf", QSettings::IniFormat, this);
    VUtility::instance()->initUtility(settings, engine);
    QPointer<VTolVaneApp> app = VTolVaneApp::instance();
    app->setup(QStringLiteral("Kesto企业版"), QStringLiteral("1.3.9.342"));
    ProgramSetup::pointServices(app->networkDBService(), emu);
    ProgramSetup::signIn(app->user(), emu);
    app->user()->setIsOnline(true);
    app->service()->getFriendList();
    QTRY_VERIFY(!emu.requestsTo("ContactsService", "getContacts").isEmpty());

    // As the program ends: its parts torn down, the engine released, then the object.
    app->teardown();
    delete engine;
    delete factory;
    delete app.data();
    QVERIFY(app.isNull());
    // Aborted requests finish later, from the event loop: none reaches a manager gone.
    QTest::qWait(100);
    QVERIFY(emu.isRunning());
}

// A picture and a file on their way when the engine goes, and one asked for
// after it went, all end on the downloaders' own manager; one more is still
// on its way when the process ends.
void TstAppExit::downloadsOutliveTheEngine()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    LateServer server;
    QVERIFY(server.isListening());
    auto* engine = new QQmlApplicationEngine;
    auto* factory = new VNetworkAccessManagerFactory;
    engine->setNetworkAccessManagerFactory(factory);
    auto* settings = new QSettings(folder.filePath("Tolvane.conf"), QSettings::IniFormat, this);
    VUtility* utility = VUtility::instance();
    utility->initUtility(settings, engine);
    utility->downloadImage(this, "downloaded", server.url("face.png"), folder.path(), "face");
    utility->downloadFile(this, "downloaded", server.url("plan.pdf"), folder.path(), "plan.pdf");
    QTRY_COMPARE(server.waiting(), 2);

    delete engine;
    delete factory;
    utility->downloadImage(this, "downloaded", server.url("late.png"), folder.path(), "late");
    server.answerAll();
    QTRY_COMPARE(m_downloads.size(), 2);
    QTRY_COMPARE(server.waiting(), 1);
    server.answerAll();
    QTRY_COMPARE(m_downloads.size(), 3);
    m_downloads.sort();
    QCOMPARE(m_downloads, (QStringList{"0 face.png", "0 late.png", "0 plan.pdf"}));
    for (const char* name : {"face.png", "plan.pdf", "late.png"}) {
        QFile saved(folder.filePath(name));
        QVERIFY2(saved.open(QIODevice::ReadOnly), name);
        QCOMPARE(saved.readAll(), LateServer::body());
    }

    // Still waiting for its answer when the test ends and the application goes.
    utility->downloadImage(this, "downloaded", server.url("last.png"), folder.path(), "last");
    QTRY_COMPARE(server.waiting(), 1);
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Kesto企业版"));
    app.setOrganizationName(QStringLiteral("Corlan"));
    TstAppExit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_appexit.moc"
