.pragma library

// Rules of the member selection window: resolving the facade's contact rows,
// the chosen list and the text that is sent.

var MAX_CHOSEN = 50;
var SEARCH_MAX_LENGTH = 30;

// Peer types (VPeerInfo::VPeerType).
var Common = 0;
var Friend = 1;
var Company = 2;
var Project = 3;
var Group = 4;
var Member = 5;
var Space = 6;
var BlackContact = 7;
var ProjectGroup = 8;
var Department = 10;

// Types shown as foldable groups in the contact tree.
function isFoldable(peerType) {
    var t = Number(peerType);
    return t === Group || t === Company || t === Project || t === ProjectGroup || t === Department;
}

// The peer object of a contact row {"Id", "PeerType"}, or null.
function resolvePeer(service, row, withSpaces) {
    if (!service || !row || row.Id === undefined || row.Id === null)
        return null;
    var id = String(row.Id);
    if (id.length === 0 || (service.isDovrelTeam && service.isDovrelTeam(id)))
        return null;
    var peer = null;
    switch (Number(row.PeerType)) {
    case Common:
    case Member:
    case BlackContact:
        peer = service.getUserInfo(id);
        break;
    case Friend:
        peer = service.getFriendInfo(id);
        break;
    case Company:
        peer = service.getCompanyInfo(id);
        break;
    case Project:
        peer = service.getProjectInfo(id);
        break;
    case Group:
        peer = service.getGroupInfo(id);
        break;
    case ProjectGroup:
        peer = service.getProjectGroup(id);
        break;
    case Department:
        peer = service.getDepartment(id);
        break;
    case Space:
        if (withSpaces)
            peer = service.getSpaceInfo(id);
        break;
    }
    return peer ? peer : null;
}

// The categories of a callback text: [{title, catagory, peers: [...]}], each
// category's peers in the order the facade delivered them.
function resolveCategories(service, text, withSpaces) {
    var doc = null;
    try {
        doc = JSON.parse(String(text));
    } catch (e) {
        console.log("VNewGroupRules: contact list is not JSON");
        return [];
    }
    var rows = doc && Array.isArray(doc.Rows) ? doc.Rows : [];
    var out = [];
    for (var i = 0; i < rows.length; ++i) {
        var c = rows[i] || {};
        var list = c.DetailList && Array.isArray(c.DetailList.Rows) ? c.DetailList.Rows : [];
        var peers = [];
        for (var j = 0; j < list.length; ++j) {
            var peer = resolvePeer(service, list[j], withSpaces);
            if (peer)
                peers.push(peer);
        }
        out.push({ "title": c.Title === undefined ? "" : String(c.Title),
                   "catagory": Number(c.Catagory), "peers": peers });
    }
    return out;
}

function indexOfPeer(entries, id) {
    for (var i = 0; i < entries.length; ++i) {
        if (entries[i].peer && entries[i].peer.id === id)
            return i;
    }
    return -1;
}

// Whether a peer may join the chosen list.
function canAdd(entries, peer) {
    return !!peer && entries.length < MAX_CHOSEN && indexOfPeer(entries, peer.id) < 0;
}

// The chosen list for a group: one entry per member in order, the user's
// moved to the top; stops at the first member without a peer. Owners are
// members of type 3. skipIds: members the user took out of the list.
function groupEntries(group, userId, skipIds) {
    var entries = [];
    if (!group)
        return entries;
    var own = null;
    for (var i = 0; i < group.memberCount; ++i) {
        var member = group.getMembers(i);
        if (!member || !member.peer)
            break;
        if (skipIds && skipIds[member.peer.id])
            continue;
        var entry = { "peer": member.peer, "isOwner": member.memberType === 3 };
        if (member.peer.id === userId && own === null)
            own = entry;
        else
            entries.push(entry);
    }
    if (own)
        entries.unshift(own);
    return entries;
}

function sentEntries(entries, userId) {
    var out = [];
    for (var i = 0; i < entries.length; ++i) {
        var e = entries[i];
        if (e.peer && e.peer.id !== userId && !e.isOwner)
            out.push(e);
    }
    return out;
}

// The compact JSON {"Rows", "Name"} of a confirmed list.
function confirmText(entries, userId) {
    var sent = sentEntries(entries, userId);
    var rows = [];
    var names = [];
    if (entries.length > 0 && entries[0].peer)
        names.push(String(entries[0].peer.name));
    for (var i = 0; i < sent.length; ++i) {
        var p = sent[i].peer;
        rows.push({ "PeerType": Number(p.peerType), "Id": String(p.id), "TXUserId": String(p.txUserId) });
        names.push(String(p.name));
    }
    return JSON.stringify({ "Rows": rows, "Name": names.join(",") });
}

// A person row's text: the name and the account in parentheses.
function personText(name, account) {
    return String(name === undefined || name === null ? "" : name) + "("
            + String(account === undefined || account === null ? "" : account) + ")";
}

// A face picture source; the peer's default picture while there is no cache.
function faceSource(peer) {
    if (!peer)
        return "";
    var face = peer.faceImageCache ? String(peer.faceImageCache) : "";
    return face.length > 0 ? face : (peer.defaultFaceImage ? String(peer.defaultFaceImage) : "");
}
