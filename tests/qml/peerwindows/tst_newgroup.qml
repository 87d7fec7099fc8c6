import QtQuick 2.15
import QtTest 1.15
import VPeerInfo 1.0
import "qrc:/qml/MainApp.js" as APP

// The member selection window over real peer objects and stand-ins of the
// facade's contact lists and the window manager.
TestCase {
    id: testCase
    name: "NewGroup"
    when: windowShown

    property var window: null
    property var peers: ({})

    Component { id: friendComponent; VFriendInfo {} }
    Component { id: userComponent; VTolVaneUser {} }
    Component { id: groupComponent; VGroupInfo {} }

    QtObject {
        id: manager
        property var warnings: []
        property var closed: []
        signal removeFriend(var id, var index, var isActive)
        function showWarning(title, text) { warnings = warnings.concat([[title, text]]); }
        function closeNewGroup() { closed = closed.concat(["new"]); }
        function closeManageGroup() { closed = closed.concat(["manage"]); }
        function closeManageProjectGroup() { closed = closed.concat(["project group"]); }
    }

    QtObject {
        id: service
        signal deleteFriendSuccess()
        property var contacts: ({ "Rows": [] })
        property var found: ({ "Rows": [] })
        property var calls: []
        property bool online: true
        property var sent: []
        function getAllCacheContacts(onlyFriend, callback) {
            calls = calls.concat(["all " + onlyFriend]);
            callback(JSON.stringify(contacts));
        }
        function filterCacheContacts(key, onlyFriend, callback) {
            calls = calls.concat(["filter " + key]);
            callback(JSON.stringify(found));
        }
        function isDovrelTeam(id) { return id === "11111111-1111-1111-1111-11111111"; }
        function lookUp(id) { return testCase.peers[id] || null; }
        function getUserInfo(id) { return lookUp(id); }
        function getFriendInfo(id) { return lookUp(id); }
        function getGroupInfo(id) { return lookUp(id); }
        function getCompanyInfo(id) { return null; }
        function getProjectInfo(id) { return null; }
        function getProjectGroup(id) { return null; }
        function getDepartment(id) { return null; }
        function getSpaceInfo(id) { return lookUp(id); }
        function getMemberList(group) {
            calls = calls.concat(["members " + group.id]);
            return online;
        }
        function createGroup(text) {
            sent = sent.concat([["create", JSON.parse(text)]]);
            return online;
        }
        function adjustMembers(group, text) {
            sent = sent.concat([["adjust " + group.id, JSON.parse(text)]]);
            return online;
        }
    }

    property var user: null

    function person(id, name, account) {
        var p = friendComponent.createObject(testCase);
        p.id = id;
        p.nick = name;
        p.account = account;
        p.txUserId = "tx-" + id;
        peers[id] = p;
        return p;
    }

    function group(id, name, members) {
        var g = groupComponent.createObject(testCase);
        g.id = id;
        g.name = name;
        for (var i = 0; i < members.length; ++i) {
            var m = g.createMember();
            m.peer = members[i][0];
            m.memberType = members[i][1];
            g.insertMember(-1, m);
        }
        g.memberLoadState = 3;
        peers[id] = g;
        return g;
    }

    function open(properties) {
        var component = Qt.createComponent("qrc:/qml/iteminfo/FrmNewGroup.qml");
        compare(component.status, Component.Ready, component.errorString());
        var p = properties || {};
        p.mService = service;
        p.mUser = user;
        window = component.createObject(null, p);
        verify(window);
        return window;
    }

    function chosenIds() {
        var out = [];
        var entries = window.body.members.entries;
        for (var i = 0; i < entries.length; ++i)
            out.push(entries[i].peer.id);
        return out;
    }

    function initTestCase() {
        user = userComponent.createObject(testCase);
        user.id = "u-1";
        user.nick = "Alice";
        user.account = "alice";
        peers["u-1"] = user;
        person("u-2", "Bob", "bob");
        person("u-3", "Carol", "carol");
        person("u-4", "Dave", "dave");
    }

    function init() {
        APP.mMainApp = manager;
        manager.warnings = [];
        manager.closed = [];
        service.calls = [];
        service.sent = [];
        service.online = true;
        service.contacts = { "Rows": [{ "Title": "", "Catagory": 1, "DetailList": { "Rows": [
            { "Id": "u-3", "PeerType": 1 }, { "Id": "11111111-1111-1111-1111-11111111", "PeerType": 1 },
            { "Id": "gone", "PeerType": 1 }, { "Id": "u-2", "PeerType": 1 }] } }] };
    }

    function cleanup() {
        if (window)
            window.deleteWindow();
        window = null;
        APP.mMainApp = null;
    }

    // The tree lists the facade's entries in its order, without the team
    // account and without rows that resolve to no peer.
    function test_treeOrder() {
        open({ "mWindowTitle": "创建群聊" });
        compare(service.calls, ["all true"]);
        var categories = window.body.searchPeer.peerList.categories;
        compare(categories.length, 1);
        compare(categories[0].peers.map(function (p) { return p.id; }), ["u-3", "u-2"]);
    }

    function test_confirmNeedsSecondPerson() {
        open({ "mWindowTitle": "创建群聊" });
        compare(chosenIds(), ["u-1"]);
        verify(!window.body.confirmButton.enabled);
        verify(!window.body.confirm());
        compare(service.sent, []);
        window.body.searchPeer.selectPeer(peers["u-2"]);
        verify(window.body.confirmButton.enabled);
        compare(window.body.members.header.text, "已选联系人：2/50");
    }

    function test_addRules() {
        open({ "mWindowTitle": "创建群聊" });
        var panel = window.body.searchPeer;
        panel.selectPeer(peers["u-2"]);
        panel.selectPeer(peers["u-2"]);
        panel.selectPeer(user);
        compare(chosenIds(), ["u-1", "u-2"]);
        for (var i = 0; i < 49; ++i)
            panel.selectPeer(person("x-" + i, "X" + i, "x" + i));
        compare(window.body.members.count, 50);
        verify(chosenIds().indexOf("x-47") >= 0);
        verify(chosenIds().indexOf("x-48") < 0);
        compare(window.body.members.header.text, "已选联系人：50/50");
    }

    // The proposed name is the user's followed by the chosen names; the user
    // is not a row. The window closes after sending.
    function test_createSends() {
        open({ "mWindowTitle": "创建群聊" });
        window.body.searchPeer.selectPeer(peers["u-3"]);
        window.body.searchPeer.selectPeer(peers["u-2"]);
        var list = window.body.members.listView;
        list.forceLayout();
        compare(list.itemAtIndex(0).deleteIcon.visible, false);
        compare(list.itemAtIndex(1).deleteIcon.visible, true);
        compare(list.itemAtIndex(1).label.text, "Carol(carol)");
        window.body.confirmButton.clicked();
        compare(service.sent, [["create", { "Rows": [
            { "PeerType": 1, "Id": "u-3", "TXUserId": "tx-u-3" },
            { "PeerType": 1, "Id": "u-2", "TXUserId": "tx-u-2" }], "Name": "Alice,Carol,Bob" }]]);
        compare(manager.closed, ["new"]);
        compare(manager.warnings, []);
    }

    function test_offlineStillCloses() {
        service.online = false;
        open({ "mWindowTitle": "创建群聊" });
        window.body.searchPeer.selectPeer(peers["u-2"]);
        window.body.confirmButton.clicked();
        compare(service.sent.length, 1);
        compare(manager.warnings, [["操作失败", "您已处于离线状态,请检查网络连接"]]);
        compare(manager.closed, ["new"]);
    }

    // Maintaining: the user's entry first, the owner kept but never sent,
    // a removed member left out of the rows.
    function test_maintainRows() {
        var g = group("g-1", "Site", [[peers["u-3"], 3], [peers["u-2"], 1], [user, 1], [peers["u-4"], 1]]);
        open({ "mGroup": g, "mWindowTitle": "维护群成员 - Site" });
        compare(chosenIds(), ["u-1", "u-3", "u-2", "u-4"]);
        compare(service.calls, ["all true"]);
        window.body.members.remove(3);
        window.body.members.remove(0);
        compare(chosenIds(), ["u-1", "u-3", "u-2"]);
        window.body.confirm();
        compare(service.sent, [["adjust g-1", { "Rows": [{ "PeerType": 1, "Id": "u-2", "TXUserId": "tx-u-2" }],
                                                "Name": "Alice,Bob" }]]);
        compare(manager.closed, ["manage"]);
    }

    // The project group's picker maintains the project group and tells the
    // manager's project-group entry that it went.
    function test_projectGroupPicker() {
        var g = group("pg-1", "Crew", [[user, 3], [peers["u-2"], 1], [peers["u-3"], 1]]);
        var component = Qt.createComponent(
                    "qrc:/qml/iteminfo/projectinfo/projectmember/DlgSelectProjectGroupMember.qml");
        compare(component.status, Component.Ready, component.errorString());
        window = component.createObject(null, { "mService": service, "mUser": user, "mProjectGroup": g,
                                                "mCompanyId": "c-1", "mWindowTitle": "维护项目组成员 - Crew" });
        verify(window);
        compare(window.windowTitle, "维护项目组成员 - Crew");
        compare(chosenIds(), ["u-1", "u-2", "u-3"]);
        window.body.members.remove(2);
        window.body.confirm();
        compare(service.sent.length, 1);
        compare(service.sent[0][0], "adjust pg-1");
        compare(manager.closed, ["project group"]);
    }

    // A window handed another group lists that group's members, so a confirm
    // never applies one group's list to the other.
    function test_rebuildForAnotherGroup() {
        var a = group("g-a", "A", [[user, 3], [peers["u-2"], 1]]);
        var b = group("g-b", "B", [[user, 1], [peers["u-3"], 1], [peers["u-4"], 1]]);
        open({ "mGroup": a, "mWindowTitle": "维护群成员 - A" });
        window.body.searchPeer.selectPeer(peers["u-4"]);
        compare(chosenIds(), ["u-1", "u-2", "u-4"]);
        window.mGroup = b;
        compare(chosenIds(), ["u-1", "u-3", "u-4"]);
        window.body.confirm();
        compare(service.sent[0][0], "adjust g-b");
        compare(service.sent[0][1].Rows.map(function (r) { return r.Id; }), ["u-3", "u-4"]);
    }

    // Members not loaded yet: asked for, then listed as the group delivers them.
    function test_membersArriveBySignal() {
        var g = group("g-2", "Late", []);
        g.memberLoadState = 0;
        open({ "mGroup": g, "mWindowTitle": "维护群成员 - Late" });
        compare(service.calls.indexOf("members g-2") >= 0, true);
        compare(chosenIds(), []);
        var m = g.createMember();
        m.peer = peers["u-2"];
        m.memberType = 1;
        g.insertMember(-1, m);
        var own = g.createMember();
        own.peer = user;
        own.memberType = 3;
        g.insertMember(-1, own);
        compare(chosenIds(), ["u-1", "u-2"]);
        compare(window.body.members.entries[0].isOwner, true);
        g.removeMemberById("u-2");
        compare(chosenIds(), ["u-1"]);
    }

    function test_searchAndClear() {
        service.found = { "Rows": [{ "Catagory": 0, "Title": "查找到：", "DetailList": { "Rows": [
            { "Id": "u-4", "PeerType": 1, "Name": "Dave" }] } }] };
        open({ "mWindowTitle": "创建群聊" });
        var panel = window.body.searchPeer;
        panel.searchField.text = "Da";
        compare(service.calls, ["all true", "filter Da"]);
        verify(panel.filterList.visible);
        verify(!panel.peerList.visible);
        compare(panel.filterList.categories[0].title, "查找到：");
        compare(panel.filterList.categories[0].peers[0].id, "u-4");
        panel.searchField.text = "";
        verify(panel.peerList.visible);
        verify(!panel.filterList.visible);
        compare(service.calls, ["all true", "filter Da"]);
        compare(panel.searchField.maximumLength, 30);
    }

    // A group category is a foldable group, filled from its members at once.
    function test_foldableGroup() {
        var g = group("g-3", "Crew", [[peers["u-2"], 1], [peers["u-3"], 1]]);
        service.contacts = { "Rows": [{ "Title": "", "Catagory": 4, "DetailList": { "Rows": [
            { "Id": "g-3", "PeerType": 4 }] } }] };
        open({ "mWindowTitle": "创建群聊" });
        var groups = [];
        function collect(item) {
            for (var i = 0; i < item.children.length; ++i) {
                var c = item.children[i];
                if (c.members !== undefined && c.sign !== undefined)
                    groups.push(c);
                collect(c);
            }
        }
        collect(window.body.searchPeer.peerList);
        compare(groups.length, 1);
        compare(groups[0].sign.text, "+");
        compare(groups[0].members.length, 2);
        groups[0].toggle();
        compare(groups[0].sign.text, "-");
        var m = g.createMember();
        m.peer = peers["u-4"];
        m.memberType = 1;
        g.insertMember(0, m);
        compare(groups[0].members[0].peer.id, "u-4");
    }
}
