import QtQuick 2.15
import QtTest 1.15
import VPeerInfo 1.0
import "qrc:/qml/MainApp.js" as APP
import "qrc:/qml/iteminfo/groupinfo/VGroupInfoRules.js" as RULES

// The group information window over real group objects and stand-ins of the
// facade and the window manager.
TestCase {
    id: testCase
    name: "GroupInfo"
    when: windowShown

    property var window: null
    property var user: null
    property var bob: null
    property var carol: null

    Component { id: friendComponent; VFriendInfo {} }
    Component { id: peerComponent; VPeerInfo {} }
    Component { id: userComponent; VTolVaneUser {} }
    Component { id: groupComponent; VGroupInfo {} }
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
        function doQuitGroup(group, index) { calls = calls.concat(["quit " + group.id + " " + index]); }
        function deleteGroup(id, index, active) { calls = calls.concat(["delete " + id + " " + index + " " + active]); }
        function addChatRoom(id, type) { calls = calls.concat(["chat " + id + " " + type]); }
        function showUserWindow() { calls = calls.concat(["user"]); }
        function showPeerInfo(peer) { calls = calls.concat(["info " + peer.id]); return null; }
        function showManageGroup(group, canDelete) { calls = calls.concat(["manage " + group.id + " " + canDelete]); }
        function closePeerInfo(peer) { calls = calls.concat(["close " + peer.id]); }
    }

    QtObject {
        id: service
        property var calls: []
        property bool online: true
        property var groups: ({})
        function getGroupInfo(id) { return groups[id] || null; }
        function getMemberList(group) { calls = calls.concat(["members " + group.id]); return online; }
        function modifyGroupName(group, name) { calls = calls.concat(["rename " + group.id + " " + name]); return online; }
        function removeMember(group, peer) { calls = calls.concat(["remove " + group.id + " " + peer.id]); return online; }
    }

    function makeGroup(id, creator, members) {
        var g = groupComponent.createObject(testCase);
        g.id = id;
        g.name = "Tower A";
        g.createPersonId = creator;
        for (var i = 0; i < members.length; ++i) {
            var m = g.createMember();
            m.peer = members[i][0];
            m.memberType = members[i][1];
            g.insertMember(-1, m);
        }
        g.memberLoadState = 3;
        service.groups[id] = g;
        return g;
    }

    function open(groupId) {
        var component = Qt.createComponent("qrc:/qml/iteminfo/FrmGroupInfo.qml");
        compare(component.status, Component.Ready, component.errorString());
        window = component.createObject(null, { "mService": service, "mUser": user, "mPeerId": groupId });
        verify(window);
        return window;
    }

    function rowItem(index) {
        window.memberList.forceLayout();
        return window.memberList.itemAtIndex(index);
    }

    function shownIcons(index) {
        var icons = rowItem(index).iconRow.children;
        var out = [];
        for (var i = 0; i < icons.length; ++i) {
            if (icons[i].objectName && icons[i].visible)
                out.push(icons[i].objectName);
        }
        return out;
    }

    function initTestCase() {
        user = userComponent.createObject(testCase);
        user.id = "u-1";
        user.nick = "Alice";
        user.isOnline = true;
        bob = friendComponent.createObject(testCase);
        bob.id = "u-2";
        bob.nick = "Bob";
        carol = peerComponent.createObject(testCase);
        carol.id = "u-3";
        carol.name = "Carol";
    }

    function init() {
        APP.mMainApp = manager;
        manager.warnings = [];
        manager.questions = [];
        manager.calls = [];
        service.calls = [];
        service.online = true;
        user.isOnline = true;
    }

    function cleanup() {
        if (window)
            window.deleteWindow();
        window = null;
        APP.mMainApp = null;
    }

    function test_rowsLeaveOutInformalMembers() {
        var g = makeGroup("g-1", "u-1", [[user, 3], [bob, 1], [carol, 0]]);
        open("g-1");
        compare(window.windowTitle, "Tower A");
        compare(window.rows.length, 2);
        compare(service.calls, []);
        // A member the group puts at a place is shown whatever its type.
        var m = g.createMember();
        m.peer = carol;
        m.memberType = 0;
        m.memberId = "m-9";
        g.insertMember(1, m);
        compare(window.rows.map(function (r) { return r.peer.id; }), ["u-1", "u-3", "u-2"]);
        g.removeMemberById("u-2");
        compare(window.rows.map(function (r) { return r.peer.id; }), ["u-1", "u-3"]);
    }

    function test_membersNotLoaded() {
        var g = makeGroup("g-2", "u-1", []);
        g.memberLoadState = 0;
        service.online = false;
        open("g-2");
        compare(service.calls, ["members g-2"]);
        compare(manager.warnings, [["操作失败", "您已处于离线状态,请检查网络连接"]]);
        compare(window.rows.length, 0);
        var m = g.createMember();
        m.peer = bob;
        m.memberType = 1;
        g.insertMember(-1, m);
        compare(window.rows.length, 1);
    }

    function test_rowIcons_data() {
        return [
            { tag: "creator's own row", creator: "u-1", row: 0, icons: ["info", "dissolve"] },
            { tag: "member's own row", creator: "u-2", row: 0, icons: ["info", "exit"] },
            { tag: "a friend", creator: "u-1", row: 1, icons: ["info", "chat", "remove"] },
            { tag: "someone else", creator: "u-1", row: 2, icons: ["info", "remove"] }
        ];
    }
    function test_rowIcons(data) {
        makeGroup("g-3", data.creator, [[user, 1], [bob, 1], [carol, 1]]);
        open("g-3");
        window.currentIndex = data.row;
        compare(shownIcons(data.row), data.icons);
    }

    function test_rename_data() {
        return [
            { tag: "empty", typed: "   ", online: true, calls: [], warnings: [["提示", "群聊名称不能为空"]], field: "Tower A" },
            { tag: "emoji", typed: "Site \uD83D\uDE00", online: true, calls: [], warnings: [["提示", "群聊名称输入不合法"]] },
            { tag: "unchanged", typed: " Tower A ", online: true, calls: [], warnings: [] },
            { tag: "renamed", typed: " Tower B ", online: true, calls: ["rename g-4 Tower B"], warnings: [] },
            { tag: "offline", typed: "Tower B", online: false, calls: ["rename g-4 Tower B"],
              warnings: [["操作失败", "您已处于离线状态,请检查网络连接"]] }
        ];
    }
    function test_rename(data) {
        var g = makeGroup("g-4", "u-1", [[user, 3]]);
        service.online = data.online;
        open("g-4");
        window.startRename();
        verify(window.editing);
        verify(!window.nameLabel.visible);
        compare(window.nameField.text, "Tower A");
        window.nameField.text = data.typed;
        window.finishRename();
        verify(!window.editing);
        compare(service.calls, data.calls);
        compare(manager.warnings, data.warnings);
        // The window never sets the name itself: the rename flow does.
        compare(g.name, "Tower A");
        if (data.field !== undefined)
            compare(window.nameField.text, data.field);
        // The name the flow gives the group reaches the label and the title.
        g.name = "Tower C";
        compare(window.nameLabel.text, "Tower C");
        compare(window.windowTitle, "Tower C");
    }

    function test_nameField() {
        makeGroup("g-5", "u-1", [[user, 3]]);
        open("g-5");
        window.startRename();
        var field = window.nameField;
        compare(field.maximumLength, 30);
        // Chinese characters count two units: 15 of them fill the field.
        field.text = "工地一二三四五六七八九十甲乙丙丁戊";
        compare(field.text, "工地一二三四五六七八九十甲乙丙");
        field.text = "ab工地一二三四五六七八九十甲乙丙";
        compare(field.text, "ab工地一二三四五六七八九十甲乙");
        // A row click ends the editing without sending.
        window.editing = false;
        window.finishRename();
        compare(service.calls, []);
    }

    function test_nameLimit_data() {
        return [
            { tag: "ascii 30", text: "abcdefghijklmnopqrstuvwxyz0123", cut: "abcdefghijklmnopqrstuvwxyz0123" },
            { tag: "mixed odd", text: "a工地一二三四五六七八九十甲乙丙", cut: "a工地一二三四五六七八九十甲乙" },
            { tag: "mixed even", text: "ab工地一二三四五六七八九十甲乙丙", cut: "ab工地一二三四五六七八九十甲乙" }
        ];
    }
    function test_nameLimit(data) {
        compare(RULES.limitName(data.text), data.cut);
    }

    function test_removeQuestion_data() {
        return [
            { tag: "online", online: true, calls: ["remove g-6 u-2"], warnings: [] },
            { tag: "offline", online: false, calls: [], warnings: [["操作失败", "您已处于离线状态,请检查网络连接"]] }
        ];
    }
    function test_removeQuestion(data) {
        makeGroup("g-6", "u-1", [[user, 3], [bob, 1]]);
        open("g-6");
        user.isOnline = data.online;
        window.askRemove(window.rows[1]);
        compare(manager.questions, [["移除群聊成员", "您确定要移除群聊成员【Bob】？"]]);
        manager.lastBox.clicked(0x400);
        compare(service.calls, data.calls);
        compare(manager.warnings, data.warnings);
    }

    function test_leaveAndDissolve() {
        makeGroup("g-7", "u-1", [[user, 3], [bob, 1]]);
        open("g-7");
        window.askDissolve();
        compare(manager.questions, [["解散群聊", "您确定要解散群聊【Tower A】？"]]);
        manager.lastBox.clicked(0x400);
        window.askLeave();
        compare(manager.questions[1], ["退出群聊", "您确定要退出群聊【Tower A】？"]);
        manager.lastBox.clicked(0x400000);
        compare(manager.calls, ["delete g-7 -1 true"]);
        window.askLeave();
        manager.lastBox.clicked(0x400);
        compare(manager.calls, ["delete g-7 -1 true", "quit g-7 -1"]);
    }

    function test_questionTexts() {
        compare(RULES.question("remove", 8, "Bob"), ["移除项目群成员", "您确定要移除项目群成员【Bob】？"]);
        compare(RULES.question("leave", 8, "G"), ["退出项目群", "您确定要退出项目群【G】？"]);
        compare(RULES.question("dissolve", 8, "G"), ["解散项目群", "您确定要解散项目群【G】？"]);
        compare(RULES.question("leave", 3, "P"), null);
    }

    function test_chatAndInfo() {
        makeGroup("g-8", "u-1", [[user, 3], [bob, 1], [carol, 1]]);
        open("g-8");
        window.activate(window.rows[0]);
        window.activate(window.rows[2]);
        compare(manager.calls, ["user", "info u-3"]);
        window.addButton.clicked();
        compare(manager.calls[2], "manage g-8 false");
        var closed = 0;
        window.windowClosed.connect(function () { closed += 1; });
        window.activate(window.rows[1]);
        compare(manager.calls.slice(3), ["chat u-2 1", "close g-8"]);
        compare(closed, 1);
        window = null;
    }
}
