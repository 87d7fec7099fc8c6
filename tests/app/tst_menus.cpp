/*
 * Builds tray menus, menu items and message boxes, partly from inline QML and partly on the stack,
 * and checks the Qt widgets behind them. A QML text goes through the shared engine, the new root
 * object is cast to its C++ class, and the test then reads the native menu or tray icon that the
 * class wraps. Style sheets and pictures are written to one temporary folder and loaded back by
 * URL, with signal spies counting the changes. The QML types must be registered before the first
 * text is loaded, which the set-up slot does.
 */
#include <QMenu>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtTest>

#include "VMenu.h"
#include "VMenuItem.h"
#include "VMessageBox.h"
#include "VQmlRegistration.h"
#include "VSystemTrayIcon.h"

namespace {
// WriteOnly empties an existing file, so a second call with the same name replaces the text. The
// file is closed when f goes out of scope, so the caller finds the whole text under the returned
// path.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& text)
{
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return f.fileName();
}

// The event goes straight to the widget and is handled before this returns, so the box need not be
// shown. pos is inside the widget; the global point comes from where the widget stands at that
// moment, so it shifts once the box has moved.
void sendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, const QPoint& pos)
{
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button,
                  type == QEvent::MouseMove ? Qt::MouseButtons(button) : Qt::MouseButtons(button),
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}
}  // namespace

class TestMenus : public QObject
{
    Q_OBJECT
private:
    QQmlEngine m_engine;
    QTemporaryDir m_dir;

    // The text is given inline, with no base URL, so the object is ready or refused at once. The
    // object has no parent and outlives the component: the caller owns it and must drop it before
    // m_engine goes, hence the local unique_ptr in the tests. The warning gives the reason when a
    // caller's check for null fails.
    QObject* create(const QByteArray& qml)
    {
        QQmlComponent c(&m_engine);
        c.setData(qml, QUrl());
        QObject* o = c.create();
        if (!o)
            qWarning() << c.errorString();
        return o;
    }

private slots:
    // Runs before the other slots; without it the import of VWindow in the inline texts would
    // fail.
    void initTestCase() { VQmlRegistration::registerQmlTypes(); }

    // Children become entries in declaration order; other objects are skipped.
    void menuFromChildren()
    {
        std::unique_ptr<QObject> root(create(R"(
            import QtQuick 2.15
            import VWindow 1.0
            VMenu {
                VMenuItem { text: "open" }
                VMenuSeparator {}
                Item { objectName: "stranger" }
                VMenuItem { text: "quit" }
                VMenu { id: sub; VMenuItem { text: "inner" } }
                QtObject { objectName: "other" }
            })"));
        QVERIFY(root);
        auto* menu = qobject_cast<VMenu*>(root.get());
        QVERIFY(menu);
        QVERIFY(!menu->isVisible());
        const QList<QAction*> actions = menu->nativeMenu()->actions();
        // Six children are declared and four entries come out: open, the separator, quit and the
        // submenu. The Item between the separator and quit leaves no gap, so quit has index 2 and
        // not 3.
        QCOMPARE(actions.size(), 4);
        QCOMPARE(actions[0]->text(), QString("open"));
        QVERIFY(actions[1]->isSeparator());
        QCOMPARE(actions[2]->text(), QString("quit"));
        QVERIFY(actions[3]->menu());
        QCOMPARE(actions[3]->menu()->actions().first()->text(), QString("inner"));

        menu->addSeparator();
        QCOMPARE(menu->nativeMenu()->actions().size(), 5);
        menu->clear();
        QVERIFY(menu->nativeMenu()->actions().isEmpty());
    }

    void menuStyleSource()
    {
        VMenu menu;
        QSignalSpy source(&menu, &VMenu::styleSourceChanged);
        QSignalSpy sheet(&menu, &VMenu::styleSheetChanged);
        const QString file = writeFile(m_dir, "menu.css", "QMenu { color: red; }");
        menu.setStyleSource(QUrl::fromLocalFile(file));
        QCOMPARE(menu.styleSheet(), QString("QMenu { color: red; }"));
        QCOMPARE(source.count(), 1);
        // Same URL again: the file is not read again.
        writeFile(m_dir, "menu.css", "QMenu { color: blue; }");
        menu.setStyleSource(QUrl::fromLocalFile(file));
        QCOMPARE(menu.styleSheet(), QString("QMenu { color: red; }"));
        QCOMPARE(source.count(), 1);
        // An unreadable file still changes the property.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^VMenu::setStyleSource"));
        menu.setStyleSource(QUrl::fromLocalFile(m_dir.filePath("missing.css")));
        QCOMPARE(source.count(), 2);
        menu.setStyleSource(QUrl());
        QCOMPARE(source.count(), 2);
        menu.setStyleSheet("QMenu {}");
        menu.setStyleSheet("QMenu {}");
        // The spy has been counting since before the files were loaded. A count of 1 therefore
        // says two things: loading a sheet from a file does not emit styleSheetChanged, and
        // setting the same text twice emits it once.
        QCOMPARE(sheet.count(), 1);
    }

    // Without X11 the hot key cannot be registered; the item says so.
    void menuItemShortcutError()
    {
        VMenuItem item;
        QSignalSpy changed(&item, &VMenuItem::shortcutChanged);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^VMenuItem::setShortcut"));
        item.setShortcut("Ctrl+Alt+Q");
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toString(), QString("set shortcut error"));
        // The qualified call reads the value kept by QAction itself: the refused key must not stay
        // there as if it worked.
        QVERIFY(item.QAction::shortcut().isEmpty());
    }

    void trayMenuAndIcon()
    {
        std::unique_ptr<QObject> root(create(R"(
            import QtQuick 2.15
            import VWindow 1.0
            VSystemTrayIcon {
                property alias first: one
                property alias second: two
                toolTip: "Kesto"
                VMenu { id: one; VMenuItem { text: "a" } }
                VMenu { id: two; VMenuItem { text: "b" } }
            })"));
        QVERIFY(root);
        auto* tray = qobject_cast<VSystemTrayIcon*>(root.get());
        QVERIFY(tray);
        auto* one = root->property("first").value<VMenu*>();
        auto* two = root->property("second").value<VMenu*>();
        QSignalSpy menuChanged(tray, &VSystemTrayIcon::menuChanged);
        tray->setMenu(one);
        QCOMPARE(tray->systemTray()->contextMenu(), one->nativeMenu());
        tray->setMenu(two);
        QCOMPARE(tray->systemTray()->contextMenu(), two->nativeMenu());
        tray->setMenu(two);
        // Three calls, two changes: one, then two, then two again, which is dropped.
        QCOMPARE(menuChanged.count(), 2);
        tray->setMenu(nullptr);
        QVERIFY(!tray->systemTray()->contextMenu());
        QCOMPARE(tray->systemTray()->toolTip(), QString("Kesto"));

        QVERIFY(!tray->systemTray()->isVisible());
        tray->setVisible(true);
        QVERIFY(tray->systemTray()->isVisible());
        tray->setVisible(false);
        QVERIFY(!tray->systemTray()->isVisible());

        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::green);
        const QString file = m_dir.filePath("tray.png");
        QVERIFY(image.save(file));
        tray->setWindowIcon(QUrl::fromLocalFile(file));
        QVERIFY(!tray->systemTray()->icon().isNull());
        tray->setWindowIcon(QUrl());  // the blinking state: no icon
        QVERIFY(tray->systemTray()->icon().isNull());
    }

    void messageBoxStyle()
    {
        VMessageBox box;
        QCOMPARE(box.size(), QSize(300, 200));
        QVERIFY(box.windowFlags() & Qt::FramelessWindowHint);
        QSignalSpy changed(&box, &VMessageBox::styleSourceChanged);
        const QString file = writeFile(m_dir, "box.css", "QMessageBox { background: white; }");
        box.setStyleSource(QUrl::fromLocalFile(file));
        QCOMPARE(box.styleSheet(), QString("QMessageBox { background: white; }"));
        writeFile(m_dir, "box.css", "QMessageBox { background: black; }");
        box.setStyleSource(QUrl::fromLocalFile(file));
        QCOMPARE(box.styleSheet(), QString("QMessageBox { background: white; }"));
        QCOMPARE(changed.count(), 1);
        // The compiled-in sheet is read from the resources.
        QFile sheet(":/resources/style/messageBoxStyle.css");
        QVERIFY(sheet.open(QIODevice::ReadOnly));
        box.setStyleSource(QUrl("qrc:/resources/style/messageBoxStyle.css"));
        QCOMPARE(box.styleSheet(), QString::fromUtf8(sheet.readAll()));
        // Two empty texts would also compare equal above, so the sheet must be shown to hold
        // something.
        QVERIFY(!box.styleSheet().isEmpty());
        QCOMPARE(changed.count(), 2);
        // Another scheme is no file: nothing is read.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^VMessageBox::setStyleSource"));
        box.setStyleSource(QUrl("http://127.0.0.1:1/box.css"));
        // The sheet loaded from the resources stays in force, though the source property has
        // changed.
        QVERIFY(!box.styleSheet().isEmpty());
        QCOMPARE(changed.count(), 3);
    }

    void messageBoxDrag()
    {
        VMessageBox box;
        box.move(100, 100);
        sendMouse(&box, QEvent::MouseButtonPress, Qt::RightButton, QPoint(10, 10));
        sendMouse(&box, QEvent::MouseMove, Qt::RightButton, QPoint(40, 30));
        sendMouse(&box, QEvent::MouseButtonRelease, Qt::RightButton, QPoint(40, 30));
        QCOMPARE(box.pos(), QPoint(100, 100));

        sendMouse(&box, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(10, 10));
        sendMouse(&box, QEvent::MouseMove, Qt::LeftButton, QPoint(40, 30));
        // The pointer went from (10, 10) to (40, 30) inside the box, so the box follows by (30,
        // 20): from (100, 100) to (130, 120).
        QCOMPARE(box.pos(), QPoint(130, 120));
        sendMouse(&box, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(40, 30));
        sendMouse(&box, QEvent::MouseMove, Qt::NoButton, QPoint(60, 60));
        // The release ended the drag, so a later move with no button held leaves the box where it
        // was.
        QCOMPARE(box.pos(), QPoint(130, 120));
    }
};

// With the widgets module this makes a QApplication, which menus and message boxes need.
QTEST_MAIN(TestMenus)
#include "tst_menus.moc"
