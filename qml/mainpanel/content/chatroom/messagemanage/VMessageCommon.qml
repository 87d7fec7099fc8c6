import QtQuick 2.15
import QtQuick.Controls 1.4
import VFileDialog 1.0
import "../../../../utility"
import "../../../../rs/VConstant.js" as VC
import "../../../../rs/VFunction.js" as VF
import "../../../../MainApp.js" as APP
import "VMessageManageRules.js" as RULES

// A text, face, image, file or any other row: sender, time and the row's
// plain text; an image row of this machine's cache opens the viewer.
Column {
    id: row
    property var message: null
    property var mService: null
    property string mPeerId: ""
    property int mPeerType: 0
    property string timeText: ""
    readonly property string imageUrl: message !== null && message.messageType === 3 && message.image
                                       ? String(message.image) : ""
    readonly property bool isImage: imageUrl !== ""
    // What the row lays out: a long text's first part.
    readonly property var shown: VF.shownText(message ? message.message : "", false)
    property alias bodyText: body
    width: parent ? parent.width : 400
    spacing: 4

    function showPicture() {
        if (isImage)
            APP.showImage(VC.SOURCETYPE_CHATROOM, mPeerId, "", imageUrl, "", false, mPeerType, "");
    }

    // A text shown cut goes whole when all that is shown is picked.
    function copyText() {
        if (shown.cut && body.selectionStart === 0 && body.selectionEnd >= body.length) {
            if (mService && mService.saveTextToClipBoard)
                mService.saveTextToClipBoard(message.message);
        } else {
            body.copy();
        }
    }

    function saveAs() {
        if (!isImage)
            return null;
        var source = VF.decodeLocalFile(imageUrl);
        var saver = saveComponent.createObject(saveHost, {
            "filename": RULES.proposedImageName(new Date()), "nameFilters": [RULES.imageFilter(source)] });
        saver.accepted.connect(function () {
            if (row.mService)
                row.mService.saveImage(source, VF.decodeLocalFile(saver.fileUrl));
            saver.destroy();
        });
        saver.rejected.connect(function () { saver.destroy(); });
        saver.open();
        return saver;
    }

    Item {
        id: saveHost
        width: 0
        height: 0
    }
    Component {
        id: saveComponent
        VFileSaveDialog { title: "图片另存为" }
    }

    Text {
        x: 10
        textFormat: Text.PlainText
        text: (row.message ? row.message.senderNickName : "") + "  " + row.timeText
        color: "#2E7BD0"
        font.family: VC.FontFamily_simsun
        font.pointSize: VC.FontPointSize_9
    }
    Row {
        x: 20
        spacing: 6
        TextEdit {
            id: body
            width: row.width - 60
            readOnly: true
            selectByMouse: true
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            text: row.shown.cut ? row.shown.text + VF.kCutMark : row.shown.text
            font.family: VC.FontFamily_simsun
            font.pointSize: VC.FontPointSize_9
            Keys.onPressed: {
                if (event.matches(StandardKey.Copy)) {
                    row.copyText();
                    event.accepted = true;
                }
            }
            MouseArea {
                anchors.fill: parent
                enabled: row.isImage
                hoverEnabled: true
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onEntered: utility.showToolTip("双击查看图片")
                onExited: utility.hideToolTip()
                onDoubleClicked: row.showPicture()
                onClicked: if (mouse.button === Qt.RightButton) menu.popup()
            }
        }
        Image {
            visible: row.isImage
            width: 16
            height: 16
            source: "qrc:/resources/images/search_hover.png"
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                onEntered: utility.showToolTip("单击查看图片")
                onExited: utility.hideToolTip()
                onClicked: row.showPicture()
            }
        }
    }
    VStyleMenu {
        id: menu
        MenuItem { text: "查看图片"; onTriggered: row.showPicture() }
        MenuItem { text: "图片另存为"; onTriggered: row.saveAs() }
    }
}
