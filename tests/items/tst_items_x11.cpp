/*
 * Drives a tray icon, a system-wide shortcut and a menu item through a real X server, so clicks
 * and keys take the path a user's input takes. Input is made by the external program xdotool, and
 * the answer comes back later as a signal. Each step therefore sends input first and then polls a
 * spy for up to 30 seconds. The tray test also needs a tray host on the display before it can
 * start.
 */
#include <QApplication>
#include <QProcess>
#include <QtTest>

#include "VMenuItem.h"
#include "VShortcut.h"
#include "VSystemTrayIcon.h"

namespace {
// True only if the program started, ended within 30 seconds and returned 0; a failed start makes
// waitForFinished return false. The exit code means something only after a normal exit, hence the
// order of the checks.
bool xdotool(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Qt's balloon class is private, so it is found by class name among the visible top-level widgets.
// Null means none is up yet, which lets callers poll on the result.
QWidget* balloon()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && QByteArray(w->metaObject()->className()) == "QBalloonTip")
            return w;
    }
    return nullptr;
}
}  // namespace

// Runs under its own Xvfb with trayer as the tray host.
class TestItemsX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qRegisterMetaType<VSystemTrayIcon::ActivationReason>("ActivationReason");
    }

    void trayIcon()
    {
        QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 30000);
        QTemporaryDir dir;
        QImage image(22, 22, QImage::Format_ARGB32);
        image.fill(Qt::darkBlue);
        const QString file = dir.filePath("tray.png");
        QVERIFY(image.save(file));

        VSystemTrayIcon tray;
        tray.setWindowIcon(QUrl::fromLocalFile(file));
        tray.setToolTip("Kesto");
        tray.setVisible(true);
        QVERIFY(tray.systemTray()->isVisible());
        // Docked into trayer at the top right of the screen.
        QTRY_VERIFY_WITH_TIMEOUT(tray.trayX() > 0 && tray.trayWidth() > 0, 30000);

        // A click on the icon in the tray reaches QML as Trigger.
        QSignalSpy activated(&tray, &VSystemTrayIcon::activated);
        // Position and size are those of the docked icon, so they are read only after the wait
        // above has seen them become positive.
        const QPoint centre(tray.trayX() + tray.trayWidth() / 2,
                            tray.trayY() + tray.trayHeight() / 2);
        QVERIFY(xdotool(
            {"mousemove", QString::number(centre.x()), QString::number(centre.y()), "click", "1"}));
        QTRY_VERIFY_WITH_TIMEOUT(!activated.isEmpty(), 30000);
        QCOMPARE(activated.first().first().value<VSystemTrayIcon::ActivationReason>(),
                 VSystemTrayIcon::Trigger);

        // The balloon message; clicking it is reported.
        QSignalSpy clicked(&tray, &VSystemTrayIcon::messageClicked);
        tray.showMessage("新消息", "张三: 你好");
        QTRY_VERIFY_WITH_TIMEOUT(balloon(), 30000);
        QTest::mouseClick(balloon(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QTRY_COMPARE_WITH_TIMEOUT(clicked.count(), 1, 30000);

        tray.setVisible(false);
        QVERIFY(!tray.systemTray()->isVisible());
    }

    void systemWideShortcutAndMenuHotKey()
    {
        VShortcut shortcut;
        QSignalSpy errors(&shortcut, &VShortcut::error);
        QSignalSpy trigger(&shortcut, &VShortcut::trigger);
        shortcut.setShortcut("Ctrl+Alt+J");
        shortcut.setShortcutType(VShortcut::SystemGlobalShortcut);
        QCOMPARE(errors.count(), 0);
        QVERIFY(xdotool({"key", "ctrl+alt+j"}));
        QTRY_COMPARE_WITH_TIMEOUT(trigger.count(), 1, 30000);
        shortcut.setEnabled(false);
        QVERIFY(xdotool({"key", "ctrl+alt+j"}));
        // An absent signal cannot be polled for, so a late one gets 200 ms to arrive; the count
        // must stay at the 1 from the first press.
        QTest::qWait(200);
        QCOMPARE(trigger.count(), 1);

        VMenuItem item;
        QSignalSpy changed(&item, &VMenuItem::shortcutChanged);
        QSignalSpy triggered(&item, &QAction::triggered);
        item.setShortcut("Ctrl+Alt+K");
        QCOMPARE(changed.first().first().toString(), QString("Ctrl+Alt+K"));
        QCOMPARE(item.shortcut(), QString("Ctrl+Alt+K"));
        // The qualified call reaches QAction's key sequence, which the text property of the same
        // name hides.
        QCOMPARE(item.QAction::shortcut(), QKeySequence("Ctrl+Alt+K"));
        QVERIFY(xdotool({"key", "ctrl+alt+k"}));
        QTRY_COMPARE_WITH_TIMEOUT(triggered.count(), 1, 30000);
    }
};

QTEST_MAIN(TestItemsX11)
#include "tst_items_x11.moc"
