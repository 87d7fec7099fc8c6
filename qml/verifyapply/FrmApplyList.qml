import QtQuick 2.15
import "../utility"
import "../rs/VConstant.js" as VC
import "../rs/VFunction.js" as VF
import "../MainApp.js" as APP
import "VApplyRules.js" as Rules

// The friend requests (mKind 1) or the project requests (mKind 3) of the
// request window. The friend list keeps its rows and adds only new requests
// (on top after the first load); the project list is filled anew each time.
Item {
    id: page
    property var mService: KOBUService
    property int mKind: Rules.FRIEND
    readonly property bool isProject: mKind === Rules.PROJECT
    property bool loaded: false
    // Told whether a project list had unread rows.
    signal projectAppliesShown(bool hasUnread)
    property alias applies: applies
    property alias listView: list
    // Request id -> sender, and -> project for project requests.
    property var _peers: ({})
    property var _projects: ({})

    function offline() {
        APP.showWarning(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
    }

    function load() {
        if (!mService)
            return;
        var asked = isProject ? mService.getProjectApplies() : mService.getFriendApplies();
        if (!asked)
            offline();
    }

    function peerAt(i) {
        var peer = _peers[applies.get(i).applyId];
        return peer ? peer : null;
    }
    function projectAt(i) {
        var project = _projects[applies.get(i).applyId];
        return project ? project : null;
    }
    function indexOf(applyId) {
        for (var i = 0; i < applies.count; ++i) {
            if (applies.get(i).applyId === applyId)
                return i;
        }
        return -1;
    }

    function _entry(row) {
        return { "applyId": String(row.Id), "applyType": Number(row.ApplyType),
                 "date": mService.convertWebDate(row.CreateDate === undefined
                                                 ? "" : String(row.CreateDate)),
                 "applyState": Number(row.State) || 0,
                 "message": row.Message === undefined || row.Message === null
                            ? "" : String(row.Message),
                 "params": row.Params === undefined || row.Params === null
                           ? "" : String(row.Params) };
    }

    function _copy(map) {
        var out = {};
        for (var key in map)
            out[key] = map[key];
        return out;
    }

    function showFriendApplies(rows) {
        var first = !loaded;
        if (first)
            applies.clear();
        var peers = first ? {} : _copy(_peers);
        var added = [];
        var unread = 0;
        for (var i = 0; i < rows.length; ++i) {
            var row = rows[i];
            var peer = Rules.senderOf(mService, row);
            if (!peer)
                continue;
            var id = String(row.Id);
            var listed = peers[id] !== undefined;
            if (Rules.isUnread(row)) {
                ++unread;
                if (!listed)
                    mService.modifyVerifyApply(id, 1);
            }
            if (listed)
                continue;
            peers[id] = peer;
            added.push(_entry(row));
        }
        // The maps first: rows read them when they are made.
        _peers = peers;
        for (var k = 0; k < added.length; ++k) {
            if (first)
                applies.append(added[k]);
            else
                applies.insert(k, added[k]);
        }
        loaded = true;
        mService.clickedFriendApply(unread);
    }

    function showProjectApplies(rows) {
        applies.clear();
        var peers = {};
        var projects = {};
        var added = [];
        var unread = 0;
        for (var i = 0; i < rows.length; ++i) {
            var row = rows[i];
            var peer = Rules.senderOf(mService, row);
            if (!peer)
                continue;
            var project = Rules.projectOf(mService, row);
            if (!project)
                continue;
            var entry = _entry(row);
            peers[entry.applyId] = peer;
            projects[entry.applyId] = project;
            added.push(entry);
            if (Rules.isUnread(row)) {
                ++unread;
                mService.modifyVerifyApply(entry.applyId, 1);
            }
        }
        _peers = peers;
        _projects = projects;
        for (var k = 0; k < added.length; ++k)
            applies.append(added[k]);
        loaded = true;
        projectAppliesShown(unread > 0);
        mService.clickedProjectApply(unread);
    }

    function accept(i) {
        var e = applies.get(i);
        if (mService.acceptApply(e.applyType, e.applyId, peerAt(i), projectAt(i)))
            applies.setProperty(i, "applyState", 1);
        else
            offline();
    }

    function reject(i) {
        var e = applies.get(i);
        if (mService.rejectApply(e.applyType, e.applyId))
            applies.setProperty(i, "applyState", 2);
        else
            offline();
    }

    function open(i) {
        if (isProject) {
            var project = projectAt(i);
            if (project)
                APP.showPeerInfo(project, VC.TAB_PROJECT_INFO);
        } else {
            var peer = peerAt(i);
            if (peer)
                APP.showPeerInfo(peer);
        }
    }

    Connections {
        target: page.mService
        ignoreUnknownSignals: true
        function onGetFriendAppliesSuccess(data) {
            if (!page.isProject)
                page.showFriendApplies(Rules.rowsOf(VF.textOf(data)));
        }
        function onGetProjectAppliesSuccess(data) {
            if (page.isProject)
                page.showProjectApplies(Rules.rowsOf(VF.textOf(data)));
        }
    }

    ListModel {
        id: applies
    }

    VScrollList {
        id: list
        anchors.fill: parent
        anchors.topMargin: 5
        enableHighlight: false
        model: applies
        delegate: VApplyRow {
            width: list.width
            // Read through the maps, which are replaced whole on every load.
            peer: page._peers[model.applyId] || null
            project: page._projects[model.applyId] || null
            applyId: model.applyId
            applyType: model.applyType
            date: model.date
            applyState: model.applyState
            message: model.message
            params: model.params
            onAccepted: page.accept(index)
            onRejected: page.reject(index)
            onOpened: page.open(index)
        }
    }

    Component.onCompleted: load()
}
