import QtQuick 2.15
import VUtility 1.0
import "../../utility"
import "../../rs/VConstant.js" as VC
import "../../MainApp.js" as APP
import "../../login/register/VAccountRules.js" as Rules

// Changes the password of the signed-in user.
VWindow {
    id: dialog
    closesAtSignOut: true
    property var mUser: KOBUUser
    property var mService: KOBUService
    readonly property string defaultTitle: "修改密码"
    property string mTitle: defaultTitle
    property string _lastNewPassword: ""
    property alias oldField: oldField
    property alias newField: newField
    property alias confirmField: confirmField
    property alias mismatchText: mismatchText
    property alias titleBar: titleBar

    width: 330
    height: 200
    visible: true
    noBorder: true
    fixedSize: true
    topHint: true
    flags: Qt.Window | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    color: "transparent"

    function closeDialog() {
        dialog.deleteWindow();
    }

    function warn(text) {
        APP.showWarning(defaultTitle, text);
    }

    function checkMatch() {
        var text = confirmField.text;
        mismatchText.text = text.length > 0 && text !== newField.text ? "两次新密码输入不一致" : "";
    }

    function confirm() {
        var oldPassword = oldField.text;
        var newPassword = newField.text;
        var again = confirmField.text;
        if (oldPassword.length === 0) {
            warn("原密码不能为空");
            oldField.forceActiveFocus();
            return;
        }
        if (oldPassword !== mUser.userPassword) {
            warn("原密码与当前登录密码不匹配");
            oldField.forceActiveFocus();
            return;
        }
        var fields = [newField, confirmField];
        for (var i = 0; i < fields.length; ++i) {
            var error = Rules.passwordError(fields[i].text, true);
            if (error.length > 0) {
                warn(error);
                fields[i].forceActiveFocus();
                return;
            }
        }
        if (newPassword !== again) {
            warn("两次密码输入不一致");
            confirmField.forceActiveFocus();
            return;
        }
        if (mService.modifyPassword(newPassword))
            mTitle = "修改密码中,请等待";
        else
            APP.showWarning("操作失败", "您已处于离线状态,请检查网络连接");
    }

    Connections {
        target: dialog.mService
        ignoreUnknownSignals: true
        function onModifyPasswordSuccess() {
            dialog.closeDialog();
            APP.showInformation("修改密码", "密码修改成功");
        }
        function onErrorOccurred() {
            dialog.closeDialog();
        }
    }

    VShortcut {
        shortcut: "Escape"
        target: dialog
        onTrigger: dialog.closeDialog()
    }
    VShortcut {
        shortcut: "Return"
        target: dialog
        onTrigger: dialog.confirm()
    }
    VShortcut {
        shortcut: "Enter"
        target: dialog
        onTrigger: dialog.confirm()
    }

    Rectangle {
        anchors.fill: parent
        color: VC.COLOR_THEME_CONTENT
        radius: VC.Rectangle_Radius
    }

    VTitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        text: dialog.mTitle
        minimizeIconVisible: false
        closeMouseArea.onClicked: dialog.closeDialog()
    }

    Column {
        id: fields
        x: (dialog.width - oldField.width) / 2
        y: titleBar.height + 12
        spacing: 8

        VTextField {
            id: oldField
            width: label.implicitWidth + textLeftMagin + 200
            title: "原 密 码："
            echoMode: TextInput.Password
            maximumLength: VC.PASSWORD_MAX_LENGTH
            focus: true
        }
        VTextField {
            id: newField
            width: oldField.width
            title: "新 密 码："
            echoMode: TextInput.Password
            maximumLength: VC.PASSWORD_MAX_LENGTH
            placeholderText: "密码可使用6~20个字符"
            onInputChanged: {
                var kept = Rules.keepNoChinese(text, dialog._lastNewPassword);
                if (kept !== text) {
                    var cursor = Math.min(field.cursorPosition, kept.length);
                    field.text = kept;
                    field.cursorPosition = cursor;
                    return;
                }
                dialog._lastNewPassword = text;
            }
        }
        VTextField {
            id: confirmField
            width: oldField.width
            title: "密码确认："
            echoMode: TextInput.Password
            maximumLength: VC.PASSWORD_MAX_LENGTH
            placeholderText: "密码可使用6~20个字符"
            onActiveFocusChanged: dialog.checkMatch()
        }
        VLabel {
            id: mismatchText
            x: oldField.label.implicitWidth + oldField.textLeftMagin
            color: "red"
        }
    }

    VButtonArea {
        id: buttonArea
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Row {
            anchors.right: parent.right
            anchors.rightMargin: VC.Button_RightMargin
            anchors.verticalCenter: parent.verticalCenter
            spacing: VC.Button_RightSpacing
            VButton {
                text: "确认"
                isdefaultStyle: false
                onClicked: dialog.confirm()
            }
            VButton {
                text: "取消"
                onClicked: dialog.closeDialog()
            }
        }
    }
}
