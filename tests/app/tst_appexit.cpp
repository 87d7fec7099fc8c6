// The application object destroyed while still signed in, with a request the
// emulator never answers, in the program's own order of exit: the QML engine
// (whose network manager the REST services share) goes first, then the
// application object, whose destructor signs out and aborts what is in flight.

#include <QApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QSettings>
#include <QtTest>

#include "ProgramSetup.h"
#include "TestEmulator.h"
#include "TestHome.h"
#include "VNetworkAccessManagerFactory.h"
#include "VNetworkDBService.h"
#include "VTolVaneApp.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "VUtility.h"

class TstAppExit : public QObject
{
    Q_OBJECT
private slots:
    void destroyedSignedInWithRequestInFlight();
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

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Kesto企业版"));
    app.setOrganizationName(QStringLiteral("Corlan"));
    TstAppExit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_appexit.moc"
