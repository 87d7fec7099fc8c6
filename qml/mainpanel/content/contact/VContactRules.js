.pragma library

// Rules of the contact lists, kept apart from the pages so that they can be
// checked on their own.

var FRIEND = 1;
var COMPANY = 2;
var PROJECT = 3;
var GROUP = 4;
var MEMBER = 5;
var BLACK = 7;

var kTitles = { 1: "我的朋友", 4: "我的群聊", 2: "我的公司", 7: "黑名单" };

function groupTitle(peerType) {
    var title = kTitles[peerType];
    return title === undefined ? "" : title;
}

// The stored contacts tab, limited to the three tabs; the enterprise edition
// has no companies tab.
function tabIndex(stored, enterprise) {
    var index = Number(stored);
    if (!isFinite(index) || index < 0)
        index = 0;
    index = Math.min(Math.floor(index), 2);
    if (enterprise && index === 2)
        index = 1;
    return index;
}

// The key of a row of a list by its peer type.
function rowKey(peerType) {
    if (peerType === FRIEND)
        return "ContactId";
    if (peerType === BLACK)
        return "BlackUserId";
    return "Id";
}

// Where a list of this type goes among the groups (their peer types):
// { "index", "replace" }. The blacklist is always the last group.
function placeOf(types, peerType) {
    if (peerType === BLACK) {
        var last = types.length - 1;
        if (last >= 0 && types[last] === BLACK)
            return { "index": last, "replace": true };
        return { "index": types.length, "replace": false };
    }
    for (var i = 0; i < types.length; ++i) {
        if (types[i] === peerType)
            return { "index": i, "replace": true };
    }
    return { "index": 0, "replace": false };
}

// The parsed list, or null when it is not one the page shows.
function parseList(data) {
    var json;
    try {
        json = typeof data === "string" ? JSON.parse(data) : JSON.parse(String(data));
    } catch (e) {
        return null;
    }
    if (!json || typeof json !== "object")
        return null;
    var type = Number(json.PeerType);
    if (type !== FRIEND && type !== GROUP && type !== COMPANY && type !== BLACK)
        return null;
    json.PeerType = type;
    if (!Array.isArray(json.Rows))
        json.Rows = [];
    return json;
}

// The peer object of one row, or null.
function peerOf(service, peerType, row) {
    if (!service || !row)
        return null;
    var id = row[rowKey(peerType)];
    if (id === undefined || id === null || String(id).length === 0)
        return null;
    id = String(id);
    var peer = null;
    if (peerType === FRIEND)
        peer = service.getFriendInfo(id);
    else if (peerType === BLACK)
        peer = service.getUserInfo(id);
    else if (peerType === GROUP)
        peer = service.getGroupInfo(id);
    else if (peerType === COMPANY)
        peer = service.getCompanyInfo(id);
    return peer ? peer : null;
}

// The peers of a list; rows without a peer object are left out.
function peersOf(service, peerType, rows) {
    var peers = [];
    for (var i = 0; i < (rows ? rows.length : 0); ++i) {
        var peer = peerOf(service, peerType, rows[i]);
        if (peer)
            peers.push(peer);
    }
    return peers;
}

// The row to remove: the given index when it holds the id, else the row with
// the id; -1 when there is none.
function rowToRemove(peers, id, index) {
    if (index >= 0 && index < peers.length && (!id || peers[index].id === id))
        return index;
    for (var i = 0; i < peers.length; ++i) {
        if (peers[i].id === id)
            return i;
    }
    return -1;
}

// The email and remark of a friend's remark information: the text after its
// first two characters is JSON with "Email" and "Remark".
function remarkOf(remarkInfo) {
    var out = { "email": "", "remark": "" };
    var text = remarkInfo ? String(remarkInfo) : "";
    if (text.length <= 2)
        return out;
    try {
        var json = JSON.parse(text.substring(2));
        if (json && typeof json === "object") {
            out.email = json.Email ? String(json.Email) : "";
            out.remark = json.Remark ? String(json.Remark) : "";
        }
    } catch (e) {
    }
    return out;
}

// Menu entries that change the lists or the relations; shown only in the list.
var kListEntries = ["添加新朋友", "发起群聊", "加入黑名单", "删除朋友", "退出群聊", "退出公司",
                    "从该组删除", "加为好友"];
// Entries that need the server.
var kOnlineEntries = ["进入公司", "退出公司", "发起群聊", "成员管理", "退出群聊", "解散群聊",
                      "添加新朋友", "加入黑名单", "删除朋友", "从该组删除", "加为好友"];

// The entries of the context menu of one peer type, in order.
function menuEntries(kind) {
    if (kind === COMPANY)
        return ["进入公司", "公司信息", "退出公司"];
    if (kind === GROUP)
        return ["发起群聊", "进入群聊", "群聊信息", "成员管理", "退出群聊", "解散群聊"];
    if (kind === FRIEND)
        return ["添加新朋友", "发起对话", "查看资料", "修改备注", "加入黑名单", "删除朋友"];
    if (kind === BLACK)
        return ["从该组删除", "加为好友"];
    // Other people (strangers, members) found by a search.
    return ["发起对话", "查看资料"];
}

// Whether an entry is shown: registrar rules for companies, "解散群聊" never,
// the list entries not in search mode.
function entryShown(text, searchMode, isRegistrar) {
    if (text === "解散群聊")
        return false;
    if (searchMode && kListEntries.indexOf(text) >= 0)
        return false;
    if (text === "进入公司")
        return isRegistrar;
    if (text === "退出公司")
        return !isRegistrar;
    return true;
}

function entryEnabled(text, online) {
    return online || kOnlineEntries.indexOf(text) < 0;
}
