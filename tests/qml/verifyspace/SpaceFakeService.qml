import QtQuick 2.15

// Stands in for the facade in the space page tests: the two space lists,
// the look-ups over fixed spaces and a record of the calls.
QtObject {
    property var calls: []
    property bool online: true
    property var spaces: ({})
    signal getSpacesSuccess(var data)
    signal getAttentionSpacesSuccess(var data)

    function record(name, args) {
        var list = calls.slice();
        list.push(name + " " + Array.prototype.slice.call(args).map(String).join(" "));
        calls = list;
    }
    function named(name) {
        return calls.filter(function (c) { return c.split(" ")[0] === name; });
    }
    function _find(id) {
        var s = spaces[id];
        return s === undefined ? null : s;
    }
    function getSpaceList() { record("getSpaceList", arguments); }
    function getAttentionSpaceList() { record("getAttentionSpaceList", arguments); }
    function refreshSpacesList() { record("refreshSpacesList", arguments); }
    function refreshAttentionSpacesList() { record("refreshAttentionSpacesList", arguments); }
    function getSpaceInfo(id, autoCreate) { return _find(id); }
    function getAttentionSpaceInfo(id, autoCreate) { return _find(id); }
    function refreshDataEnd(type) { record("refreshDataEnd", arguments); }
    function removeSpaceAttention(type, id) {
        record("removeSpaceAttention", arguments);
        return online;
    }
}
