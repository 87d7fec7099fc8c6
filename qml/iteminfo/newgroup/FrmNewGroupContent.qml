import QtQuick 2.15
import "../../utility"
import "../../rs/VConstant.js" as VC
import "../../MainApp.js" as APP

// Body of the member selection window: the contact panel at the left, the
// chosen members at the right, the buttons below.
FocusScope {
    id: content
    property var mService: null
    property var mUser: null
    property var mGroup: null
    property bool mCanSelectGroupOnClick: false
    readonly property bool canConfirm: members.count > 1
    property alias searchPeer: searchPeer
    property alias members: members
    property alias confirmButton: confirmButton
    property alias cancelButton: cancelButton
    signal finished()

    // Sends the chosen list; the window closes whatever the answer.
    function confirm() {
        if (!canConfirm)
            return false;
        var text = members.confirmText();
        var sent = mGroup ? mService.adjustMembers(mGroup, text) : mService.createGroup(text);
        if (!sent)
            APP.showWarning(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
        finished();
        return true;
    }

    Keys.onReturnPressed: confirm()
    Keys.onEnterPressed: confirm()
    Keys.onEscapePressed: finished()

    FrmSearchPeer {
        id: searchPeer
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.top: parent.top
        anchors.bottom: buttons.top
        anchors.bottomMargin: 12
        width: 300
        mService: content.mService
        mUser: content.mUser
        mCanSelectGroupOnClick: content.mCanSelectGroupOnClick
        onDetailLeftClick: members.add(peer)
        Keys.onReturnPressed: content.confirm()
        Keys.onEnterPressed: content.confirm()
        Keys.onEscapePressed: content.finished()
    }

    FrmGroupMembers {
        id: members
        anchors.left: searchPeer.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.top: parent.top
        anchors.bottom: buttons.top
        anchors.bottomMargin: 12
        mService: content.mService
        mUser: content.mUser
        mGroup: content.mGroup
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        height: 28
        spacing: 10
        VButton {
            id: confirmButton
            text: "确认"
            enabled: content.canConfirm
            onClicked: content.confirm()
        }
        VButton {
            id: cancelButton
            text: "取消"
            onClicked: content.finished()
        }
    }
}
