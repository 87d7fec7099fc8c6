.pragma library

// Rules of the verification request pages, kept apart from the pages so
// that they can be checked on their own.

var FRIEND = 1;
var COMPANY = 2;
var PROJECT = 3;

var USER_TO_USER = 1;
var COMPANY_TO_USER = 2;
var PROJECT_TO_USER = 3;
var GROUP_TO_USER = 4;
var USER_TO_COMPANY = 5;
var USER_TO_PROJECT = 6;

// The tab of a peer type: friends 0, projects 1, companies 2 (no such tab).
function pageIndex(peerType) {
    if (peerType === FRIEND)
        return 0;
    if (peerType === PROJECT)
        return 1;
    if (peerType === COMPANY)
        return 2;
    return -1;
}

function _text(value) {
    return value === undefined || value === null ? "" : String(value);
}

// The project group names of a request's "Params" (JSON after two leading
// characters), or "".
function groupNames(params) {
    var text = _text(params);
    if (text.length <= 2)
        return "";
    try {
        var json = JSON.parse(text.substring(2));
        return json && json.ProjectGroupNames ? _text(json.ProjectGroupNames) : "";
    } catch (e) {
        return "";
    }
}

// The text of a request row by its apply type.
function applyText(applyType, message, date, peer, group, params) {
    var msg = _text(message);
    var suffix = " - " + _text(date);
    if (applyType === USER_TO_USER)
        return (msg.length > 0 ? msg : "申请成为朋友") + suffix;
    if (applyType < COMPANY_TO_USER || applyType > USER_TO_PROJECT || !peer || !group)
        return "";
    var peerName = _text(peer.name);
    var groupName = _text(group.name);
    switch (applyType) {
    case COMPANY_TO_USER:
        return peerName + " 邀请你加入公司 " + groupName + suffix;
    case PROJECT_TO_USER:
        var names = groupNames(params);
        return peerName + " 邀请你加入项目 " + groupName + (names.length > 0 ? " 的 " + names : "")
                + suffix;
    case GROUP_TO_USER:
        return peerName + " 加入群 " + groupName + suffix;
    case USER_TO_COMPANY:
        return msg.length > 0 ? msg + suffix : peerName + " 申请加入公司 " + groupName + suffix;
    default:
        return msg.length > 0 ? msg + suffix : peerName + " 申请加入项目 " + groupName + suffix;
    }
}

// The label of a request that has been answered.
function stateText(state) {
    return state === 1 ? "已同意" : "已拒绝";
}

function isUnread(row) {
    return !row.IsRead;
}

// The sender of a row, or null (written to the debug log) when the facade has
// none; blacklisted senders are null too.
function senderOf(service, row) {
    var peer = service ? service.getPeerInfo(row, "SenderId") : null;
    if (!peer) {
        console.debug("创建用户失败，邀请信息：", row.Id, row.Account, row.NickName);
        return null;
    }
    return service.isBlackContact(peer.id) ? null : peer;
}

// The project a project request is about: the sender for invitations (3),
// the receiver for join requests (6).
function projectOf(service, row) {
    var id = row.ApplyType === PROJECT_TO_USER ? row.SenderPeerId
                                               : row.ApplyType === USER_TO_PROJECT ? row.ReceivePeerId
                                                                                   : "";
    var project = id ? service.getProjectInfo(String(id), false) : null;
    if (!project)
        console.debug("创建项目失败，邀请信息：", row.Id, row.Account, row.NickName);
    return project ? project : null;
}

// The rows of a list answer ("Data" as JSON text or bytes' text).
function rowsOf(text) {
    try {
        var json = JSON.parse(text);
        return json && Array.isArray(json.Rows) ? json.Rows : [];
    } catch (e) {
        return [];
    }
}
