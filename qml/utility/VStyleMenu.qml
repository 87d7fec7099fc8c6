import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import "../rs/VConstant.js" as VC

// Context menu in the program's look.
Menu {
    id: menu
    // Key hints shown beside items, by item text (the keys themselves are the editor's).
    property var shortcutTexts: ({})

    style: MenuStyle {
        frame: Rectangle {
            color: VC.COLOR_THEME_CONTENT
            radius: VC.Rectangle_Radius
            border.width: 1
            border.color: "grey"
        }
        itemDelegate.background: Rectangle {
            implicitHeight: 25
            color: styleData.selected ? (styleData.enabled ? "#eef6fd" : "#eee") : "transparent"
            border.width: styleData.selected ? 1 : 0
            border.color: VC.COLOR_THEME_TITLE
        }
        itemDelegate.label: Text {
            height: 25
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignHCenter
            text: styleData.text
            font.family: VC.FontFamily_simsun
            font.pointSize: VC.FontPointSize_9
            color: styleData.enabled ? "black" : "grey"
        }
        itemDelegate.shortcut: Text {
            text: menu.shortcutTexts[styleData.text] || ""
            font.family: VC.FontFamily_simsun
            font.pointSize: VC.FontPointSize_9
            color: styleData.enabled ? "black" : "grey"
        }
        itemDelegate.checkmarkIndicator: Text {
            text: styleData.checked ? "√" : ""
            color: styleData.enabled ? "black" : "grey"
        }
    }
}
