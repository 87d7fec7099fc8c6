.pragma library
.import "../../rs/VFunction.js" as VF
.import "../../rs/VInputRule.js" as VR

// Rules of the group information window: the rename field, the icons of a
// member row and the questions.

var NAME_MAX_LENGTH = 30;
var NAME_MAX_UNITS = 30;
var Group = 4;
var Friend = 1;
var ProjectGroup = 8;

// A name cut to 30 width units (characters above code 128 count 2).
function limitName(text) {
    var s = String(text);
    return VF.getStringLength(s) > NAME_MAX_UNITS ? VF.getLimitString(s, NAME_MAX_UNITS) : s;
}

// What finishing the rename does: {action: "empty" | "invalid" | "same" | "send", name}.
function renameOutcome(currentName, typed) {
    var name = VF.trim(typed);
    if (name.length === 0)
        return { "action": "empty", "name": String(currentName) };
    if (VR.hasEmoji(name))
        return { "action": "invalid", "name": name };
    if (name === String(currentName))
        return { "action": "same", "name": name };
    return { "action": "send", "name": name };
}

// The icons a member row offers.
function rowIcons(peer, userId, creatorId, canOperate) {
    var own = !!peer && String(peer.id) === String(userId);
    var creator = String(creatorId) === String(userId);
    return {
        "info": !!peer,
        "chat": !!peer && !own && Number(peer.peerType) === Friend,
        "remove": !!peer && !own && !!canOperate,
        "exit": own && !creator,
        "dissolve": own && creator
    };
}

// [title, text] of a question, or null for a group type without one.
// action: "remove" (name: the member's), "leave", "dissolve" (the group's).
function question(action, groupType, name) {
    var t = Number(groupType);
    if (t !== Group && t !== ProjectGroup)
        return null;
    var g = t === Group;
    var n = "【" + String(name) + "】？";
    switch (action) {
    case "remove":
        return g ? ["移除群聊成员", "您确定要移除群聊成员" + n] : ["移除项目群成员", "您确定要移除项目群成员" + n];
    case "leave":
        return g ? ["退出群聊", "您确定要退出群聊" + n] : ["退出项目群", "您确定要退出项目群" + n];
    case "dissolve":
        return g ? ["解散群聊", "您确定要解散群聊" + n] : ["解散项目群", "您确定要解散项目群" + n];
    }
    return null;
}
