import QtQuick 2.15
import "../../../../rs/VConstant.js" as VC
import "../../../../rs/VFunction.js" as VF

// A shared card row; its open action stays off in this window.
Column {
    id: row
    property var message: null
    property string timeText: ""
    // Hosts a peer's picture may load from.
    property var pictureHosts: VF.pictureHosts(typeof KOBU !== "undefined" && KOBU ? KOBU.serviceUrl : null,
                                              typeof utility !== "undefined" && utility
                                              ? String(utility.value("defaultWebHost", "")) : "")
    readonly property var card: {
        try {
            var json = JSON.parse(message ? message.message : "");
            return json && json.Data ? json.Data : null;
        } catch (e) {
            return null;
        }
    }
    width: parent ? parent.width : 400
    spacing: 4
    Text {
        x: 10
        textFormat: Text.PlainText
        text: (row.message ? row.message.senderNickName : "") + "  " + row.timeText
        color: "#2E7BD0"
        font.family: VC.FontFamily_simsun
        font.pointSize: VC.FontPointSize_9
    }
    Rectangle {
        x: 20
        width: 280
        height: 80
        border.color: VC.COLOR_OBJECT_BORDER_2
        Text {
            id: title
            x: 8
            y: 6
            width: parent.width - 16
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: row.card && row.card.Title !== undefined ? VF.markedText(row.card.Title, false)
                                                           : "分享消息,正在加载中"
            font.family: VC.FontFamily_simsun
            font.pointSize: VC.FontPointSize_9
            font.bold: true
        }
        Image {
            id: picture
            x: 8
            anchors.top: title.bottom
            anchors.topMargin: 4
            width: 40
            height: 40
            fillMode: Image.PreserveAspectFit
            source: row.card && row.card.Image
                    ? VF.getPictureUrl(String(row.card.Image), row.pictureHosts,
                                       "qrc:/resources/images/tolvanelogo2.png")
                    : ""
        }
        Text {
            anchors.left: picture.right
            anchors.leftMargin: 6
            anchors.right: parent.right
            anchors.rightMargin: 40
            anchors.top: picture.top
            height: 40
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: row.card && row.card.Abstract !== undefined ? VF.markedText(row.card.Abstract, false) : ""
            font.family: VC.FontFamily_simsun
            font.pointSize: VC.FontPointSize_8
        }
        Text {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 4
            text: "打开"
            color: "#AAAAAA"
            font.family: VC.FontFamily_simsun
            font.pointSize: VC.FontPointSize_8
        }
    }
}
