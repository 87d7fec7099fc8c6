import QtQuick 2.15
import VWindow 1.0
import VPeerInfo 1.0
import "../MainApp.js" as APP
import "../rs/VConstant.js" as VC
import "../rs/VFunction.js" as VF

// The tray presence: product icon, sign-in dependent menu and tool tip,
// transfer balloons, and a blinking sender picture with the list of
// conversations that have unread messages.
VSystemTrayIcon {
    id: tray

    // The root-context objects, as properties so that one place names them.
    property var mApp: KOBU
    property var mUser: KOBUUser
    property var mService: KOBUService
    property var mCloudSystem: VCLOUDSYS
    property var mUtility: utility
    // Ends the event loop after the quit.
    property var mQuitAction: function () { Qt.quit(); }
    property int mBlinkInterval: 400

    property var mCurrRoom: null
    property bool mHovered: false
    property var mTrayMessageWindow: null
    property url old_icon
    readonly property bool signedIn: mUser !== null && mUser !== undefined
                                     && mUser.loginStatus === VTolVaneUser.LoginFinished
    readonly property bool blinking: blinkTimer.running

    signal triggered(var arg)

    windowIcon: mApp ? mApp.logo : ""
    menu: signedIn ? signedInMenu : signedOutMenu
    toolTip: mHovered ? "" : (signedIn ? userToolTip()
                                       : (mApp && mApp.isEnterprise() ? "Kesto企业版"
                                                                      : "Kesto接待室"))

    Component.onCompleted: {
        // Shown once the icon is set.
        visible = true;
    }

    // The list window is made at its first use, not with the tray.
    function listWindow() {
        if (!mTrayMessageWindow) {
            var component = Qt.createComponent("TrayMessageWindow.qml");
            mTrayMessageWindow = component.createObject(null, {
                "mUser": Qt.binding(function () { return tray.mUser; }),
                "mService": Qt.binding(function () { return tray.mService; }),
                "mUtility": Qt.binding(function () { return tray.mUtility; })
            });
            if (!mTrayMessageWindow)
                console.log("TrayMessageWindow.qml:", component.errorString());
        }
        return mTrayMessageWindow;
    }

    Component.onDestruction: {
        if (mTrayMessageWindow)
            mTrayMessageWindow.deleteWindow();
    }

    function userToolTip() {
        return "用户:" + mUser.name + "(" + mUser.account + ")";
    }

    function _roomPicture(room) {
        return room && room.peer ? room.peer.faceImageCache : "";
    }

    function _iconIsEmpty() {
        return windowIcon.toString().length === 0;
    }

    function startBlink() {
        var picture = _roomPicture(mCurrRoom);
        // The picture comes back after the empty phase.
        old_icon = picture;
        if (!_iconIsEmpty() && windowIcon.toString() !== picture.toString())
            windowIcon = picture;
        if (!blinkTimer.running)
            blinkTimer.start();
    }

    function stopBlink() {
        blinkTimer.stop();
        windowIcon = mUser && mUser.isOnline ? mApp.logo : mApp.logo2;
    }

    function _setPicture(picture) {
        if (_iconIsEmpty())
            old_icon = picture;
        else
            windowIcon = picture;
        old_icon = picture;
    }

    Timer {
        id: blinkTimer
        interval: tray.mBlinkInterval
        repeat: true
        onTriggered: tray.windowIcon = tray._iconIsEmpty() ? tray.old_icon : ""
    }

    onMCurrRoomChanged: {
        if (!blinking)
            return;
        if (mCurrRoom && mCurrRoom.peer)
            _setPicture(_roomPicture(mCurrRoom));
        else
            stopBlink();
    }

    Connections {
        target: tray.mCurrRoom ? tray.mCurrRoom.peer : null
        ignoreUnknownSignals: true
        function onFaceImageCacheChanged() {
            if (tray.blinking)
                tray._setPicture(tray._roomPicture(tray.mCurrRoom));
        }
    }

    function _openRoom(room) {
        if (room && room.peer)
            APP.addChatRoom(room.peer.id, room.peer.peerType);
    }

    // A new unread message of a conversation whose page is not open.
    function handleNewMessage(room) {
        if (!room || !room.peer)
            return;
        if (APP.getChatRoom(room.peer.peerType, room.peer.id))
            return;
        _rememberRoom(room);
        mUtility.startTimer4CatchMouse(100);
        mCurrRoom = room;
        listWindow().appendModel(room);
        listWindow().checkNullChatRoom();
        startBlink();
    }

    // The conversations of the recent list: after a restart their unread
    // counts come from the chat service, with no new message to tell.
    property var mRecentRooms: []
    function _rememberRoom(room) {
        if (room && mRecentRooms.indexOf(room) < 0)
            mRecentRooms.push(room);
    }
    function takeRecentRooms(data) {
        var reply = {};
        try {
            reply = JSON.parse(data);
        } catch (e) {
            return;
        }
        var rows = reply.Rows || [];
        for (var i = 0; i < rows.length; ++i)
            _rememberRoom(mService.getChatRoom(rows[i].PeerId, rows[i].PeerType));
        syncUnread();
    }
    // Lists every unread conversation whose page is not open and drops the
    // ones read meanwhile, however they were opened; blinks while any is left.
    function syncUnread() {
        mRecentRooms = mRecentRooms.filter(function (room) { return room !== null; });
        var found = null;
        for (var i = 0; i < mRecentRooms.length; ++i) {
            var room = mRecentRooms[i];
            if (!room || !room.peer || room.unreadMessageCount <= 0)
                continue;
            if (APP.getChatRoom(room.peer.peerType, room.peer.id))
                continue;
            if (listWindow().findRoom(room) < 0) {
                listWindow().appendModel(room);
                found = room;
            }
        }
        if (mTrayMessageWindow)
            mTrayMessageWindow.dropReadRooms();
        if (found) {
            if (!mCurrRoom || !blinking)
                mCurrRoom = found;
            mUtility.startTimer4CatchMouse(100);
            startBlink();
        }
    }

    function _isInside(point) {
        return point.x >= tray.x && point.x <= tray.x + tray.width && point.y >= tray.y
                && point.y <= tray.y + tray.height;
    }

    function handleMousePos(point) {
        if (!blinking)
            return;
        var inside = _isInside(point);
        if (inside && !mHovered) {
            mHovered = true;
            listWindow().checkNullChatRoom();
            listWindow().showWindow(tray.x, tray.y, tray.width, tray.height);
        } else if (!inside && mHovered) {
            mHovered = false;
            listWindow().closeWindow();
        }
    }

    Connections {
        target: tray.mUtility
        ignoreUnknownSignals: true
        function onMouseDesktopPosChanged(arg) { tray.handleMousePos(arg); }
    }

    onActivated: {
        if (arg === VSystemTrayIcon.DoubleClick && blinking) {
            _openRoom(mCurrRoom);
            if (listWindow().getLength() === 0)
                listWindow().closeWindow();
        }
    }

    onMessageClicked: {
        stopBlink();
        if (mCurrRoom) {
            _openRoom(mCurrRoom);
            listWindow().removeLast();
        }
    }

    Connections {
        target: tray.mService
        ignoreUnknownSignals: true
        function onNewUnreadMessage(room) { tray.handleNewMessage(room); }
        function onClearTrayMessage() { tray.listWindow().clearModel(); }
        function onChatRoomDeleted(chatRoom) {
            tray.mRecentRooms = tray.mRecentRooms.filter(function (r) { return r !== chatRoom; });
            tray.listWindow().onChatRoomDeleted(chatRoom);
        }
        function onOpenNewChatRoom(chatRoom) { tray.listWindow().removeChatRoom(chatRoom); }
        function onGetChatRoomListSuccess(data) { tray.takeRecentRooms(data); }
        function onAddRecentChatRoom(room, from, to) { tray._rememberRoom(room); }
    }
    Connections {
        target: tray.mUser
        ignoreUnknownSignals: true
        function onUnreadMessageCountChanged() { Qt.callLater(tray.syncUnread); }
        function onLoginStatusChanged() {
            if (tray.mUser.loginStatus !== VTolVaneUser.LoginFinished)
                tray.mRecentRooms = [];
        }
    }

    Connections {
        target: tray.mTrayMessageWindow
        function onStopShakeIcon() { tray.stopBlink(); }
        function onSetCurrRoom(room) { tray.mCurrRoom = room; }
    }

    Connections {
        target: tray.mCloudSystem
        ignoreUnknownSignals: true
        function onTransfeMessageSuccess(title, message) { tray.showMessage(title, message); }
    }

    Connections {
        target: tray.mUser
        ignoreUnknownSignals: true
        function onIsOnlineChanged() {
            console.log(tray.mUser.isOnline ? "online" : "offline",
                        Qt.formatDateTime(new Date(), "yyyy-MM-dd hh:mm:ss.zzz ddd"));
            if (!tray.blinking)
                tray.windowIcon = tray.mUser.isOnline ? tray.mApp.logo : tray.mApp.logo2;
        }
    }

    function _quit(tearDown) {
        if (mTrayMessageWindow)
            mTrayMessageWindow.closeWindow();
        tray.visible = false;
        if (tearDown)
            mCloudSystem.tearDownStorage(true);
        APP.quitApp();
        mQuitAction();
    }

    function quitWithTransferCheck() {
        var text = VF.transferQuestion(mCloudSystem.uploadingFileCount(),
                                    mCloudSystem.downloadingFileCount());
        if (text.length === 0) {
            _quit(true);
            return;
        }
        var box = APP.showQuestion("有任务正在进行中", text);
        if (box) {
            box.clicked.connect(function (button) {
                if (button === VC.MessageBoxButton_OK)
                    tray._quit(true);
            });
        }
    }

    VMenu {
        id: signedOutMenu
        VMenuItem {
            text: "打开主面板"
            onTriggered: tray.triggered(text)
        }
        VMenuItem {
            text: "退出"
            onTriggered: tray._quit(false)
        }
    }

    VMenu {
        id: signedInMenu
        VMenuItem { text: "关闭所有声音" }
        VMenuItem { text: "关闭头像闪动" }
        VMenuSeparator {}
        VMenuItem {
            text: "打开主面板"
            onTriggered: tray.triggered(text)
        }
        VMenuSeparator {}
        VMenuItem {
            text: "&退出"
            onTriggered: tray.quitWithTransferCheck()
        }
    }
}
