import QtQuick 2.15
import "../rs/VConstant.js" as VC

// One title-bar button: a picture on a square that lights up under the mouse.
Rectangle {
    id: button
    property string imageSource: ""
    property string toolTip: ""
    property color hoverColor: VC.COLOR_DIALOG_BUTTON_OTHER_BACKGROUND
    // Light title bars: the dark "_hover" picture while the mouse is away.
    property bool imageInversion: false
    property alias imageWidth: image.width
    property alias imageHeight: image.height
    property alias mouseArea: area

    width: VC.Dialog_RightTopButton_Width
    height: VC.Dialog_RightTopButton_Height
    color: area.containsMouse ? hoverColor : "transparent"

    function pictureOf(source, hovered) {
        if (!imageInversion || hovered || source.length === 0)
            return source;
        return source.replace(/\.png$/, "_hover.png");
    }

    Image {
        id: image
        anchors.centerIn: parent
        width: 10
        height: 10
        source: button.pictureOf(button.imageSource, area.containsMouse)
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onEntered: if (button.toolTip.length > 0) utility.showToolTip(button.toolTip)
        onExited: utility.hideToolTip()
    }
}
