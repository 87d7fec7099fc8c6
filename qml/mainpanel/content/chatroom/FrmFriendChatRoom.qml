import QtQuick 2.15
import "../../../MainApp.js" as APP

// A one-to-one room: the base page with its transfers in the file-progress
// area and the remote button unless the peer is the official account.
FrmChatRoom {
    id: friendPage
    property alias transferList: transferList
    dropEnabled: true

    function _peerIdSet() {
        mRoom = mPeerId.length > 0 && mService ? mService.getChatRoom(mPeerId, mPeerType) : null;
        rectMstsc.visible = mPeerId.length > 0 && mService !== null && !mService.isDovrelTeam(mPeerId);
    }
    onMPeerIdChanged: _peerIdSet()
    onAddTransTask: transferList.addSend(messageInfo)
    onRecvTransTask: transferList.addRecv(messageInfo)
    function beginDownloadFile(msgInfo, file) { transferList.addCloud(msgInfo, file); }

    function getModelCount() { return transferList.count; }
    function hasSendingFile() { return transferList.hasSendingFile(); }
    function cleanUnUseMsgInfo() { transferList.cleanUnUseMsgInfo(); }
    function onCancel(index) { return transferList.onCancel(index); }

    VTransferList {
        id: transferList
        parent: friendPage.fileProcess
        anchors.fill: parent
        page: friendPage
        onCountChanged: friendPage.fileProcess.width = count > 0 ? 180 : 0
    }

    Connections {
        target: friendPage.mService
        ignoreUnknownSignals: true
        function onShakeWindow(fromId) {
            if (fromId === friendPage.mPeerId)
                APP.shakeChatMainWindow();
        }
        function onFriendInputNotify(fromId) {
            if (fromId === friendPage.mPeerId)
                console.log("正在输入消息");
        }
    }
}
