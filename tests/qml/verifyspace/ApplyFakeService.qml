import QtQuick 2.15

// Stands in for the facade in the request window tests: the request lists,
// the look-ups over fixed peers and projects, and a record of the calls.
QtObject {
    property var calls: []
    property bool online: true
    property bool sendResult: true
    property var peers: ({})
    property var projects: ({})
    property var blackIds: []
    signal getFriendAppliesSuccess(var data)
    signal getProjectAppliesSuccess(var data)

    function record(name, args) {
        var list = calls.slice();
        list.push(name + " " + Array.prototype.slice.call(args).map(function (a) {
            if (a === null)
                return "null";
            return typeof a === "object" ? a.id : String(a);
        }).join(" "));
        calls = list;
    }
    function named(name) {
        return calls.filter(function (c) { return c.split(" ")[0] === name; });
    }
    function reset() {
        calls = [];
        online = true;
        sendResult = true;
        blackIds = [];
    }

    function getFriendApplies() { record("getFriendApplies", arguments); return online; }
    function getProjectApplies() { record("getProjectApplies", arguments); return online; }
    function getPeerInfo(row, field) {
        var p = peers[row[field]];
        return p === undefined ? null : p;
    }
    function getProjectInfo(id, autoCreate) {
        var p = projects[id];
        return p === undefined ? null : p;
    }
    function isBlackContact(id) { return blackIds.indexOf(id) >= 0; }
    function convertWebDate(text) { return text.length > 0 ? "D" + text : ""; }
    function modifyVerifyApply(id, isRead) { record("modifyVerifyApply", arguments); return true; }
    function acceptApply(type, id, peer, group) { record("acceptApply", arguments); return online; }
    function rejectApply(type, id) { record("rejectApply", arguments); return online; }
    function clickedFriendApply(count) { record("clickedFriendApply", arguments); }
    function clickedProjectApply(count) { record("clickedProjectApply", arguments); }
    function sendApply(peer, text, remark) { record("sendApply", arguments); return sendResult; }
}
