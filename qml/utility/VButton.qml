import QtQuick 2.15
import "../rs/VConstant.js" as VC

// Push button in the default (white) or the theme style.
FocusScope {
    id: button
    property bool pressed: mouseArea.pressed
    property bool hovered: mouseArea.containsMouse
    property alias font: label.font
    property alias text: label.text
    property bool isdefaultStyle: true
    property int tag: 0
    signal clicked

    // Wider than the standard size only when the label needs it.
    width: Math.max(VC.Button_Width_80, label.implicitWidth + 16)
    height: VC.Button_Height
    activeFocusOnTab: true

    Keys.onReturnPressed: if (enabled) button.clicked()
    Keys.onEnterPressed: if (enabled) button.clicked()
    Keys.onSpacePressed: if (enabled) button.clicked()

    Rectangle {
        id: face
        anchors.fill: parent
        radius: VC.Button_Radius
        border.width: button.isdefaultStyle ? (button.activeFocus ? 0.8 : 1)
                                            : (button.activeFocus ? 1 : 0)
        border.color: button.isdefaultStyle ? (button.activeFocus ? "#2477F4" : "#aaa") : "white"
        color: {
            if (button.isdefaultStyle) {
                if (!button.enabled)
                    return "#f6f6f6";
                return button.pressed ? "#2477F4" : "#fff";
            }
            if (!button.enabled)
                return "#dfdfdf";
            if (button.pressed)
                return "#4E8FCB";
            return button.hovered ? "#7AB6E9" : VC.COLOR_THEME_TITLE;
        }
        // Default style only: a vertical gradient while enabled and not pressed.
        gradient: button.isdefaultStyle && button.enabled && !button.pressed ? fill : null

        Gradient {
            id: fill
            GradientStop { position: 0.0; color: button.hovered ? "#eee" : "#fff" }
            GradientStop { position: 1.0; color: button.hovered ? "#ddd" : "#eee" }
        }
    }

    Text {
        id: label
        anchors.centerIn: parent
        anchors.verticalCenterOffset: !button.isdefaultStyle && button.pressed ? 1 : 0
        font.family: VC.FontFamily_simsun
        font.pointSize: VC.FontPointSize_9
        font.letterSpacing: VC.FontLetterSpacing
        color: {
            if (button.isdefaultStyle) {
                if (!button.enabled)
                    return "#d4d4d4";
                return button.pressed ? "white" : "black";
            }
            return button.enabled ? "#FEFEFE" : "#b3b3b3";
        }
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            button.forceActiveFocus();
            button.clicked();
        }
    }
}
