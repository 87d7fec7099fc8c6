import QtQuick 2.15
import QtTest 1.15
import TolvaneTest 1.0
import "qrc:/qml/MainApp.js" as APP
import "qrc:/qml/mainpanel/content/chatroom" as Chat

// The page's desktop-share steps: the remote button's checks, the
// invitation and its timer, the facade's start and end reports, the
// invitation card, and the share notice acting once through its delegate.
TestCase {
    id: testCase
    name: "ChatRoomShare"
    when: windowShown
    visible: true
    width: 600
    height: 560

    ChatPageFixture { id: fixture }

    property var warnings: []
    QtObject {
        id: mainApp
        function showWarning(title, text) { warnings.push(title + "/" + text); }
    }
    QtObject {
        id: service
        property bool available: true
        property bool sendResult: true
        property var invites: []
        property var added: []
        property var closes: []
        property var finished: []
        property var accepted: []
        property int idRequests: 0
        signal desktopShareSendSuccess(string roomId)
        signal desktopShareReceiveSuccess(string roomId)
        signal desktopShareSendClose(string roomId)
        signal desktopShareReceiveClose(string roomId)
        signal desktopShareFinish(string peerId, string code)
        signal abortDesktopSharing(string roomId)
        signal getTxRoomIdByApplyIdError()
        signal desktopShareAppyFinished()
        function getChatRoomId(room) { idRequests += 1; return true; }
        function getPeerInfo(id) { return null; }
        function getShowMessage(info) { return info.origMessage; }
        function desktopShareAvailiable() { return available; }
        function desktopShareApplySend(room, members) { invites.push(members); return sendResult; }
        function addMessage(info) { added.push(info.message); return true; }
        function desktopShareClose(room, state, time) { closes.push(state + "|" + time); return 0; }
        function descktopShareFinished(room, state) { finished.push(state); return 0; }
        function desktopShareApplyAccept(room, id) { accepted.push(id); return true; }
        function desktopShareApplyReject(room, id) { return true; }
        function getInvateList() { return []; }
        function isBlackContact(id) { return false; }
        function saveChatRoomTop(room) { return true; }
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
            anchors.fill: parent
            mService: service
            inviteInterval: 20
        }
    }
    QtObject {
        id: player
        property bool playing: false
        property int plays: 0
        function play() { playing = true; plays += 1; }
        function stop() { playing = false; }
    }

    property var user: null
    function init() {
        warnings = [];
        APP.mMainApp = mainApp;
        service.available = true;
        service.sendResult = true;
        service.invites = [];
        service.added = [];
        service.closes = [];
        service.finished = [];
        service.accepted = [];
        service.idRequests = 0;
        player.playing = false;
        player.plays = 0;
        if (!user)
            user = fixture.makeUser("u-1001", "alice");
        user.isOnline = true;
    }
    function cleanup() {
        while (windows.length > 0)
            windows.pop().deleteAll();
        APP.mMainApp = null;
    }

    function makePage(roomId) {
        var room = fixture.makeRoom("u-1002", 1, "bob");
        room.id = roomId === undefined ? "room-1" : roomId;
        var window = windowComponent.createObject(null);
        windows.push(window);
        var page = window.makePage(pageComponent, { "mUser": user });
        page.mPeerType = 1;
        page.mPeerId = "u-1002";
        page.mRoom = room;
        page.askSound = player;
        return page;
    }
    function notices(page) {
        var out = [];
        for (var i = 0; i < page.listModel.count; ++i)
            out.push(page.listModel.get(i).message_info.message);
        return out;
    }

    function test_remoteChecks_data() {
        return [
            { tag: "offline", offline: true, roomId: "room-1", warning: "操作失败/您已处于离线状态,请检查网络连接" },
            { tag: "room without id", roomId: "", warning: "远程暂时无法开启/正在获取房间号,远程演示暂时无法开启" },
            { tag: "share elsewhere", unavailable: true, roomId: "room-1",
              warning: "远程演示无法再次开启/远程演示已经开启,请关闭已开启远程演示的聊天室或停止远程演示后重试" }
        ];
    }
    function test_remoteChecks(data) {
        var page = makePage(data.roomId);
        user.isOnline = !data.offline;
        service.available = !data.unavailable;
        var asked = service.idRequests;
        page.remoteClicked();
        compare(warnings, [data.warning]);
        compare(service.invites.length, 0);
        if (data.roomId === "")
            verify(service.idRequests > asked);
    }

    function test_inviteThenNoAnswer() {
        var page = makePage();
        page.remoteClicked();
        compare(service.invites.length, 1);
        compare(page.mShareState, 1);
        verify(page.desktopSharing.mShown);
        compare(page.rightBar.width, 180);
        compare(service.added, ["邀请对方参与远程演示"]);
        verify(player.playing);
        // A second press during the share warns.
        page.remoteClicked();
        compare(warnings.length, 1);
        verify(warnings[0].indexOf("远程演示无法再次开启") === 0);
        // Nobody answers.
        tryCompare(page, "mShareState", 0);
        compare(service.closes, ["1|"]);
        compare(notices(page), ["邀请对方参与远程演示", "无人应答，远程演示结束"]);
        compare(service.added[1], "无人应答，远程演示结束");
        verify(!page.desktopSharing.mShown);
        compare(page.rightBar.width, 0);
        verify(!player.playing);
    }

    function test_inviteRefused() {
        var page = makePage();
        service.sendResult = false;
        page.remoteClicked();
        compare(page.mShareState, 0);
        compare(notices(page), ["邀请对方参与远程演示", "您已处于离线状态,请检查网络连接"]);
        compare(player.plays, 0);
    }

    function test_shareRunsAndEnds() {
        var page = makePage();
        page.remoteClicked();
        page.stopDesktopShareApplyTimer();
        verify(player.playing);
        service.desktopShareAppyFinished();
        verify(!player.playing);
        // Hanging up while the sound still plays stops it too.
        player.play();
        service.desktopShareSendSuccess("tx-77");
        compare(page.mShareState, 2);
        compare(page.desktopSharing.mStatus, 2);
        // Another peer's end changes nothing.
        service.desktopShareFinish("u-1009", "R005");
        compare(page.mShareState, 2);
        service.desktopShareFinish("u-1002", "R005");
        compare(service.finished, [2]);
        compare(page.mShareState, 0);
        var last = notices(page)[notices(page).length - 1];
        verify(last.indexOf("对方结束了远程演示，时长") === 0);
        compare(service.added[service.added.length - 1], last);
        verify(!player.playing);
    }

    // Without a player handed in, the page makes one for the invitation sound.
    function test_invitationSoundFromResources() {
        var page = makePage();
        page.askSound = null;
        page.remoteClicked();
        page.stopDesktopShareApplyTimer();
        verify(page.askSound !== null);
        compare(String(page.askSound.source), "qrc:/resources/sound/ask.mp3");
        page.closeDesktopShare("");
        // The sound is compiled in: an MPEG audio frame header at its start.
        var bytes = null;
        var xhr = new XMLHttpRequest();
        xhr.responseType = "arraybuffer";
        xhr.onreadystatechange = function () {
            if (xhr.readyState === XMLHttpRequest.DONE)
                bytes = new Uint8Array(xhr.response);
        };
        xhr.open("GET", "qrc:/resources/sound/ask.mp3");
        xhr.send();
        tryVerify(function () { return bytes !== null; });
        verify(bytes.length > 1000);
        compare(bytes[0], 0xFF);
        compare(bytes[1] & 0xE0, 0xE0);
    }

    function test_abortShowsNotice() {
        var page = makePage();
        page.remoteClicked();
        service.abortDesktopSharing("room-2");
        compare(page.mShareState, 0);
        verify(notices(page).indexOf("远程演示已中止") < 0);
        page.remoteClicked();
        service.abortDesktopSharing("room-1");
        verify(notices(page).indexOf("远程演示已中止") >= 0);
    }

    function test_invitationNoticeActsOnce() {
        var page = makePage();
        var room = page.mRoom;
        var notice = room.createChatMessageInfo();
        notice.messageType = 7;
        notice.message = "对方邀请你观看屏幕分享";
        notice.messageData = JSON.stringify({ "Code": "R001", "ApplyId": 88 });
        page.appendMessage({ "sender_info": user, "message_info": notice, "mode": "" });
        page.listView.forceLayout();
        tryVerify(function () { return page.desktopShareApply.visible; });
        compare(page.desktopShareApply.mApplyId, "88");
        compare(notice.messageData, "");
        page.acceptDesktopShare("88");
        compare(service.accepted, ["88"]);
        verify(!page.desktopShareApply.visible);
        verify(page.desktopSharing.mShown);
        service.desktopShareReceiveSuccess("tx-9");
        compare(page.mShareState, 2);
        // The side that accepted watches; it is not the one shown.
        compare(page.desktopSharing.text, "正在观看对方的演示");
        service.desktopShareFinish("u-1002", "R005");
        compare(page.mShareState, 0);
        page.remoteClicked();
        page.stopDesktopShareApplyTimer();
        service.desktopShareSendSuccess("tx-10");
        compare(page.desktopSharing.text, "对方正在观看你的演示");
    }

    // The inviter gave up before an answer: its card goes, another peer's end leaves it.
    function test_invitationCardGoesWhenTheInviterCloses() {
        var page = makePage();
        page.showDesktopShareApply(null, "91");
        service.desktopShareFinish("u-1009", "R005");
        verify(page.desktopShareApply.visible);
        service.desktopShareFinish("u-1002", "R004");
        verify(page.desktopShareApply.visible);
        service.desktopShareFinish("u-1002", "R005");
        verify(!page.desktopShareApply.visible);
        compare(page.rightBar.width, 0);
        compare(service.accepted, []);
    }
}
