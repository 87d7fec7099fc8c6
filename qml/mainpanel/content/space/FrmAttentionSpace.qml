import QtQuick 2.15
import QtQuick.Controls 1.4
import VPeerInfo 1.0
import "../../../rs/VConstant.js" as VC
import "../../../MainApp.js" as APP

// The spaces the user follows; designer spaces can be browsed, and following
// can be ended (the row goes at once, before the server answers).
Item {
    id: page
    property var mService: KOBUService
    property var mUser: KOBUUser
    readonly property bool online: mUser ? mUser.isOnline : false
    property alias list: list
    property alias menu: menu
    property alias browseItem: browseItem
    property alias unfollowItem: unfollowItem
    property var menuSpace: null
    property int menuIndex: -1

    function browse(space) {
        if (space)
            APP.openSpaceWebSiteUrl(space.spaceType, space.id);
    }

    function unfollow(space, index) {
        if (!space)
            return;
        if (!mService.removeSpaceAttention(space.spaceType, space.id)) {
            APP.showWarning(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
            return;
        }
        // A refusal brings the facade's list, and with it the row, back.
        list.removeAt(index);
    }

    function openMenu(space, index) {
        menuSpace = space;
        menuIndex = index;
        menu.popup();
    }

    Connections {
        target: page.mService
        ignoreUnknownSignals: true
        function onGetAttentionSpacesSuccess(data) {
            list.showList(data);
            page.mService.refreshDataEnd(VPeerInfo.AttentionSpace);
        }
    }

    VSpaceList {
        id: list
        anchors.fill: parent
        mService: page.mService
        showToolTip: true
        lookUp: function (id) { return page.mService.getAttentionSpaceInfo(id, false); }
        onSpaceRightClicked: page.openMenu(space, index)
        onSpaceDoubleClicked: page.browse(space)
    }

    Menu {
        id: menu
        MenuItem {
            id: browseItem
            text: "浏览空间"
            visible: page.menuSpace !== null && page.menuSpace.spaceType === VC.SPACETYPE_DESIGNER
            enabled: page.online
            onTriggered: page.browse(page.menuSpace)
        }
        MenuItem {
            id: unfollowItem
            text: "取消关注"
            enabled: page.online
            onTriggered: page.unfollow(page.menuSpace, page.menuIndex)
        }
    }

    Component.onCompleted: if (mService) mService.getAttentionSpaceList()
}
