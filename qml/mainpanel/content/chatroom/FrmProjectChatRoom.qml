import QtQuick 2.15

// A project room: the base page on the room of the project.
FrmChatRoom {
    onMPeerIdChanged: mRoom = mPeerId.length > 0 && mService ? mService.getChatRoom(mPeerId, mPeerType) : null
}
