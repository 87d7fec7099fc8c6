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

// The message rows of a page answer; showMessage(type, text) is the facade's
// display conversion for rows from the server.
function pageRows(json, showMessage) {
    var rows = json && Array.isArray(json.Rows) ? json.Rows : [];
    var out = [];
    for (var i = 0; i < rows.length; ++i) {
        var r = rows[i] || {};
        var text = r.Message === undefined || r.Message === null ? "" : String(r.Message);
        if (Number(r.CacheSource) === CacheSource_Server)
            text = String(showMessage(Number(r.MessageType), decodeText(text)));
        out.push({ "senderNickName": r.SenderNickName === undefined ? "" : String(r.SenderNickName),
                   "sendTime": r.SendTime === undefined ? "" : String(r.SendTime),
                   "message": text, "messageType": Number(r.MessageType), "messageIndex": i + 1 });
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

// The local file URL of an image row: the quoted source of an image tag, or the text itself.
function imageUrl(text) {
    var s = String(text);
    var path = s;
    if (s.indexOf("file:///", 1) > 0) {
        var parts = s.split("\"");
        path = parts.length > 1 ? parts[1] : s;
    }
    return /^file:/i.test(path) ? path : VF.encodeLocalFile(path);
}

function proposedImageName(now) {
    return "CLN图片" + VF.format(now, "yyyyMMddhhmmss");
}

function imageFilter(path) {
    var p = String(path);
    return "图片文件(*" + p.substr(Math.max(0, p.length - 4)) + ")";
}
