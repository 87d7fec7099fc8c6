import QtQuick 2.15
import "../../../../utility"
import "../../../../rs/VConstant.js" as VC
import "../../../../MainApp.js" as APP
import "VMessageManageRules.js" as RULES

// "消息管理器": pages through the stored conversation with one peer.
VWindow {
    id: window
    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property string mPeerId: ""
    property int mPeerType: 0
    property bool init: true
    property alias body: body

    width: 700
    height: 550
    visible: true
    noBorder: true
    fixedSize: true
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "transparent"
    windowTitle: "消息管理器"

    // Another room's history in the open window: its tab and its peer. A tab
    // not made yet opens the peer as it loads.
    function showPeer(peerId, peerType) {
        var index = RULES.tabIndex(peerType);
        var list = body.listAt(index);
        init = true;
        mPeerId = String(peerId);
        mPeerType = Number(peerType);
        body.currentIndex = index;
        if (list)
            list.open(true, mPeerId);
    }

    function close() {
        APP.stopPlaySound();
        APP.closeMessageManage();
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
        text: "消息管理器"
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
            FrmMsgManageContent {
                id: body
                anchors.fill: parent
                mService: window.mService
                mWindow: window
                currentIndex: RULES.tabIndex(window.mPeerType)
            }
        }
    }
}
