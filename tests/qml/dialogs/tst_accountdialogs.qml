import QtQuick 2.15
import QtTest 1.15
import "qrc:/qml/MainApp.js" as APP

// Invitation-code and password-change dialogs over stand-ins of the user,
// the facade and the window manager.
TestCase {
    id: testCase
    name: "AccountDialogs"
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
        property string account: "wang01"
        property string userPassword: "current1"
    }

    QtObject {
        id: service
        property bool online: true
        property var codes: []
        property var passwords: []
        signal useInvitationCodeSuccess()
        signal useInvitationCodeError(string errorMsg)
        signal modifyPasswordSuccess()
        signal errorOccurred(string title, int code, string error, string data)
        function useInvitationCode(code) { codes = codes.concat([code]); }
        function modifyPassword(password) {
            if (!online)
                return false;
            passwords = passwords.concat([password]);
            return true;
        }
    }

    SignalSpy {
        id: destroyedSpy
        signalName: "destroyed"
    }

    function open(file) {
        var component = Qt.createComponent("qrc:/qml/iteminfo/userinfo/" + file);
        compare(component.status, Component.Ready, component.errorString());
        dialog = component.createObject(null, { "mUser": user, "mService": service });
        verify(dialog);
        return dialog;
    }
    function isGone() {
        return dialog === null || dialog === undefined || !dialog.visible;
    }

    function init() {
        APP.mMainApp = manager;
        manager.warnings = [];
        manager.informations = [];
        service.online = true;
        service.codes = [];
        service.passwords = [];
    }
    function cleanup() {
        if (dialog)
            dialog.destroy();
        dialog = null;
        APP.mMainApp = null;
    }

    function test_invitationStatus_data() {
        return [
            { tag: "empty", text: "", status: "请输入邀请码", enabled: false },
            { tag: "five", text: "ABC12", status: "邀请码不合法", enabled: false },
            { tag: "six", text: "ABC123", status: "", enabled: true }
        ];
    }
    function test_invitationStatus(data) {
        var d = open("DlgInvitationCode.qml");
        d.codeField.text = "x";
        d.codeField.text = data.text;
        compare(d.statusText.text, data.status);
        compare(d.confirmButton.enabled, data.enabled);
    }

    function test_invitationFailsThenSucceeds() {
        var d = open("DlgInvitationCode.qml");
        d.codeField.text = "ABC123";
        d.confirmButton.clicked();
        compare(service.codes, ["ABC123"]);
        compare(d.titleBar.text, "正在激活帐号中,请等待...");
        verify(!d.codeField.enabled);
        service.useInvitationCodeError("邀请码不存在");
        compare(d.titleBar.text, "登录失败");
        verify(d.codeField.enabled);
        compare(d.statusText.text, "邀请码不存在");
        compare(d.statusText.color, Qt.rgba(1, 0, 0, 1));
        d.confirmButton.clicked();
        service.useInvitationCodeSuccess();
        compare(manager.informations, [["激活成功", "帐号:wang01 已激活权限"]]);
        tryVerify(isGone);
    }

    function test_passwordChecks_data() {
        return [
            { tag: "old empty", old: "", first: "newpass1", again: "newpass1", text: "原密码不能为空" },
            { tag: "old wrong", old: "wrong", first: "newpass1", again: "newpass1",
              text: "原密码与当前登录密码不匹配" },
            { tag: "new empty", old: "current1", first: "", again: "newpass1", text: "密码不能为空" },
            { tag: "again empty", old: "current1", first: "newpass1", again: "", text: "密码不能为空" },
            { tag: "short", old: "current1", first: "abc", again: "abc", text: "密码需在6~20位之间" },
            { tag: "emoji", old: "current1", first: "abc\uD83D\uDE00def", again: "abc\uD83D\uDE00def",
              text: "密码输入不合法" },
            { tag: "differ", old: "current1", first: "newpass1", again: "newpass2",
              text: "两次密码输入不一致" }
        ];
    }
    function test_passwordChecks(data) {
        var d = open("DlgModifyPassword.qml");
        d.oldField.text = data.old;
        d.newField.text = data.first;
        d.confirmField.text = data.again;
        d.confirm();
        compare(manager.warnings, [["修改密码", data.text]]);
        compare(service.passwords.length, 0);
    }

    function test_passwordOffline() {
        service.online = false;
        var d = open("DlgModifyPassword.qml");
        d.oldField.text = "current1";
        d.newField.text = "newpass1";
        d.confirmField.text = "newpass1";
        d.confirm();
        compare(manager.warnings, [["操作失败", "您已处于离线状态,请检查网络连接"]]);
        compare(d.titleBar.text, "修改密码");
        verify(d.visible);
    }

    function test_passwordChanged() {
        var d = open("DlgModifyPassword.qml");
        d.oldField.text = "current1";
        d.newField.text = "newpass1";
        d.confirmField.text = "newpass1";
        d.confirm();
        compare(service.passwords, ["newpass1"]);
        compare(d.titleBar.text, "修改密码中,请等待");
        service.modifyPasswordSuccess();
        compare(manager.informations, [["修改密码", "密码修改成功"]]);
        tryVerify(isGone);
    }

    function test_passwordErrorCloses() {
        var d = open("DlgModifyPassword.qml");
        service.errorOccurred("遇到错误", 2030, "修改密码失败", "");
        tryVerify(isGone);
    }

    function test_mismatchLine() {
        var d = open("DlgModifyPassword.qml");
        d.newField.text = "newpass1";
        d.confirmField.text = "newpass2";
        d.confirmField.field.forceActiveFocus();
        compare(d.mismatchText.text, "两次新密码输入不一致");
        d.confirmField.text = "newpass1";
        d.oldField.field.forceActiveFocus();
        compare(d.mismatchText.text, "");
    }

    function test_chineseInNewPasswordRestored() {
        var d = open("DlgModifyPassword.qml");
        d.newField.text = "abc";
        d.newField.text = "abc\u8C46";
        compare(d.newField.text, "abc");
    }
}
