import QtQuick 2.15
import QtQuick.Controls 1.4
import "../rs/VConstant.js" as VC

// Read-only, wrapping, selectable text with a copy menu.
TextEdit {
    id: textView
    property bool mEnableMenu: true
    signal textEntered()
    signal textExited()
    signal textClicked(var mouse)
    signal textCopy()

    readOnly: true
    wrapMode: TextEdit.Wrap
    selectByMouse: true
    selectByKeyboard: true
    font.family: VC.FontFamily_simsun
    font.pointSize: VC.FontPointSize_9
    font.letterSpacing: VC.FontLetterSpacing
    color: VC.COLOR_TEXT_DEFAULT

    onActiveFocusChanged: if (!activeFocus) deselect()

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.RightButton
        cursorShape: Qt.IBeamCursor
        onEntered: textView.textEntered()
        onExited: textView.textExited()
        onClicked: {
            textView.textClicked(mouse);
            if (textView.mEnableMenu) {
                textView.forceActiveFocus();
                menu.popup();
            }
        }
    }

    // Left clicks are reported without taking the press from the selection.
    TapHandler {
        acceptedButtons: Qt.LeftButton
        onTapped: textView.textClicked({ "x": eventPoint.position.x, "y": eventPoint.position.y,
                                           "button": Qt.LeftButton })
    }

    VStyleMenu {
        id: menu
        MenuItem {
            text: " 复  制 "
            enabled: textView.selectedText.length > 0
            onTriggered: {
                textView.copy();
                textView.textCopy();
            }
        }
        MenuItem {
            text: " 选择所有 "
            onTriggered: textView.selectAll()
        }
    }
}
