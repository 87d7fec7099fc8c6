/*
 * Checks the capture widget against the real screen of an X server, from grabbing through
 * selecting to sending. A plain window of one known colour stands on the screen, so its place in
 * the grab, on the overlay and in the sent picture can be told by colour. The grab is taken before
 * the overlay is shown, and the window is hidden in between. What has to reach the screen first is
 * polled for, since being exposed does not mean the pixels are there yet.
 */
#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include "fullScreenWidget.h"

namespace {

const QColor kColour(200, 40, 90);
const QRect kWindow(100, 120, 300, 200);

void sendMouse(QWidget* w, QEvent::Type type, const QPoint& pos)
{
    QMouseEvent event(
        type, pos, w->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Compares colour only and ignores alpha. The bounds are inclusive, as QRect's right and bottom
// are, and the rectangle must lie within the image.
bool allPixels(const QImage& image, const QRect& rect, QRgb colour)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if ((image.pixel(x, y) & 0xffffff) != (colour & 0xffffff))
                return false;
        }
    }
    return true;
}

}  // namespace

// The real screen of an X server: a window of a known colour is grabbed,
// selected and sent.
class TestScreenCaptureX11 : public QObject
{
    Q_OBJECT
private slots:
    void captureTheScreen()
    {
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        // Without frame and window manager the window stays exactly where kWindow puts it, which
        // the pixel checks rely on.
        QWidget window(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        QPalette palette;
        palette.setColor(QPalette::Window, kColour);
        window.setPalette(palette);
        window.setAutoFillBackground(true);
        window.setGeometry(kWindow);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, 30000));

        fullScreenWidget capture;
        QPixmap grab;
        // The comma expression takes a fresh grab on each try until the window has been drawn.
        QTRY_VERIFY_WITH_TIMEOUT(
            (grab = capture.grabFullScreen(), allPixels(grab.toImage(), kWindow, kColour.rgb())),
            30000);
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        QCOMPARE(grab.size(), screen);
        // A spot outside the window must differ, or a screen filled with the colour would pass
        // too.
        QVERIFY(!allPixels(grab.toImage(), QRect(10, 10, 20, 20), kColour.rgb()));
        // From here on the colour can only come from the overlay's picture.
        window.hide();

        capture.show();
        QVERIFY(QTest::qWaitForWindowExposed(&capture, 30000));
        capture.loadBackgroundPixmap(grab);
        QSignalSpy finished(&capture, &fullScreenWidget::finishPixmap);
        const QRect selection(80, 100, 200, 150);
        sendMouse(&capture, QEvent::MouseButtonPress, selection.topLeft());
        sendMouse(&capture, QEvent::MouseMove, selection.center());
        // The release point is exclusive, so it is the corner plus the full size, (280,250), and
        // not bottomRight().
        sendMouse(&capture, QEvent::MouseButtonRelease,
                  selection.topLeft() + QPoint(selection.width(), selection.height()));

        // The overlay is on the screen now: dimmed outside, the picture inside.
        QImage shown;
        // The dimming leaves 155 of 255 parts of each channel: (200,40,90) becomes (121,24,54).
        const QColor dimmed(kColour.red() * 155 / 255, kColour.green() * 155 / 255,
                            kColour.blue() * 155 / 255);
        auto close = [](QRgb a, const QColor& b) {
            return qAbs(qRed(a) - b.red()) <= 3 && qAbs(qGreen(a) - b.green()) <= 3 &&
                   qAbs(qBlue(a) - b.blue()) <= 3;
        };
        // (350,300) is in the window but outside the selection, so it shows the colour dimmed;
        // (200,200) below is in both.
        QTRY_VERIFY_WITH_TIMEOUT((shown = QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
                                  close(shown.pixel(350, 300), dimmed)),
                                 30000);
        QVERIFY(close(shown.pixel(200, 200), kColour));

        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(&capture, &dbl);
        QCOMPARE(finished.count(), 1);
        const QImage sent = finished.at(0).at(0).value<QPixmap>().toImage();
        QCOMPARE(sent.size(), selection.size());
        // The window's part of the selection holds its pixels, the rest the screen's.
        const QRect inWindow = kWindow.intersected(selection).translated(-selection.topLeft());
        QVERIFY(allPixels(sent, inWindow, kColour.rgb()));
        QCOMPARE(sent.pixel(0, 0), grab.toImage().pixel(selection.topLeft()));
        QVERIFY(!capture.isVisible());
    }
};

QTEST_MAIN(TestScreenCaptureX11)
#include "tst_screencapture_x11.moc"
