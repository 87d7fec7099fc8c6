// What a session leaves behind. The next account of the same company gets
// the service's answer for itself, not the last account's. The web views
// leave nothing on disk: a company member signs in, the to-do window and
// the project calendar load their pages with temporary tokens, the member
// signs out and the program's engine goes; no file under the test's home
// then holds a token issued in the session or a text of the to-do page. The
// web data an earlier version stored is gone at start-up.

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include "TestEmulator.h"
#include "VTolVaneApp.h"
#include "VCompanyInfo.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "VWebModules.h"
#include "WholeProgram.h"

namespace {

const int kWaitMs = 30000;

QQuickItem* webViewUnder(QQuickItem* item)
{
    if (item->inherits("QQuickWebEngineView"))
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = webViewUnder(child))
            return found;
    }
    return nullptr;
}

QQuickItem* webViewOf(QWindow* window)
{
    auto* quick = qobject_cast<QQuickWindow*>(window);
    return quick ? webViewUnder(quick->contentItem()) : nullptr;
}

// The web view of a shown window whose address holds part.
QQuickItem* shownWebView(const QString& part)
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        QQuickItem* view = window->isVisible() ? webViewOf(window) : nullptr;
        if (view && view->property("url").toString().contains(part))
            return view;
    }
    return nullptr;
}

QQuickItem* namedItem(QQuickItem* item, const QString& name)
{
    if (item->objectName() == name && item->isVisible())
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = namedItem(child, name))
            return found;
    }
    return nullptr;
}

QString tempToken(const QQuickItem* view)
{
    return QUrlQuery(view->property("url").toUrl()).queryItemValue(QStringLiteral("tempToken"));
}

// Files under root holding any of needles, as "file: needle".
QStringList filesHolding(const QString& root, const QList<QByteArray>& needles)
{
    QStringList found;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray data = file.readAll();
        for (const QByteArray& needle : needles) {
            if (data.contains(needle))
                found.append(file.fileName() + ": " + QString::fromUtf8(needle));
        }
    }
    return found;
}

}  // namespace

class TstLeftBehind : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void nextAccountAsksAgain();
    void nothingOfTheSessionOnDisk();

private:
    QObject* root() const { return WholeProgram::root(m_engine); }

    TestEmulator m_emu;
    QQmlApplicationEngine* m_engine = nullptr;
    QString m_oldCache;
    QString m_oldData;
};

void TstLeftBehind::initTestCase()
{
    QVERIFY2(m_emu.start(QStringLiteral("demo.json")), qPrintable(m_emu.lastError()));
    // What the web engine's default profile of an earlier version kept.
    m_oldCache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                 "/QtWebEngine/Default/Cache";
    m_oldData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                "/QtWebEngine/Default";
    for (const QString& folder : {m_oldCache, m_oldData}) {
        QVERIFY(QDir().mkpath(folder));
        QFile old(folder + "/data_1");
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("GET /web/allocation?tempToken=old-secret");
    }
    QString error;
    m_engine = WholeProgram::start(m_emu, this, &error);
    QVERIFY2(m_engine, qPrintable(error));
    QVERIFY(!QFileInfo::exists(m_oldCache));
    QVERIFY(!QFileInfo::exists(m_oldData));
}

// Alice's company opens as the enterprise page from her answer; the service
// answers bob, of the same company, with no enterprise edition: his click
// opens the company's card.
void TstLeftBehind::nextAccountAsksAgain()
{
    VTolVaneService* service = VTolVaneApp::instance()->service();
    const auto openCompany = [this, service] {
        QObject* company = service->getCompanyInfo(QStringLiteral("c-2001"), false);
        return company && WholeProgram::callRoot(m_engine, "showCompanyInfo",
                                                 {QVariant::fromValue(company), QVariant()});
    };
    const auto card = [this] {
        return root()->property("mPeerInfoWindowMaps").toMap().value("c-2001").value<QObject*>();
    };
    // Bob's main window opens on the projects: nothing of his asks for the
    // company's applications before his click.
    QVERIFY(WholeProgram::signIn(m_engine, QStringLiteral("bob"), QStringLiteral("bob123"),
                                 kWaitMs));
    VTolVaneApp::instance()->user()->setContentIndex(1);
    QVERIFY(WholeProgram::signOut(m_engine, kWaitMs));

    QVERIFY(WholeProgram::signIn(m_engine, QStringLiteral("alice"), QStringLiteral("alice123"),
                                 kWaitMs));
    QTRY_COMPARE_WITH_TIMEOUT(service->appState(), int(VTolVaneService::AppListsLoaded), kWaitMs);
    QVERIFY(openCompany());
    QTRY_VERIFY_WITH_TIMEOUT(root()->property("mChatContentWindow").value<QObject*>(), kWaitMs);
    QVERIFY(!card());
    QVERIFY(WholeProgram::signOut(m_engine, kWaitMs));

    QJsonObject bobs{{"Code", 0}, {"Error", ""},
                     {"Data", QJsonObject{{"Rows", QJsonArray()}, {"SolutionCode", ""}}}};
    QVERIFY(m_emu.setFault("UserAppService", "getCompanieAppsOfDeviceType",
                           {{"action", "reply"}, {"reply", bobs}}));
    QVERIFY(WholeProgram::signIn(m_engine, QStringLiteral("bob"), QStringLiteral("bob123"),
                                 kWaitMs));
    QTRY_COMPARE_WITH_TIMEOUT(service->appState(), int(VTolVaneService::AppListsLoaded), kWaitMs);
    QVERIFY(openCompany());
    QTRY_VERIFY_WITH_TIMEOUT(card(), kWaitMs);
    QVERIFY(!root()->property("mChatContentWindow").value<QObject*>());
    QVERIFY(m_emu.clearFaults());
    QVERIFY(WholeProgram::signOut(m_engine, kWaitMs));
}

void TstLeftBehind::nothingOfTheSessionOnDisk()
{
    QVERIFY(WholeProgram::signIn(m_engine, QStringLiteral("alice"), QStringLiteral("alice123"),
                                 kWaitMs));
    // The member's company chosen, then the to-do button of the main window.
    VTolVaneApp::instance()->user()->setCompanyId(QStringLiteral("c-2001"));
    auto* main = qobject_cast<QQuickWindow*>(root()->property("mMainWindow").value<QObject*>());
    QVERIFY(main && QTest::qWaitForWindowExposed(main, kWaitMs));
    QQuickItem* tool = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((tool = namedItem(main->contentItem(), "tool_allocation")), kWaitMs);
    QTest::mouseClick(main, Qt::LeftButton, Qt::NoModifier,
                      tool->mapToScene(QPointF(tool->width() / 2, tool->height() / 2)).toPoint());
    QQuickItem* allocation = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((allocation = shownWebView(QStringLiteral("/web/allocation"))),
                             kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(allocation->property("title").toString(),
                              QStringLiteral("待办事项 已连接"), kWaitMs);
    QVariant result;
    const QVariantMap project{{QStringLiteral("id"), QStringLiteral("p-3001")}};
    QVERIFY(QMetaObject::invokeMethod(root(), "showProjectCalendar", Q_RETURN_ARG(QVariant, result),
                                      Q_ARG(QVariant, project)));
    QQuickItem* calendar = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((calendar = shownWebView(QStringLiteral("/web/calendar"))), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(calendar->property("title").toString(), QStringLiteral("calendar"),
                              kWaitMs);

    QList<QByteArray> secrets{tempToken(allocation).toUtf8(), tempToken(calendar).toUtf8(),
                              VTolVaneApp::instance()->user()->getToken().toUtf8(),
                              // A text only the to-do page holds.
                              QByteArrayLiteral("确认本周施工计划")};
    for (const QByteArray& secret : secrets)
        QVERIFY(secret.size() >= 8);

    QVERIFY(WholeProgram::signOut(m_engine, kWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(!shownWebView(QStringLiteral("http")), kWaitMs);
    // As at quit: the windows and the web engine's pages go with the engine.
    delete m_engine;
    m_engine = nullptr;
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const QStringList found = filesHolding(QDir::homePath(), secrets);
    QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
}

int main(int argc, char** argv)
{
    VWebModules::beforeApplication();
    QApplication app(argc, argv);
    VWebModules::afterApplication();
    app.setApplicationName(QStringLiteral("Kesto企业版"));
    app.setOrganizationName(QStringLiteral("Corlan"));
    TstLeftBehind test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_leftbehind.moc"
