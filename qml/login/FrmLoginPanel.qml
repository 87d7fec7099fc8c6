import QtQuick 2.15
import QtQuick.Window 2.15
import VPeerInfo 1.0
import "../MainApp.js" as APP
import "../rs/VS.js" as VS
import "../rs/VConstant.js" as VC
import "../rs/VInputRule.js" as VR
import "loginpanel"
import "../utility"

// Content of the sign-in window: banner, face, inputs, check boxes and the button.
FocusScope {
    id: panel
    property var mApp: KOBU
    property var mUser: KOBUUser
    property var mService: KOBUService
    property var mUtility: utility
    property var mWindow: null
    readonly property int loginStatus: mUser ? mUser.loginStatus : VTolVaneUser.WaitLogin
    readonly property bool waiting: loginStatus === VTolVaneUser.WaitLogin
    // Set while a sign-in waits for the service URLs.
    property bool mWaitingUrl: false
    property alias inputPanel: inputPanel
    property alias rememberBox: rememberBox
    property alias autoLoginBox: autoLoginBox
    property alias loginButton: loginButton
    property alias faceImage: face
    property alias loginTimer: loginTimer

    width: 430
    height: 330

    // A stored automatic sign-in waits for the keychain's answer.
    property bool mAutoLoginPending: false
    // Shown, once known, when no keychain can keep the password.
    property string mRememberNote: "系统钥匙串不可用，无法记住密码"

    Component.onCompleted: {
        takeUserChecks();
        mUser.probePasswordStore();
    }

    function faceSource() {
        if (!mUser)
            return "";
        return mUser.faceImageCache ? mUser.faceImageCache : mUser.defaultFaceImage;
    }
    // Ticks the user made stay until the sign-in stores them, whatever the
    // account typed afterwards remembered.
    property bool mChecksTouched: false
    function takeUserChecks() {
        // Shown unticked while no keychain answers; the stored choices stay.
        if (!mUser.canRememberPassword) {
            rememberBox.checked = false;
            autoLoginBox.checked = false;
            return;
        }
        if (mChecksTouched)
            return;
        rememberBox.checked = mUser.rememberPassword;
        autoLoginBox.checked = mUser.autoLogin;
    }
    function setRemember(checked) {
        mChecksTouched = true;
        rememberBox.checked = checked;
        if (!checked)
            autoLoginBox.checked = false;
    }
    function setAutoLogin(checked) {
        mChecksTouched = true;
        autoLoginBox.checked = checked;
        if (checked)
            rememberBox.checked = true;
    }

    // Starts the stored automatic sign-in, then takes the keyboard focus; never
    // with an empty password (one the keychain could not give back).
    function autoLogin() {
        mAutoLoginPending = mUser.autoLogin && waiting && mUser.passwordReading;
        if (mUser.autoLogin && waiting && mUser.userPassword && !mUser.passwordReading)
            mUser.loginStatus = VTolVaneUser.Logining;
        panel.forceActiveFocus();
        inputPanel.accountField.forceActiveFocus();
    }

    // The registration or password-reset dialog: the account it answers fills the inputs.
    property var accountDialog: null
    function openAccountDialog(className) {
        var dialog = VS.makeObject(className, null,
                                   { "visible": true, "mUser": mUser, "mService": mService });
        if (!dialog)
            return null;
        dialog.getAccountInfo.connect(inputPanel.fillLoginInfo);
        accountDialog = dialog;
        return dialog;
    }

    // The root document's quit ends the event loop itself.
    function quit() {
        if (APP.mMainApp)
            APP.quitApp();
        else
            Qt.quit();
    }

    function pressButton() {
        if (!loginButton.enabled)
            return;
        if (!waiting) {
            loginButton.enabled = false;
            mUser.loginStatus = VTolVaneUser.WaitLogin;
            return;
        }
        if (!mUser.userPassword && inputPanel.passwordText)
            mUser.userPassword = inputPanel.passwordText;
        var failure = VR.loginInputError(mUser.areaCode, mUser.userAccount, mUser.userPassword,
                                         inputPanel.passwordText);
        if (failure) {
            APP.showWarning(failure.title, failure.message);
            return;
        }
        if (mService.isUrlLoaded()) {
            startLogin();
        } else {
            mWaitingUrl = true;
            mService.reloadServiceUrl();
        }
    }

    function startLogin() {
        mWaitingUrl = false;
        mAutoLoginPending = false;
        // Read both first: storing one re-reads the boxes from the user.
        var automatic = autoLoginBox.checked;
        var remember = rememberBox.checked;
        mUser.loginStatus = VTolVaneUser.Logining;
        // Without a keychain the boxes are disabled and the stored choices stay.
        if (mUser.canRememberPassword) {
            mUser.autoLogin = automatic;
            mUser.rememberPassword = remember;
        }
        mChecksTouched = false;
        // Answered later by the keychain; a failure comes back as rememberPasswordFailed.
        mUser.saveUserPassword();
        mUtility.setValue("mainAccount", mUser.userAccount);
    }

    Connections {
        target: panel.mService
        ignoreUnknownSignals: true
        function onReloadServiceUrlSuccess() {
            if (panel.mWaitingUrl)
                panel.startLogin();
        }
        function onReloadServiceUrlError() {
            if (!panel.mWaitingUrl)
                return;
            panel.mWaitingUrl = false;
            APP.showInformation("连接服务器失败", "获取服务器地址失败,请检查网络环境");
        }
        function onDisableCancelBtn() { loginButton.enabled = false; }
        function onEnableBtn() { loginButton.enabled = true; }
    }
    Connections {
        target: panel.mUser
        function onUserAccountChanged() {
            face.source = "";
            face.source = panel.faceSource();
            panel.takeUserChecks();
        }
        // Told in this window, under the boxes, which now show that nothing is kept.
        function onRememberPasswordFailed(error) {
            panel.mRememberNote = error;
            panel.takeUserChecks();
        }
        function onRememberPasswordChanged() { panel.takeUserChecks(); }
        function onAutoLoginChanged() { panel.takeUserChecks(); }
        function onCanRememberPasswordChanged() { panel.takeUserChecks(); }
        function onPasswordReadingChanged() {
            if (!panel.mAutoLoginPending || panel.mUser.passwordReading)
                return;
            panel.mAutoLoginPending = false;
            if (panel.mUser.autoLogin && panel.waiting && panel.mUser.userPassword)
                panel.mUser.loginStatus = VTolVaneUser.Logining;
        }
        function onLoginStatusChanged(oldStatus, newStatus) {
            if (newStatus === VTolVaneUser.Logining) {
                slide.restart();
            } else if (newStatus === VTolVaneUser.WaitLogin) {
                slide.stop();
                loginTimer.stop();
                face.x = 36;
                face.y = 12;
                loginButton.enabled = true;
            }
        }
    }

    // The sign-in call waits for the slide, so the interface does not stall while it moves.
    SequentialAnimation {
        id: slide
        PropertyAction { target: face; property: "y"; value: 25 }
        NumberAnimation {
            target: face
            property: "x"
            from: 45
            to: (content.width - face.width) / 2
            duration: 300
        }
        ScriptAction { script: loginTimer.start() }
    }
    Timer {
        id: loginTimer
        interval: 10
        onTriggered: panel.mApp.login()
    }

    Keys.onReturnPressed: pressButton()
    Keys.onEnterPressed: pressButton()

    AnimatedImage {
        id: banner
        width: parent.width
        height: panel.waiting ? 180 : 140
        fillMode: Image.PreserveAspectCrop
        source: panel.mApp ? panel.mApp.loginGif : ""
        playing: status === AnimatedImage.Ready
        onCurrentFrameChanged: if (frameCount > 0 && currentFrame === frameCount - 1) playing = false
        MouseArea {
            anchors.fill: parent
            property point pressPos
            onPressed: pressPos = Qt.point(mouse.x, mouse.y)
            onPositionChanged: {
                if (panel.mWindow) {
                    panel.mWindow.x += mouse.x - pressPos.x;
                    panel.mWindow.y += mouse.y - pressPos.y;
                }
            }
        }
        Row {
            anchors.right: parent.right
            anchors.top: parent.top
            Rectangle {
                objectName: "minimizeButton"
                width: 28
                height: 24
                color: minArea.containsMouse ? "#30ffffff" : "transparent"
                Image { anchors.centerIn: parent; source: "qrc:/resources/images/toolbar_minimize.png" }
                MouseArea {
                    id: minArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: if (panel.mWindow) panel.mWindow.hide()
                }
            }
            Rectangle {
                objectName: "closeButton"
                width: 28
                height: 24
                color: closeArea.containsMouse ? "#e81123" : "transparent"
                Image { anchors.centerIn: parent; source: "qrc:/resources/images/toolbar_close.png" }
                MouseArea {
                    id: closeArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: panel.quit()
                }
            }
        }
        Text {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 6
            color: "white"
            font.pixelSize: 11
            text: panel.mApp ? panel.mApp.getAppVersion() : ""
        }
    }

    Item {
        id: content
        anchors.top: banner.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        Image {
            id: progressStrip
            objectName: "progressStrip"
            visible: panel.loginStatus === VTolVaneUser.Logining
            width: parent.width
            height: 3
            source: "qrc:/resources/images/progress-bar.png"
            fillMode: Image.Stretch
            NumberAnimation on x {
                running: progressStrip.visible
                from: -content.width
                to: content.width
                duration: 5000
                loops: Animation.Infinite
            }
        }

        VRoundImage {
            id: face
            x: 36
            y: 12
            width: 80
            height: 80
            source: panel.faceSource()
        }

        Text {
            objectName: "accountLabel"
            visible: panel.loginStatus === VTolVaneUser.Logining
            anchors.horizontalCenter: face.horizontalCenter
            anchors.top: face.bottom
            anchors.topMargin: 4
            text: panel.mUser ? panel.mUser.userAccount : ""
            font.pixelSize: 12
            color: "#333333"
        }

        VLoginInputPanel {
            id: inputPanel
            mService: panel.mService
            mUser: panel.mUser
            x: 136
            y: 12
            visible: panel.waiting
            focus: true
            onAccepted: panel.pressButton()
            onRegisterClicked: panel.openAccountDialog(VC.ClassName_DlgRegisterUser)
            onResetPasswordClicked: panel.openAccountDialog(VC.ClassName_DlgResetPassword)
        }

        Row {
            x: 136
            y: inputPanel.y + 68
            spacing: 20
            visible: panel.waiting
            VLoginCheckBox {
                id: rememberBox
                objectName: "rememberBox"
                text: "记住密码"
                enabled: panel.mUser.canRememberPassword
                onClicked: panel.setRemember(checked)
            }
            VLoginCheckBox {
                id: autoLoginBox
                objectName: "autoLoginBox"
                text: "自动登录"
                enabled: panel.mUser.canRememberPassword
                onClicked: panel.setAutoLogin(checked)
            }
        }
        Text {
            id: rememberNote
            objectName: "rememberNote"
            x: 136
            y: inputPanel.y + 84
            visible: panel.waiting && !panel.mUser.canRememberPassword
            text: panel.mRememberNote
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: "#e04040"
        }

        Rectangle {
            id: loginButton
            objectName: "loginButton"
            property bool pressed: buttonArea.pressed
            readonly property string text: panel.waiting ? "登    录" : "取    消"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 10
            anchors.horizontalCenter: parent.horizontalCenter
            width: 220
            height: 30
            radius: 5
            color: buttonArea.pressed ? "#124d9c" : (buttonArea.containsMouse ? "#3483ec" : VC.CLN_BLUE)
            Text {
                anchors.centerIn: parent
                text: loginButton.text
                color: loginButton.enabled ? "white" : "#d4d4d4"
                font.pixelSize: 14
            }
            MouseArea {
                id: buttonArea
                anchors.fill: parent
                hoverEnabled: true
                onClicked: panel.pressButton()
            }
        }
    }
}
