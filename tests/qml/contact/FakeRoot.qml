import QtQuick 2.15

// Stands in for the root window manager: its list signals and the calls
// the contact pages make.
QtObject {
    property var calls: []
    property var lastBox: null
    signal removeFriend(var id, var index, var isActive)
    signal removeBlackContact(var id, var index)
    signal deleteGroup(var id, var index, var isActive)
    signal quitGroup(var peer, var index)
    signal quitCompany(var peer, var index)

    function record(name, args) {
        var list = calls.slice();
        list.push(name + " " + Array.prototype.slice.call(args).map(function (a) {
            return a !== null && typeof a === "object" ? a.id : String(a);
        }).join(" "));
        calls = list;
    }
    function names() { return calls.map(function (c) { return c.split(" ")[0]; }); }
    function _box(name, args) {
        record(name, args);
        lastBox = Qt.createQmlObject("import QtQuick 2.15; QtObject { signal clicked(int arg) }",
                                     this);
        return lastBox;
    }
    function showInformation(title, text) { return _box("showInformation", arguments); }
    function showQuestion(title, text) { return _box("showQuestion", arguments); }
    function showWarning(title, text) { return _box("showWarning", arguments); }
    function addChatRoom(id, type) { record("addChatRoom", arguments); }
    function addProjectInfo(peer, tab) { record("addProjectInfo", arguments); }
    function showCompanyInfo(peer) { record("showCompanyInfo", arguments); }
    function showPeerInfo(peer) { record("showPeerInfo", arguments); }
    function closePeerInfo(peer) { record("closePeerInfo", arguments); }
    function removeProjectInfo(type, id) { record("removeProjectInfo", arguments); }
    function closeManageGroupById(id) { record("closeManageGroupById", arguments); }
    function showNewFriend() { record("showNewFriend", arguments); }
    function showNewGroup() { record("showNewGroup", arguments); }
    function showNewApply(peer) { record("showNewApply", arguments); }
    function doQuitGroup(peer, index) { quitGroup(peer, index); }
    function openTolvaneAllocation(conditions) { record("openTolvaneAllocation", arguments); }
    function openCompanyUrl(conditions) { record("openCompanyUrl", arguments); }
    function setCompanyUserApps(id, data) { record("setCompanyUserApps", [id]); }
    function removePeerInfo(id) { record("removePeerInfo", arguments); }
    function removeBlackContactCalled(id, index) { record("removeBlackContact", arguments); }
    property var apps: ({})
    property var qrArgs: null
    function getCompanyUserApps(id) { return apps[id]; }
    function showQRCode(type, title, parent, id) {
        record("showQRCode", [type, title, id]);
        qrArgs = [type, title, parent, id];
    }
    function getChatContentX(type, id) { return 100; }
    function getChatContentY(type, id) { return 50; }
    function showDlgExternalContactsDetails(company, contact) {
        record("showDlgExternalContactsDetails", arguments);
    }
}
