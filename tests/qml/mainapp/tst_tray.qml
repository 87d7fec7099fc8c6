import QtQuick 2.15
import QtTest 1.15
import QtQuick.Window 2.15
import VPeerInfo 1.0
import VWindow 1.0
import "qrc:/qml/MainApp.js" as APP
import "qrc:/qml/rs/VConstant.js" as VC

// The tray icon and its unread-conversation list, over a stand-in facade,
// cloud facade, utility object and window manager.
TestCase {
    id: testCase
    name: "Tray"

    property var tray: null
    property var list: null
    property bool listMadeWithTray: false
    property var service: null
    property var serviceComponent: Qt.createComponent("qrc:/qml/testdata/mainapp/FakeService.qml")

    VTolVaneUser { id: user }

    QtObject {
        id: app
        property string logo: "qrc:/resources/images/tolvanelogo.png"
        property string logo2: "qrc:/resources/images/tolvanelogo2.png"
        function isEnterprise() { return true; }
    }

    QtObject {
        id: cloud
        property int uploads: 0
        property int downloads: 0
        property int tearDowns: 0
        signal transfeMessageSuccess(string title, string message)
        function uploadingFileCount() { return uploads; }
        function downloadingFileCount() { return downloads; }
        function tearDownStorage(all) { tearDowns += 1; }
    }

    QtObject {
        id: mouse
        property int tracking: 0
        signal mouseDesktopPosChanged(point arg)
        function startTimer4CatchMouse(msec) { tracking = msec; }
        function stopTimer4CatchMouse() { tracking = 0; }
    }

    // Stands in for the window manager behind APP.
    QtObject {
        id: manager
        property var openPages: ({})
        property var opened: []
        property var questions: []
        property int quits: 0
        property var lastBox: null
        function getChatRoom(peerType, peerId) { return openPages[peerType + "_" + peerId]; }
        function addChatRoom(peerId, peerType) { opened = opened.concat([peerId]); return null; }
        function showQuestion(title, text) {
            questions = questions.concat([[title, text]]);
            lastBox = box.createObject(testCase);
            return lastBox;
        }
        function quitApp() { quits += 1; }
    }

    Component {
        id: box
        QtObject { signal clicked(int arg) }
    }

    Component {
        id: roomComponent
        QtObject {
            property var peer: null
            property int unreadMessageCount: 1
            property var peerToGroup: null
            property var peerToProjectGroup: null
        }
    }

    Component {
        id: friendComponent
        VFriendInfo {}
    }
    Component {
        id: groupComponent
        VGroupInfo {}
    }

    property int quitActions: 0

    function init() {
        APP.mMainApp = manager;
        manager.openPages = ({});
        manager.opened = [];
        manager.questions = [];
        manager.quits = 0;
        quitActions = 0;
        cloud.uploads = 0;
        cloud.downloads = 0;
        cloud.tearDowns = 0;
        mouse.tracking = 0;
        user.isOnline = true;
        service = serviceComponent.createObject(testCase);
        var component = Qt.createComponent("qrc:/qml/utility/VSystemTray.qml");
        compare(component.status, Component.Ready, component.errorString());
        tray = component.createObject(testCase, {
            "mApp": app, "mUser": user, "mService": service, "mCloudSystem": cloud,
            "mUtility": mouse, "mBlinkInterval": 20,
            "mQuitAction": function () { testCase.quitActions += 1; }
        });
        verify(tray);
        listMadeWithTray = tray.mTrayMessageWindow !== null;
        list = tray.listWindow();
        verify(list);
        list.mFadeDuration = 10;
    }

    function cleanup() {
        tray.destroy();
        service.destroy();
        wait(0);
    }

    function makeRoom(id, type, unread) {
        var peer = (type === VPeerInfo.Group ? groupComponent : friendComponent).createObject(testCase);
        peer.id = id;
        peer.name = "name " + id;
        var room = roomComponent.createObject(testCase, { "peer": peer });
        if (unread !== undefined)
            room.unreadMessageCount = unread;
        return room;
    }

    function message(room, state) {
        return { "messageState": state === undefined ? VC.MESSAGESTATE_UNREAD : state,
                 "getParent": function () { return room; } };
    }

    function findByName(item, name) {
        if (!item)
            return null;
        if (item.objectName === name)
            return item;
        for (var i = 0; i < item.children.length; ++i) {
            var found = findByName(item.children[i], name);
            if (found)
                return found;
        }
        return null;
    }

    function test_readOrOpenConversationsNeitherBlinkNorList() {
        var room = makeRoom("a");
        service.newMessage(message(room, VC.MESSAGESTATE_READ));
        service.newMessage(null);
        manager.openPages[VPeerInfo.Friend + "_a"] = {};
        service.newMessage(message(room));
        compare(list.getLength(), 0);
        verify(!tray.blinking);
        compare(mouse.tracking, 0);
    }

    function test_listWindowIsMadeAtItsFirstUse() {
        verify(!listMadeWithTray);
        compare(tray.listWindow(), list);
        service.newMessage(message(makeRoom("a")));
        compare(tray.mTrayMessageWindow, list);
        compare(list.getLength(), 1);
    }

    function test_aConversationIsListedOnceAndBlinks() {
        var a = makeRoom("a");
        var b = makeRoom("b");
        service.newMessage(message(a));
        service.newMessage(message(a));
        service.newMessage(message(b));
        service.newMessage(message(a));
        compare(list.getLength(), 2);
        compare(list.findRoom(a), 0);
        compare(list.getLastRoom(), b);
        compare(tray.mCurrRoom, a);
        verify(tray.blinking);
        compare(mouse.tracking, 100);
        // The icon swaps between empty and the sender's picture.
        tryVerify(function () { return tray.windowIcon.toString() === ""; }, 15000);
        tryVerify(function () { return tray.windowIcon.toString().length > 0; }, 15000);
    }

    function test_badgeIsCapped_data() {
        return [
            { tag: "5", unread: 5, text: "5", size: 9, shown: true },
            { tag: "10", unread: 10, text: "10", size: 8, shown: true },
            { tag: "150", unread: 150, text: "99", size: 8, shown: true },
            { tag: "0", unread: 0, text: "0", size: 9, shown: false }
        ];
    }

    function test_badgeIsCapped(data) {
        list.appendModel(makeRoom("a", VPeerInfo.Friend, data.unread));
        var view = findByName(list.contentItem, "roomList");
        view.forceLayout();
        var badge = findByName(view.itemAtIndex(0), "badgeText");
        verify(badge);
        compare(badge.text, data.text);
        compare(badge.font.pointSize, data.size);
        compare(badge.parent.visible, data.shown);
    }

    function test_namesOfGroupsComeFromTheGroup() {
        var room = makeRoom("g", VPeerInfo.Group);
        room.peerToGroup = { "showName": "工程部群" };
        compare(list.roomName(room), "工程部群");
        var f = makeRoom("f");
        compare(list.roomName(f), f.peer.name);
    }

    function test_goneConversationsAreDropped() {
        var a = makeRoom("a");
        var b = makeRoom("b");
        list.appendModel(a);
        list.appendModel(b);
        list.appendModel(null);
        compare(list.getLength(), 2);
        a.destroy();
        wait(0);
        list.checkNullChatRoom();
        compare(list.getLength(), 1);
        compare(list.getLastRoom(), b);
    }

    function test_emptyingTheListStopsTheBlinking() {
        var a = makeRoom("a");
        var b = makeRoom("b");
        service.newMessage(message(a));
        service.newMessage(message(b));
        var current = [];
        list.setCurrRoom.connect(function (room) { current.push(room); });
        service.openNewChatRoom(b);
        compare(list.getLength(), 1);
        compare(current, [a]);
        verify(tray.blinking);
        list.removeModel(0);
        verify(!tray.blinking);
        compare(mouse.tracking, 0);
        compare(tray.windowIcon.toString(), app.logo);
    }

    // However a conversation is opened, its read count empties its row; the
    // last one stops the blinking.
    function test_readConversationsLeaveTheList_data() {
        return [
            { tag: "page opened elsewhere", way: "read" },
            { tag: "tray double-click", way: "doubleClick" },
            { tag: "opened from the recent list", way: "opened" },
            { tag: "balloon clicked", way: "balloon" }
        ];
    }
    function test_readConversationsLeaveTheList(data) {
        var a = makeRoom("a", VPeerInfo.Friend, 2);
        var b = makeRoom("b", VPeerInfo.Friend, 1);
        service.newMessage(message(a));
        service.newMessage(message(b));
        user.unreadMessageCount = 3;
        verify(tray.blinking);
        a.unreadMessageCount = 0;
        user.unreadMessageCount = 1;
        tryVerify(function () { return list.getLength() === 1; });
        compare(list.getLastRoom(), b);
        compare(tray.mCurrRoom, b);
        verify(tray.blinking);
        // The last one, each way.
        if (data.way === "doubleClick")
            tray.activated(VSystemTrayIcon.DoubleClick);
        else if (data.way === "opened")
            service.openNewChatRoom(b);
        else if (data.way === "balloon")
            tray.messageClicked();
        b.unreadMessageCount = 0;
        user.unreadMessageCount = 0;
        tryVerify(function () { return list.getLength() === 0; });
        tryVerify(function () { return !tray.blinking; });
        compare(tray.windowIcon.toString(), app.logo);
        compare(mouse.tracking, 0);
    }

    // After a restart the recent list's unread conversations are listed, as
    // the badge counts them; read ones and open pages are not.
    function test_unreadFromTheLastRunListed() {
        var a = makeRoom("a", VPeerInfo.Friend, 0);
        var b = makeRoom("b", VPeerInfo.Friend, 0);
        var c = makeRoom("c", VPeerInfo.Friend, 0);
        var g = makeRoom("g", VPeerInfo.Group, 0);
        service.rooms = { "1_a": a, "1_b": b, "1_c": c, "4_g": g };
        manager.openPages[VPeerInfo.Friend + "_c"] = {};
        service.getChatRoomListSuccess(JSON.stringify({ "Code": 0, "Rows": [
            { "PeerId": "a", "PeerType": 1 }, { "PeerId": "b", "PeerType": 1 },
            { "PeerId": "c", "PeerType": 1 }, { "PeerId": "g", "PeerType": 4 },
            { "PeerId": "gone", "PeerType": 1 } ] }));
        compare(list.getLength(), 0);
        verify(!tray.blinking);
        // The counts come from the chat service later.
        a.unreadMessageCount = 4;
        c.unreadMessageCount = 1;
        g.unreadMessageCount = 2;
        user.unreadMessageCount = 7;
        tryVerify(function () { return list.getLength() === 2; });
        verify(list.findRoom(a) >= 0);
        verify(list.findRoom(g) >= 0);
        verify(tray.blinking);
        compare(mouse.tracking, 100);
    }

    function test_rowClickOpensTheConversation() {
        var a = makeRoom("a", VPeerInfo.Friend, 7);
        var b = makeRoom("b");
        service.newMessage(message(a));
        service.newMessage(message(b));
        list.clickRow(0);
        compare(service.last("reduceMsgCount"), [7]);
        compare(manager.opened, ["a"]);
        compare(list.getLength(), 1);
        list.viewAll();
        compare(manager.opened, ["a", "b"]);
        compare(list.getLength(), 0);
    }

    function test_listWindowIsPlacedAtTheIcon_data() {
        return [
            { tag: "middle", x: 500, w: 20, left: 410 },
            { tag: "left edge", x: 0, w: 20, left: 20 },
            { tag: "right edge", x: Screen.desktopAvailableWidth - 10, w: 10,
              left: Screen.desktopAvailableWidth - 10 - 200 }
        ];
    }

    function test_listWindowIsPlacedAtTheIcon(data) {
        list.appendModel(makeRoom("a"));
        list.showWindow(data.x, 0, data.w, 20);
        compare(list.x, data.left);
        compare(list.y, Screen.desktopAvailableHeight - list.height);
        verify(list.visible);
        list.closeWindow();
        tryVerify(function () { return !list.visible; }, 15000);
    }

    function test_hoverShowsTheList() {
        service.newMessage(message(makeRoom("a")));
        mouse.mouseDesktopPosChanged(Qt.point(tray.x + tray.width, tray.y + tray.height));
        verify(tray.mHovered);
        compare(tray.toolTip, "");
        verify(list.visible);
        mouse.mouseDesktopPosChanged(Qt.point(tray.x + tray.width + 1, tray.y));
        verify(!tray.mHovered);
        compare(tray.toolTip, "Kesto企业版");
    }

    function test_quitAsksAboutRunningTransfers_data() {
        return [
            { tag: "two uploads", up: 2, down: 0, text: "有2个上传任务\n是否取消" },
            { tag: "both", up: 1, down: 3, text: "有1个上传任务\n有3个下载任务\n是否取消" },
            { tag: "none", up: 0, down: 0, text: "" }
        ];
    }

    function test_quitAsksAboutRunningTransfers(data) {
        cloud.uploads = data.up;
        cloud.downloads = data.down;
        tray.quitWithTransferCheck();
        if (data.text.length === 0) {
            compare(manager.questions, []);
            compare(manager.quits, 1);
            compare(quitActions, 1);
            compare(tray.visible, false);
            return;
        }
        compare(manager.questions, [["有任务正在进行中", data.text]]);
        manager.lastBox.clicked(VC.MessageBoxButton_Cancel);
        compare(manager.quits, 0);
        manager.lastBox.clicked(VC.MessageBoxButton_OK);
        compare(manager.quits, 1);
        compare(cloud.tearDowns, 1);
        compare(quitActions, 1);
    }

    function test_offlineShowsTheOfflineIcon() {
        user.isOnline = false;
        compare(tray.windowIcon.toString(), app.logo2);
        user.isOnline = true;
        compare(tray.windowIcon.toString(), app.logo);
    }
}
