/*
 * Tests the full-screen capture widget by sending it synthetic mouse, key and context menu events
 * and checking the pixmap it reports. The background is a picture whose pixels encode their own
 * coordinates, so comparing the result with a copy of the expected rectangle proves both place and
 * size. Mouse steps are mostly written as short text scripts in the data tables. Menus and save
 * dialogs block their caller, so their answers are scheduled on timers before they are opened.
 */
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "fullScreenWidget.h"

namespace {

// Every pixel tells its own position, so a captured picture shows where it came from.
QPixmap positionPicture(const QSize& size)
{
    // Red and green hold the low bytes of x and y, blue holds the high bits of x in its upper half
    // and of y in its lower. For x=300, y=260 that is red 44, green 4, blue 17. Up to 4096 pixels
    // a side no two pixels are alike.
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x & 0xff, y & 0xff, ((x >> 8) << 4) | (y >> 8)));
    }
    return QPixmap::fromImage(image);
}

// Brings both sides of a comparison to one format, because images of different formats do not
// compare as equal.
QImage rgb(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

void sendMouse(QWidget* w, QEvent::Type type, const QPoint& pos,
               Qt::MouseButton button = Qt::LeftButton)
{
    // Qt's convention for mouse events: a release no longer lists its button as held, and a move
    // names no button of its own but lists the one held down.
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, pos, w->mapToGlobal(pos),
                      type == QEvent::MouseMove ? Qt::NoButton : button, buttons, Qt::NoModifier);
    // Delivered directly, so the widget has handled the event when this returns and no event loop
    // has to run.
    QApplication::sendEvent(w, &event);
}

void drag(QWidget* w, const QPoint& from, const QPoint& to)
{
    // The stop halfway makes the widget follow a moving pointer instead of one jump to the end.
    sendMouse(w, QEvent::MouseButtonPress, from);
    sendMouse(w, QEvent::MouseMove, (from + to) / 2);
    sendMouse(w, QEvent::MouseMove, to);
    sendMouse(w, QEvent::MouseButtonRelease, to);
}

// Runs "drag x1 y1 x2 y2", "click x y" and "repaint" steps separated by ";".
void play(fullScreenWidget* w, const QString& steps)
{
    // An empty script does nothing, and spaces around a step do not matter. Coordinates are the
    // widget's own. A step must carry all its numbers, as they are read by index.
    for (const QString& step : steps.split(';', Qt::SkipEmptyParts)) {
        const QStringList p = step.split(' ', Qt::SkipEmptyParts);
        if (p.at(0) == "drag") {
            drag(w, QPoint(p.at(1).toInt(), p.at(2).toInt()),
                 QPoint(p.at(3).toInt(), p.at(4).toInt()));
        } else if (p.at(0) == "click") {
            const QPoint pos(p.at(1).toInt(), p.at(2).toInt());
            sendMouse(w, QEvent::MouseButtonPress, pos);
            sendMouse(w, QEvent::MouseButtonRelease, pos);
        } else if (p.at(0) == "repaint") {
            w->repaint();
        }
    }
}

}  // namespace

class TestScreenCapture : public QObject
{
    Q_OBJECT
private:
    QSize m_screen;
    QPixmap m_background;

    void open(fullScreenWidget& w, const QPixmap& background)
    {
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, 30000));
        // The background is given only once the window is exposed, and repaint draws it at once,
        // so each test starts from a painted widget.
        w.loadBackgroundPixmap(background);
        w.repaint();
    }

    // A double-click as the widget gets it, without the press before it.
    static void doubleClick(QWidget* w, const QPoint& pos)
    {
        sendMouse(w, QEvent::MouseButtonDblClick, pos);
    }

    // Runs action on the next popup menu and answers the texts it offered.
    static QStringList runMenu(fullScreenWidget& w, const QPoint& pos, const QString& choose)
    {
        QStringList texts;
        // Queued before the event is sent, because the menu runs its own event loop inside
        // sendEvent and that loop is what fires the timer. The texts are therefore complete when
        // sendEvent returns.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* a : menu->actions()) {
                texts << a->text();
                if (a->text() == choose)
                    menu->setActiveAction(a);
            }
            // With no choice the menu is closed and triggers nothing, so a test can look at the
            // entries alone. Otherwise Return triggers the action made active in the loop.
            if (choose.isEmpty())
                menu->close();
            else
                QTest::keyClick(menu, Qt::Key_Return);
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, w.mapToGlobal(pos));
        QApplication::sendEvent(&w, &event);
        return texts;
    }

    // Answers the next save dialog with a file name, or cancels it.
    static void answerSaveDialog(const QString& fileName)
    {
        // Call this before the dialog is opened. The timer lives on the heap and the lambda copies
        // what it uses, because this function returns long before the dialog appears. Each tick
        // without a file dialog just waits for the next.
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, fileName] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Stopped before answering, so that no further tick can answer the same dialog twice.
            timer->stop();
            timer->deleteLater();
            if (fileName.isEmpty()) {
                dialog->reject();
            } else {
                // selectFile leaves a focused name field alone, so type the name.
                auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
                // The field is looked up by the object name it has in Qt's own file dialog; a
                // native dialog has no such child.
                QVERIFY(edit);
                edit->setText(fileName);
                // accept is protected in QFileDialog, so it is called by name through the
                // meta-object.
                QMetaObject::invokeMethod(dialog, "accept");
            }
        });
        timer->start();
    }

private slots:
    void initTestCase()
    {
        // The expected rectangles are written for a screen of exactly 800x600; the whole-picture
        // row and the right and bottom limits would be wrong on another.
        m_screen = QGuiApplication::primaryScreen()->geometry().size();
        QCOMPARE(m_screen, QSize(800, 600));
        m_background = positionPicture(m_screen);
    }

    void construction()
    {
        fullScreenWidget w;
        QVERIFY(w.isWindow());
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(w.windowState() & Qt::WindowFullScreen);
        QCOMPARE(w.cursor().shape(), Qt::CrossCursor);
    }

    void selection_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QRect>("expected");
        // The release point is not part of the selection: from 100 to 300 gives width 200, that is
        // columns 100 to 299.
        const QString base = "drag 100 100 300 250;";  // (100,100) 200x150
        QTest::newRow("drag down-right") << base << QRect(100, 100, 200, 150);
        QTest::newRow("drag up-left") << "drag 300 250 100 100" << QRect(100, 100, 200, 150);
        QTest::newRow("click only: whole picture") << "click 50 60" << QRect(0, 0, 800, 600);
        // A drag that starts inside shifts the selection by the pointer's way: (150,150) to
        // (200,170) is (+50,+20), so (100,100) becomes (150,120).
        QTest::newRow("move") << base + "drag 150 150 200 170" << QRect(150, 120, 200, 150);
        // The second drag adds (-100,0) to the already moved selection, so its left edge goes from
        // 150 to 50.
        QTest::newRow("move twice")
            << base + "drag 150 150 200 170; drag 200 200 100 200" << QRect(50, 120, 200, 150);
        QTest::newRow("move, release in place")
            << base + "click 150 150" << QRect(100, 100, 200, 150);
        // The shift of (-140,-130) would put the corner at (-40,-30); it stops at (0,0) and the
        // size is kept.
        QTest::newRow("move against left and top")
            << base + "drag 150 150 10 20" << QRect(0, 0, 200, 150);
        // The last column and row stop at the width and height, one past the
        // picture, so the capture is one pixel short there.
        QTest::newRow("move against right and bottom")
            << base + "drag 200 200 790 590" << QRect(601, 451, 199, 149);
        // A corner handle moves two edges and leaves the opposite corner at (300,250): 300-120
        // gives 180 and 250-130 gives 120.
        QTest::newRow("handle 1 top-left")
            << base + "drag 100 100 120 130" << QRect(120, 130, 180, 120);
        QTest::newRow("handle 2 top") << base + "drag 199 100 199 60" << QRect(100, 60, 200, 190);
        // The top edge is dragged to 300, past the bottom at 250. The two swap roles, leaving a
        // valid rectangle from 250 to 300.
        QTest::newRow("handle 2 past the bottom turns over")
            << base + "drag 199 100 199 300" << QRect(100, 250, 200, 50);
        // The edge goes to the pointer itself, not by the pointer's way: the grab at 299 and
        // release at 350 give width 350-100 = 250.
        QTest::newRow("handle 3 top-right")
            << base + "drag 299 100 350 90" << QRect(100, 90, 250, 160);
        // A side handle uses one coordinate only; the drop to y=0 changes neither top nor height.
        QTest::newRow("handle 4 right") << base + "drag 299 174 400 0" << QRect(100, 100, 300, 150);
        // The grab at (301,251) lies just outside the selection, so the handle reaches beyond the
        // corner.
        QTest::newRow("handle 5 bottom-right")
            << base + "drag 301 251 400 300" << QRect(100, 100, 300, 200);
        QTest::newRow("handle 6 bottom")
            << base + "drag 199 249 0 200" << QRect(100, 100, 200, 100);
        QTest::newRow("handle 7 bottom-left")
            << base + "drag 100 249 50 260" << QRect(50, 100, 250, 160);
        // As with the top handle, an edge that passes its opposite turns the rectangle over: from
        // 300 to 350, width 50.
        QTest::newRow("handle 8 left past the right")
            << base + "drag 98 174 350 174" << QRect(300, 100, 50, 150);
        // Repaints between the drags must not disturb the state. The later drag has to move the
        // resized 300x200 rectangle by (+10,+20), not the first one.
        QTest::newRow("resize, repaint, then move")
            << base + "drag 299 249 400 300; repaint; repaint; drag 150 150 160 170"
            << QRect(110, 120, 300, 200);
        // The second resize starts from the result of the first, whose far corner is (400,300):
        // 400-50 gives 350 and 300-50 gives 250.
        QTest::newRow("resize, then resize again")
            << base + "drag 299 249 400 300; drag 100 100 50 50" << QRect(50, 50, 350, 250);
    }

    // The double-click sends the background's pixels inside the selection.
    void selection()
    {
        QFETCH(QString, steps);
        QFETCH(QRect, expected);
        fullScreenWidget w;
        open(w, m_background);
        QSignalSpy finished(&w, &fullScreenWidget::finishPixmap);
        play(&w, steps);
        w.repaint();
        // This point is outside nearly all of the selections: where the double-click lands does
        // not matter, only that something is selected.
        doubleClick(&w, QPoint(5, 595));
        QCOMPARE(finished.count(), 1);
        QVERIFY(!w.isVisible());
        const QPixmap sent = finished.at(0).at(0).value<QPixmap>();
        // Sizes are compared first, so a wrong rectangle shows up as numbers before the pixels are
        // looked at.
        QCOMPARE(sent.size(), expected.size());
        QCOMPARE(rgb(sent), rgb(m_background.copy(expected)));
    }

    void doubleClickOnlyWhenSelected_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<bool>("sends");
        QTest::newRow("nothing selected") << "" << false;
        // This word is not known to play(); the test itself turns it into a press and a move with
        // no release.
        QTest::newRow("selecting") << "selecting" << false;
        QTest::newRow("selected") << "drag 10 10 60 60" << true;
        QTest::newRow("moving") << "drag 10 10 60 60; press 30 30" << false;
        // (10,10) is the selection's corner, so the press takes a handle, while (30,30) in the row
        // above is inside and starts a move.
        QTest::newRow("resizing") << "drag 10 10 60 60; press 10 10" << false;
    }

    void doubleClickOnlyWhenSelected()
    {
        QFETCH(QString, steps);
        QFETCH(bool, sends);
        fullScreenWidget w;
        open(w, m_background);
        QSignalSpy finished(&w, &fullScreenWidget::finishPixmap);
        // The unfinished steps leave the button down on purpose: the double-click then meets a
        // widget in the middle of a drag and must be ignored.
        for (const QString& step : steps.split(';', Qt::SkipEmptyParts)) {
            if (step.trimmed() == "selecting") {
                sendMouse(&w, QEvent::MouseButtonPress, QPoint(10, 10));
                sendMouse(&w, QEvent::MouseMove, QPoint(40, 40));
            } else if (step.trimmed().startsWith("press")) {
                const QStringList p = step.split(' ', Qt::SkipEmptyParts);
                sendMouse(&w, QEvent::MouseButtonPress, QPoint(p.at(1).toInt(), p.at(2).toInt()));
            } else {
                play(&w, step);
            }
        }
        doubleClick(&w, QPoint(30, 30));
        QCOMPARE(finished.count(), sends ? 1 : 0);
        QCOMPARE(w.isVisible(), !sends);
    }

    void escapeEndsAndResets_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::newRow("nothing selected") << "";
        QTest::newRow("selected") << "drag 10 10 60 60";
        QTest::newRow("resized") << "drag 10 10 60 60; drag 60 60 90 90";
    }

    void escapeEndsAndResets()
    {
        QFETCH(QString, steps);
        fullScreenWidget w;
        open(w, m_background);
        QSignalSpy finished(&w, &fullScreenWidget::finishPixmap);
        play(&w, steps);
        // Another key first, to show that not just any key ends the capture.
        QTest::keyClick(&w, Qt::Key_A);
        QCOMPARE(finished.count(), 0);
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(finished.count(), 1);
        // A null pixmap is how the widget reports an end without a picture.
        QVERIFY(finished.at(0).at(0).value<QPixmap>().isNull());
        QVERIFY(!w.isVisible());
        QCOMPARE(w.cursor().shape(), Qt::CrossCursor);

        // Nothing is selected any more: a bare double-click does nothing.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, 30000));
        // Inside the former selection in the rows that had one, so a leftover rectangle would send
        // a second pixmap here.
        doubleClick(&w, QPoint(30, 30));
        QCOMPARE(finished.count(), 1);
    }

    void contextMenu_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QStringList>("texts");
        const QStringList outside{QStringLiteral("重选"), QStringLiteral("退出")};
        QTest::newRow("nothing selected") << "" << QPoint(100, 100) << outside;
        QTest::newRow("inside") << "drag 100 100 300 250" << QPoint(150, 150)
                                << QStringList{QStringLiteral("保存截图")};
        QTest::newRow("outside") << "drag 100 100 300 250" << QPoint(50, 50) << outside;
        // The move of +300 puts the selection at (400,100). The point (450,150) is inside it but
        // outside the old place, so the menu must follow the moved rectangle.
        QTest::newRow("inside after a move")
            << "drag 100 100 300 250; drag 150 150 450 150" << QPoint(450, 150)
            << QStringList{QStringLiteral("保存截图")};
    }

    void contextMenu()
    {
        QFETCH(QString, steps);
        QFETCH(QPoint, at);
        QFETCH(QStringList, texts);
        fullScreenWidget w;
        open(w, m_background);
        play(&w, steps);
        QCOMPARE(runMenu(w, at, QString()), texts);
        QVERIFY(w.isVisible());
    }

    void quitKeepsTheSelection()
    {
        fullScreenWidget w;
        open(w, m_background);
        QSignalSpy finished(&w, &fullScreenWidget::finishPixmap);
        play(&w, "drag 100 100 300 250");
        // Unlike Escape, leaving through this entry ends the capture but keeps the rectangle:
        // after the next show a double-click sends the same 200x150 picture.
        runMenu(w, QPoint(50, 50), QStringLiteral("退出"));
        QCOMPARE(finished.count(), 1);
        QVERIFY(finished.at(0).at(0).value<QPixmap>().isNull());
        QVERIFY(!w.isVisible());

        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, 30000));
        doubleClick(&w, QPoint(5, 5));
        QCOMPARE(finished.count(), 2);
        QCOMPARE(rgb(finished.at(1).at(0).value<QPixmap>()),
                 rgb(m_background.copy(100, 100, 200, 150)));
    }

    void chooseAgainResets()
    {
        fullScreenWidget w;
        open(w, m_background);
        QSignalSpy finished(&w, &fullScreenWidget::finishPixmap);
        play(&w, "drag 100 100 300 250");
        runMenu(w, QPoint(50, 50), QStringLiteral("重选"));
        QVERIFY(w.isVisible());
        // The point lies in the old selection, so silence proves the reset. The same point then
        // sends the new 20x20 selection, although it is outside that one.
        doubleClick(&w, QPoint(150, 150));
        QCOMPARE(finished.count(), 0);
        play(&w, "drag 10 20 30 40");
        doubleClick(&w, QPoint(150, 150));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).value<QPixmap>().size(), QSize(20, 20));
    }

    // Cancelling keeps the widget open with its selection, even after a resize.
    void saveCancelledThenSaved()
    {
        QTemporaryDir dir;
        fullScreenWidget w;
        open(w, m_background);
        QSignalSpy finished(&w, &fullScreenWidget::finishPixmap);
        play(&w, "drag 100 100 300 250; drag 299 249 350 280");
        const QRect expected(100, 100, 250, 180);

        // Scheduled before the menu is used, because the chosen entry opens a dialog that blocks
        // until it is answered. The empty name means cancel.
        answerSaveDialog(QString());
        QCOMPARE(runMenu(w, QPoint(150, 150), QStringLiteral("保存截图")),
                 QStringList{QStringLiteral("保存截图")});
        QCOMPARE(finished.count(), 0);
        QVERIFY(w.isVisible());
        w.repaint();

        const QString file = dir.filePath("shot.png");
        answerSaveDialog(file);
        // Calls the saving directly, without the menu, and must still find the selection that
        // survived the cancelled dialog.
        w.savePixmap();
        QCOMPARE(finished.count(), 1);
        // A saved picture goes to the file only; the signal carries a null pixmap, as on leaving.
        // PNG is lossless, so the file can be compared pixel by pixel.
        QVERIFY(finished.at(0).at(0).value<QPixmap>().isNull());
        QVERIFY(!w.isVisible());
        QImage saved(file, "PNG");
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), rgb(m_background.copy(expected)));
    }

    // The dimmed picture, the undimmed selection and the size label's place.
    void painting_data()
    {
        // The label stands 20 px above the selection if there is room, so 100 gives 80. At 20 or
        // less it starts at the selection's own top, inside it; 20 is the limit case and does not
        // give 0.
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("labelTop");
        QTest::newRow("room above") << 100 << 80;
        QTest::newRow("label at the top") << 10 << 10;
        QTest::newRow("top at 20") << 20 << 20;
    }

    void painting()
    {
        QFETCH(int, top);
        QFETCH(int, labelTop);
        // On an even grey the brightness of a single pixel tells which layers lie over it.
        QPixmap grey(m_screen);
        grey.fill(QColor(200, 200, 200));
        fullScreenWidget w;
        open(w, grey);
        play(&w, QString("drag 100 %1 400 %2").arg(top).arg(top + 200));
        const QImage shown = w.grab().toImage();
        auto level = [&](int x, int y) { return qRed(shown.pixel(x, y)); };
        // Blending rounds, so levels may be off by up to 3.
        auto near = [](int value, int expected) { return qAbs(value - expected) <= 3; };

        // Outside, 155 of 255 parts of the brightness remain: 200 becomes 121.
        QVERIFY2(near(level(600, 400), 200 * 155 / 255), "outside is dimmed");
        QVERIFY2(near(level(300, top + 100), 200), "the selection is not dimmed");
        // One pixel right of the label's left edge lies in the label text's leading blank.
        const int labelRow = labelTop + 10;
        // The label box darkens whatever is below it. Above the selection that is the dimmed
        // picture, 121 down to 26; inside it is the bright one, 200 down to 43.
        const int under = labelRow >= top ? 200 : 200 * 155 / 255;
        QVERIFY2(near(level(101, labelRow), under * 55 / 255), "label box");
        // Just inside the top edge the picture is bright when the label is above. When the label
        // is inside, row top+25 must be clear of it again.
        if (labelTop < top)
            QVERIFY(near(level(101, top + 10), 200));
        else
            QVERIFY(near(level(101, top + 25), 200));
        // The selection's corner is at (400, top+200); a pixel 2 px beyond it already belongs to
        // the blue handle.
        QCOMPARE(shown.pixel(402, top + 202), qRgb(0, 0, 255));  // handle 5
    }
};

QTEST_MAIN(TestScreenCapture)
#include "tst_screencapture.moc"
