.pragma library

// Reaches the root window manager (MainApp.qml) from every QML file. Each
// forwarder does nothing and yields nothing while no manager is set.

var mMainApp = null;

function _call(name, args) {
    if (!mMainApp || typeof mMainApp[name] !== "function")
        return undefined;
    return mMainApp[name].apply(mMainApp, args);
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
function quitApp() {
    return _call("quitApp", arguments);
}
function relogin() {
    return _call("relogin", arguments);
}
