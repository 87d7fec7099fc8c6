/*
 * Tests how the shortcut object parses its text and when it triggers, by playing scripted key
 * presses to a window. The window counts the presses that still reach it, which shows what the
 * shortcut swallowed. Together with the trigger count this pins down order, repeats and extra
 * modifiers. The remaining tests cover disabling, changing the target, application-wide use and
 * the system-wide hot key where there is no X11.
 */
#include <QWindow>
#include <QtTest>

#include "VShortcut.h"

namespace {
// A window that counts the key presses that reach it.
class KeyWindow : public QWindow
{
public:
    int presses = 0;

protected:
    // Swallowed presses never get here, and auto-repeats that do are counted like any other.
    void keyPressEvent(QKeyEvent*) override { ++presses; }
};

int keyOf(const QString& name)
{
    // In a key sequence these names only modify another key, so the ones the scripts use are
    // mapped by hand.
    if (name == "Ctrl")
        return Qt::Key_Control;
    if (name == "Shift")
        return Qt::Key_Shift;
    if (name == "Alt")
        return Qt::Key_Alt;
    return QKeySequence::fromString(name)[0];
}

// Plays "+Ctrl +Return -Return" (press, release; "*Escape" is an auto-repeat press).
// Modifier keys are pressed as keys of their own, as the keyboard sends them.
void play(QWindow* w, const QString& script)
{
    for (const QString& step : script.split(' ', Qt::SkipEmptyParts)) {
        const int key = keyOf(step.mid(1));
        if (step.startsWith('+')) {
            QTest::keyPress(w, Qt::Key(key));
        } else if (step.startsWith('-')) {
            QTest::keyRelease(w, Qt::Key(key));
        } else {
            // Built by hand because QTest::keyPress cannot set the auto-repeat flag, the last
            // argument here.
            QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
            QCoreApplication::sendEvent(w, &repeat);
        }
    }
}
}  // namespace

class TestShortcut : public QObject
{
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("error");
        QTest::newRow("Escape") << "Escape" << QList<int>{Qt::Key_Escape} << "";
        QTest::newRow("Ctrl+Return")
            << "Ctrl+Return" << QList<int>{Qt::Key_Control, Qt::Key_Return} << "";
        QTest::newRow("case of modifiers")
            << "ctrl+SHIFT+alt+meta+F"
            << QList<int>{Qt::Key_Control, Qt::Key_Shift, Qt::Key_Alt, Qt::Key_Meta, Qt::Key_F}
            << "";
        // The text splits into Ctrl and an empty part. The keys read before the bad part are kept
        // while the error is reported.
        QTest::newRow("empty part") << "Ctrl++" << QList<int>{Qt::Key_Control} << "不可有空按键";
        QTest::newRow("unknown key")
            << "Ctrl+Blorb" << QList<int>{Qt::Key_Control} << "存在未知按键";
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, keys);
        QFETCH(QString, error);
        VShortcut s;
        QSignalSpy errors(&s, &VShortcut::error);
        QSignalSpy changed(&s, &VShortcut::shortcutChanged);
        s.setShortcut(text);
        s.setShortcut(text);  // the same text again changes nothing
        QCOMPARE(s.keys(), keys);
        // Two calls with the same text give one change, and likewise one error rather than two.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(errors.count(), error.isEmpty() ? 0 : 1);
        if (!error.isEmpty())
            QCOMPARE(errors.first().first().toString(), error);
    }

    void keys_data()
    {
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<bool>("filterOut");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("triggers");
        QTest::addColumn<int>("reached");  // presses that reached the window
        QTest::newRow("escape twice")
            << "Escape" << true << "+Escape -Escape +Escape -Escape" << 2 << 0;
        QTest::newRow("escape not filtered") << "Escape" << false << "+Escape -Escape" << 1 << 1;
        // The first press triggers and is swallowed; the two repeats do not trigger and pass
        // through, hence 1 and 2.
        QTest::newRow("held key repeats once")
            << "Escape" << true << "+Escape *Escape *Escape -Escape" << 1 << 2;
        // Ctrl alone is not yet the shortcut, so it reaches the window; the Return that completes
        // it is swallowed.
        QTest::newRow("ctrl then return")
            << "Ctrl+Return" << true << "+Ctrl +Return -Return -Ctrl" << 1 << 1;
        // The keys must go down in the order of the text; the same two reversed trigger nothing
        // and both get through.
        QTest::newRow("return then ctrl")
            << "Ctrl+Return" << true << "+Return +Ctrl -Ctrl -Return" << 0 << 2;
        // The pressed keys must match exactly. With Shift held as well, all three presses reach
        // the window.
        QTest::newRow("shift held too")
            << "Ctrl+Return" << true << "+Ctrl +Shift +Return" << 0 << 3;
        // Ctrl stays down while Return is pressed twice: two triggers, and only the single Ctrl
        // press gets through.
        QTest::newRow("again after release")
            << "Ctrl+Return" << true << "+Ctrl +Return -Return +Return -Return -Ctrl" << 2 << 1;
        QTest::newRow("other key") << "Escape" << true << "+A -A" << 0 << 1;
    }
    void keys()
    {
        QFETCH(QString, shortcut);
        QFETCH(bool, filterOut);
        QFETCH(QString, script);
        QFETCH(int, triggers);
        QFETCH(int, reached);
        KeyWindow w;
        w.resize(100, 100);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, 30000));
        VShortcut s;
        s.setShortcut(shortcut);
        s.setFilterOut(filterOut);
        s.setTarget(&w);
        QSignalSpy trigger(&s, &VShortcut::trigger);
        play(&w, script);
        // Presses are handled directly as they are sent, so the counts are final when the script
        // ends.
        QCOMPARE(trigger.count(), triggers);
        QCOMPARE(w.presses, reached);
    }

    void disabledAndRetargeted()
    {
        KeyWindow a, b;
        a.show();
        b.show();
        QVERIFY(QTest::qWaitForWindowExposed(&a, 30000));
        VShortcut s;
        s.setShortcut("Escape");
        s.setTarget(&a);
        QSignalSpy trigger(&s, &VShortcut::trigger);
        s.setEnabled(false);
        play(&a, "+Escape -Escape");
        QCOMPARE(trigger.count(), 0);
        s.setEnabled(true);
        // The press made while disabled is not made up for: only this new one counts.
        play(&a, "+Escape -Escape");
        QCOMPARE(trigger.count(), 1);
        s.setTarget(&b);
        // After the change of target the old window must no longer trigger; the count moves on
        // only with the new one.
        play(&a, "+Escape -Escape");
        QCOMPARE(trigger.count(), 1);
        play(&b, "+Escape -Escape");
        QCOMPARE(trigger.count(), 2);
    }

    void applicationWide()
    {
        KeyWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, 30000));
        VShortcut s;
        s.setShortcut("F5");
        // No target is set: this type sees the keys of the application's windows by itself, and
        // swallows the press that completes the shortcut.
        s.setShortcutType(VShortcut::AppGlobalShortcut);
        QSignalSpy trigger(&s, &VShortcut::trigger);
        play(&w, "+F5 -F5");
        QCOMPARE(trigger.count(), 1);
        QCOMPARE(w.presses, 0);
    }

    // Without X11 the system-wide hot key is refused and reported.
    void systemWideFailsWithoutX11()
    {
        VShortcut s;
        s.setShortcut("Ctrl+Alt+Y");
        QSignalSpy errors(&s, &VShortcut::error);
        // Must come before the call that logs. It also makes the test fail if the message does not
        // appear.
        QTest::ignoreMessage(QtDebugMsg,
                             QRegularExpression("VShortcut::updataSystemGlobalShortcut"));
        s.setShortcutType(VShortcut::SystemGlobalShortcut);
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.first().first().toString(), QString("设置系统全局热键：Ctrl+Alt+Y出错"));
        // The type stays as it was set even though registering failed, so the error signal is what
        // tells of the failure.
        QCOMPARE(s.shortcutType(), VShortcut::SystemGlobalShortcut);
    }
};

QTEST_MAIN(TestShortcut)
#include "tst_shortcut.moc"
