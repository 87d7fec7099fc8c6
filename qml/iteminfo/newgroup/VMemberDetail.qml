import QtQuick 2.15
import "../../rs/VConstant.js" as VC
import "VNewGroupRules.js" as RULES

// A chosen member: face, name and account, and the delete icon.
Rectangle {
    id: row
    property var peer: null
    property bool deletable: true
    property alias deleteIcon: deleteIcon
    property alias label: label
    signal deleteClicked()

    height: 28
    color: area.containsMouse ? VC.COLOR_PEER_HOVERED : "white"

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
    }
    Image {
        id: face
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        asynchronous: true
        source: RULES.faceSource(row.peer)
    }
    Text {
        id: label
        anchors.left: face.right
        anchors.leftMargin: 6
        anchors.right: deleteIcon.left
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        elide: Text.ElideRight
        text: row.peer ? RULES.personText(row.peer.name, row.peer.account) : ""
        font.family: VC.FontFamily_simsun
        font.pointSize: VC.FontPointSize_9
    }
    Image {
        id: deleteIcon
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 16
        height: 16
        visible: row.deletable
        source: "qrc:/resources/images/member_delete.png"
        MouseArea {
            anchors.fill: parent
            onClicked: row.deleteClicked()
        }
    }
}
