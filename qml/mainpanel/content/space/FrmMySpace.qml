import QtQuick 2.15
import QtQuick.Controls 1.4
import VPeerInfo 1.0
import "../../../MainApp.js" as APP

// The spaces the user manages; a double click or "进入空间" opens the
// space's administration page.
Item {
    id: page
    property var mService: KOBUService
    property var mUser: KOBUUser
    readonly property bool online: mUser ? mUser.isOnline : false
    property alias list: list
    property alias menu: menu
    property alias enterItem: enterItem
    property var menuSpace: null

    function enter(space) {
        if (space)
            APP.openSpaceAdminUrl(space.id);
    }

    function openMenu(space) {
        menuSpace = space;
        menu.popup();
    }

    Connections {
        target: page.mService
        ignoreUnknownSignals: true
        function onGetSpacesSuccess(data) {
            list.showList(data);
            page.mService.refreshDataEnd(VPeerInfo.Space);
        }
    }

    VSpaceList {
        id: list
        anchors.fill: parent
        mService: page.mService
        lookUp: function (id) { return page.mService.getSpaceInfo(id, false); }
        onSpaceRightClicked: page.openMenu(space)
        onSpaceDoubleClicked: page.enter(space)
    }

    Menu {
        id: menu
        MenuItem {
            id: enterItem
            text: "进入空间"
            enabled: page.online
            onTriggered: page.enter(page.menuSpace)
        }
    }

    Component.onCompleted: if (mService) mService.getSpaceList()
}
