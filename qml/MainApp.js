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

function showProjectCalendar(peer) {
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
function addChatRoom(peerId, peerType) {
    return _call("addChatRoom", arguments);
}
function addProjectInfo(peer, tabIndex) {
    return _call("addProjectInfo", arguments);
}
function addCompanyInfo(peer, tabIndex) {
    return _call("addCompanyInfo", arguments);
}
function showCompanyInfo(peer, tab) {
    return _call("showCompanyInfo", arguments);
}
function getCompanyUserApps(companyId) {
    return _call("getCompanyUserApps", arguments);
}
function setCompanyUserApps(companyId, apps) {
    return _call("setCompanyUserApps", arguments);
}
function getChatContentX(peerType, peerId) {
    return _call("getChatContentX", arguments);
}
function getChatContentY(peerType, peerId) {
    return _call("getChatContentY", arguments);
}
function removeProjectInfo(peerType, peerId) {
    return _call("removeProjectInfo", arguments);
}
function removeChatRoomView(peerType, peerId) {
    return _call("removeChatRoomView", arguments);
}
function closeChatRoom(peerType, peerId) {
    return _call("closeChatRoom", arguments);
}
function getChatRoom(peerType, peerId) {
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
function closeNewProject() {
    return _call("closeNewProject", arguments);
}
function showNewGroup() {
    return _call("showNewGroup", arguments);
}
function closeNewGroup() {
    return _call("closeNewGroup", arguments);
}
function showNewApply(peer) {
    return _call("showNewApply", arguments);
}
function closeNewApply(peer) {
    return _call("closeNewApply", arguments);
}
function showReminderMessage(projectId) {
    return _call("showReminderMessage", arguments);
}
function closeReminderMessage() {
    return _call("closeReminderMessage", arguments);
}
function showApplyMain(peerType) {
    return _call("showApplyMain", arguments);
}
function closeApplyMain() {
    return _call("closeApplyMain", arguments);
}
function showPeerInfo(peer, tabIndex) {
    return _call("showPeerInfo", arguments);
}
function closePeerInfo(peer) {
    return _call("closePeerInfo", arguments);
}
function removePeerInfo(peerId) {
    return _call("removePeerInfo", arguments);
}
function showProjectGroupInfo(peer) {
    return _call("showProjectGroupInfo", arguments);
}
function closeProjectGroupInfo(peer) {
    return _call("closeProjectGroupInfo", arguments);
}
function showMemberInfo(group, peer) {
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
function showMessageBox(iconType, title, message, buttons, defaultButton) {
    return _call("showMessageBox", arguments);
}
function showInformation(title, message, buttons, defaultButton) {
    return _call("showInformation", arguments);
}
function showQuestion(title, message, buttons, defaultButton) {
    return _call("showQuestion", arguments);
}
function showWarning(title, message, buttons, defaultButton) {
    return _call("showWarning", arguments);
}
function showCritical(title, message, buttons, defaultButton) {
    return _call("showCritical", arguments);
}
function showQRCode(type, title, parent, id) {
    return _call("showQRCode", arguments);
}
function closeQRCode() {
    return _call("closeQRCode", arguments);
}
function showTransferProject(projectInfo) {
    return _call("showTransferProject", arguments);
}
function closeTransferProject() {
    return _call("closeTransferProject", arguments);
}
function showMoreProjectList(type) {
    return _call("showMoreProjectList", arguments);
}
function closeMoreProjectList() {
    return _call("closeMoreProjectList", arguments);
}
function showManageGroup(group, canDeletePeer) {
    return _call("showManageGroup", arguments);
}
function closeManageGroup() {
    return _call("closeManageGroup", arguments);
}
function showManageProjectGroup(group) {
    return _call("showManageProjectGroup", arguments);
}
function closeManageProjectGroup() {
    return _call("closeManageProjectGroup", arguments);
}
function closeManageGroupById(id) {
    return _call("closeManageGroupById", arguments);
}
function closeManageProjectGroupById(id) {
    return _call("closeManageProjectGroupById", arguments);
}
function quitApp() {
    return _call("quitApp", arguments);
}
function relogin() {
    return _call("relogin", arguments);
}
function getPeerId(peerType, peerId) {
    return _call("getPeerId", arguments);
}
function showFaces(x, y) {
    return _call("showFaces", arguments);
}
function showMemoFaces(x, y) {
    return _call("showMemoFaces", arguments);
}
function showImage(from, fromId, picId, picPath, previewCache, bShowDelete, chatRoomPeerType,
                   projectId) {
    return _call("showImage", arguments);
}
function closeImage() {
    return _call("closeImage", arguments);
}
function showMessageManage(peerId, peerType) {
    return _call("showMessageManage", arguments);
}
function closeMessageManage() {
    return _call("closeMessageManage", arguments);
}
function showSpaceLogs(spaceId) {
    return _call("showSpaceLogs", arguments);
}
function closeSpaceLogs() {
    return _call("closeSpaceLogs", arguments);
}
function shakeChatMainWindow() {
    return _call("shakeChatMainWindow", arguments);
}
function stopPlaySound() {
    return _call("stopPlaySound", arguments);
}
function openAppCenterURL(conditions) {
    return _call("openAppCenterURL", arguments);
}
function openSpaceDesignerUrl(spaceId) {
    return _call("openSpaceDesignerUrl", arguments);
}
function openSpaceWebSiteUrl(spaceType, spaceId) {
    return _call("openSpaceWebSiteUrl", arguments);
}
function openSpaceAdminUrl(spaceId, conditions) {
    return _call("openSpaceAdminUrl", arguments);
}
function getSpaceUrl(spaceId) {
    return _call("getSpaceUrl", arguments);
}
function openSpaceUrl(spaceId) {
    return _call("openSpaceUrl", arguments);
}
function openCompanyUrl(conditions) {
    return _call("openCompanyUrl", arguments);
}
function openTolvaneAllocation(conditions) {
    return _call("openTolvaneAllocation", arguments);
}
function openProjectIndexUrl(projectId) {
    return _call("openProjectIndexUrl", arguments);
}
function openProjectCalendarUrl(projectId) {
    return _call("openProjectCalendarUrl", arguments);
}
function openBlackboardURL() {
    return _call("openBlackboardURL", arguments);
}
function showAddProjectMember(group) {
    return _call("showAddProjectMember", arguments);
}
function closeAddProjectMember() {
    return _call("closeAddProjectMember", arguments);
}
function removeFriend(id, index, isActive) {
    return _call("removeFriend", arguments);
}
function removeBlackContact(id, index) {
    return _call("removeBlackContact", arguments);
}
function deleteGroup(id, index, isActive) {
    return _call("deleteGroup", arguments);
}
function quitGroup(peer, index) {
    return _call("doQuitGroup", arguments);
}
function quitCompany(peer, index) {
    return _call("quitCompany", arguments);
}
function showAddProjectGroup(projectInfo) {
    return _call("showAddProjectGroup", arguments);
}
function showDlgExternalContactsDetails(company, contact) {
    return _call("showDlgExternalContactsDetails", arguments);
}
function closeAddProjectGroup() {
    return _call("closeAddProjectGroup", arguments);
}
function showSelectMembers(popupX, popupY) {
    return _call("showSelectMembers", arguments);
}
function closeSelectMembers() {
    return _call("closeSelectMembers", arguments);
}
function showMemoDefail(projectInfo, memoId, browse, alternate) {
    return _call("showMemoDefail", arguments);
}
function closeMemoDefail() {
    return _call("closeMemoDefail", arguments);
}
function showLiveDefail(projectInfo, liveId, browse, alternate) {
    return _call("showLiveDefail", arguments);
}
function closeLiveDefail() {
    return _call("closeLiveDefail", arguments);
}
function getCurrentProjectFileMode() {
    return _call("getCurrentProjectFileMode", arguments);
}
function setCurrentProjectFileMode(mode) {
    return _call("setCurrentProjectFileMode", arguments);
}
function isPersonalChatRoom(peerType) {
    return _call("isPersonalChatRoom", arguments);
}
function showProjectInfo(projectInfo, idx) {
    return _call("showProjectInfo", arguments);
}
