import QtQuick 2.15
import "../CloudApp.js" as CLOUD
import "../../rs/VConstant.js" as VC
import "../../rs/VFunction.js" as VF
import "../../utility"
import "head"

// Title bar of the cloud window: title, the user's face and nickname, the
// window buttons.
Rectangle {
    id: head
    property var mCloudApp: VCLOUD
    property var mCloudUser: mCloudApp ? mCloudApp.user : null
    property var mWindow: null
    property alias windowState: windowState
    property alias nickName: nickName
    signal closeClicked()

    height: 36
    color: VC.COLOR_THEME_TITLE

    Text {
        id: title
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        text: "Kesto资料管理"
        color: "#FFFFFF"
        font.pixelSize: 14
        font.bold: true
    }

    Row {
        id: userRow
        anchors.right: windowState.left
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        VRoundImage {
            id: face
            width: 24
            height: 24
            source: VF.getPictureUrl(head.mCloudUser && head.mCloudUser.faceImageCache
                                     ? head.mCloudUser.faceImageCache
                                     : (head.mCloudUser ? head.mCloudUser.defaultFaceImage : ""))
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: CLOUD.showCloudPeerInfo()
            }
        }
        Text {
            id: nickName
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, 160)
            text: head.mCloudUser ? head.mCloudUser.nickName : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: "#FFFFFF"
            font.pixelSize: 12
        }
    }

    VCloudWindowState {
        id: windowState
        anchors.right: parent.right
        anchors.top: parent.top
        mWindow: head.mWindow
        onSettingClicked: CLOUD.showSetting()
        onCloseClicked: head.closeClicked()
    }
}
