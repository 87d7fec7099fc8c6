import QtQuick 2.15
import QtTest 1.15
import "qrc:/qml/rs/Q.Project.js" as QProject
import "qrc:/qml/rs/VS.js" as VS
import "qrc:/qml/rs/VConstant.js" as VC
import "qrc:/qml/MainApp.js" as APP

// The main window over stand-ins of the user, facade, cloud facade and
// window manager: close behaviour, quitting, signature and verification counts.
TestCase {
    id: testCase
    name: "MainWindow"

    property var serviceComponent: Qt.createComponent("qrc:/qml/testdata/mainapp/FakeService.qml")
    property var service: null
    property var window: null

    QtObject {
        id: user
        property string id: ""
        property string name: "张工"
        property string signText: "old"
        property string faceImageCache: ""
        property string companyId: ""
        property string appSourceId: ""
        property string userAccount: "zhang"
        property bool isOnline: true
        property bool setedClosePanel: false
        property bool closePanel: false
        property bool autoLogin: false
        property bool rememberPassword: false
        property bool hitMsgWhereTransfed: false
        property int unreadMessageCount: 0
        property int contentIndex: 2
        property int passwordSaves: 0
        property var values: ({})
        function saveUserPassword() { passwordSaves += 1; }
        function value(key, fallback) { return values[key] === undefined ? fallback : values[key]; }
        function setValue(key, v) { var all = values; all[key] = v; values = all; }
    }

    QtObject {
        id: app
        property string industry: "JZHY"
        property string windowIcon: ""
        property int loaded: 0
        function getAppTitle() { return "Kesto企业版"; }
        function isEnterprise() { return true; }
        function afterDataLoaded() { loaded += 1; }
    }

    QtObject {
        id: cloud
        property int uploads: 0
        property int downloads: 0
        property string cacheRoot: ""
        function uploadingFileCount() { return uploads; }
        function downloadingFileCount() { return downloads; }
        function isLoadedStorage() { return false; }
        function getCacheRootPath(path) { return path + "/KestoCache"; }
        property bool refuse: false
        signal errorOccurred(string title, int code, string error, string data)
        function setCacheRoot(path) {
            if (refuse) {
                errorOccurred("遇到错误", -1, path + " 无权写入 ", "");
                return false;
            }
            cacheRoot = path;
            return true;
        }
    }

    QtObject {
        id: storage
        property int state: 1
        property string cacheRoot: "/data/cache/KestoCache"
    }

    QtObject {
        id: manager
        property var questions: []
        property var warnings: []
        property int quits: 0
        property var lastBox: null
        property var allocations: []
        signal getTolvaneAllocationFinished(var url)
        signal closeAllWindow()
        function openTolvaneAllocation(conditions) { allocations = allocations.concat([conditions]); }
        function showQuestion(title, text) {
            questions = questions.concat([[title, text]]);
            lastBox = box.createObject(testCase);
            return lastBox;
        }
        function showWarning(title, text) { warnings = warnings.concat([[title, text]]); }
        function quitApp() { quits += 1; }
    }

    Component {
        id: box
        QtObject { signal clicked(int arg) }
    }

    QtObject {
        id: fixedDrives
        property bool fixed: true
        property var settings: ({})
        function isDriveOfFixed(path) { return fixed; }
        function toNativeSeparators(path) { return path; }
        function fromNativeSeparators(path) { return String(path).replace(/\\/g, "/"); }
        function setValue(key, v) { var all = settings; all[key] = v; settings = all; }
    }

    function init() {
        APP.mMainApp = manager;
        manager.questions = [];
        manager.warnings = [];
        manager.quits = 0;
        user.setedClosePanel = false;
        user.closePanel = false;
        user.isOnline = true;
        user.signText = "old";
        cloud.uploads = 0;
        cloud.downloads = 0;
        service = serviceComponent.createObject(testCase);
        var component = Qt.createComponent("qrc:/qml/mainpanel/FrmMain.qml");
        compare(component.status, Component.Ready, component.errorString());
        window = component.createObject(null, {
            "mApp": app, "mUser": user, "mService": service, "mCloudSystem": cloud,
            "mStorage": storage, "mTray": null, "mAfterDataLoadedInterval": 1
        });
        verify(window);
    }

    function cleanup() {
        window.deleteWindow();
        service.destroy();
        wait(0);
    }

    function test_creation() {
        compare(window.width, 300);
        compare(window.height, 600);
        compare(window.y, 50);
        tryCompare(app, "loaded", 1);
        compare(service.count("getFriendApplies"), 1);
        compare(service.count("getProjectApplies"), 1);
        compare(window.panel.content.item.tabView.currentIndex, 2);
    }

    function findDialog() {
        return window.mCloseDialog ? window.mCloseDialog : null;
    }

    function test_firstCloseAsksWhatToDo() {
        window.closeClicked(false);
        // The dialog starts on quitting when nothing was chosen yet.
        var dialog = findDialog();
        verify(dialog);
        verify(dialog.quitChoice.checked);
        dialog.closeDialog();
        wait(0);
        compare(findDialog(), null);
        compare(user.setedClosePanel, false);
        verify(window.visible);
        compare(manager.quits, 0);

        window.closeClicked(false);
        dialog = findDialog();
        dialog.quitChoice.checked = true;
        dialog.confirm();
        compare(user.setedClosePanel, true);
        compare(user.closePanel, true);
        compare(manager.quits, 1);
        verify(!window.visible);
    }

    function test_closeHidesWhenThatWasChosen() {
        user.setedClosePanel = true;
        user.closePanel = false;
        window.closeClicked(false);
        verify(!window.visible);
        compare(manager.quits, 0);
        compare(findDialog(), null);
    }

    function test_quitAsksAboutTransfers() {
        user.setedClosePanel = true;
        user.closePanel = true;
        cloud.uploads = 2;
        window.closeClicked(false);
        compare(manager.questions, [["有任务正在进行中", "有" + 2 + "个上传任务\n" + "是否取消"]]);
        manager.lastBox.clicked(VC.MessageBoxButton_Cancel);
        compare(manager.quits, 0);
        verify(window.visible);
        manager.lastBox.clicked(VC.MessageBoxButton_OK);
        compare(manager.quits, 1);
        verify(!window.visible);
    }

    function test_signature_data() {
        return [
            { tag: "saved", online: true, text: "新签名", saved: "新签名", saves: 1, warning: null },
            { tag: "offline", online: false, text: "新签名", saved: "old", saves: 0,
              warning: [VC.OFFLINE_TITLE, VC.OFFLINE_ERROR] },
            { tag: "emoji", online: true, text: "好\uD83D\uDE00", saved: "old", saves: 0,
              warning: ["", "用户签名目前不支持系统表情"] },
            { tag: "unchanged", online: true, text: "old", saved: "old", saves: 0, warning: null }
        ];
    }

    function test_signature(data) {
        user.isOnline = data.online;
        var head = window.head;
        head.beginEdit();
        verify(head.editing);
        compare(head.signatureField.text, "old");
        head.signatureField.text = data.text;
        head.endEdit();
        verify(!head.editing);
        compare(user.signText, data.saved);
        compare(service.count("saveUserInfo"), data.saves);
        compare(manager.warnings, data.warning ? [data.warning] : []);
    }

    function test_signatureRefusesSeparators() {
        var field = window.head.signatureField;
        window.head.beginEdit();
        field.text = "";
        field.insert(0, "a;b'c\\d");
        verify(field.text.indexOf(";") < 0 && field.text.indexOf("'") < 0
               && field.text.indexOf("\\") < 0);
        compare(field.maximumLength, 50);
    }

    function test_verificationCounts() {
        var toolbar = window.head.toolbar;
        service.blacklist = ["black"];
        var rows = { "Rows": [
            { "SenderId": "a", "IsRead": false },
            { "SenderId": "b", "IsRead": true },
            { "SenderId": "black", "IsRead": false },
            { "SenderId": "", "IsRead": false, "Id": "x" },
            { "SenderId": "c", "IsRead": false }
        ] };
        service.getFriendAppliesSuccess(JSON.stringify(rows));
        compare(toolbar.mFriendApplyCount, 2);
        service.getProjectAppliesSuccess(JSON.stringify({ "Rows": [{ "SenderId": "p", "IsRead": false }] }));
        compare(toolbar.mProjectApplyCount, 1);
        verify(toolbar.applyBadgeShown);
        // A reply without rows changes nothing.
        service.getFriendAppliesSuccess(JSON.stringify({ "Data": {} }));
        compare(toolbar.mFriendApplyCount, 2);
        service.hasClickedFriendApply(5);
        compare(toolbar.mFriendApplyCount, 0);
        service.hasClickedProjectApply(1);
        compare(toolbar.mProjectApplyCount, 0);
        verify(toolbar.mHasProjectApplyClicked);
        verify(!toolbar.applyBadgeShown);
    }

    // The tool row keeps one to-do window: a later address goes to the open
    // window, and sign-out destroys it.
    function test_allocationWindow() {
        VS.registerComponent(VC.ClassName_FrmTolvaneAllocation, "testdata/mainapp/FakeWindow.qml");
        var toolbar = window.head.toolbar;
        manager.allocations = [];
        user.companyId = "c 1";
        toolbar.toolClicked("allocation");
        var todo = toolbar.mFrmAllocation;
        verify(todo);
        compare(todo.frontCount, 1);
        compare(manager.allocations, ["&companyId=c%201"]);
        manager.getTolvaneAllocationFinished("http://todo.example.test/list?tempToken=t1");
        compare(todo.mUrl, "http://todo.example.test/list?tempToken=t1");
        todo.hide();
        toolbar.toolClicked("allocation");
        compare(toolbar.mFrmAllocation, todo);
        verify(todo.visible);
        manager.getTolvaneAllocationFinished("http://todo.example.test/list?tempToken=t2");
        compare(todo.mUrl, "http://todo.example.test/list?tempToken=t2");
        var gone = false;
        todo.deleting.connect(function () { gone = true; });
        manager.closeAllWindow();
        verify(gone);
        compare(toolbar.mFrmAllocation, null);
        // An address after sign-out makes a new window for it.
        manager.getTolvaneAllocationFinished("http://todo.example.test/list?tempToken=t3");
        verify(toolbar.mFrmAllocation !== null);
        compare(toolbar.mFrmAllocation.mUrl, "http://todo.example.test/list?tempToken=t3");
        user.companyId = "";
        VS.registerComponent(VC.ClassName_FrmTolvaneAllocation, "iteminfo/FrmTolvaneAllocation.qml");
        delete VS.mRegisterClass[VC.ClassName_FrmTolvaneAllocation];
    }

    function test_toolRowVisibility() {
        var toolbar = window.head.toolbar;
        compare(toolbar.toolShown("space"), false);
        compare(toolbar.toolShown("client"), false);
        compare(toolbar.toolShown("projectlib"), false);
        user.appSourceId = "src";
        compare(toolbar.toolShown("projectlib"), true);
        user.appSourceId = "";
        compare(toolbar.toolShown("app"), true);
        app.industry = VC.INDUSTRYCODE_XSHY;
        compare(toolbar.toolShown("app"), false);
        app.industry = "JZHY";
    }

    function makeSettings() {
        var component = Qt.createComponent("qrc:/qml/iteminfo/FrmMainPanelSetting.qml");
        compare(component.status, Component.Ready, component.errorString());
        var dialog = component.createObject(null, { "mUser": user, "mCloudSystem": cloud,
                                                    "mStorage": storage, "mUtility": fixedDrives });
        verify(dialog);
        return dialog;
    }

    function test_settingsRefuseAFolderOffAFixedDrive() {
        var dialog = makeSettings();
        compare(dialog.cacheField.text, "/data/cache/KestoCache");
        fixedDrives.fixed = false;
        verify(!dialog.chooseFolder("/media/usb"));
        compare(manager.warnings, [["温馨提示", "您选择的不是有效的盘符，请选择本机的盘符！"]]);
        compare(dialog.cacheField.text, "/data/cache/KestoCache");
        fixedDrives.fixed = true;
        verify(dialog.chooseFolder("/home/zhang"));
        compare(dialog.cacheField.text, "/home/zhang/KestoCache");
        dialog.closeDialog();
    }

    function test_settingsApply() {
        user.autoLogin = false;
        user.rememberPassword = false;
        user.passwordSaves = 0;
        var dialog = makeSettings();
        verify(dialog.quitChoice.checked);
        verify(dialog.memoBox.checked);
        dialog.hideChoice.checked = true;
        dialog.autoLoginBox.checked = true;
        dialog.memoBox.checked = false;
        dialog.transferBox.checked = true;
        dialog.cacheField.text = "D:\\cache\\KestoCache";
        dialog.confirm();
        compare(user.setedClosePanel, true);
        compare(user.closePanel, false);
        compare(user.autoLogin, true);
        // Auto-login also remembers the password.
        compare(user.rememberPassword, true);
        compare(user.passwordSaves, 1);
        compare(fixedDrives.settings["mainAccount"], "zhang");
        compare(cloud.cacheRoot, "D:/cache/KestoCache");
        compare(user.hitMsgWhereTransfed, true);
        compare(user.values[VC.LOCALCONFIG_SENDMESSAGEWHEREWRITEMEMO], false);
    }

    // The cache step fails: a message, every setting as it was, the dialog open.
    function test_settingsCacheFailureChangesNothing() {
        user.setedClosePanel = false;
        user.closePanel = false;
        user.autoLogin = false;
        user.rememberPassword = true;
        user.passwordSaves = 0;
        user.hitMsgWhereTransfed = false;
        cloud.cacheRoot = "";
        cloud.refuse = true;
        manager.warnings = [];
        var dialog = makeSettings();
        dialog.hideChoice.checked = true;
        dialog.autoLoginBox.checked = true;
        dialog.transferBox.checked = true;
        dialog.cacheField.text = "/mnt/readonly";
        dialog.confirm();
        cloud.refuse = false;
        compare(manager.warnings.length, 1);
        compare(manager.warnings[0][1], "/mnt/readonly 无权写入 ");
        compare(user.setedClosePanel, false);
        compare(user.autoLogin, false);
        compare(user.rememberPassword, true);
        compare(user.passwordSaves, 0);
        compare(user.hitMsgWhereTransfed, false);
        compare(cloud.cacheRoot, "");
        verify(dialog.visible);
        dialog.closeDialog();
    }
}
