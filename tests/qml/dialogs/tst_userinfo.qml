import QtQuick 2.15
import QtTest 1.15
import "qrc:/qml/MainApp.js" as APP
import "qrc:/qml/rs/Q.Project.js" as QProject
import "qrc:/qml/rs/VConstant.js" as VC
import "qrc:/qml/rs/VFunction.js" as VF
import Qt.labs.platform 1.1 as Platform
import VTolVane 1.0
import TolvaneTest 1.0

// The user information window, its edit form and the face-image crop window
// over stand-ins of the user, the facade, the application and the window manager.
TestCase {
    id: testCase
    name: "UserInfo"
    when: windowShown

    property var window: null

    RequestCounter { id: counter }

    Component {
        id: boxComponent
        QtObject { signal clicked(int arg) }
    }

    QtObject {
        id: manager
        property var warnings: []
        property var questions: []
        property var lastBox: null
        property int headImageWindows: 0
        function showWarning(title, text) { warnings = warnings.concat([[title, text]]); }
        function showQuestion(title, text, buttons, defaultButton) {
            questions = questions.concat([[title, text, buttons, defaultButton]]);
            lastBox = boxComponent.createObject(testCase);
            return lastBox;
        }
        function showUserHeadImageWindow() { headImageWindows += 1; }
    }

    QtObject {
        id: user
        property string id: "u-1"
        property string account: "wang01"
        property string nick: "老王"
        property string signText: "old"
        property string role: "1"
        property int sex: 1
        property string cityCode: "110105"
        property string cityName: "朝阳区"
        property string address: "北京"
        property int workingLife: 2
        property string phone: "010-1"
        property string email: ""
        property string qq: ""
        property string spaceId: ""
        property string faceImageCache: ""
        property string cachePath: ""
        property bool isOnline: true
        property int faceChecks: 0
        function checkFaceImage() { faceChecks += 1; }
        function getOriginalFaceImage() { return ""; }
        function localCachePath() { return cachePath; }
    }

    // The program's dictionary, filled as from a server reply.
    VDictionary {
        id: dictionary
        Component.onCompleted: fill({ "Rows": [
            { "GroupTitle": "工作年限", "Value": 2, "Name": "2年" },
            { "GroupTitle": "工作年限", "Value": 1, "Name": "1年" },
            { "GroupTitle": "用户角色", "Value": 1, "Name": "设计师" },
            { "GroupTitle": "用户角色", "Value": 2, "Name": "项目经理" }
        ] })
    }

    QtObject {
        id: app
        property string industry: "JZHY"
        property var dictinary: dictionary
    }

    QtObject {
        id: service
        property bool saveResult: true
        property int saves: 0
        property var cityCalls: []
        property var uploads: []
        property var validImages: ({})
        function saveUserInfo() { saves += 1; return saveResult; }
        function getCities(type, parent, callback) {
            cityCalls = cityCalls.concat([[type, parent]]);
            if (type === 1)
                callback(0, JSON.stringify({ "Rows": [{ "NameC": "天津", "Code": "12" },
                                                      { "NameC": "北京", "Code": "11" }] }));
            else if (parent === "11")
                callback(0, JSON.stringify({ "Rows": [{ "NameC": "东城区", "Code": "1100" },
                                                      { "NameC": "朝阳区", "Code": "1101" }] }));
            else
                callback(0, JSON.stringify({ "Rows": [{ "NameC": "和平区", "Code": "1201" }] }));
        }
        function isValidImage(path) { return validImages[path] === true; }
        function uploadFacceImage(path) { uploads = uploads.concat([path]); return true; }
    }

    function openWindow() {
        var component = Qt.createComponent("qrc:/qml/iteminfo/FrmUserInfo.qml");
        compare(component.status, Component.Ready, component.errorString());
        window = component.createObject(null, { "mApp": app, "mUser": user, "mService": service });
        verify(window);
        return window;
    }
    function isGone() {
        return window === null || window === undefined || !window.visible;
    }

    function init() {
        APP.mMainApp = manager;
        manager.warnings = [];
        manager.questions = [];
        user.signText = "old";
        user.nick = "老王";
        user.isOnline = true;
        user.cityCode = "110105";
        user.cityName = "朝阳区";
        user.address = "北京";
        user.email = "";
        user.role = "1";
        user.sex = 1;
        service.saves = 0;
        service.saveResult = true;
        service.cityCalls = [];
        service.uploads = [];
    }
    function cleanup() {
        if (window)
            window.destroy();
        window = null;
        APP.mMainApp = null;
    }

    function test_checksFaceWhenShown() {
        var before = user.faceChecks;
        openWindow();
        tryVerify(function () { return user.faceChecks > before; });
    }

    function test_signature_data() {
        return [
            { tag: "cleared online", online: true, text: "", saved: true, sign: "", warning: null },
            { tag: "cleared offline", online: false, text: "", saved: false, sign: "old",
              warning: ["操作失败", "您已处于离线状态,请检查网络连接"] },
            { tag: "emoji", online: true, text: "hi\uD83D\uDE00", saved: false, sign: "old",
              warning: ["", "用户签名目前不支持系统表情"] },
            { tag: "unchanged", online: false, text: "old", saved: false, sign: "old", warning: null }
        ];
    }
    function test_signature(data) {
        var w = openWindow();
        user.isOnline = data.online;
        w.beginSignEdit();
        verify(w.signField.visible);
        w.signField.text = data.text;
        w.endSignEdit();
        verify(!w.editingSign);
        compare(service.saves, data.saved ? 1 : 0);
        compare(user.signText, data.sign);
        compare(manager.warnings, data.warning ? [data.warning] : []);
    }

    function test_emptySignatureShowsHint() {
        var w = openWindow();
        user.signText = "";
        compare(w.signLine.text, "编辑个性签名");
    }

    // A six-digit city code selects the province of its first two digits
    // and the city of its first four.
    function test_editFillsCity() {
        var w = openWindow();
        w.editButton.clicked();
        var form = w.editLoader.item;
        verify(form);
        tryVerify(function () { return service.cityCalls.length === 2; });
        compare(service.cityCalls, [[1, ""], [2, "11"]]);
        compare(form.provinceBox.currentText, "北京");
        compare(form.cityBox.currentValue, "1101");
        compare(form.cityBox.currentText, "朝阳区");
        compare(form.workingLifeBox.currentText, "2年");
        verify(form.maleBox.checked);
        compare(form.roleBox.getSelectValues(), "1");
        verify(!form.changed);
        verify(!w.saveButton.enabled);
    }

    function test_provinceChoiceLoadsCities() {
        var w = openWindow();
        w.editButton.clicked();
        var form = w.editLoader.item;
        tryVerify(function () { return service.cityCalls.length === 2; });
        form.provinceBox.currentIndex = 0;
        form.chooseProvince(0);
        compare(service.cityCalls[2], [2, "12"]);
        // One city and none chosen: that one is taken.
        compare(form.cityBox.currentText, "和平区");
        verify(form.changed);
        verify(w.saveButton.enabled);
    }

    function test_saveWritesUser() {
        user.role = "3;1";
        user.address = " 北京 ";
        var w = openWindow();
        w.editButton.clicked();
        var form = w.editLoader.item;
        tryVerify(function () { return service.cityCalls.length === 2; });
        form.nickField.text = "  小王 ";
        form.femaleBox.checked = true;
        form.emailField.text = "w@example.com";
        verify(w.saveButton.enabled);
        w.saveButton.clicked();
        compare(service.saves, 1);
        compare(user.nick, "小王");
        compare(user.sex, 2);
        compare(user.email, "w@example.com");
        // Fields left alone keep their values: the city, the roles.
        compare(user.cityCode, "110105");
        compare(user.cityName, "朝阳区");
        compare(user.role, "3;1");
        compare(user.address, " 北京 ");
        verify(!w.editing);
    }

    function test_saveWritesChosenCityAndRoles() {
        var w = openWindow();
        w.editButton.clicked();
        var form = w.editLoader.item;
        tryVerify(function () { return service.cityCalls.length === 2; });
        form.provinceBox.currentIndex = 0;
        form.chooseProvince(0);
        form.roleBox.toggle(2);
        w.saveButton.clicked();
        compare(service.saves, 1);
        compare(user.cityCode, "1201");
        compare(user.cityName, "和平区");
        // In dictionary order; a value the dictionary does not know goes.
        compare(user.role, "1;2");
    }

    function test_saveRefused_data() {
        return [
            { tag: "bad email", online: true, result: true, email: "w@x",
              warning: ["编辑个人信息", "邮箱输入不合法"], saves: 0 },
            { tag: "offline", online: false, result: true, email: "",
              warning: ["操作失败", "您已处于离线状态,请检查网络连接"], saves: 0 },
            { tag: "save not started", online: true, result: false, email: "",
              warning: ["操作失败", "您已处于离线状态,请检查网络连接"], saves: 1 }
        ];
    }
    function test_saveRefused(data) {
        var w = openWindow();
        w.editButton.clicked();
        var form = w.editLoader.item;
        user.isOnline = data.online;
        service.saveResult = data.result;
        form.emailField.text = data.email;
        form.addressField.text = "上海";
        w.saveEdit();
        compare(manager.warnings, [data.warning]);
        compare(service.saves, data.saves);
        verify(w.editing);
        verify(form.changed);
    }

    function test_nickCutInForm() {
        var w = openWindow();
        w.editButton.clicked();
        var form = w.editLoader.item;
        form.nickField.text = "一二三四五六七八九十一二三四五六";
        compare(form.nickField.text, "一二三四五六七八九十一二三四五");
    }

    function test_closeWithChanges_data() {
        return [
            { tag: "cancel", flag: VC.MessageBoxButton_Cancel, closed: false, saves: 0 },
            { tag: "no", flag: VC.MessageBoxButton_No, closed: true, saves: 0 },
            { tag: "yes", flag: VC.MessageBoxButton_Yes, closed: true, saves: 1 }
        ];
    }
    function test_closeWithChanges(data) {
        var w = openWindow();
        w.editButton.clicked();
        var form = w.editLoader.item;
        form.addressField.text = "上海";
        w.requestClose();
        compare(manager.questions.length, 1);
        compare(manager.questions[0].slice(0, 2), ["个人信息", "您已经对个人信息做了修改，是否保存?"]);
        compare(manager.questions[0][3], VC.MessageBoxButton_Yes);
        manager.lastBox.clicked(data.flag);
        compare(service.saves, data.saves);
        if (data.closed) {
            tryVerify(isGone);
        } else {
            verify(w.visible);
            verify(w.editing);
            compare(w.editLoader.item.addressField.text, "上海");
        }
        compare(user.address, data.saves ? "上海" : "北京");
    }

    function test_closeWithoutChanges() {
        var w = openWindow();
        w.editButton.clicked();
        w.requestClose();
        compare(manager.questions.length, 0);
        tryVerify(isGone);
    }

    function test_cancelEditDiscards() {
        var w = openWindow();
        w.editButton.clicked();
        w.editLoader.item.addressField.text = "上海";
        w.cancelButton.clicked();
        verify(!w.editing);
        compare(user.address, "北京");
        w.editButton.clicked();
        compare(w.editLoader.item.addressField.text, "北京");
    }

    function test_passwordDialogOnce() {
        var w = openWindow();
        w.passwordButton.clicked();
        var first = w.modifyPasswordDialog;
        verify(first);
        compare(first.mUser, user);
        w.passwordButton.clicked();
        compare(w.modifyPasswordDialog, first);
        first.closeDialog();
        tryVerify(function () { return w.modifyPasswordDialog === null; });
        w.passwordButton.clicked();
        verify(w.modifyPasswordDialog);
        verify(w.modifyPasswordDialog !== first);
        w.modifyPasswordDialog.closeDialog();
    }

    function localFile(relative) {
        return VF.decodeLocalFile(Qt.resolvedUrl(relative).toString());
    }

    function openCrop() {
        var component = Qt.createComponent("qrc:/qml/iteminfo/userinfo/FrmUserHeadImage.qml");
        compare(component.status, Component.Ready, component.errorString());
        window = component.createObject(null, { "mUser": user, "mService": service });
        verify(window);
        return window;
    }

    function test_cropRefusesInvalidPicture() {
        var w = openCrop();
        var big = "/tmp/big.png";
        w.chooseFile(big);
        compare(manager.warnings, [["上传头像", "图片格式错误或图片大小超出最大限制（10M），请重新选择"]]);
        compare(w.imagePath, "");
    }

    function test_cropSavesFramedSquare() {
        var picture = localFile("../../../resources/images/tolvanelogo.png");
        var valid = {};
        valid[picture] = true;
        service.validImages = valid;
        user.cachePath = VF.decodeLocalFile(Platform.StandardPaths.writableLocation(
                                                Platform.StandardPaths.GenericCacheLocation).toString());
        var w = openCrop();
        w.chooseFile(picture);
        compare(w.imagePath, picture);
        tryVerify(function () { return w.picture.width === 160; });
        compare(w.frame.size, 48);
        w.moveFrameBy(-1000, 0);
        compare(w.frame.x, w.picture.x);
        w.setFrameScale(0.5);
        compare(w.frame.size, 24);
        user.isOnline = false;
        w.confirm();
        compare(manager.warnings, [["操作失败", "您已处于离线状态,请检查网络连接"]]);
        compare(service.uploads.length, 0);

        // Online: the framed square, as large as the frame, is written and uploaded.
        user.isOnline = true;
        var target = user.cachePath + "/u-1.png";
        w.confirm();
        tryVerify(function () { return service.uploads.length === 1; }, 15000);
        compare(service.uploads[0], target);
        var check = Qt.createQmlObject("import QtQuick 2.15; Image { cache: false }", testCase);
        check.source = VF.encodeLocalFile(target);
        tryVerify(function () { return check.status === Image.Ready; });
        compare(check.implicitWidth, 24);
        compare(check.implicitHeight, 24);
        check.destroy();
        tryVerify(isGone);
    }

    // The signature is a peer's text: its tool tip shows it as it is.
    function test_signatureToolTipIsText() {
        user.signText = "Site manager <img src=\"http://127.0.0.1:" + counter.port + "/s.png\">";
        openWindow();
        var area = findChild(window, "signArea");
        verify(area);
        area.entered();
        var tip = counter.toolTipText();
        verify(tip.indexOf("&lt;img") >= 0, tip);
        verify(tip.indexOf("<img") < 0, tip);
        verify(tip.indexOf("nbsp") < 0, tip);
        verify(tip.indexOf("Site manager") >= 0, tip);
        area.exited();
        wait(200);
        compare(counter.count, 0);
    }
}
