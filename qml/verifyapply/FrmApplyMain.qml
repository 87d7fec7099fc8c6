import QtQuick 2.15
import "../utility"
import "../MainApp.js" as APP

// "验证消息": friend requests and project requests with their answers.
VWindow {
    id: window
    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property alias applyContent: content

    width: 610
    height: 510
    visible: true
    noBorder: true
    fixedSize: true
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "transparent"
    windowTitle: "验证消息"

    function setActivePage(peerType) { content.setActivePage(peerType); }
    function refreshApplys(peerType) { content.refreshApplys(peerType); }

    function close() {
        APP.closeApplyMain();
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
        text: "验证消息"
        color: "transparent"
        closeMouseArea.onClicked: window.close()
        minimizeMouseArea.onClicked: window.showMinimized()
    }

    FocusScope {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: titleBar.bottom
        anchors.bottom: parent.bottom
        anchors.margins: 8
        focus: true
        Keys.onEscapePressed: window.close()
        Rectangle {
            anchors.fill: parent
            color: "#F5F9FD"
            FrmApplyContent {
                id: content
                anchors.fill: parent
                mService: window.mService
            }
        }
    }
}
