import QtQuick 2.15
import "../../rs/VConstant.js" as VC

// One key of the on-screen keyboard.
Rectangle {
    id: key
    property string text1: ""
    property string text2: ""
    // Shift (symbol keys) or CapsLock (letter keys) is on.
    property bool switchButton: false
    readonly property string shiftText: switchButton && text2.length > 0 ? text2 : text1
    property bool isShiftButton: false
    property bool isLetter: false
    property var backFun: null
    signal trigger(var arg)

    onTrigger: if (backFun) backFun(arg)

    radius: 2
    border.width: 1
    border.color: VC.COLOR_OBJECT_BORDER
    color: {
        if (isShiftButton && switchButton)
            return VC.COLOR_THEME_TITLE;
        return area.pressed ? VC.COLOR_THEME_BUTTONAREA
                            : (area.containsMouse ? VC.COLOR_PEER_HOVERED : "white");
    }

    Text {
        anchors.centerIn: parent
        text: key.shiftText
        font.family: VC.FontFamily_simsun
        font.pointSize: VC.FontPointSize_9
        color: key.isShiftButton && key.switchButton ? "white" : VC.COLOR_TEXT_DEFAULT
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: key.trigger(key.shiftText)
    }
}
