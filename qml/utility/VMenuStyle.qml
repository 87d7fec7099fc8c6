import QtQuick 2.15
import QtQuick.Controls.Styles 1.4

// Menu style with the selected item in orange.
MenuStyle {
    itemDelegate.background: Rectangle {
        color: styleData.selected ? "#F07000" : "transparent"
    }
    itemDelegate.label: Text {
        text: styleData.text
        color: styleData.selected ? "white" : (styleData.enabled ? "black" : "grey")
    }
}
