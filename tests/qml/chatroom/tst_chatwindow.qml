import QtQuick 2.15
import QtTest 1.15
import TolvaneTest 1.0
import "qrc:/qml/MainApp.js" as APP
import "qrc:/qml/mainpanel/content/chatroom" as Chat
import "qrc:/qml/mainpanel/content/chatroom/VChatRoomRules.js" as Rules

// The chat window's content and the typed pages' panels: the left bar opens
// at two pages and closes at one keeping the page's width, activation marks
// the room read, badges stop at 99, member rows stay on their members, and
// dropped files are checked before the question.
TestCase {
    id: testCase
    name: "ChatWindow"
    when: windowShown
    visible: true
    width: 1000
    height: 600

    ChatPageFixture { id: fixture }

    property var removed: []
    property var questions: []
    property var lastBox: null
    QtObject {
        id: mainApp
        function removeChatRoomView(peerType, peerId) { removed.push(peerType + "_" + peerId); }
        property int shakes: 0
        function shakeChatMainWindow() { shakes += 1; }
        function showWarning(title, text) {}
        function showQuestion(title, text) {
            questions.push(title + "/" + text);
            lastBox = boxComponent.createObject(testCase);
            return lastBox;
        }
    }
    Component {
        id: boxComponent
        QtObject { signal clicked(int button) }
    }

    QtObject {
        id: service
        property var readRooms: []
        property var sizes: ({})
        property var dirs: ({})
        property var rooms: ({})
        property bool sendOk: true
        property var deleted: []
        signal newMessage(var info)
        signal sendFileSuccess(string roomId, string messageId)
        signal sendMessageError(int code, string error, string data, string roomId, string msgId)
        signal shakeWindow(string fromId)
        signal friendInputNotify(string fromId)
        function getChatRoom(peerId, peerType) { return rooms[peerId] || null; }
        function isDovrelTeam(peerId) { return false; }
        function sendMessage(info) { return sendOk; }
        function deleteMsgInfo(info) { deleted.push(info); }
        function getShowMessage(info) { return info.origMessage; }
        function setChatRoomAllMessageRead(room) {
            readRooms.push(room);
            room.unreadMessageCount = 0;
            return true;
        }
        function value(key, fallback) { return fallback; }
        function setValue(key, value) {}
        function getChatRoomId(room) { return true; }
        function getPeerInfo(id) { return null; }
        function getMemberList(group) { return true; }
        function isDir(path) { return dirs[path] === true; }
        function getFileSize(path) { return sizes[path] || 0; }
        function getFileName(path) { return path.substr(path.lastIndexOf("/") + 1); }
        function isBlackContact(id) { return false; }
        function saveChatRoomTop(room) { return true; }
    }

    // Pages live in a chat window and go through it, as in the program.
    Component {
        id: windowComponent
        ChatPageWindow { mService: service }
    }
    property var windows: []
    function chatWindow() {
        var window = windowComponent.createObject(null);
        windows.push(window);
        return window;
    }
    Component {
        id: pageComponent
        Chat.FrmChatRoom { mService: service }
    }

    property var user: null
    function init() {
        removed = [];
        questions = [];
        service.readRooms = [];
        service.sizes = {};
        service.dirs = {};
        service.rooms = {};
        service.sendOk = true;
        service.deleted = [];
        mainApp.shakes = 0;
        APP.mMainApp = mainApp;
        if (!user)
            user = fixture.makeUser("u-1001", "alice");
    }
    function cleanup() {
        while (windows.length > 0)
            windows.pop().deleteAll();
        APP.mMainApp = null;
    }

    function page(window, peerId, unread) {
        var room = fixture.makeRoom(peerId, 1, "peer " + peerId);
        room.id = "room-" + peerId;
        room.unreadMessageCount = unread || 0;
        var p = window.makePage(pageComponent, { "mUser": user });
        p.mPeerType = 1;
        p.mPeerId = peerId;
        p.mRoom = room;
        return p;
    }

    function test_leftBarKeepsPageWidth() {
        var window = chatWindow();
        var host = window.host;
        var first = page(window, "u-1002");
        host.addChatPageToWindow(first);
        compare(host.leftBar.width, 0);
        var second = page(window, "u-1003");
        host.addChatPageToWindow(second);
        verify(host.leftBar.bIsOpen);
        tryCompare(host.leftBar, "width", 175);
        compare(window.windowWidth, 175 + 720);
        compare(host.mCurrentShowRoom, second);
        verify(!first.mSinglePage);
        host.closeOne(second, 1);
        compare(removed, ["1_u-1003"]);
        verify(!host.leftBar.bIsOpen);
        tryCompare(host.leftBar, "width", 0);
        compare(window.windowWidth, 720);
        verify(first.mSinglePage);
    }

    function test_dragLimits() {
        var host = chatWindow().host;
        verify(!host.setDefaultBarWidth(69));
        verify(!host.setDefaultBarWidth(201));
        verify(host.setDefaultBarWidth(120));
        compare(host.leftBar.mDefaultWidth, 120);
    }

    function test_activationMarksRead() {
        var window = chatWindow();
        var host = window.host;
        var first = page(window, "u-1002");
        var second = page(window, "u-1003", 150);
        host.addChatPageToWindow(first);
        host.addChatPageToWindow(second);
        // The second page was activated on adding: its room is read now.
        compare(service.readRooms.length, 2);
        compare(second.mRoom.unreadMessageCount, 0);
        verify(second.mRoom.isActiveChatPage);
        verify(!first.mRoom.isActiveChatPage);
        verify(second.mShowIndex > first.mShowIndex);
        // A badge of the first page, whose room received 150 meanwhile.
        first.mRoom.unreadMessageCount = 150;
        host.barList.forceLayout();
        var row = host.barList.itemAtIndex(0);
        verify(row.badge.visible);
        compare(row.badgeText.text, "99");
        host.activeChatPageChanged(first);
        compare(first.mRoom.unreadMessageCount, 0);
        verify(!row.badge.visible);
        verify(!second.mRoom.isActiveChatPage);
        verify(!second.visible);
    }

    function test_badgeText_data() {
        return [
            { tag: "9", count: 9, text: "9" },
            { tag: "99", count: 99, text: "99" },
            { tag: "150", count: 150, text: "99" }
        ];
    }
    function test_badgeText(data) {
        compare(Rules.badgeText(data.count), data.text);
    }

    function test_nullRoomClosesPage() {
        var window = chatWindow();
        var host = window.host;
        var first = page(window, "u-1002");
        var second = page(window, "u-1003");
        host.addChatPageToWindow(first);
        host.addChatPageToWindow(second);
        first.mRoom = null;
        compare(removed, ["1_u-1002"]);
        compare(host.pageModel.count, 1);
    }

    // ---- member panel

    Component {
        id: panelComponent
        Chat.VMemberPanel { width: 180; height: 300; mService: service }
    }
    function ids(model) {
        var out = [];
        for (var i = 0; i < model.count; ++i)
            out.push(model.get(i).obj_info.memberId);
        return out;
    }
    function test_memberRowsFollowMembers() {
        var room = fixture.makeRoom("g-1", 4, "site team");
        var group = room.peerToGroup;
        group.setMemberLoadState(3);
        group.addMember({ "Id": "m-a", "UserId": "u-a", "MemberType": 1 });
        group.addMember({ "Id": "m-x", "UserId": "", "MemberType": 0 });
        group.addMember({ "Id": "m-b", "UserId": "u-b", "MemberType": 2 });
        var panel = createTemporaryObject(panelComponent, testCase, { "source": group });
        compare(ids(panel.memberModel), ["m-a", "m-b"]);
        // A member added in front of the informal one.
        group.addMember({ "Id": "m-c", "UserId": "u-c", "MemberType": 1 }, 1);
        compare(ids(panel.memberModel), ["m-a", "m-c", "m-b"]);
        // The informal member's own index must not move another row.
        group.moveMember(group.getMembers(3), 0);
        compare(ids(panel.memberModel), ["m-b", "m-a", "m-c"]);
        group.removeMember(group.getMemberByMemberId("m-x"));
        compare(ids(panel.memberModel), ["m-b", "m-a", "m-c"]);
        group.removeMember(group.getMemberByMemberId("m-a"));
        compare(ids(panel.memberModel), ["m-b", "m-c"]);
        group.clearMembers();
        compare(panel.memberModel.count, 0);
    }

    Component {
        id: projectComponent
        Chat.FrmProjectChatRoom { mService: service }
    }
    function projectMember(project, memberId, userId) {
        var member = project.createMember();
        member.memberId = memberId;
        member.peer = fixture.makePeer(userId, "name " + userId);
        return member;
    }
    // A project keeps no direct member rows (its people are in its project
    // groups), so its room lists nobody on opening and follows the signals.
    function test_projectRoomFollowsChangeSignalsOnly() {
        var window = chatWindow();
        var room = fixture.makeRoom("p-1", 3, "Tower A");
        service.rooms["p-1"] = room;
        var project = room.peerToProject;
        compare(project.addMember({ "Id": "pm-9", "UserId": "u-9", "MemberType": 1 }, -1), null);
        var early = projectMember(project, "pm-1", "u-p1");
        project.insertMember(-1, early);
        var p = window.makePage(projectComponent, { "mUser": user });
        p.mPeerType = 3;
        p.mPeerId = "p-1";
        compare(p.mRoom, room);
        compare(p.memberPanel.memberModel.count, 0);
        project.insertMember(0, projectMember(project, "pm-2", "u-p2"));
        compare(ids(p.memberPanel.memberModel), ["pm-2", "pm-1"]);
        project.moveMember(early, 0);
        compare(ids(p.memberPanel.memberModel), ["pm-1", "pm-2"]);
        project.removeMember(early);
        compare(ids(p.memberPanel.memberModel), ["pm-2"]);
        project.clearMembers();
        compare(p.memberPanel.memberModel.count, 0);
    }

    // The member bar starts below the header, which spans the page: the
    // window's title buttons sit on the header's right end, not on a member.
    function test_memberBarBelowHeader() {
        var window = chatWindow();
        service.rooms["p-2"] = fixture.makeRoom("p-2", 3, "Tower B");
        var p = window.makePage(projectComponent, { "mUser": user, "width": 900, "height": 600 });
        p.mPeerType = 3;
        p.mPeerId = "p-2";
        compare(p.rightBar.width, 180);
        var header = p.nickName.parent;
        compare(header.width, p.width);
        verify(p.rightBar.y >= header.y + header.height, p.rightBar.y);
        verify(p.memberPanel.mapToItem(p, 0, 0).y >= header.height);
    }

    // ---- friend page: transfers, shake, input notice

    Component {
        id: friendComponent
        Chat.FrmFriendChatRoom { mService: service }
    }
    QtObject {
        id: cloudFile
        property string id: "cf-1"
        property real size: 100
        property real haveDownloadedBytes: 40
        signal downloadFinished(string absPath, bool needOpen)
        signal downloadError(int code, string error)
    }
    SignalSpy {
        id: cancelSpy
        target: typeof VCLOUDSYS !== "undefined" ? VCLOUDSYS : null
        signalName: "cancelDownloadByFileId"
    }
    function friendPage(window) {
        var room = fixture.makeRoom("u-2001", 1, "bob");
        room.id = "room-u-2001";
        service.rooms["u-2001"] = room;
        var p = window.makePage(friendComponent, { "mUser": user });
        p.mPeerType = 1;
        p.mPeerId = "u-2001";
        return p;
    }
    function test_friendTransfers() {
        var p = friendPage(chatWindow());
        verify(p.rectMstsc.visible);
        compare(p.fileProcess.width, 0);
        var sending = p.createFileMessageInfo("/d/a.bin");
        p.addTransTask(sending);
        verify(sending.isSendingFile);
        verify(p.hasSendingFile());
        compare(p.fileProcess.width, 180);
        // Offline: the row stays, its file does not send.
        service.sendOk = false;
        var failed = p.createFileMessageInfo("/d/b.bin");
        p.addTransTask(failed);
        verify(!failed.isSendingFile);
        p.beginDownloadFile(p.createFileMessageInfo("/d/c.bin"), cloudFile);
        compare(p.getModelCount(), 3);

        // A file still uploading cannot be cancelled; other rows can.
        verify(!p.onCancel(0));
        verify(!p.onCancel(3));
        p.cleanUnUseMsgInfo();
        compare(service.deleted, [failed]);
        compare(p.getModelCount(), 2);
        cancelSpy.clear();
        verify(p.onCancel(1));
        compare(cancelSpy.count, 1);
        compare(cancelSpy.signalArguments[0][0], "cf-1");
        compare(p.getModelCount(), 1);

        // Another room's report leaves the row; this room's ends it.
        service.sendFileSuccess("room-other", sending.messageId);
        compare(p.getModelCount(), 1);
        service.sendFileSuccess("room-u-2001", sending.messageId);
        compare(p.getModelCount(), 0);
        verify(!sending.isSendingFile);
        compare(p.fileProcess.width, 0);
        compare(p.listModel.get(p.listModel.count - 1).message_info, sending);
        // Nothing was dropped that the room now holds.
        compare(service.deleted, [failed]);
    }

    function test_friendShakesForItsPeerOnly() {
        var p = friendPage(chatWindow());
        service.shakeWindow("u-other");
        compare(mainApp.shakes, 0);
        service.shakeWindow("u-2001");
        compare(mainApp.shakes, 1);
    }

    function test_pagePicture_data() {
        return [
            { tag: "project without one", page: { "windowPage": 2, "mProjectInfo": null },
              picture: "qrc:/resources/images/project.png" },
            { tag: "project window's project", page: { "windowPage": 2, "project": { "attention": false, "managerUserId": "u-1001" } },
              picture: "qrc:/resources/images/project_own_undisplay.png" },
            { tag: "company without image", page: { "windowPage": 3, "mCompanyInfo": { "faceImageCache": "" } },
              picture: "qrc:/resources/images/company.png" },
            { tag: "company image", page: { "windowPage": 3, "mCompanyInfo": { "faceImageCache": "/c/f.png" } },
              picture: "/c/f.png" },
            { tag: "chat peer", page: { "windowPage": 1, "mRoom": { "peer": { "faceImageCache": "/p/f.png" } } },
              picture: "/p/f.png" },
            { tag: "chat without room", page: { "windowPage": 1, "mRoom": null }, picture: "" }
        ];
    }
    // The project window keeps its project in `project`.
    function test_projectPageName() {
        var page = { "windowPage": 2, "project": { "name": "Tower A" } };
        compare(Rules.barName(page), "项目-Tower A");
        compare(Rules.barName({ "windowPage": 2, "mProjectInfo": { "name": "Depot B" } }), "项目-Depot B");
        compare(Rules.barName({ "windowPage": 2 }), "项目-");
    }
    Image { id: probe; visible: false }
    function test_pagePicture(data) {
        var picture = Rules.pagePicture(data.page, "u-1001");
        compare(picture, data.picture);
        if (picture.indexOf("qrc:") === 0) {
            probe.source = picture;
            compare(probe.status, Image.Ready);
        }
    }

    // ---- dropped files

    function test_drop_data() {
        var mib = 1048576;
        return [
            { tag: "exactly 25 MiB", files: [["/d/a.bin", 25 * mib]], notices: [],
              question: "发送文件/是否发送文件a.bin?" },
            { tag: "one byte more", files: [["/d/a.bin", 25 * mib + 1]],
              notices: ["最大只能发送25M的文件"], question: "" },
            { tag: "folder and two files", files: [["/d/dir", -1], ["/d/a.txt", 10], ["/d/b.txt", 20]],
              notices: ["无法发送文件夹"], question: "发送文件/是否发送所选中的2个文件?" },
            { tag: "empty file skipped", files: [["/d/e.txt", 0], ["/d/a.txt", 10]],
              notices: ["无法发送空文件"], question: "发送文件/是否发送文件a.txt?" }
        ];
    }
    function test_drop(data) {
        var p = page(chatWindow(), "u-1002");
        var tasks = [];
        p.addTransTask.connect(function (info) { tasks.push(info.filePath); });
        var urls = [];
        for (var i = 0; i < data.files.length; ++i) {
            var f = data.files[i];
            if (f[1] < 0)
                service.dirs[f[0]] = true;
            else
                service.sizes[f[0]] = f[1];
            urls.push("file://" + f[0]);
        }
        var result = p.dropFiles(urls);
        var notices = [];
        for (var n = 0; n < p.listModel.count; ++n)
            notices.push(p.listModel.get(n).message_info.message);
        compare(notices, data.notices);
        compare(questions, data.question ? [data.question] : []);
        if (data.question) {
            lastBox.clicked(0x400);
            compare(tasks, result.kept);
        }
    }
}
