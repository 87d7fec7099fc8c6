import QtQuick 2.15
import "../../../utility"
import "../../../rs/VConstant.js" as VC

// The files a page sends and receives: a row per transfer, gone when the
// facade reports its end for this page's room.
Rectangle {
    id: transfers
    property var page: null
    property var mService: page ? page.mService : null
    readonly property int count: transferModel.count
    property alias transferModel: transferModel

    color: "white"

    // Operations: 0 sending a file, 1 receiving a file.
    function addSend(info) {
        transferModel.append({ "operation": 0, "messageInfo": info, "isSend": true });
        if (page)
            page.sendFile(info);
    }
    function addRecv(info) {
        transferModel.append({ "operation": 1, "messageInfo": info, "isSend": false });
    }
    // A shared cloud file downloading into the cloud cache.
    function addCloud(info, file) {
        transferModel.append({ "operation": 2, "messageInfo": info, "isSend": false, "cloudfile": file });
    }
    function removeCloud(file) {
        for (var i = 0; i < transferModel.count; ++i) {
            if (transferModel.get(i).cloudfile === file) {
                transferModel.remove(i);
                return;
            }
        }
    }
    function cancelCloud(file) {
        if (file && typeof VCLOUDSYS !== "undefined")
            VCLOUDSYS.cancelDownload(file.id);
        removeCloud(file);
    }
    function cloudName(info) {
        try {
            var data = JSON.parse(info.message).Data || {};
            var module = typeof data.ModuleInfo === "string" ? JSON.parse(data.ModuleInfo) : (data.ModuleInfo || {});
            return module.FileName || "";
        } catch (e) {
            return "";
        }
    }
    function _indexOf(messageId, operation) {
        for (var i = 0; messageId && i < transferModel.count; ++i) {
            var row = transferModel.get(i);
            if (row.messageInfo && row.messageInfo.messageId === messageId
                    && (operation < 0 || row.operation === operation))
                return i;
        }
        return -1;
    }
    function _ours(roomId) {
        return page && page.mRoom && roomId === page.mRoom.id;
    }
    // Drops the rows (and their message objects) of files that no longer send.
    function cleanUnUseMsgInfo() {
        for (var i = transferModel.count - 1; i >= 0; --i) {
            var row = transferModel.get(i);
            if (row.operation === 0 && row.messageInfo && !row.messageInfo.isSendingFile)
                _drop(i);
        }
    }
    // Cancels one row: a cloud download stops; a file still uploading cannot be stopped.
    function onCancel(index) {
        if (index < 0 || index >= transferModel.count)
            return false;
        var row = transferModel.get(index);
        if (row.operation === 2) {
            cancelCloud(row.cloudfile);
            return true;
        }
        if (row.operation === 0 && row.messageInfo && row.messageInfo.isSendingFile)
            return false;
        _drop(index);
        return true;
    }
    function _drop(index) {
        var row = transferModel.get(index);
        var info = row.operation === 0 ? row.messageInfo : null;
        transferModel.remove(index);
        if (info && mService)
            mService.deleteMsgInfo(info);
    }
    function hasSendingFile() {
        for (var i = 0; i < transferModel.count; ++i) {
            var row = transferModel.get(i);
            if (row.isSend && row.messageInfo && row.messageInfo.isSendingFile)
                return true;
        }
        return false;
    }

    Connections {
        target: transfers.mService
        ignoreUnknownSignals: true
        function onSendFileSuccess(roomId, messageId) {
            if (!transfers._ours(roomId))
                return;
            var at = transfers._indexOf(messageId, 0);
            if (at < 0)
                return;
            var info = transferModel.get(at).messageInfo;
            info.isSendingFile = false;
            transfers.page.sendFileSuccess(info);
            transferModel.remove(at);
        }
        // A message that came before its room had an id carries none: the
        // row is found by its message alone.
        function onRecvFileSuccess(roomId, messageId) {
            var at = transfers._indexOf(messageId, 1);
            if (at >= 0)
                transferModel.remove(at);
        }
        function onRecvFileError(roomId, messageId) {
            var at = transfers._indexOf(messageId, 1);
            if (at >= 0)
                transferModel.remove(at);
        }
        function onSendMessageError(code, error, data, roomId, msgId) {
            var at = transfers._indexOf(msgId, 0);
            if (at < 0)
                return;
            transferModel.get(at).messageInfo.isSendingFile = false;
            transferModel.remove(at);
        }
    }

    ListView {
        anchors.fill: parent
        clip: true
        model: ListModel { id: transferModel }
        delegate: Item {
            id: transferRow
            readonly property var file: model.cloudfile !== undefined ? model.cloudfile : null
            width: ListView.view.width
            height: 44
            Connections {
                target: transferRow.file
                ignoreUnknownSignals: true
                function onDownloadFinished(absPath, needOpen) { transfers.removeCloud(transferRow.file); }
                function onDownloadError(code, error) { transfers.removeCloud(transferRow.file); }
            }
            Image {
                id: icon
                x: 6
                anchors.verticalCenter: parent.verticalCenter
                width: 24
                height: 24
                source: messageInfo ? "image://iconProvider/" + messageInfo.origMessage : ""
            }
            Text {
                anchors.left: icon.right
                anchors.leftMargin: 6
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.topMargin: 6
                elide: Text.ElideMiddle
                textFormat: Text.PlainText
                font.pointSize: VC.FontPointSize_9
                text: !messageInfo ? "" : (operation === 2 ? transfers.cloudName(messageInfo)
                                                              : messageInfo.origMessage)
            }
            Text {
                anchors.right: parent.right
                anchors.rightMargin: 6
                anchors.top: parent.top
                anchors.topMargin: 6
                visible: operation === 2
                text: "取消"
                color: VC.COLOR_THEME_TITLE
                MouseArea {
                    anchors.fill: parent
                    onClicked: transfers.cancelCloud(transferRow.file)
                }
            }
            Rectangle {
                anchors.left: stripe.left
                anchors.bottom: stripe.bottom
                visible: operation === 2
                height: stripe.height
                color: VC.COLOR_THEME_TITLE
                width: transferRow.file && transferRow.file.size > 0
                       ? stripe.width * Math.min(1, transferRow.file.haveDownloadedBytes / transferRow.file.size) : 0
                z: 1
            }
            Rectangle {
                id: stripe
                anchors.left: icon.right
                anchors.leftMargin: 6
                anchors.right: parent.right
                anchors.rightMargin: 6
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 8
                height: 4
                color: "#ddd"
                clip: true
                Rectangle {
                    visible: operation !== 2
                    width: parent.width / 3
                    height: parent.height
                    color: VC.COLOR_THEME_TITLE
                    NumberAnimation on x {
                        from: -stripe.width / 3
                        to: stripe.width
                        duration: 3000
                        loops: Animation.Infinite
                    }
                }
            }
        }
    }
}
