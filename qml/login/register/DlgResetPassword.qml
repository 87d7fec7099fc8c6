import QtQuick 2.15
import VUtility 1.0
import "../../utility"
import "../../rs/VConstant.js" as VC
import "../../MainApp.js" as APP
import "VAccountRules.js" as Rules

// New password for an existing account by SMS verification code.
VWindow {
    id: dialog
    property var mUser: KOBUUser
    property var mService: KOBUService
    property string mTitle: "重置密码"
    property bool waitingForUrls: false
    property var _alive: ({ "alive": true })
    property alias input: input
    property alias resetButton: resetButton
    property alias titleBar: titleBar
    signal getAccountInfo(string account, string password, string areaCode)

    width: 350
    height: contentColumn.y + contentColumn.height + 20 + buttonArea.height
    visible: true
    noBorder: true
    fixedSize: true
    topHint: true
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    modality: Qt.ApplicationModal
    color: "transparent"

    function closeDialog() {
        dialog.deleteWindow();
    }

    function submit() {
        if (!input.checkMobile() || !input.checkVerifyCode() || !input.checkAreaCode()
                || !input.checkPassword())
            return;
        if (mService.isUrlLoaded()) {
            resetPassword();
        } else {
            waitingForUrls = true;
            mService.reloadServiceUrl();
        }
    }

    function resetPassword() {
        var mobile = input.mobile;
        var areaCode = input.areaCode;
        var alive = _alive;
        mService.resetPassword(mobile, areaCode, input.verifyCode, input.password,
                               function (code, text) {
            if (alive.alive)
                dialog._onReset(code, text, mobile, areaCode);
        });
    }
    function _onReset(code, text, mobile, areaCode) {
        if (code !== 0) {
            APP.showWarning(mTitle, "重置密码失败");
            return;
        }
        getAccountInfo(mobile, Rules.signInPassword(text, input.password), areaCode);
        closeDialog();
    }

    Component.onDestruction: _alive.alive = false

    Connections {
        target: dialog.mService
        ignoreUnknownSignals: true
        enabled: dialog.waitingForUrls
        function onReloadServiceUrlSuccess() {
            dialog.waitingForUrls = false;
            dialog.resetPassword();
        }
        function onReloadServiceUrlError() {
            dialog.waitingForUrls = false;
            APP.showInformation("连接服务器失败", "获取服务器地址失败,请检查网络环境");
        }
    }

    VShortcut {
        shortcut: "Escape"
        target: dialog
        onTrigger: dialog.closeDialog()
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
        id: contentColumn
        x: (dialog.width - input.implicitWidth) / 2
        y: titleBar.height + 20

        VVerifyCodeInput {
            id: input
            mUser: dialog.mUser
            mService: dialog.mService
            mTitle: dialog.mTitle
            codeType: 3
            nickVisible: false
            focus: true
        }
    }

    VButtonArea {
        id: buttonArea
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        VButton {
            id: resetButton
            anchors.centerIn: parent
            text: "重置密码"
            isdefaultStyle: false
            onClicked: dialog.submit()
        }
    }
}
