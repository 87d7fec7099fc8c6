import QtQuick 2.15
import "ContactFakes.js" as Fakes

// Stands in for the facade in the contact tests: the list signals, the
// look-ups over a fixed set of peers and a record of the calls.
QtObject {
    property var calls: []
    property var peers: ({})
    property bool addBlackResult: true
    signal getFriendListSuccess(var data)
    signal getBlackContactsSuccess(var data)
    signal getGroupListSuccess(var data)
    signal getCompanyListSuccess(var data)
    signal createGroupSuccess(var info, int index)
    signal createCompanySuccess(var info, int index)
    signal friendRemoved(string id)
    signal groupDeleted(string id)
    signal groupKicked(string id)
    signal companyDeleted(string id)
    signal searchCacheContactsFinished(var data)

    function record(name, args) {
        var list = calls.slice();
        list.push(name + " " + Array.prototype.slice.call(args).map(function (a) {
            return a !== null && typeof a === "object" ? a.id : String(a);
        }).join(" "));
        calls = list;
    }
    function reset() { calls = []; }
    function add(id, type, extra) {
        var map = peers;
        map[type + "_" + id] = Fakes.peer(id, type, extra);
        peers = map;
        return map[type + "_" + id];
    }
    function _find(id, type) {
        var p = peers[type + "_" + id];
        return p === undefined ? null : p;
    }

    function getFriendInfo(id) { return _find(id, 1); }
    function getUserInfo(id) { var p = _find(id, 0); return p ? p : _find(id, 7); }
    function getGroupInfo(id) { return _find(id, 4); }
    function getCompanyInfo(id) { return _find(id, 2); }
    function getProjectInfo(id) { return _find(id, 3); }
    function getSpaceInfo(id) { return _find(id, 6); }
    function getProjectGroup(id) { return _find(id, 8); }
    function getDepartment(id) { return _find(id, 10); }
    function isDovrelTeam(id) { return id === "team"; }

    function getFriendList() { record("getFriendList", arguments); }
    function getBlackContactList() { record("getBlackContactList", arguments); }
    function getGroupList() { record("getGroupList", arguments); }
    function getCompanyList() { record("getCompanyList", arguments); }
    function refreshFriendList() { record("refreshFriendList", arguments); }
    function refreshBlackContactList() { record("refreshBlackContactList", arguments); }
    function refreshGroupList() { record("refreshGroupList", arguments); }
    function refreshCompanyList() { record("refreshCompanyList", arguments); }
    function refreshDataEnd(type) { record("refreshDataEnd", arguments); }
    function deleteFriend(id, isActive) { record("deleteFriend", arguments); return true; }
    function deleteGroup(id, isActive) { record("deleteGroup", arguments); return true; }
    function deleteCompany(id, isActive) { record("deleteCompany", arguments); return true; }
    function deleteBlackContact(peer, isActive) {
        record("deleteBlackContact", arguments);
        return deleteBlackResult;
    }
    function quitCompany(peer) { record("quitCompany", arguments); return true; }
    function addBlackContact(id) { record("addBlackContact", arguments); return addBlackResult; }
    function createUserInfo(peer) { record("createUserInfo", arguments); return peer; }
    function searchCacheContacts(text) { record("searchCacheContacts", arguments); }
    property var appCallbacks: []
    property var departmentCallbacks: ({})
    property var blackIds: []
    property bool deleteBlackResult: true
    signal getCompanyContactListSuccess(var company, string companyId)
    signal getCompanyContactListError(string companyId)
    function getCompanieAppsOfDeviceType(id, callback) {
        record("getCompanieAppsOfDeviceType", [id]);
        appCallbacks = appCallbacks.concat([callback]);
    }
    property var commitProject: undefined
    function getMyDepartments(id, callback) {
        record("getMyDepartments", [id]);
        var map = departmentCallbacks;
        map[id] = callback;
        departmentCallbacks = map;
    }
    function getCompanyContactList(company) { record("getCompanyContactList", arguments); return true; }
    function isBlackContact(id) { return blackIds.indexOf(id) >= 0; }
    signal getCompanyOrganizationSuccess(var company)
    function getCompanyOrganization(company) { record("getCompanyOrganization", arguments); return true; }
    function refreshCompanyOrganization(company) { record("refreshCompanyOrganization", arguments); }
    function refreshDepartment(d) { record("refreshDepartment", arguments); }
    function refreshDepartmentMembers(d) { record("refreshDepartmentMembers", arguments); }
    function updatePeerInfo(peer) { record("updatePeerInfo", arguments); }
}
