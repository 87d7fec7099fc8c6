import QtQuick 2.15
import "../rs/VConstant.js" as VC

// Rich-text edit in a scroll view, clamped to maxLength characters.
FocusScope {
    id: root
    property alias text: edit.text
    property alias textFormat: edit.textFormat
    property alias wrapMode: edit.wrapMode
    property alias readOnly: edit.readOnly
    property alias selectByMouse: edit.selectByMouse
    property alias cursorPosition: edit.cursorPosition
    property alias length: edit.length
    property alias lineCount: edit.lineCount
    property alias selectionStart: edit.selectionStart
    property alias selectionEnd: edit.selectionEnd
    property alias selectedText: edit.selectedText
    property alias font: edit.font
    property alias textColor: edit.color
    property alias textEdit: edit
    property alias scrollView: scrollView
    property alias acceptedButtons: mouseArea.acceptedButtons
    property bool rectFrameVisible: true
    property alias tabChangesFocus: edit.activeFocusOnTab
    property int maxLength: 4000
    signal pressReturn()
    signal rightButtonClicked()
    signal editPasted(var path)
    signal linkActivated(string link)
    signal linkHovered(string link)

    implicitWidth: 200
    implicitHeight: 80

    function append(text) {
        edit.append(text);
        flick.contentY = Math.max(0, flick.contentHeight - flick.height);
    }
    function copy() { edit.copy(); }
    function cut() { edit.cut(); }
    function paste() { edit.paste(); }
    function insert(position, text) { edit.insert(position, text); }
    function remove(start, end) { return edit.remove(start, end); }
    function select(start, end) { edit.select(start, end); }
    function selectAll() { edit.selectAll(); }
    function selectWord() { edit.selectWord(); }
    function undo() { edit.undo(); }
    function redo() { edit.redo(); }
    function getText(start, end) { return edit.getText(start, end); }
    function getFormattedText(start, end) { return edit.getFormattedText(start, end); }
    function positionAt(x, y) { return edit.positionAt(x, y); }
    function positionToRectangle(position) { return edit.positionToRectangle(position); }

    function _scrollBy(delta) {
        var bottom = Math.max(0, flick.contentHeight - flick.height);
        flick.contentY = Math.max(0, Math.min(bottom, flick.contentY + delta));
    }

    Rectangle {
        anchors.fill: parent
        color: "white"
        radius: VC.Rectangle_Radius
        border.width: 1
        border.color: VC.COLOR_OBJECT_BORDER
        visible: root.rectFrameVisible
    }

    VScrollView {
        id: scrollView
        anchors.fill: parent
        anchors.margins: root.rectFrameVisible ? 1 : 0

        Flickable {
            id: flick
            contentWidth: width
            contentHeight: edit.contentHeight
            boundsBehavior: Flickable.StopAtBounds
            interactive: false
            clip: true

            // Keeps the cursor in view while it moves.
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
                activeFocusOnTab: false
                font.family: VC.FontFamily_simsun
                font.pointSize: VC.FontPointSize_9
                font.letterSpacing: VC.FontLetterSpacing
                onCursorRectangleChanged: flick.ensureVisible(cursorRectangle)
                onLinkActivated: root.linkActivated(link)
                onLinkHovered: root.linkHovered(link)
                onTextChanged: {
                    if (length > root.maxLength) {
                        var position = cursorPosition;
                        remove(root.maxLength, length);
                        cursorPosition = Math.min(position, root.maxLength);
                    }
                }

                Keys.onPressed: {
                    if (event.key === Qt.Key_PageUp) {
                        root._scrollBy(-flick.height);
                        event.accepted = true;
                    } else if (event.key === Qt.Key_PageDown) {
                        root._scrollBy(flick.height);
                        event.accepted = true;
                    } else if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                               && event.modifiers === Qt.NoModifier) {
                        root.pressReturn();
                        event.accepted = true;
                    }
                }

                MouseArea {
                    id: mouseArea
                    anchors.fill: parent
                    acceptedButtons: Qt.RightButton
                    cursorShape: edit.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.IBeamCursor
                    onClicked: {
                        if (mouse.button === Qt.RightButton)
                            root.rightButtonClicked();
                    }
                }
            }
        }
    }
}
