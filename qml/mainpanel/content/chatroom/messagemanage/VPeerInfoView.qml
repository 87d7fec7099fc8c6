import QtQuick 2.15
import "../../../../rs/VConstant.js" as VC

// A peer of the history window: face and nick name.
Rectangle {
    id: row
    property var peerInfo: null
    property bool highlighted: false
    property bool clicked: false
    signal activated()
    signal opened()
    height: 36
    color: clicked ? VC.COLOR_PEER_CLICKED : (area.containsMouse ? VC.COLOR_PEER_HOVERED : "white")
    Image {
        id: face
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 24
        height: 24
        source: row.peerInfo ? (row.peerInfo.FaceImage ? String(row.peerInfo.FaceImage)
                                                       : String(row.peerInfo.DefaultFaceImage || "")) : ""
        onStatusChanged: if (status === Image.Error && row.peerInfo) source = String(row.peerInfo.DefaultFaceImage || "")
    }
    Text {
        anchors.left: face.right
        anchors.leftMargin: 8
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: row.peerInfo ? String(row.peerInfo.NickName || "") : ""
        font.family: VC.FontFamily_simsun
        font.pointSize: VC.FontPointSize_9
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: row.activated()
        onDoubleClicked: row.opened()
    }
}
