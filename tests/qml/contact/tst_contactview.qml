import QtQuick 2.15
import QtTest 1.15
import "qrc:/qml/MainApp.js" as APP

// The contacts page against stand-ins of the facade and the root window
// manager: list placement, removals, the stored tab and the context menus.
TestCase {
    id: testCase
    name: "ContactView"
    when: windowShown
    visible: true
    width: 300
    height: 500

    FakeService { id: service }
    FakeRoot { id: root }
    QtObject {
        id: user
        property string id: "me"
        property bool isOnline: true
        property int contactsIndex: 0
    }
    QtObject {
        id: app
        property bool enterprise: false
        function isEnterprise() { return enterprise; }
    }

    function init() {
        service.reset();
        root.calls = [];
        user.isOnline = true;
        user.contactsIndex = 0;
        app.enterprise = false;
        APP.mMainApp = root;
        service.add("me", 1);
        service.add("f1", 1, { "signText": "<b>sign</b>" });
        service.add("f2", 1);
        service.add("b1", 7);
        service.add("g1", 4);
        service.add("g2", 4);
        service.add("c1", 2, { "registerId": "me" });
        service.add("c2", 2);
    }
    function cleanup() {
        APP.mMainApp = null;
    }

    function makeView() {
        var component = Qt.createComponent("qrc:/qml/mainpanel/content/FrmContactView.qml");
        compare(component.status, Component.Ready, component.errorString());
        var view = component.createObject(testCase, { "mService": service, "mUser": user,
                                                      "mApp": app, "width": 300, "height": 500,
                                                      "slideDuration": 1 });
        verify(view);
        tryVerify(function () { return view.pageAt(view.tabView.currentIndex) !== null; });
        return view;
    }

    function ids(page, group) {
        return page.peersAt(group).map(function (p) { return p.id; });
    }

    function friends(rows) {
        return JSON.stringify({ "PeerType": 1, "Rows": rows.map(function (id) {
            return { "ContactId": id };
        }) });
    }

    function test_friendLists() {
        var view = makeView();
        var page = view.pageAt(0);
        verify(service.calls.indexOf("getFriendList ") >= 0);
        verify(service.calls.indexOf("getBlackContactList ") >= 0);
        // The refresh calls come once the slide has ended.
        tryVerify(function () { return service.calls.indexOf("refreshFriendList ") >= 0; });
        verify(service.calls.indexOf("refreshBlackContactList ") >= 0);

        service.getBlackContactsSuccess(JSON.stringify({ "PeerType": 7,
                                                         "Rows": [{ "BlackUserId": "b1" }] }));
        service.getFriendListSuccess(friends(["f1", "unknown", "f2"]));
        compare(page.groupTypes(), [1, 7]);
        compare(ids(page, 0), ["f1", "f2"]);
        compare(ids(page, 1), ["b1"]);
        compare(page.groups.get(0).title, "我的朋友");
        compare(page.groups.get(1).title, "黑名单");
        verify(service.calls.indexOf("refreshDataEnd 7") >= 0);
        verify(service.calls.indexOf("refreshDataEnd 1") >= 0);

        // A new friend list replaces only the first group; the blacklist stays last.
        service.getFriendListSuccess(friends(["f2"]));
        compare(page.groupTypes(), [1, 7]);
        compare(ids(page, 0), ["f2"]);
        compare(ids(page, 1), ["b1"]);
        service.getBlackContactsSuccess(JSON.stringify({ "PeerType": 7, "Rows": [] }));
        compare(page.groupTypes(), [1, 7]);
        // Types the page does not show are ignored.
        service.getFriendListSuccess(JSON.stringify({ "PeerType": 3, "Rows": [] }));
        compare(page.groupTypes(), [1, 7]);
        view.destroy();
    }

    function test_removals() {
        var view = makeView();
        var page = view.pageAt(0);
        service.getFriendListSuccess(friends(["f1", "f2", "me"]));
        service.getBlackContactsSuccess(JSON.stringify({ "PeerType": 7,
                                                         "Rows": [{ "BlackUserId": "b1" }] }));
        service.reset();
        // Removed by the server: the row goes and the facade is told passively.
        service.friendRemoved("f1");
        compare(ids(page, 0), ["f2", "me"]);
        compare(service.calls, ["deleteFriend f1 false"]);
        // Removed by the user through the root, found by its index.
        root.removeFriend("me", 1, true);
        compare(ids(page, 0), ["f2"]);
        compare(service.calls[1], "deleteFriend me true");
        root.removeBlackContact("b1", -1);
        compare(ids(page, 1), []);
        compare(service.calls.length, 2);
        view.destroy();
    }

    function test_groupsAndCompanies() {
        user.contactsIndex = 1;
        var view = makeView();
        var groups = view.pageAt(1);
        verify(service.calls.indexOf("getGroupList ") >= 0);
        compare(service.calls.indexOf("getFriendList "), -1);
        service.getGroupListSuccess(JSON.stringify({ "PeerType": 4,
                                                     "Rows": [{ "Id": "g1" }, { "Id": "g2" }] }));
        service.reset();
        // A quit group only leaves the list; the root tells the facade.
        APP.quitGroup(service.getGroupInfo("g1"), 0);
        compare(ids(groups, 0), ["g2"]);
        compare(service.calls, []);
        service.groupKicked("g2");
        compare(ids(groups, 0), []);
        verify(root.calls.indexOf("closeManageGroupById g2") >= 0);
        compare(service.calls, ["deleteGroup g2 false"]);
        service.createGroupSuccess(service.getGroupInfo("g1"), 0);
        compare(ids(groups, 0), ["g1"]);

        view.tabView.currentIndex = 2;
        tryVerify(function () { return view.pageAt(2) !== null; });
        var companies = view.pageAt(2);
        verify(service.calls.indexOf("getCompanyList ") >= 0);
        tryVerify(function () { return service.calls.indexOf("refreshCompanyList ") >= 0; });
        compare(user.contactsIndex, 2);
        service.getCompanyListSuccess(JSON.stringify({ "PeerType": 2,
                                                       "Rows": [{ "Id": "c1" }, { "Id": "c2" }] }));
        service.reset();
        root.calls = [];
        root.quitCompany(service.getCompanyInfo("c2"), 1);
        compare(ids(companies, 0), ["c1"]);
        compare(root.calls, ["closePeerInfo c2", "removeProjectInfo 2 c2"]);
        compare(service.calls, ["quitCompany c2"]);
        service.companyDeleted("c1");
        compare(ids(companies, 0), []);
        compare(service.calls[1], "deleteCompany c1 false");
        view.destroy();
    }

    function test_storedIndex_data() {
        return [
            { tag: "5", enterprise: false, stored: 5, index: 2, request: "getCompanyList " },
            { tag: "5 enterprise", enterprise: true, stored: 5, index: 1, request: "getGroupList " },
            { tag: "2 enterprise", enterprise: true, stored: 2, index: 1, request: "getGroupList " },
            { tag: "negative", enterprise: false, stored: -4, index: 0, request: "getFriendList " }
        ];
    }
    function test_storedIndex(data) {
        app.enterprise = data.enterprise;
        user.contactsIndex = data.stored;
        var view = makeView();
        compare(view.tabView.currentIndex, data.index);
        verify(service.calls.indexOf(data.request) >= 0);
        compare(user.contactsIndex, data.index);
        view.destroy();
    }

    function test_doubleClick_data() {
        return [
            { tag: "self", type: 1, id: "me", call: "showInformation" },
            { tag: "friend", type: 1, id: "f1", call: "addChatRoom f1 1" },
            { tag: "company", type: 2, id: "c1", call: "showCompanyInfo c1" },
            { tag: "group", type: 4, id: "g1", call: "addChatRoom g1 4" }
        ];
    }
    function test_doubleClick(data) {
        var view = makeView();
        view.pageAt(0).openPeer(service.peers[data.type + "_" + data.id]);
        compare(root.calls[0].indexOf(data.call), 0, root.calls[0]);
        view.destroy();
    }

    // Entries shown, each with "!" when disabled.
    function entries(menu) {
        var out = [];
        for (var i = 0; i < menu.items.length; ++i) {
            var item = menu.items[i];
            if (item.visible)
                out.push(item.enabled ? item.text : "!" + item.text);
        }
        return out;
    }

    function test_menuEntries_data() {
        return [
            { tag: "own company online", kind: 2, id: "c1", online: true, search: false,
              entries: ["进入公司", "公司信息"] },
            { tag: "company offline", kind: 2, id: "c2", online: false, search: false,
              entries: ["公司信息", "!退出公司"] },
            { tag: "group online", kind: 4, id: "g1", online: true, search: false,
              entries: ["发起群聊", "进入群聊", "群聊信息", "成员管理", "退出群聊"] },
            { tag: "group offline", kind: 4, id: "g1", online: false, search: false,
              entries: ["!发起群聊", "进入群聊", "群聊信息", "!成员管理", "!退出群聊"] },
            { tag: "friend online", kind: 1, id: "f1", online: true, search: false,
              entries: ["添加新朋友", "发起对话", "查看资料", "修改备注", "加入黑名单", "删除朋友"] },
            { tag: "friend offline", kind: 1, id: "f1", online: false, search: false,
              entries: ["!添加新朋友", "发起对话", "查看资料", "修改备注", "!加入黑名单", "!删除朋友"] },
            { tag: "self", kind: 1, id: "me", online: true, search: false,
              entries: ["添加新朋友", "发起对话", "查看资料", "修改备注", "删除朋友"] },
            { tag: "blacklist offline", kind: 7, id: "b1", online: false, search: false,
              entries: ["!从该组删除", "!加为好友"] },
            { tag: "friend search", kind: 1, id: "f1", online: true, search: true,
              entries: ["发起对话", "查看资料", "修改备注"] },
            { tag: "empty friends place", kind: 1, id: "", online: true, search: false,
              entries: ["添加新朋友"] }
        ];
    }
    function test_menuEntries(data) {
        user.isOnline = data.online;
        var view = makeView();
        var menu = view.pageAt(0).menu;
        menu.mSearchMode = data.search;
        menu.kind = data.kind;
        menu.peer = data.id.length > 0 ? service.peers[data.kind + "_" + data.id] : null;
        compare(entries(menu), data.entries);
        view.destroy();
    }

    function itemOf(menu, text) {
        for (var i = 0; i < menu.items.length; ++i) {
            if (menu.items[i].text === text)
                return menu.items[i];
        }
        return null;
    }

    function test_menuActions() {
        var view = makeView();
        var page = view.pageAt(0);
        service.getFriendListSuccess(friends(["f1", "f2"]));
        var menu = page.menu;
        menu.blackDelay = 1;
        menu.kind = 1;
        menu.peer = service.getFriendInfo("f1");
        menu.index = 0;
        service.reset();
        itemOf(menu, "删除朋友").trigger();
        compare(root.calls[0], "showQuestion 删除好友 确认是否删除?");
        root.lastBox.clicked(0x00400000);  // Cancel
        compare(ids(page, 0), ["f1", "f2"]);
        itemOf(menu, "删除朋友").trigger();
        root.lastBox.clicked(0x00000400);  // OK
        compare(ids(page, 0), ["f2"]);
        compare(service.calls, ["deleteFriend f1 true"]);

        // Moving to the blacklist while the network went away only warns.
        menu.peer = service.getFriendInfo("f2");
        menu.index = 0;
        itemOf(menu, "加入黑名单").trigger();
        user.isOnline = false;
        root.lastBox.clicked(0x00000400);
        compare(root.calls[root.calls.length - 1].indexOf("showWarning 操作失败"), 0);
        compare(ids(page, 0), ["f2"]);
        user.isOnline = true;
        itemOf(menu, "加入黑名单").trigger();
        root.lastBox.clicked(0x00000400);
        tryVerify(function () { return service.calls.indexOf("addBlackContact f2") >= 0; });
        compare(ids(page, 0), []);
        view.destroy();
    }

    function test_plainPeerTexts() {
        service.add("f3", 1, { "name": "<b>bold</b>", "signText": "<i>x</i>" });
        var view = makeView();
        var page = view.pageAt(0);
        service.getFriendListSuccess(friends(["f3"]));
        var row = findChild(page, "peerRow_f3");
        verify(row);
        compare(row.peerNameFormat, Text.PlainText);
        compare(row.peerSignFormat, Text.PlainText);
        view.destroy();
    }
}
