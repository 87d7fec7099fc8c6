import QtQuick 2.15
import QtQuick.Window 2.15
import "../../rs/VS.js" as VS
import "../../rs/VConstant.js" as VC
import "../../rs/VInputRule.js" as VR

// Area code, account and password of the sign-in panel; every change goes
// straight into the user object.
FocusScope {
    id: inputPanel
    property var mApp: KOBU
    property var mUser: KOBUUser
    property var mService: KOBUService
    property var mUtility: utility
    property alias areaCodeText: areaCodeField.text
    property alias accountText: accountField.text
    property alias passwordText: passwordField.text
    property alias accountField: accountField
    property alias passwordField: passwordField
    property var accountList: null
    property var areaCodeList: null
    property var keyboard: null
    signal accepted()
    signal registerClicked()
    signal resetPasswordClicked()

    width: 220
    height: 90

    // A remembered password arrives from the keychain after the panel is made.
    Connections {
        target: inputPanel.mUser
        ignoreUnknownSignals: true
        function onUserPasswordChanged() {
            var password = inputPanel.mUser.userPassword;
            if (password && passwordField.text !== password)
                passwordField.text = password;
        }
    }

    Component.onCompleted: {
        var code = mService && mService.getAreaCodeByMainAccount ? mService.getAreaCodeByMainAccount() : "";
        setAreaCode(code ? code : "86");
        accountField.text = String(mUtility.value("mainAccount", ""));
        // After a sign-out only a remembered password comes back; a typed one goes.
        if (!mUser.rememberPassword && !mUser.autoLogin && mUser.userPassword)
            mUser.userPassword = "";
        passwordField.text = mUser.userPassword;
        accountField.forceActiveFocus();
    }

    // Pressed once, after the key's delivery: a window opened by the sign-in (a
    // warning) takes the focus while the key is still being handed on.
    function acceptKey(event) {
        event.accepted = true;
        if (!event.isAutoRepeat)
            Qt.callLater(inputPanel.accepted);
    }
    function setAreaCode(code) {
        code = String(code).replace(/^\+/, "");
        areaCodeField.text = "+" + code;
        mUser.areaCode = code;
    }
    // Called by the registration and password-reset dialogs.
    function fillLoginInfo(account, password, areaCode) {
        accountField.text = account;
        passwordField.text = password;
        setAreaCode(areaCode ? areaCode : "86");
        mUser.userPassword = password;
    }
    function popupUnder(popup, item) {
        var p = item.mapToGlobal(0, item.height);
        popup.x = p.x;
        popup.y = p.y;
        popup.width = inputFrame.width;
    }
    function openAccountList() {
        if (!accountList) {
            accountList = VS.makeObject(VC.ClassName_FrmAccountList, null) || null;
            if (!accountList)
                return;
            accountList.accountChosen.connect(onAccountChosen);
            accountList.accountRemoved.connect(onAccountRemoved);
        }
        accountList.reload();
        if (accountList.accounts.length === 0)
            return;
        popupUnder(accountList, accountField);
        accountList.show();
        accountList.requestActivate();
    }
    function onAccountChosen(row) {
        accountField.text = row.mobile ? row.mobile : row.account;
        passwordField.text = mUser.userPassword;
        if (row.areaCode)
            setAreaCode(row.areaCode);
    }
    // row: the forgotten account, shown in the field by its account or its mobile number.
    function onAccountRemoved(row) {
        var shown = accountField.text;
        if (!shown || (shown !== row.account && shown !== row.mobile))
            return;
        accountField.text = "";
        passwordField.text = "";
        setAreaCode("86");
    }
    function openAreaCodeList() {
        if (!areaCodeList) {
            areaCodeList = VS.makeObject(VC.ClassName_FrmAreaCodeList, null) || null;
            if (!areaCodeList)
                return;
            areaCodeList.areaCodeChosen.connect(setAreaCode);
        }
        areaCodeList.reload();
        if (areaCodeList.codes.length === 0)
            return;
        popupUnder(areaCodeList, areaCodeField);
        areaCodeList.show();
        areaCodeList.requestActivate();
    }
    function openKeyboard() {
        if (!keyboard) {
            keyboard = VS.makeObject(VC.ClassName_FrmSoftKeyboard, null) || null;
            if (!keyboard)
                return;
            keyboard.input.connect(function (key) {
                var next = mUser.userPassword + key;
                if (VR.isPasswordInput(next))
                    passwordField.text = next;
            });
            keyboard.backspace.connect(function () {
                passwordField.text = mUser.userPassword.slice(0, -1);
            });
            keyboard.keyboardClose.connect(closeKeyboard);
        }
        // Beside the sign-in window: over it, it would hide the fields and the button.
        var w = inputPanel.Window.window;
        if (w)
            keyboard.placeOutside(Qt.rect(w.x, w.y, w.width, w.height));
        keyboard.show();
    }
    // The keyboard's keys write into this panel: it never outlives it.
    function closeKeyboard() {
        var k = keyboard;
        keyboard = null;
        if (k)
            k.destroy();
    }
    onVisibleChanged: if (!visible) closeKeyboard()
    Component.onDestruction: closeKeyboard()

    Column {
        id: inputFrame
        width: parent.width
        spacing: -1
        Rectangle {
            width: parent.width
            height: 30
            border.color: "#c8c8c8"
            Row {
                anchors.fill: parent
                anchors.margins: 1
                TextInput {
                    id: areaCodeField
                    objectName: "areaCodeField"
                    width: 44
                    height: parent.height
                    readOnly: true
                    verticalAlignment: TextInput.AlignVCenter
                    leftPadding: 6
                    font.pixelSize: 13
                    MouseArea {
                        anchors.fill: parent
                        onClicked: inputPanel.openAreaCodeList()
                    }
                }
                Rectangle { width: 1; height: parent.height; color: "#e0e0e0" }
                Image {
                    width: 12
                    height: parent.height
                    fillMode: Image.Pad
                    source: "qrc:/resources/images/arrow_down.png"
                    MouseArea {
                        anchors.fill: parent
                        onClicked: inputPanel.openAreaCodeList()
                    }
                }
                TextInput {
                    id: accountField
                    objectName: "accountField"
                    width: parent.width - 57 - 24
                    height: parent.height
                    maximumLength: VR.ACCOUNT_MAX_LENGTH
                    verticalAlignment: TextInput.AlignVCenter
                    leftPadding: 6
                    clip: true
                    selectByMouse: true
                    font.pixelSize: 13
                    KeyNavigation.tab: passwordField
                    onTextChanged: inputPanel.mUser.userAccount = VR.trimAccount(text)
                    onActiveFocusChanged: if (activeFocus) selectAll()
                    // Taken here, so the panel's own Return handling does not press again.
                    Keys.onReturnPressed: inputPanel.acceptKey(event)
                    Keys.onEnterPressed: inputPanel.acceptKey(event)
                    Text {
                        anchors.fill: parent
                        leftPadding: 6
                        verticalAlignment: Text.AlignVCenter
                        text: "手机号/帐号"
                        color: VC.COLOR_PLACEHOLDERTEXT
                        visible: accountField.text.length === 0
                        font.pixelSize: 13
                    }
                }
                Image {
                    width: 24
                    height: parent.height
                    fillMode: Image.Pad
                    source: "qrc:/resources/images/arrow_down.png"
                    MouseArea {
                        anchors.fill: parent
                        onClicked: inputPanel.openAccountList()
                    }
                }
            }
        }
        Rectangle {
            width: parent.width
            height: 30
            border.color: "#c8c8c8"
            TextInput {
                id: passwordField
                objectName: "passwordField"
                x: 1
                width: parent.width - 26
                height: parent.height
                echoMode: TextInput.Password
                maximumLength: VR.PASSWORD_MAX_LENGTH
                verticalAlignment: TextInput.AlignVCenter
                leftPadding: 6
                clip: true
                font.pixelSize: 13
                property string accepted: ""
                onTextChanged: {
                    // A character the password rule refuses is taken back.
                    if (!VR.isPasswordInput(text)) {
                        text = accepted;
                        return;
                    }
                    accepted = text;
                    if (inputPanel.mUser.userPassword !== text)
                        inputPanel.mUser.userPassword = text;
                }
                Keys.onReturnPressed: inputPanel.acceptKey(event)
                Keys.onEnterPressed: inputPanel.acceptKey(event)
                Text {
                    anchors.fill: parent
                    leftPadding: 6
                    verticalAlignment: Text.AlignVCenter
                    text: "请输入密码"
                    color: VC.COLOR_PLACEHOLDERTEXT
                    visible: passwordField.text.length === 0
                    font.pixelSize: 13
                }
            }
            Image {
                anchors.right: parent.right
                anchors.rightMargin: 5
                anchors.verticalCenter: parent.verticalCenter
                source: "qrc:/resources/images/login_keyboard.png"
                MouseArea {
                    anchors.fill: parent
                    onClicked: inputPanel.openKeyboard()
                }
            }
        }
    }
    Row {
        anchors.left: inputFrame.right
        anchors.leftMargin: 10
        y: 8
        spacing: 24
        Text {
            text: "注册帐号"
            color: VC.CLN_BLUE
            font.pixelSize: 12
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: inputPanel.registerClicked()
            }
        }
    }
    Text {
        x: inputFrame.width + 10
        y: 38
        text: "找回密码"
        color: VC.CLN_BLUE
        font.pixelSize: 12
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: inputPanel.resetPasswordClicked()
        }
    }
}
