import QtQuick 2.15
import QtTest 1.15
import VPeerInfo 1.0
import VTolVane 1.0
import "qrc:/qml/MainApp.js" as APP
import "qrc:/qml/rs/Q.Project.js" as QProject
import "qrc:/qml/iteminfo/friendinfo/VFriendInfoRules.js" as RULES

// The friend information window and its remark dialogs over a real friend
// object, the program's dictionary and stand-ins of the facade and the
// window manager.
TestCase {
    id: testCase
    name: "FriendInfo"
    when: windowShown

    property var window: null
    property var dialog: null
    property var friend: null
    property var stranger: null
    readonly property string teamId: "11111111-1111-1111-1111-11111111"

    Component { id: friendComponent; VFriendInfo {} }
    Component { id: peerComponent; VPeerInfo {} }
    Component {
        id: boxComponent
        QtObject { signal clicked(int arg) }
    }

    QtObject {
        id: manager
        property var warnings: []
        property var questions: []
        property var calls: []
        property var lastBox: null
        function showWarning(title, text) { warnings = warnings.concat([[title, text]]); }
        function showQuestion(title, text) {
            questions = questions.concat([[title, text]]);
            lastBox = boxComponent.createObject(testCase);
            return lastBox;
        }
        function showNewApply(peer) { calls = calls.concat(["apply " + peer.id]); }
        function removeBlackContact(id, index) { calls = calls.concat(["unblock " + id + " " + index]); }
        function addChatRoom(id, type) { calls = calls.concat(["chat " + id + " " + type]); }
        function closePeerInfo(peer) { calls = calls.concat(["close " + peer.id]); }
    }

    QtObject {
        id: user
        property string id: "u-1"
        property bool isOnline: true
    }

    QtObject {
        id: service
        property var peers: ({})
        property var blacklist: ({})
        property bool online: true
        property var saved: []
        property var unblocked: []
        function getPeerInfo(id) { return peers[id] || null; }
        function isDovrelTeam(id) { return id === testCase.teamId; }
        function isBlackContact(id) { return blacklist[id] === true; }
        function deleteBlackContact(peer, active) { unblocked = unblocked.concat([peer.id]); return online; }
        function saveFriendInfo(peer) {
            saved = saved.concat([[peer.alias, peer.remarkInfo, peer.mobilePhone]]);
            return online;
        }
    }

    VDictionary {
        id: dictionary
        Component.onCompleted: fill({ "Rows": [
            { "GroupTitle": "工作年限", "Value": 3, "Name": "3年" },
            { "GroupTitle": "用户角色", "Value": 1, "Name": "设计师" },
            { "GroupTitle": "用户角色", "Value": 2, "Name": "项目经理" }
        ] })
    }
    QtObject {
        id: app
        property var dictinary: dictionary
    }

    function open(id) {
        var component = Qt.createComponent("qrc:/qml/iteminfo/FrmFriendInfo.qml");
        compare(component.status, Component.Ready, component.errorString());
        window = component.createObject(null, { "mService": service, "mUser": user, "mApp": app, "mPeerId": id });
        verify(window);
        return window;
    }

    function rows() {
        return window.fieldRows().map(function (r) { return r[0] + r[1]; });
    }

    function initTestCase() {
        friend = friendComponent.createObject(testCase);
        friend.id = "u-2";
        friend.nick = "Bob Chen";
        friend.account = "bob";
        friend.accountSeted = 1;
        friend.role = "2;;1;";
        friend.workingLife = 3;
        friend.sex = 1;
        stranger = peerComponent.createObject(testCase);
        stranger.id = "u-3";
        stranger.name = "Carol";
        var team = friendComponent.createObject(testCase);
        team.id = teamId;
        team.nick = "Kesto";
        team.account = "kesto";
        service.peers = { "u-2": friend, "u-3": stranger };
        service.peers[teamId] = team;
    }

    function init() {
        APP.mMainApp = manager;
        manager.warnings = [];
        manager.questions = [];
        manager.calls = [];
        service.saved = [];
        service.unblocked = [];
        service.blacklist = {};
        service.online = true;
        user.isOnline = true;
        friend.alias = "Bob (structures)";
        friend.remarkInfo = "";
        friend.mobilePhone = "";
    }

    function cleanup() {
        if (dialog)
            dialog.deleteWindow();
        dialog = null;
        if (window)
            window.deleteWindow();
        window = null;
        APP.mMainApp = null;
    }

    function test_fields() {
        open("u-2");
        compare(window.windowTitle, "Bob (structures) 的信息");
        compare(rows(), ["帐     号：bob", "昵     称：Bob Chen", "性     别：男", "角     色：项目经理 设计师 ",
                         "工作年限：3年", "联系电话：", "电子邮箱：", "QQ：", "地     址："]);
        verify(window.chatButton.visible);
        verify(!window.addButton.visible);
        verify(window.remarkNameButton.visible);
    }

    function test_teamAccount() {
        open(teamId);
        verify(rows().indexOf("简      介：Kesto团队官方帐号") >= 0);
        compare(rows()[0], "帐     号：kesto");
        verify(!window.remarkNameButton.visible);
        verify(!window.remarkInfoButton.visible);
    }

    function test_remarkLines_data() {
        return [
            { tag: "only @@", info: "@@", phone: "", lines: [] },
            { tag: "not JSON", info: "@@{x", phone: "", lines: [] },
            { tag: "all", info: '@@{"Email":"b@x.cn","Remark":"site","MobilePhone":"13800000002"}',
              phone: "13800000002", lines: ["手机：13800000002", "邮箱：b@x.cn", "site"] },
            { tag: "remark only", info: '@@{"Email":"","Remark":"site"}', phone: "", lines: ["site"] }
        ];
    }
    function test_remarkLines(data) {
        friend.remarkInfo = data.info;
        friend.mobilePhone = data.phone;
        open("u-2");
        compare(window.remarkLines(), data.lines);
    }

    function test_remarkChecks_data() {
        var e = "\uD83D\uDE00";
        return [
            { tag: "fine", name: "Bob", phone: "13800000002", email: "b@x.cn", remark: "ok", refusal: "" },
            { tag: "all empty", name: "", phone: "", email: "", remark: "", refusal: "" },
            { tag: "name 19", name: "abcdefghijklmnopqrs", phone: "", email: "", remark: "", refusal: "好友备注名输入不合法" },
            { tag: "name 18 with blanks", name: "  abcdefghijklmnopqr  ", phone: "", email: "", remark: "", refusal: "" },
            { tag: "name emoji", name: "B" + e, phone: "", email: "", remark: "", refusal: "好友备注名输入不合法" },
            { tag: "phone short", name: "", phone: "1380000000", email: "", remark: "", refusal: "手机号码输入不合法" },
            { tag: "phone emoji", name: "", phone: "138000000" + e, email: "", remark: "", refusal: "手机号码输入不合法" },
            { tag: "email no domain", name: "", phone: "", email: "b@x", remark: "", refusal: "邮箱输入不合法" },
            { tag: "email one-letter end", name: "", phone: "", email: "b@x.c", remark: "", refusal: "邮箱输入不合法" },
            { tag: "email emoji", name: "", phone: "", email: "b" + e + "@x.cn", remark: "", refusal: "邮箱输入不合法" },
            { tag: "remark emoji", name: "", phone: "", email: "", remark: "a" + e, refusal: "备注信息输入不合法" },
            { tag: "order: phone before email", name: "", phone: "1", email: "x", remark: e, refusal: "手机号码输入不合法" }
        ];
    }
    function test_remarkChecks(data) {
        compare(RULES.checkRemarkInfo(data.name, data.phone, data.email, data.remark), data.refusal);
    }

    function test_remarkNameChecks_data() {
        return [
            { tag: "fine", text: " Bob ", refusal: "" },
            { tag: "19", text: "abcdefghijklmnopqrs", refusal: "好友备注名最大长度18位" },
            { tag: "emoji", text: "\uD83D\uDE00", refusal: "好友备注名输入不合法" }
        ];
    }
    function test_remarkNameChecks(data) {
        compare(RULES.checkRemarkName(data.text), data.refusal);
    }

    // The fields refuse what they can never hold while typed.
    function test_fieldInput_data() {
        return [
            { tag: "name emoji", field: "nameField", typed: "B\uD83D\uDE00", kept: "" },
            { tag: "name chinese", field: "nameField", typed: "工地.A b", kept: "工地.A b" },
            { tag: "phone letter", field: "phoneField", typed: "13a", kept: "" },
            { tag: "phone 2", field: "phoneField", typed: "2", kept: "" },
            { tag: "phone prefix", field: "phoneField", typed: "138", kept: "138" },
            { tag: "email emoji", field: "emailField", typed: "b\uD83D\uDE00", kept: "" }
        ];
    }
    function test_fieldInput(data) {
        open("u-2");
        dialog = window.openRemarkInfo();
        verify(dialog);
        var input = dialog[data.field].field;
        input.text = "";
        input.insert(0, data.typed);
        compare(input.text, data.kept);
    }

    function test_remarkInfoSaves() {
        friend.remarkInfo = '@@{"Email":"old@x.cn","Remark":"old"}';
        open("u-2");
        dialog = window.openRemarkInfo();
        compare(dialog.emailField.text, "old@x.cn");
        compare(dialog.remarkField.text, "old");
        dialog.nameField.text = " Bobby ";
        dialog.phoneField.text = "13800000002";
        dialog.emailField.text = " b@x.cn ";
        dialog.remarkField.text = " site lead ";
        verify(dialog.accept());
        dialog = null;
        compare(service.saved, [["Bobby", '@@{"Email":"b@x.cn","Remark":"site lead","MobilePhone":"13800000002"}',
                                 "13800000002"]]);
        compare(window.remarkLines(), ["手机：13800000002", "邮箱：b@x.cn", "site lead"]);
    }

    function test_remarkOffline() {
        open("u-2");
        dialog = window.openRemarkName();
        verify(dialog);
        user.isOnline = false;
        dialog.nameField.text = "Bobby";
        verify(!dialog.accept());
        compare(manager.warnings, [["操作失败", "您已处于离线状态,请检查网络连接"]]);
        compare(friend.alias, "Bob (structures)");
        compare(service.saved, []);
        user.isOnline = true;
        verify(dialog.accept());
        dialog = null;
        compare(service.saved, [["Bobby", "", ""]]);
    }

    function test_addFriend_data() {
        return [
            { tag: "stranger", blocked: false, online: true, answer: 0x400, questions: 0, calls: ["apply u-3"], warnings: [] },
            { tag: "blacklisted", blocked: true, online: true, answer: 0x400, questions: 1,
              calls: ["unblock u-3 -1", "apply u-3"], warnings: [] },
            { tag: "blacklisted, cancelled", blocked: true, online: true, answer: 0x400000, questions: 1, calls: [], warnings: [] },
            { tag: "blacklisted, offline", blocked: true, online: false, answer: 0x400, questions: 1, calls: [],
              warnings: [["操作失败", "您已处于离线状态,请检查网络连接"]] }
        ];
    }
    function test_addFriend(data) {
        service.blacklist = { "u-3": data.blocked };
        service.online = data.online;
        open("u-3");
        verify(window.addButton.visible);
        verify(!window.chatButton.visible);
        compare(rows()[0], "帐     号：未设置");
        window.addButton.clicked();
        compare(manager.questions.length, data.questions);
        if (data.questions > 0) {
            compare(manager.questions[0][1], "此联系人已在你的黑名单，添加好友将会从黑名单中将其删除，你确定要添加他为好友吗？");
            manager.lastBox.clicked(data.answer);
        }
        compare(manager.calls, data.calls);
        compare(manager.warnings, data.warnings);
    }

    function test_chatCloses() {
        open("u-2");
        var closed = 0;
        window.windowClosed.connect(function () { closed += 1; });
        window.chatButton.clicked();
        compare(manager.calls, ["chat u-2 1", "close u-2"]);
        compare(closed, 1);
        window = null;
    }
}
