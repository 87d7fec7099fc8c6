import QtQuick 2.15
import QtQuick.Window 2.15
import VWindow 1.0
import VUtility 1.0
import "../../../rs/VConstant.js" as VC
import "../../../utility"

// Base of the cloud's choice dialogs: a title, a plain text and one button
// per choice; the choice is reported once, then the dialog closes.
VWindow {
    id: dialog
    property string mTitle: ""
    property string mText: ""
    // [{ "text": ..., "option": ... }]
    property var mChoices: []
    property int mCancelOption: -1
    // Closes the dialog (the manager's close function, when it tracks it).
    property var mClose: function () { dialog.deleteWindow(); }
    property alias textItem: textItem
    property bool _done: false
    signal clicked(int option)

    width: 420
    height: 170
    noBorder: true
    fixedSize: true
    topHint: true
    noNotifyIcon: true
    modality: Qt.ApplicationModal
    windowTitle: mTitle
    color: "transparent"
    visible: true

    function choose(option) {
        if (_done)
            return;
        _done = true;
        clicked(option);
        mClose();
    }

    VShortcut {
        shortcut: "Escape"
        target: dialog
        onTrigger: dialog.choose(dialog.mCancelOption)
    }

    Rectangle {
        anchors.fill: parent
        color: VC.COLOR_THEME_CONTENT
        border.color: "#19578B"

        VTitleBar {
            id: titleBar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            text: dialog.mTitle
            minimizeIconVisible: false
            closeMouseArea.onClicked: dialog.choose(dialog.mCancelOption)
        }

        Text {
            id: textItem
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: titleBar.bottom
            anchors.bottom: buttons.top
            anchors.margins: 16
            text: dialog.mText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
        }

        Rectangle {
            id: buttons
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: VC.Button_Rectangle_Height
            color: VC.COLOR_THEME_BUTTONAREA
            Row {
                anchors.right: parent.right
                anchors.rightMargin: VC.Button_RightMargin
                anchors.verticalCenter: parent.verticalCenter
                spacing: VC.Button_RightSpacing
                Repeater {
                    model: dialog.mChoices
                    delegate: VButton {
                        text: modelData.text
                        width: VC.Button_Width_80
                        onClicked: dialog.choose(modelData.option)
                    }
                }
            }
        }
    }
}
