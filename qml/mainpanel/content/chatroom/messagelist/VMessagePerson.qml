import QtQuick 2.15
import "../../../../MainApp.js" as APP
import "../../../../rs/VFunction.js" as VF
import "VMessageRules.js" as Rules

// The frame of a person's message: avatar and time on the sender's side,
// the name in group rooms, and the content (the default children) below.
// Messages of others ("left") stand on the left, the user's on the right.
Item {
    id: frame
    property var messageInfo: null
    property var senderInfo: null
    property string mode: "left"
    // The chat-room page: mPeerType, mPeerId, mRoom and its functions.
    property var page: null
    property var service: typeof KOBUService !== "undefined" ? KOBUService : null
    property var user: typeof KOBUUser !== "undefined" ? KOBUUser : null
    property int listWidth: 500
    // Milliseconds now; settable so the time label can be checked.
    property var clock: function () {
        return Date.now();
    }
    // Set to a value that changes when the label must be worked out again.
    property var timeTrigger: null
    // Shown when the face picture cannot be loaded.
    property bool avatarFallback: false
    readonly property bool fromOthers: mode === "left"
    readonly property int peerType: page && page.mPeerType !== undefined ? page.mPeerType : 0
    readonly property bool showName: fromOthers && service !== null && service.isGroupPeer !== undefined
                                     && service.isGroupPeer(peerType)
    // The user's own message that did not go.
    readonly property bool sendFailed: !fromOthers && page !== null && messageInfo !== null
                                       && page.mFailedMessageIds !== undefined
                                       && page.mFailedMessageIds[messageInfo.messageId] === true
    readonly property int avatarMargin: 10
    readonly property int gap: 8
    // The content stands between the avatar (with its margin and gap) and
    // room for the send-failed mark or a refresh button on the other side.
    readonly property int senderSide: avatarMargin + avatar.width + gap
    readonly property int otherSide: 6 + 16 + 6
    readonly property int contentMaxWidth: Math.max(60, listWidth - senderSide - otherSide)
    readonly property string timeText: {
        timeTrigger;
        return Rules.timeText(messageInfo ? messageInfo.sendTime : null, clock());
    }
    property alias timeLabel: timeLabel
    property alias nameLabel: nameLabel
    property alias avatar: avatar
    property alias failMark: failMark
    default property alias content: body.data

    width: listWidth
    height: Math.max(avatar.height, body.y + body.height) + 12

    function showSender() {
        if (fromOthers && senderInfo)
            APP.showPeerInfo(senderInfo);
    }

    Image {
        id: avatar
        x: frame.fromOthers ? frame.avatarMargin : frame.width - width - frame.avatarMargin
        y: 6
        width: 40
        height: 40
        smooth: true
        source: frame.senderInfo ? VF.getPictureUrl(frame.senderInfo.faceImageCache) : ""
        onStatusChanged: {
            if (status === Image.Error && frame.avatarFallback && frame.senderInfo)
                source = VF.getPictureUrl(frame.senderInfo.defaultFaceImage);
        }
        MouseArea {
            anchors.fill: parent
            enabled: frame.fromOthers
            cursorShape: frame.fromOthers ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: frame.showSender()
        }
    }

    Row {
        id: header
        spacing: 8
        y: 6
        layoutDirection: frame.fromOthers ? Qt.LeftToRight : Qt.RightToLeft
        x: frame.fromOthers ? avatar.x + avatar.width + 8 : avatar.x - 8 - width
        Text {
            id: nameLabel
            visible: frame.showName
            text: frame.senderInfo ? frame.senderInfo.name : ""
            textFormat: Text.PlainText
            color: "#666666"
            font.pixelSize: 12
            elide: Text.ElideRight
            width: Math.min(implicitWidth, 200)
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: frame.showSender()
            }
        }
        Text {
            id: timeLabel
            text: frame.timeText
            color: "#999999"
            font.pixelSize: 12
        }
    }

    Rectangle {
        id: failMark
        visible: frame.sendFailed
        width: 16
        height: 16
        radius: 8
        color: "#e64340"
        x: body.x - width - 6
        y: body.y + (Math.min(body.height, 40) - height) / 2
        Accessible.name: "发送失败"
        Text {
            anchors.centerIn: parent
            text: "!"
            color: "white"
            font.bold: true
            font.pixelSize: 12
        }
    }

    Item {
        id: body
        y: header.y + header.height + 4
        // Marks placed left of the content (at negative x) hang outside it.
        width: Math.max(0, childrenRect.x + childrenRect.width)
        height: childrenRect.height
        x: frame.fromOthers ? frame.senderSide : frame.width - frame.senderSide - width
    }
}
