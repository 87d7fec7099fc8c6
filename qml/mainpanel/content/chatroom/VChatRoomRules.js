.pragma library
.import "../../../rs/VConstant.js" as VC
.import "../../../rs/VFunction.js" as VF

// Rules of the chat-room page: input cleaning and limits, file limits and the
// delegate of each message type.

var PEER_COMMON = 0;
var PEER_FRIEND = 1;
var PEER_COMPANY = 2;
var PEER_PROJECT = 3;
var PEER_GROUP = 4;
var PEER_MEMBER = 5;
var PEER_BLACKCONTACT = 7;
var PEER_PROJECTGROUP = 8;
var PEER_DEPARTMENT = 10;

// The input's rich text (markup included) may hold this many characters.
var kMaxMarkup = 4500;
// Weighted length of a cleaned text: 1 for codes up to 128, 2 for any other.
var kMaxWeighted = VC.MAX_LENGTH_SENDTEXT;
var kMaxFileSize = 25 * 1048576;

function isPersonRoom(peerType) {
    return peerType === PEER_COMMON || peerType === PEER_FRIEND || peerType === PEER_MEMBER
            || peerType === PEER_BLACKCONTACT;
}

// The input's rich text made ready for the face conversion: invisible marks
// out, line feeds as line-break tags, tabs as spaces, and the four line feeds
// of the rich-text head back as line feeds.
function cleanInput(html) {
    var text = ("" + html).replace(/[\u200E\u200B]/g, "");
    text = text.replace(/\n/g, "<br />");
    text = text.replace(/\t/g, " ");
    for (var i = 0; i < 4; ++i)
        text = text.replace(/<br \/>/, "\n");
    return text;
}

// Every tag but line breaks and pictures goes, script and style elements whole.
function stripTags(text) {
    return ("" + text).replace(/<script[^>]*>[\s\S]*?<\/script\s*>/gi, "")
        .replace(/<style[^>]*>[\s\S]*?<\/style\s*>/gi, "")
        .replace(/<(?!\s*br\b|\s*img\b)[^>]*>/gi, "")
        .replace(/^\s+|\s+$/g, "");
}

// The copy of a selection: line breaks and pictures kept, faces as tokens,
// entities decoded once.
function clipboardText(html) {
    var text = stripTags(html);
    text = text.replace(
        /<img[^>]*?src\s*=\s*["']qrc:\/resources\/faces\/classic\/(\d+)(?:_[A-Za-z]+)?\.png["'][^>]*>/gi,
        function (tag, num) { return "[face:" + num + "]"; });
    return VF.escape2Html(text);
}

// The text a cleaned input sends, for its length: pictures go on their own,
// line breaks are one character, entities decoded and no-break spaces (of a
// pasted or copied text) plain spaces, as the input's text is sent.
function sentText(text) {
    return VF.escape2Html(("" + text).replace(/<\s*img\b[^>]*>/gi, "")).replace(/\u00a0/g, " ");
}

// Told in a department room the user is none of the people of.
var NOT_IN_DEPARTMENT = "您不是该部门的成员，无法在部门群中聊天";

// A failure's text as the page shows it: a text of the service that is not
// Chinese (a gateway's own English) is not for the user.
function failureNotice(error) {
    var text = error === undefined || error === null ? "" : "" + error;
    return /[\u4e00-\u9fff]/.test(text) ? text : "发送失败";
}

// The ids of the user's departments in an answer of getMyDepartments ([] for
// one that cannot be read).
function myDepartmentIds(data) {
    var json = null;
    try {
        json = JSON.parse(String(data));
    } catch (e) {
        return [];
    }
    return (json && Array.isArray(json.Rows) ? json.Rows : []).map(function (row) {
        return String(row.Id);
    });
}

// Whether a department or one below it is among the ids (the user's own
// departments): a department's room holds the people of its subtree.
function departmentHoldsAny(department, ids) {
    if (!department || !ids)
        return false;
    if (ids.indexOf(department.id) >= 0)
        return true;
    for (var i = 0; i < department.departmentCount; ++i) {
        if (departmentHoldsAny(department.getDepartment(i), ids))
            return true;
    }
    return false;
}

// The notice that refuses a file of this size, or "".
function fileRefusal(size) {
    if (size < 1)
        return "无法发送空文件";
    if (size > kMaxFileSize)
        return "最大只能发送25M的文件";
    return "";
}

// The unread badge of the chat window and the chat list.
function badgeText(count) {
    return count > 99 ? "99" : "" + count;
}

// The project a project page shows (the project window keeps it in `project`).
function pageProject(page) {
    return page ? page.project || page.mProjectInfo || null : null;
}

// The name of a page in the chat window's left bar.
function barName(page) {
    if (!page)
        return "";
    if (page.windowPage === 2)
        return "项目-" + (pageProject(page) ? pageProject(page).name : "");
    if (page.windowPage === 3)
        return "公司-" + (page.mCompanyInfo ? page.mCompanyInfo.name : "");
    var room = page.mRoom;
    if (!room || !room.peer)
        return "";
    if (page.mPeerType === PEER_GROUP || page.mPeerType === PEER_PROJECTGROUP)
        return room.peer.showName !== undefined ? room.peer.showName : room.peer.name;
    return room.peer.name;
}

// The picture of an open page: a chat page's peer, a project's icon, a
// company's image (the default company picture without one).
function pagePicture(page, userId) {
    if (!page)
        return "";
    if (page.windowPage === 2)
        return VF.getProjectIcon(pageProject(page), userId);
    if (page.windowPage === 3) {
        var company = page.mCompanyInfo;
        return company && company.faceImageCache ? company.faceImageCache
                                                 : "qrc:/resources/images/company.png";
    }
    var room = page.mRoom;
    return room && room.peer ? room.peer.faceImageCache : "";
}

// Makes the rows of model ("obj_info") follow wanted, matched by identity, so
// that a row never goes to another member whatever indexes the signals named.
function syncRows(model, wanted) {
    for (var i = 0; i < wanted.length; ++i) {
        if (i < model.count && model.get(i).obj_info === wanted[i])
            continue;
        var found = -1;
        for (var j = i + 1; j < model.count; ++j) {
            if (model.get(j).obj_info === wanted[i]) {
                found = j;
                break;
            }
        }
        if (found >= 0)
            model.move(found, i, 1);
        else
            model.insert(i, { "obj_info": wanted[i] });
    }
    while (model.count > wanted.length)
        model.remove(model.count - 1);
}

// The members a group's panel lists: everyone but informal members (type 0).
function panelMembers(group, withInformal) {
    var out = [];
    if (!group)
        return out;
    for (var i = 0; i < group.memberCount; ++i) {
        var member = group.getMembers(i);
        if (member && (withInformal || member.memberType !== 0))
            out.push(member);
    }
    return out;
}

// Files dropped on a page: entries {path, isDir, size}. Each refused entry
// gives its notice (a folder's once); the kept paths are asked about.
function checkDrop(entries) {
    var notices = [];
    var kept = [];
    var folderSaid = false;
    for (var i = 0; i < entries.length; ++i) {
        var e = entries[i];
        if (e.isDir) {
            if (!folderSaid)
                notices.push("无法发送文件夹");
            folderSaid = true;
            continue;
        }
        var refusal = fileRefusal(e.size);
        if (refusal.length > 0) {
            notices.push(refusal);
            continue;
        }
        kept.push(e.path);
    }
    return { "notices": notices, "kept": kept };
}

function dropQuestion(kept, fileName) {
    return kept.length === 1 ? "是否发送文件" + fileName + "?"
                             : "是否发送所选中的" + kept.length + "个文件?";
}

// The time of a room in the chat list: "hh:mm" after today's midnight,
// "MM-dd" within this year, else "yyyy-MM-dd".
function listTime(date, now) {
    if (!date)
        return "";
    var time = new Date(date);
    if (isNaN(time.getTime()))
        return "";
    var today = new Date(now === undefined ? Date.now() : now);
    var midnight = new Date(today.getFullYear(), today.getMonth(), today.getDate());
    function two(n) { return n < 10 ? "0" + n : "" + n; }
    if (time.getTime() > midnight.getTime())
        return two(time.getHours()) + ":" + two(time.getMinutes());
    var day = two(time.getMonth() + 1) + "-" + two(time.getDate());
    if (time.getFullYear() === today.getFullYear())
        return day;
    return time.getFullYear() + "-" + day;
}

function roomName(room) {
    if (!room)
        return "";
    if (room.peerToProjectGroup)
        return room.peerToProjectGroup.showName;
    if (room.peerToGroup)
        return room.peerToGroup.showName;
    return room.peer ? room.peer.name : "";
}

// The chat list's second line before its entities are decoded: the last
// message without the tags of its display form (line breaks as spaces).
function listText(text) {
    return ("" + (text || "")).replace(/<\s*br\s*\/?\s*>/gi, " ").replace(/<[^>]*>/g, "")
        .replace(/\s+/g, " ").replace(/^ | $/g, "");
}
