import QtQuick 2.15
import QtQuick.Window 2.15
import VWindow 1.0
import "../CloudApp.js" as CLOUD
import "../../rs/VConstant.js" as VC
import "VCloudRules.js" as Rules
import "../../utility"

// The cloud main window: frameless and movable, title bar over the content.
VWindow {
    id: window
    property var mService: KOBUService
    property var mCloudSystem: VCLOUDSYS
    property int mVisibility: Window.Windowed
    property alias head: head
    property alias cloudContent: content

    width: Rules.DEFAULT_WIDTH
    height: Rules.DEFAULT_HEIGHT
    minimumWidth: Rules.MINIMUM_WIDTH
    minimumHeight: Rules.MINIMUM_HEIGHT
    maximumWidth: Screen.desktopAvailableWidth
    maximumHeight: Screen.desktopAvailableHeight
    noBorder: true
    fixedSize: false
    centered: false
    windowGlow: false
    windowTitle: "Kesto资料管理"
    color: "transparent"
    visible: false
    moveAreaDoubleClick: function (mouse) { window.toggleMaximized(); }

    Component.onCompleted: restoreGeometry()

    onVisibilityChanged: {
        if (visibility === Window.Maximized || visibility === Window.Windowed)
            mVisibility = visibility;
    }

    function _stored(key) {
        if (!mService || !mService.value)
            return undefined;
        return mService.value(key, undefined);
    }

    function restoreGeometry() {
        var visibility = Number(_stored(VC.MARKCLOUDMAINWINDOWVISIBILITY));
        var geometry = Rules.openGeometry({
            "width": _stored(VC.MARKCLOUDMAINWINDOWWIDTH),
            "height": _stored(VC.MARKCLOUDMAINWINDOWHEIGHT),
            "x": _stored(VC.MARKCLOUDMAINWINDOWACTIALX),
            "y": _stored(VC.MARKCLOUDMAINWINDOWACTIALY)
        }, Screen.desktopAvailableWidth, Screen.desktopAvailableHeight);
        width = geometry.width;
        height = geometry.height;
        actualX = geometry.x;
        actualY = geometry.y;
        mVisibility = visibility === Window.Maximized ? Window.Maximized : Window.Windowed;
    }

    function toggleMaximized() {
        if (visibility === Window.Maximized)
            showNormal();
        else
            showMaximized();
    }

    // Locates the root for the project ("" for the whole drive).
    function setup(projectId) {
        CLOUD.setCurrentProjectFileMode(VC.PROJECTFILEMODE_CLOUD);
        content.setup(projectId);
    }

    // The close button: running requests end, then the manager closes the window.
    function closeByButton() {
        if (mCloudSystem && mCloudSystem.abort)
            mCloudSystem.abort();
        CLOUD.closeCloudMainWindow();
    }

    Rectangle {
        anchors.fill: parent
        color: "#FFFFFF"
        border.color: "#19578B"

        VCloudHead {
            id: head
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 1
            mWindow: window
            onCloseClicked: window.closeByButton()
        }

        VCloudContent {
            id: content
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: head.bottom
            anchors.bottom: parent.bottom
            anchors.margins: 1
            anchors.topMargin: 0
            mFileMode: VC.PROJECTFILEMODE_CLOUD
        }
    }
}
