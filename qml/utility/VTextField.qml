import QtQuick 2.15
import "../rs/VConstant.js" as VC

// A label followed by a one-line text field.
FocusScope {
    id: root
    property alias title: titleLabel.text
    property alias text: field.text
    property alias textColor: field.color
    property alias cursorPosition: field.cursorPosition
    property alias font: field.font
    property alias placeholderText: placeholder.text
    property alias field: field
    property alias label: titleLabel
    property alias maximumLength: field.maximumLength
    property alias length: field.length
    property alias echoMode: field.echoMode
    property alias readOnly: field.readOnly
    property alias validator: field.validator
    property bool closeImgVisible: false
    property int textLeftMagin: 10
    property color mPlaceholderTextColor: VC.COLOR_PLACEHOLDERTEXT
    property int backgroudBorderWidth: 1
    signal closeClicked()
    signal inputAccept()
    signal inputChanged(string text)

    implicitWidth: 200
    implicitHeight: VC.TextEdit_Height

    VLabel {
        id: titleLabel
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
    }

    Rectangle {
        id: frame
        anchors.left: titleLabel.right
        anchors.leftMargin: titleLabel.text.length > 0 ? root.textLeftMagin : 0
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        height: VC.TextEdit_Height
        color: "white"
        border.width: root.backgroudBorderWidth
        border.color: hover.hovered ? VC.COLOR_THEME_TITLE : VC.COLOR_OBJECT_BORDER

        HoverHandler {
            id: hover
        }

        TextInput {
            id: field
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.right: clearButton.visible ? clearButton.left : parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            focus: true
            clip: true
            selectByMouse: true
            font.family: VC.FontFamily_simsun
            font.pointSize: VC.FontPointSize_9
            font.letterSpacing: VC.FontLetterSpacing
            color: VC.COLOR_TEXT_DEFAULT
            selectionColor: "#888"
            selectedTextColor: "white"
            onAccepted: root.inputAccept()
            onTextChanged: root.inputChanged(text)
            Component.onCompleted: cursorPosition = 0
        }

        Text {
            id: placeholder
            anchors.fill: field
            verticalAlignment: Text.AlignVCenter
            font: field.font
            color: root.mPlaceholderTextColor
            elide: Text.ElideRight
            visible: field.length === 0 && text.length > 0 && !field.activeFocus
        }

        Image {
            id: clearButton
            anchors.right: parent.right
            anchors.rightMargin: 5
            anchors.verticalCenter: parent.verticalCenter
            source: "qrc:/resources/images/cln_chatroom_colse.png"
            visible: root.closeImgVisible && field.length > 0
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    field.text = "";
                    root.closeClicked();
                }
            }
        }
    }
}
