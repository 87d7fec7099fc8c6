import QtQuick 2.15

// The search results: each category with its title line and person rows.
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
                VFilterPeerCatagory {
                    width: column.width
                    panel: list.panel
                    title: modelData.title
                    peers: modelData.peers
                }
            }
        }
    }
}
