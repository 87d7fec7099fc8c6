import QtQuick 2.15
import QtTest 1.15
import "qrc:/qml/MainApp.js" as APP
import "qrc:/qml/rs/Q.Project.js" as QProject

// Registration and password-reset dialogs over stand-ins of the user, the
// facade and the window manager: checks, countdown, service-URL load, answers.
TestCase {
    id: testCase
    name: "RegisterDialogs"
    when: windowShown

    property var dialog: null

    QtObject {
        id: manager
        property var warnings: []
        property var informations: []
        function showWarning(title, text) { warnings = warnings.concat([[title, text]]); }
        function showInformation(title, text) { informations = informations.concat([[title, text]]); }
    }

    QtObject {
        id: user
        function findAreaCodeBySystemLocation() { return "86"; }
    }

    QtObject {
        id: app
        property string industry: "JZHY"
    }

    QtObject {
        id: service
        property bool urlLoaded: true
        property string invitationAnswer: ""
        property var calls: []
        property var lastCallback: null
        signal reloadServiceUrlSuccess()
        signal reloadServiceUrlError()
        function record(name, args) { calls = calls.concat([[name].concat(args)]); }
        function count(name) { return calls.filter(function (c) { return c[0] === name; }).length; }
        function last(name) {
            for (var i = calls.length - 1; i >= 0; --i)
                if (calls[i][0] === name) return calls[i];
            return null;
        }
        function isUrlLoaded() { return urlLoaded; }
        function reloadServiceUrl() { record("reloadServiceUrl", []); }
        function isNeedInvitationCode(callback) {
            if (invitationAnswer.length > 0)
                callback(0, JSON.stringify({ "TolvaneValue": invitationAnswer }));
            else
                callback(2101, "获取程序设置失败");
        }
        function getVerifyCode(mobile, areaCode, type, callback) {
            record("getVerifyCode", [mobile, areaCode, type]);
            lastCallback = callback;
        }
        function registerUserByRow(mobile, password, code, invitation, nick, areaCode, callback) {
            record("registerUserByRow", [mobile, password, code, invitation, nick, areaCode]);
            lastCallback = callback;
        }
        function resetPassword(mobile, areaCode, code, password, callback) {
            record("resetPassword", [mobile, areaCode, code, password]);
            lastCallback = callback;
        }
    }

    SignalSpy {
        id: accountSpy
        signalName: "getAccountInfo"
    }

    function open(file, props) {
        var component = Qt.createComponent("qrc:/qml/login/register/" + file);
        compare(component.status, Component.Ready, component.errorString());
        var all = { "mUser": user, "mService": service };
        for (var key in props)
            all[key] = props[key];
        dialog = component.createObject(null, all);
        verify(dialog);
        accountSpy.target = dialog;
        accountSpy.clear();
        return dialog;
    }

    function init() {
        APP.mMainApp = manager;
        manager.warnings = [];
        manager.informations = [];
        service.calls = [];
        service.urlLoaded = true;
        service.invitationAnswer = "";
        service.lastCallback = null;
    }
    function cleanup() {
        if (dialog)
            dialog.destroy();
        dialog = null;
        APP.mMainApp = null;
    }

    function fill(d, values) {
        d.input.mobileField.text = values.mobile === undefined ? "13800001111" : values.mobile;
        d.input.verifyCodeField.text = values.code === undefined ? "1234" : values.code;
        d.input.nickField.text = values.nick === undefined ? "小王" : values.nick;
        d.input.passwordField.text = values.password === undefined ? "secret12" : values.password;
    }
    function lastWarning() {
        return manager.warnings.length ? manager.warnings[manager.warnings.length - 1] : null;
    }

    function test_startsWithLocationAreaCode() {
        var d = open("DlgRegisterUser.qml", { "mApp": app });
        compare(d.input.areaCodeField.text, "+86");
        compare(d.input.areaCode, "86");
        verify(!d.registerButton.enabled);
        d.agreeBox.checked = true;
        verify(d.registerButton.enabled);
    }

    // Every stop code ends the countdown at once, any other failure lets it run.
    function test_countdownStops_data() {
        return [
            { tag: "1009", code: 1009, stops: true, text: "该手机号已注册，请重新输入" },
            { tag: "1011", code: 1011, stops: true, text: "该手机号未注册，请重新输入" },
            { tag: "1024", code: 1024, stops: true, text: "该手机号不合法，请重新输入" },
            { tag: "991", code: 991, stops: false, text: "获取验证码失败，可能是网络故障，请稍后再试" },
            { tag: "2104", code: 2104, stops: false, text: "获取验证码失败，可能是网络故障，请稍后再试" }
        ];
    }
    function test_countdownStops(data) {
        var d = open("DlgRegisterUser.qml", { "mApp": app });
        d.input.countdownInterval = 20;
        d.input.mobileField.text = "13800001111";
        d.input.codeButton.clicked();
        compare(service.last("getVerifyCode").slice(1), ["13800001111", "86", 1]);
        verify(!d.input.codeButton.enabled);
        compare(d.input.codeButton.text, "60秒后重新获取");
        tryVerify(function () { return d.input.secondsLeft < 58; });
        service.lastCallback(data.code, "x");
        compare(lastWarning(), ["注册帐号", data.text]);
        compare(d.input.countingDown, !data.stops);
        compare(d.input.codeButton.enabled, data.stops);
        if (data.stops) {
            compare(d.input.codeButton.text, "获取短信验证码");
            verify(d.input.mobileField.activeFocus);
        }
    }

    function test_countdownRunsOut() {
        var d = open("DlgResetPassword.qml");
        d.input.countdownInterval = 1;
        d.input.mobileField.text = "13800001111";
        d.input.codeButton.clicked();
        compare(service.last("getVerifyCode")[3], 3);
        service.lastCallback(0, "{}");
        compare(manager.warnings.length, 0);
        tryVerify(function () { return !d.input.countingDown; }, 15000);
        compare(d.input.codeButton.text, "获取短信验证码");
        verify(d.input.codeButton.enabled);
    }

    function test_codeNeedsMobile() {
        var d = open("DlgRegisterUser.qml", { "mApp": app });
        d.input.mobileField.text = "   ";
        d.input.codeButton.clicked();
        compare(lastWarning(), ["注册帐号", "手机号不能为空"]);
        compare(service.count("getVerifyCode"), 0);
        verify(d.input.codeButton.enabled);
    }

    function test_registerChecks_data() {
        return [
            { tag: "mobile", values: { "mobile": "" }, text: "手机号不能为空" },
            { tag: "code", values: { "code": "" }, text: "验证码不能为空" },
            { tag: "nick", values: { "nick": "  " }, text: "昵称不能为空" },
            { tag: "password empty", values: { "password": "" }, text: "密码不能为空" },
            { tag: "password short", values: { "password": "12345" }, text: "密码需在6~20位之间" }
        ];
    }
    function test_registerChecks(data) {
        var d = open("DlgRegisterUser.qml", { "mApp": app });
        d.agreeBox.checked = true;
        fill(d, data.values);
        d.registerButton.clicked();
        compare(lastWarning(), ["注册帐号", data.text]);
        compare(service.count("registerUserByRow"), 0);
    }

    function test_areaCodeRequired() {
        var d = open("DlgRegisterUser.qml", { "mApp": app });
        d.input.areaCodeField.text = "+";
        fill(d, {});
        d.submit();
        compare(lastWarning(), ["注册帐号", "区号不能为空"]);
    }

    function test_chinesePasswordRestored() {
        var d = open("DlgRegisterUser.qml", { "mApp": app });
        d.input.passwordField.text = "abc";
        d.input.passwordField.text = "abc中";
        compare(d.input.passwordField.text, "abc");
    }

    function test_nickCutWhileTyping() {
        var d = open("DlgRegisterUser.qml", { "mApp": app });
        d.input.nickField.text = "一二三四五六七八九十一二三四五六";
        compare(d.input.nickField.text, "一二三四五六七八九十一二三四五");
    }

    function test_invitationRequired() {
        service.invitationAnswer = "1";
        var d = open("DlgRegisterUser.qml", { "mApp": app });
        verify(d.invitationVisible);
        verify(d.invitationField.visible);
        fill(d, {});
        d.submit();
        compare(lastWarning(), ["注册帐号", "邀请码不能为空"]);
        compare(service.count("registerUserByRow"), 0);
        d.invitationField.text = "ABC123";
        d.submit();
        compare(service.last("registerUserByRow")[4], "ABC123");
    }

    function test_invitationHidden_data() {
        return [{ tag: "answer 0", answer: "0" }, { tag: "query failed", answer: "" }];
    }
    function test_invitationHidden(data) {
        service.invitationAnswer = data.answer;
        var d = open("DlgRegisterUser.qml", { "mApp": app });
        verify(!d.invitationVisible);
    }

    function test_registerSuccess() {
        var d = open("DlgRegisterUser.qml", { "mApp": app });
        fill(d, {});
        d.submit();
        compare(service.last("registerUserByRow").slice(1),
                ["13800001111", "secret12", "1234", "", "小王", "86"]);
        service.lastCallback(0, JSON.stringify({ "Account": "13800001111", "Password": "secret12" }));
        compare(accountSpy.count, 1);
        compare(Array.prototype.slice.call(accountSpy.signalArguments[0]), ["13800001111", "secret12", "86"]);
    }

    function test_registerErrors_data() {
        return [
            { tag: "1026", code: 1026, text: "邀请码已使用，请重新输入" },
            { tag: "1012", code: 1012, text: "邀请码不存在，请重新输入" },
            { tag: "1021", code: 1021, text: "短信验证码已失效，请重新获取" },
            { tag: "other", code: 2039, text: "短信验证码错误" }
        ];
    }
    function test_registerErrors(data) {
        var d = open("DlgRegisterUser.qml", { "mApp": app });
        fill(d, {});
        d.submit();
        service.lastCallback(data.code, "短信验证码错误");
        compare(lastWarning(), ["注册帐号", data.text]);
        compare(accountSpy.count, 0);
    }

    // Without service URLs the press loads them and registers once they arrive.
    function test_registerAfterUrlLoad() {
        service.urlLoaded = false;
        var d = open("DlgRegisterUser.qml", { "mApp": app });
        fill(d, {});
        d.submit();
        compare(service.count("reloadServiceUrl"), 1);
        compare(service.count("registerUserByRow"), 0);
        service.reloadServiceUrlSuccess();
        compare(service.count("registerUserByRow"), 1);
        // A later success of someone else's load does not register again.
        service.reloadServiceUrlSuccess();
        compare(service.count("registerUserByRow"), 1);
    }

    function test_urlLoadFails() {
        service.urlLoaded = false;
        var d = open("DlgResetPassword.qml");
        fill(d, {});
        d.submit();
        service.reloadServiceUrlError();
        compare(manager.informations, [["连接服务器失败", "获取服务器地址失败,请检查网络环境"]]);
        compare(service.count("resetPassword"), 0);
    }

    function test_reset() {
        var d = open("DlgResetPassword.qml");
        verify(!d.input.nickField.visible);
        fill(d, { "nick": "" });
        d.resetButton.clicked();
        compare(service.last("resetPassword").slice(1), ["13800001111", "86", "1234", "secret12"]);
        service.lastCallback(2106, "重置密码失败");
        compare(lastWarning(), ["重置密码", "重置密码失败"]);
        compare(accountSpy.count, 0);
        d.submit();
        service.lastCallback(0, JSON.stringify({ "Password": "secret12" }));
        compare(Array.prototype.slice.call(accountSpy.signalArguments[0]), ["13800001111", "secret12", "86"]);
    }

    function test_agreementEdition_data() {
        return [
            { tag: "standard", industry: "JZHY", title: "Kesto用户协议" },
            { tag: "industry", industry: "XSHY", title: "Kesto用户协议（行业版）" }
        ];
    }
    function test_agreementEdition(data) {
        app.industry = data.industry;
        var d = open("DlgRegisterUser.qml", { "mApp": app });
        d.showAgreement();
        var agreement = d.agreementWindow;
        verify(agreement);
        compare(agreement.mTitle, data.title);
        tryVerify(function () { return agreement.textArea.text.length > 0; });
        // Registering closes the agreement first.
        fill(d, {});
        d.submit();
        compare(d.agreementWindow, null);
        app.industry = "JZHY";
    }

    // An answer after the dialog closed changes nothing.
    function test_answerAfterClose() {
        var d = open("DlgResetPassword.qml");
        fill(d, {});
        d.submit();
        var callback = service.lastCallback;
        d.destroy();
        dialog = null;
        wait(0);
        callback(0, "{}");
        compare(manager.warnings.length, 0);
    }
}
