import QtQuick 2.15

FrmCustomChatRoom {
    mGroup: mRoom ? mRoom.peerToProjectGroup : null
}
