.pragma library

// Reaches the root window manager from the cloud views. Each forwarder does
// nothing and yields nothing while no manager is set.

var mMainApp = null;

function _call(name, args) {
    if (!mMainApp || typeof mMainApp[name] !== "function")
        return undefined;
    return mMainApp[name].apply(mMainApp, args);
}

function showCloudMainWindow(projectId) { return _call("showCloudMainWindow", arguments); }
function closeCloudMainWindow() { return _call("closeCloudMainWindow", arguments); }
function showFileProperty(item, source, filePath) { return _call("showFileProperty", arguments); }
function closeFileProperty() { return _call("closeFileProperty", arguments); }
function showCloudPeerInfo() { return _call("showCloudPeerInfo", arguments); }
function closeCloudPeerInfo() { return _call("closeCloudPeerInfo", arguments); }
function showNewItem(x, y) { return _call("showNewItem", arguments); }
function closeNewItem() { return _call("closeNewItem", arguments); }
function showSetting() { return _call("showSetting", arguments); }
function closeSetting() { return _call("closeSetting", arguments); }
function showRemind(folder, item, isCompanyFile) { return _call("showRemind", arguments); }
function closeRemind() { return _call("closeRemind", arguments); }
function showShare(folder, isCompanyFile) { return _call("showShare", arguments); }
function closeShare() { return _call("closeShare", arguments); }
function showShareMembers(properties) { return _call("showShareMembers", arguments); }
function closeShareMembers() { return _call("closeShareMembers", arguments); }
function showDownloadConfictOption(properties) {
    return _call("showDownloadConfictOption", arguments);
}
function closeDownloadConfictOption() { return _call("closeDownloadConfictOption", arguments); }
function showUploadConfictOption(properties) { return _call("showUploadConfictOption", arguments); }
function closeUploadConfictOption() { return _call("closeUploadConfictOption", arguments); }
function showUploadSameOption(folderName, sameFileCount, sameDirCount, title) {
    return _call("showUploadSameOption", arguments);
}
function closeUploadSameOption() { return _call("closeUploadSameOption", arguments); }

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
function showImage(from, fromId, picId, picPath, previewCache, bShowDelete) {
    return _call("showImage", arguments);
}

function getCurrentProjectFileMode() { return _call("getCurrentProjectFileMode", arguments); }
function setCurrentProjectFileMode(mode) { return _call("setCurrentProjectFileMode", arguments); }
function getPasteCloudFolderProjectId() { return _call("getPasteCloudFolderProjectId", arguments); }
function setPasteCloudFolderProjectId(id) {
    return _call("setPasteCloudFolderProjectId", arguments);
}
function getCopySourcrFolder() { return _call("getCopySourcrFolder", arguments); }
function setCopySourcrFolder(folder) { return _call("setCopySourcrFolder", arguments); }
