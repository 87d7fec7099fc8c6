import QtQuick 2.15
import "../../../rs/VConstant.js" as VC
import "../../../MainApp.js" as APP
import "../../../utility"
import "VContactRules.js" as Rules

// A scroll list of contact groups (one model row per group) with the
// context menu. Lists replace the first group of their type or go on top;
// the blacklist is always the last group.
Item {
    id: page
    property var mService: KOBUService
    property var mUser: KOBUUser
    // Peer type of the page's own list, for the menu of an empty place.
    property int mKind: Rules.FRIEND
    property alias groups: groups
    property alias menu: menu
    property alias listView: list

    function groupTypes() {
        var types = [];
        for (var i = 0; i < groups.count; ++i)
            types.push(groups.get(i).peerType);
        return types;
    }

    function rowsAt(i) {
        try {
            return JSON.parse(groups.get(i).peerData).Rows;
        } catch (e) {
            return [];
        }
    }

    function peersAt(i) {
        return Rules.peersOf(mService, groups.get(i).peerType, rowsAt(i));
    }

    function groupIndexOf(peerType) {
        for (var i = 0; i < groups.count; ++i) {
            if (groups.get(i).peerType === peerType)
                return i;
        }
        return -1;
    }

    // A list arrived from the facade (JSON text with "PeerType" and "Rows").
    function showList(data) {
        var json = Rules.parseList(data);
        if (!json)
            return;
        var type = json.PeerType;
        var entry = { "peerType": type, "title": Rules.groupTitle(type),
                      "peerData": JSON.stringify({ "Rows": json.Rows }) };
        var place = Rules.placeOf(groupTypes(), type);
        if (place.replace)
            groups.set(place.index, entry);
        else
            groups.insert(place.index, entry);
        list.listView.positionViewAtBeginning();
        if (mService)
            mService.refreshDataEnd(type);
    }

    function _setRows(i, rows) {
        groups.setProperty(i, "peerData", JSON.stringify({ "Rows": rows }));
    }

    // Removes the peer (by its row index, or by id for -1); true when a row went.
    function removePeer(peerType, id, index) {
        var i = groupIndexOf(peerType);
        if (i < 0)
            return false;
        var peers = peersAt(i);
        var at = Rules.rowToRemove(peers, id, index);
        if (at < 0)
            return false;
        var gone = peers[at].id;
        var key = Rules.rowKey(peerType);
        _setRows(i, rowsAt(i).filter(function (row) { return String(row[key]) !== gone; }));
        return true;
    }

    // Adds a new peer's row at index (the end when out of range).
    function insertPeer(peerType, id, index) {
        if (!id)
            return;
        var row = {};
        row[Rules.rowKey(peerType)] = id;
        var i = groupIndexOf(peerType);
        if (i < 0) {
            groups.insert(Rules.placeOf(groupTypes(), peerType).index,
                          { "peerType": peerType, "title": Rules.groupTitle(peerType),
                            "peerData": JSON.stringify({ "Rows": [row] }) });
            return;
        }
        var key = Rules.rowKey(peerType);
        var rows = rowsAt(i).filter(function (r) { return String(r[key]) !== String(id); });
        if (index < 0 || index > rows.length)
            index = rows.length;
        rows.splice(index, 0, row);
        _setRows(i, rows);
    }

    function openPeer(peer) {
        if (!peer)
            return;
        if (mUser && peer.id === mUser.id) {
            APP.showInformation("", "不能跟自己聊天");
            return;
        }
        if (peer.peerType === Rules.COMPANY)
            APP.showCompanyInfo(peer);
        else
            APP.addChatRoom(peer.id, peer.peerType);
    }

    VPeerInfoMenu {
        id: menu
        mService: page.mService
        mUser: page.mUser
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: {
            if (page.mKind !== Rules.COMPANY)
                menu.openFor(page.mKind, null, -1);
        }
    }

    ListModel {
        id: groups
    }

    VScrollList {
        id: list
        anchors.fill: parent
        enableHighlight: false
        model: groups
        delegate: VPeerInfoList {
            width: list.width
            peerType: model.peerType
            title: model.title
            peers: Rules.peersOf(page.mService, model.peerType,
                                 JSON.parse(model.peerData).Rows)
            onPeerDoubleClicked: page.openPeer(peer)
            onPeerRightClicked: menu.openFor(peerType, peer, index)
        }
    }
}
