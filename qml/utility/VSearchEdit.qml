import QtQuick 2.15
import QtQuick.Controls 1.4
import "../rs/VConstant.js" as VC

// Search field of the theme bar: blue while empty, light with text.
FocusScope {
    id: root
    property alias placeholderText: placeholder.text
    property alias maximumLenght: field.maximumLength
    property alias field: field
    property alias text: field.text
    signal editChanged(string text)
    signal keyPressed(var event)

    implicitWidth: 200
    height: 28

    Rectangle {
        id: background
        anchors.fill: parent
        radius: VC.Rectangle_Radius
        color: field.length === 0 ? "#5EA7E5" : VC.COLOR_THEME_CONTENT
    }

    Image {
        id: searchIcon
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 12
        height: 12
        source: field.length === 0 ? "qrc:/resources/images/search.png"
                                   : "qrc:/resources/images/search_hover.png"
    }

    TextInput {
        id: field
        anchors.left: searchIcon.right
        anchors.leftMargin: 6
        anchors.right: clearButton.left
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        focus: true
        clip: true
        selectByMouse: true
        maximumLength: VC.MAX_LENGTH_COMMON
        font.family: VC.FontFamily_simsun
        font.pointSize: VC.FontPointSize_8
        font.letterSpacing: VC.FontLetterSpacing
        color: VC.COLOR_TEXT_DEFAULT
        selectionColor: "#888"
        selectedTextColor: "white"
        onTextChanged: root.editChanged(text)
        Keys.onPressed: root.keyPressed(event)

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.RightButton
            cursorShape: Qt.IBeamCursor
            onClicked: {
                field.forceActiveFocus();
                menu.popup();
            }
        }
    }

    Text {
        id: placeholder
        anchors.fill: field
        verticalAlignment: Text.AlignVCenter
        font: field.font
        color: "#add9ff"
        elide: Text.ElideRight
        visible: field.length === 0
    }

    Image {
        id: clearButton
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        width: 16
        height: 16
        source: "qrc:/resources/images/cln_chatroom_colse.png"
        visible: field.length > 0
        MouseArea {
            anchors.fill: parent
            onClicked: field.text = ""
        }
    }

    VStyleMenu {
        id: menu
        shortcutTexts: ({
            " 撤  销 ": "Ctrl+Z", " 重  做 ": "Ctrl+Y", " 剪  切 ": "Ctrl+X",
            " 复  制 ": "Ctrl+C", " 粘  贴 ": "Ctrl+V", " 全  选 ": "Ctrl+A"
        })
        MenuItem { text: " 撤  销 "; enabled: field.canUndo; onTriggered: field.undo() }
        MenuItem { text: " 重  做 "; enabled: field.canRedo; onTriggered: field.redo() }
        MenuSeparator {}
        MenuItem { text: " 剪  切 "; enabled: field.selectedText.length > 0; onTriggered: field.cut() }
        MenuItem { text: " 复  制 "; enabled: field.selectedText.length > 0; onTriggered: field.copy() }
        MenuItem { text: " 粘  贴 "; enabled: field.canPaste; onTriggered: field.paste() }
        MenuSeparator {}
        MenuItem { text: " 全  选 "; onTriggered: field.selectAll() }
    }
}
