import QtQuick 2.15
import VUtility 1.0
import "../../utility"
import "../../rs/VConstant.js" as VC
import "../../MainApp.js" as APP

// Unlocks the designer right of the account with an invitation code.
VWindow {
    id: dialog
    property var mUser: KOBUUser
    property var mService: KOBUService
    readonly property string defaultTitle: "登录失败"
    property string mTitle: defaultTitle
    property bool activating: false
    property alias codeField: codeField
    property alias statusText: statusText
    property alias confirmButton: confirmButton
    property alias titleBar: titleBar

    width: 400
    height: 200
    visible: true
    noBorder: true
    fixedSize: true
    topHint: true
    flags: Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    color: "transparent"

    function closeDialog() {
        dialog.deleteWindow();
    }

    // The status line and the confirm button follow the field.
    function checkField() {
        var length = codeField.text.length;
        if (length === 0) {
            setStatus("请输入邀请码", true);
            confirmButton.enabled = false;
        } else if (length < VC.INVITATIONCODE_MAX_LENGTH) {
            setStatus("邀请码不合法", true);
            confirmButton.enabled = false;
        } else {
            setStatus("", false);
            confirmButton.enabled = true;
        }
    }
    function setStatus(text, error) {
        statusText.text = text;
        statusText.color = error ? "red" : VC.COLOR_TEXT_DEFAULT;
    }

    function confirm() {
        setStatus("", false);
        var code = codeField.text;
        if (code.length === 0) {
            APP.showWarning("帐号合法性检查", "帐号不能为空字符");
            return;
        }
        if (code.length < VC.INVITATIONCODE_MAX_LENGTH) {
            APP.showWarning("帐号合法性检查", "邀请码不合法");
            return;
        }
        mTitle = "正在激活帐号中,请等待...";
        activating = true;
        mService.useInvitationCode(code);
    }

    Connections {
        target: dialog.mService
        ignoreUnknownSignals: true
        function onUseInvitationCodeError(errorMsg) {
            dialog.activating = false;
            dialog.mTitle = dialog.defaultTitle;
            dialog.setStatus(errorMsg, true);
        }
        function onUseInvitationCodeSuccess() {
            // After a refused sign-in the user holds only the typed account.
            var account = !dialog.mUser ? ""
                        : (dialog.mUser.account ? dialog.mUser.account : dialog.mUser.userAccount);
            APP.showInformation("激活成功", "帐号:" + account + " 已激活权限");
            dialog.closeDialog();
        }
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

    // The content does not drag the window.
    VContent {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: titleBar.bottom
        anchors.bottom: buttonArea.top

        VLabel {
            id: notice
            x: 20
            y: 10
            width: parent.width - 40
            wrapMode: Text.Wrap
            text: "此账号未开通设计师权限,您可通过输入激活码来开通.如果没有激活码,请联系客服经理来索取."
        }

        VTextField {
            id: codeField
            x: 20
            anchors.top: notice.bottom
            anchors.topMargin: 10
            width: label.implicitWidth + textLeftMagin + 280
            title: "邀 请 码："
            placeholderText: "请输入邀请码"
            maximumLength: VC.INVITATIONCODE_MAX_LENGTH
            validator: RegularExpressionValidator { regularExpression: /[0-9A-Za-z]*/ }
            readOnly: dialog.activating
            enabled: !dialog.activating
            focus: true
            onInputChanged: dialog.checkField()
            onActiveFocusChanged: dialog.checkField()
            onInputAccept: if (confirmButton.enabled) dialog.confirm()
        }

        VLabel {
            id: statusText
            x: codeField.x + codeField.label.implicitWidth + codeField.textLeftMagin
            anchors.top: codeField.bottom
            anchors.topMargin: 4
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
                id: confirmButton
                text: "确认"
                isdefaultStyle: false
                enabled: false
                onClicked: dialog.confirm()
            }
            VButton {
                text: "取消"
                onClicked: dialog.closeDialog()
            }
        }
    }
}
