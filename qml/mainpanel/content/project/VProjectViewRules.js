.pragma library

// Rules of the project tab: which rows show under the filters, how they are
// grouped under their headers, and the questions of a deletion.

var READ_ALL = -1;
var READ_UNREAD = 0;
var READ_READ = 1;
var STATE_ALL = -1;
var PINNED_TITLE = "置顶";

// Whether a list row shows under the chosen type, state (-1 any) and read filter.
function rowShown(row, type, state, read) {
    if (!row || row.Attention === false || row.Attention === 0)
        return false;
    if (row.CustomerRegistration !== type)
        return false;
    if (state !== STATE_ALL && state !== undefined && row.State !== state)
        return false;
    var isRead = row.IsRead === 1 || row.IsRead === true;
    var reminders = row.ReadingReminderCount || 0;
    if (read === READ_UNREAD)
        return !isRead || reminders > 0;
    if (read === READ_READ)
        return isRead && reminders === 0;
    return true;
}

// The group a row belongs to: "top" for a pinned row, else its state.
function groupKey(row) {
    return row.IsTop > 0 ? "top" : "state" + row.State;
}

// The header text of a group with its count.
function headerTitle(key, stateName, count) {
    var name = key === "top" ? PINNED_TITLE : stateName(parseInt(key.substr(5), 10));
    return (name || "") + "(" + count + ")";
}

// The view's entries: a header before each group of shown rows,
// {header, key, title, count} and {header: false, id}. The pinned group comes
// first, then one group per state in the order the facade's rows first name
// it; rows keep the facade's order within their group, so a sorted list
// reorders inside its groups. Groups without rows have no header.
// stateName(state) gives a state's name.
function groupRows(rows, type, state, read, stateName) {
    var groups = [];
    var byKey = {};
    for (var i = 0; i < rows.length; ++i) {
        var row = rows[i];
        if (!rowShown(row, type, state, read))
            continue;
        var key = groupKey(row);
        if (!byKey.hasOwnProperty(key)) {
            byKey[key] = { "key": key, "ids": [] };
            if (key === "top")
                groups.unshift(byKey[key]);
            else
                groups.push(byKey[key]);
        }
        byKey[key].ids.push(row.Id);
    }
    var entries = [];
    for (var g = 0; g < groups.length; ++g) {
        var group = groups[g];
        entries.push({ "header": true, "key": group.key, "count": group.ids.length, "id": "",
                       "title": headerTitle(group.key, stateName, group.ids.length) });
        for (var j = 0; j < group.ids.length; ++j)
            entries.push({ "header": false, "key": group.key, "id": group.ids[j], "count": 0,
                           "title": "" });
    }
    return entries;
}

// The identity of an entry in the list model.
function entryKey(entry) {
    return entry.header ? "h:" + entry.key : "p:" + entry.id;
}

// Brings a ListModel to entries in place: entries already there are moved,
// new ones inserted, the surplus at the end removed.
function applyEntries(model, entries) {
    for (var i = 0; i < entries.length; ++i) {
        var key = entryKey(entries[i]);
        var found = -1;
        for (var j = i; j < model.count; ++j) {
            if (entryKey(model.get(j)) === key) {
                found = j;
                break;
            }
        }
        if (found < 0)
            model.insert(i, entries[i]);
        else if (found !== i)
            model.move(found, i, 1);
        if (entries[i].header && model.get(i).title !== entries[i].title)
            model.setProperty(i, "title", entries[i].title);
        if (entries[i].header && model.get(i).count !== entries[i].count)
            model.setProperty(i, "count", entries[i].count);
    }
    if (model.count > entries.length)
        model.remove(entries.length, model.count - entries.length);
}

// The list row of a project object, as the facade's list rows read.
function projectRow(p) {
    return { "Id": "" + p.id, "Attention": p.attention !== 0, "IsTop": p.isTop || 0, "State": p.state,
             "CustomerRegistration": p.customerRegistration, "IsRead": p.hasRead ? 1 : 0,
             "ReadingReminderCount": p.readingReminderCount || 0 };
}

// The entries with a created project's row put at the facade's index (the
// entries before it, its own header not counted): under its group's header,
// made with count 1 when the neighbours belong to other groups. null when
// the index does not fit the entries (its group's header lies elsewhere).
function insertCreated(entries, index, row, stateName) {
    var key = groupKey(row);
    var list = entries.slice();
    var at = Math.max(0, Math.min(index, list.length));
    var header = -1;
    if (at > 0 && list[at - 1].key === key) {
        for (header = at - 1; header >= 0 && !list[header].header; --header) {}
        if (header < 0)
            return null;
    } else if (at < list.length && list[at].header && list[at].key === key) {
        header = at;
        at += 1;
    } else {
        list.splice(at, 0, { "header": true, "key": key, "count": 0, "title": "", "id": "" });
        header = at;
        at += 1;
    }
    list.splice(at, 0, { "header": false, "key": key, "id": row.Id, "count": 0, "title": "" });
    var h = list[header];
    list[header] = { "header": true, "key": key, "count": h.count + 1, "id": "",
                     "title": headerTitle(key, stateName, h.count + 1) };
    for (var i = 0; i < list.length; ++i) {
        if (list[i].header && list[i].key === key && i !== header)
            return null;
    }
    return list;
}

// The amount of data a deletion loses, from the data check's answer text.
function dataSum(answer) {
    var data = answer;
    if (typeof answer === "string") {
        try {
            data = JSON.parse(answer);
        } catch (e) {
            data = null;
        }
    }
    if (!data || typeof data !== "object")
        return -1;
    if (data.Data && typeof data.Data === "object")
        data = data.Data;
    return (data.ProjectMemo || 0) + (data.ProjectStorage || 0) + (data.ProjectSupervistion || 0);
}

function deleteQuestion(name) {
    return "确定要删除项目" + name + "？";
}
var BACKUP_QUESTION = "请确认当前项目中数据是否备份，确认要删除吗？";

// What follows the data check: "backup" asks the second question, "remove"
// removes at once, "" stops (the check failed).
function afterDataCheck(code, answer) {
    if (code !== 0)
        return "";
    var sum = dataSum(answer);
    if (sum < 0)
        return "";
    return sum > 0 ? "backup" : "remove";
}

// The failure text of a show/hide switch of the more-projects window.
function attentionFailure(showing) {
    return "设置项目" + (showing ? "显示" : "隐藏") + "失败,请检测您的网络";
}

// Whether a project counts as shown in the list: followed, and not hidden by
// its sales record (sign mode 1).
function projectShown(attention, signMode) {
    return attention === 1 && signMode !== 1;
}

// The direction the list is sorted in for a field, as the menu marks it: the
// chosen one, or before any was chosen (-1) the default one of the field,
// newest first for the create date (1) and ascending (0) for state and name.
function shownSortMode(field, mode) {
    if (mode >= 0)
        return mode;
    return field === 1 ? 1 : 0;
}
