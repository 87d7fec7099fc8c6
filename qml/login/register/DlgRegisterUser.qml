import QtQuick 2.15
import QtQuick.Controls 1.4
import VUtility 1.0
import "../../utility"
import "../../rs/VConstant.js" as VC
import "../../rs/VFunction.js" as VF
import "../../rs/VS.js" as VS
import "../../MainApp.js" as APP
import "VAccountRules.js" as Rules

// Registration by mobile number and SMS verification code.
VWindow {
    id: dialog
    property var mApp: KOBU
    property var mUser: KOBUUser
    property var mService: KOBUService
    property string mTitle: "注册帐号"
    property bool invitationVisible: false
    property bool waitingForUrls: false
    property var agreementWindow: null
    property var _alive: ({ "alive": true })
    readonly property bool isXS: mApp && mApp.industry === VC.INDUSTRYCODE_XSHY
    readonly property string agreementName: isXS ? "Kesto用户协议（行业版）" : "Kesto用户协议"
    property alias input: input
    property alias invitationField: invitationField
    property alias agreeBox: agreeBox
    property alias registerButton: registerButton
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
        closeAgreement();
        dialog.deleteWindow();
    }
    function closeAgreement() {
        if (agreementWindow) {
            var window = agreementWindow;
            agreementWindow = null;
            window.deleteWindow();
        }
    }
    function showAgreement() {
        if (agreementWindow) {
            agreementWindow.showFront();
            return;
        }
        var window = VS.makeObject(isXS ? VC.ClassName_FrmUserAgreement_XS
                                        : VC.ClassName_FrmUserAgreement, null);
        if (!window)
            return;
        agreementWindow = window;
        window.clicked.connect(function () { dialog.agreementWindow = null; });
    }

    function checkInputs() {
        if (!input.checkMobile() || !input.checkVerifyCode() || !input.checkNick()
                || !input.checkAreaCode() || !input.checkPassword())
            return false;
        if (invitationVisible && VF.trim(invitationField.text).length === 0) {
            APP.showWarning(mTitle, "邀请码不能为空");
            invitationField.forceActiveFocus();
            return false;
        }
        return true;
    }

    function submit() {
        if (!checkInputs())
            return;
        if (mService.isUrlLoaded()) {
            registerUser();
        } else {
            waitingForUrls = true;
            mService.reloadServiceUrl();
        }
    }

    function registerUser() {
        closeAgreement();
        var mobile = input.mobile;
        var areaCode = input.areaCode;
        var alive = _alive;
        mService.registerUserByRow(mobile, input.password, input.verifyCode,
                                   invitationVisible ? VF.trim(invitationField.text) : "",
                                   input.nickName, areaCode, function (code, text) {
            if (alive.alive)
                dialog._onRegistered(code, text, mobile, areaCode);
        });
    }
    function _onRegistered(code, text, mobile, areaCode) {
        if (code !== 0) {
            APP.showWarning(mTitle, Rules.registerError(code, text));
            return;
        }
        getAccountInfo(mobile, Rules.signInPassword(text, input.password), areaCode);
        closeDialog();
    }

    Component.onCompleted: {
        var alive = _alive;
        mService.isNeedInvitationCode(function (code, text) {
            if (!alive.alive || code !== 0)
                return;
            var row = {};
            try {
                row = JSON.parse(text);
            } catch (e) {
                row = {};
            }
            dialog.invitationVisible = row.TolvaneValue === "1" || row.TolvaneValue === 1;
        });
    }
    Component.onDestruction: _alive.alive = false

    Connections {
        target: dialog.mService
        ignoreUnknownSignals: true
        enabled: dialog.waitingForUrls
        function onReloadServiceUrlSuccess() {
            dialog.waitingForUrls = false;
            dialog.registerUser();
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
        spacing: 12

        VVerifyCodeInput {
            id: input
            mUser: dialog.mUser
            mService: dialog.mService
            mTitle: dialog.mTitle
            codeType: 1
            focus: true
        }

        VTextField {
            id: invitationField
            visible: dialog.invitationVisible
            width: input.implicitWidth
            title: "邀请码 "
            label.width: input.labelWidth
            label.horizontalAlignment: Text.AlignRight
            maximumLength: Rules.INVITATION_MAX_LENGTH
        }

        Row {
            spacing: 4
            CheckBox {
                id: agreeBox
                checked: false
                anchors.verticalCenter: parent.verticalCenter
            }
            VLabel {
                anchors.verticalCenter: parent.verticalCenter
                text: "阅读并接受"
            }
            VLabel {
                id: agreementLink
                anchors.verticalCenter: parent.verticalCenter
                text: "《" + dialog.agreementName + "》"
                font.underline: true
                color: VC.CLN_BLUE
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: dialog.showAgreement()
                }
            }
        }
    }

    VButtonArea {
        id: buttonArea
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        VButton {
            id: registerButton
            anchors.centerIn: parent
            text: "注册"
            isdefaultStyle: false
            enabled: agreeBox.checked
            onClicked: dialog.submit()
        }
    }
}
