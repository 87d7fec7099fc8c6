import QtQuick 2.15
import QtQuick.Window 2.15
import VWindow 1.0
import VPeerInfo 1.0
import "../MainApp.js" as APP
import "../rs/VConstant.js" as VC
import "../rs/VFunction.js" as VF

// The conversations with unread messages, shown at the tray icon.
VWindow {
    id: window
    property var mUser: null
    property var mService: null
    property var mUtility: null
    property int mFadeDuration: 800
    readonly property int rowHeight: 40
    property alias model: roomModel

    // The list became empty or was cleared.
    signal stopShakeIcon()
    // The tray should show this conversation.
    signal setCurrRoom(var room)

    width: 200
    height: roomModel.count * rowHeight + userName.height + 30 + 30
    visible: false
    noBorder: true
    topHint: true
    noNotifyIcon: true
    centered: false
    removable: false
    windowGlow: false
    noFrame: true
    color: "transparent"

    ListModel {
        id: roomModel
    }

    function getLength() {
        return roomModel.count;
    }

    function findRoom(room) {
        for (var i = 0; i < roomModel.count; ++i) {
            if (roomModel.get(i).sender_room === room)
                return i;
        }
        return -1;
    }

    function appendModel(room) {
        if (!room || findRoom(room) >= 0)
            return;
        roomModel.append({ "sender_room": room });
    }

    function getLastRoom() {
        return roomModel.count > 0 ? roomModel.get(roomModel.count - 1).sender_room : null;
    }

    function _placeAtBottom() {
        y = Screen.desktopAvailableHeight - height;
    }

    function removeModel(index) {
        if (index < 0 || index >= roomModel.count)
            return;
        roomModel.remove(index);
        _placeAtBottom();
        if (roomModel.count === 0) {
            _emptied();
            closeWindow();
        }
    }

    function clearModel() {
        if (mUtility)
            mUtility.stopTimer4CatchMouse();
        stopShakeIcon();
        roomModel.clear();
        closeWindow();
    }

    function _removeAt(index) {
        if (index < 0 || index >= roomModel.count)
            return;
        roomModel.remove(index);
        var last = getLastRoom();
        if (last)
            setCurrRoom(last);
        else
            _emptied();
        if (visible)
            closeWindow();
    }

    function _emptied() {
        stopShakeIcon();
        if (mUtility)
            mUtility.stopTimer4CatchMouse();
    }

    // Rows whose conversation was read meanwhile go; the last one stops the blinking.
    function dropReadRooms() {
        var dropped = false;
        for (var i = roomModel.count - 1; i >= 0; --i) {
            var room = roomModel.get(i).sender_room;
            if (room && room.unreadMessageCount > 0)
                continue;
            roomModel.remove(i);
            dropped = true;
        }
        if (!dropped)
            return;
        var last = getLastRoom();
        if (last) {
            setCurrRoom(last);
            _placeAtBottom();
        } else {
            _emptied();
            closeWindow();
        }
    }

    function removeLast() {
        _removeAt(roomModel.count - 1);
    }

    function removeChatRoom(room) {
        _removeAt(findRoom(room));
    }

    function onChatRoomDeleted(room) {
        _removeAt(findRoom(room));
    }

    // Drops rows whose conversation or peer is gone.
    function checkNullChatRoom() {
        for (var i = roomModel.count - 1; i >= 0; --i) {
            var room = roomModel.get(i).sender_room;
            if (!room || !room.peer)
                roomModel.remove(i);
        }
    }

    function showWindow(trayX, trayY, trayWidth, trayHeight) {
        fade.stop();
        var left = trayX - width / 2 + trayWidth / 2;
        if (left < 0)
            left = trayX + trayWidth;
        else if (left + width > Screen.desktopAvailableWidth)
            left = trayX - width;
        x = left;
        _placeAtBottom();
        opacity = 1;
        show();
    }

    function closeWindow() {
        if (hover.containsMouse)
            return;
        if (!visible) {
            fade.stop();
            return;
        }
        fade.restart();
    }

    function _openRoom(room) {
        if (room && room.peer)
            APP.addChatRoom(room.peer.id, room.peer.peerType);
    }

    function clickRow(index) {
        var room = roomModel.get(index).sender_room;
        if (room && mService)
            mService.reduceMsgCount(room.unreadMessageCount);
        _openRoom(room);
        closeWindow();
        removeModel(index);
        if (roomModel.count > 0)
            setCurrRoom(getLastRoom());
    }

    function ignoreAll() {
        clearModel();
    }

    function viewAll() {
        for (var i = 0; i < roomModel.count; ++i)
            _openRoom(roomModel.get(i).sender_room);
        clearModel();
    }

    // Badge text and size of an unread count.
    function badgeText(count) {
        return count > 99 ? "99" : String(count);
    }
    function badgePointSize(count) {
        return count > 9 ? VC.FontPointSize_8 : VC.FontPointSize_9;
    }

    function roomName(room) {
        if (!room || !room.peer)
            return "";
        if (room.peer.peerType === VPeerInfo.ProjectGroup && room.peerToProjectGroup)
            return room.peerToProjectGroup.showName;
        if (room.peer.peerType === VPeerInfo.Group && room.peerToGroup)
            return room.peerToGroup.showName;
        return room.peer.name;
    }

    NumberAnimation {
        id: fade
        target: window
        property: "opacity"
        from: 1
        to: 0
        duration: window.mFadeDuration
        onFinished: {
            if (window.opacity === 0)
                window.close();
        }
    }

    MouseArea {
        id: hover
        anchors.fill: parent
        hoverEnabled: true
        onEntered: {
            fade.stop();
            window.opacity = 1;
        }
        onExited: window.closeWindow()
    }

    Rectangle {
        anchors.fill: parent
        color: VC.COLOR_THEME_CONTENT
        border.color: VC.COLOR_OBJECT_BORDER
        radius: VC.Rectangle_Radius
    }

    Text {
        id: userName
        x: 10
        y: 10
        width: parent.width - 20
        height: 20
        text: window.mUser ? window.mUser.name : ""
        textFormat: Text.PlainText
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        font.family: VC.FontFamily_simsun
        font.pointSize: VC.FontPointSize_9
        font.bold: true
    }

    ListView {
        id: list
        objectName: "roomList"
        anchors.top: userName.bottom
        anchors.topMargin: 5
        width: parent.width
        height: roomModel.count * window.rowHeight
        interactive: false
        model: roomModel
        delegate: Rectangle {
            id: row
            width: list.width
            height: window.rowHeight
            color: rowArea.containsMouse ? VC.COLOR_PEER_HOVERED : "transparent"
            readonly property var room: sender_room
            readonly property int unread: room ? room.unreadMessageCount : 0

            Image {
                id: picture
                x: 10
                width: 30
                height: 30
                anchors.verticalCenter: parent.verticalCenter
                cache: false
                source: VF.getPictureUrl(row.room && row.room.peer ? row.room.peer.faceImageCache
                                                                    : "")
            }
            Rectangle {
                objectName: "badge"
                visible: row.unread > 0
                anchors.right: picture.right
                anchors.rightMargin: -6
                anchors.top: picture.top
                anchors.topMargin: -4
                width: Math.max(16, badge.contentWidth + 5)
                height: 16
                radius: 8
                color: "red"
                Text {
                    id: badge
                    objectName: "badgeText"
                    anchors.centerIn: parent
                    color: "white"
                    text: window.badgeText(row.unread)
                    font.pointSize: window.badgePointSize(row.unread)
                }
            }
            Text {
                objectName: "roomName"
                anchors.left: picture.right
                anchors.leftMargin: 10
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                text: window.roomName(row.room)
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: VC.FontFamily_simsun
                font.pointSize: VC.FontPointSize_9
            }
            MouseArea {
                id: rowArea
                anchors.fill: parent
                hoverEnabled: true
                onClicked: window.clickRow(index)
            }
        }
    }

    Row {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10
        anchors.horizontalCenter: parent.horizontalCenter
        height: 20
        spacing: 30
        Text {
            text: "忽略全部"
            font.underline: true
            color: VC.COLOR_LINKTEXT
            MouseArea {
                anchors.fill: parent
                onClicked: window.ignoreAll()
            }
        }
        Text {
            text: "查看全部"
            font.underline: true
            color: VC.COLOR_LINKTEXT
            MouseArea {
                anchors.fill: parent
                onClicked: window.viewAll()
            }
        }
    }
}
