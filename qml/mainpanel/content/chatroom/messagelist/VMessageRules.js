.pragma library
.import "../../../../rs/VFunction.js" as VF

// What the message delegates decide, kept apart from drawing.

var kImages = "qrc:/resources/images/";
// The display text of a picture still being fetched holds this placeholder.
var kWaitingPicture = "qrc:/resources/images/duz.png";

// The delegate file of a message type: 7 notice, 8 custom, 2 sound, 5 file;
// text, pictures and faces share one.
function componentFile(messageType) {
    switch (messageType) {
    case 7: return "VMessageApply.qml";
    case 8: return "VMessageCustom.qml";
    case 2: return "VMessageSound.qml";
    case 5: return "VMessageFile.qml";
    default: return "VMessageCommon.qml";
    }
}

// "hh:mm" for a time after today's midnight, else the date too.
function timeText(sendTime, now) {
    if (!sendTime)
        return "";
    var time = new Date(sendTime);
    if (isNaN(time.getTime()))
        return "";
    var midnight = new Date(now === undefined ? Date.now() : now);
    midnight.setHours(0, 0, 0, 0);
    return VF.format(time, time.getTime() > midnight.getTime() ? "hh:mm" : "yyyy-MM-dd hh:mm");
}

// The address a clicked link opens, or "" when it is not a web address.
// A link without a scheme is taken as http; any other scheme is refused.
function linkTarget(link) {
    var text = ("" + (link === undefined || link === null ? "" : link)).trim();
    if (text === "")
        return "";
    if (/^https?:\/\/[^\s]+$/i.test(text))
        return text;
    if (/^[A-Za-z][A-Za-z0-9+\-]*:/.test(text) || /^\/\//.test(text) || /\s/.test(text))
        return "";
    return "http://" + text;
}

// A voice message's text: the sound file and the seconds, joined by "|".
function soundInfo(message) {
    var text = message ? "" + message : "";
    if (text === "")
        return { "path": "", "seconds": 0 };
    var cut = text.lastIndexOf("|");
    var seconds = cut < 0 ? 0 : parseInt(text.substr(cut + 1), 10);
    return { "path": cut < 0 ? text : text.substr(0, cut),
             "seconds": isNaN(seconds) || seconds < 0 ? 0 : seconds };
}

function soundWidth(seconds) {
    return 70 + 2 * seconds;
}

// Voice icon frame 0..3 for others ("left") or for the user.
function voiceFrame(mode, frame) {
    var kind = mode === "left" ? "receive" : "send";
    return kImages + "bubble_voice_" + kind + "_icon_nor" + (frame > 0 ? frame : "") + "@2x.png";
}

function bubbleSource(messageType, mode, fromUser) {
    if (messageType === 3)
        return kImages + "bubble_经典_" + (mode === "left" ? "left" : "right") + ".png";
    return fromUser ? kImages + "right.png" : kImages + "bubble_经典_left.png";
}

// The suggested name of a saved picture: CLN and the local date and time.
function savedPictureName(date) {
    return "CLN" + VF.format(date, "yyyyMMddhhmmss");
}

function suffixOf(path) {
    var name = ("" + path).replace(/\\/g, "/");
    name = name.substr(name.lastIndexOf("/") + 1);
    var dot = name.lastIndexOf(".");
    return dot <= 0 ? "" : name.substr(dot);
}

function pictureFilter(path) {
    return "图片文件 (*" + suffixOf(path) + ")";
}

function fileNameOf(path) {
    var name = ("" + (path || "")).replace(/\\/g, "/");
    return name.substr(name.lastIndexOf("/") + 1);
}

// The picture URL of an image message's file.
function pictureUrl(filePath) {
    if (!filePath)
        return "";
    return /^file:\/\//i.test(filePath) ? "" + filePath : VF.encodeLocalFile(filePath);
}

// Whether the display text of a picture says it is drawn scaled down.
function isScaled(html) {
    var text = "" + (html || "");
    var w = text.match(/widthScale\s*=\s*"([^"]*)"/);
    var h = text.match(/heightScale\s*=\s*"([^"]*)"/);
    return (w !== null && w[1] !== "1") || (h !== null && h[1] !== "1");
}

function isWaiting(html) {
    return ("" + (html || "")).indexOf(kWaitingPicture) >= 0;
}

function escapeHtml(text) {
    return ("" + (text || "")).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
            .replace(/"/g, "&quot;");
}

// Face codes in a tool tip.
function faceCodesToLabel(text) {
    return ("" + (text || "")).replace(/\[face:\d+\]/g, "[表情]");
}

// A custom message's JSON: {"code", "data", "module", "json"}, module being the
// parsed "ModuleInfo" ({} when missing or unreadable).
function parseCustom(message) {
    var result = { "code": 0, "data": {}, "module": {}, "json": null };
    var json;
    try {
        json = JSON.parse("" + message);
    } catch (e) {
        return result;
    }
    if (!json || typeof json !== "object")
        return result;
    result.json = json;
    result.code = parseInt(json.Code, 10) || 0;
    result.data = json.Data && typeof json.Data === "object" ? json.Data : {};
    if (result.data.ModuleInfo) {
        try {
            var module = typeof result.data.ModuleInfo === "string"
                    ? JSON.parse(result.data.ModuleInfo) : result.data.ModuleInfo;
            if (module && typeof module === "object")
                result.module = module;
        } catch (e2) {
        }
    }
    return result;
}

// The "spaceId" parameter of a URL's query.
function queryValue(url, key) {
    var text = "" + (url || "");
    var at = text.indexOf("?");
    if (at < 0)
        return "";
    var pairs = text.substr(at + 1).split("#")[0].split("&");
    for (var i = 0; i < pairs.length; ++i) {
        var cut = pairs[i].indexOf("=");
        var name = cut < 0 ? pairs[i] : pairs[i].substr(0, cut);
        if (name === key) {
            var value = cut < 0 ? "" : pairs[i].substr(cut + 1);
            try {
                return decodeURIComponent(value);
            } catch (e) {
                return value;
            }
        }
    }
    return "";
}

// The card picture of a custom message.
function customImage(custom, iconOfName) {
    switch (custom.code) {
    case 6:
        if (custom.module.FileType === 1 || custom.module.FileType === "1" || !custom.module.FileName)
            return kImages + "commonfile.png";
        return iconOfName(custom.module.FileName);
    case 7:
        return kImages + "tolvanelogo2.png";
    default:
        return custom.data.Image ? "" + custom.data.Image : "";
    }
}

// What "打开" does on a custom card: {"kind", ...}.
function customOpen(custom) {
    var data = custom.data;
    var module = custom.module;
    switch (custom.code) {
    case 1:
        if (data.kUserId)
            return { "kind": "person", "id": "" + data.kUserId };
        return { "kind": "space", "spaceId": queryValue(data.Url, "spaceId") };
    case 2:
        var source = parseInt(module.SourceType, 10);
        if (source === 10)
            return { "kind": "appCenter", "query": "" };
        if (source >= 13 && source <= 16)
            return { "kind": "appCenter",
                     "query": "&appSourceId=" + (module.CompanyId || "") + "&appCode="
                              + (module.AppCode || "") + "&dataId=" + (module.SourceId || "") };
        return { "kind": source === 2 ? "live" : "memo", "projectId": "" + (module.ProjectId || ""),
                 "id": "" + (module.SourceId || "") };
    case 4:
    case 7:
        return { "kind": "url", "url": "" + (data.Url || "") };
    case 5:
        if (data.kUserId)
            return { "kind": "company", "id": "" + data.kUserId };
        return { "kind": "url", "url": "" + (data.Url || "") };
    case 6:
        return { "kind": "remind" };
    default:
        return { "kind": "none" };
    }
}
