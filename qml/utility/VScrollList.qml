import QtQuick 2.15
import "../rs/VConstant.js" as VC

// A list in a scroll view; the highlight stays where it is set.
Rectangle {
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
    property alias scrollView: scrollView
    property bool enableHighlight: true
    property color highlightColor: VC.COLOR_PEER_CLICKED

    color: "transparent"

    VScrollView {
        id: scrollView

        ListView {
            id: list
            interactive: false
            boundsBehavior: Flickable.StopAtBounds
            cacheBuffer: 50
            highlightMoveDuration: 200
            highlightFollowsCurrentItem: false
            highlight: Rectangle {
                color: root.highlightColor
                radius: 5
                visible: root.enableHighlight
            }
        }
    }
}
