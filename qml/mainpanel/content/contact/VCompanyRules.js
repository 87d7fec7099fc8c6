.pragma library

// Rules of the company pages, kept apart from the pages so that they can be
// checked on their own.

var COMPANY = 2;

// The company rows of a list answer, each id once; null when the answer is
// not a company list.
function companyIds(data) {
    var json;
    try {
        json = JSON.parse(String(data));
    } catch (e) {
        return null;
    }
    if (!json || Number(json.PeerType) !== COMPANY)
        return null;
    var ids = [];
    var rows = Array.isArray(json.Rows) ? json.Rows : [];
    for (var i = 0; i < rows.length; ++i) {
        var id = rows[i] && rows[i].Id !== undefined && rows[i].Id !== null ? String(rows[i].Id) : "";
        if (id.length > 0 && ids.indexOf(id) < 0)
            ids.push(id);
    }
    return ids;
}

// The sections of an applications answer: [{ "name", "apps" }]; none when the
// answer cannot be read.
function sectionsOf(data) {
    var json;
    try {
        json = typeof data === "string" ? JSON.parse(data) : data;
    } catch (e) {
        return [];
    }
    var rows = json && Array.isArray(json.Rows) ? json.Rows : [];
    return rows.map(function (row) {
        row = row || {};
        return { "name": row.Name === undefined ? "" : String(row.Name),
                 "apps": Array.isArray(row.VApp) ? row.VApp : [] };
    });
}

// An application's icon address, or "" for the default picture.
function iconOf(base, app) {
    var path = app.WindowsIconPath || app.IconPath || app.MobileIconPath || "";
    if (!path)
        return "";
    var url = String(base || "") + String(path);
    return /^https?:\/\//i.test(url) ? url : "";
}

// What a click on a cell does: { "kind": "info", "tab" } or { "kind": "url", "conditions" }.
function clickOf(companyId, app) {
    if (app.LocalTab !== undefined)
        return { "kind": "info", "tab": app.LocalTab };
    if (app.AppCode === "WDGL")
        return { "kind": "info", "tab": 4 };
    var conditions = "&appSourceId=" + companyId + "&appCode=" + (app.AppCode || "");
    if (app.FunctionCode)
        conditions += "&appMenuCode=" + app.FunctionCode;
    return { "kind": "url", "conditions": conditions };
}

// Whether a company's application list (JSON text with "Rows") holds the given code.
function hasApp(text, code) {
    var json;
    try {
        json = JSON.parse(String(text));
    } catch (e) {
        return false;
    }
    var rows = json && Array.isArray(json.Rows) ? json.Rows : [];
    for (var i = 0; i < rows.length; ++i) {
        if (rows[i] && rows[i].Code === code)
            return true;
        var apps = rows[i] && Array.isArray(rows[i].VApp) ? rows[i].VApp : [];
        for (var j = 0; j < apps.length; ++j) {
            if (apps[j] && (apps[j].Code === code || apps[j].AppCode === code))
                return true;
        }
    }
    return false;
}
