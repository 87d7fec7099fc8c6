import QtQuick 2.15
import "../../../rs/VConstant.js" as VC
import "../../../utility"

// One foldable contact group: a title bar with the name and an arrow above
// the rows of its peers.
Column {
    id: group
    property int peerType: 1
    property string title: ""
    property var peers: []
    property bool folded: false
    property alias rows: rows
    signal peerDoubleClicked(var peer, int index)
    signal peerRightClicked(var peer, int index)

    width: parent ? parent.width : 0

    function toggle() {
        folded = !folded;
    }

    Rectangle {
        id: titleBar
        width: group.width
        height: 28
        color: titleArea.containsMouse ? VC.COLOR_GROUP_HOVERED : VC.COLOR_THEME_CONTENT
        Image {
            id: arrow
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            source: group.folded ? "qrc:/resources/images/list_arrow_down.png"
                                 : "qrc:/resources/images/list_arrow_up.png"
        }
        VLabel {
            anchors.left: arrow.right
            anchors.leftMargin: 6
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: group.title + "(" + group.peers.length + ")"
            textFormat: Text.PlainText
            elide: Text.ElideRight
        }
        MouseArea {
            id: titleArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: group.toggle()
        }
    }

    Item {
        id: body
        width: group.width
        height: group.folded ? 0 : rows.height
        clip: true
        Behavior on height {
            NumberAnimation { duration: 200 }
        }
        Column {
            id: rows
            width: group.width
            Repeater {
                id: repeater
                model: group.peers
                VPeerInfoView {
                    width: group.width
                    peer: modelData
                    peerType: group.peerType
                    rowIndex: index
                    onDoubleClicked: group.peerDoubleClicked(modelData, index)
                    onClicked: {
                        if (mouse.button === Qt.RightButton)
                            group.peerRightClicked(modelData, index);
                    }
                }
            }
        }
    }
}
