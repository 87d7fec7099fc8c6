import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import "../../../rs/VConstant.js" as VC

// Tab captions of the space and personal pages: a box 20 pixels high and
// 6 pixels wider than its title.
TabViewStyle {
    tabsMovable: false
    tabOverlap: 0
    frame: Rectangle { color: VC.COLOR_THEME_MAINPANELCONTENT }
    tabBar: Rectangle { color: VC.COLOR_THEME_MAINPANELCONTENT }
    tab: Item {
        implicitWidth: caption.width + 10
        implicitHeight: 30
        Rectangle {
            id: caption
            anchors.centerIn: parent
            width: title.contentWidth + 6
            height: 20
            radius: 2
            color: styleData.selected ? VC.COLOR_THEME_TITLE
                                      : styleData.hovered ? VC.COLOR_PEER_HOVERED : "transparent"
            Text {
                id: title
                anchors.centerIn: parent
                text: styleData.title
                color: styleData.selected ? "white" : VC.COLOR_TEXT_DEFAULT
                font.family: VC.FontFamily_simsun
                font.pointSize: VC.FontPointSize_9
            }
        }
    }
}
