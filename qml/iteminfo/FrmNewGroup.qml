import QtQuick 2.15
import "../utility"
import "../rs/VConstant.js" as VC
import "../MainApp.js" as APP
import "newgroup"

// Creates a chat group, or maintains the members of an existing one.
VWindow {
    id: window
    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property var mUser: typeof KOBUUser !== "undefined" ? KOBUUser : null
    property var mGroup: null
    property string mWindowTitle: ""
    // Passed by the window manager; the list's rules do not depend on them.
    property bool mCanDeletePeer: true
    property bool mShowProjectGroup: false
    property alias body: content

    width: 600
    height: 500
    visible: true
    noBorder: true
    fixedSize: true
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "transparent"
    windowTitle: mWindowTitle

    // How the window manager forgets the window; null: by its kind below.
    property var mForget: null

    function close() {
        if (mForget)
            mForget();
        else if (mShowProjectGroup)
            APP.closeAddProjectMember();
        else if (mGroup)
            APP.closeManageGroup();
        else
            APP.closeNewGroup();
        window.deleteWindow();
    }

    VWindowMainRectangle {
        anchors.fill: parent
    }

    VTitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        text: window.mWindowTitle
        color: "transparent"
        closeMouseArea.onClicked: window.close()
        minimizeMouseArea.onClicked: window.showMinimized()
    }

    FrmNewGroupContent {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: titleBar.bottom
        anchors.topMargin: 8
        anchors.bottom: parent.bottom
        focus: true
        mService: window.mService
        mUser: window.mUser
        mGroup: window.mGroup
        onFinished: window.close()
    }
}
