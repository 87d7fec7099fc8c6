import QtQuick 2.15

// Stands in for the root window manager: records what the pages ask of it.
QtObject {
    property var calls: []
    function record(name, args) {
        var list = calls.slice();
        list.push(name + " " + Array.prototype.slice.call(args).map(function (a) {
            if (a === null || a === undefined)
                return String(a);
            return typeof a === "object" ? a.id : String(a);
        }).join(" "));
        calls = list;
    }
    function showWarning(title, text) { record("showWarning", arguments); }
    function showPeerInfo(peer, tab) { record("showPeerInfo", arguments); }
    function closeApplyMain() { record("closeApplyMain", arguments); }
    function closeNewApply(peer) { record("closeNewApply", arguments); }
    function openSpaceAdminUrl(id, conditions) { record("openSpaceAdminUrl", arguments); }
    function openSpaceWebSiteUrl(type, id) { record("openSpaceWebSiteUrl", arguments); }
    function showUserWindow() { record("showUserWindow", arguments); }
}
