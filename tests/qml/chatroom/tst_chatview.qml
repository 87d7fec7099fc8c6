import QtQuick 2.15
import QtTest 1.15
import TolvaneTest 1.0
import "qrc:/qml/MainApp.js" as APP
import "qrc:/qml/mainpanel/content" as Content
import "qrc:/qml/mainpanel/content/chatroom/VChatRoomRules.js" as Rules

// The recent-conversations list: times, badges, pinning, the list reply.
TestCase {
    id: testCase
    name: "ChatView"
    when: windowShown
    visible: true
    width: 300
    height: 500

    ChatPageFixture { id: fixture }

    property var warnings: []
    QtObject {
        id: mainApp
        function showWarning(title, text) { warnings.push(title + "/" + text); }
        function closeChatRoom(peerType, peerId) {}
        property var histories: []
        function showMessageManage(peerId, peerType) {
            histories.push(peerId + ":" + peerType);
            return this;
        }
    }
    QtObject {
        id: service
        property var rooms: ({})
        property var stickyAnswer: []
        property int listCalls: 0
        signal getChatRoomListSuccess(string data)
        signal addRecentChatRoom(var room, int from, int to)
        signal chatRoomDeleted(var room)
        function getChatRoomList() { listCalls += 1; }
        function getChatRoom(id, type) { return rooms[id] || null; }
        function htmlToText(text) { return text; }
        function stickyChatRoom(room, top) { room.isTop = top ? 1 : 0; return stickyAnswer; }
        function saveChatRoomTop(room) { return true; }
        function setChatRoomAllMessageRead(room) { return false; }
    }
    Component {
        id: viewComponent
        Content.FrmChatView { anchors.fill: parent; mService: service }
    }

    function init() {
        warnings = [];
        APP.mMainApp = mainApp;
        service.rooms = {};
        service.listCalls = 0;
        for (var i = 1; i <= 3; ++i) {
            var r = fixture.makeRoom("u-100" + i, 1, "peer " + i);
            r.id = "room-" + i;
            service.rooms["u-100" + i] = r;
        }
    }
    function cleanup() { APP.mMainApp = null; }

    function reply(code) {
        return JSON.stringify({ "Code": code, "Rows": [
            { "PeerId": "u-1001", "PeerType": 1 }, { "PeerId": "u-1002", "PeerType": 1 },
            { "PeerId": "gone", "PeerType": 1 }, { "PeerId": "u-1003", "PeerType": 1 }] });
    }
    function names(view) {
        var out = [];
        for (var i = 0; i < view.roomModel.count; ++i)
            out.push(view.roomModel.get(i).room.peer.name);
        return out;
    }

    function test_time_data() {
        var now = new Date(2026, 5, 15, 10, 30);
        return [
            { tag: "now", date: new Date(2026, 5, 15, 10, 29), now: now, text: "10:29" },
            { tag: "23:59 yesterday", date: new Date(2026, 5, 14, 23, 59), now: now, text: "06-14" },
            { tag: "31 December of last year", date: new Date(2025, 11, 31, 12, 0), now: now, text: "2025-12-31" },
            { tag: "yesterday on 1 January", date: new Date(2025, 11, 31, 23, 59), now: new Date(2026, 0, 1, 8, 0), text: "2025-12-31" },
            { tag: "early on 1 January", date: new Date(2026, 0, 1, 0, 5), now: new Date(2026, 0, 1, 8, 0), text: "00:05" }
        ];
    }
    function test_time(data) {
        compare(Rules.listTime(data.date, data.now.getTime()), data.text);
    }

    function test_listReply() {
        var view = createTemporaryObject(viewComponent, testCase);
        compare(service.listCalls, 1);
        verify(view.cover.visible);
        service.getChatRoomListSuccess(reply(0));
        verify(!view.cover.visible);
        // The room that is not there is skipped.
        compare(names(view), ["peer 1", "peer 2", "peer 3"]);
    }

    function test_failedReply() {
        var view = createTemporaryObject(viewComponent, testCase);
        service.getChatRoomListSuccess(reply(-1));
        verify(!view.cover.visible);
        compare(view.roomModel.count, 0);
    }

    function test_badge() {
        var view = createTemporaryObject(viewComponent, testCase);
        service.rooms["u-1002"].unreadMessageCount = 150;
        service.getChatRoomListSuccess(reply(0));
        view.listView.forceLayout();
        var row = view.listView.itemAtIndex(1);
        verify(row.showMsgCount);
        compare(row.msgCount, 99);
    }

    function test_pinAndUnpin() {
        var view = createTemporaryObject(viewComponent, testCase);
        service.getChatRoomListSuccess(reply(0));
        var third = service.rooms["u-1003"];
        service.stickyAnswer = [2, 0];
        view.pin(third, true);
        compare(names(view), ["peer 3", "peer 1", "peer 2"]);
        service.stickyAnswer = [0, 2];
        view.pin(third, false);
        compare(names(view), ["peer 1", "peer 2", "peer 3"]);
        // Anything but a pair moves nothing and warns.
        service.stickyAnswer = undefined;
        view.pin(third, true);
        compare(names(view), ["peer 1", "peer 2", "peer 3"]);
        compare(warnings, ["操作失败/您已处于离线状态,请检查网络连接"]);
    }

    // The room's menu opens the history window for the room's peer.
    function test_historyFromTheMenu() {
        mainApp.histories = [];
        var view = createTemporaryObject(viewComponent, testCase);
        service.getChatRoomListSuccess(reply(0));
        verify(view.showHistory(service.rooms["u-1002"]));
        compare(mainApp.histories, ["u-1002:1"]);
    }

    function test_recentAndDeleted() {
        var view = createTemporaryObject(viewComponent, testCase);
        service.getChatRoomListSuccess(reply(0));
        var fresh = fixture.makeRoom("u-1009", 1, "peer 9");
        fresh.id = "room-9";
        service.addRecentChatRoom(fresh, -1, 0);
        service.addRecentChatRoom(service.rooms["u-1003"], 3, 1);
        compare(names(view), ["peer 9", "peer 3", "peer 1", "peer 2"]);
        service.chatRoomDeleted(service.rooms["u-1001"]);
        compare(names(view), ["peer 9", "peer 3", "peer 2"]);
        view.markRead(fresh);
        compare(warnings.length, 1);
    }

    function test_listText_data() {
        return [
            { tag: "display form", text: "<html><body>Crane&nbsp;check</body></html>", plain: "Crane&nbsp;check" },
            { tag: "line break", text: "one<br />two", plain: "one two" },
            { tag: "escaped tag stays text", text: "&lt;b&gt;x", plain: "&lt;b&gt;x" }
        ];
    }
    function test_listText(data) {
        compare(Rules.listText(data.text), data.plain);
    }
}
