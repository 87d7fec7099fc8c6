/*
 * Tests a QML window class: finding the resize edge under a point, docking, logical against actual
 * width, closing, cursors, icon, flags and the teardown of pages. Most tests set up a window,
 * attach spies and then count signals, because when a change is not reported matters as much as
 * when it is. Calls qualified with QQuickWindow stand for the window system, as they go past the
 * class's own setters. The last test builds pages from QML text and watches the engine's warnings
 * while they are deleted.
 */
#include <QCloseEvent>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtTest>

#include "VWindow.h"

class TestWindow : public QObject
{
    Q_OBJECT
private slots:
    void hitTest_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("area");
        // Native rectangle L=100, T=50, R=500, B=350 (right and bottom exclusive).
        QTest::newRow("3 px outside left, 5 px above bottom")
            << QPoint(97, 345) << int(VWindow::HitBottomLeft);
        // (105,344) is beyond the 4 px of both side bands, which end at x=103 and start at y=346.
        // A corner thus takes a larger area than the bands and is tested before them.
        QTest::newRow("bottom-left corner reaches 6 px in")
            << QPoint(105, 344) << int(VWindow::HitBottomLeft);
        QTest::newRow("bottom-left outer limit") << QPoint(96, 353) << int(VWindow::HitBottomLeft);
        // Again only the corner area applies, since the right band does not start before 496.
        QTest::newRow("bottom-right") << QPoint(494, 349) << int(VWindow::HitBottomRight);
        QTest::newRow("top-left") << QPoint(100, 50) << int(VWindow::HitTopLeft);
        QTest::newRow("top-right") << QPoint(503, 46) << int(VWindow::HitTopRight);
        // A side band runs from 4 px outside to 4 px inside: on the left columns 96 to 103, on the
        // right 496 to 503.
        QTest::newRow("left band") << QPoint(103, 200) << int(VWindow::HitLeft);
        QTest::newRow("left band ends 4 px in") << QPoint(104, 200) << int(VWindow::HitNone);
        QTest::newRow("left band starts 4 px out") << QPoint(96, 200) << int(VWindow::HitLeft);
        QTest::newRow("5 px outside left") << QPoint(95, 200) << int(VWindow::HitNone);
        QTest::newRow("right band") << QPoint(496, 200) << int(VWindow::HitRight);
        QTest::newRow("right exclusive edge + 3") << QPoint(503, 200) << int(VWindow::HitRight);
        QTest::newRow("right band outer limit") << QPoint(504, 200) << int(VWindow::HitNone);
        QTest::newRow("bottom band") << QPoint(300, 346) << int(VWindow::HitBottom);
        QTest::newRow("top band") << QPoint(300, 53) << int(VWindow::HitTop);
        QTest::newRow("top band ends 4 px in") << QPoint(300, 54) << int(VWindow::HitNone);
        QTest::newRow("inside") << QPoint(300, 200) << int(VWindow::HitNone);
        QTest::newRow("far away") << QPoint(0, 0) << int(VWindow::HitNone);
    }
    void hitTest()
    {
        QFETCH(QPoint, point);
        QFETCH(int, area);
        // Width 400 and height 300 give the exclusive edges 500 and 350 used in the table; QRect's
        // own right() would say 499.
        QCOMPARE(int(VWindow::hitTest(QRect(100, 50, 400, 300), point)), area);
    }

    void edges()
    {
        QCOMPARE(VWindow::edgesOf(VWindow::HitBottomLeft), Qt::BottomEdge | Qt::LeftEdge);
        // The cast gives both sides of the comparison the same flags type.
        QCOMPARE(VWindow::edgesOf(VWindow::HitTop), Qt::Edges(Qt::TopEdge));
        QCOMPARE(VWindow::edgesOf(VWindow::HitNone), Qt::Edges());
    }

    void docking_data()
    {
        QTest::addColumn<bool>("topHintBefore");
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<bool>("topHintAfter");
        QTest::addColumn<int>("topHintSignals");
        using W = VWindow;
        // Docking at an edge puts the window on top. The signal count shows whether the hint
        // really changed on the way, not just how it ended.
        QTest::newRow("dock left sets top") << false << QList<int>{W::BerthLeft} << true << 1;
        // Leaving the edge takes back the hint that docking had set: on, then off, two signals.
        QTest::newRow("dock then prepare restores")
            << false << QList<int>{W::BerthLeft, W::BerthPrepare} << false << 2;
        QTest::newRow("dock then centre keeps top")
            << false << QList<int>{W::BerthLeft, W::StopCenter} << true << 1;
        // A window that was on top before docking keeps the hint afterwards, so nothing changes
        // and no signal is sent.
        QTest::newRow("already top stays")
            << true << QList<int>{W::BerthTop, W::BerthPrepare} << true << 0;
        QTest::newRow("prepare from centre keeps")
            << false << QList<int>{W::BerthPrepare} << false << 0;
        // The earlier state is remembered anew for each docking: on, off, on, off makes four
        // signals.
        QTest::newRow("right, prepare, top, prepare")
            << false << QList<int>{W::BerthRight, W::BerthPrepare, W::BerthTop, W::BerthPrepare}
            << false << 4;
    }
    void docking()
    {
        QFETCH(bool, topHintBefore);
        QFETCH(QList<int>, steps);
        QFETCH(bool, topHintAfter);
        QFETCH(int, topHintSignals);
        VWindow w;
        // Set before the spies are attached, so it is not counted.
        w.setTopHint(topHintBefore);
        QSignalSpy top(&w, &VWindow::topHintChanged);
        QSignalSpy status(&w, &VWindow::windowStatusChanged);
        for (int s : steps)
            w.setWindowStatus(VWindow::WindowStatus(s));
        QCOMPARE(w.topHint(), topHintAfter);
        // The property and the real window flag must not drift apart.
        QCOMPARE(bool(w.flags() & Qt::WindowStaysOnTopHint), topHintAfter);
        QCOMPARE(top.count(), topHintSignals);
        QCOMPARE(status.count(), steps.size());
        QCOMPARE(int(w.windowStatus()), steps.last());
        // Setting the current status again must not be reported.
        w.setWindowStatus(VWindow::WindowStatus(steps.last()));
        QCOMPARE(status.count(), steps.size());
    }

    void logicalWidthLimits()
    {
        VWindow w;
        w.setMinimumWidth(100);
        w.setMaximumWidth(800);
        w.setWidth(300);
        QCOMPARE(w.width(), 300);
        QCOMPARE(w.contentItem()->width(), 300.0);
        QSignalSpy changed(&w, &VWindow::widthChanged);
        // Widths outside 100 to 800 are refused, not pulled to the limit: 900 and 50 both leave
        // 300, so the third call changes nothing either.
        w.setWidth(900);
        w.setWidth(50);
        w.setWidth(300);
        QCOMPARE(changed.count(), 0);
        // Zero is refused with a message, which has to be announced to the test before the call.
        QTest::ignoreMessage(QtDebugMsg, "VWindow::setWidth width is invalid 0");
        w.setWidth(0);
        QCOMPARE(w.width(), 300);
        // Raising the minimum above the logical width grows it.
        w.setMinimumWidth(400);
        QCOMPARE(w.width(), 400);
        QCOMPARE(changed.count(), 1);
    }

    // Our own resize is not reported back; a system resize of a shown window is.
    void ownResizeEchoIsSwallowed()
    {
        VWindow w;
        w.setWidth(300);
        // Goes past the class's own setter and sizes the real window, so that logical and real
        // width both start at 300.
        w.QQuickWindow::setWidth(300);
        // Width changes are reported only for a window marked as shown, so this comes before the
        // spy.
        w.setWindowShowed();
        QSignalSpy actual(&w, &VWindow::actualWidthChanged);
        // The class resizes the window itself here and must recognise the change that comes back
        // as its own.
        w.setActualWidth(420);
        QCOMPARE(w.actualWidth(), 420);
        QCOMPARE(actual.count(), 0);
        w.QQuickWindow::setWidth(500);  // as the window system does
        QCOMPARE(actual.count(), 1);
        QCOMPARE(actual.first().first().toInt(), 500);
        // A width this small is taken as the minimised window and is not passed on.
        w.QQuickWindow::setWidth(160);  // minimised
        QCOMPARE(actual.count(), 1);

        // A fixed-size window reports only growth beyond its logical width.
        w.setFixedSize(true);
        // The logical width is still 300: 200 is below it and stays silent, while 350 is above it
        // and is reported.
        w.QQuickWindow::setWidth(200);
        QCOMPARE(actual.count(), 1);
        w.QQuickWindow::setWidth(350);
        QCOMPARE(actual.count(), 2);
    }

    void systemCloseGoesToQml()
    {
        VWindow w;
        w.resize(200, 100);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, 30000));
        QSignalSpy wmclose(&w, &VWindow::wmclose);
        QSignalSpy closeing(&w, &VWindow::closeing);
        QCloseEvent request;
        // A close request from the system is refused and only passed on as a signal, so the window
        // stays open until the application decides.
        QCoreApplication::sendEvent(&w, &request);
        QCOMPARE(wmclose.count(), 1);
        QVERIFY(!request.isAccepted());
        QVERIFY(w.isVisible());
        QCOMPARE(closeing.count(), 0);

        // A close from the program itself does go through, and must not be reported as a system
        // request again.
        w.close();
        QCOMPARE(closeing.count(), 1);
        QCOMPARE(wmclose.count(), 1);
        QVERIFY(!w.isVisible());
    }

    void edgeCursors_data()
    {
        QTest::addColumn<QPoint>("local");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<int>("shape");
        // Points are relative to the window of 400x300: x=2 is in the left band and y=297 is 3 px
        // above the lower edge.
        QTest::newRow("left band") << QPoint(2, 150) << false << int(Qt::SizeHorCursor);
        QTest::newRow("bottom band") << QPoint(200, 297) << false << int(Qt::SizeVerCursor);
        QTest::newRow("bottom-right corner")
            << QPoint(396, 296) << false << int(Qt::SizeFDiagCursor);
        QTest::newRow("top-right corner") << QPoint(396, 2) << false << int(Qt::SizeBDiagCursor);
        QTest::newRow("inside") << QPoint(200, 150) << false << int(Qt::ArrowCursor);
        // A window of fixed size cannot be dragged larger, so even the edge keeps the arrow.
        QTest::newRow("fixed size") << QPoint(2, 150) << true << int(Qt::ArrowCursor);
    }
    void edgeCursors()
    {
        QFETCH(QPoint, local);
        QFETCH(bool, fixed);
        QFETCH(int, shape);
        VWindow w;
        // Border and size mode are set before the window is shown, so it is already frameless when
        // the pointer arrives.
        w.setNoBorder(true);
        w.setFixedSize(fixed);
        w.setGeometry(100, 100, 400, 300);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, 30000));
        QTest::mouseMove(&w, local);
        QCOMPARE(int(w.cursor().shape()), shape);
        // Moving back inside must restore the arrow, or the resize cursor would stay on over the
        // content.
        QTest::mouseMove(&w, QPoint(200, 150));
        QCOMPARE(int(w.cursor().shape()), int(Qt::ArrowCursor));
    }

    void windowIcon()
    {
        VWindow w;
        QSignalSpy changed(&w, &VWindow::windowIconChanged);
        // An icon that is not a local file is refused at once: no signal, and the property stays
        // empty.
        w.setWindowIcon(QUrl("https://127.0.0.1/icon.png"));
        QCOMPARE(changed.count(), 0);
        QVERIFY(w.windowIcon().isEmpty());
        QTemporaryDir dir;
        const QString file = dir.filePath("icon.png");
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(file));
        w.setWindowIcon(QUrl::fromLocalFile(file));
        QCOMPARE(changed.count(), 1);
        QVERIFY(!w.icon().isNull());
    }

    void pagesGoBeforeTheirHolder_data();
    void pagesGoBeforeTheirHolder();

    void flags()
    {
        VWindow w;
        w.setNoBorder(true);
        QVERIFY(w.flags() & Qt::FramelessWindowHint);
        // Turning the frame off or on must leave the other flags alone, here the minimise button.
        QVERIFY(w.flags() & Qt::WindowMinimizeButtonHint);
        w.setNoBorder(false);
        QVERIFY(!(w.flags() & Qt::FramelessWindowHint));
        QVERIFY(w.flags() & Qt::WindowMinimizeButtonHint);
        w.setTopHint(true);
        QVERIFY(w.flags() & Qt::WindowStaysOnTopHint);
        w.setTopHint(false);
        QVERIFY(!(w.flags() & Qt::WindowStaysOnTopHint));
    }
};

void TestWindow::pagesGoBeforeTheirHolder_data()
{
    QTest::addColumn<bool>("wholeWindow");
    QTest::newRow("window deleted") << true;
    QTest::newRow("page deleted by its window") << false;
}

// A window of pages made at run time in the engine's context, as the window
// manager makes them: a page in an item of the window, a page in that page,
// and a loader showing a component from outside. The window or the outer
// page deleted, no binding of a page runs while its items are taken apart.
void TestWindow::pagesGoBeforeTheirHolder()
{
    QFETCH(bool, wholeWindow);
    // Makes the class known to the engine under the module name that the QML text below imports.
    qmlRegisterType<VWindow>("Tolvane.Test", 1, 0, "VWindow");
    QQmlEngine engine;
    QStringList warnings;
    // A binding that runs on items already taken apart reads a null parent and causes a warning
    // here, so an empty list is the proof the test looks for.
    connect(&engine, &QQmlEngine::warnings, this, [&warnings](const QList<QQmlError>& errors) {
        for (const QQmlError& e : errors)
            warnings << e.toString();
    });
    QQmlComponent windowComponent(&engine);
    windowComponent.setData("import QtQuick 2.15\nimport Tolvane.Test 1.0\n"
                            "VWindow { width: 200; height: 100\n"
                            "  Item { objectName: 'host'; anchors.fill: parent }\n"
                            "  Loader { objectName: 'loader'; anchors.fill: parent } }",
                            QUrl(QStringLiteral("qrc:/test/Window.qml")));
    QQmlComponent pageComponent(&engine);
    // The page is full of bindings to its parent and a sibling, anchors as well as parent.width,
    // so that a wrong order of deletion would show.
    pageComponent.setData("import QtQuick 2.15\n"
                          "Rectangle { width: 100; height: 50\n"
                          "  Item { id: a; anchors.centerIn: parent; width: 10; height: 10 }\n"
                          "  Item { objectName: 'inner'; anchors.top: a.bottom\n"
                          "         anchors.left: parent.left; anchors.right: parent.right }\n"
                          "  Text { anchors.bottom: parent.bottom; text: parent.width } }",
                          QUrl(QStringLiteral("qrc:/test/Page.qml")));
    // QPointer turns null when its object is deleted, which is how the end of the window and both
    // pages is seen below.
    QPointer<VWindow> window = qobject_cast<VWindow*>(windowComponent.create());
    QVERIFY2(window, qPrintable(windowComponent.errorString()));
    const auto makePage = [&](QQuickItem* parent) {
        QObject* made = pageComponent.create(engine.rootContext());
        auto* page = qobject_cast<QQuickItem*>(made);
        // Two parents are needed: the QObject parent owns the page, the item parent makes it part
        // of the scene.
        made->setParent(parent);
        page->setParentItem(parent);
        return page;
    };
    QPointer<QQuickItem> outer = makePage(window->findChild<QQuickItem*>(QStringLiteral("host")));
    QPointer<QQuickItem> inner = makePage(outer->findChild<QQuickItem*>(QStringLiteral("inner")));
    QObject* loader = window->findChild<QObject*>(QStringLiteral("loader"));
    // The loader makes its own page from the same component, so a third way of holding a page is
    // covered.
    QVERIFY(loader->setProperty("sourceComponent", QVariant::fromValue(&pageComponent)));
    QVERIFY(loader->property("item").value<QObject*>());
    // A clean start: a warning from building the pages would otherwise be taken for one from
    // deleting them.
    QVERIFY(warnings.isEmpty());

    if (wholeWindow)
        window->deleteWindow();
    else
        window->deletePage(outer);
    // Objects given to deleteLater go only when their events are handled. No event loop runs here,
    // so those events are sent now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!outer && !inner);
    // Deleting only the outer page must leave its window alive.
    QCOMPARE(!window, wholeWindow);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    // Removes the window that survives in the page case, while the engine still exists. In the
    // other case the pointer is null and this does nothing.
    delete window;
}

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
