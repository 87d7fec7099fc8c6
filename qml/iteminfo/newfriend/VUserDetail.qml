import QtQuick 2.15
import "../../utility"
import "../../rs/VConstant.js" as VC
import "../../MainApp.js" as APP

// A person found on the server: face, name, signature and what the user
// can do with him.
Rectangle {
    id: row
    property var peer: null
    property var mService: null
    property var mUser: null
    readonly property bool isSelf: peer !== null && mUser !== null && String(peer.id) === String(mUser.id)
    // "添加" for a button, otherwise the label shown instead.
    readonly property string entryText: !peer ? "" : isSelf ? "自己"
                                   : mService && mService.isFriend(peer.id) ? "已添加"
                                   : mService && mService.isBlackContact(peer.id) ? "黑名单" : "添加"
    property alias addButton: addButton
    property alias stateLabel: stateLabel
    signal addClicked(var peer)

    height: 50
    color: area.containsMouse ? VC.COLOR_PEER_HOVERED : "white"

    function openInfo() {
        if (isSelf)
            APP.showUserWindow();
        else if (peer)
            APP.showPeerInfo(peer);
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
    }
    VRoundImage {
        id: face
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 36
        height: 36
        source: row.peer ? (row.peer.faceImageCache || row.peer.defaultFaceImage) : ""
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: row.openInfo()
        }
    }
    Column {
        anchors.left: face.right
        anchors.leftMargin: 8
        anchors.right: addButton.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Text {
            width: parent.width
            textFormat: Text.PlainText
            elide: Text.ElideRight
            text: row.peer ? row.peer.name : ""
            font.family: VC.FontFamily_simsun
            font.pointSize: VC.FontPointSize_10
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: row.openInfo()
            }
        }
        Text {
            id: sign
            width: parent.width
            textFormat: Text.PlainText
            elide: Text.ElideRight
            text: row.peer ? row.peer.signText : ""
            color: "#888888"
            font.family: VC.FontFamily_simsun
            font.pointSize: VC.FontPointSize_8
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                onEntered: if (sign.text.length > 0) utility.showToolTip(sign.text)
                onExited: utility.hideToolTip()
            }
        }
    }
    VButton {
        id: addButton
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 50
        height: 30
        text: "添加"
        visible: row.entryText === "添加"
        onClicked: row.addClicked(row.peer)
    }
    Text {
        id: stateLabel
        anchors.centerIn: addButton
        visible: !addButton.visible
        text: row.entryText
        color: "#888888"
        font.family: VC.FontFamily_simsun
        font.pointSize: VC.FontPointSize_9
    }
}
