/*
 * Checks that without X11 a shortcut refuses a real key sequence and stays empty, yet still
 * accepts an empty sequence, and that nothing in this emits an activation. One object goes through
 * all the steps in order.
 */
#include <QtTest>

#include "QxtGlobalShortcut.h"

// Without X11 (offscreen, Wayland) registration fails cleanly.
class TestGlobalShortcut : public QObject
{
    Q_OBJECT
private slots:
    void registrationFailsWithoutX11()
    {
        QxtGlobalShortcut shortcut;
        QSignalSpy activated(&shortcut, &QxtGlobalShortcut::activated);
        QVERIFY(!QxtGlobalShortcut::isSupported());
        QVERIFY(!shortcut.setShortcut(QKeySequence("Ctrl+Alt+Y")));
        QVERIFY(shortcut.shortcut().isEmpty());
        QVERIFY(shortcut.setShortcut(QKeySequence()));  // clearing always works
        QCOMPARE(activated.count(), 0);
    }
};

QTEST_MAIN(TestGlobalShortcut)
#include "tst_globalshortcut.moc"
