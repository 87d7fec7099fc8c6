/*
 * Checks global shortcuts against a running X server, with key presses made by the xdotool program
 * and activations counted by a signal spy. The steps of the first test share one shortcut and one
 * running count, so each expected count builds on the step before.
 */
#include <QProcess>
#include <QtTest>

#include <X11/Xlib.h>

#include "QxtGlobalShortcut.h"

namespace {
// True only if the program started, ended normally within 30 s and returned 0, so a missing
// xdotool fails the calling QVERIFY.
bool xdotool(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}
}  // namespace

// Runs under its own Xvfb: keys sent with xdotool reach the grab on the root window.
class TestGlobalShortcutX11 : public QObject
{
    Q_OBJECT
private slots:
    void hotKeyFires()
    {
        QVERIFY(QxtGlobalShortcut::isSupported());
        QxtGlobalShortcut shortcut;
        QSignalSpy activated(&shortcut, &QxtGlobalShortcut::activated);
        QVERIFY(shortcut.setShortcut(QKeySequence("Ctrl+Alt+Y")));
        QCOMPARE(shortcut.shortcut(), QKeySequence("Ctrl+Alt+Y"));

        QVERIFY(xdotool({"key", "ctrl+alt+y"}));
        QTRY_COMPARE_WITH_TIMEOUT(activated.count(), 1, 30000);

        // Other modifiers do not match.
        QVERIFY(xdotool({"key", "ctrl+shift+y"}));
        shortcut.setEnabled(false);
        QVERIFY(xdotool({"key", "ctrl+alt+y"}));
        // An activation that must not come gives nothing to wait for, so a fixed pause precedes
        // the count. Still 1 covers both the ctrl+shift+y press and the press while disabled.
        QTest::qWait(200);
        QCOMPARE(activated.count(), 1);

        shortcut.setEnabled(true);
        QVERIFY(xdotool({"key", "ctrl+alt+y"}));
        QTRY_COMPARE_WITH_TIMEOUT(activated.count(), 2, 30000);

        // Unregistered: the key is free again.
        QVERIFY(shortcut.setShortcut(QKeySequence()));
        QVERIFY(xdotool({"key", "ctrl+alt+y"}));
        QTest::qWait(200);
        QCOMPARE(activated.count(), 2);
    }

    // A key grabbed by another client cannot be registered.
    void keyTakenByAnotherClient()
    {
        Display* other = XOpenDisplay(nullptr);
        QVERIFY(other);
        // Xlib's default handler ends the process on a protocol error; this one lets the test go
        // on.
        XSetErrorHandler(ignoreErrors);
        const KeyCode code = XKeysymToKeycode(other, XStringToKeysym("u"));
        XGrabKey(other, code, ControlMask | Mod1Mask, DefaultRootWindow(other), True, GrabModeAsync,
                 GrabModeAsync);
        // XGrabKey only queues a request. Without the sync the shortcut could ask for the key
        // before the server has seen this grab.
        XSync(other, False);

        QxtGlobalShortcut shortcut;
        QVERIFY(!shortcut.setShortcut(QKeySequence("Ctrl+Alt+U")));
        QVERIFY(shortcut.shortcut().isEmpty());

        // The X server drops a client's grabs when its connection closes, so the same object can
        // now take the key.
        XCloseDisplay(other);
        QVERIFY(shortcut.setShortcut(QKeySequence("Ctrl+Alt+U")));
    }
};

QTEST_MAIN(TestGlobalShortcutX11)
#include "tst_globalshortcut_x11.moc"
