import QtQuick 2.15
import "../../utility"
import "../../rs/VConstant.js" as VC
import "../../rs/VFunction.js" as VF
import "../../MainApp.js" as APP
import "VFriendInfoRules.js" as RULES

// Edits a friend's remark name.
VWindow {
    id: dialog
    closesAtSignOut: true
    property var mService: null
    property var mUser: null
    property var mFriend: null
    property alias nameField: nameField
    property alias okButton: okButton

    width: 250
    height: 150
    visible: true
    noBorder: true
    fixedSize: true
    centered: false
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "transparent"
    windowTitle: "修改备注名"

    function accept() {
        if (!mUser || !mUser.isOnline) {
            APP.showWarning(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
            return false;
        }
        var refusal = RULES.checkRemarkName(nameField.text);
        if (refusal.length > 0) {
            APP.showWarning(RULES.TITLE, refusal);
            return false;
        }
        mFriend.alias = VF.trim(nameField.text);
        mService.saveFriendInfo(mFriend);
        dialog.deleteWindow();
        return true;
    }

    VWindowMainRectangle {
        anchors.fill: parent
    }

    VTitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        text: "修改备注名"
        color: "transparent"
        minimizeIconVisible: false
        closeMouseArea.onClicked: dialog.deleteWindow()
    }

    FocusScope {
        anchors.fill: parent
        focus: true
        Keys.onEscapePressed: dialog.deleteWindow()

        VLabel {
            id: prompt
            x: 16
            anchors.top: parent.top
            anchors.topMargin: 40
            text: "请输入备注名"
        }
        VTextField {
            id: nameField
            x: 16
            anchors.top: prompt.bottom
            anchors.topMargin: 6
            width: parent.width - 32
            focus: true
            maximumLength: RULES.REMARK_NAME_MAX
            placeholderText: "备注名最大长度18位"
            validator: RegExpValidator { regExp: RULES.remarkNameInput }
            text: dialog.mFriend ? dialog.mFriend.alias : ""
            onInputAccept: dialog.accept()
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 10
            spacing: 10
            VButton {
                id: okButton
                text: "确认"
                onClicked: dialog.accept()
            }
            VButton {
                text: "取消"
                onClicked: dialog.deleteWindow()
            }
        }
    }
}
