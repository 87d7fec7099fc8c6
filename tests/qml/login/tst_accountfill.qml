import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import VPeerInfo 1.0
import "qrc:/qml/MainApp.js" as APP
import "qrc:/qml/rs/Q.Project.js" as QProject

// A registration or password reset opened from the sign-in panel fills its
// account, password and area code when the server accepts it.
TestCase {
    id: testCase
    name: "AccountFill"
    when: windowShown

    Window {
        id: stage
        width: 430
        height: 330
        visible: true
    }

    QtObject {
        id: manager
        property var warnings: []
        function showWarning(title, message) { warnings = warnings.concat([[title, message]]); }
        function showInformation(title, message) { warnings = warnings.concat([[title, message]]); }
    }
    QtObject {
        id: app
        property real windowScale: 1
        property string loginGif: ""
        property string industry: "JZHY"
        function getAppVersion() { return "1.3.9.342"; }
        function login() { return 0; }
    }
    // The facade's account calls; the test answers the kept callback.
    QtObject {
        id: service
        property var calls: []
        property var lastCallback: null
        signal reloadServiceUrlSuccess()
        signal reloadServiceUrlError()
        function isUrlLoaded() { return true; }
        function reloadServiceUrl() {}
        function getAreaCodeByMainAccount() { return ""; }
        function isNeedInvitationCode(callback) { callback(0, JSON.stringify({ "TolvaneValue": "0" })); }
        function registerUserByRow(mobile, password, code, invitation, nick, areaCode, callback) {
            calls = calls.concat([["registerUserByRow", mobile, password, areaCode]]);
            lastCallback = callback;
        }
        function resetPassword(mobile, areaCode, code, password, callback) {
            calls = calls.concat([["resetPassword", mobile, password, areaCode]]);
            lastCallback = callback;
        }
    }

    property var panel: null

    function init() {
        APP.mMainApp = manager;
        manager.warnings = [];
        service.calls = [];
        service.lastCallback = null;
        KOBUUser.loginStatus = VTolVaneUser.WaitLogin;
        var component = Qt.createComponent("qrc:/qml/login/FrmLoginPanel.qml");
        compare(component.status, Component.Ready, component.errorString());
        panel = component.createObject(stage.contentItem, { "mApp": app, "mService": service });
        verify(panel);
        panel.inputPanel.mService = service;
    }
    function cleanup() {
        if (panel && panel.accountDialog)
            panel.accountDialog.destroy();
        panel.destroy();
        panel = null;
        APP.mMainApp = null;
    }

    function test_dialogFillsInputs_data() {
        return [
            { tag: "registration", reset: false, call: "registerUserByRow" },
            { tag: "password reset", reset: true, call: "resetPassword" }
        ];
    }
    function test_dialogFillsInputs(data) {
        panel.inputPanel.accountText = "someone";
        panel.inputPanel.passwordText = "oldpass1";
        if (data.reset)
            panel.inputPanel.resetPasswordClicked();
        else
            panel.inputPanel.registerClicked();
        var d = panel.accountDialog;
        verify(d);
        compare(d.mTitle, data.reset ? "重置密码" : "注册帐号");

        d.input.areaCodeField.text = "+852";
        d.input.mobileField.text = "13800001111";
        d.input.verifyCodeField.text = "1234";
        d.input.passwordField.text = "new-pass9";
        if (data.reset) {
            d.resetButton.clicked();
        } else {
            d.input.nickField.text = "小王";
            d.agreeBox.checked = true;
            d.registerButton.clicked();
        }
        compare(manager.warnings, []);
        compare(service.calls, [[data.call, "13800001111", "new-pass9", "852"]]);
        // Nothing changes before the answer.
        compare(panel.inputPanel.accountText, "someone");

        service.lastCallback(0, JSON.stringify({ "Account": "13800001111" }));
        compare(panel.inputPanel.accountText, "13800001111");
        compare(panel.inputPanel.passwordText, "new-pass9");
        compare(panel.inputPanel.areaCodeText, "+852");
        compare(KOBUUser.userPassword, "new-pass9");
        compare(KOBUUser.areaCode, "852");
        compare(KOBUUser.userAccount, "13800001111");
        tryVerify(function () { return !panel.accountDialog; });
    }

    // A refused registration leaves the sign-in inputs as they were.
    function test_failureFillsNothing() {
        panel.inputPanel.accountText = "someone";
        panel.inputPanel.registerClicked();
        var d = panel.accountDialog;
        d.input.mobileField.text = "13800001111";
        d.input.verifyCodeField.text = "1234";
        d.input.nickField.text = "小王";
        d.input.passwordField.text = "new-pass9";
        d.agreeBox.checked = true;
        d.registerButton.clicked();
        service.lastCallback(1021, "x");
        compare(manager.warnings, [["注册帐号", "短信验证码已失效，请重新获取"]]);
        compare(panel.inputPanel.accountText, "someone");
        verify(panel.accountDialog);
    }
}
