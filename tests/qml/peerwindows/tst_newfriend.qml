import QtQuick 2.15
import QtTest 1.15
import VPeerInfo 1.0
import "qrc:/qml/MainApp.js" as APP

// The find-friend window over real peer objects and stand-ins of the facade
// and the window manager.
TestCase {
    id: testCase
    name: "NewFriend"
    when: windowShown

    property var window: null

    Component { id: peerComponent; VPeerInfo {} }

    QtObject {
        id: manager
        property var warnings: []
        property var calls: []
        function showWarning(title, text) { warnings = warnings.concat([[title, text]]); }
        function showNewApply(peer) { calls = calls.concat(["apply " + peer.id]); }
        function closeNewFriend() { calls = calls.concat(["close"]); }
    }

    QtObject {
        id: user
        property string id: "u-1"
    }

    QtObject {
        id: service
        signal searchFriendsSuccess(var data)
        property bool online: true
        property var searches: []
        property var peers: ({})
        function searchFrinds(key) {
            searches = searches.concat([key]);
            return online;
        }
        function getPeerInfo(row) {
            if (!row.Id)
                return null;
            var p = peers[row.Id];
            if (!p) {
                p = peerComponent.createObject(testCase);
                p.id = row.Id;
                p.name = row.NickName;
                peers[row.Id] = p;
            }
            return p;
        }
        function isFriend(id) { return id === "u-2"; }
        function isBlackContact(id) { return id === "u-7"; }
    }

    function open() {
        var component = Qt.createComponent("qrc:/qml/iteminfo/FrmNewFriend.qml");
        compare(component.status, Component.Ready, component.errorString());
        window = component.createObject(null, { "mService": service, "mUser": user });
        verify(window);
        return window;
    }

    function entries() {
        var out = [];
        var list = window.userList;
        list.forceLayout();
        for (var i = 0; i < list.count; ++i) {
            var item = list.itemAtIndex(i);
            out.push(item.peer.id + " " + (item.addButton.visible ? "button" : item.stateLabel.text));
        }
        return out;
    }

    function init() {
        APP.mMainApp = manager;
        manager.warnings = [];
        manager.calls = [];
        service.searches = [];
        service.online = true;
    }

    function cleanup() {
        if (window)
            window.deleteWindow();
        window = null;
        APP.mMainApp = null;
    }

    function test_refusedSearch_data() {
        return [
            { tag: "empty", text: "" },
            { tag: "blanks", text: "   " },
            { tag: "emoji", text: "bob\uD83D\uDE00" }
        ];
    }
    function test_refusedSearch(data) {
        open();
        window.searchField.text = data.text;
        verify(!window.search());
        compare(service.searches, []);
        compare(manager.warnings, [["添加好友", "搜索条件输入不合法"]]);
    }

    function test_search_data() {
        return [
            { tag: "online", online: true, warnings: [] },
            { tag: "offline", online: false, warnings: [["操作失败", "您已处于离线状态,请检查网络连接"]] }
        ];
    }
    function test_search(data) {
        service.online = data.online;
        open();
        compare(window.searchField.placeholderText, "请输入完整帐号/手机号");
        window.searchField.text = "  carol ";
        window.searchButton.clicked();
        compare(service.searches, ["carol"]);
        compare(manager.warnings, data.warnings);
        verify(window.searchButton.enabled);
    }

    // The user himself, a friend, a blacklisted person and a stranger; a
    // row without a person is left out.
    function test_entries() {
        open();
        service.searchFriendsSuccess(JSON.stringify({ "Total": 5, "Rows": [
            { "Id": "u-1", "NickName": "Alice" }, { "Id": "u-2", "NickName": "Bob" },
            { "Id": "u-7", "NickName": "Eve" }, { "Account": "ghost" }, { "Id": "u-3", "NickName": "Carol" }] }));
        compare(entries(), ["u-1 自己", "u-2 已添加", "u-7 黑名单", "u-3 button"]);
        verify(!window.emptyLabel.visible);
        var replacement = peerComponent.createObject(testCase);
        replacement.id = "u-3";
        replacement.name = "Carol D";
        window.refreshPeerList(replacement);
        compare(window.peers[3], replacement);
        window.userList.forceLayout();
        window.userList.itemAtIndex(3).addButton.clicked();
        compare(manager.calls, ["apply u-3", "close"]);
        window = null;
    }

    function test_noResult() {
        open();
        service.searchFriendsSuccess(JSON.stringify({ "Total": 1, "Rows": [{ "Id": "u-3", "NickName": "Carol" }] }));
        compare(window.userList.count, 1);
        service.searchFriendsSuccess(JSON.stringify({ "Total": 0, "Rows": [] }));
        verify(window.emptyLabel.visible);
        compare(window.userList.count, 0);
    }
}
