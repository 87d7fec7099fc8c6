import QtQuick 2.15
import "../rs/VConstant.js" as VC

// Main window title bar: icon and title, then menu, minimise and close.
Rectangle {
    id: bar
    property alias iconVisible: titleText.iconVisible
    property alias titleVisible: titleText.titleVisible
    property alias source: titleText.source
    property alias text: titleText.text
    property alias textColor: titleText.textColor
    property alias bold: titleText.bold
    property alias minimizeIconVisible: buttons.minimizeIconVisible
    property alias menuIconVisible: buttons.menuIconVisible
    property alias closeIconVisible: buttons.closeIconVisible
    property alias menuMouseArea: buttons.menuMouseArea
    property alias minimizeMouseArea: buttons.minimizeMouseArea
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

    VMainTitleButtons {
        id: buttons
        objectName: "mainTitleButtons"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: (VC.Dialog_TitleHeigt - rectangleHeight) / 2
    }
}
