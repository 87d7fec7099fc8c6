import QtQuick 2.15
import "../rs/VConstant.js" as VC

// A white box whose title sits in the top border.
Rectangle {
    id: box
    property bool flat: false
    property alias title: titleLabel.text
    property color backGroudColor: "white"
    property int titleHeight: titleLabel.implicitHeight

    color: backGroudColor
    border.width: flat ? 0 : 1
    border.color: VC.COLOR_THEME_SEPARATOR

    Rectangle {
        x: 15
        y: -height / 2
        width: titleLabel.implicitWidth + 6
        height: box.titleHeight
        color: box.backGroudColor
        visible: titleLabel.text.length > 0
        VLabel {
            id: titleLabel
            anchors.centerIn: parent
        }
    }
}
