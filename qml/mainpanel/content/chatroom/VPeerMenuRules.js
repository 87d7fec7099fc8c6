.pragma library

// Which items the peer context menu shows, and its questions.

var PEER_FRIEND = 1;
var PEER_GROUP = 4;

// state: {self, blacklisted, catalog (bool), roomType, personType}
function shownItems(state) {
    var items = [];
    if (!state.blacklisted && !state.self)
        items.push("发起对话");
    items.push("查看资料");
    if (state.personType !== PEER_FRIEND)
        items.push("加为好友");
    if (!state.blacklisted && !state.self)
        items.push("加入黑名单");
    if (state.catalog && state.roomType === PEER_GROUP && state.self)
        items.push("退出群聊");
    if (state.catalog && state.roomType === PEER_GROUP && !state.self)
        items.push("移出成员");
    return items;
}

// The owner (member type 3) of a group, by its peer id; "" without one.
function ownerId(group) {
    if (!group)
        return "";
    for (var i = 0; i < group.memberCount; ++i) {
        var m = group.getMembers(i);
        if (m && m.memberType === 3)
            return m.peer ? m.peer.id : "";
    }
    return "";
}

// The removal question: a group of two is dissolved when its owner removes
// the other member, as the facade does, so only then is the user warned.
function removeQuestion(group, name, userId) {
    if (group && group.memberCount === 2 && userId && ownerId(group) === userId)
        return "将【" + name + "】从本群聊中移除会导致群聊成员小于2人，群聊将自动解散，是否继续？";
    return "您确定将【" + name + "】从本群聊中移除吗？";
}
