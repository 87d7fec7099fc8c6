.pragma library

// Rules of the share and reminder dialogs: share targets, the rows sent to
// the server, the share state, and the reminder card.

var TARGET_MEMBER = 1;
var TARGET_GROUP = 2;
var TARGET_PROJECT = 3;

var MODE_NONE = 0;
var MODE_READ = 1;
var MODE_WRITE = 2;

var FOLDERTYPE_PROJECTTOP = 21;

function _text(value) {
    return value === undefined || value === null ? "" : "" + value;
}

function _key(type, id) {
    return type + ":" + id;
}

// The project behind a folder: the source id of the nearest project top folder.
function projectIdOf(folder) {
    for (var f = folder; f; f = f.parent) {
        if (f.folderType === FOLDERTYPE_PROJECTTOP)
            return _text(f.sourceId);
    }
    return "";
}

function projectTargetName(projectName) {
    return projectName.length > 0 ? "整个项目（" + projectName + "）" : "";
}

// The name of a target as the bridge knows it; the id when nothing is known.
function targetName(agent, projectId, type, id, peerName) {
    var name = "";
    if (agent) {
        if (type === TARGET_PROJECT)
            name = projectTargetName(_text(agent.getProjectName(id)));
        else if (type === TARGET_GROUP)
            name = projectId ? _text(agent.getProjectGroupName(projectId, id)) : "";
        else if (projectId)
            name = _text(agent.getMemberName(projectId, id));
    }
    if (name.length === 0 && type === TARGET_MEMBER && peerName)
        name = _text(peerName(id));
    return name.length > 0 ? name : _text(id);
}

// The dialog's rows from the folder's share entries: {type, id, name, mode}.
function rowsOfFolder(folder, nameOf) {
    var rows = [];
    var count = folder ? folder.shareCount : 0;
    for (var i = 0; i < count; ++i) {
        var info = folder.shareInfo(i);
        if (!info)
            continue;
        var type = Number(info.shareTargetType);
        var id = _text(info.shareTargetId);
        rows.push({ "type": type, "id": id, "mode": Number(info.shareMode),
                    "name": nameOf ? nameOf(type, id, _text(info.projectId)) : id });
    }
    return rows;
}

// Chosen targets added with mode; a target already listed keeps its row.
function addTargets(rows, targets, mode) {
    var result = rows.slice();
    var seen = {};
    for (var i = 0; i < rows.length; ++i)
        seen[_key(rows[i].type, rows[i].id)] = true;
    for (var k = 0; k < targets.length; ++k) {
        var t = targets[k];
        var key = _key(t.type, t.id);
        if (seen[key])
            continue;
        seen[key] = true;
        result.push({ "type": t.type, "id": _text(t.id), "name": _text(t.name), "mode": mode });
    }
    return result;
}

// The entities sent: one row per target whose mode is read or write.
function shareEntities(rows) {
    var out = [];
    for (var i = 0; i < rows.length; ++i) {
        var mode = Number(rows[i].mode);
        if (mode !== MODE_READ && mode !== MODE_WRITE)
            continue;
        out.push({ "ShareTargetType": rows[i].type, "ShareTargetId": rows[i].id, "ShareMode": mode });
    }
    return { "Rows": out };
}

// Shared only when sharing is on and a row remains.
function shareState(enabled, entities) {
    return enabled && entities.Rows.length > 0 ? 1 : 0;
}

// Candidate targets of a project: the project, its groups, its members but the user.
function projectSource(project, selfId) {
    if (!project)
        return null;
    var targets = [{ "type": TARGET_PROJECT, "id": _text(project.id),
                     "name": projectTargetName(_text(project.name)) || "整个项目", "section": "项目" }];
    var groups = project.projectGroupCount || 0;
    for (var g = 0; g < groups; ++g) {
        var group = project.getProjectGroup(g);
        if (group)
            targets.push({ "type": TARGET_GROUP, "id": _text(group.id), "name": _text(group.name),
                           "section": "项目群" });
    }
    // Members of the project and of its groups, each once.
    var seen = {};
    var addMembers = function (owner) {
        var count = owner ? owner.memberCount || 0 : 0;
        for (var m = 0; m < count; ++m) {
            var member = owner.getMembers(m);
            var peer = member ? member.peer : null;
            var id = peer ? _text(peer.id) : "";
            if (id.length === 0 || id === selfId || seen[id])
                continue;
            seen[id] = true;
            var name = _text(project.getMemberName(id));
            targets.push({ "type": TARGET_MEMBER, "id": id,
                           "name": name.length > 0 ? name : _text(peer.name), "section": "成员" });
        }
    };
    addMembers(project);
    for (var k = 0; k < groups; ++k)
        addMembers(project.getProjectGroup(k));
    return { "title": _text(project.name), "targets": targets };
}

// Candidate targets of a company: the members of each department, by department.
function departmentSources(company, selfId) {
    var sources = [];
    var pending = company && company.root ? [company.root] : [];
    while (pending.length > 0) {
        var department = pending.shift();
        var targets = [];
        var seen = {};
        for (var m = 0; m < department.memberCount; ++m) {
            var member = department.getMember(m);
            var employee = member ? member.employee : null;
            var userId = employee ? _text(employee.userId) : "";
            if (userId.length === 0 || userId === selfId || seen[userId])
                continue;
            seen[userId] = true;
            targets.push({ "type": TARGET_MEMBER, "id": userId, "name": _text(employee.name),
                           "section": _text(department.name) });
        }
        if (targets.length > 0)
            sources.push({ "title": _text(department.name), "targets": targets });
        for (var d = 0; d < department.departmentCount; ++d) {
            var child = department.getDepartment(d);
            if (child)
                pending.push(child);
        }
    }
    return sources;
}

// The people a reminder can go to: {id, name}, each once, never the user.
function remindPeople(list, selfId) {
    var out = [];
    var seen = {};
    for (var i = 0; i < list.length; ++i) {
        var id = _text(list[i].id);
        if (id.length === 0 || id === selfId || seen[id])
            continue;
        seen[id] = true;
        out.push({ "id": id, "name": _text(list[i].name) || id, "leader": list[i].leader === true });
    }
    return out;
}

// The leaders' ids of a getAllLeaderByFolderId reply ("Data": ids joined by commas).
function leaderIds(json) {
    var data = json ? json.Data : "";
    return _text(data).split(",").map(function (s) { return s.trim(); })
            .filter(function (s) { return s.length > 0; });
}

// The chat card of a reading reminder of item (a file or folder).
function remindCard(item, info) {
    var isFolder = item.itemType === 1;
    var module = {
        "FileType": isFolder ? 1 : 2,
        "FileId": _text(item.id),
        "FileName": _text(item.name),
        "FileSize": isFolder ? 0 : Number(item.size || 0),
        "StorageId": _text(info.storageId),
        "ProjectId": _text(info.projectId),
        "CompanyId": _text(info.companyId),
        "RootType": Number(item.rootType || 0),
        "HashCode": isFolder ? "" : _text(item.hashToString)
    };
    var where = _text(info.placeName);
    var abstract = "【" + _text(info.senderName) + "】提醒您阅读" + (where.length > 0 ? "【" + where + "】" : "")
            + (isFolder ? "的目录\"" : "的文件\"") + _text(item.name) + "\"。";
    return { "Code": 6,
             "Data": { "Title": "提醒阅读", "Abstract": abstract, "Url": "",
                       "ModuleInfo": JSON.stringify(module) } };
}
