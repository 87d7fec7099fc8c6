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
        function getContactListByPeerType(type) {
            calls = calls.concat(["contacts " + type]);
            return { "Code": 0, "Rows": [
                { "peerInfo": { "PeerId": "g-1", "PeerType": 4, "NickName": "Lunch", "Account": "" } },
                { "peerInfo": { "PeerId": "g-2", "PeerType": 4, "NickName": "Site", "Account": "" } }] };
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

    function test_rows() {
        var rows = RULES.pageRows({ "Rows": [
            { "SenderNickName": "Bob", "SendTime": "t1", "Message": "a%20%3Cb%3E", "MessageType": 1, "CacheSource": 1 },
            { "SenderNickName": "Ann", "SendTime": "t2", "Message": "a%20b", "MessageType": 1, "CacheSource": 2 }] },
            service.getShowMessage);
        compare(rows[0].message, "[1]a <b>");
        compare(rows[1].message, "a%20b");
        compare(rows[1].messageIndex, 2);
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
            { tag: "path", text: "/tmp/site #1/a.png", url: "file:///tmp/site%20%231/a.png" },
            { tag: "tag", text: "<img src=\"file:///tmp/a.png\" />", url: "file:///tmp/a.png" }
        ];
    }
    function test_imageUrl(data) {
        compare(RULES.imageUrl(data.text), data.url);
    }
}
