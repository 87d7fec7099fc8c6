.pragma library
.import "../VCloudRules.js" as CloudRules

// Rules of the file lists that need no window: transfer progress, the
// new-file entries, the delete questions and the conflict routing.

var RESULT_VERSIONINVALID = 5;
var RESULT_DATANOTEXISTS = 1009;

function _n(value) {
    var n = Number(value);
    return isNaN(n) || n < 0 ? 0 : n;
}

function _percent(done, total) {
    if (!(total > 0))
        return 0;
    return Math.min(100, Math.floor(done * 100 / total));
}

// An upload reports increments: the bar adds them against the file's size
// and never passes 100 %.
function uploadStep(sentBefore, increment, size) {
    var sent = _n(sentBefore) + _n(increment);
    return { "sent": sent, "percent": _percent(sent, _n(size)) };
}

// A download reports the bytes received so far of the total (the file's
// size when the total is unknown).
function downloadPercent(bytesRecv, bytesTotal, size) {
    var total = _n(bytesTotal) > 0 ? _n(bytesTotal) : _n(size);
    return _percent(_n(bytesRecv), total);
}

// A whole folder: the folder's received bytes of its download total.
function folderPercent(bytesRecv, bytesTotal) {
    return _percent(_n(bytesRecv), _n(bytesTotal));
}

// New-file types (values of the facade's NewFileType).
var NEW_TXT = 0;
var NEW_PPT = 2;
var NEW_PPTX = 3;
var NEW_BMP = 5;
var NEW_DOC = 6;
var NEW_DOCX = 7;
var NEW_RTF = 10;

var _offered = [
    { "suffix": ".bmp", "type": NEW_BMP, "text": "位图图像" },
    { "suffix": ".docx", "type": NEW_DOCX, "text": "Microsoft Word 文档" },
    { "suffix": ".doc", "type": NEW_DOC, "text": "Microsoft Word 97-2003 文档" },
    { "suffix": ".pptx", "type": NEW_PPTX, "text": "Microsoft PowerPoint 演示文稿" },
    { "suffix": ".ppt", "type": NEW_PPT, "text": "Microsoft PowerPoint 97-2003 演示文稿" },
    { "suffix": ".rtf", "type": NEW_RTF, "text": "RTF 文档" }
];

// The entries of the "新建" menu for the suffixes getShellNew lists
// (";"-separated): the text document always, spreadsheets, zip and rar never.
function newFileEntries(shellNew) {
    var listed = String(shellNew === undefined || shellNew === null ? "" : shellNew)
            .toLowerCase().split(";").map(function (s) { return s.trim(); });
    var entries = [];
    for (var i = 0; i < _offered.length; ++i) {
        if (listed.indexOf(_offered[i].suffix) >= 0)
            entries.push({ "type": _offered[i].type, "text": _offered[i].text });
    }
    entries.push({ "type": NEW_TXT, "text": "文本文档" });
    return entries;
}

// The question before a deletion; null when nothing is selected.
function deleteQuestion(items) {
    if (!items || items.length === 0)
        return null;
    if (items.length === 1)
        return { "title": "删除项目文件", "text": "你确定要删除 " + items[0].name + " ？" };
    return { "title": "删除多个项目文件", "text": "你确定要删除这 " + items.length + " 项？" };
}

// What an item's transfer error leads to: "upload" / "download" (the
// conflict dialog of that kind), "refresh" (the folder) or "" (nothing).
function errorRoute(kind, code) {
    if (code === RESULT_VERSIONINVALID)
        return kind;
    if (kind === "download" && code === RESULT_DATANOTEXISTS)
        return "refresh";
    return "";
}

// The facade call a conflict dialog's choice makes.
function conflictCall(kind, option) {
    return kind === "upload" ? "dealUploadConflict" : "dealDownloadConflict";
}

// Renames a list item in place: the file or folder texts, then
// modifyFileName or modifyFolder. Returns the error shown ("" when none).
function renameItem(system, item, text, warn) {
    if (!item)
        return "";
    var isFile = item.itemType === 2;
    var action = CloudRules.renameAction(item.name, text, isFile, false, function (name) {
        return !system || typeof system.isValidFileNameLength !== "function"
                || system.isValidFileNameLength(item, name);
    });
    if (action.error) {
        warn(action.error);
        return action.error;
    }
    if (action.name === undefined || !system)
        return "";
    var call = isFile ? "modifyFileName" : "modifyFolder";
    if (typeof system[call] === "function")
        system[call](item, action.name);
    return "";
}

// The second click on the same item within 300 ms starts naming it in place.
var RENAME_CLICK_MS = 300;
function startsRename(lastItem, lastTime, item, now) {
    return lastItem === item && item !== null && now - lastTime <= RENAME_CLICK_MS;
}

// The status tool tip of an item ("" when it is in step with the server).
function statusText(itemStatus, localState) {
    switch (itemStatus) {
    case 1: return "正在准备下载";
    case 2: return "正在处理";
    case 3: return "下载准备失败";
    case 4: return "上传失败";
    case 5:
    case 6: return "正在计算文件校验值";
    case 7: return "下载已暂停";
    case 8: return "等待上传";
    }
    switch (localState) {
    case 1: return "本地新建，尚未上传";
    case 2: return "上传到文件服务器失败";
    case 3: return "本地已修改，尚未上传";
    case 4: return "服务器上有新的版本";
    case 5: return "本地与服务器的版本冲突";
    }
    return "";
}

// Dates of the properties window.
function propertyDate(date) {
    if (!date || isNaN(date.getTime()))
        return "";
    return Qt.formatDateTime(date, "yyyy年MM月dd日 hh:mm:ss");
}

// Dropped local entries [{path, dir, sameFolder, sameFile}]: the same-name
// counts, and the calls for an option ("none" without conflicts, 1 replace,
// 0 skip): new folders to processDroppedDir, existing ones merged on replace,
// files uploaded (over the same-named one on replace).
function dropCounts(entries) {
    var dirs = 0;
    var files = 0;
    for (var i = 0; i < entries.length; ++i) {
        if (entries[i].dir && entries[i].sameFolder)
            ++dirs;
        else if (!entries[i].dir && entries[i].sameFile)
            ++files;
    }
    return { "dirs": dirs, "files": files };
}

function dropCalls(entries, option) {
    var calls = [];
    for (var i = 0; i < entries.length; ++i) {
        var e = entries[i];
        var same = e.dir ? e.sameFolder : e.sameFile;
        if (same && option !== 1)
            continue;
        if (e.dir)
            calls.push({ "call": same ? "mergeFolder" : "processDroppedDir", "path": e.path });
        else
            calls.push({ "call": "uploadFile", "path": e.path, "overwrite": same });
    }
    return calls;
}

// A copy of the selection: null when it holds a project's top folder (nothing
// is copied); department folders are left out (departments true).
function copySelection(items) {
    var ids = [];
    var departments = false;
    for (var i = 0; i < items.length; ++i) {
        var folderType = items[i].itemType === 1 ? items[i].folderType : 0;
        if (folderType === 21)
            return null;
        if (folderType === 6 || folderType === 22) {
            departments = true;
            continue;
        }
        ids.push(items[i].id);
    }
    return { "ids": ids, "departments": departments };
}

// Items being deleted, transferred, failed to upload or inside a downloading
// folder are not pasted.
function pasteable(item) {
    if (!item || item.isDeleting)
        return false;
    var s = item.itemStatus;
    if (s === 1 || s === 2 || s === 4 || s === 5 || s === 6 || s === 7 || s === 8)
        return false;
    if (item.itemType === 2 && item.localState === 2)
        return false;
    return !(item.parent && item.parent.itemStatus === 1);
}

// The rows of a move or a copy. same(item) says whether the target holds its
// name; option 1 sends every row, 0 leaves the same-named ones out, and
// without a conflict every row carries 0.
function transferRows(items, same, option) {
    var rows = [];
    for (var i = 0; i < items.length; ++i) {
        var conflict = same ? same(items[i]) : false;
        if (conflict && option !== 1)
            continue;
        rows.push({ "Id": items[i].id, "Name": items[i].name, "ItemType": items[i].itemType,
                    "Option": option === 1 ? 1 : 0 });
    }
    return rows;
}

// Same-name counts of items at a target.
function sameCounts(items, same) {
    var files = 0;
    var dirs = 0;
    for (var i = 0; i < items.length; ++i) {
        if (!same(items[i]))
            continue;
        if (items[i].itemType === 1)
            ++dirs;
        else
            ++files;
    }
    return { "files": files, "dirs": dirs };
}
