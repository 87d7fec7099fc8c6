import QtQuick 2.15
import "../../../MainApp.js" as APP
import "VContactRules.js" as Rules

// The group chats tab.
FrmPeerGroupList {
    id: tab
    property var mRoot: APP.mMainApp
    mKind: Rules.GROUP

    function refresh() {
        if (mService)
            mService.refreshGroupList();
    }

    // The group's management window goes first.
    function _deleteGroup(id, index, isActive) {
        APP.closeManageGroupById(id);
        removePeer(Rules.GROUP, id, index);
        if (mService)
            mService.deleteGroup(id, isActive);
    }

    Component.onCompleted: {
        if (mService)
            mService.getGroupList();
    }

    Connections {
        target: tab.mService
        ignoreUnknownSignals: true
        function onGetGroupListSuccess(data) { tab.showList(data); }
        function onCreateGroupSuccess(info, index) {
            if (info)
                tab.insertPeer(Rules.GROUP, info.id, index);
        }
        function onGroupDeleted(id) { tab._deleteGroup(id, -1, false); }
        function onGroupKicked(id) { tab._deleteGroup(id, -1, false); }
    }
    Connections {
        target: tab.mRoot
        ignoreUnknownSignals: true
        function onDeleteGroup(id, index, isActive) { tab._deleteGroup(id, index, isActive); }
        // The root window manager also tells the facade.
        function onQuitGroup(peer, index) {
            if (peer)
                tab.removePeer(Rules.GROUP, peer.id, index);
        }
    }
}
