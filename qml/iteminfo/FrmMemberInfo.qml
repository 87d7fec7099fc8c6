import QtQuick 2.15

// A group member's information: the person's window, kept by the window
// manager per member and group.
FrmFriendInfo {
    id: window
    // The group the member was opened from.
    property var mPeerObject: null
    readonly property var mMember: mPeerObject && mPeerId.length > 0 ? mPeerObject.getMemberById(mPeerId) : null

    windowTitle: (mMember && mMember.remarkName.length > 0 ? mMember.remarkName : (mPeer ? mPeer.name : ""))
                 + " 的信息"
    // The window manager hands over how its entry goes; the person's own window stays.
    mForget: function () {}
}
