import QtQuick 2.15
import "../../../MainApp.js" as APP
import "VContactRules.js" as Rules

// The friends tab: friends first, the blacklist last.
FrmPeerGroupList {
    id: tab
    property var mRoot: APP.mMainApp
    mKind: Rules.FRIEND

    function refresh() {
        if (!mService)
            return;
        mService.refreshFriendList();
        mService.refreshBlackContactList();
    }

    function _removeFriend(id, index, isActive) {
        removePeer(Rules.FRIEND, id, index);
        if (mService)
            mService.deleteFriend(id, isActive);
    }

    Component.onCompleted: {
        if (mService) {
            mService.getFriendList();
            mService.getBlackContactList();
        }
    }

    Connections {
        target: tab.mService
        ignoreUnknownSignals: true
        function onGetFriendListSuccess(data) { tab.showList(data); }
        function onGetBlackContactsSuccess(data) { tab.showList(data); }
        function onFriendRemoved(id) { tab._removeFriend(id, -1, false); }
    }
    Connections {
        target: tab.mRoot
        ignoreUnknownSignals: true
        function onRemoveFriend(id, index, isActive) { tab._removeFriend(id, index, isActive); }
        function onRemoveBlackContact(id, index) { tab.removePeer(Rules.BLACK, id, index); }
    }
}
