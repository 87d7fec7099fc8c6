import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import "qrc:/qml/MainApp.js" as APP

// Dragging and shaking of the window base.
TestCase {
    id: testCase
    name: "WindowBase"
    when: windowShown

    // Stands in for the window manager: its closeAllWindow() is the sign-out's.
    QtObject {
        id: manager
        signal closeAllWindow()
    }
    property QtObject tagged: null
    property QtObject kept: null

    // Frameless, as the program's windows are, so the platform adds no frame.
    function makeWindow(properties) {
        properties.noBorder = true;
        var component = Qt.createComponent("qrc:/qml/utility/VWindow.qml");
        compare(component.status, Component.Ready, component.errorString());
        var window = component.createObject(null, properties);
        verify(window);
        window.show();
        tryVerify(function () { return window.visible; });
        return window;
    }

    function test_dragFollowsCursor() {
        var window = makeWindow({ "width": 300, "height": 200 });
        window.x = 100;
        window.y = 80;
        window.cursorPos = Qt.point(150, 120);
        mousePress(window.moveArea, 50, 40);
        window.cursorPos = Qt.point(180, 170);
        mouseMove(window.moveArea, 80, 90);
        compare(window.x, 130);
        compare(window.y, 130);
        window.cursorPos = Qt.point(140, 100);
        mouseMove(window.moveArea, 40, 20);
        compare(window.x, 90);
        compare(window.y, 60);
        mouseRelease(window.moveArea, 40, 20);
        window.deleteWindow();
    }

    function test_dragRestoresMaximisedUnderCursor() {
        var window = makeWindow({ "width": 300, "height": 200 });
        window.showMaximized();
        tryCompare(window, "visibility", Window.Maximized);
        var screen = window.screenRect;
        window.cursorPos = Qt.point(screen.x + 20, screen.y + 10);
        mousePress(window.moveArea, 20, 10);
        window.cursorPos = Qt.point(screen.x + 400, screen.y + 300);
        mouseMove(window.moveArea, 400, 300);
        tryCompare(window, "visibility", Window.Windowed);
        // Centred on the cursor, inside the screen.
        compare(window.x, screen.x + 400 - window.width / 2);
        compare(window.y, screen.y + 300 - window.height / 2);
        // The drag goes on from there.
        window.cursorPos = Qt.point(screen.x + 410, screen.y + 305);
        mouseMove(window.moveArea, 410, 305);
        compare(window.x, screen.x + 410 - window.width / 2);
        compare(window.y, screen.y + 305 - window.height / 2);
        mouseRelease(window.moveArea, 410, 305);
        window.deleteWindow();
    }

    function test_dragNearEdgeKeepsMaximisedWindowOnScreen() {
        var window = makeWindow({ "width": 300, "height": 200 });
        window.showMaximized();
        tryCompare(window, "visibility", Window.Maximized);
        var screen = window.screenRect;
        window.cursorPos = Qt.point(screen.x + 5, screen.y + 5);
        mousePress(window.moveArea, 5, 5);
        window.cursorPos = Qt.point(screen.x + 6, screen.y + 6);
        mouseMove(window.moveArea, 6, 6);
        compare(window.x, screen.x);
        compare(window.y, screen.y);
        mouseRelease(window.moveArea, 6, 6);
        window.deleteWindow();
    }

    function test_notRemovableStays() {
        var window = makeWindow({ "width": 300, "height": 200, "removable": false });
        window.x = 100;
        window.y = 80;
        window.cursorPos = Qt.point(150, 120);
        mousePress(window.moveArea, 50, 40);
        window.cursorPos = Qt.point(180, 170);
        mouseMove(window.moveArea, 80, 90);
        compare(window.x, 100);
        compare(window.y, 80);
        window.deleteWindow();
    }

    function test_shakeEndsWhereItStarted() {
        var window = makeWindow({ "width": 300, "height": 200, "windowShakeInterval": 160 });
        window.x = 200;
        window.y = 150;
        window.windowShake();
        verify(window._shakeStep > 0);
        tryCompare(window, "_shakeStep", 0, 15000);
        compare(window.x, 200);
        compare(window.y, 150);
        window.deleteWindow();
    }

    function test_centredWhenCreated() {
        var window = makeWindow({ "width": 300, "height": 200 });
        compare(window.actualX, Math.floor(Screen.width / 2 - window.actualWidth / 2));
        compare(window.actualY, Math.floor(Screen.height / 2 - window.actualHeight / 2));
        window.deleteWindow();
    }

    // A window that asks for it goes with the manager's windows at sign-out; others stay.
    function test_signOutClosesWindowsThatAskForIt() {
        APP.mMainApp = manager;
        tagged = makeWindow({ "width": 120, "height": 80, "closesAtSignOut": true });
        kept = makeWindow({ "width": 120, "height": 80 });
        manager.closeAllWindow();
        tryCompare(testCase, "tagged", null);
        verify(kept);
        kept.deleteWindow();
        APP.mMainApp = null;
    }

    // The windows opened outside the manager that show the account's things ask for it.
    function test_accountWindowsCloseAtSignOut_data() {
        return [
            "qrc:/qml/iteminfo/FrmForwardInfo.qml",
            "qrc:/qml/iteminfo/userinfo/DlgModifyPassword.qml",
            "qrc:/qml/iteminfo/friendinfo/DlgRemarkInfo.qml",
            "qrc:/qml/iteminfo/projectinfo/DlgModifyProjectState.qml",
            "qrc:/qml/iteminfo/FrmSelectCompany.qml",
            "qrc:/qml/utility/DlgMessageBox.qml"
        ].map(function (url) { return { tag: url.split("/").pop(), url: url }; });
    }
    function test_accountWindowsCloseAtSignOut(data) {
        var component = Qt.createComponent(data.url);
        compare(component.status, Component.Ready, component.errorString());
        var window = component.createObject(null, { "visible": false });
        verify(window);
        compare(window.closesAtSignOut, true);
        window.deleteWindow();
    }
}
