import QtQuick 2.15
import "../utility"
import "../rs/VConstant.js" as VC
import "newgroup"
import "forwardinfo"
import "forwardinfo/VForwardRules.js" as RULES

// Forwards a shared card or a received file to other people.
VWindow {
    id: window
    closesAtSignOut: true
    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property var mUser: typeof KOBUUser !== "undefined" ? KOBUUser : null
    property var mApp: typeof KOBU !== "undefined" ? KOBU : null
    property var mJson: null
    property string mOrigMessageImage: ""
    property bool mCanSelectGroupOnClick: true
    property bool mIsTransFile: false
    property string mLocalPath: ""
    property alias searchPeer: searchPeer
    property alias card: card
    property alias members: members
    property alias okButton: okButton
    property alias cancelButton: cancelButton
    signal sendWebShare(var shareData, var users)
    signal transFile(var user, var localpath)

    width: 610
    height: 510
    visible: true
    noBorder: true
    fixedSize: true
    noNotifyIcon: true
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "transparent"
    windowTitle: "转发"

    function confirm() {
        var users = members.recipients();
        if (mIsTransFile)
            transFile(users, mLocalPath);
        else
            sendWebShare(RULES.outgoingShare(mJson, mOrigMessageImage), users);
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
        text: "转发"
        color: "transparent"
        closeMouseArea.onClicked: window.deleteWindow()
        minimizeMouseArea.onClicked: window.showMinimized()
    }

    FocusScope {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: titleBar.bottom
        anchors.topMargin: 8
        anchors.bottom: parent.bottom
        focus: true
        Keys.onEscapePressed: window.deleteWindow()

        FrmSearchPeer {
            id: searchPeer
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.top: parent.top
            anchors.bottom: buttons.top
            anchors.bottomMargin: 12
            width: 300
            mService: window.mService
            mUser: window.mUser
            mCanSelectGroupOnClick: window.mCanSelectGroupOnClick
            onDetailLeftClick: members.add(peer)
            Keys.onEscapePressed: window.deleteWindow()
        }
        FrmForwardContent {
            id: card
            anchors.left: searchPeer.right
            anchors.leftMargin: 12
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.top: parent.top
            mService: window.mService
            mApp: window.mApp
            mJson: window.mJson
            mIsTransFile: window.mIsTransFile
            mLocalPath: window.mLocalPath
        }
        FrmForwardMemebers {
            id: members
            anchors.left: card.left
            anchors.right: card.right
            anchors.top: card.bottom
            anchors.topMargin: 8
            anchors.bottom: buttons.top
            anchors.bottomMargin: 12
            mUser: window.mUser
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
                id: okButton
                text: "确定"
                onClicked: window.confirm()
            }
            VButton {
                id: cancelButton
                text: "取消"
                onClicked: window.deleteWindow()
            }
        }
    }
}
