// The program in one process (application object, facade, cloud system and
// root document) against the emulator: Enter in either sign-in field signs in
// once, switching the account returns to the sign-in window, a sign-in that
// fails after the server accepted it reaches the window and closes the
// server session, each way of quitting ends the program, and a hidden main
// window comes back painted.

#include <QApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlListReference>
#include <QQuickWindow>
#include <QScreen>
#include <QtTest>
#include <QtWebEngine>

#include "TestEmulator.h"
#include "VSystemTrayIcon.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "WholeProgram.h"

namespace {

// Bounds the waits that span a sign-in, a request to the service or a repaint. The plain QTRY_
// macros below keep Qt's own limit of five seconds, enough for what follows at once in the
// process.
const int kWaitMs = 20000;

// The way of quitting this process tests (one process per way, since a quit
// tears the services down): "menu", "tray" or "close"; empty for none.
QString quitWay()
{
    // Read from the environment because qExec takes the command line; with the variable unset the
    // string is empty and quitWays skips itself.
    return qEnvironmentVariable("TOLVANE_SHELL_QUIT");
}

}  // namespace

// Qt Test runs the slots in the order declared, all on one emulator and one engine. Each test that
// signs in starts from a shown sign-in window and ends with switchAccount to leave it so for the
// next. quitWays cannot do that, since it ends the services, and so has to stay last.
class TstShell : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void enterSignsInOnce_data();
    void enterSignsInOnce();
    void failureAfterServerSignIn_data();
    void failureAfterServerSignIn();
    void restoredWindowIsPainted();
    void quitWays();

private:
    QObject* root() const;
    QObject* object(const char* rootProperty) const;
    QQuickWindow* loginWindow() const;
    QQuickWindow* mainWindow() const;
    VTolVaneUser* user() const;
    void showLogin();
    void typeAndPressEnter(const QString& field, const QString& account, const QString& password);
    void signIn(const QString& account, const QString& password);
    void switchAccount();
    QObject* messageBoxWith(const QString& text) const;
    void answerOk(QObject* box);
    void triggerMenuItem(QObject* menu, const QString& text);

    TestEmulator m_emu;
    QQmlApplicationEngine* m_engine = nullptr;
    // Counts the engine's quit signal, which nothing here lets end the process; only the "menu"
    // way checks it.
    int m_quits = 0;
};

void TstShell::initTestCase()
{
    QVERIFY2(m_emu.start(QStringLiteral("demo.json")), qPrintable(m_emu.lastError()));
    // As main does, except that a quit asked for by QML is only counted.
    QString error;
    m_engine = WholeProgram::start(m_emu, this, &error);
    QVERIFY2(m_engine, qPrintable(error));
    connect(m_engine, &QQmlEngine::quit, this, [this] { ++m_quits; });
    QObject* tray = m_engine->rootContext()->contextProperty("systemTray").value<QObject*>();
    QVERIFY(tray);
    // Puts an empty function in place of the tray's quit action. setProperty returns false for a
    // property the object does not declare, so the check also fails if mQuitAction is renamed.
    QVERIFY(tray->setProperty("mQuitAction",
                              QVariant::fromValue(m_engine->evaluate("(function () {})"))));
    showLogin();
}

void TstShell::cleanupTestCase()
{
    // Runs even after a failed test, which may have left a fault that no request used up.
    m_emu.clearFaults();
}

QObject* TstShell::root() const
{
    return WholeProgram::root(m_engine);
}

// Looked up afresh at each call, because the windows come and go with the sign-in. An empty
// property gives null, and the tests read that null as "the window is gone".
QObject* TstShell::object(const char* rootProperty) const
{
    return root()->property(rootProperty).value<QObject*>();
}

QQuickWindow* TstShell::loginWindow() const
{
    return qobject_cast<QQuickWindow*>(object("mLoginWindow"));
}

QQuickWindow* TstShell::mainWindow() const
{
    return qobject_cast<QQuickWindow*>(object("mMainWindow"));
}

VTolVaneUser* TstShell::user() const
{
    return qobject_cast<VTolVaneUser*>(
        m_engine->rootContext()->contextProperty("KOBUUser").value<QObject*>());
}

// A failed QVERIFY in a helper like this one returns from the helper only: the test is marked
// failed, but its caller goes on with the next line.
void TstShell::showLogin()
{
    QVERIFY(WholeProgram::shownLogin(m_engine, kWaitMs));
}

void TstShell::typeAndPressEnter(const QString& field, const QString& account,
                                 const QString& password)
{
    QVERIFY(WholeProgram::typeAndPressEnter(loginWindow(), field, account, password));
}

void TstShell::signIn(const QString& account, const QString& password)
{
    typeAndPressEnter(QStringLiteral("passwordField"), account, password);
    QTRY_VERIFY_WITH_TIMEOUT(mainWindow() && mainWindow()->isVisible(), kWaitMs);
}

// A box is known by its mText property; other windows give an invalid variant and are passed over.
// Hidden boxes do not count, so null also tells that an answered box has gone.
QObject* TstShell::messageBoxWith(const QString& text) const
{
    for (QWindow* w : QGuiApplication::topLevelWindows()) {
        const QVariant shown = w->property("mText");
        if (w->isVisible() && shown.isValid() && shown.toString().contains(text))
            return w;
    }
    return nullptr;
}

// As the box's OK button does.
void TstShell::answerOk(QObject* box)
{
    // The click goes first, while the box still exists for whatever handles it; deleteWindow then
    // removes it.
    QVERIFY(QMetaObject::invokeMethod(box, "clicked", Q_ARG(int, 0x400)));
    QVERIFY(QMetaObject::invokeMethod(box, "deleteWindow"));
}

void TstShell::triggerMenuItem(QObject* menu, const QString& text)
{
    // A null menu or one without an "items" list gives a count of 0 and so ends in the QFAIL
    // below. Entries with no text, such as separators, simply do not match.
    QQmlListReference items(menu, "items");
    for (int i = 0; i < items.count(); ++i) {
        if (items.at(i)->property("text").toString() == text) {
            QVERIFY(QMetaObject::invokeMethod(items.at(i), "trigger"));
            return;
        }
    }
    QFAIL(qPrintable("no menu item " + text));
}

// From the main menu, answering the question with OK.
void TstShell::switchAccount()
{
    auto* buttons = mainWindow()->findChild<QObject*>(QStringLiteral("mainTitleButtons"));
    QVERIFY(buttons);
    // The logout count below must be this switch's own. After failureAfterServerSignIn the log
    // already holds one logout, so a wait for 1 could pass before this one was sent, or miss it at
    // 2.
    m_emu.clearLog();
    triggerMenuItem(buttons->property("mainMenu").value<QObject*>(), QStringLiteral("切换帐号"));
    QObject* box = nullptr;
    // The assignment sits inside the condition on purpose: it is retried until the box shows, and
    // the last try leaves the box in the variable.
    QTRY_VERIFY((box = messageBoxWith(QStringLiteral("更换其他帐号"))));
    answerOk(box);
    QTRY_COMPARE_WITH_TIMEOUT(m_emu.requestsTo("UserService", "logout").size(), 1, kWaitMs);
    QTRY_VERIFY(!mainWindow());
    QTRY_COMPARE(user()->loginStatus(), VTolVaneUser::WaitLogin);
    showLogin();
}

void TstShell::enterSignsInOnce_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("account field") << QStringLiteral("accountField");
    QTest::newRow("password field") << QStringLiteral("passwordField");
}

void TstShell::enterSignsInOnce()
{
    QFETCH(QString, field);
    m_emu.clearLog();
    typeAndPressEnter(field, QStringLiteral("alice"), QStringLiteral("alice123"));
    QTRY_VERIFY_WITH_TIMEOUT(mainWindow() && mainWindow()->isVisible(), kWaitMs);
    // Counted once the main window shows: had Enter been handled by both the field and the window,
    // the log would hold 2.
    QCOMPARE(m_emu.requestsTo("UserService", "loginByAccount_2").size(), 1);
    QTRY_COMPARE(user()->loginStatus(), VTolVaneUser::LoginFinished);
    switchAccount();
}

void TstShell::failureAfterServerSignIn_data()
{
    QTest::addColumn<QJsonObject>("fault");
    QTest::addColumn<QString>("text");
    // "times" is 1 so that only the first attempt meets the fault; the same test signs bob in
    // again without clearing it.
    QTest::newRow("dictionaries -1") << QJsonObject{{"action", "code"}, {"code", -1}, {"times", 1}}
                                     << QStringLiteral("获取数据字典失败");
    QTest::newRow("dictionaries not JSON")
        << QJsonObject{{"action", "notJson"}, {"times", 1}} << QString();
}

// The error box appears, the window is ready again and the server session is closed.
void TstShell::failureAfterServerSignIn()
{
    QFETCH(QJsonObject, fault);
    QVERIFY(m_emu.setFault("DictionaryService", "getDictionariesByConditions", fault));
    m_emu.clearLog();
    typeAndPressEnter(QStringLiteral("passwordField"), QStringLiteral("bob"),
                      QStringLiteral("bob123"));
    QObject* box = nullptr;
    QFETCH(QString, text);
    QTRY_VERIFY_WITH_TIMEOUT((box = messageBoxWith(text)), kWaitMs);
    // The server had accepted the sign-in before the dictionaries failed, so its session has to be
    // closed by a logout.
    QTRY_COMPARE(m_emu.requestsTo("UserService", "logout").size(), 1);
    QTRY_COMPARE(user()->loginStatus(), VTolVaneUser::WaitLogin);
    QVERIFY(!mainWindow());
    answerOk(box);
    QTRY_VERIFY(!messageBoxWith(text));
    // Ready for the next attempt.
    showLogin();
    // The second attempt shows that the failed one left nothing behind that blocks a sign-in.
    signIn(QStringLiteral("bob"), QStringLiteral("bob123"));
    switchAccount();
}

// Hidden by the minimise button and brought back from the tray: the restored
// window is drawn (its head is not one flat colour). Needs a real X server.
void TstShell::restoredWindowIsPainted()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server");
    signIn(QStringLiteral("carol"), QStringLiteral("carol123"));
    QQuickWindow* window = mainWindow();
    QObject* tray = m_engine->rootContext()->contextProperty("systemTray").value<QObject*>();
    for (int round = 0; round < 2; ++round) {
        window->hide();
        // Without this wait the exposure check below could pass on the window's state from before
        // it was hidden.
        QTRY_VERIFY(!window->isExposed());
        auto* icon = qobject_cast<VSystemTrayIcon*>(tray);
        QVERIFY(icon);
        emit icon->activated(VSystemTrayIcon::Trigger);
        QVERIFY(QTest::qWaitForWindowExposed(window, kWaitMs));
        // Grabs the screen (window id 0) at the window's place, so it sees what is really
        // displayed, not what the window believes it drew. Every third pixel of every third row of
        // the top 90 is compared with the corner one: rows 0, 3 and so on to 87 at a scale of 1.
        // One that differs is enough.
        const auto painted = [window] {
            const QImage head = window->screen()
                                    ->grabWindow(0, window->x(), window->y(), window->width(), 90)
                                    .toImage();
            if (head.isNull())
                return false;
            const QRgb first = head.pixel(0, 0);
            for (int y = 0; y < head.height(); y += 3) {
                for (int x = 0; x < head.width(); x += 3) {
                    if (head.pixel(x, y) != first)
                        return true;
                }
            }
            return false;
        };
        // Retried, since a window is exposed before its first frame is on the screen.
        QTRY_VERIFY2_WITH_TIMEOUT(painted(), "the restored window was not painted", kWaitMs);
    }
    switchAccount();
}

// Any value other than "menu" and "tray" takes the close button's branch. All the ways meet in the
// same end: the facade reaches AppQuitting and the main window goes.
void TstShell::quitWays()
{
    const QString way = quitWay();
    if (way.isEmpty())
        QSKIP("one way of quitting per process: TOLVANE_SHELL_QUIT");
    signIn(QStringLiteral("dave"), QStringLiteral("dave123"));
    auto* facade = qobject_cast<VTolVaneService*>(
        m_engine->rootContext()->contextProperty("KOBUService").value<QObject*>());
    QVERIFY(facade);
    if (way == QLatin1String("menu")) {
        auto* buttons = mainWindow()->findChild<QObject*>(QStringLiteral("mainTitleButtons"));
        QVERIFY(buttons);
        triggerMenuItem(buttons->property("mainMenu").value<QObject*>(),
                        QStringLiteral("退出系统"));
        QTRY_COMPARE(m_quits, 1);
    } else if (way == QLatin1String("tray")) {
        QObject* tray = m_engine->rootContext()->contextProperty("systemTray").value<QObject*>();
        QVERIFY(QMetaObject::invokeMethod(tray, "quitWithTransferCheck"));
    } else {
        // The close button with the quit choice already made.
        user()->setProperty("setedClosePanel", true);
        user()->setProperty("closePanel", true);
        QVERIFY(QMetaObject::invokeMethod(mainWindow(), "closeClicked", Q_ARG(QVariant, false)));
    }
    QTRY_COMPARE_WITH_TIMEOUT(facade->appState(), int(VTolVaneService::AppQuitting), kWaitMs);
    QTRY_VERIFY(!mainWindow());
}

int main(int argc, char* argv[])
{
    // Has to come before the application object, as it sets up the OpenGL sharing that web views
    // need; QTEST_MAIN would leave no place for it.
    QtWebEngine::initialize();
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Kesto企业版"));
    app.setOrganizationName(QStringLiteral("Corlan"));
    TstShell test;
    // Returns the number of failed tests, so the process ends with 0 only when none failed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shell.moc"
