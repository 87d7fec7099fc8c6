import QtQuick 2.15
import "../../../utility"

// Asks for the name of a new project source; the editor adds it to the
// company's list.
VWindow {
    id: dialog
    signal accepted(string name)
    signal rejected()
    property alias nameField: nameField

    width: 250
    height: 150
    noBorder: true
    fixedSize: true
    modality: Qt.ApplicationModal
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "transparent"
    windowTitle: "项目来源"

    VWindowMainRectangle {
        anchors.fill: parent
    }

    VTitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        text: "项目来源"
        color: "transparent"
        minimizeIconVisible: false
        closeMouseArea.onClicked: dialog.rejected()
    }

    FocusScope {
        anchors.fill: parent
        focus: true
        Keys.onEscapePressed: dialog.rejected()

        VLabel {
            id: prompt
            x: 16
            anchors.top: parent.top
            anchors.topMargin: 40
            text: "新的来源"
        }
        VTextField {
            id: nameField
            x: 16
            anchors.top: prompt.bottom
            anchors.topMargin: 6
            width: parent.width - 32
            focus: true
            maximumLength: 20
            onInputAccept: dialog.accepted(text)
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 12
            spacing: 10
            VButton {
                text: "确定"
                onClicked: dialog.accepted(nameField.text)
            }
            VButton {
                text: "取消"
                onClicked: dialog.rejected()
            }
        }
    }
}
