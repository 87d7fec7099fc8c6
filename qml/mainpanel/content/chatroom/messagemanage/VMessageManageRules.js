.pragma library
.import "../../../../rs/VFunction.js" as VF

// Rules of the message history window: tabs, header, rows and row texts.

var CacheSource_Server = 1;
var CacheSource_Local = 2;
// Tabs in order: [title, peer type].
var TABS = [["项目", 3], ["朋友", 1], ["群聊", 4], ["临时对话", 0]];

function tabIndex(peerType) {
    switch (Number(peerType)) {
    case 3: return 0;
    case 1: return 1;
    case 4: return 2;
    case 5:
    case 0: return 3;
    }
    return 0;
}

// The rooms whose peer one of the tabs lists: project groups (the "项目" tab),
// friends, groups, and the people of temporary conversations. The window
// cannot show any other room's history (a company, department, project or a
// blacklisted person), so it is not offered there.
function hasHistoryTab(peerType) {
    switch (Number(peerType)) {
    case 0:
    case 1:
    case 4:
    case 5:
    case 8: return true;
    }
    return false;
}

function headerText(peerType, nickName, account) {
    var t = Number(peerType);
    if (t === 1 || t === 5 || t === 0)
        return "与" + String(nickName) + "(" + String(account) + ")" + "的消息记录";
    return "在" + String(nickName) + "的消息记录";
}

// "hh:mm" after today's midnight, otherwise "yyyy-MM-dd hh:mm".
function sendTimeText(date, now) {
    if (!(date instanceof Date) || isNaN(date.getTime()))
        return "";
    var midnight = new Date(now.getFullYear(), now.getMonth(), now.getDate());
    return date.getTime() > midnight.getTime() ? VF.format(date, "hh:mm") : VF.format(date, "yyyy-MM-dd hh:mm");
}

function decodeText(text) {
    try {
        return decodeURIComponent(String(text));
    } catch (e) {
        return String(text);
    }
}

// The shown text of a face code and of a picture: rows are plain text.
var FACE_TEXT = "[表情]";
var IMAGE_TEXT = "[图片]";

// The last component of a path, either separator.
function fileName(path) {
    return String(path).replace(/^[\s\S]*[\/\\]/, "");
}

// Display HTML this program stored for a local row, as the plain text it shows:
// faces and pictures by their labels, breaks as line ends, every other tag
// dropped and the entities decoded once.
function htmlToPlain(html) {
    var s = String(html)
        .replace(/<\s*img\b[^>]*qrc:\/resources\/faces\/[^>]*>/gi, FACE_TEXT)
        .replace(/<\s*img\b[^>]*>?/gi, IMAGE_TEXT)
        .replace(/<\s*br\s*\/?\s*>/gi, "\n")
        .replace(/<\/\s*p\s*>/gi, "\n")
        .replace(/<[^>]*>/g, "")
        .replace(/^\n+|\n+$/g, "");
    return VF.escape2Html(s);
}

// A row's plain text and, for a picture in this machine's cache, its file URL.
// Server rows are the senders' own texts: nothing in them names a file here
// (a picture or voice row of the server shows no file, a file row its name).
function rowContent(type, text, source) {
    var t = Number(type);
    if (Number(source) === CacheSource_Server) {
        var s = decodeText(text);
        switch (t) {
        case 2: return { "text": "|" + splitVoice(s).seconds, "image": "" };
        case 3: return { "text": IMAGE_TEXT, "image": "" };
        case 5: return { "text": fileName(s), "image": "" };
        case 1:
        case 4: return { "text": s.replace(/\[face:\d+\]/g, FACE_TEXT), "image": "" };
        }
        return { "text": s, "image": "" };
    }
    var local = String(text);
    switch (t) {
    case 2:
    case 8: return { "text": local, "image": "" };
    case 3: return { "text": IMAGE_TEXT, "image": imageUrl(local) };
    case 5: return { "text": fileName(local), "image": "" };
    }
    return { "text": htmlToPlain(local), "image": "" };
}

// The message rows of a page answer, each text plain whatever its type.
function pageRows(json) {
    var rows = json && Array.isArray(json.Rows) ? json.Rows : [];
    var out = [];
    for (var i = 0; i < rows.length; ++i) {
        var r = rows[i] || {};
        var text = r.Message === undefined || r.Message === null ? "" : String(r.Message);
        var content = rowContent(r.MessageType, text, r.CacheSource);
        out.push({ "senderNickName": r.SenderNickName === undefined ? "" : String(r.SenderNickName),
                   "sendTime": r.SendTime === undefined ? "" : String(r.SendTime),
                   "message": content.text, "image": content.image,
                   "messageType": Number(r.MessageType), "messageIndex": i + 1 });
    }
    return out;
}

// A voice row's text "path|seconds", split at the last "|".
function splitVoice(text) {
    var s = String(text);
    var bar = s.lastIndexOf("|");
    if (bar < 0)
        return { "path": s, "seconds": 0 };
    var seconds = parseInt(s.substr(bar + 1), 10);
    return { "path": s.substr(0, bar), "seconds": isNaN(seconds) ? 0 : seconds };
}

// The local file URL of a stored image row: the quoted file URL of its image
// tag, else "" (a picture still loading, or no tag).
function imageUrl(text) {
    var m = /<\s*img\b[^>]*?src\s*=\s*"(file:[^"]*)"/i.exec(String(text));
    return m ? VF.escape2Html(m[1]) : "";
}

function proposedImageName(now) {
    return "CLN图片" + VF.format(now, "yyyyMMddhhmmss");
}

function imageFilter(path) {
    var p = String(path);
    return "图片文件(*" + p.substr(Math.max(0, p.length - 4)) + ")";
}
