import QtQuick 2.15

// A department room: its employees in the right bar, replaced by the
// transfer list while a transfer runs.
FrmChatRoom {
    id: departmentPage
    property var mDepartment: mRoom ? mRoom.peerToDepartment : null
    readonly property bool mShowEmployee: transferList.count === 0
    property alias memberPanel: memberPanel
    property alias transferList: transferList
    dropEnabled: true

    onMPeerIdChanged: mRoom = mPeerId.length > 0 && mService ? mService.getChatRoom(mPeerId, mPeerType) : null
    onAddTransTask: transferList.addSend(messageInfo)
    onRecvTransTask: transferList.addRecv(messageInfo)
    rightBarWidth: 180
    Component.onCompleted: rightBar.width = 180
    nickName.text: mDepartment ? mDepartment.name : ""

    VMemberPanel {
        id: memberPanel
        parent: departmentPage.rightBar
        anchors.fill: parent
        visible: departmentPage.mShowEmployee && !departmentPage.desktopSharing.visible
        source: departmentPage.mDepartment
        department: true
        mService: departmentPage.mService
        onMemberMenu: {
            peerMenu.mPeerInfo = member && member.peer !== undefined ? member.peer : member;
            if (peerMenu.mPeerInfo)
                peerMenu.popup();
        }
    }
    VPeerInfoMenu {
        id: peerMenu
        mService: departmentPage.mService
        mUser: departmentPage.mUser
        mPeerType: departmentPage.mPeerType
        mPeerCatalog: departmentPage.mDepartment
    }
    VTransferList {
        id: transferList
        parent: departmentPage.rightBar
        anchors.fill: parent
        visible: count > 0
        page: departmentPage
    }
}
