import QtQuick 2.15
import QtQuick.Controls 1.4
import "../../../../MainApp.js" as APP
import "../../../../utility"
import "VDesktopShareRules.js" as Rules

// The panel of a starting or running desktop share: status, elapsed time,
// the hang-up button and, in group rooms, the invited members. The chat-room
// page sets page (it offers mPeerType, mRoom and mShareState) and feeds the
// facade's share events through the functions below.
Rectangle {
    id: root
    property var page: null
    property var service: typeof KOBUService !== "undefined" ? KOBUService : null
    property var user: typeof KOBUUser !== "undefined" ? KOBUUser : null
    // 0 prepare, 1 accept, 2 start.
    property int mStatus: 0
    property date mStartTime: new Date()
    property string mRoomId: ""
    property int mCount: 0
    // This side accepted the invitation and watches.
    property bool mWatching: false
    property alias text: statusText.text
    property alias memberModel: members
    // Shown by doShow, hidden by doClose.
    property bool mShown: false
    // Milliseconds now; settable so the time text can be checked.
    property var clock: function () {
        return Date.now();
    }
    readonly property int peerType: page && page.mPeerType !== undefined ? page.mPeerType : 1
    readonly property bool personRoom: Rules.isPersonRoom(peerType)
    signal closeShare(string shareTime)
    // A group room asks the page for the member selector; its answer goes to inviteMembers.
    signal inviteRequested()

    width: 180
    height: personRoom ? box.height : Math.max(box.height + 200, parent ? parent.height : 0)
    visible: false
    color: "white"

    function doShow() {
        // The time counts from the invitation until the share starts.
        mStartTime = new Date(clock());
        mShown = true;
        visible = true;
        timer.restart();
        refreshTime();
    }
    function doClose() {
        members.clear();
        mStatus = 0;
        mCount = 0;
        mWatching = false;
        timer.stop();
        mShown = false;
        visible = false;
        timeText.text = "";
    }
    function getShareTime() {
        return timeText.text;
    }
    function startDesktopShare(roomId) {
        mRoomId = roomId;
        mStatus = 2;
        mStartTime = new Date(clock());
        refreshTime();
    }
    function memberCountChange(count) {
        mCount = count;
    }
    function setMemberState(id, state) {
        for (var i = 0; i < members.count; ++i) {
            var peer = members.get(i).obj_info;
            if (peer && peer.id === id)
                members.setProperty(i, "member_state", state);
        }
    }
    function memberAccept(id) {
        setMemberState(id, 1);
    }
    function memberEnterRoom(id) {
        setMemberState(id, 2);
    }
    function memberLeaveRoom(id) {
        setMemberState(id, 0);
    }
    function refreshTime() {
        timeText.text = Rules.shareTime(mStartTime.getTime(), clock());
    }
    function refillMembers() {
        members.clear();
        var list = service ? service.getInvateList() : [];
        for (var i = 0; i < list.length; ++i)
            members.append({ "obj_info": list[i], "member_state": 0 });
    }
    // The members chosen in the selector: the new ones are invited.
    function inviteMembers(chosen) {
        var online = user ? user.isOnline : false;
        var shareState = page && page.mShareState !== undefined ? page.mShareState : 0;
        var warning = Rules.inviteCheck(online, chosen, mShown, shareState);
        if (warning !== null) {
            if (warning.title)
                APP.showWarning(warning.title, warning.text);
            return false;
        }
        var fresh = Rules.newInvitees(chosen, service.getInvateList());
        for (var i = 0; i < fresh.length; ++i)
            members.append({ "obj_info": fresh[i], "member_state": 0 });
        if (!service.desktopShareApplyAddGroupMember(page.mRoom, fresh)) {
            APP.showWarning("远程出错", "远程聊天室已关闭或聊天室不匹配");
            return false;
        }
        return true;
    }

    Timer {
        id: timer
        interval: 500
        repeat: true
        triggeredOnStart: true
        onTriggered: root.refreshTime()
    }

    Rectangle {
        id: box
        width: parent.width
        height: 166
        color: "#1890EB"

        Column {
            anchors.centerIn: parent
            spacing: 8

            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                source: "qrc:/resources/images/watching.png"
            }
            Text {
                id: statusText
                anchors.horizontalCenter: parent.horizontalCenter
                width: box.width - 16
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                color: "white"
                font.pointSize: 9
                text: Rules.statusText(root.mStatus, root.personRoom, root.mCount, root.mWatching)
            }
            Text {
                id: timeText
                anchors.horizontalCenter: parent.horizontalCenter
                textFormat: Text.PlainText
                color: "white"
                font.pointSize: 10
            }
            Rectangle {
                id: hangUp
                anchors.horizontalCenter: parent.horizontalCenter
                width: 85
                height: 25
                radius: 3
                color: hangUpArea.containsMouse ? "#F06A6A" : "#E85555"
                Text {
                    anchors.centerIn: parent
                    color: "white"
                    textFormat: Text.PlainText
                    text: root.mStatus === 0 ? "中止" : "挂断"
                }
                MouseArea {
                    id: hangUpArea
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.closeShare(root.getShareTime())
                }
            }
        }
    }

    Item {
        id: invited
        visible: !root.personRoom
        anchors.top: box.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        onVisibleChanged: if (visible)
                              root.refillMembers()

        Row {
            id: inviteLink
            x: 10
            y: 8
            spacing: 6
            Text {
                text: "邀请观看的成员"
                textFormat: Text.PlainText
                color: "#1890EB"
                font.underline: linkArea.containsMouse
                MouseArea {
                    id: linkArea
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.requestInvite()
                }
            }
            Image {
                source: "qrc:/resources/images/desktopShare_invite.png"
                MouseArea {
                    id: iconArea
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.requestInvite()
                    onEntered: utility.showPlainToolTip("邀请成员加入")
                    onExited: utility.hideToolTip()
                }
            }
        }

        ListView {
            id: memberList
            anchors.top: inviteLink.bottom
            anchors.topMargin: 6
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            clip: true
            model: ListModel {
                id: members
            }
            delegate: Item {
                width: memberList.width
                height: 30
                VRoundImage {
                    id: face
                    x: 10
                    width: 24
                    height: 24
                    anchors.verticalCenter: parent.verticalCenter
                    source: obj_info ? obj_info.faceImageCache : ""
                    onStatusChanged: if (status === Image.Error && obj_info)
                                         source = obj_info.defaultFaceImage
                }
                Text {
                    anchors.left: face.right
                    anchors.leftMargin: 6
                    anchors.right: stateIcon.left
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: obj_info ? obj_info.name : ""
                }
                Image {
                    id: stateIcon
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    source: member_state === 1 ? "qrc:/resources/images/connecting.png"
                                               : member_state === 2
                                                 ? "qrc:/resources/images/connect_success.png" : ""
                }
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                    onClicked: if (mouse.button === Qt.RightButton && root.page
                                       && root.page.showPeerMenu)
                                   root.page.showPeerMenu(obj_info)
                    onDoubleClicked: if (obj_info && root.service
                                             && !root.service.isBlackContact(obj_info.id)
                                             && root.page && root.page.openChatWith)
                                         root.page.openChatWith(obj_info)
                }
            }
        }
    }

    function requestInvite() {
        // Groups, project groups and departments choose members.
        if (peerType === 4 || peerType === 8 || peerType === 10)
            inviteRequested();
        else
            console.log("FrmDesktopSharing", "当前组不支持远程");
    }
}
