import QtQuick 2.15
import "../../../utility"
import ".."
import "VRecordRules.js" as R

// The window around the record editor; saving hands the record over and closes.
VWindow {
    id: dialog
    closesAtSignOut: true
    property var project: null
    property var record: null
    property var listView: null
    property int kind: R.KIND_MEMO
    property string newTitle: "写备忘录"
    property string editTitle: "修改备忘录"
    property alias editor: editor

    width: 520
    height: 480
    visible: true
    noBorder: true
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "transparent"
    windowTitle: record ? editTitle : newTitle

    // True when the record goes to the facade (at once, or after the
    // construction-node question); the dialog closes when it has.
    function accept() {
        return editor.save().length === 0;
    }
    function finished() {
        if (listView)
            listView.watchSave(editor.record);
        dialog.deleteWindow();
    }

    VWindowMainRectangle {
        anchors.fill: parent
    }
    VTitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        text: dialog.windowTitle
        color: "transparent"
        closeMouseArea.onClicked: dialog.deleteWindow()
        minimizeMouseArea.onClicked: dialog.showMinimized()
    }
    VProjectContentEdit {
        id: editor
        anchors.top: titleBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: buttons.top
        project: dialog.project
        record: dialog.record
        kind: dialog.kind
        Component.onCompleted: begin()
        onSaved: dialog.finished()
    }
    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10
        spacing: 8
        height: 28
        VButton {
            id: okButton
            text: "确定"
            enabled: dialog.kind !== R.KIND_MEMO
                     || R.canConfirmEdit(editor.isNew, editor.record ? editor.record.signedCount : 0)
            onClicked: dialog.accept()
        }
        VButton {
            text: "取消"
            onClicked: dialog.deleteWindow()
        }
    }
}
