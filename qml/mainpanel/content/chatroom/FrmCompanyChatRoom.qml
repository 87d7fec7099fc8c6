import QtQuick 2.15

// A company room: its people in the right bar; a double click opens a chat.
FrmChatRoom {
    id: companyPage
    property alias memberPanel: memberPanel
    rightBarWidth: 180
    onMPeerIdChanged: mRoom = mPeerId.length > 0 && mService ? mService.getChatRoom(mPeerId, mPeerType) : null
    Component.onCompleted: rightBar.width = 180

    VMemberPanel {
        id: memberPanel
        parent: companyPage.rightBar
        anchors.fill: parent
        visible: !companyPage.desktopSharing.visible
        source: companyPage.mRoom ? companyPage.mRoom.peerToCompany : null
        department: true
        checkBlacklist: false
        mService: companyPage.mService
    }
}
