import QtQuick 2.15
import QtQuick.Window 2.15
import VWindow 1.0
import "../rs/VConstant.js" as VC
import "../MainApp.js" as APP

// Base of every top-level window: frame, shadow, dragging, docking and shake.
VQuickWindow {
    id: window
    property bool removable: true
    property bool dockableWindow: false
    property bool windowGlow: true
    property var windowGlowItem: glow
    property int windowShakeInterval: 800
    property bool centered: true
    property bool noFrame: false
    property color borderColor: "#19578B"
    // Set by a window made outside the window manager that shows the signed-in
    // account's things: it goes with the manager's others at sign-out.
    property bool closesAtSignOut: false
    property Connections _signOutCloser: Connections {
        target: window.closesAtSignOut ? APP.mMainApp : null
        ignoreUnknownSignals: true
        function onCloseAllWindow() { window.deleteWindow(); }
    }
    property var moveAreaDoubleClick: function (mouse) {}
    readonly property bool glowOn: dwmEnabled && windowGlow && windowGlowItem !== null
    readonly property int glowLeft: glowOn ? windowGlowItem.leftSize : 0
    readonly property int glowTop: glowOn ? windowGlowItem.topSize : 0
    readonly property int glowRight: glowOn ? windowGlowItem.rightSize : 0
    readonly property int glowBottom: glowOn ? windowGlowItem.bottomSize : 0
    property alias moveArea: moveArea
    property alias contentArea: contentArea
    default property alias content: contentArea.data

    // Drag state
    property point _pressWindowPos: Qt.point(0, 0)
    property point _pressCursorPos: Qt.point(0, 0)
    property bool _dragMoved: false
    // Shake state: 4 passes of 4 moves
    property int _shakeStep: 0

    windowTitle: Qt.application.name
    topHint: modality === Qt.ApplicationModal
    actualWidth: width + glowLeft + glowRight
    actualHeight: height + glowTop + glowBottom

    function moveToCenter() {
        actualX = Screen.width / 2 - actualWidth / 2;
        actualY = Screen.height / 2 - actualHeight / 2;
    }

    function showFront() {
        if (!visible)
            return;
        if (visibility === Window.Minimized)
            showNormal();
        requestActivate();
    }

    function myMoveAreaDoubleClick(mouse) {
        moveAreaDoubleClick(mouse);
    }

    // Hiding at a screen edge is not done.
    function berthWindow() {
    }

    // A docked window comes back into view and waits at the edge.
    function showWindow() {
        var target;
        if (windowStatus === VQuickWindow.BerthLeft) {
            berthAnimation.property = "x";
            target = KOBUService.getMinX();
        } else if (windowStatus === VQuickWindow.BerthRight) {
            berthAnimation.property = "x";
            target = Screen.desktopAvailableWidth - width;
        } else if (windowStatus === VQuickWindow.BerthTop) {
            berthAnimation.property = "y";
            target = borderTop;
        } else {
            return;
        }
        berthAnimation.to = target;
        berthAnimation.start();
        windowStatus = VQuickWindow.BerthPrepare;
    }

    function windowShake() {
        if (shakeAnimation.running || _shakeStep !== 0)
            return;
        _shakeNext();
    }

    function _shakeNext() {
        if (_shakeStep >= 16) {
            _shakeStep = 0;
            return;
        }
        var move = _shakeStep % 4;
        if (move === 0)
            showFront();
        var left = move === 0, up = move === 1, right = move === 2;
        shakeAnimation.property = left || right ? "x" : "y";
        var from = left || right ? x : y;
        shakeAnimation.from = from;
        shakeAnimation.to = from + (left || up ? -20 : 20);
        shakeAnimation.duration = windowShakeInterval / 16;
        _shakeStep += 1;
        shakeAnimation.start();
    }

    function _dockOnRelease() {
        if (!dockableWindow || berthAnimation.running || shakeAnimation.running)
            return;
        if (windowStatus !== VQuickWindow.StopCenter && windowStatus !== VQuickWindow.BerthPrepare)
            return;
        var minX = KOBUService.getMinX();
        var desktopWidth = Screen.desktopAvailableWidth;
        if (x <= minX) {
            x = minX;
            windowStatus = VQuickWindow.BerthPrepare;
        } else if (x + width >= desktopWidth) {
            x = desktopWidth - width;
            windowStatus = VQuickWindow.BerthPrepare;
        } else if (y <= borderTop) {
            y = borderTop;
            windowStatus = VQuickWindow.BerthPrepare;
        } else if (windowStatus === VQuickWindow.BerthPrepare) {
            windowStatus = VQuickWindow.StopCenter;
        }
    }

    function _dragTo(cursor) {
        if (!_dragMoved) {
            _dragMoved = true;
            if (visibility === Window.Maximized) {
                // Restore and keep the window under the cursor, inside the screen.
                showNormal();
                var screen = screenRect;
                var nx = cursor.x - width / 2;
                var ny = cursor.y - height / 2;
                nx = Math.max(screen.x, Math.min(nx, screen.width - width));
                ny = Math.max(screen.y, Math.min(ny, screen.height - height));
                x = nx;
                y = ny;
                _pressWindowPos = Qt.point(nx, ny);
                _pressCursorPos = cursor;
                return;
            }
        }
        x = _pressWindowPos.x + cursor.x - _pressCursorPos.x;
        y = _pressWindowPos.y + cursor.y - _pressCursorPos.y;
    }

    onActualWidthChanged: {
        if (!glowOn) {
            width = actualWidth;
            return;
        }
        var screen = screenRect;
        if (actualWidth >= screen.width) {
            width = screen.width;
            setActualWidthNoSign(windowGlowItem.actualWidth);
            x = screen.x;
        } else {
            width = actualWidth - glowLeft - glowRight;
        }
    }
    onActualHeightChanged: {
        if (!glowOn) {
            height = actualHeight;
            return;
        }
        var screen = screenRect;
        if (actualHeight >= screen.height) {
            height = screen.height;
            setActualHeightNoSign(windowGlowItem.actualHeight);
            y = screen.y;
        } else {
            height = actualHeight - glowTop - glowBottom;
        }
    }

    Component.onCompleted: {
        if (centered)
            moveToCenter();
        setWindowShowed();
    }

    Binding {
        target: window.contentItem
        property: "x"
        value: window.glowLeft
    }
    Binding {
        target: window.contentItem
        property: "y"
        value: window.glowTop
    }

    NumberAnimation {
        id: shakeAnimation
        target: window
        easing.type: Easing.OutInElastic
        onStopped: window._shakeNext()
    }

    NumberAnimation {
        id: berthAnimation
        target: window
        duration: 200
    }

    VRectangularGlow {
        id: glow
        width: window.width
        height: window.height
        visible: window.glowOn
    }

    Item {
        id: contentArea
        width: window.width
        height: window.height

        // Free areas drag the window; it lies under every child.
        MouseArea {
            id: moveArea
            z: -1
            anchors.fill: parent
            enabled: window.removable
            onPressed: {
                window._pressWindowPos = Qt.point(window.x, window.y);
                window._pressCursorPos = window.cursorPos;
                window._dragMoved = false;
            }
            onPositionChanged: if (pressed) window._dragTo(window.cursorPos)
            onReleased: window._dockOnRelease()
            onClicked: {
                window.requestActivate();
                contentArea.forceActiveFocus();
            }
            onDoubleClicked: window.myMoveAreaDoubleClick(mouse)
        }
    }

    // The 2-pixel border of windows without composition.
    Rectangle {
        width: window.width
        height: window.height
        color: "transparent"
        border.width: 2
        border.color: window.borderColor
        visible: !window.dwmEnabled && !window.noFrame
    }
}
