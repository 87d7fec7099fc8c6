.pragma library

// Reaches the root window manager (MainApp.qml) from every QML file. Each
// forwarder does nothing and yields nothing while no manager is set.

var mMainApp = null;

// removeFriend, removeBlackContact, deleteGroup and quitCompany are signals of
// the manager (list views connect to them); quitGroup also leaves the group.

function _call(name, args) {
    if (!mMainApp || typeof mMainApp[name] !== "function")
        return undefined;
    return mMainApp[name].apply(mMainApp, args);
}

function showProjectCalendar() {
    return _call("showProjectCalendar", arguments);
}
function showCloudAgreement() {
    return _call("showCloudAgreement", arguments);
}
function closeCloudAgreement() {
    return _call("closeCloudAgreement", arguments);
}
function closeProjectCalendar() {
    return _call("closeProjectCalendar", arguments);
}
function addChatRoom() {
    return _call("addChatRoom", arguments);
}
function addProjectInfo() {
    return _call("addProjectInfo", arguments);
}
function addCompanyInfo() {
    return _call("addCompanyInfo", arguments);
}
function showCompanyInfo() {
    return _call("showCompanyInfo", arguments);
}
function getCompanyUserApps() {
    return _call("getCompanyUserApps", arguments);
}
function setCompanyUserApps() {
    return _call("setCompanyUserApps", arguments);
}
function getChatContentX() {
    return _call("getChatContentX", arguments);
}
function getChatContentY() {
    return _call("getChatContentY", arguments);
}
function removeProjectInfo() {
    return _call("removeProjectInfo", arguments);
}
function removeChatRoomView() {
    return _call("removeChatRoomView", arguments);
}
function closeChatRoom() {
    return _call("closeChatRoom", arguments);
}
function getChatRoom() {
    return _call("getChatRoom", arguments);
}
function showNewFriend() {
    return _call("showNewFriend", arguments);
}
function closeNewFriend() {
    return _call("closeNewFriend", arguments);
}
function showNewProject() {
    return _call("showNewProject", arguments);
}
function showNewGroup() {
    return _call("showNewGroup", arguments);
}
function showNewApply() {
    return _call("showNewApply", arguments);
}
function closeNewApply() {
    return _call("closeNewApply", arguments);
}
function showReminderMessage() {
    return _call("showReminderMessage", arguments);
}
function showApplyMain() {
    return _call("showApplyMain", arguments);
}
function showPeerInfo() {
    return _call("showPeerInfo", arguments);
}
function closePeerInfo() {
    return _call("closePeerInfo", arguments);
}
function removePeerInfo() {
    return _call("removePeerInfo", arguments);
}
function showProjectGroupInfo() {
    return _call("showProjectGroupInfo", arguments);
}
function closeProjectGroupInfo() {
    return _call("closeProjectGroupInfo", arguments);
}
function showMemberInfo() {
    return _call("showMemberInfo", arguments);
}
function showUserWindow() {
    return _call("showUserWindow", arguments);
}
function showUserHeadImageWindow() {
    return _call("showUserHeadImageWindow", arguments);
}
function closeUserHeadImageWindow() {
    return _call("closeUserHeadImageWindow", arguments);
}
function showMessageBox() {
    return _call("showMessageBox", arguments);
}
function showInformation() {
    return _call("showInformation", arguments);
}
function showQuestion() {
    return _call("showQuestion", arguments);
}
function showWarning() {
    return _call("showWarning", arguments);
}
function showCritical() {
    return _call("showCritical", arguments);
}
function showQRCode() {
    return _call("showQRCode", arguments);
}
function showTransferProject() {
    return _call("showTransferProject", arguments);
}
function showMoreProjectList() {
    return _call("showMoreProjectList", arguments);
}
function showManageGroup() {
    return _call("showManageGroup", arguments);
}
function closeManageGroup() {
    return _call("closeManageGroup", arguments);
}
function showManageProjectGroup() {
    return _call("showManageProjectGroup", arguments);
}
function closeManageProjectGroup() {
    return _call("closeManageProjectGroup", arguments);
}
function closeManageGroupById() {
    return _call("closeManageGroupById", arguments);
}
function closeManageProjectGroupById() {
    return _call("closeManageProjectGroupById", arguments);
}
function quitApp() {
    return _call("quitApp", arguments);
}
function relogin() {
    return _call("relogin", arguments);
}
function getPeerId() {
    return _call("getPeerId", arguments);
}
function showFaces() {
    return _call("showFaces", arguments);
}
function showMemoFaces() {
    return _call("showMemoFaces", arguments);
}
function showImage() {
    return _call("showImage", arguments);
}
function closeImage() {
    return _call("closeImage", arguments);
}
function showMessageManage() {
    return _call("showMessageManage", arguments);
}
function closeMessageManage() {
    return _call("closeMessageManage", arguments);
}
function showSpaceLogs() {
    return _call("showSpaceLogs", arguments);
}
function closeSpaceLogs() {
    return _call("closeSpaceLogs", arguments);
}
function stopPlaySound() {
    return _call("stopPlaySound", arguments);
}
function openAppCenterURL() {
    return _call("openAppCenterURL", arguments);
}
function openSpaceDesignerUrl() {
    return _call("openSpaceDesignerUrl", arguments);
}
function openSpaceWebSiteUrl() {
    return _call("openSpaceWebSiteUrl", arguments);
}
function openSpaceAdminUrl() {
    return _call("openSpaceAdminUrl", arguments);
}
function getSpaceUrl() {
    return _call("getSpaceUrl", arguments);
}
function openSpaceUrl() {
    return _call("openSpaceUrl", arguments);
}
function openCompanyUrl() {
    return _call("openCompanyUrl", arguments);
}
function openTolvaneAllocation() {
    return _call("openTolvaneAllocation", arguments);
}
function openProjectIndexUrl() {
    return _call("openProjectIndexUrl", arguments);
}
function openProjectCalendarUrl() {
    return _call("openProjectCalendarUrl", arguments);
}
function openBlackboardURL() {
    return _call("openBlackboardURL", arguments);
}
function showAddProjectMember() {
    return _call("showAddProjectMember", arguments);
}
function closeAddProjectMember() {
    return _call("closeAddProjectMember", arguments);
}
function removeFriend() {
    return _call("removeFriend", arguments);
}
function removeBlackContact() {
    return _call("removeBlackContact", arguments);
}
function deleteGroup() {
    return _call("deleteGroup", arguments);
}
function quitGroup() {
    return _call("doQuitGroup", arguments);
}
function quitCompany() {
    return _call("quitCompany", arguments);
}
function showAddProjectGroup() {
    return _call("showAddProjectGroup", arguments);
}
function showDlgExternalContactsDetails() {
    return _call("showDlgExternalContactsDetails", arguments);
}
function closeAddProjectGroup() {
    return _call("closeAddProjectGroup", arguments);
}
function showSelectMembers() {
    return _call("showSelectMembers", arguments);
}
function closeSelectMembers() {
    return _call("closeSelectMembers", arguments);
}
function showMemoDefail() {
    return _call("showMemoDefail", arguments);
}
function closeMemoDefail() {
    return _call("closeMemoDefail", arguments);
}
function showLiveDefail() {
    return _call("showLiveDefail", arguments);
}
function closeLiveDefail() {
    return _call("closeLiveDefail", arguments);
}
function getCurrentProjectFileMode() {
    return _call("getCurrentProjectFileMode", arguments);
}
function setCurrentProjectFileMode() {
    return _call("setCurrentProjectFileMode", arguments);
}
function isPersonalChatRoom() {
    return _call("isPersonalChatRoom", arguments);
}
function showProjectInfo() {
    return _call("showProjectInfo", arguments);
}
