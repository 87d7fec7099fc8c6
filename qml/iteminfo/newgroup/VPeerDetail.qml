import QtQuick 2.15
import "../../rs/VConstant.js" as VC
import "../../MainApp.js" as APP
import "VNewGroupRules.js" as RULES

// A person of the contact tree: face, name and account.
Rectangle {
    id: row
    property var panel: null
    property var peer: null
    // A member inside a group shows the member's name.
    property var member: null
    property int indent: 0
    property bool removed: false
    readonly property string shownName: member ? member.name : (peer ? peer.name : "")
    property alias label: label

    visible: !removed && peer !== null
    height: visible ? 28 : 0
    color: panel && peer && panel.mSelectedPeer === peer ? VC.COLOR_PEER_CLICKED
                                                         : (area.containsMouse ? VC.COLOR_PEER_HOVERED : "white")

    Connections {
        target: APP.mMainApp
        ignoreUnknownSignals: true
        function onRemoveFriend(id, index, isActive) {
            if (row.peer && row.peer.id === id)
                row.removed = true;
        }
    }

    Image {
        id: face
        x: 10 + row.indent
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
        text: RULES.personText(row.shownName, row.peer ? row.peer.account : "")
        font.family: VC.FontFamily_simsun
        font.pointSize: VC.FontPointSize_9
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: if (row.panel && row.peer) row.panel.selectPeer(row.peer)
        onDoubleClicked: if (row.panel && row.peer) row.panel.doubleClickPeer(row.peer)
    }
}
