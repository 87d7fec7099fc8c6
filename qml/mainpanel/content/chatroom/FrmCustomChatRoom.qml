import QtQuick 2.15

// Group and project-group rooms: members in the right bar, replaced by the
// transfer list while a transfer runs.
FrmChatRoom {
    id: customPage
    property var mGroup: null
    readonly property bool mShowMember: transferList.count === 0
    property alias memberPanel: memberPanel
    property alias transferList: transferList
    dropEnabled: true

    onMPeerIdChanged: mRoom = mPeerId.length > 0 && mService ? mService.getChatRoom(mPeerId, mPeerType) : null
    onAddTransTask: transferList.addSend(messageInfo)
    onRecvTransTask: transferList.addRecv(messageInfo)
    rightBarWidth: 180
    Component.onCompleted: rightBar.width = 180
    nickName.text: mGroup ? mGroup.showName : ""

    VMemberPanel {
        id: memberPanel
        parent: customPage.rightBar
        anchors.fill: parent
        visible: customPage.mShowMember && !customPage.desktopSharing.visible
        source: customPage.mGroup
        mService: customPage.mService
        onMemberMenu: {
            peerMenu.mPeerInfo = member && member.peer !== undefined ? member.peer : member;
            if (peerMenu.mPeerInfo)
                peerMenu.popup();
        }
    }
    VPeerInfoMenu {
        id: peerMenu
        mService: customPage.mService
        mUser: customPage.mUser
        mPeerType: customPage.mPeerType
        mPeerCatalog: customPage.mGroup
    }
    VTransferList {
        id: transferList
        parent: customPage.rightBar
        anchors.fill: parent
        visible: count > 0
        page: customPage
    }
}
