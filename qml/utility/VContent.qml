import QtQuick 2.15
import "../rs/VConstant.js" as VC

// Content area: a click anywhere takes the focus, so the window is not dragged through it.
Rectangle {
    id: content
    color: VC.COLOR_THEME_CONTENT

    MouseArea {
        anchors.fill: parent
        onClicked: content.forceActiveFocus()
        onPressed: content.forceActiveFocus()
    }
}
