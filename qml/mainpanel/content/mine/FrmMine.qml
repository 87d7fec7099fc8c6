import QtQuick 2.15
import "../../../utility"
import "../../../rs/VConstant.js" as VC
import "../../../rs/VS.js" as VS
import "../../../MainApp.js" as APP

// The user with a link to his information window, and the settings link.
Item {
    id: page
    property var mApp: KOBU
    property var mUser: KOBUUser
    readonly property bool enterprise: mApp ? mApp.isEnterprise() : true
    property alias nameLabel: nameLabel
    property alias settingLink: settingLink
    property alias separator: separator

    function openUser() { APP.showUserWindow(); }
    function openSettings() { return VS.makeObject(VC.ClassName_FrmMainPanelSetting, null); }

    VSeparator {
        id: separator
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        visible: page.enterprise
    }

    Rectangle {
        id: faceFrame
        x: 20
        y: 20
        width: 34
        height: 34
        radius: 17
        color: "transparent"
        border.width: faceArea.containsMouse ? 1 : 0
        border.color: VC.COLOR_THEME_TITLE
        VRoundImage {
            anchors.centerIn: parent
            width: 32
            height: 32
            source: page.mUser ? page.mUser.faceImageCache : ""
        }
        MouseArea {
            id: faceArea
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: page.openUser()
        }
    }

    Text {
        id: nameLabel
        anchors.left: faceFrame.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: faceFrame.verticalCenter
        text: page.mUser ? page.mUser.name : ""
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.family: VC.FontFamily_simsun
        font.pointSize: VC.FontPointSize_9
        MouseArea {
            width: Math.min(parent.width, parent.contentWidth)
            height: parent.height
            cursorShape: Qt.PointingHandCursor
            onClicked: page.openUser()
        }
    }

    Row {
        x: 20
        anchors.top: faceFrame.bottom
        anchors.topMargin: 20
        spacing: 4
        Text {
            text: "设  置："
            font.family: VC.FontFamily_simsun
            font.pointSize: VC.FontPointSize_9
        }
        Text {
            id: settingLink
            text: "基本设置"
            color: VC.COLOR_LINKTEXT
            font.family: VC.FontFamily_simsun
            font.pointSize: VC.FontPointSize_9
            font.underline: settingArea.containsMouse
            MouseArea {
                id: settingArea
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: page.openSettings()
            }
        }
    }
}
