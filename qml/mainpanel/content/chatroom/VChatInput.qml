import QtQuick 2.15
import "../../../rs/VConstant.js" as VC

// The rich-text input of the chat-room page. Return and Enter send; Ctrl or
// Shift with them break the line; Ctrl+C and Ctrl+V go to the page, which
// copies and pastes through the facade.
FocusScope {
    id: root
    property alias text: edit.text
    property alias textEdit: edit
    property alias length: edit.length
    property alias cursorPosition: edit.cursorPosition
    property alias selectionStart: edit.selectionStart
    property alias selectionEnd: edit.selectionEnd
    signal sendPressed()
    signal copyPressed()
    signal pastePressed()
    signal menuRequested()

    function clear() { edit.text = ""; }
    function plainText() { return edit.getText(0, edit.length); }
    function getFormattedText(start, end) { return edit.getFormattedText(start, end); }
    function remove(start, end) { return edit.remove(start, end); }
    function selectAll() { edit.selectAll(); }
    function select(start, end) { edit.select(start, end); }
    function insertHtml(html) {
        edit.insert(edit.cursorPosition, html);
    }

    Flickable {
        id: flick
        anchors.fill: parent
        anchors.margins: 2
        contentWidth: width
        contentHeight: edit.contentHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        function ensureVisible(r) {
            if (contentY >= r.y)
                contentY = r.y;
            else if (contentY + height <= r.y + r.height)
                contentY = r.y + r.height - height;
        }

        TextEdit {
            id: edit
            width: flick.width
            height: Math.max(contentHeight, flick.height)
            focus: true
            textFormat: TextEdit.RichText
            wrapMode: TextEdit.Wrap
            selectByMouse: true
            textMargin: 4
            selectionColor: "#888"
            selectedTextColor: "white"
            font.family: VC.FontFamily_simsun
            font.pointSize: VC.FontPointSize_9
            onCursorRectangleChanged: flick.ensureVisible(cursorRectangle)

            Keys.onPressed: {
                var enter = event.key === Qt.Key_Return || event.key === Qt.Key_Enter;
                var ctrl = (event.modifiers & Qt.ControlModifier) !== 0;
                var shift = (event.modifiers & Qt.ShiftModifier) !== 0;
                if (enter && (ctrl || shift)) {
                    root.insertHtml("<br />");
                    event.accepted = true;
                } else if (enter) {
                    root.sendPressed();
                    event.accepted = true;
                } else if (ctrl && event.key === Qt.Key_V) {
                    root.pastePressed();
                    event.accepted = true;
                } else if (ctrl && event.key === Qt.Key_C) {
                    root.copyPressed();
                    event.accepted = true;
                }
            }

            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.RightButton
                cursorShape: Qt.IBeamCursor
                onClicked: root.menuRequested()
            }
        }
    }
}
