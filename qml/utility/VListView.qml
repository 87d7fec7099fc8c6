import QtQuick 2.15
import "../rs/VConstant.js" as VC

// A list that does not flick, with a rounded highlight on the current item.
Item {
    id: root
    property alias listView: list
    property alias model: list.model
    property alias delegate: list.delegate
    property alias interactive: list.interactive
    property alias highlight: list.highlight
    property alias cache: list.cacheBuffer
    property alias currentIndex: list.currentIndex
    property alias count: list.count
    property alias spacing: list.spacing
    property alias highlightFollowsCurrentItem: list.highlightFollowsCurrentItem
    property bool enableHighlight: true
    property color highlightColor: VC.COLOR_PEER_CLICKED

    ListView {
        id: list
        anchors.fill: parent
        interactive: false
        boundsBehavior: Flickable.StopAtBounds
        cacheBuffer: 50
        clip: true
        highlightMoveDuration: 200
        highlight: Rectangle {
            color: root.highlightColor
            radius: 5
            visible: root.enableHighlight
        }
    }
}
