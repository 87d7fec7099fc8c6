import QtQuick 2.15

// A project room: members in the right bar, filled only by the project's
// change signals; a double click opens a chat.
FrmChatRoom {
    id: projectPage
    property alias memberPanel: memberPanel
    rightBarWidth: 180
    onMPeerIdChanged: mRoom = mPeerId.length > 0 && mService ? mService.getChatRoom(mPeerId, mPeerType) : null
    Component.onCompleted: rightBar.width = 180

    VMemberPanel {
        id: memberPanel
        parent: projectPage.rightBar
        anchors.fill: parent
        visible: !projectPage.desktopSharing.visible
        source: projectPage.mRoom ? projectPage.mRoom.peerToProject : null
        loadOnChange: false
        withInformal: true
        checkBlacklist: false
        mService: projectPage.mService
    }
}
