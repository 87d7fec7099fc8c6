import QtQuick 2.15
import QtTest 1.15
import "qrc:/qml/MainApp.js" as APP
import "qrc:/qml/mainpanel/content/chatroom/messagemanage/VMessageManageRules.js" as RULES

// The message history window over stand-ins of the facade's paging.
TestCase {
    id: testCase
    name: "MessageManage"
    when: windowShown

    property var window: null

    QtObject {
        id: manager
        property int stops: 0
        function stopPlaySound() { stops += 1; }
        function closeMessageManage() {}
    }

    QtObject {
        id: service
        property var calls: []
        property var pending: null
        // Each tab's peers: project groups under the project tab, then
        // friends, groups and the people of temporary conversations.
        property var tabPeers: ({
            "3": [["pg-1", 8, "Pour"]],
            "1": [["f-1", 1, "Ann"], ["f-2", 1, "Bob"]],
            "4": [["g-1", 4, "Lunch"], ["g-2", 4, "Site"]],
            "0": [["c-1", 0, "Cat"], ["m-1", 5, "Max"]]
        })
        function getContactListByPeerType(type) {
            calls = calls.concat(["contacts " + type]);
            var rows = [];
            var peers = tabPeers[String(type)] || [];
            for (var i = 0; i < peers.length; ++i)
                rows.push({ "peerInfo": { "PeerId": peers[i][0], "PeerType": peers[i][1],
                                          "NickName": peers[i][2], "Account": "" } });
            return { "Code": 0, "Rows": rows };
        }
        function page(which, type, id, callback) {
            calls = calls.concat([which + " " + type + " " + id]);
            pending = callback;
        }
        function getCacheMessageLastPage(t, id, cb) { page("last", t, id, cb); }
        function getCacheMessageFirstPage(t, id, cb) { page("first", t, id, cb); }
        function getCacheMessagePrevPage(t, id, cb) { page("prev", t, id, cb); }
        function getCacheMessageNextPage(t, id, cb) { page("next", t, id, cb); }
        function getShowMessage(type, text) { return "[" + type + "]" + text; }
        function fromStandDateString(text) { return new Date(2026, 0, 2, 3, 4, 5); }
    }

    function open(peerId, peerType) {
        var component = Qt.createComponent("qrc:/qml/mainpanel/content/chatroom/messagemanage/FrmMsgManageMain.qml");
        compare(component.status, Component.Ready, component.errorString());
        window = component.createObject(null, { "mService": service, "mPeerId": peerId, "mPeerType": peerType });
        verify(window);
        return window;
    }

    function current() {
        return window.body.listAt(window.body.currentIndex);
    }

    function buttons(list) {
        return [list.firstButton.enabled, list.prevButton.enabled, list.nextButton.enabled, list.lastButton.enabled];
    }

    function init() {
        APP.mMainApp = manager;
        service.calls = [];
        service.pending = null;
    }
    function cleanup() {
        if (window)
            window.deleteWindow();
        window = null;
        APP.mMainApp = null;
    }

    function test_tabIndex_data() {
        return [
            { tag: "project", type: 3, index: 0 }, { tag: "friend", type: 1, index: 1 },
            { tag: "group", type: 4, index: 2 }, { tag: "member", type: 5, index: 3 },
            { tag: "common", type: 0, index: 3 }, { tag: "company", type: 2, index: 0 }
        ];
    }
    function test_tabIndex(data) {
        compare(RULES.tabIndex(data.type), data.index);
    }

    function test_openFromGroup() {
        open("g-2", 4);
        compare(window.body.currentIndex, 2);
        compare(service.calls, ["contacts 4", "last 4 g-2"]);
        var list = current();
        compare(list.headerText, "在Site的消息记录");
        verify(list.loadingLabel.visible);
        compare(buttons(list), [false, false, false, false]);
        verify(!window.init);
    }

    function test_failedPage() {
        open("g-2", 4);
        var list = current();
        service.pending(0, JSON.stringify({ "HasPrev": true, "HasNext": false, "Rows": [
            { "SenderNickName": "Bob", "SendTime": "x", "Message": "hi", "MessageType": 1, "CacheSource": 2 }] }));
        compare(list.messages.length, 1);
        list.prevButton.clicked();
        compare(service.calls[2], "prev 4 g-2");
        compare(buttons(list), [false, false, false, false]);
        service.pending(991, "time-out");
        compare(list.messages.length, 0);
        compare(buttons(list), [false, false, false, false]);
    }

    function test_pageEnds_data() {
        return [
            { tag: "newest", prev: true, next: false, buttons: [true, true, false, false] },
            { tag: "oldest", prev: false, next: true, buttons: [false, false, true, true] },
            { tag: "only page", prev: false, next: false, buttons: [false, false, false, false] }
        ];
    }
    function test_pageEnds(data) {
        open("g-2", 4);
        var list = current();
        service.pending(0, JSON.stringify({ "HasPrev": data.prev, "HasNext": data.next, "Rows": [] }));
        compare(buttons(list), data.buttons);
        tryVerify(function () { return list.emptyLabel.visible; });
        compare(list.emptyLabel.text, "您还没有任何消息喔");
    }

    // Every row is plain text whatever its type and source: markup shows as
    // its characters, a server row names no file here, a local file row shows
    // its file name and not the sender's path.
    function test_rowText_data() {
        var markup = "<img src=\"http://127.0.0.1:1/x.png\"><b>b</b>";
        var local = "<html><body>&lt;img src=&quot;http://127.0.0.1:1/x.png&quot;&gt;"
                    + "<img width=\"25\" height=\"25\" src=\"qrc:/resources/faces/classic/5.png\">"
                    + "a&amp;b<br>c</body></html>";
        var server = function (type, text, shown, tag) {
            return { tag: "server " + tag, type: type, source: 1, text: encodeURIComponent(text),
                     shown: shown, image: "" };
        };
        return [
            server(1, markup + "[face:5]", markup + "[表情]", "text"),
            server(4, "[face:12]", "[表情]", "face"),
            server(3, "/home/bob/" + markup + ".png", "[图片]", "image"),
            server(5, "C:\\Users\\bob\\<b>plan.doc", "<b>plan.doc", "file"),
            server(6, markup, markup, "system"),
            server(7, markup, markup, "notice"),
            server(42, markup, markup, "unknown type"),
            { tag: "server sound", type: 2, source: 1, text: encodeURIComponent("/home/bob/v.amr|7"),
              shown: "|7", image: "" },
            { tag: "local text", type: 1, source: 2, text: local,
              shown: "<img src=\"http://127.0.0.1:1/x.png\">[表情]a&b\nc", image: "" },
            { tag: "local system", type: 6, source: 2, text: local,
              shown: "<img src=\"http://127.0.0.1:1/x.png\">[表情]a&b\nc", image: "" },
            { tag: "local notice", type: 7, source: 2,
              text: "<font color=\"#2E7BD0\">&lt;b&gt;Bob</font> 加入了群聊",
              shown: "<b>Bob 加入了群聊", image: "" },
            { tag: "local file (sender's path)", type: 5, source: 2, text: "/home/me/docs/plan.doc",
              shown: "plan.doc", image: "" },
            { tag: "local image", type: 3, source: 2,
              text: "<html><body><img src = \"file:///tmp/c/a%20b.png\" width = \"9\" height = \"9\"></body></html>",
              shown: "[图片]", image: "file:///tmp/c/a%20b.png" },
            { tag: "local image loading", type: 3, source: 2,
              text: "<html><body><img src = \"qrc:/resources/images/duz.png\"></body></html>",
              shown: "[图片]", image: "" },
            { tag: "local card", type: 8, source: 2, text: "{\"Data\":{}}", shown: "{\"Data\":{}}", image: "" }
        ];
    }
    function test_rowText(data) {
        var rows = RULES.pageRows({ "Rows": [
            { "SenderNickName": "Bob", "SendTime": "t1", "Message": data.text,
              "MessageType": data.type, "CacheSource": data.source }] });
        compare(rows[0].message, data.shown);
        compare(rows[0].image, data.image);
        compare(rows[0].messageType, data.type);
        compare(rows[0].messageIndex, 1);
    }

    // The rows as drawn: plain text, so no tag is read and no picture loaded.
    function test_rowsDrawnPlain() {
        open("g-2", 4);
        var list = current();
        var markup = "<img src=\"http://127.0.0.1:1/x.png\">";
        service.pending(0, JSON.stringify({ "HasPrev": false, "HasNext": false, "Rows": [
            { "SenderNickName": "Bob", "SendTime": "x", "Message": encodeURIComponent(markup),
              "MessageType": 6, "CacheSource": 1 },
            { "SenderNickName": "Bob", "SendTime": "x", "Message": encodeURIComponent(markup),
              "MessageType": 7, "CacheSource": 1 },
            { "SenderNickName": "Bob", "SendTime": "x", "Message": markup,
              "MessageType": 5, "CacheSource": 2 }] }));
        tryVerify(function () { return list.messageView.visible; });
        var view = list.messageView;
        tryVerify(function () { return view.itemAtIndex(2) && view.itemAtIndex(2).item; });
        for (var i = 0; i < 3; ++i) {
            var row = view.itemAtIndex(i).item;
            compare(row.bodyText.textFormat, TextEdit.PlainText, "row " + i);
        }
        compare(view.itemAtIndex(0).item.bodyText.text, markup);
        compare(view.itemAtIndex(1).item.bodyText.text, markup);
        compare(view.itemAtIndex(2).item.bodyText.text, "x.png\">");
        verify(!view.itemAtIndex(2).item.isImage);
    }

    // The history of every room type the window lists opens on that room's
    // own peer; other rooms are not offered it.
    function test_historyOfRoom_data() {
        return [
            { tag: "common", type: 0, id: "c-1", tab: 3, offered: true },
            { tag: "friend", type: 1, id: "f-2", tab: 1, offered: true },
            { tag: "company", type: 2, id: "co-1", tab: -1, offered: false },
            { tag: "project", type: 3, id: "p-1", tab: -1, offered: false },
            { tag: "group", type: 4, id: "g-2", tab: 2, offered: true },
            { tag: "member", type: 5, id: "m-1", tab: 3, offered: true },
            { tag: "blacklisted", type: 7, id: "b-1", tab: -1, offered: false },
            { tag: "project group", type: 8, id: "pg-1", tab: 0, offered: true },
            { tag: "department", type: 10, id: "d-1", tab: -1, offered: false }
        ];
    }
    function test_historyOfRoom(data) {
        compare(RULES.hasHistoryTab(data.type), data.offered);
        if (!data.offered)
            return;
        open(data.id, data.type);
        compare(window.body.currentIndex, data.tab);
        var list = current();
        compare(list.mCurrentClickedPeerId, data.id);
        compare(service.calls[service.calls.length - 1], "last " + data.type + " " + data.id);
    }

    // A room the tab does not list opens no other conversation.
    function test_unlistedPeerOpensNothing() {
        open("f-9", 1);
        var list = current();
        compare(list.clickedIndex, -1);
        compare(service.calls, ["contacts 1"]);
        compare(list.headerText, "");
    }

    // A second press in another room shows that room in the open window.
    function test_secondRoom_data() {
        return [
            { tag: "same tab", type: 4, id: "g-1", tab: 2, header: "在Lunch的消息记录" },
            { tag: "another tab", type: 1, id: "f-1", tab: 1, header: "与Ann()的消息记录" },
            { tag: "a tab shown before", type: 8, id: "pg-1", tab: 0, header: "在Pour的消息记录",
              before: true }
        ];
    }
    function test_secondRoom(data) {
        open("g-2", 4);
        if (data.before) {
            window.body.currentIndex = data.tab;
            window.body.currentIndex = 2;
        }
        window.showPeer(data.id, data.type);
        compare(window.body.currentIndex, data.tab);
        var list = current();
        compare(list.mCurrentClickedPeerId, data.id);
        compare(list.headerText, data.header);
        compare(service.calls[service.calls.length - 1], "last " + data.type + " " + data.id);
        verify(!window.init);
    }

    function test_header() {
        compare(RULES.headerText(1, "Bob", "bob"), "与Bob(bob)的消息记录");
        compare(RULES.headerText(4, "Site", ""), "在Site的消息记录");
    }

    function test_sendTime() {
        var now = new Date(2026, 11, 27, 10, 0, 0);
        compare(RULES.sendTimeText(new Date(2026, 11, 27, 8, 5, 0), now), "08:05");
        compare(RULES.sendTimeText(new Date(2026, 11, 26, 23, 59, 0), now), "2026-12-26 23:59");
    }

    function test_voiceSplit_data() {
        return [
            { tag: "plain", text: "/tmp/v.amr|12", path: "/tmp/v.amr", seconds: 12 },
            { tag: "path with | and ;", text: "/tmp/a|b;c/v.amr|7", path: "/tmp/a|b;c/v.amr", seconds: 7 },
            { tag: "old ; form", text: "/tmp/v.amr;3", path: "/tmp/v.amr;3", seconds: 0 },
            { tag: "no length", text: "/tmp/v.amr|", path: "/tmp/v.amr", seconds: 0 }
        ];
    }
    function test_voiceSplit(data) {
        var voice = RULES.splitVoice(data.text);
        compare(voice.path, data.path);
        compare(voice.seconds, data.seconds);
    }

    function test_imageUrl_data() {
        return [
            { tag: "tag", text: "<img src = \"file:///tmp/a.png\" width = \"9\">", url: "file:///tmp/a.png" },
            { tag: "a path is no tag", text: "/tmp/site #1/a.png", url: "" },
            { tag: "web picture", text: "<img src=\"http://h/a.png\">", url: "" }
        ];
    }
    function test_imageUrl(data) {
        compare(RULES.imageUrl(data.text), data.url);
    }
}
