import QtQuick 2.15
import QtQuick.Controls 1.4
import "../../utility"
import "../../rs/VConstant.js" as VC
import "../../rs/VFunction.js" as VF
import "../../MainApp.js" as APP
import "chatroom/VChatRoomRules.js" as Rules
import "chatroom/messagemanage/VMessageManageRules.js" as HistoryRules

// The chat tab of the main window: the recent rooms, pinned and newest first.
Rectangle {
    id: view
    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property var mUser: typeof KOBUUser !== "undefined" ? KOBUUser : null
    readonly property bool mCanShowAllRead: mUser ? Math.min(mUser.unreadMessageCount, 99) > 0 : false
    property var menuRoom: null
    property alias roomModel: roomModel
    property alias listView: listView
    property alias cover: cover
    property alias menu: menu

    color: VC.COLOR_THEME_MAINPANELCONTENT

    function slideIn() {}

    function _offline() {
        APP.showWarning("操作失败", "您已处于离线状态,请检查网络连接");
    }

    function _indexOf(room) {
        for (var i = 0; i < roomModel.count; ++i) {
            var r = roomModel.get(i).room;
            if (r === room || (r && room && r.id.length > 0 && r.id === room.id))
                return i;
        }
        return -1;
    }

    function fillRooms(data) {
        cover.visible = false;
        var reply = {};
        try {
            reply = JSON.parse(data);
        } catch (e) {
            return;
        }
        if (reply.Code !== 0)
            return;
        var rows = reply.Rows || [];
        for (var i = 0; i < rows.length; ++i) {
            var room = mService.getChatRoom(rows[i].PeerId, rows[i].PeerType);
            if (!room) {
                console.log("获取聊天室失败：" + rows[i].PeerId + " " + rows[i].PeerType);
                continue;
            }
            roomModel.append({ "room": room });
        }
    }

    function addRecent(room, from, to) {
        if (from === -1)
            roomModel.insert(Math.max(0, Math.min(to, roomModel.count)), { "room": room });
        else if (from !== to && from >= 0 && from < roomModel.count && to >= 0 && to < roomModel.count)
            roomModel.move(from, to, 1);
    }

    function roomDeleted(room) {
        if (!room)
            return;
        if (room.peer)
            APP.closeChatRoom(room.peer.peerType, room.peer.id);
        var at = _indexOf(room);
        if (at >= 0)
            roomModel.remove(at);
    }

    function markRead(room) {
        if (!mService.setChatRoomAllMessageRead(room))
            _offline();
    }
    function markAllRead() {
        if (!mService.setAllChatRoomRead())
            _offline();
    }
    function pin(room, top) {
        var pair = mService.stickyChatRoom(room, top);
        if (!pair || pair.length !== 2) {
            _offline();
            return;
        }
        if (pair[0] !== pair[1] && pair[0] >= 0 && pair[1] >= 0
                && pair[0] < roomModel.count && pair[1] < roomModel.count)
            roomModel.move(pair[0], pair[1], 1);
        mService.saveChatRoomTop(room);
    }
    // The stored conversation with the room's peer.
    function showHistory(room) {
        return room && room.peer && HistoryRules.hasHistoryTab(room.peer.peerType)
               ? APP.showMessageManage(room.peer.id, room.peer.peerType) : null;
    }

    function removeRoom(room) {
        if (room.peer)
            APP.closeChatRoom(room.peer.peerType, room.peer.id);
        var at = mService.deleteChatRoom(room, false);
        if (at !== -1 && at < roomModel.count)
            roomModel.remove(at);
    }

    Component.onCompleted: {
        cover.visible = true;
        if (mService)
            mService.getChatRoomList();
    }

    Connections {
        target: view.mService
        ignoreUnknownSignals: true
        function onGetChatRoomListSuccess(data) { view.fillRooms("" + data); }
        function onAddRecentChatRoom(room, from, to) { view.addRecent(room, from, to); }
        function onChatRoomDeleted(room) { view.roomDeleted(room); }
    }

    ListView {
        id: listView
        anchors.fill: parent
        clip: true
        spacing: 2
        highlightFollowsCurrentItem: true
        highlight: Rectangle { color: VC.COLOR_PEER_CLICKED }
        model: ListModel { id: roomModel }
        delegate: VPeerView {
            width: ListView.view.width
            exitColor: "transparent"
            imgSource: room && room.peer ? VF.getPictureUrl(room.peer.faceImageCache) : ""
            showTop: room ? room.isTop === 1 || room.isTop === true : false
            msgTime: room ? Rules.listTime(room.lastModifyDate) : ""
            showMsgTime: true
            showMsgCount: room ? room.unreadMessageCount > 0 : false
            msgCount: room ? Math.min(room.unreadMessageCount, 99) : 0
            showGroup: false
            peerName: Rules.roomName(room)
            // One elided line: a long message's first part is enough.
            peerSign: room && view.mService
                      ? view.mService.htmlToText(Rules.listText(VF.shownText(room.lastMessage, true).text)) : ""
            onDoubleClicked: {
                if (room && room.peer)
                    APP.addChatRoom(room.peer.id, room.peer.peerType);
            }
            mouseArea.acceptedButtons: Qt.LeftButton | Qt.RightButton
            onClicked: {
                listView.currentIndex = index;
                if (mouse.button === Qt.RightButton) {
                    view.menuRoom = room;
                    menu.popup();
                }
            }
        }
    }

    Rectangle {
        id: cover
        anchors.fill: parent
        color: "#FCFCFC"
        visible: false
        VLoading {
            anchors.centerIn: parent
        }
    }

    VStyleMenu {
        id: menu
        MenuItem {
            text: "标记已读"
            visible: view.menuRoom !== null && view.menuRoom.unreadMessageCount > 0
            onTriggered: view.markRead(view.menuRoom)
        }
        MenuItem {
            text: "标记未读"
            visible: false
        }
        MenuItem {
            text: "标记所有已读"
            visible: view.mCanShowAllRead
            onTriggered: view.markAllRead()
        }
        MenuItem {
            text: "对话置顶"
            visible: view.menuRoom !== null && !view.menuRoom.isTop
            onTriggered: view.pin(view.menuRoom, true)
        }
        MenuItem {
            text: "取消对话置顶"
            visible: view.menuRoom !== null && !!view.menuRoom.isTop
            onTriggered: view.pin(view.menuRoom, false)
        }
        MenuItem {
            text: "消息记录"
            visible: view.menuRoom !== null && !!view.menuRoom.peer
                     && HistoryRules.hasHistoryTab(view.menuRoom.peer.peerType)
            onTriggered: view.showHistory(view.menuRoom)
        }
        MenuItem {
            text: "从对话列表移除"
            onTriggered: view.removeRoom(view.menuRoom)
        }
    }
}
