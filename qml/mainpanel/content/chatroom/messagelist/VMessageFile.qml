import QtQuick 2.15
import VFileDialog 1.0
import "../../../../MainApp.js" as APP
import "../../../../rs/VFunction.js" as VF
import "../../../../rs/VConstant.js" as VC
import "../../../../rs/VS.js" as VS
import "VMessageRules.js" as Rules

// A file message: a card with the file's icon, name, size and state, and its
// actions: open, folder / accept, forward / save as.
VMessagePerson {
    id: root
    readonly property bool fromUser: !fromOthers
    // The local path: the file sent, or where the received file was stored.
    readonly property string localPath: messageInfo ? messageInfo.message : ""
    readonly property string fileName: messageInfo ? Rules.fileNameOf(messageInfo.origMessage) : ""
    // Re-read after a receipt: bump to test the disk again.
    property int checkCount: 0
    readonly property bool exists: {
        checkCount;
        return localPath !== "" && service !== null && service.isFileExists(localPath);
    }
    readonly property bool openable: exists && (fromUser || (service !== null
                                                           && service.isReceivedFileOpenable(localPath)))
    readonly property string statusText: fromUser ? "发送文件成功" : (exists ? "接受文件成功" : "")
    readonly property var actions: exists ? ["打开", "打开文件夹", "转发"] : ["接受", "另存为"]
    property var openExternally: function (url) {
        return Qt.openUrlExternally(url);
    }
    property var saveDialog: null
    property alias iconImage: icon
    property alias statusLabel: statusLabel

    function warnOffline() {
        if (user && !user.isOnline) {
            APP.showWarning("操作失败", "您已处于离线状态,请检查网络连接");
            return true;
        }
        return false;
    }
    function openFile() {
        if (!exists) {
            APP.showWarning("打开文件失败", "本地文件不存在或已被删除");
            return false;
        }
        if (!openable) {
            APP.showWarning("打开文件失败", "文件不在接收文件的目录中");
            return false;
        }
        if (!openExternally(VF.encodeLocalFile(localPath)) && typeof utility !== "undefined")
            utility.openAs(localPath);
        return true;
    }
    function openFolder() {
        if (!openable)
            return false;
        return openExternally(VF.encodeLocalFile(service.getDirPath(localPath)));
    }
    // Starts a receipt; an empty saveAsPath keeps the file in the cache only.
    function accept(saveAsPath) {
        if (warnOffline() || !service || !service.prepareAcceptFile(messageInfo))
            return false;
        if (page && typeof page.recvFile === "function")
            page.recvFile(messageInfo);
        if (saveAsPath)
            service.acceptFile(messageInfo, saveAsPath);
        else
            service.acceptFile(messageInfo);
        return true;
    }
    function forward() {
        if (!exists) {
            APP.showWarning("转发失败", "本地文件不存在或已被删除");
            return null;
        }
        var window = VS.makeObject(VC.ClassName_FrmForwardInfo, null,
                                   { "mIsTransFile": true, "mLocalPath": localPath });
        if (window && page && typeof page.transferFile === "function")
            window.transFile.connect(page.transferFile);
        return window ? window : null;
    }
    function saveAs() {
        saveDialog = saveComponent.createObject(root, { "filename": fileName });
        saveDialog.open();
    }
    function trigger(action) {
        switch (action) {
        case "打开": return openFile();
        case "打开文件夹": return openFolder();
        case "接受": return accept("");
        case "转发": return forward();
        case "另存为": return saveAs();
        }
        return false;
    }

    Connections {
        target: root.messageInfo
        ignoreUnknownSignals: true
        function onMessageChanged() {
            root.checkCount += 1;
        }
    }
    Connections {
        target: root.service
        ignoreUnknownSignals: true
        function onRecvFileSuccess(roomId, messageId) {
            if (root.messageInfo && messageId === root.messageInfo.messageId)
                root.checkCount += 1;
        }
    }

    Rectangle {
        id: card
        width: VC.SHARE_MSG_RECT_WIDTH
        height: 90
        radius: 4
        color: "white"
        border.color: VC.SHARE_MSG_RECT_BORDER_COLOR
        border.width: VC.SHARE_MSG_RECT_BORDER_WIDTH

        Image {
            id: icon
            x: 10
            y: 10
            width: 40
            height: 40
            sourceSize: Qt.size(40, 40)
            source: root.exists ? "image://iconProvider/" + root.localPath : VF.iconKeyOfName(root.fileName)
            onStatusChanged: if (status === Image.Error) source = "qrc:/resources/images/cln_file.png"
        }
        Text {
            id: nameLabel
            anchors.left: icon.right
            anchors.leftMargin: 8
            anchors.right: parent.right
            anchors.rightMargin: 8
            y: 10
            text: root.fileName
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            font.pixelSize: 13
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                onEntered: if (typeof utility !== "undefined") utility.showPlainToolTip(root.fileName)
                onExited: if (typeof utility !== "undefined") utility.hideToolTip()
            }
        }
        Row {
            anchors.left: nameLabel.left
            y: 32
            spacing: 6
            Text {
                id: sizeLabel
                visible: root.localPath !== "" && root.exists
                text: visible ? "(" + VF.getShowFileSize(root.service.getFileSize(root.localPath)) + ")" : ""
                color: "#999999"
                font.pixelSize: 12
            }
            Text {
                id: statusLabel
                text: root.statusText
                color: "#999999"
                font.pixelSize: 12
            }
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 8
            spacing: 12
            Repeater {
                model: root.actions
                Text {
                    text: modelData
                    color: VC.SHARE_MSG_STRING_COLOR
                    font.pixelSize: 12
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.trigger(modelData)
                    }
                }
            }
        }
    }

    Item {
        width: 0
        height: 0
        Component {
            id: saveComponent
            VFileSaveDialog {
                title: "另存为"
                nameFilters: ["所有文件(*.*)"]
                onAccepted: {
                    root.accept(VF.decodeLocalFile(fileUrl));
                    destroy();
                }
                onRejected: destroy()
            }
        }
    }
}
