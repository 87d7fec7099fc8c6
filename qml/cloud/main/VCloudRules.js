.pragma library

// Rules of the cloud window that need no window: geometry, name checks, the
// root folder, the navigation history and the links of the head.

var DEFAULT_WIDTH = 640;
var DEFAULT_HEIGHT = 480;
var MINIMUM_WIDTH = 480;
var MINIMUM_HEIGHT = 360;
var CENTRE_SHIFT = 150;

// Folder types (as in VConstant.js).
var FOLDERTYPE_PROJECTROOT = 4;
var FOLDERTYPE_PROJECTTOP = 21;
var FOLDERTYPE_DEPARTMENT = 22;

// Project file modes (as in VConstant.js).
var MODE_PROJECT = 0;
var MODE_CLOUD = 1;
var MODE_REMIND = 2;
var MODE_COMPANY = 3;

function _number(value) {
    var n = Number(value);
    return isNaN(n) ? 0 : n;
}

// The geometry a window opens with from the stored values (undefined when
// none) and the screen: size capped to the screen, never below the minimum;
// a stored position of 0 or less centres it, 150 pixels left of the middle.
function openGeometry(stored, screenWidth, screenHeight) {
    var width = _number(stored.width) > 0 ? _number(stored.width) : DEFAULT_WIDTH;
    var height = _number(stored.height) > 0 ? _number(stored.height) : DEFAULT_HEIGHT;
    width = Math.max(MINIMUM_WIDTH, Math.min(width, screenWidth));
    height = Math.max(MINIMUM_HEIGHT, Math.min(height, screenHeight));
    var x = _number(stored.x);
    var y = _number(stored.y);
    var centred = x <= 0 || y <= 0;
    if (centred) {
        x = Math.round(screenWidth / 2 - width / 2 - CENTRE_SHIFT);
        y = Math.round(screenHeight / 2 - height / 2);
    }
    return { "width": width, "height": height, "x": x, "y": y, "centred": centred,
             "maximized": stored.maximized === true };
}

// The values stored when the window closes.
function closeGeometry(maximized, width, height, x, y) {
    if (maximized)
        return { "width": DEFAULT_WIDTH, "height": DEFAULT_HEIGHT, "x": 0, "y": 0 };
    return { "width": width, "height": height, "x": x, "y": y };
}

var INVALID_CHARS = "\\/:*?\"'<>|";

// The error of a new item name ("" when it may be used). lengthValid(name)
// is the facade's length check; inTree gives the tree's folder texts.
function nameError(name, isFile, inTree, lengthValid) {
    var kind = isFile ? "文件" : "目录";
    var text = String(name === undefined || name === null ? "" : name).trim();
    if (text.length === 0)
        return inTree ? "目录名不能为空" : kind + "名不能为空";
    if (isFile && text.charAt(0) === ".")
        return "文件名不能为空";
    var bad = text.charAt(text.length - 1) === ".";
    for (var i = 0; !bad && i < INVALID_CHARS.length; ++i)
        bad = text.indexOf(INVALID_CHARS.charAt(i)) >= 0;
    if (bad)
        return kind + "名不能包含下列任何字符：" + INVALID_CHARS + "，且不能以.为结尾";
    if (lengthValid && !lengthValid(text))
        return inTree ? "超出目录名最大长度" : "超出" + kind + "名最大长度";
    return "";
}

// What a rename does: {error} to show, {name} to send, or {} when the name
// did not change.
function renameAction(oldName, newName, isFile, inTree, lengthValid) {
    var text = String(newName === undefined || newName === null ? "" : newName).trim();
    if (text === String(oldName))
        return {};
    var error = nameError(text, isFile, inTree, lengthValid);
    if (error.length > 0)
        return { "error": error };
    return { "name": text };
}

// The root folder of the content: the project's folder, the department's in
// company mode, else the project root; null while it is not loaded.
function chooseRoot(storage, projectId, fileMode, companyId) {
    if (!storage)
        return null;
    var id = projectId === undefined || projectId === null ? "" : String(projectId);
    if (id.length > 0) {
        if (fileMode === MODE_COMPANY)
            return storage.getDepartmentFodler(companyId, id) || null;
        return storage.getProjectFolder(id) || null;
    }
    return storage.getFolderByType(FOLDERTYPE_PROJECTROOT) || null;
}

// Back and forward history of chosen folders.
function newHistory() {
    return { "back": [], "forward": [] };
}

// A folder chosen by the user; choices made by the history itself are not
// recorded.
function historyChoose(history, current, next) {
    if (!next || next === current)
        return;
    if (current)
        history.back.push(current);
    history.forward = [];
}

// The folder to go back to (null when none); current moves to forward.
function historyBack(history, current) {
    if (history.back.length === 0)
        return null;
    var folder = history.back.pop();
    if (current)
        history.forward.push(current);
    return folder;
}

function historyForward(history, current) {
    if (history.forward.length === 0)
        return null;
    var folder = history.forward.pop();
    if (current)
        history.back.push(current);
    return folder;
}

// Drops folders that no longer exist (their id reads as undefined).
function historyPrune(history, alive) {
    history.back = history.back.filter(alive);
    history.forward = history.forward.filter(alive);
}

function isWebUrl(url) {
    return /^https?:\/\/[^\s]+$/i.test(String(url === undefined || url === null ? "" : url));
}

// The message of a path the navigation bar cannot find.
function notFoundText(path) {
    return "找不到\u201c" + path + "\u201d,请检查拼写并重试";
}

// The children of a folder whose names contain the text (case-insensitive).
function searchChildren(folder, text) {
    var found = [];
    if (!folder)
        return found;
    var key = String(text).toLowerCase();
    for (var i = 0; i < folder.childCount; ++i) {
        var child = folder.childs(i);
        if (child && String(child.name).toLowerCase().indexOf(key) >= 0)
            found.push(child);
    }
    return found;
}

// The folder at the "/"-separated names of path below top (top's own name
// may lead), or null when a name is missing.
function folderByPath(top, path) {
    var names = String(path).split("/").map(function (n) { return n.trim(); })
            .filter(function (n) { return n.length > 0; });
    var folder = top;
    var first = top && names.length > 0 && names[0] === top.showName ? 1 : 0;
    for (var i = first; folder && i < names.length; ++i) {
        var next = null;
        for (var j = 0; j < folder.folderCount; ++j) {
            var child = folder.folders(j);
            if (child && child.showName === names[i]) {
                next = child;
                break;
            }
        }
        folder = next;
    }
    return folder;
}

// "a/b/c" from top down to folder (top's own name first).
function pathOf(top, folder) {
    var names = [];
    var f = folder;
    while (f) {
        names.unshift(f.showName);
        if (f === top)
            break;
        f = f.parent;
    }
    return names.join("/");
}
