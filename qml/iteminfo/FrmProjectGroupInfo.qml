import QtQuick 2.15
import "../utility"
import "../rs/VConstant.js" as VC
import "../MainApp.js" as APP
import "projectinfo"

// The information window of a project group: its name, project and members.
VWindow {
    id: window
    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property var mUser: typeof KOBUUser !== "undefined" ? KOBUUser : null
    property string mPeerId: ""
    property var group: mService && mPeerId.length > 0 ? mService.getProjectGroup(mPeerId, false) : null

    width: 420
    height: 460
    visible: true
    noBorder: true
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "transparent"
    windowTitle: group ? group.name : "项目群"

    function close() {
        APP.closeProjectGroupInfo(group);
        window.deleteWindow();
    }

    Connections {
        target: window.mService
        ignoreUnknownSignals: true
        function onProjectGroupLoaded(projectId) {
            if (!window.mService.getProjectGroup(window.mPeerId, false))
                window.close();
        }
    }

    VWindowMainRectangle {
        anchors.fill: parent
    }

    VTitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        text: window.group ? window.group.name : "项目群"
        color: "transparent"
        closeMouseArea.onClicked: window.close()
        minimizeMouseArea.onClicked: window.showMinimized()
    }

    Rectangle {
        anchors.top: titleBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: buttons.top
        anchors.margins: 12
        color: "white"
        border.color: VC.COLOR_OBJECT_BORDER_2
        Flickable {
            anchors.fill: parent
            anchors.margins: 8
            clip: true
            contentHeight: groupView.height
            VProjectGroup {
                id: groupView
                width: parent.width
                group: window.group
                clickable: false
                offerDissolve: false
                onDissolving: window.close()
            }
        }
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        height: 28
        spacing: 10
        VButton {
            visible: window.group !== null && window.mUser !== null
                     && window.group.getManagerUserId() === window.mUser.id
            text: "解散项目群"
            onClicked: groupView.askDissolve()
        }
        VButton {
            text: "关闭"
            onClicked: window.close()
        }
    }
}
