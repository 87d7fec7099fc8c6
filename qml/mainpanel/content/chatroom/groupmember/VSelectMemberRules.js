.pragma library

var PEER_DEPARTMENT = 10;

// The candidate peers of a group, project group or department: members or
// employees with a peer, never the signed-in user, and when pattern is given
// only those whose name or account matches it as a regular expression (an
// invalid pattern lists nobody).
function candidates(group, peerType, userId, pattern) {
    var out = [];
    if (!group)
        return out;
    var re = null;
    if (pattern && pattern.length > 0) {
        try {
            re = new RegExp(pattern);
        } catch (e) {
            return out;
        }
    }
    var department = peerType === PEER_DEPARTMENT;
    var count = department ? group.employeeCount : group.memberCount;
    for (var i = 0; i < count; ++i) {
        var entry = department ? group.getEmployee(i) : group.getMembers(i);
        var peer = entry ? entry.peer : null;
        if (!peer || peer.id === userId)
            continue;
        if (re && !re.test(peer.name || "") && !re.test(peer.account || ""))
            continue;
        out.push(peer);
    }
    return out;
}
