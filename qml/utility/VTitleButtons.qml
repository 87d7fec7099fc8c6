import QtQuick 2.15
import "../rs/VConstant.js" as VC

// Minimise, maximise and close buttons; the window connects their mouse areas.
Row {
    id: root
    property alias minimizeIconVisible: minimizeButton.visible
    property alias maximizeIconVisible: maximizeButton.visible
    property alias menuIconVisible: menuButton.visible
    property alias closeIconVisible: closeButton.visible
    property bool windowMaxmize: false
    property bool imageInversion: false
    property int imageWidth: 10
    property int imageHeight: 10
    property int rectangleWidth: VC.Dialog_RightTopButton_Width
    property int rectangleHeight: VC.Dialog_RightTopButton_Height
    property alias menuMouseArea: menuButton.mouseArea
    property alias minimizeMouseArea: minimizeButton.mouseArea
    property alias maximizeMouseArea: maximizeButton.mouseArea
    property alias closeMouseArea: closeButton.mouseArea

    VTitleButton {
        id: menuButton
        visible: false
        width: root.rectangleWidth
        height: root.rectangleHeight
        imageWidth: root.imageWidth
        imageHeight: root.imageHeight
        imageInversion: root.imageInversion
        imageSource: "qrc:/resources/images/toolbar_menu.png"
        toolTip: "菜单"
    }
    VTitleButton {
        id: minimizeButton
        width: root.rectangleWidth
        height: root.rectangleHeight
        imageWidth: root.imageWidth
        imageHeight: root.imageHeight
        imageInversion: root.imageInversion
        imageSource: "qrc:/resources/images/toolbar_minimize.png"
        toolTip: "最小化"
    }
    VTitleButton {
        id: maximizeButton
        visible: false
        width: root.rectangleWidth
        height: root.rectangleHeight
        imageWidth: root.imageWidth
        imageHeight: root.imageHeight
        imageInversion: root.imageInversion
        imageSource: root.windowMaxmize ? "qrc:/resources/images/toolbar_maximize_restore.png"
                                        : "qrc:/resources/images/toolbar_maximize.png"
        toolTip: root.windowMaxmize ? "还原" : "最大化"
    }
    VTitleButton {
        id: closeButton
        width: root.rectangleWidth
        height: root.rectangleHeight
        imageWidth: root.imageWidth
        imageHeight: root.imageHeight
        imageInversion: root.imageInversion
        imageSource: "qrc:/resources/images/toolbar_close.png"
        hoverColor: VC.COLOR_DIALOG_BUTTON_COLSE_BACKGROUND
        toolTip: "关闭"
    }
}
