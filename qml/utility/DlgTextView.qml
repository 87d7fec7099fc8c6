import QtQuick 2.15
import QtQuick.Window 2.15

// Tool-tip window for a longer text, wrapped at 180 pixels.
Window {
    id: view
    property string viewText: ""

    flags: Qt.ToolTip | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    width: measure.implicitWidth > 180 ? 180 : measure.implicitWidth + 10
    height: text.contentHeight + 10
    color: "transparent"

    // Natural size of the text, unwrapped.
    Text {
        id: measure
        visible: false
        text: view.viewText
        font: text.font
    }

    Rectangle {
        width: view.width
        height: view.height
        color: "#FFFFE0"
        border.width: 1
        border.color: "black"
        radius: 2

        Text {
            id: text
            x: 5
            y: 5
            width: view.width - 10
            text: view.viewText
            wrapMode: Text.WordWrap
        }
    }
}
