.pragma library
.import "../../rs/VFunction.js" as VF

// Rules of the picture viewer: sources, zoom and the save-as proposal.

var CLOUD = 1;
var CHATROOM = 2;
var MEMO = 3;
var LIVE = 4;
var FACTOR = 0.10;

// A picture source: provider and resource URLs as they are, a file URL as it
// is, a local path as a file URL.
function pictureUrl(path) {
    var p = String(path === undefined || path === null ? "" : path);
    if (p.length === 0)
        return "";
    if (p.indexOf("image:") >= 0 || p.indexOf("qrc:") >= 0 || /^file:/i.test(p))
        return p;
    return VF.encodeLocalFile(p);
}

// The scale after one wheel step; a step down never reaches 1% or less.
function zoom(scale, up) {
    if (up)
        return scale + FACTOR;
    var next = scale - FACTOR;
    return Math.round(next * 100) <= 1 ? scale : next;
}

function percentText(scale) {
    return Math.round(scale * 100) + "%";
}

// "CLN" and the time as yyyyMMddhhmmss.
function proposedName(now) {
    return "CLN" + VF.format(now, "yyyyMMddhhmmss");
}

function nameFilter(path) {
    var p = String(path);
    var dot = p.lastIndexOf(".");
    return "图片文件 (*" + (dot >= 0 ? p.substr(dot) : "") + ")";
}

// Deletion: a cloud picture, online, opened with deletion allowed, whose
// file and folder exist and whose folder may be written.
function canDelete(from, online, showDelete, file, folder) {
    return Number(from) === CLOUD && !!online && !!showDelete && !!file && !!folder && !!folder.canWrite;
}
