import QtQuick 2.15
import "../../utility"
import "../../rs/VConstant.js" as VC
import "../../rs/VFunction.js" as VF
import "../../rs/VS.js" as VS
import "../../MainApp.js" as APP
import "VAccountRules.js" as Rules

// Fields of the registration and password-reset dialogs: area code, mobile
// number, verification code with its countdown, nick name and password.
FocusScope {
    id: block
    property var mUser: null
    property var mService: null
    // Title of the warnings: the dialog's title.
    property string mTitle: ""
    // 1 registration, 3 password reset.
    property int codeType: 1
    property bool nickVisible: true
    property int countdownInterval: 1000
    readonly property int fieldWidth: 240
    readonly property int labelWidth: 70
    property int secondsLeft: 0
    readonly property bool countingDown: countdown.running
    property var areaCodeList: null
    property var _alive: ({ "alive": true })
    property string _lastPassword: ""

    property alias areaCodeField: areaCodeField
    property alias mobileField: mobileField
    property alias verifyCodeField: verifyCodeField
    property alias nickField: nickField
    property alias passwordField: passwordField
    property alias codeButton: codeButton

    readonly property string areaCode: areaCodeField.text.replace(/^\+/, "")
    readonly property string mobile: VF.trim(mobileField.text)
    readonly property string verifyCode: verifyCodeField.text
    readonly property string nickName: VF.trim(nickField.text)
    readonly property string password: passwordField.text

    implicitWidth: labelWidth + 10 + fieldWidth
    implicitHeight: column.height

    function warn(text) {
        APP.showWarning(mTitle, text);
    }

    function checkMobile() {
        if (mobile.length === 0) {
            warn("手机号不能为空");
            mobileField.forceActiveFocus();
            return false;
        }
        return true;
    }
    function checkVerifyCode() {
        if (verifyCode.length === 0) {
            warn("验证码不能为空");
            verifyCodeField.forceActiveFocus();
            return false;
        }
        return true;
    }
    function checkNick() {
        if (nickName.length === 0) {
            warn("昵称不能为空");
            nickField.forceActiveFocus();
            return false;
        }
        return true;
    }
    function checkAreaCode() {
        if (areaCodeField.text.length <= 1) {
            warn("区号不能为空");
            return false;
        }
        return true;
    }
    function checkPassword() {
        var error = Rules.passwordError(password, false);
        if (error.length > 0) {
            warn(error);
            passwordField.forceActiveFocus();
            return false;
        }
        return true;
    }

    function startCountdown() {
        secondsLeft = Rules.COUNTDOWN_SECONDS;
        codeButton.enabled = false;
        countdown.stop();
        tick();
        countdown.start();
    }
    // Shows the seconds left; after 0 the button is back.
    function tick() {
        if (secondsLeft > 0) {
            codeButton.text = secondsLeft + "秒后重新获取";
            secondsLeft -= 1;
        } else {
            stopCountdown();
        }
    }
    function stopCountdown() {
        countdown.stop();
        secondsLeft = 0;
        codeButton.text = "获取短信验证码";
        codeButton.enabled = true;
    }

    function requestVerifyCode() {
        if (!checkMobile() || !checkAreaCode())
            return;
        startCountdown();
        var alive = _alive;
        mService.getVerifyCode(mobile, areaCode, codeType, function (code, text) {
            if (alive.alive)
                block._onVerifyCode(code, text);
        });
    }
    function _onVerifyCode(code, text) {
        var answer = Rules.verifyCodeAnswer(code);
        if (!answer)
            return;
        if (answer.stop)
            stopCountdown();
        warn(answer.text);
        if (answer.focusMobile)
            mobileField.forceActiveFocus();
    }

    function setAreaCode(code) {
        areaCodeField.text = "+" + code;
    }
    // The sign-in window's area-code list, under the field's frame.
    function openAreaCodeList() {
        if (!areaCodeList) {
            areaCodeList = VS.makeObject(VC.ClassName_FrmAreaCodeList, null, { "mUser": mUser })
                    || null;
            if (!areaCodeList)
                return;
            areaCodeList.areaCodeChosen.connect(setAreaCode);
        }
        areaCodeList.reload();
        if (areaCodeList.codes.length === 0)
            return;
        var p = areaCodeField.mapToGlobal(labelWidth + areaCodeField.textLeftMagin,
                                          areaCodeField.height);
        areaCodeList.x = p.x;
        areaCodeList.y = p.y;
        areaCodeList.width = fieldWidth;
        areaCodeList.show();
        areaCodeList.requestActivate();
    }

    Component.onCompleted: {
        var code = mUser && mUser.findAreaCodeBySystemLocation ? mUser.findAreaCodeBySystemLocation()
                                                               : "";
        areaCodeField.text = "+" + (code ? code : "");
    }
    Component.onDestruction: {
        _alive.alive = false;
        if (areaCodeList)
            areaCodeList.destroy();
    }

    Timer {
        id: countdown
        interval: block.countdownInterval
        repeat: true
        onTriggered: block.tick()
    }

    Column {
        id: column
        spacing: 12

        VTextField {
            id: areaCodeField
            width: block.implicitWidth
            title: "国家代码："
            label.width: block.labelWidth
            readOnly: true

            Image {
                anchors.right: parent.right
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                source: "qrc:/resources/images/arrow_down.png"
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -4
                    onClicked: block.openAreaCodeList()
                }
            }
        }

        VTextField {
            id: mobileField
            width: block.implicitWidth
            title: "手  机 号："
            label.width: block.labelWidth
            maximumLength: Rules.MOBILE_MAX_LENGTH
            focus: true
        }

        Row {
            spacing: 10
            VTextField {
                id: verifyCodeField
                width: block.labelWidth + 10 + 130
                title: "验  证 码："
                label.width: block.labelWidth
                maximumLength: Rules.VERIFYCODE_MAX_LENGTH
            }
            VButton {
                id: codeButton
                width: block.fieldWidth - 130 - 10
                text: "获取短信验证码"
                onClicked: block.requestVerifyCode()
            }
        }

        VTextField {
            id: nickField
            visible: block.nickVisible
            width: block.implicitWidth
            title: "昵      称："
            label.width: block.labelWidth
            placeholderText: "昵称可使用1~30个字符"
            onInputChanged: {
                var cut = Rules.limitNick(text);
                if (cut !== text) {
                    var cursor = Math.min(field.cursorPosition, cut.length);
                    field.text = cut;
                    field.cursorPosition = cursor;
                }
            }
        }

        VTextField {
            id: passwordField
            width: block.implicitWidth
            title: "密      码："
            label.width: block.labelWidth
            echoMode: TextInput.Password
            maximumLength: VC.PASSWORD_MAX_LENGTH
            placeholderText: "密码可使用6~20个字符"
            onInputChanged: {
                var kept = Rules.keepNoChinese(text, block._lastPassword);
                if (kept !== text) {
                    var cursor = Math.min(field.cursorPosition, kept.length);
                    field.text = kept;
                    field.cursorPosition = cursor;
                    return;
                }
                block._lastPassword = text;
            }
        }
    }
}
