import QtQuick 2.15
import "../rs/VConstant.js" as VC

// Dialog title bar: icon and title at the left, window buttons at the right.
Rectangle {
    id: bar
    property alias iconVisible: titleText.iconVisible
    property alias titleVisible: titleText.titleVisible
    property alias source: titleText.source
    property alias text: titleText.text
    property alias textColor: titleText.textColor
    property alias bold: titleText.bold
    property alias minimizeIconVisible: buttons.minimizeIconVisible
    property alias maximizeIconVisible: buttons.maximizeIconVisible
    property alias menuIconVisible: buttons.menuIconVisible
    property alias windowMaxmize: buttons.windowMaxmize
    property alias closeIconVisible: buttons.closeIconVisible
    property alias menuMouseArea: buttons.menuMouseArea
    property alias minimizeMouseArea: buttons.minimizeMouseArea
    property alias maximizeMouseArea: buttons.maximizeMouseArea
    property alias closeMouseArea: buttons.closeMouseArea
    property alias imageWidth: buttons.imageWidth
    property alias imageHeight: buttons.imageHeight
    property alias rectangleWidth: buttons.rectangleWidth
    property alias rectangleHeight: buttons.rectangleHeight
    property alias imageInversion: buttons.imageInversion
    property alias titleText: titleText
    property alias buttons: buttons

    height: VC.Dialog_TitleHeigt
    color: VC.COLOR_THEME_TITLE
    radius: VC.Rectangle_Radius

    // Square bottom corners.
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 2
        color: bar.color
    }

    VTitleText {
        id: titleText
        anchors.left: parent.left
        anchors.right: buttons.left
        height: parent.height
    }

    VTitleButtons {
        id: buttons
        anchors.right: parent.right
        anchors.top: parent.top
    }
}
