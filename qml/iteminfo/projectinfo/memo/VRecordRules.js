.pragma library
.import "../../../rs/VFunction.js" as VF

// Rules of the memo and site-live tabs, their items and the record editor.

var PAGE = 10;
var NEAR_END = 100;
var MAX_TITLE = 50;
var MAX_FILES = 99;
var MAX_FILE_SIZE = 1048576 * 100;
var KIND_MEMO = 1;
var KIND_LIVE = 2;

// ---- lists

// The next page is asked for when the view's bottom is within 100 pixels of
// the content's end, the last page was full and nothing is loading.
function needNextPage(contentY, height, contentHeight, lastPageCount, loading) {
    if (loading || lastPageCount < PAGE)
        return false;
    return contentY + height >= contentHeight - NEAR_END;
}

function listEnded(lastPageCount) {
    return lastPageCount < PAGE;
}

// The cursor of the next page: the creation date of the last record shown.
function cursor(records) {
    if (!records || records.length === 0)
        return null;
    return records[records.length - 1].createDate;
}

function footerText(loading, ended, saving, kind) {
    if (saving)
        return kind === KIND_LIVE ? "正在上传工地直播，请稍候..." : "正在上传备忘录，请稍候...";
    if (loading)
        return "正在加载中...";
    if (ended)
        return "已经到底了";
    return "";
}

function _seconds(date) {
    return Math.floor(date.getTime() / 1000);
}

// The time range of a date choice: [start, end] in seconds, or null.
function dateRange(choice, now, from, to) {
    var start = new Date(now.getFullYear(), now.getMonth(), now.getDate());
    var end = null;
    if (choice === "今天") {
        end = new Date(start.getTime());
        end.setDate(end.getDate() + 1);
    } else if (choice === "本周") {
        // Weeks start on Monday.
        var back = (start.getDay() + 6) % 7;
        start.setDate(start.getDate() - back);
        end = new Date(start.getTime());
        end.setDate(end.getDate() + 7);
    } else if (choice === "本月") {
        start = new Date(now.getFullYear(), now.getMonth(), 1);
        end = new Date(now.getFullYear(), now.getMonth() + 1, 1);
    } else if (choice === "自定义") {
        if (!from || !to || to.getTime() < from.getTime())
            return null;
        start = new Date(from.getFullYear(), from.getMonth(), from.getDate());
        end = new Date(to.getFullYear(), to.getMonth(), to.getDate() + 1);
    } else {
        return null;
    }
    return [_seconds(start), _seconds(end) - 1];
}

// The options object handed to the facade; "" when nothing is chosen.
function searchOptions(creatorId, dateChoice, now, from, to, groupId) {
    var o = {};
    var any = false;
    if (creatorId) {
        o.CreatePersonId = "" + creatorId;
        any = true;
    }
    if (groupId) {
        o.ProjectGroupId = "" + groupId;
        any = true;
    }
    var range = dateRange(dateChoice, now, from, to);
    if (range) {
        o.StartTime = range[0];
        o.EndTime = range[1];
        any = true;
    }
    return any ? JSON.stringify(o) : "";
}

// ---- one record

// The user's like: the record's thumbId, else the user's own entry among the likes.
function ownLike(record, likes, userId) {
    if (!record)
        return "";
    if (record.thumbId)
        return record.thumbId;
    for (var i = 0; i < (likes || []).length; ++i) {
        if (likes[i].createPersonId === userId)
            return likes[i].id;
    }
    return "";
}

function likeText(record, likeId) {
    if (!record)
        return "赞(0)";
    var liked = likeId === undefined ? !!record.thumbId : !!likeId;
    return (liked ? "取消赞(" : "赞(") + record.thumbCount + ")";
}

function commentText(record) {
    return "评论(" + (record ? record.postCount : 0) + ")";
}

// The user's own sign entry decides the confirm button.
function confirmButton(signs, userId) {
    for (var i = 0; i < signs.length; ++i) {
        if (signs[i].userId === userId)
            return { "visible": true, "text": signs[i].signState === 1 ? "取消确认" : "确认",
                     "signed": signs[i].signState === 1 };
    }
    return { "visible": false, "text": "确认", "signed": false };
}

function canEdit(kind, record, userId) {
    if (!record || record.createPersonId !== userId)
        return false;
    return kind === KIND_LIVE || record.signedCount === 0;
}

function canDelete(kind, record) {
    return kind === KIND_LIVE && !!record && record.isDelete === 1;
}

// Text from peers as rich text: escaped, then only face codes become pictures.
function richText(text) {
    return VF.replaceFaceToImage(VF.html2Escape(text === undefined || text === null ? "" : text),
                                 20, 20, true);
}

// The comment input's rich text as the text to send: faces become codes,
// any other markup goes; "" sends nothing.
function commentToSend(html) {
    var text = VF.replaceImgToFace("" + html);
    text = text.replace(/<br\s*\/?>/gi, "\n").replace(/<\/p>/gi, "\n");
    text = text.replace(/<!--[\s\S]*?-->/g, "");
    text = text.replace(/<(style|script|head)[^>]*>[\s\S]*?<\/\1\s*>/gi, "");
    text = text.replace(/<[^>]*>/g, "");
    text = VF.escape2Html(text).replace(/\u2029/g, "\n");
    text = VF.trim(text);
    return text;
}

// ---- editor

function limitTitle(title, content) {
    var t = VF.trim(title || "");
    if (t.length === 0)
        t = VF.trim(content || "");
    return VF.getLimitString(t, MAX_TITLE);
}

// The first refusal of a record about to be saved, or "".
function checkRecord(kind, title, content, groupId, pictureCount) {
    if (kind === KIND_MEMO) {
        if (VF.trim(content || "").length === 0)
            return "备忘录内容不能为空。";
        if (!groupId)
            return "请选择要发布的项目群。";
        if (!VF.checkString(title || ""))
            return "备忘录标题不合法";
        if (!VF.checkString(content))
            return "备忘录内容不合法";
        return "";
    }
    if (!groupId)
        return "请选择要发布的项目群。";
    if (pictureCount < 1)
        return "请上传要发布的视频或图片。";
    if (!VF.checkString(content || ""))
        return "工地直播内容不合法";
    return "";
}

// The refusal of one file added to `count` files already there, or "".
function checkFile(count, name, size) {
    if (count >= MAX_FILES)
        return "最多只能上传" + MAX_FILES + "个文件";
    if (size < 1)
        return name + " 空文件不能上传";
    if (size > MAX_FILE_SIZE)
        return name + " 最大只能上传100M的文件";
    return "";
}

function signList(userIds) {
    return { "list": userIds.join(";"), "isNeedSign": userIds.length > 0 ? 1 : 2 };
}

// "确定" is for a new memo or one nobody confirmed.
function canConfirmEdit(isNew, signedCount) {
    return isNew || signedCount === 0;
}

// The construction-node question, or "" when the change is taken without one.
function nodeQuestion(currentTitle, currentIndex, chosenTitle, chosenIndex) {
    if (!currentTitle || chosenIndex <= currentIndex)
        return "";
    return "项目当前的施工节点是" + currentTitle + "，要修改为" + chosenTitle + "吗？";
}

// Without a question: a project without a current node takes the change,
// an earlier or the same node leaves the project's node as it is.
function nodeModifyWithoutQuestion(currentTitle, chosenId) {
    return chosenId && !currentTitle ? 1 : 0;
}

// The node library a project uses: its company's, else the system's.
function nodeLibrary(companyId) {
    var company = companyId ? "" + companyId : "";
    return { "libType": company.length > 0 ? 2 : 1, "companyId": company };
}

// The node box's entries from the node library's {"Rows": [...]}: in library
// order, the position counted from 1 unless the row gives its "ItemIndex".
function nodeEntries(text) {
    var entries = [{ "text": "请选择施工节点", "value": "", "index": -1 }];
    var doc = null;
    try {
        doc = JSON.parse("" + text);
    } catch (e) {
        return entries;
    }
    var rows = doc && Array.isArray(doc.Rows) ? doc.Rows : [];
    for (var i = 0; i < rows.length; ++i) {
        var row = rows[i] || {};
        if (!row.Id)
            continue;
        var index = typeof row.ItemIndex === "number" ? row.ItemIndex : i + 1;
        entries.push({ "text": "" + (row.Name || row.Title || ""), "value": "" + row.Id, "index": index });
    }
    return entries;
}

function isPicture(name) {
    return /\.(png|jpe?g|gif|bmp|mp4|mov|avi)$/i.test("" + name);
}

// ---- reminders

// What the reminder window asks for after an answer: "read" (mark the unread
// ones read), "readed" (load the read ones) or "".
function reminderNext(state, unreadCount, wantMore) {
    if (state === 0)
        return unreadCount > 0 ? "read" : "readed";
    return "";
}

function reminderText(r) {
    var who = r.peer ? r.peer.name : "";
    var what = r.sourceType === 2 ? "工地直播" : "备忘录";
    return who + " 在" + what + "「" + r.title + "」中：" + (r.postContent || "");
}

// A month of the year-month picker as the first and last day, yyyy-MM-dd.
function monthRange(year, month) {
    var pad = function (n) { return (n < 10 ? "0" : "") + n; };
    var last = new Date(year, month, 0).getDate();
    var head = year + "-" + pad(month) + "-";
    return { "first": head + "01", "last": head + pad(last) };
}
