.pragma library

// Rules of the desktop-share panels and of the share notices.

// Peer types of person rooms: common, friend, member, blacklisted contact.
function isPersonRoom(peerType) {
    return peerType === 0 || peerType === 1 || peerType === 5 || peerType === 7;
}

// The sharing panel's status text (status 0 prepare, 1 accept, 2 start).
// watching: this side accepted an invitation and watches the other's screen.
function statusText(status, personRoom, count, watching) {
    if (status === 2 && watching)
        return "正在观看对方的演示";
    if (status === 0)
        return personRoom ? "正在等待连接 ..." : "正在等待成员连接 ...";
    if (status === 1)
        return personRoom ? "对方正在进入房间 ..." : "成员正在进入房间 ...";
    if (!personRoom && count - 1 > 1)
        return (count - 1) + "人正在观看你的演示";
    return "对方正在观看你的演示";
}

function two(n) {
    return n < 10 ? "0" + n : "" + n;
}

// The elapsed time: hours of the day, minutes and seconds, then the days
// ("1天") once the share has lasted a day.
function shareTime(startMs, nowMs) {
    var seconds = Math.max(0, Math.floor((nowMs - startMs) / 1000));
    var days = Math.floor(seconds / 86400);
    seconds -= days * 86400;
    var text = two(Math.floor(seconds / 3600)) + ":" + two(Math.floor(seconds % 3600 / 60)) + ":"
            + two(seconds % 60);
    return days > 0 ? text + days + "天" : text;
}

// What inviting more members meets: null to go on, else {title, text} of
// the warning, or {} when nothing is to be done.
function inviteCheck(online, members, panelVisible, shareState) {
    if (!online)
        return { title: "操作失败", text: "您已处于离线状态,请检查网络连接" };
    if (!members || members.length === 0)
        return {};
    if (!panelVisible || shareState !== 1)
        return { title: "远程演示", text: "远程演示已结束" };
    return null;
}

// The chosen members not invited yet.
function newInvitees(chosen, invited) {
    var ids = {};
    for (var i = 0; i < invited.length; ++i)
        if (invited[i])
            ids[invited[i].id] = true;
    var out = [];
    for (var j = 0; j < chosen.length; ++j)
        if (chosen[j] && !ids[chosen[j].id])
            out.push(chosen[j]);
    return out;
}

// A share notice acts once: its data is read, then cleared. page offers
// showDesktopShareApply, stopDesktopShareApplyTimer, showDesktopSharing,
// closeDesktopShare and mShareState, mPeerType.
function takeNoticeAction(message, sender, page) {
    if (!message || !message.messageData)
        return "";
    var data = {};
    try {
        data = JSON.parse(message.messageData);
    } catch (e) {
        data = {};
    }
    message.messageData = "";
    var code = data && typeof data.Code === "string" ? data.Code : "";
    if (!page)
        return code;
    if (code === "R001") {
        page.showDesktopShareApply(sender, String(data.ApplyId || ""));
    } else if (code === "R002") {
        page.stopDesktopShareApplyTimer();
        if (page.mShareState === 1 || page.mShareState === 2)
            page.showDesktopSharing(1);
    } else if (code === "R003") {
        page.stopDesktopShareApplyTimer();
        if (isPersonRoom(page.mPeerType))
            page.closeDesktopShare("");
    }
    return code;
}
