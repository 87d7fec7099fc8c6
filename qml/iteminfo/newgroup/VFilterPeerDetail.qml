import QtQuick 2.15
import "../../rs/VConstant.js" as VC
import "VNewGroupRules.js" as RULES

// A person found by the search: face, name and account.
Rectangle {
    id: row
    property var panel: null
    property var peer: null
    property alias label: label

    height: 28
    color: panel && peer && panel.mSelectedPeer === peer ? VC.COLOR_PEER_CLICKED
                                                         : (area.containsMouse ? VC.COLOR_PEER_HOVERED : "white")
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
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        elide: Text.ElideRight
        text: row.peer ? RULES.personText(row.peer.name, row.peer.account) : ""
        font.family: VC.FontFamily_simsun
        font.pointSize: VC.FontPointSize_9
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: if (row.panel && row.peer) row.panel.selectPeer(row.peer)
    }
}
