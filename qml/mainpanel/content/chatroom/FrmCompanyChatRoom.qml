import QtQuick 2.15

// A company room: the base page on the room of the company.
FrmChatRoom {
    onMPeerIdChanged: mRoom = mPeerId.length > 0 && mService ? mService.getChatRoom(mPeerId, mPeerType) : null
}
