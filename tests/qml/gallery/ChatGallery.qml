import QtQuick 2.15
import QtQuick.Window 2.15
import VPeerInfo 1.0
import "qrc:/qml/mainpanel/content/chatroom/messagelist" as List

// The chat message delegates side by side, for screenshots (run with the
// program's engine set-up).
Window {
    id: gallery
    width: 1000
    height: 760
    x: 0
    y: 0
    visible: true
    color: "#F3F6F9"
    title: "messages"

    property var now: new Date()
    QtObject {
        id: roomPage
        property int mPeerType: 4
        property string mPeerId: "g-1"
        property var mRoom: null
        property bool mSoundPlaying: false
    }
    VFriendInfo { id: zhang; nick: "张工" }
    VFriendInfo { id: me; nick: "我" }

    VChatMessageInfo { id: text; messageType: 1; sendTime: gallery.now
        message: "明天上午九点到现场验收, 图纸见 www.example.com/plan 。" }
    VChatMessageInfo { id: ownText; messageType: 1; sendTime: gallery.now; message: "好的, 收到" }
    VChatMessageInfo { id: picture; messageType: 3; imageState: 2; sendTime: gallery.now
        filePath: "qrc:/resources/images/tolvanelogo2.png"
        message: "<img src=\"qrc:/resources/images/tolvanelogo2.png\" width=\"96\" height=\"96\" widthScale=\"1\" heightScale=\"1\">" }
    VChatMessageInfo { id: face; messageType: 4; sendTime: gallery.now
        message: "<img width=\"25\" height=\"25\" src=\"qrc:/resources/faces/classic/14.png\"><img width=\"25\" height=\"25\" src=\"qrc:/resources/faces/classic/0.png\">" }
    VChatMessageInfo { id: file; messageType: 5; sendTime: new Date(2026, 0, 5, 9, 30)
        origMessage: "施工组织设计.pdf"; message: "" }
    VChatMessageInfo { id: voice; messageType: 2; sendTime: gallery.now; message: "/tmp/v.raw|8" }
    VChatMessageInfo { id: ownVoice; messageType: 2; sendTime: gallery.now; message: "/tmp/w.raw|3" }
    VChatMessageInfo { id: card; messageType: 8; sendTime: gallery.now
        message: "{\"Code\":4,\"Data\":{\"Title\":\"滨江花园项目空间\",\"Abstract\":\"项目进度与现场照片[face:14]\",\"Image\":\"qrc:/resources/images/space.png\",\"Url\":\"http://example.com/space\"}}" }
    VChatMessageInfo { id: notice; messageType: 7; message: "张工 加入了群聊" }

    Row {
        spacing: 10
        Column {
            width: 490
            List.VMessageLoader { listWidth: 490; page: roomPage; mode: "left"; senderInfo: zhang; messageInfo: text }
            List.VMessageLoader { listWidth: 490; page: roomPage; mode: "right"; senderInfo: me; messageInfo: ownText }
            List.VMessageLoader { listWidth: 490; page: roomPage; mode: "left"; senderInfo: zhang; messageInfo: picture }
            List.VMessageLoader { listWidth: 490; page: roomPage; mode: "left"; senderInfo: zhang; messageInfo: face }
            List.VMessageLoader { listWidth: 490; page: roomPage; mode: ""; senderInfo: me; messageInfo: notice }
        }
        Column {
            width: 490
            List.VMessageLoader { listWidth: 490; page: roomPage; mode: "left"; senderInfo: zhang; messageInfo: file }
            List.VMessageLoader { listWidth: 490; page: roomPage; mode: "left"; senderInfo: zhang; messageInfo: voice }
            List.VMessageLoader { listWidth: 490; page: roomPage; mode: "right"; senderInfo: me; messageInfo: ownVoice }
            List.VMessageLoader { listWidth: 490; page: roomPage; mode: "left"; senderInfo: zhang; messageInfo: card }
        }
    }
}
