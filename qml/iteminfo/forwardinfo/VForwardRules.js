.pragma library
.import "../../rs/VFunction.js" as VF
.import "../../rs/VInputRule.js" as VR

// Rules of the forward window: the preview card and the recipients.

var MAX_COUNT = 50;
var LOADING = "正在加载中...";

function shareData(json) {
    return json && json.Data && typeof json.Data === "object" ? json.Data : null;
}

function cardTitle(isFile, json) {
    if (isFile)
        return "转发文件";
    var data = shareData(json);
    return data && data.Title !== undefined ? String(data.Title) : LOADING;
}

// fileName and fileSize are the facade's answers for the local path.
function cardText(isFile, json, fileName, fileSize) {
    if (isFile)
        return "\n" + String(fileName) + "(" + VF.getShowFileSize(Number(fileSize)) + ")";
    var data = shareData(json);
    return data && data.Abstract !== undefined ? String(data.Abstract) : LOADING;
}

// Whether a peer may join the recipients.
function canAdd(entries, peer, userId) {
    if (!peer || entries.length >= MAX_COUNT || String(peer.id) === String(userId))
        return false;
    for (var i = 0; i < entries.length; ++i) {
        if (String(entries[i].id) === String(peer.id))
            return false;
    }
    return true;
}

// {"Rows": [{"id", "peerType"}]}, or an empty object when there is none.
function recipients(entries) {
    if (entries.length === 0)
        return {};
    var rows = [];
    for (var i = 0; i < entries.length; ++i)
        rows.push({ "id": String(entries[i].id), "peerType": Number(entries[i].peerType) });
    return { "Rows": rows };
}

// The share to send: the message's JSON with its original picture put back.
function outgoingShare(json, origImage) {
    var copy = JSON.parse(JSON.stringify(json || {}));
    if (origImage && String(origImage).length > 0 && copy.Data && typeof copy.Data === "object")
        copy.Data.Image = String(origImage);
    return copy;
}

// A share's address opens only over http or https.
function openableUrl(url) {
    return VR.isWebUrl(url);
}
