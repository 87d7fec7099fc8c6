import QtQuick 2.15
import "../../utility"

// The contact tree: one category after another, each always unfolded.
Item {
    id: list
    property var panel: null
    property var categories: []
    property alias flickable: flick

    Flickable {
        id: flick
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: column
            width: flick.width
            Repeater {
                model: list.categories
                VPeerCatagory {
                    width: column.width
                    panel: list.panel
                    catagory: modelData.catagory
                    peers: modelData.peers
                }
            }
        }
    }
}
