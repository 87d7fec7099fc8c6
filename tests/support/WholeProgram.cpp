/*
 * Starts the whole program inside a test and works its windows as a user would. start() prepares
 * settings, secret store, engine and application object before it loads the root document; the
 * other functions find the windows through that document's properties. Those properties are read
 * again on each poll, because windows appear while the event loop runs. Settings, engine and
 * network factory belong to the owner passed in, while the application object and the utility are
 * single instances that a later start() in the same process meets again.
 */
#include "WholeProgram.h"

#include <QApplication>
#include <QDir>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QtTest>

#include "ProgramSetup.h"
#include "QmlWarnings.h"
#include "TestEmulator.h"
#include "VCloudApp.h"
#include "VIconProvider.h"
#include "VNetworkAccessManagerFactory.h"
#include "VQmlRegistration.h"
#include "VRootContext.h"
#include "VSecretStore.h"
#include "VTolVaneApp.h"
#include "VTolVaneUser.h"
#include "VUtility.h"

namespace WholeProgram {

namespace {
VSecretStore* g_store = nullptr;
}

// Holds for the next start() only, which takes the pointer and clears it; a start without one gets
// a new in-memory store.
void useSecretStore(VSecretStore* store)
{
    g_store = store;
}

QQmlApplicationEngine* start(const TestEmulator& emulator, QObject* owner, QString* error,
                             bool fresh)
{
    // This empties the folder under the home in effect now, so a test has to set its temporary
    // home before calling start(). Without fresh, data and settings of an earlier start are kept,
    // as after a restart of the program.
    if (fresh)
        QDir(QDir::homePath() + "/.tolvane").removeRecursively();
    auto* settings = new QSettings(QStringLiteral("Corlan"), QStringLiteral("Tolvane"), owner);
    if (fresh)
        settings->clear();
    // Written before the application object is set up and the document loaded, so that both find
    // the emulator's addresses in the settings.
    settings->setValue("defaultServiceUrl", emulator.serviceUrl());
    settings->setValue("defaultWebHost", emulator.webHost());
    settings->setValue("imGatewayUrl", emulator.gatewayUrl());

    VSecretStore::setInstance(g_store ? g_store : new VMemorySecretStore);
    g_store = nullptr;
    // Neither closing the last window nor a quit from QML may end the test's event loop; the
    // engine's quit signal is cut off below for the same reason.
    qApp->setQuitOnLastWindowClosed(false);
    auto* engine = new QQmlApplicationEngine(owner);
    QObject::disconnect(engine, &QQmlEngine::quit, nullptr, nullptr);
    QmlWarnings::failOnDocumentErrors(engine);
    // The engine does not own its factory; owner deletes both, the engine first.
    engine->setNetworkAccessManagerFactory(new VNetworkAccessManagerFactory(owner));
    // QML resolves type names while loading, so the types have to be registered before load().
    VQmlRegistration::registerMetaTypes();
    VQmlRegistration::registerQmlTypes();
    VUtility::instance()->initUtility(settings, engine);
    VTolVaneApp* app = VTolVaneApp::instance();
    VRootContext::publishApplication(engine, app);
    // As the program's start-up does: the engine takes the cloud's icons over.
    engine->addImageProvider(QStringLiteral("iconProvider"), app->cloudApp()->iconProvider());
    app->cloudApp()->iconProviderHandedOver();
    if (!VRootContext::publishSystemTray(engine, VUtility::instance(), error))
        return nullptr;
    app->setup(QStringLiteral("Kesto企业版"), QStringLiteral("1.3.9.342"));
    if (app->getErrorCode() != 0) {
        *error = QStringLiteral("set-up error %1").arg(app->getErrorCode());
        return nullptr;
    }
    engine->load(QUrl(QStringLiteral("qrc:/qml/MainApp.qml")));
    QObject* document = root(engine);
    // Replaces the document's quit action with a function that does nothing. setProperty() returns
    // false when the document declares no such property, and that is treated as a failed load too.
    if (!document || !document->setProperty("mQuitAction", QVariant::fromValue(engine->evaluate(
                                                               "(function () {})")))) {
        *error = QStringLiteral("the root document did not load");
        return nullptr;
    }
    return engine;
}

QQmlApplicationEngine* startSignedIn(const TestEmulator& emulator, QObject* owner,
                                     const QString& account, const QString& password,
                                     int timeoutMs, QString* error)
{
    QQmlApplicationEngine* engine = start(emulator, owner, error);
    if (!engine)
        return nullptr;
    // QSettings objects of the same organisation and application share their values within a
    // process, so what is written through this one is also seen through the one start() made.
    ProgramSetup::pointAt(new QSettings(QStringLiteral("Corlan"), QStringLiteral("Tolvane"), owner),
                          emulator);
    if (signIn(engine, account, password, timeoutMs))
        return engine;
    *error = QStringLiteral("%1 was not signed in").arg(account);
    return nullptr;
}

QObject* root(const QQmlApplicationEngine* engine)
{
    return engine->rootObjects().isEmpty() ? nullptr : engine->rootObjects().first();
}

// Passes at most four arguments; further ones are ignored. Unused places stay empty, which ends
// the argument list for Qt. Functions in QML take and return QVariant, and the call fails if none
// matches the name and number of arguments.
bool callRoot(const QQmlApplicationEngine* engine, const char* function, const QVariantList& args)
{
    QObject* document = root(engine);
    if (!document)
        return false;
    QVariant result;
    QGenericArgument a[4];
    // Q_ARG keeps only a pointer to the value, which stays valid because args outlives the call.
    for (int i = 0; i < args.size() && i < 4; ++i)
        a[i] = Q_ARG(QVariant, args.at(i));
    return QMetaObject::invokeMethod(document, function, Q_RETURN_ARG(QVariant, result), a[0], a[1],
                                     a[2], a[3]);
}

QQuickWindow* shownLogin(const QQmlApplicationEngine* engine, int timeoutMs)
{
    const auto login = [engine] {
        QObject* document = root(engine);
        return document ? qobject_cast<QQuickWindow*>(
                              document->property("mLoginWindow").value<QObject*>())
                        : nullptr;
    };
    // The time limit covers only the wait for a visible window. Activation has 30 s of its own, so
    // a limit of 15000 ms may take 45 s in all.
    if (!QTest::qWaitFor([&] { return login() && login()->isVisible(); }, timeoutMs))
        return nullptr;
    login()->requestActivate();
    return QTest::qWaitForWindowActive(login(), 30000) ? login() : nullptr;
}

// The texts are set as properties; only Return is a real key event. field names the property that
// holds the item to focus. True means that the key was sent, not that the sign-in succeeded.
bool typeAndPressEnter(QQuickWindow* login, const QString& field, const QString& account,
                       const QString& password)
{
    QObject* panel = login->property("panel").value<QObject*>();
    QObject* inputs = panel ? panel->property("inputPanel").value<QObject*>() : nullptr;
    if (!inputs)
        return false;
    inputs->setProperty("accountText", account);
    inputs->setProperty("passwordText", password);
    auto* item = inputs->property(field.toLatin1()).value<QQuickItem*>();
    if (!item)
        return false;
    item->forceActiveFocus();
    // The key goes to the window, which passes it to the item with active focus, so the focus has
    // to arrive first.
    if (!QTest::qWaitFor([item] { return item->hasActiveFocus(); }, 30000))
        return false;
    QTest::keyClick(login, Qt::Key_Return);
    return true;
}

bool signIn(const QQmlApplicationEngine* engine, const QString& account, const QString& password,
            int timeoutMs)
{
    QQuickWindow* login = shownLogin(engine, timeoutMs);
    if (!login || !typeAndPressEnter(login, QStringLiteral("passwordField"), account, password))
        return false;
    // The main window's existence is the sign of success; a refused sign-in shows only as the time
    // running out. This wait gets the full limit again, whatever the login window used of it.
    return QTest::qWaitFor([engine] {
        QObject* document = root(engine);
        return document && document->property("mMainWindow").value<QObject*>();
    }, timeoutMs);
}

// The user object is looked up before logging out, since its status is what tells when the
// sign-out is complete. It returns false at once if logout() refuses.
bool signOut(const QQmlApplicationEngine* engine, int timeoutMs)
{
    auto* user = qobject_cast<VTolVaneUser*>(
        engine->rootContext()->contextProperty(QStringLiteral("KOBUUser")).value<QObject*>());
    if (!user || !VTolVaneApp::instance()->logout())
        return false;
    return QTest::qWaitFor([user] { return user->loginStatus() == VTolVaneUser::WaitLogin; },
                           timeoutMs);
}

bool confirmSwitchAccount(QQuickWindow* mainWindow, int timeoutMs)
{
    auto* buttons = mainWindow ? mainWindow->findChild<QObject*>(QStringLiteral("mainTitleButtons"))
                               : nullptr;
    if (!buttons)
        return false;
    // Without a menu the list reference is invalid and counts 0 items, so the search ends with no
    // item and the function returns false.
    QQmlListReference items(buttons->property("mainMenu").value<QObject*>(), "items");
    QObject* item = nullptr;
    for (int i = 0; i < items.count(); ++i) {
        // The item is found by its visible text, so a changed caption in the program must be
        // changed here as well.
        if (items.at(i)->property("text").toString() == QStringLiteral("切换帐号"))
            item = items.at(i);
    }
    if (!item || !QMetaObject::invokeMethod(item, "trigger"))
        return false;
    QObject* box = nullptr;
    // The question is a window of its own, so it is searched among all visible top-level windows
    // by a part of its text.
    const auto question = [&box] {
        for (QWindow* w : QGuiApplication::topLevelWindows()) {
            if (w->isVisible() &&
                w->property("mText").toString().contains(QStringLiteral("更换其他帐号")))
                box = w;
        }
        return box != nullptr;
    };
    // The steps run in order and stop at the first failure: the box has to be found before its
    // signal is raised, and it is removed only after the answer was delivered.
    return QTest::qWaitFor(question, timeoutMs) &&
           QMetaObject::invokeMethod(box, "clicked", Q_ARG(int, 0x400)) &&
           QMetaObject::invokeMethod(box, "deleteWindow");
}

}  // namespace WholeProgram
