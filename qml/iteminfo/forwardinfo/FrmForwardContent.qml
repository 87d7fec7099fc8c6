import QtQuick 2.15
import "../../rs/VConstant.js" as VC
import "../../rs/VFunction.js" as VF
import "VForwardRules.js" as RULES

// The preview card of what is forwarded: a shared card or a file.
Rectangle {
    id: card
    property var mService: null
    property var mApp: null
    property var mJson: null
    property bool mIsTransFile: false
    property string mLocalPath: ""
    property var mOpenUrl: function (url) { Qt.openUrlExternally(url); }
    readonly property var share: RULES.shareData(mJson)
    // Hosts a peer's picture may load from.
    property var pictureHosts: VF.pictureHosts(typeof KOBU !== "undefined" && KOBU ? KOBU.serviceUrl : null,
                                              typeof utility !== "undefined" && utility
                                              ? String(utility.value("defaultWebHost", "")) : "")
    property alias title: title
    property alias picture: picture
    property alias text: text
    property alias footer: footer

    function open() {
        if (mIsTransFile) {
            if (mLocalPath.length > 0)
                mOpenUrl(VF.encodeLocalFile(mLocalPath));
        } else if (share && RULES.openableUrl(share.Url)) {
            mOpenUrl(String(share.Url));
        }
    }

    color: "white"
    border.color: VC.COLOR_OBJECT_BORDER_2
    height: 110

    Text {
        id: title
        x: 10
        y: 8
        width: parent.width - 20
        textFormat: Text.PlainText
        elide: Text.ElideRight
        text: RULES.cardTitle(card.mIsTransFile, card.mJson)
        font.family: VC.FontFamily_simsun
        font.pointSize: VC.FontPointSize_10
        font.bold: true
    }
    Image {
        id: picture
        x: 10
        anchors.top: title.bottom
        anchors.topMargin: 6
        width: 50
        height: 50
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        source: card.mIsTransFile ? "image://iconProvider/" + card.mLocalPath
                                  : (card.share && card.share.Image
                                   ? VF.getPictureUrl(String(card.share.Image), card.pictureHosts,
                                                      "qrc:/resources/images/tolvaneicon.png")
                                                                  : (card.mApp && card.mApp.logo ? card.mApp.logo
                                                                                                 : "qrc:/resources/images/tolvaneicon.png"))
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: card.open()
        }
    }
    Text {
        id: text
        anchors.left: picture.right
        anchors.leftMargin: 8
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.top: picture.top
        height: picture.height
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        text: RULES.cardText(card.mIsTransFile, card.mJson,
                             card.mIsTransFile && card.mService ? card.mService.getFileName(card.mLocalPath) : "",
                             card.mIsTransFile && card.mService ? card.mService.getFileSize(card.mLocalPath) : 0)
        font.family: VC.FontFamily_simsun
        font.pointSize: VC.FontPointSize_9
    }
    Text {
        id: footer
        x: 10
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 4
        text: card.mIsTransFile ? "" : "正在分享此消息"
        color: "#888888"
        font.family: VC.FontFamily_simsun
        font.pointSize: VC.FontPointSize_8
    }
}
