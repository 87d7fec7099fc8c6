import QtQuick 2.15
import "../../../utility"
import "VChatRoomRules.js" as Rules

// One open page in the chat window's left bar: picture, unread badge, name
// and, under the mouse, the close picture.
Rectangle {
    id: row
    property var page: null
    property bool current: false
    readonly property var room: page && page.mRoom !== undefined ? page.mRoom : null
    readonly property int unread: room ? room.unreadMessageCount : 0
    property alias badge: badge
    property alias badgeText: badgeText
    property alias nameText: nameText
    signal activated()
    signal closeClicked()

    height: 50
    color: current ? "#61a7e3" : (area.containsMouse ? "#469de7" : "transparent")

    VRoundImage {
        id: picture
        width: 36
        height: 36
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        source: Rules.pagePicture(row.page, typeof KOBUUser !== "undefined" && KOBUUser ? KOBUUser.id : "")
    }
    Rectangle {
        id: badge
        visible: row.unread > 0
        width: 18
        height: 18
        radius: 9
        color: "red"
        anchors.right: picture.right
        anchors.top: picture.top
        anchors.rightMargin: -4
        anchors.topMargin: -4
        Text {
            id: badgeText
            anchors.centerIn: parent
            color: "white"
            text: Rules.badgeText(row.unread)
            font.pointSize: row.unread > 9 ? 8 : 9
        }
    }
    Text {
        id: nameText
        anchors.left: picture.right
        anchors.leftMargin: 8
        anchors.right: closeImage.left
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        color: "white"
        font.pointSize: 11
        textFormat: Text.PlainText
        text: Rules.barName(row.page)
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: row.activated()
    }
    Image {
        id: closeImage
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        visible: area.containsMouse || closeArea.containsMouse
        opacity: closeArea.containsMouse ? 1 : 0.7
        source: "qrc:/resources/images/cln_chatroom_colse.png"
        MouseArea {
            id: closeArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: row.closeClicked()
        }
    }
}
