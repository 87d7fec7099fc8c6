import QtQuick 2.15
import QtQuick.Controls.Styles 1.4

// Thin scroll bar whose groove and arrows show only under the mouse.
ScrollViewStyle {
    id: style
    property int mScrollBarWidth: 10
    property color mScrollBarColor: "#BDBFBE"
    readonly property bool standardWidth: mScrollBarWidth === 10

    transientScrollBars: false
    frame: Item {}
    corner: Item {}

    handle: Item {
        implicitWidth: style.mScrollBarWidth
        implicitHeight: style.mScrollBarWidth
        opacity: style.standardWidth ? 1 : (styleData.hovered ? 0.7 : 0.4)
        Rectangle {
            anchors.fill: parent
            anchors.margins: style.standardWidth ? 1 : 0
            radius: Math.min(width, height) / 2
            color: style.standardWidth && styleData.hovered ? "#808080" : style.mScrollBarColor
        }
    }

    scrollBarBackground: Rectangle {
        implicitWidth: style.mScrollBarWidth
        implicitHeight: style.mScrollBarWidth
        color: "#f0f0f0"
        opacity: styleData.hovered ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
    }

    incrementControl: Item {
        implicitWidth: style.mScrollBarWidth
        implicitHeight: style.standardWidth ? style.mScrollBarWidth : 0
        Image {
            anchors.centerIn: parent
            source: "qrc:/resources/images/list_arrow_down.png"
            visible: style.standardWidth
            opacity: styleData.hovered ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 200 } }
        }
    }

    decrementControl: Item {
        implicitWidth: style.mScrollBarWidth
        implicitHeight: style.standardWidth ? style.mScrollBarWidth : 0
        Image {
            anchors.centerIn: parent
            source: "qrc:/resources/images/list_arrow_up.png"
            visible: style.standardWidth
            opacity: styleData.hovered ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 200 } }
        }
    }
}
