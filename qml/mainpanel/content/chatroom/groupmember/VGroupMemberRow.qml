import QtQuick 2.15
import "../../../../utility"
import "../../../../rs/VConstant.js" as VC

// One person of the member selector: picture, name and account.
Rectangle {
    id: row
    property var peer: null
    property bool removable: false
    signal picked()
    signal removeClicked()

    height: 32
    color: area.containsMouse ? VC.COLOR_PEER_HOVERED : "transparent"

    Image {
        id: face
        x: 4
        width: 24
        height: 24
        anchors.verticalCenter: parent.verticalCenter
        source: row.peer ? row.peer.faceImageCache : ""
        onStatusChanged: {
            if (status === Image.Error && row.peer)
                source = row.peer.defaultFaceImage;
        }
    }
    Text {
        anchors.left: face.right
        anchors.leftMargin: 6
        anchors.right: removeButton.left
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: row.peer ? row.peer.name + "(" + row.peer.account + ")" : ""
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: row.picked()
        onDoubleClicked: row.picked()
    }
    Text {
        id: removeButton
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        visible: row.removable
        text: "删除"
        color: VC.COLOR_THEME_TITLE
        MouseArea {
            anchors.fill: parent
            onClicked: row.removeClicked()
        }
    }
}
