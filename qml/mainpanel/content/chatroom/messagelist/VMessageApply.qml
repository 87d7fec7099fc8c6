import QtQuick 2.15
import "../../../../rs/VFunction.js" as VF
import "../desktopshare/VDesktopShareRules.js" as Share

// A notice, centred in the list. Desktop-share notices act once on the page.
Item {
    id: root
    property var messageInfo: null
    property var senderInfo: null
    property string mode: ""
    property var page: null
    property int listWidth: 500
    property alias label: label

    width: listWidth
    height: box.height + 10

    Component.onCompleted: Share.takeNoticeAction(messageInfo, senderInfo, page)

    Rectangle {
        id: box
        anchors.horizontalCenter: parent.horizontalCenter
        y: 5
        radius: 10
        color: "#E6E6E6"
        width: label.width + 20
        height: Math.max(30, label.height + 10)
        Text {
            id: label
            anchors.centerIn: parent
            width: Math.min(implicitWidth, Math.max(20, root.listWidth - 35 - 20))
            wrapMode: Text.Wrap
            textFormat: Text.RichText
            color: "#666666"
            font.pixelSize: 12
            text: VF.noticeHtml(root.messageInfo ? root.messageInfo.message : "")
        }
    }
}
