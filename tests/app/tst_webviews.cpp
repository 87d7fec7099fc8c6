// The whole program against the emulator's demo data, started as main starts
// it (nothing of the web engine before the application object): signed in as
// a user of no company, no web page is open and the web engine is not in the
// process; the project calendar then loads it, shows the service's page and
// draws it, and nothing on the way warns. With TOLVANE_SHOT_DIR set, the
// calendar window is saved there as a picture (run under X for a real one).

#include <QApplication>
#include <QDesktopServices>
#include <QQmlListReference>
#include <QSettings>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QtTest>

#include "MessageLog.h"
#include "TestEmulator.h"
#include "VTolVaneApp.h"
#include "VTolVaneUser.h"
#include "VWebModules.h"
#include "WholeProgram.h"

namespace {

const int kWaitMs = 30000;

QQuickItem* webView(QObject* window)
{
    auto* quick = qobject_cast<QQuickWindow*>(window);
    if (!quick)
        return nullptr;
    for (QQuickItem* item : quick->findChildren<QQuickItem*>()) {
        if (QByteArray(item->metaObject()->className()).startsWith("QQuickWebEngineView"))
            return item;
    }
    return nullptr;
}

// Whether the item's part of the window holds dark pixels (a page's text).
bool drawsText(QQuickItem* item)
{
    QQuickWindow* window = item->window();
    const QImage shot = window->screen()->grabWindow(window->winId()).toImage();
    const qreal ratio = shot.width() / qreal(qMax(1, window->width()));
    const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRect pixels(int(area.x() * ratio), int(area.y() * ratio), int(area.width() * ratio),
                       int(area.height() * ratio));
    int dark = 0;
    for (int y = pixels.top(); y <= pixels.bottom() && y < shot.height(); ++y) {
        for (int x = pixels.left(); x <= pixels.right() && x < shot.width(); ++x) {
            if (qGray(shot.pixel(x, y)) < 80)
                ++dark;
        }
    }
    return dark > 20;
}

}  // namespace

class TstWebViews : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void calendarLoadsTheWebEngine();
    void serviceHomePageFromTheSetting();
    void cleanupTestCase();

private:
    QObject* root() const { return WholeProgram::root(m_engine); }

    TestEmulator m_emu;
    QQmlApplicationEngine* m_engine = nullptr;
    QList<QUrl> m_opened;

public slots:
    void openUrl(const QUrl& url) { m_opened.append(url); }
};

void TstWebViews::initTestCase()
{
    MessageLog::install();
    QVERIFY2(m_emu.start(QStringLiteral("demo.json")), qPrintable(m_emu.lastError()));
    QString error;
    m_engine = WholeProgram::start(m_emu, this, &error);
    QVERIFY2(m_engine, qPrintable(error));
    QVERIFY(WholeProgram::signIn(m_engine, QStringLiteral("crew01"),
                                 QStringLiteral("crew01-pass"), kWaitMs));
    auto* main = qobject_cast<QQuickWindow*>(root()->property("mMainWindow").value<QObject*>());
    QVERIFY(main && QTest::qWaitForWindowExposed(main, 30000));
#ifndef TOLVANE_SANITIZE_BUILD
    // The sanitizer build's shared folder libraries load the web modules with them.
    QVERIFY(!VWebModules::isLoaded());
#endif
}

void TstWebViews::calendarLoadsTheWebEngine()
{
    QVariant result;
    const QVariantMap project{{QStringLiteral("id"), QStringLiteral("p-3001")}};
    QVERIFY(QMetaObject::invokeMethod(root(), "showProjectCalendar", Q_RETURN_ARG(QVariant, result),
                                      Q_ARG(QVariant, project)));
    QObject* window = root()->property("mProjectCalendar").value<QObject*>();
    QVERIFY(window);
    QQuickItem* view = webView(window);
    QVERIFY(view);
    QVERIFY(VWebModules::isLoaded());
    QTRY_COMPARE_WITH_TIMEOUT(view->property("title").toString(), QStringLiteral("calendar"),
                              kWaitMs);
    QVERIFY(view->property("url").toString().contains(QStringLiteral("tempToken=")));
    QTRY_VERIFY_WITH_TIMEOUT(drawsText(view), kWaitMs);
    const QString shots = qEnvironmentVariable("TOLVANE_SHOT_DIR");
    if (!shots.isEmpty()) {
        QQuickWindow* quick = view->window();
        QVERIFY(quick->screen()->grabWindow(quick->winId()).save(shots + "/calendar.png"));
    }

    const QStringList warnings = MessageLog::lines().filter(
        QRegularExpression(QStringLiteral("initiali[sz]|OpenGL|WebEngineContext")));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    QVERIFY(QMetaObject::invokeMethod(root(), "closeProjectCalendar"));
    QTRY_VERIFY(!root()->property("mProjectCalendar").value<QObject*>());
}

// "Kesto网" of the main menu opens the address of the program's setting in
// the browser.
void TstWebViews::serviceHomePageFromTheSetting()
{
    const QString page = m_emu.webHost() + "/web/home";
    QSettings(QStringLiteral("Corlan"), QStringLiteral("Tolvane")).setValue("serviceHomePage", page);
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "openUrl");
    auto* main = root()->property("mMainWindow").value<QObject*>();
    auto* buttons = main ? main->findChild<QObject*>(QStringLiteral("mainTitleButtons")) : nullptr;
    QVERIFY(buttons);
    QQmlListReference items(buttons->property("mainMenu").value<QObject*>(), "items");
    QObject* item = nullptr;
    for (int i = 0; i < items.count(); ++i) {
        if (items.at(i)->property("text").toString() == QStringLiteral("Kesto网"))
            item = items.at(i);
    }
    QVERIFY(item);
    QVERIFY(QMetaObject::invokeMethod(item, "trigger"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QCOMPARE(m_opened, QList<QUrl>{QUrl(page)});
}

void TstWebViews::cleanupTestCase()
{
    QVERIFY(WholeProgram::signOut(m_engine, kWaitMs));
    MessageLog::uninstall();
}

int main(int argc, char** argv)
{
    // As main does: what the web engine needs of Qt, and nothing more.
    VWebModules::beforeApplication();
    QApplication app(argc, argv);
    VWebModules::afterApplication();
    app.setApplicationName(QStringLiteral("Kesto企业版"));
    app.setOrganizationName(QStringLiteral("Corlan"));
    TstWebViews test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webviews.moc"
