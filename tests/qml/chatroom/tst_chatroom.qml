import QtQuick 2.15
import QtTest 1.15
import TolvaneTest 1.0
import "qrc:/qml/MainApp.js" as APP
import "qrc:/qml/mainpanel/content/chatroom" as Chat
import "qrc:/qml/mainpanel/content/chatroom/VChatRoomRules.js" as Rules

// The chat-room page over real rooms and messages, with the facade stood in
// (its text conversions are the real facade's): the input limits and
// cleaning, the order of split messages, the file limits, which send errors
// and new messages reach the page, scrolling while older messages load, the
// voice recorder's own end and the "查看更多消息" link.
TestCase {
    id: testCase
    name: "ChatRoomPage"
    when: windowShown
    // The page's own items answer visible only under a shown parent.
    visible: true
    width: 600
    height: 560

    ChatPageFixture { id: fixture }

    property var warnings: []
    property var histories: []
    QtObject {
        id: mainApp
        function showWarning(title, text) {
            warnings.push(title + "/" + text);
        }
        function showMessageManage(peerId, peerType) {
            histories.push(peerId + ":" + peerType);
            return this;
        }
    }

    QtObject {
        id: service
        property var sent: []
        property bool sendResult: true
        property var files: ({})
        property var peers: ({})
        property int idRequests: 0
        property int memberRequests: 0
        property bool recording: false
        property var recordStarted: null
        property var recordFinished: []
        signal newMessage(var info)
        signal sendMessageError(int code, string error, string data, string roomId, string msgId)

        function getChatRoomId(room) { idRequests += 1; return true; }
        function getPeerInfo(id) { return peers[id] || null; }
        function getShowMessage(a, b) {
            if (b === undefined)
                return KOBUService.getShowMessage(a.messageType, a.origMessage);
            return KOBUService.getShowMessage(a, b);
        }
        function getShowMessageOfHtmlToFace(text) { return KOBUService.getShowMessageOfHtmlToFace(text); }
        function getShowMessageOfHtmlToImage(text) { return KOBUService.getShowMessageOfHtmlToImage(text); }
        function getShowChatRoomMessage(info) { return KOBUService.getShowChatRoomMessage(info.messageType, info.message); }
        function sendMessage(info) { sent.push(info); return sendResult; }
        function isGroupPeer(type) { return type === 4 || type === 8 || type === 10; }
        function isValidImage(file) { return true; }
        function isFileExists(path) { return files[path] !== undefined; }
        function getFileName(path) { return path.substr(path.lastIndexOf("/") + 1); }
        function getFileSize(path) { return files[path]; }
        function getMemberList(group) { memberRequests += 1; return true; }
        function saveChatRoomTop(room) { return true; }
        function isRecording() { return recording; }
        function startRecordSound(path, callback) { recordStarted = path; callback(0, ""); }
        function finishRecordSound(callback) {
            recordFinished.push(callback);
            if (callback)
                callback(0, JSON.stringify({ "fileName": "/tmp/voice.raw", "soundTime": 60 }));
        }
        function stopPlaySound() {}
        function hasDataInClipBoard() { return true; }
        property var saveTextToClipBoard: function (text) {}
        property var getClipboardDataInfo: function (display) { return undefined; }
        property var getTextFromClipBoard: function () { return ""; }
        function checkIsDesktopSharing(roomId) {}
        property var departmentAnswers: ({})
        property var rooms: ({})
        function getChatRoom(id, type) { return rooms[id] || null; }
        function getMyDepartments(companyId, callback) { departmentAnswers[companyId] = callback; }
    }

    Component {
        id: departmentPageComponent
        Chat.FrmDepartmentChatRoom {
            width: testCase.width
            height: testCase.height
            mService: service
            scrollInterval: 1
        }
    }

    // The page lives in a chat window and goes through it, as in the program.
    Component {
        id: windowComponent
        ChatPageWindow {}
    }
    property var windows: []
    Component {
        id: pageComponent
        Chat.FrmChatRoom {
            width: testCase.width
            height: testCase.height
            mService: service
            scrollInterval: 1
            recordInterval: 5
        }
    }

    property var user: null
    property var bob: null

    function init() {
        warnings = [];
        APP.mMainApp = mainApp;
        service.sent = [];
        service.sendResult = true;
        service.files = {};
        service.idRequests = 0;
        service.rooms = {};
        service.memberRequests = 0;
        service.recording = false;
        service.recordFinished = [];
        if (!user) {
            user = fixture.makeUser("u-1001", "alice");
            bob = fixture.makePeer("u-1002", "bob");
        }
        service.peers = { "u-1001": user, "u-1002": bob };
    }
    function cleanup() {
        while (windows.length > 0)
            windows.pop().deleteAll();
        APP.mMainApp = null;
    }

    function makePage(room) {
        var window = windowComponent.createObject(null);
        windows.push(window);
        var page = window.makePage(pageComponent, { "mUser": user });
        page.mPeerType = room.peer.peerType;
        page.mPeerId = room.peer.id;
        page.mRoom = room;
        return page;
    }
    function room(id) {
        var r = fixture.makeRoom("u-1002", 1, "bob");
        r.id = id === undefined ? "room-1" : id;
        return r;
    }
    function addMessages(r, count, senderId, front) {
        var list = r.getChatMessageList();
        for (var i = 0; i < count; ++i) {
            var m = r.createChatMessageInfo();
            m.messageType = 1;
            m.origMessage = "m" + i;
            m.message = "m" + i;
            m.senderId = senderId;
            if (front)
                list.insert(0, m);
            else
                list.append(m);
        }
    }
    function lastNotice(page) {
        var n = page.listModel.count;
        return n > 0 && page.listModel.get(n - 1).mode === "" ? page.listModel.get(n - 1).message_info.message : "";
    }
    function typeInto(page, html) {
        page.inputBox.text = html;
    }

    // ---- limits and cleaning

    function test_limits_data() {
        return [
            { tag: "markup over 4500", text: "a".repeat(4500), notice: "发送消息内容超长，请分条发送", sent: 0 },
            { tag: "weighted 4096", text: "中".repeat(2048), notice: "", sent: 1 },
            { tag: "weighted 4098", text: "中".repeat(2049), notice: "发送消息内容过长,目前支持最大4096个字符", sent: 0 },
            { tag: "only blanks", text: "   ", notice: "", sent: 0 }
        ];
    }
    function test_limits(data) {
        var page = makePage(room());
        typeInto(page, data.text);
        page.sendInput();
        compare(service.sent.length, data.sent);
        compare(lastNotice(page), data.notice);
        if (data.sent)
            compare(service.sent[0].origMessage, data.text);
    }

    function test_cleaning_data() {
        return [
            { tag: "invisible marks", html: "a\u200Bb\u200Ec", sent: ["abc"] },
            { tag: "tab", html: "a\tb", sent: ["a b"] },
            { tag: "line break", html: "one<br />two", sent: ["one\u2028two"] },
            { tag: "two paragraphs", html: "<p>one</p><p>two</p>", sent: ["one\u2028two"] },
            { tag: "link tag removed", html: "<a href=\"http://x.y\">site</a> here", sent: ["site here"] },
            { tag: "escaped markup stays text", html: "&lt;b&gt;x&lt;/b&gt; &amp;lt;", sent: ["<b>x</b> &lt;"] }
        ];
    }
    function test_cleaning(data) {
        var page = makePage(room());
        typeInto(page, data.html);
        page.sendInput();
        var texts = [];
        for (var i = 0; i < service.sent.length; ++i)
            texts.push(service.sent[i].origMessage);
        compare(texts, data.sent);
        compare(page.inputBox.plainText(), "");
    }

    function test_cleanInputHead() {
        // The four line feeds of the rich-text head stay line feeds; others become tags.
        compare(Rules.cleanInput("h1\nh2\nh3\nh4\nbody\nmore"), "h1\nh2\nh3\nh4\nbody<br />more");
        compare(Rules.stripTags("<style>p { }</style><script>x()</script><b>a</b><br /><img src=\"f\">"),
                "a<br /><img src=\"f\">");
    }

    function test_textThenPicture() {
        var page = makePage(room());
        var picture = fixture.makeImage("inline.png");
        verify(picture.length > 0);
        typeInto(page, "look");
        page.inputBox.textEdit.cursorPosition = page.inputBox.length;
        page.inputBox_showImage(picture);
        page.inputBox.insertHtml("after");
        page.sendInput();
        compare(service.sent.length, 3);
        compare([service.sent[0].messageType, service.sent[1].messageType, service.sent[2].messageType],
                [1, 3, 1]);
        compare(service.sent[0].origMessage, "look");
        compare(service.sent[1].origMessage, picture);
        compare(service.sent[1].filePath, picture);
        compare(service.sent[2].origMessage, "after");
        // Shown on the right, in order, as sent.
        var rows = page.listModel;
        compare(rows.count, 3);
        compare(rows.get(1).message_info.messageType, 3);
        compare(rows.get(1).mode, "right");
        verify(rows.get(1).message_info.message.indexOf("<img") >= 0);
    }

    function test_messageFields() {
        var page = makePage(room());
        typeInto(page, "hi");
        page.sendInput();
        var m = service.sent[0];
        compare([m.isRead, m.messageState, m.recordState, m.senderId, m.senderNickName],
                [true, 1, 1, "u-1001", "alice"]);
    }

    function test_offline() {
        var page = makePage(room());
        service.sendResult = false;
        typeInto(page, "hi");
        page.sendInput();
        compare(lastNotice(page), "您已处于离线状态,请检查网络连接");
    }

    // ---- files

    function test_files_data() {
        return [
            { tag: "exactly 25 MiB", size: 25 * 1048576, notice: "", tasks: 1 },
            { tag: "one byte more", size: 25 * 1048576 + 1, notice: "最大只能发送25M的文件", tasks: 0 },
            { tag: "empty", size: 0, notice: "无法发送空文件", tasks: 0 },
            { tag: "missing", size: -1, notice: "", tasks: 0, warning: "打开文件失败/本地文件不存在或已被删除" },
            { tag: "offline", size: 10, notice: "", tasks: 0, offline: true, warning: "操作失败/连接服务器失败,无法发送文件" }
        ];
    }
    function test_files(data) {
        var page = makePage(room());
        var tasks = [];
        page.addTransTask.connect(function (info) { tasks.push(info); });
        if (data.size >= 0)
            service.files["/tmp/doc.pdf"] = data.size;
        user.isOnline = !data.offline;
        page.sendFiles(["/tmp/doc.pdf"]);
        user.isOnline = true;
        compare(tasks.length, data.tasks);
        compare(lastNotice(page), data.notice);
        compare(warnings, data.warning ? [data.warning] : []);
        if (data.tasks) {
            compare([tasks[0].messageType, tasks[0].origMessage, tasks[0].message, tasks[0].filePath],
                    [5, "doc.pdf", "/tmp/doc.pdf", "/tmp/doc.pdf"]);
            // A person room shows its transfers.
            compare(page.fileProcess.width, 180);
            compare(service.sent.length, 0);
        }
    }

    // ---- what reaches the page

    // The gateway's own English never reaches the page.
    function test_englishFailureShownInChinese() {
        var page = makePage(room("room-1"));
        service.sendMessageError(10010, "not a member of this group", "", "room-1", "m-1");
        compare(lastNotice(page), "发送失败");
        service.sendMessageError(10010, "群组不存在或已被解散", "", "room-1", "m-2");
        compare(lastNotice(page), "群组不存在或已被解散");
    }

    // A department room tells a user who is none of its people why he
    // cannot chat there; its people (employed in it or below) are told nothing.
    function test_departmentRoomTellsNonMembers_data() {
        return [
            { tag: "employed in it", mine: ["d-1"], member: true },
            { tag: "employed below it", mine: ["d-11"], member: true },
            { tag: "employed elsewhere", mine: ["d-2"], member: false },
            { tag: "in no department", mine: [], member: false }
        ];
    }
    function test_departmentRoomTellsNonMembers(data) {
        var r = fixture.makeRoom("d-1", 10, "Site office");
        r.id = "room-d";
        var department = r.peerToDepartment;
        department.companyId = "c-1";
        department.addDepartment({ "Id": "d-11", "Name": "Crane crew", "CompanyId": "c-1" }, -1);
        service.rooms = { "d-1": r };
        var window = windowComponent.createObject(null);
        windows.push(window);
        var page = window.makePage(departmentPageComponent, { "mUser": user });
        page.mPeerType = 10;
        page.mPeerId = "d-1";
        compare(page.mRoom, r);
        compare(page.mDepartment, department);
        verify(service.departmentAnswers["c-1"] !== undefined);
        compare(page.mIsMember, null);
        service.departmentAnswers["c-1"](0, JSON.stringify({ "Rows": data.mine.map(function (id) {
            return { "Id": id, "Name": id };
        }) }));
        compare(page.mIsMember, data.member);
        compare(lastNotice(page), data.member ? "" : Rules.NOT_IN_DEPARTMENT);
    }

    function test_sendErrorOfAnotherRoom() {
        var page = makePage(room("room-1"));
        service.sendMessageError(6012, "发送失败", "", "room-2", "m-1");
        compare(page.listModel.count, 0);
        service.sendMessageError(6012, "发送失败", "", "room-1", "m-1");
        compare(lastNotice(page), "发送失败");
        // A notice is shown only, never sent.
        compare(service.sent.length, 0);
    }

    // A room without an id reports its failure with an empty room id: the
    // message is found by its id, marked and explained.
    function test_failedSendMarked_data() {
        return [
            { tag: "refused, room without id", roomId: "", online: true, text: "群组不存在或已被解散" },
            { tag: "refused, room with id", roomId: "room-1", online: true, text: "群组不存在或已被解散" },
            { tag: "offline", roomId: "", online: false, text: "您已处于离线状态,请检查网络连接" },
        ];
    }
    function test_failedSendMarked(data) {
        var page = makePage(room(data.roomId));
        service.sendResult = data.online;
        typeInto(page, "hi");
        page.sendInput();
        var info = service.sent[0];
        if (data.online)
            service.sendMessageError(10010, data.text, "发送消息失败", data.roomId, info.messageId);
        compare(lastNotice(page), data.text);
        verify(page.mFailedMessageIds[info.messageId]);
        var bubble = null;
        tryVerify(function () {
            for (var i = 0; i < page.listView.contentItem.children.length; ++i) {
                var d = page.listView.contentItem.children[i];
                if (d.messageInfo === info && d.item)
                    bubble = d.item;
            }
            return bubble !== null && bubble.sendFailed === true;
        });
        verify(bubble.failMark.visible);
        // Another page's message is not this page's to mark.
        service.sendMessageError(10010, "x", "", "", "m-elsewhere");
        compare(lastNotice(page), data.text);
    }

    function test_newMessageFilter() {
        var own = room();
        var page = makePage(own);
        var other = fixture.makeRoom("u-1003", 1, "carol");
        var signals = 0;
        page.newMessage.connect(function () { signals += 1; });
        var foreign = other.createChatMessageInfo();
        foreign.senderId = "u-1003";
        service.newMessage(foreign);
        compare(page.listModel.count, 0);
        var noSender = own.createChatMessageInfo();
        service.newMessage(noSender);
        compare(page.listModel.count, 0);
        var mine = own.createChatMessageInfo();
        mine.senderId = "u-1002";
        mine.messageType = 1;
        service.newMessage(mine);
        compare(page.listModel.count, 1);
        compare(page.listModel.get(0).mode, "left");
        compare(page.listModel.get(0).sender_info, bob);
        compare(signals, 1);
    }

    function test_noScrollWhileReadingOlder() {
        var r = room();
        addMessages(r, 40, "u-1002");
        var page = makePage(r);
        tryVerify(function () { return page.listView.contentHeight > page.listView.height; });
        tryVerify(function () { return page.contentAtEnd(); });
        page.listView.contentY = 0;
        var m = r.createChatMessageInfo();
        m.senderId = "u-1002";
        m.messageType = 1;
        service.newMessage(m);
        compare(page.listModel.count, 41);
        wait(20);
        compare(page.listView.contentY, 0);
        // At the end, a new message scrolls.
        page.scrollToEnd();
        var n = r.createChatMessageInfo();
        n.senderId = "u-1002";
        n.messageType = 1;
        service.newMessage(n);
        tryVerify(function () { return page.contentAtEnd(); });
    }

    // ---- loading

    function test_firstLoad() {
        var r = room();
        addMessages(r, 3, "u-1002");
        var notice = r.createChatMessageInfo();
        notice.messageType = 7;
        r.getChatMessageList().append(notice);
        addMessages(r, 1, "");
        var page = makePage(r);
        page.listView.forceLayout();
        // Loaded messages show at once; the one without sender is left out.
        compare(page.listModel.count, 4);
        compare(page.listModel.get(3).mode, "");
        compare(page.listModel.get(3).sender_info, user);
        verify(/VMessageCommon\.qml$/.test(page.listView.itemAtIndex(0).source));
        verify(/VMessageApply\.qml$/.test(page.listView.itemAtIndex(3).source));
    }

    // "消息记录" in the toolbar opens the history window for the room's peer.
    function test_historyButton() {
        histories = [];
        var page = makePage(room());
        var button = findChild(page, "historyButton");
        verify(button);
        verify(button.visible);
        mouseClick(button);
        compare(histories, ["u-1002:1"]);
    }

    function test_roomWithoutIdAsks() {
        var page = makePage(room(""));
        verify(service.idRequests > 0);
    }

    function test_moreLink_data() {
        return [
            { tag: "full page", first: 10, more: 10, shown: true },
            { tag: "short page", first: 10, more: 4, shown: false }
        ];
    }
    function test_moreLink(data) {
        var r = room();
        var page = makePage(r);
        compare(page.listModel.count, 0);
        addMessages(r, data.first, "u-1002");
        r.getTxLocalMsgSuccess(r.id, data.first);
        compare(page.listModel.count, data.first);
        verify(page.moreLink.visible);
        page.listView.forceLayout();
        tryVerify(function () { return page.listView.contentHeight > page.listView.height; });
        tryVerify(function () { return page.contentAtEnd(); });
        // The user reads a little above the end.
        page.listView.contentY -= 20;
        var kept = page.listView.originY + page.listView.contentHeight - page.listView.contentY;
        page.loadMoreMessages();
        verify(!page.moreLink.visible);
        addMessages(r, data.more, "u-1002", true);
        r.getTxMoreMsgSuccess(r.id, data.more, data.first + data.more);
        compare(page.listModel.count, data.first + data.more);
        compare(page.moreLink.visible, data.shown);
        // Older rows go above; the rows read stay in view.
        compare(page.listModel.get(0).message_info.origMessage, "m" + (data.more - 1));
        fuzzyCompare(page.listView.originY + page.listView.contentHeight - page.listView.contentY,
                     kept, 1);
        // Another room's answer changes nothing.
        r.getTxMoreMsgSuccess("room-2", 3, 30);
        compare(page.listModel.count, data.first + data.more);
    }

    function test_activationAsksMembers() {
        var g = fixture.makeRoom("g-1", 4, "site team");
        g.id = "room-g";
        var page = makePage(g);
        g.isActiveChatPage = true;
        compare(service.memberRequests, 1);
    }

    // ---- voice

    function test_voiceSentWhenCountEnds() {
        var r = fixture.makeRoom("g-2", 4, "crew");
        r.id = "room-v";
        var page = makePage(r);
        page.recordSteps = 3;
        page.startRecording();
        compare(page.mSoundRecordHeight, 25);
        verify(page.recordCounter.running);
        tryCompare(service.sent, "length", 1);
        compare(service.sent[0].messageType, 2);
        compare(service.sent[0].origMessage, "/tmp/voice.raw|60");
        compare(service.sent[0].filePath, "/tmp/voice.raw");
        compare(page.mSoundRecordHeight, 0);
        compare(r.lastMessageId, service.sent[0].messageId);
        compare(r.lastMessage, "alice:[语音消息]");
    }

    function test_secondRecordingRefused() {
        var page = makePage(room());
        service.recording = true;
        page.startRecording();
        compare(lastNotice(page), "录音程序已运行，只能同时运行一个录音程序");
        compare(page.mSoundRecordHeight, 0);
    }

    function test_cancelRecordingSendsNothing() {
        var page = makePage(room());
        page.recordSteps = 1000;
        page.startRecording();
        page.cancelRecording();
        compare(service.recordFinished, [undefined]);
        compare(service.sent.length, 0);
        verify(!page.recordCounter.running);
    }

    // ---- copy and paste

    function test_copyTurnsFacesBack() {
        var page = makePage(room());
        var copied = [];
        service.saveTextToClipBoard = function (text) { copied.push(text); };
        typeInto(page, "a &amp;lt; b");
        page.inputBox.textEdit.cursorPosition = page.inputBox.length;
        page.insertFace(14);
        page.inputBox.selectAll();
        page.copySelection();
        compare(copied, ["a &lt; b[face:14]"]);
    }

    // Pasted text goes as it was, spaces as spaces, and its length is what is sent.
    function test_pastedSpacesSentAsSpaces_data() {
        var words = "abcd ".repeat(799) + "abcde";
        return [
            { tag: "single spaces", text: "Crane check at gate 3", sent: 1 },
            { tag: "runs of spaces", text: "a  b   c", sent: 1 },
            { tag: "no-break spaces of a copy", text: "a\u00a0b\u00a0\u00a0c", sent: 1, as: "a b  c" },
            { tag: "4000 characters with spaces", text: words, sent: 1 },
            { tag: "4100 weighted with spaces", text: "中 ".repeat(1366) + "中", sent: 0,
              notice: "发送消息内容过长,目前支持最大4096个字符" }
        ];
    }
    function test_pastedSpacesSentAsSpaces(data) {
        var page = makePage(room());
        service.getClipboardDataInfo = function (display) { return undefined; };
        service.getTextFromClipBoard = function () { return data.text; };
        page.pasteClipboard();
        page.sendInput();
        compare(service.sent.length, data.sent);
        if (data.sent)
            compare(service.sent[0].origMessage, data.as === undefined ? data.text : data.as);
        else
            compare(lastNotice(page), data.notice);
    }

    function test_pastedTextIsEscaped() {
        var page = makePage(room());
        service.getClipboardDataInfo = function (display) { return undefined; };
        service.getTextFromClipBoard = function () { return "<b>x</b>[face:3]"; };
        page.pasteClipboard();
        compare(page.inputBox.plainText(), "<b>x</b>\uFFFC");
        verify(page.inputBox.text.indexOf("faces/classic/3.png") >= 0);
    }
}
