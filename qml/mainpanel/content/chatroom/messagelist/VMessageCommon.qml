import QtQuick 2.15
import QtQuick.Controls 1.4
import VWindow 1.0
import VFileDialog 1.0
import "../../../../MainApp.js" as APP
import "../../../../rs/VFunction.js" as VF
import "../VChatRoomRules.js" as ChatRules
import "VMessageRules.js" as Rules

// A text, picture or face message in a bubble.
VMessagePerson {
    id: root
    readonly property int messageType: messageInfo ? messageInfo.messageType : 1
    readonly property bool isImage: messageType === 3
    readonly property bool fromUser: !fromOthers
    readonly property string display: messageInfo ? messageInfo.message : ""
    // What the bubble lays out: a long text's first part.
    readonly property var shown: VF.shownText(display, true)
    readonly property string pictureUrl: messageInfo ? Rules.pictureUrl(messageInfo.filePath) : ""
    readonly property bool waiting: isImage && Rules.isWaiting(display)
    readonly property bool scaled: isImage && !waiting && Rules.isScaled(display)
    readonly property int imageState: messageInfo ? messageInfo.imageState : 0
    readonly property bool showRefresh: isImage && imageState === -1
    // Opens a web address; settable so link clicks can be checked.
    property var openExternally: function (url) {
        Qt.openUrlExternally(url);
    }
    property var saveDialog: null
    property alias textView: textView
    property alias refreshButton: refreshButton
    property alias enlargeButton: enlargeButton
    property alias busy: busy

    timeTrigger: page && page.mRoom ? page.mRoom.lastMessageId : null

    function openLink(link) {
        var target = Rules.linkTarget(link);
        if (target !== "")
            openExternally(target);
        return target;
    }
    function copyText() {
        // A text shown cut goes whole unless a part of it is picked: a text
        // message as it was written, any other from its display text.
        if (shown.cut && (textView.selectedText === ""
                          || textView.selectionEnd - textView.selectionStart >= textView.length)) {
            if (service && service.saveTextToClipBoard)
                service.saveTextToClipBoard(messageType === 1 && messageInfo.origMessage !== ""
                                            ? messageInfo.origMessage
                                            : ChatRules.clipboardText(display.replace(/\u2029/g, "<br />")));
            return;
        }
        if (textView.selectedText === "") {
            textView.selectAll();
            textView.copy();
            textView.deselect();
        } else {
            textView.copy();
        }
    }
    function viewPicture() {
        if (waiting || !messageInfo)
            return;
        APP.showImage(2, page ? page.mPeerId : "", messageInfo.messageId, pictureUrl, "", false,
                      page ? page.mPeerType : 0, "");
    }
    function savePictureAs() {
        saveDialog = saveComponent.createObject(root, {
            "filename": Rules.savedPictureName(new Date()) + Rules.suffixOf(messageInfo.filePath),
            "nameFilters": [Rules.pictureFilter(messageInfo.filePath)]
        });
        saveDialog.open();
    }
    function savePictureTo(path) {
        return service ? service.saveImage(messageInfo.filePath, path) : false;
    }
    function copyPicture() {
        if (service)
            service.saveImageToClipBoard(messageInfo.filePath);
    }
    function reloadPicture() {
        if (user && !user.isOnline) {
            APP.showWarning("操作失败", "您已处于离线状态,请检查网络连接");
            return false;
        }
        if (service)
            service.reloadImageMessage(messageInfo);
        return true;
    }

    Component.onCompleted: {
        if (!senderInfo && messageInfo && service && service.getPeerInfo)
            senderInfo = service.getPeerInfo(messageInfo.senderId);
    }

    Connections {
        target: root.messageInfo
        ignoreUnknownSignals: true
        function onMessageChanged() {
            if (root.isImage && root.page && typeof root.page.contentAtEnd === "function"
                    && root.page.contentAtEnd() && root.page.timer)
                root.page.timer.restart();
        }
    }

    BorderImage {
        id: bubble
        source: Rules.bubbleSource(root.messageType, root.mode, root.fromUser)
        border { left: 20; top: 20; right: 20; bottom: 20 }
        width: Math.max(textView.width + 2 * textView.x, 50)
        height: Math.max(textView.height + 20, 40)

        TextEdit {
            id: textView
            x: 15
            y: 10
            width: Math.min(implicitWidth, root.contentMaxWidth - 2 * x)
            readOnly: true
            selectByMouse: true
            persistentSelection: true
            activeFocusOnPress: true
            textFormat: TextEdit.RichText
            wrapMode: TextEdit.Wrap
            color: root.fromUser ? "white" : "black"
            font.pixelSize: 14
            text: root.isImage ? root.display
                               : VF.addTagOnUrl(root.shown.text, root.fromUser) + (root.shown.cut ? VF.kCutMark : "")
            onLinkActivated: root.openLink(link)
            onLinkHovered: {
                if (typeof utility === "undefined")
                    return;
                if (link !== "")
                    utility.showPlainToolTip(link);
                else
                    utility.hideToolTip();
            }
            Keys.onPressed: {
                if (event.matches(StandardKey.Copy)) {
                    root.copyText();
                    event.accepted = true;
                }
            }

            MouseArea {
                id: pictureArea
                anchors.fill: parent
                enabled: root.isImage
                hoverEnabled: true
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
                onEntered: if (root.imageState === 2) hintTimer.restart()
                onExited: {
                    hintTimer.stop();
                    if (typeof utility !== "undefined")
                        utility.hideToolTip();
                }
                onClicked: if (mouse.button === Qt.RightButton && !root.waiting) pictureMenu.popup()
                onDoubleClicked: if (mouse.button === Qt.LeftButton) root.viewPicture()
            }
            MouseArea {
                anchors.fill: parent
                enabled: !root.isImage
                acceptedButtons: Qt.RightButton
                cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.IBeamCursor
                onClicked: textMenu.popup()
            }
        }

        Timer {
            id: hintTimer
            interval: 300
            onTriggered: if (typeof utility !== "undefined") utility.showPlainToolTip("双击查看图片")
        }

        BusyIndicator {
            id: busy
            anchors.centerIn: textView
            width: 32
            height: 32
            running: root.waiting
            visible: running
        }

        Image {
            id: enlargeButton
            anchors.right: textView.right
            anchors.bottom: textView.bottom
            width: 15
            height: 15
            visible: root.scaled
            source: "qrc:/resources/images/cln_enlarge.png"
            opacity: enlargeArea.containsMouse ? 1 : 0.6
            MouseArea {
                id: enlargeArea
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onEntered: if (typeof utility !== "undefined") utility.showPlainToolTip("单击查看图片")
                onExited: if (typeof utility !== "undefined") utility.hideToolTip()
                onClicked: root.viewPicture()
            }
        }
    }

    Image {
        id: refreshButton
        anchors.verticalCenter: bubble.verticalCenter
        x: root.fromOthers ? bubble.width + 6 : -width - 6
        width: 16
        height: 16
        visible: root.showRefresh
        source: "qrc:/resources/images/cln_refresh.png"
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onEntered: if (typeof utility !== "undefined") utility.showPlainToolTip("刷新")
            onExited: if (typeof utility !== "undefined") utility.hideToolTip()
            onClicked: root.reloadPicture()
        }
    }

    // Menus and the dialog, kept out of the layout.
    Item {
        width: 0
        height: 0
        VMenu {
            id: textMenu
            VMenuItem {
                text: "复制"
                onTriggered: root.copyText()
            }
        }
        VMenu {
            id: pictureMenu
            VMenuItem {
                text: "查看图片"
                onTriggered: root.viewPicture()
            }
            VMenuItem {
                text: "图片另存为"
                onTriggered: root.savePictureAs()
            }
            VMenuItem {
                text: "复制图片"
                onTriggered: root.copyPicture()
            }
        }
        Component {
            id: saveComponent
            VFileSaveDialog {
                title: "另存为"
                onAccepted: {
                    root.savePictureTo(VF.decodeLocalFile(fileUrl));
                    destroy();
                }
                onRejected: destroy()
            }
        }
    }
}
