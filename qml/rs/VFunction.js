.pragma library
.import "VConstant.js" as VC

// Text, HTML, path, size and date helpers of the front end.

var kFacePath = "qrc:/resources/faces/classic/";
var KB = 1024;
var MB = 1024 * 1024;
var GB = 1024 * 1024 * 1024;
var TB = 1024 * 1024 * 1024 * 1024;

function _pad2(value) {
    return value < 10 ? "0" + value : "" + value;
}

function format(date, fmt) {
    if (fmt === undefined || fmt === null || fmt === "")
        fmt = "yyyy-MM-dd";
    var years = fmt.match(/y+/);
    if (years) {
        var year = "" + date.getFullYear();
        fmt = fmt.replace(years[0], year.substr(Math.max(0, year.length - years[0].length)));
    }
    var parts = [
        ["M+", date.getMonth() + 1],
        ["d+", date.getDate()],
        ["h+", date.getHours()],
        ["m+", date.getMinutes()],
        ["s+", date.getSeconds()],
        ["q+", Math.floor((date.getMonth() + 3) / 3)],
        ["S", date.getMilliseconds()]
    ];
    for (var i = 0; i < parts.length; ++i) {
        var run = fmt.match(new RegExp(parts[i][0]));
        if (run)
            fmt = fmt.replace(run[0], run[0].length === 2 ? _pad2(parts[i][1]) : "" + parts[i][1]);
    }
    return fmt;
}

// The question asked before quitting with running transfers ("" when none run).
function transferQuestion(uploads, downloads) {
    if (uploads <= 0 && downloads <= 0)
        return "";
    return (uploads > 0 ? "有" + uploads + "个上传任务\n" : "")
            + (downloads > 0 ? "有" + downloads + "个下载任务\n" : "") + "是否取消";
}

function getTextPosition(utility, Screen) {
    var pos = utility.mouseDesktopPos();
    var x = pos.x;
    var y = pos.y;
    if (x + 200 > Screen.desktopAvailableWidth)
        x -= 200;
    if (y + 50 > Screen.desktopAvailableHeight)
        y -= 50;
    return { "x": x, "y": y };
}

// File URL of a local path, the same as QUrl::fromLocalFile: each path segment
// is percent-encoded, separators stay.
function encodeLocalFile(path) {
    if (!path)
        return "";
    var p = ("" + path).replace(/\\/g, "/");
    var segments = p.split("/");
    for (var i = 0; i < segments.length; ++i) {
        // A drive letter keeps its colon.
        if (!(i === 0 && /^[A-Za-z]:$/.test(segments[i])))
            segments[i] = encodeURIComponent(segments[i]);
    }
    p = segments.join("/");
    return p.charAt(0) === "/" ? "file://" + p : "file:///" + p;
}

// Local path of a file URL, the same as QUrl::toLocalFile.
function decodeLocalFile(url) {
    if (!url)
        return "";
    var u = "" + url;
    if (/^file:\/\//i.test(u)) {
        u = u.substr(7);
        // "file:///C:/x" names "C:/x"; "file:///home/x" names "/home/x".
        if (/^\/[A-Za-z]:/.test(u))
            u = u.substr(1);
    }
    try {
        return decodeURIComponent(u);
    } catch (e) {
        return u;
    }
}

function getShowUrl(path) {
    if (!path)
        return "";
    var p = "" + path;
    if (/^file:\/\/\//i.test(p) || /^http/i.test(p))
        return p;
    return encodeLocalFile(p);
}

// A picture source: resource, file and web URLs as they are, a local path as a file URL.
// The origin of a plain http(s) address as "scheme://host:port", lower case,
// the port written out (80 for http, 443 for https); "" for anything else (a
// user part, odd characters in the authority, a port out of range).
function urlHost(url) {
    var m = /^(https?):\/\/([a-z0-9.\-]+)(?::([0-9]{1,5}))?(?:[\/?#]|$)/i.exec("" + url);
    if (!m)
        return "";
    var scheme = m[1].toLowerCase();
    var port = m[3] !== undefined ? parseInt(m[3], 10) : (scheme === "https" ? 443 : 80);
    if (port < 1 || port > 65535)
        return "";
    return scheme + "://" + m[2].toLowerCase() + ":" + port;
}

// The origins of the service's image and file bases and of the web host: the
// only places a picture named by a peer loads from (scheme, host and port).
function pictureHosts(serviceUrl, webHost) {
    var bases = [webHost];
    if (serviceUrl)
        bases = bases.concat([serviceUrl.tolvaneImageUrl, serviceUrl.appCenterImageUrl,
                              serviceUrl.tolvaneCloudFileUrl, serviceUrl.projectFileUrl,
                              serviceUrl.projectCloudFileUrl, serviceUrl.corporationCloudFileUrl,
                              serviceUrl.spaceCloudFileUrl]);
    var out = [];
    for (var i = 0; i < bases.length; ++i) {
        var host = urlHost(bases[i]);
        if (host !== "" && out.indexOf(host) < 0)
            out.push(host);
    }
    return out;
}

// Without hosts: a local picture, a qrc, icon or http(s) address. With hosts
// (origins of pictureHosts, for a picture named by a peer): qrc and icon
// pictures, and http(s) only from one of them; anything else gives fallback.
function getPictureUrl(path, hosts, fallback) {
    var url = path ? "" + path : "";
    if (/^qrc:/i.test(url))
        return url;
    if (hosts !== undefined && hosts !== null) {
        // Icons only by an extension (as iconKeyOfName gives them).
        if (/^image:\/\/iconProvider\/\.[A-Za-z0-9_\-]+$/.test(url))
            return url;
        var host = urlHost(url);
        return host !== "" && hosts.indexOf(host) >= 0 ? url : (fallback || "");
    }
    if (!url)
        return "";
    return /^(file|https?):|^image:\/\/iconProvider\//i.test(url) ? url : encodeLocalFile(url);
}

// A notice as rich text without any picture: its names come escaped, and
// no picture is ever fetched for a notice.
function noticeHtml(text) {
    return ("" + (text || "")).replace(/<\s*img\b[^>]*>?/gi, "");
}

// A file name as the icon provider's key: only its extension, so that a
// peer's name never names a local file.
function iconKeyOfName(name) {
    var base = ("" + (name || "")).replace(/^.*[\/\\]/, "");
    var dot = base.lastIndexOf(".");
    var ext = dot >= 0 ? base.substr(dot + 1).replace(/[^A-Za-z0-9_\-]/g, "") : "";
    return "image://iconProvider/" + (ext ? "." + ext : ".undefined");
}

function html2Escape(text) {
    return ("" + text).replace(/&/g, "&amp;")
        .replace(/>/g, "&gt;")
        .replace(/</g, "&lt;")
        .replace(/"/g, "&quot;")
        .replace(/'/g, "&#39;")
        .replace(/ /g, "&nbsp;")
        .replace(/\n/g, "<br />")
        .replace(/\r/g, "<br />");
}

// Line breaks first, then every entity once, so that escaped text
// ("&amp;lt;", "&lt;br&gt;") never decodes twice: "&amp;" goes last. Plain
// replacements, as a callback for each match takes seconds on a long text.
function escape2Html(text) {
    return ("" + text).replace(/<\s*br\s*\/?\s*>/gi, "\n")
        .replace(/&gt;/gi, ">").replace(/&lt;/gi, "<").replace(/&nbsp;/gi, " ")
        .replace(/&quot;/gi, "\"").replace(/&#39;/g, "'").replace(/&amp;/gi, "&");
}

// A text of any length is laid out only up to the send limit: its first part
// and whether the rest was left out (then shown with kCutMark after it). A
// rich text is cut outside tags and entities; each counts as one character.
var kCutMark = "\u2026";

function shownText(text, rich) {
    var s = text === undefined || text === null ? "" : "" + text;
    var limit = VC.MAX_LENGTH_SENDTEXT;
    if (s.length <= limit)
        return { "text": s, "cut": false };
    var end = limit;
    if (rich) {
        end = 0;
        // Past the last ">" a "<" opens no tag.
        var tags = true;
        for (var count = 0; count < limit && end < s.length; ++count) {
            var c = s.charAt(end);
            var close = -1;
            if (c === "<" && tags) {
                close = s.indexOf(">", end);
                tags = close >= 0;
            } else if (c === "&") {
                var entity = /^&#?[A-Za-z0-9]{1,8};/.exec(s.substr(end, 11));
                close = entity ? end + entity[0].length - 1 : -1;
            }
            end = close < 0 ? end + 1 : close + 1;
        }
        if (end >= s.length)
            return { "text": s, "cut": false };
    }
    var last = s.charCodeAt(end - 1);
    if (last >= 0xD800 && last <= 0xDBFF)
        --end;
    return { "text": s.substr(0, end), "cut": true };
}

// The part shownText keeps, with the mark when the rest was left out.
function markedText(text, rich) {
    var shown = shownText(text, rich);
    return shown.cut ? shown.text + kCutMark : shown.text;
}

// Escaped face pictures become image tags again; any other escaped tag stays
// text. The tag is rebuilt from the face number, never copied from the input.
function replaceEscapeImageTag(text) {
    return ("" + text).replace(/&lt;img([\s\S]*?)&gt;/gi, function (tag, body) {
        var attrs = escape2Html(body);
        var face = attrs.match(/src\s*=\s*["']qrc:\/resources\/faces\/classic\/(\d+)(_small)?\.png["']/i);
        if (!face)
            return tag;
        var width = attrs.match(/width\s*=\s*["']?(\d+)/i);
        var height = attrs.match(/height\s*=\s*["']?(\d+)/i);
        return "<img" + (width ? " width=\"" + width[1] + "\"" : "")
            + (height ? " height=\"" + height[1] + "\"" : "")
            + " src=\"" + kFacePath + face[1] + (face[2] ? face[2] : "") + ".png\">";
    });
}

function replaceNbsp(text) {
    return ("" + text).replace(/&nbsp;/gi, " ");
}

function removeTailBlank(text) {
    return ("" + text).replace(/ +$/, "");
}

function trim(text) {
    return ("" + text).replace(/^\s+|\s+$/g, "");
}

function replaceWhiteSpace(text) {
    return ("" + text).replace(/[\u200E\u200B]/g, "");
}

function replaceLF(text) {
    return ("" + text).replace(/\n/g, "<br />");
}

function replaceTabs(text) {
    return ("" + text).replace(/\t/g, " ");
}

function replaceHeadBR(text) {
    var result = "" + text;
    for (var i = 0; i < 4; ++i)
        result = result.replace(/<br[^>]*>/i, "\n");
    return result;
}

function replaceHtmlTag(html) {
    var result = ("" + html).replace(/<script[^>]*>[\s\S]*?<\/script\s*>/gi, "")
        .replace(/<style[^>]*>[\s\S]*?<\/style\s*>/gi, "")
        .replace(/<(?!\s*br|\s*img)[^>]*>/gi, "");
    if (result.indexOf("\n\n") === 0)
        result = result.substr(2);
    return result;
}

function replaceFaceToImage(text, width, height, isSmall) {
    var w = parseInt(width, 10) || 0;
    var h = parseInt(height, 10) || 0;
    return ("" + text).replace(/\[face:(\d+)\]/g, function (token, num) {
        return "<img width=\"" + w + "\" height=\"" + h + "\" src=\"" + kFacePath + num
            + (isSmall ? "_small" : "") + ".png\">";
    });
}

function replaceImgToFace(html) {
    return ("" + html).replace(
        /<img[^>]*?src\s*=\s*["']qrc:\/resources\/faces\/classic\/(\d+)(?:_[A-Za-z]+)?\.png["'][^>]*>/gi,
        function (tag, num) { return "[face:" + num + "]"; });
}

// Links in text outside tags. Targets are http or https only: "www." hosts get
// "http://", a bare user@host is left as text.
function addTagOnUrl(text, isOwner) {
    var style = isOwner ? " style=\"color:white;\"" : "";
    var url = /\b(?:(https?:\/\/)(?:[^\s<>"'@\/]+@)?|www\.)[A-Za-z0-9\-._~:\/?#\[\]@!$&()*+,;=%]+/gi;
    var parts = ("" + text).split(/(<[^>]*>)/);
    for (var i = 0; i < parts.length; ++i) {
        if (parts[i].charAt(0) === "<")
            continue;
        parts[i] = parts[i].replace(url, function (found) {
            var address = found;
            var cut = address.search(/&(?:nbsp|lt|gt|quot|#39);/i);
            var rest = "";
            if (cut >= 0) {
                rest = address.substr(cut);
                address = address.substr(0, cut);
            }
            var tail = address.match(/[.,;:!?)\]]+$/);
            if (tail) {
                rest = tail[0] + rest;
                address = address.substr(0, address.length - tail[0].length);
            }
            if (/^www\.$/i.test(address) || /^https?:\/\/$/i.test(address))
                return found;
            var target = /^https?:\/\//i.test(address) ? address : "http://" + address;
            return "<a href=\"" + target + "\"" + style + ">" + address + "</a>" + rest;
        });
    }
    return parts.join("");
}

// The UTF-8 text of a QByteArray (an ArrayBuffer in QML) or a string.
function textOf(data) {
    if (data === undefined || data === null)
        return "";
    if (typeof data === "string")
        return data;
    var bytes = new Uint8Array(data);
    var binary = "";
    for (var i = 0; i < bytes.length; ++i)
        binary += String.fromCharCode(bytes[i]);
    try {
        return decodeURIComponent(escape(binary));
    } catch (e) {
        return binary;
    }
}

function isContainsHttpHead(text) {
    return /^https?:\/\//i.test("" + text);
}

function checkString(text, skipEmoji) {
    if (skipEmoji)
        return true;
    return !/[\uD800-\uDBFF][\uDC00-\uDFFF]/.test("" + text);
}

function validateString(text) {
    return !/#|-|select|update|delete|truncate|join|union|exec|insert|drop|count|'|"|;|>|<|%/i.test("" + text);
}

function validateFileName(name) {
    var n = "" + name;
    return !/[\\\/:*?"'<>|]/.test(n) && n.charAt(n.length - 1) !== ".";
}

function replaceInvalidateString(text) {
    return ("" + text).replace(/[%--`~!@#$^&*()=|{}':;',\\\[\].<>\/?~]/g, "");
}

function isChineseChar(text) {
    return /[\u4E00-\u9FA5\uF900-\uFA2D]/.test("" + text);
}

function getStringLength(text) {
    var s = "" + text;
    var length = 0;
    for (var i = 0; i < s.length; ++i)
        length += s.charCodeAt(i) <= 128 ? 1 : 2;
    return length;
}

function getLimitString(text, len) {
    var s = "" + text;
    var length = 0;
    for (var i = 0; i < s.length; ++i) {
        length += s.charCodeAt(i) <= 128 ? 1 : 2;
        if (length === len)
            return s.substr(0, i + 1);
        if (length > len)
            return s.substr(0, i);
    }
    return s;
}

function getShowFileSize(size) {
    if (!(size > 0))
        return "0 KB";
    if (size > TB)
        return (size / TB).toFixed(1) + " TB";
    if (size > GB)
        return (size / GB).toFixed(1) + " GB";
    if (size > MB)
        return (size / MB).toFixed(1) + " MB";
    if (size > KB)
        return (size / KB).toFixed(1) + " KB";
    return "1 KB";
}

function calFileSize(size) {
    if (size < KB)
        return Number(size).toFixed(1) + " Bytes";
    if (size < MB)
        return (size / KB).toFixed(1) + " KB";
    if (size < GB)
        return (size / MB).toFixed(1) + " MB";
    return (size / GB).toFixed(1) + " GB";
}

function dateToString(date) {
    var now = new Date();
    var midnight = new Date(now.getFullYear(), now.getMonth(), now.getDate());
    if (date.getTime() >= midnight.getTime())
        return Qt.formatDateTime(date, "hh:mm");
    if (date.getFullYear() === now.getFullYear())
        return Qt.formatDateTime(date, "MM-dd");
    return Qt.formatDateTime(date, "yyyy-MM-dd");
}

function isMobile(areaCode, number) {
    return true;
}

function getProjectIcon(projectInfo, userId) {
    if (!projectInfo)
        return "qrc:/resources/images/project.png";
    if (!projectInfo.attention) {
        return projectInfo.managerUserId === userId
            ? "qrc:/resources/images/project_own_undisplay.png"
            : "qrc:/resources/images/project_undisplay.png";
    }
    if (projectInfo.managerUser)
        return projectInfo.managerUser.faceImageCache;
    return "qrc:/resources/images/project.png";
}
