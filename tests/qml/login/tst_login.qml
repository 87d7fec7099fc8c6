import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import VPeerInfo 1.0
import "qrc:/qml/MainApp.js" as APP
import "qrc:/qml/rs/VS.js" as VS
import "qrc:/qml/rs/VConstant.js" as VC
import "qrc:/qml/rs/VInputRule.js" as VR
import "qrc:/qml/rs/Q.Project.js" as QProject

// The sign-in panel's checks, its account list, its check boxes and the update offer.
TestCase {
    id: testCase
    name: "Login"
    when: windowShown
    width: 430
    height: 330

    Window {
        id: stage
        width: 430
        height: 330
        visible: true
    }

    // Stand-in for the window manager: records the message boxes it is asked for.
    QtObject {
        id: manager
        property var boxes: []
        function showWarning(title, message) { boxes.push(["warning", title, message]); return null; }
        function showInformation(title, message) {
            boxes.push(["information", title, message]);
            infoBox = infoBoxComponent.createObject(testCase);
            return infoBox;
        }
        function quitApp() { quits += 1; }
        property int quits: 0
    }
    property var infoBox: null
    Component {
        id: infoBoxComponent
        QtObject { signal clicked(int arg) }
    }
    // The application object's calls the panel makes.
    QtObject {
        id: app
        property real windowScale: 1
        property string loginGif: ""
        property int logins: 0
        function getAppVersion() { return "1.3.9.342"; }
        function getAppTitle() { return "Tolvane"; }
        function login() { logins += 1; return 0; }
    }
    // The facade's URL state: loaded or not, and how a reload ends.
    QtObject {
        id: service
        property bool loaded: true
        property int reloads: 0
        signal reloadServiceUrlSuccess()
        signal reloadServiceUrlError()
        signal getLastProductFileSuccess(int isEmpty, string json)
        signal getLastProductFileError()
        function isUrlLoaded() { return loaded; }
        function reloadServiceUrl() { reloads += 1; }
        function getAreaCodeByMainAccount() { return ""; }
        function compareProductVersion(version) { return KOBUService.compareProductVersion(version); }
    }

    property var panel: null

    function init() {
        APP.mMainApp = manager;
        manager.boxes = [];
        service.loaded = true;
        service.reloads = 0;
        app.logins = 0;
        KOBUUser.loginStatus = VTolVaneUser.WaitLogin;
        KOBUUser.autoLogin = false;
        KOBUUser.rememberPassword = false;
        var component = Qt.createComponent("qrc:/qml/login/FrmLoginPanel.qml");
        compare(component.status, Component.Ready, component.errorString());
        panel = component.createObject(stage.contentItem, { "mApp": app, "mService": service });
        panel.inputPanel.mService = service;
        verify(panel);
    }
    function cleanup() {
        KOBUUser.loginStatus = VTolVaneUser.WaitLogin;
        panel.destroy();
        panel = null;
        APP.mMainApp = null;
    }
    function fill(areaCode, account, password) {
        KOBUUser.areaCode = areaCode;
        panel.inputPanel.accountText = account;
        panel.inputPanel.passwordText = password;
        KOBUUser.userPassword = password;
    }

    function test_checksInOrder_data() {
        return [
            { tag: "no area code", code: "", account: "13812345678", password: "secret1",
              message: "请选择国家代码后再登录" },
            { tag: "no account", code: "86", account: "  ", password: "",
              message: "请输入您的帐号后再登录" },
            { tag: "no password", code: "86", account: "alice", password: "",
              message: "请输入您的密码后再登录" },
        ];
    }
    function test_checksInOrder(data) {
        fill(data.code, data.account, data.password);
        panel.pressButton();
        compare(manager.boxes.length, 1);
        compare(manager.boxes[0][1], "登录提示");
        compare(manager.boxes[0][2], data.message);
        compare(KOBUUser.loginStatus, VTolVaneUser.WaitLogin);
        compare(service.reloads, 0);
    }

    // A password only in the field is taken; the sign-in starts and stores its choices.
    function test_startsWithFieldPassword() {
        fill("86", "alice", "");
        panel.inputPanel.passwordField.text = "p@ss-word_2020!xyz";
        KOBUUser.userPassword = "";
        panel.autoLoginBox.checked = false;
        panel.rememberBox.checked = false;
        panel.pressButton();
        compare(manager.boxes.length, 0);
        compare(KOBUUser.loginStatus, VTolVaneUser.Logining);
        compare(KOBUUser.userPassword, "p@ss-word_2020!xyz");
        compare(KOBUUser.rememberPassword, false);
        compare(KOBUUser.autoLogin, false);
        compare(utility.value("mainAccount", ""), "alice");
        compare(panel.loginButton.text, "取    消");
        tryCompare(app, "logins", 1, 15000);
        // Pressing again cancels.
        panel.pressButton();
        compare(KOBUUser.loginStatus, VTolVaneUser.WaitLogin);
        compare(panel.faceImage.x, 36);
        compare(panel.faceImage.y, 12);
    }

    function test_urlsLoadedFirst_data() {
        return [ { tag: "reload succeeds", ok: true }, { tag: "reload fails", ok: false } ];
    }
    function test_urlsLoadedFirst(data) {
        service.loaded = false;
        fill("86", "alice", "secret1");
        panel.pressButton();
        compare(service.reloads, 1);
        compare(KOBUUser.loginStatus, VTolVaneUser.WaitLogin);
        if (data.ok) {
            service.reloadServiceUrlSuccess();
            compare(KOBUUser.loginStatus, VTolVaneUser.Logining);
            compare(manager.boxes.length, 0);
        } else {
            service.reloadServiceUrlError();
            compare(KOBUUser.loginStatus, VTolVaneUser.WaitLogin);
            compare(manager.boxes.length, 1);
            compare(manager.boxes[0].slice(), ["information", "连接服务器失败", "获取服务器地址失败,请检查网络环境"]);
            // A later reload answer belongs to no sign-in.
            service.reloadServiceUrlSuccess();
            compare(KOBUUser.loginStatus, VTolVaneUser.WaitLogin);
        }
    }

    // A stored automatic sign-in starts without the input checks, but never
    // with an empty password (none could be kept).
    function test_autoLogin() {
        fill("", "alice", "");
        panel.autoLogin();
        compare(KOBUUser.loginStatus, VTolVaneUser.WaitLogin);
        KOBUUser.areaCode = "";
        KOBUUser.autoLogin = true;
        compare(KOBUUser.autoLogin, true);
        panel.autoLogin();
        compare(KOBUUser.loginStatus, VTolVaneUser.WaitLogin);
        KOBUUser.userPassword = "alice123";
        panel.autoLogin();
        compare(KOBUUser.loginStatus, VTolVaneUser.Logining);
        compare(manager.boxes.length, 0);
    }

    function test_coupledCheckBoxes() {
        panel.rememberBox.checked = true;
        panel.autoLoginBox.checked = true;
        mouseClick(panel.rememberBox);
        compare(panel.rememberBox.checked, false);
        compare(panel.autoLoginBox.checked, false);
        mouseClick(panel.autoLoginBox);
        compare(panel.autoLoginBox.checked, true);
        compare(panel.rememberBox.checked, true);
        // Setting "remember" alone leaves the automatic sign-in off.
        mouseClick(panel.autoLoginBox);
        compare(panel.autoLoginBox.checked, false);
        compare(panel.rememberBox.checked, true);
        // Ticks made before the account is typed stay when it loads its choices.
        mouseClick(panel.autoLoginBox);
        KOBUUser.rememberPassword = false;
        KOBUUser.autoLogin = false;
        panel.inputPanel.accountText = "bob";
        compare(panel.rememberBox.checked, true);
        compare(panel.autoLoginBox.checked, true);
        // And the sign-in stores them for that account.
        fill("86", "bob", "secret1");
        compare(panel.autoLoginBox.checked, true);
        panel.pressButton();
        compare(KOBUUser.rememberPassword, true);
        compare(KOBUUser.autoLogin, true);
    }

    // Untouched boxes show what the account typed remembered.
    function test_checksFollowAccount() {
        panel.inputPanel.accountText = "carol";
        KOBUUser.rememberPassword = true;
        compare(panel.rememberBox.checked, true);
        panel.inputPanel.accountText = "dave";
        KOBUUser.rememberPassword = false;
        compare(panel.rememberBox.checked, false);
        panel.inputPanel.accountText = "carol";
        compare(panel.rememberBox.checked, true);
    }

    function rowsOf(list) {
        var found = [];
        var column = list.contentItem.children[1];
        for (var i = 0; i < column.children.length; ++i) {
            if (String(column.children[i].objectName).indexOf("accountRow") === 0)
                found.push(column.children[i]);
        }
        return found;
    }
    function findText(item, name) {
        if (item.objectName === name)
            return item;
        for (var i = 0; i < item.children.length; ++i) {
            var f = findText(item.children[i], name);
            if (f)
                return f;
        }
        return null;
    }

    // The remembered users as the facade lists them from the settings.
    function test_accountList() {
        var stored = "alice.13812345678.86.416c696365,bob..86.426f62,";
        for (var i = 0; i < 10; ++i)
            stored += "user" + i + "..86.,";
        utility.setValue("user_account", stored);
        var list = VS.makeObject(VC.ClassName_FrmAccountList, null);
        verify(list);
        list.reload();
        compare(list.accounts.length, 10);
        var rows = rowsOf(list);
        compare(rows.length, 10);
        compare(findText(rows[0], "accountText").text, "138****5678");
        compare(findText(rows[1], "accountText").text, "bob");
        compare(list.accounts[0].nickName, "Alice");
        compare(rows[0].highlighted, true);
        tryCompare(rows[0], "height", 48);
        compare(rows[1].height, 40);
        // Deleting forgets the account in the facade too.
        list.remove(0);
        compare(list.accounts.length, 9);
        compare(KOBUService.getLoginedUserInfo()[0].account, "bob");
        utility.setValue("user_account", "");
        list.destroy();
    }

    // Choosing fills the fields; deleting the shown account clears them.
    function test_accountChosenAndRemoved() {
        var input = panel.inputPanel;
        KOBUUser.userPassword = "";
        input.onAccountChosen({ account: "alice", mobile: "13812345678", areaCode: "852" });
        compare(input.accountText, "13812345678");
        compare(input.areaCodeText, "+852");
        compare(KOBUUser.areaCode, "852");
        input.passwordText = "secret1";
        input.onAccountRemoved({ account: "bob", mobile: "13900000000" });
        compare(input.accountText, "13812345678");
        input.onAccountRemoved({ account: "alice", mobile: "13812345678" });
        compare(input.accountText, "");
        compare(input.passwordText, "");
        compare(input.areaCodeText, "+86");
    }

    function test_passwordRule_data() {
        return [
            { tag: "six", text: "abc123", ok: true },
            { tag: "twenty", text: "abcdefghij0123456789", ok: true },
            { tag: "punctuation", text: "!@#$%^&*()_+", ok: true },
            { tag: "blank inside", text: "my pass word", ok: true },
            { tag: "accented letters", text: "pässwörd", ok: true },
            { tag: "five", text: "abc12", ok: false },
            { tag: "twenty-one", text: "abcdefghij01234567890", ok: false },
            { tag: "chinese", text: "密码abcdef", ok: false },
            { tag: "compatibility ideograph", text: "abcdef\uF900", ok: false },
        ];
    }
    function test_passwordRule(data) {
        compare(VR.isValidPassword(data.text), data.ok);
    }

    // The field takes a refused character back and keeps the user object in step.
    function test_passwordFieldRefusesChinese() {
        var field = panel.inputPanel.passwordField;
        field.text = "abc";
        compare(KOBUUser.userPassword, "abc");
        field.text = "abc密";
        compare(field.text, "abc");
        compare(KOBUUser.userPassword, "abc");
    }

    function test_updateAction_data() {
        return [
            { tag: "empty", empty: 1, version: "", force: 0, action: "none" },
            { tag: "newer", empty: 0, version: "1.3.10.0", force: 0, action: "optional" },
            { tag: "same", empty: 0, version: "1.3.9.342", force: 0, action: "none" },
            { tag: "older", empty: 0, version: "1.2.99.999", force: 0, action: "none" },
            { tag: "forced newer", empty: 0, version: "2.0", force: 1, action: "forced" },
            { tag: "forced same", empty: 0, version: "1.3.9.342", force: 1, action: "none" },
            { tag: "forced older", empty: 0, version: "1.3.8.999", force: 1, action: "none" },
            { tag: "forced not a number", empty: 0, version: "1.3.x.1", force: 1, action: "none" },
        ];
    }
    function test_updateAction(data) {
        var json = data.empty ? "" : JSON.stringify({ ProductVersion: data.version, IsForceUpdate: data.force,
                                                      FileDownloadUrl: "https://127.0.0.1/", UpdateLog: "",
                                                      CurrentProductVersion: "1.3.9.342" });
        compare(VR.updateAction(data.empty, json, service.compareProductVersion), data.action);
    }

    function test_updateDialog_data() {
        return [
            { tag: "https", url: "https://127.0.0.1/setup.exe", opened: true },
            { tag: "http", url: "http://127.0.0.1/setup.exe", opened: true },
            { tag: "file", url: "file:///etc/passwd", opened: false },
            { tag: "script", url: "javascript:alert(1)", opened: false },
            { tag: "empty", url: "", opened: false },
        ];
    }
    function test_updateDialog(data) {
        var openedUrls = [];
        var quits = 0;
        var dlg = VS.makeObject(VC.ClassName_DlgUpdate, null, {
            "mForced": true, "mCurrentVersion": "1.3.9.342", "mNewVersion": "1.3.10.0",
            "mDownloadUrl": data.url,
            "mOpenExternally": function (url) { openedUrls.push(url); return true; },
            "mQuit": function () { quits += 1; }
        });
        verify(dlg);
        compare(dlg.laterButton.visible, false);
        compare(dlg.titleBar.closeIconVisible, false);
        dlg.updateNow();
        compare(openedUrls.length, data.opened ? 1 : 0);
        if (data.opened) {
            compare(quits, 1);
            compare(manager.boxes.length, 0);
        } else {
            compare(manager.boxes.length, 1);
            compare(manager.boxes[0][1], "提示");
            compare(manager.boxes[0][2], "获取下载地址失败,请前往官网下载");
            compare(quits, 0);
            testCase.infoBox.clicked(VC.MessageBoxButton_OK);
            compare(quits, 1);
        }
        dlg.destroy();
    }

    function test_optionalUpdateDeclined() {
        var later = 0;
        var dlg = VS.makeObject(VC.ClassName_DlgUpdate, null, { "mForced": false });
        verify(dlg);
        compare(dlg.laterButton.visible, true);
        compare(dlg.titleBar.closeIconVisible, true);
        dlg.later.connect(function () { later += 1; });
        dlg.updateLater();
        compare(later, 1);
    }

    function versionJson(version, force) {
        return JSON.stringify({ ProductVersion: version, IsForceUpdate: force, UpdateLog: "notes",
                                FileDownloadUrl: "https://127.0.0.1/setup.exe",
                                CurrentProductVersion: "1.3.9.342" });
    }

    // The hidden window shows once the version answer lets the sign-in go on.
    function test_windowFollowsVersionAnswer_data() {
        return [
            { tag: "check failed", error: true, shown: true, dialog: "" },
            { tag: "no build", empty: 1, json: "", shown: true, dialog: "" },
            { tag: "same", empty: 0, json: versionJson("1.3.9.342", 0), shown: true, dialog: "" },
            { tag: "forced but same", empty: 0, json: versionJson("1.3.9.342", 1), shown: true, dialog: "" },
            { tag: "newer", empty: 0, json: versionJson("1.3.10.0", 0), shown: false, dialog: "optional" },
            { tag: "forced newer", empty: 0, json: versionJson("1.3.10.0", 1), shown: false, dialog: "forced" },
        ];
    }
    function test_windowFollowsVersionAnswer(data) {
        KOBUUser.areaCode = "86";
        panel.inputPanel.accountText = "alice";
        // A stored automatic sign-in: its password remembered.
        KOBUUser.rememberPassword = true;
        KOBUUser.autoLogin = true;
        KOBUUser.userPassword = "alice123";
        var window = VS.makeObject(VC.ClassName_FrmLogin, null,
                                   { "visible": false, "mApp": app, "mService": service });
        verify(window);
        compare(window.visible, false);
        if (data.error)
            service.getLastProductFileError();
        else
            service.getLastProductFileSuccess(data.empty, data.json);
        compare(window.visible, data.shown);
        compare(window.mUpdateDialog !== null, data.dialog !== "");
        // The stored automatic sign-in starts only once the window shows.
        compare(KOBUUser.loginStatus, data.shown ? VTolVaneUser.Logining : VTolVaneUser.WaitLogin);
        if (data.dialog === "optional") {
            compare(window.mUpdateDialog.mForced, false);
            compare(window.mUpdateDialog.mNewVersion, "1.3.10.0");
            window.mUpdateDialog.updateLater();
            compare(window.visible, true);
            compare(window.mUpdateDialog, null);
            compare(KOBUUser.loginStatus, VTolVaneUser.Logining);
        } else if (data.dialog === "forced") {
            compare(window.mUpdateDialog.mForced, true);
            // The tray does not bring the window past a pending update.
            window.bringBack();
            compare(window.visible, false);
        }
        KOBUUser.loginStatus = VTolVaneUser.WaitLogin;
        KOBUUser.autoLogin = false;
        window.deleteWindow();
    }
}
