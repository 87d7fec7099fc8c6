import QtQuick 2.15
import "../../rs/VConstant.js" as VC
import "../newgroup/VNewGroupRules.js" as FACE

// A recipient: face, name and the delete button.
Rectangle {
    id: cell
    property var peer: null
    property alias label: label
    signal deleteClicked()

    width: 100
    height: 33
    color: area.containsMouse ? VC.COLOR_PEER_HOVERED : "white"

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
    }
    Image {
        id: face
        x: 4
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        asynchronous: true
        source: FACE.faceSource(cell.peer)
        onStatusChanged: if (status === Image.Error && cell.peer) source = cell.peer.defaultFaceImage
    }
    Text {
        id: label
        anchors.left: face.right
        anchors.leftMargin: 4
        anchors.right: remove.left
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        elide: Text.ElideRight
        text: cell.peer ? cell.peer.name : ""
        font.family: VC.FontFamily_simsun
        font.pointSize: VC.FontPointSize_9
    }
    Image {
        id: remove
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        width: 12
        height: 12
        source: "qrc:/resources/images/cln_chatroom_colse.png"
        MouseArea {
            anchors.fill: parent
            anchors.margins: -3
            onClicked: cell.deleteClicked()
        }
    }
}
