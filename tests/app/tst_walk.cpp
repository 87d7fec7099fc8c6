// A user's walk through the whole program against the emulator's demo data:
// sign in, every main tab, a chat, the company page from 工作 → 公司通讯录,
// the cloud window and the to-do window from the head's tools, then the
// account switched, with the chat window closed first or left open. No step
// logs a QML error or warning, and every page of the walk goes with its window.

#include <QApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>
#include <QtWebEngine>

#include "QmlWarnings.h"
#include "TestEmulator.h"
#include "VPeerInfo.h"
#include "VTolVaneService.h"
#include "WholeProgram.h"

namespace {

const int kWaitMs = 30000;

// The items of the visual tree under item (pages a loader made are not its
// object children, so a search by object children misses them).
QList<QQuickItem*> itemsUnder(QQuickItem* item)
{
    QList<QQuickItem*> items;
    for (QQuickItem* child : item->childItems())
        items << child << itemsUnder(child);
    return items;
}

QQuickItem* itemWith(QQuickWindow* window, const char* property)
{
    for (QQuickItem* item : itemsUnder(window->contentItem())) {
        if (item->property(property).isValid())
            return item;
    }
    return nullptr;
}

QQuickItem* namedItem(QQuickWindow* window, const QString& name)
{
    for (QQuickItem* item : itemsUnder(window->contentItem())) {
        if (item->objectName() == name && item->isVisible())
            return item;
    }
    return nullptr;
}

void click(QQuickItem* item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(item->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

// Runs the collector just before each window's deferred delete, as it may
// run at any time between a deleteLater and the deletion: a window or page
// left to the collector shows in every run, not in some.
class CollectBeforeWindowDeletes : public QObject
{
public:
    CollectBeforeWindowDeletes(QJSEngine* engine, QObject* parent)
        : QObject(parent), m_engine(engine)
    {
    }
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::DeferredDelete)
            return false;
        // Found by address, with no call on the receiver: it may be of a type
        // built without run-time type data (the web engine's).
        const QWindowList windows = QGuiApplication::allWindows();
        for (QWindow* window : windows) {
            if (static_cast<QObject*>(window) == receiver) {
                m_engine->collectGarbage();
                break;
            }
        }
        return false;
    }

private:
    QJSEngine* m_engine;
};

}  // namespace

class TstWalk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void walk_data();
    void walk();

private:
    QObject* root() const { return WholeProgram::root(m_engine); }
    QQuickWindow* window(const char* name) const
    {
        return qobject_cast<QQuickWindow*>(root()->property(name).value<QObject*>());
    }
    VTolVaneService* facade() const
    {
        return qobject_cast<VTolVaneService*>(
            m_engine->rootContext()->contextProperty("KOBUService").value<QObject*>());
    }
    void call(const char* function, const QVariantList& args);
    void settle();
    void noWarnings(const char* step);
    void signIn();
    void openTabs();
    void openCompanyContacts();
    void useTool(const QString& name, const char* windowName);
    void switchAccount();

    TestEmulator m_emu;
    QQmlApplicationEngine* m_engine = nullptr;
};

void TstWalk::initTestCase()
{
    QmlWarnings::install();
    QVERIFY2(m_emu.start(QStringLiteral("demo.json")), qPrintable(m_emu.lastError()));
    QString error;
    m_engine = WholeProgram::start(m_emu, this, &error);
    QVERIFY2(m_engine, qPrintable(error));
    qApp->installEventFilter(new CollectBeforeWindowDeletes(m_engine, this));
    QVERIFY(WholeProgram::shownLogin(m_engine, kWaitMs));
}

void TstWalk::cleanupTestCase()
{
    QmlWarnings::uninstall();
}

// A function of the root document, as the windows call it.
void TstWalk::call(const char* function, const QVariantList& args)
{
    QVERIFY2(WholeProgram::callRoot(m_engine, function, args), function);
}

// Until the step's requests are answered: the emulator has seen no new one
// for a few rounds of the event loop, deferred deletes included.
void TstWalk::settle()
{
    int seen = -1;
    int quiet = 0;
    QDeadlineTimer deadline(kWaitMs);
    while (quiet < 3 && !deadline.hasExpired()) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(100);
        const int now = m_emu.requestLog().size();
        quiet = now == seen ? quiet + 1 : 0;
        seen = now;
    }
}

void TstWalk::noWarnings(const char* step)
{
    settle();
    const QStringList warnings = QmlWarnings::take();
    QVERIFY2(warnings.isEmpty(),
             qPrintable(QStringLiteral("%1:\n%2").arg(step, warnings.join(QLatin1Char('\n')))));
}

void TstWalk::signIn()
{
    QQuickWindow* login = window("mLoginWindow");
    QVERIFY(login);
    QVERIFY(WholeProgram::typeAndPressEnter(login, QStringLiteral("passwordField"),
                                            QStringLiteral("alice"), QStringLiteral("alice123")));
    QTRY_VERIFY_WITH_TIMEOUT(window("mMainWindow") && window("mMainWindow")->isVisible(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(facade()->appState(), int(VTolVaneService::AppListsLoaded), kWaitMs);
}

// Each tab the tab bar shows, in turn, until its page is made.
void TstWalk::openTabs()
{
    QQuickItem* content = itemWith(window("mMainWindow"), "pageClasses");
    QVERIFY(content);
    QObject* tabs = content->property("tabView").value<QObject*>();
    QVERIFY(tabs);
    const int hidden = content->property("hiddenTab").toInt();
    for (int index = 0; index < 6; ++index) {
        if (index == hidden)
            continue;
        QVERIFY(tabs->setProperty("currentIndex", index));
        QVariant found;
        QVERIFY(QMetaObject::invokeMethod(tabs, "getTab", Q_RETURN_ARG(QVariant, found),
                                          Q_ARG(QVariant, index)));
        QObject* tab = found.value<QObject*>();
        QVERIFY(tab);
        QTRY_VERIFY(tab->property("item").value<QObject*>() &&
                    tab->property("item").value<QObject*>()->property("page").value<QObject*>());
        settle();
    }
}

// 工作 → 公司通讯录, clicked as the user does.
void TstWalk::openCompanyContacts()
{
    QQuickItem* content = itemWith(window("mMainWindow"), "pageClasses");
    QVERIFY(content);
    QVERIFY(content->property("tabView").value<QObject*>()->setProperty("currentIndex", 0));
    const auto cell = [this]() -> QQuickItem* {
        for (QQuickItem* item : itemsUnder(window("mMainWindow")->contentItem())) {
            if (item->objectName() != QLatin1String("appCell") || !item->isVisible())
                continue;
            for (QQuickItem* child : item->childItems()) {
                if (child->property("text").toString() == QStringLiteral("公司通讯录"))
                    return item;
            }
        }
        return nullptr;
    };
    QTRY_VERIFY_WITH_TIMEOUT(cell(), kWaitMs);
    // The cells are made again when the company's applications arrive.
    settle();
    QVERIFY(cell());
    click(cell());
    QTRY_VERIFY_WITH_TIMEOUT(window("mChatContentWindow") &&
                                 itemWith(window("mChatContentWindow"), "tabTitles"),
                             kWaitMs);
}

// A tool of the main window's head, clicked once it is enabled.
void TstWalk::useTool(const QString& name, const char* windowName)
{
    QQuickItem* tool = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((tool = namedItem(window("mMainWindow"), "tool_" + name)) &&
                                 tool->isEnabled(),
                             kWaitMs);
    click(tool);
    if (windowName) {
        QTRY_VERIFY_WITH_TIMEOUT(window(windowName) && window(windowName)->isVisible(), kWaitMs);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(
            [] {
                for (QWindow* w : QGuiApplication::topLevelWindows()) {
                    if (w->isVisible() && w->title() == QStringLiteral("待办事项"))
                        return true;
                }
                return false;
            }(),
            kWaitMs);
    }
}

// 切换帐号 from the main menu, answered with OK.
void TstWalk::switchAccount()
{
    QVERIFY(WholeProgram::confirmSwitchAccount(window("mMainWindow"), kWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(!window("mMainWindow"), kWaitMs);
    QVERIFY(WholeProgram::shownLogin(m_engine, kWaitMs));
}

void TstWalk::walk_data()
{
    QTest::addColumn<bool>("closeChatFirst");
    QTest::newRow("chat window closed, then signed out") << true;
    QTest::newRow("signed out with every window open") << false;
}

#define STEP(work)                                                                                 \
    do {                                                                                           \
        work;                                                                                      \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

void TstWalk::walk()
{
    QFETCH(bool, closeChatFirst);
    STEP(noWarnings("before sign-in"));
    STEP(signIn());
    STEP(noWarnings("sign-in"));
    STEP(openTabs());
    STEP(noWarnings("main tabs"));
    STEP(call("addChatRoom", {QStringLiteral("u-1002"), int(VPeerInfo::Friend)}));
    QTRY_VERIFY(window("mChatContentWindow") && window("mChatContentWindow")->isVisible());
    QPointer<QQuickItem> chatPage = itemWith(window("mChatContentWindow"), "nickName");
    QVERIFY(chatPage);
    STEP(noWarnings("chat window"));
    STEP(openCompanyContacts());
    QPointer<QQuickItem> companyPage = itemWith(window("mChatContentWindow"), "tabTitles");
    STEP(noWarnings("company page"));
    STEP(useTool(QStringLiteral("cloud"), "mCloudMainWindow"));
    STEP(noWarnings("cloud window"));
    STEP(useTool(QStringLiteral("allocation"), nullptr));
    STEP(noWarnings("to-do window"));
    if (closeChatFirst) {
        QVERIFY(QMetaObject::invokeMethod(window("mChatContentWindow"), "closeAllChatRoom"));
        QTRY_VERIFY(!window("mChatContentWindow"));
        STEP(noWarnings("chat window closed"));
        QVERIFY(!chatPage && !companyPage);
    }
    STEP(switchAccount());
    STEP(noWarnings("account switched"));
    // No page of the walk outlives its window.
    QVERIFY(!chatPage && !companyPage);
    for (QWindow* w : QGuiApplication::topLevelWindows())
        QVERIFY2(!w->isVisible() || w == window("mLoginWindow"), qPrintable(w->title()));
}

int main(int argc, char* argv[])
{
    QtWebEngine::initialize();
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Kesto企业版"));
    app.setOrganizationName(QStringLiteral("Corlan"));
    TstWalk test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_walk.moc"
