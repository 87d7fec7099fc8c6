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

// An application row as a cell reads it: its code as "AppCode".
function _appOf(row) {
    var app = {};
    for (var key in row)
        app[key] = row[key];
    if (app.AppCode === undefined && app.Code !== undefined)
        app.AppCode = app.Code;
    return app;
}

// The sections of an applications answer: [{ "name", "apps" }], read in both
// shapes the server answers in. A row with a "VApp" list is a section of its
// own, titled by its "Name". Any other row is one application; those rows
// share sections by their "GroupName" (one untitled section without it), in
// the order of their first application. None when the answer cannot be read.
function sectionsOf(data) {
    var json;
    try {
        json = typeof data === "string" ? JSON.parse(data) : data;
    } catch (e) {
        return [];
    }
    var rows = json && Array.isArray(json.Rows) ? json.Rows : [];
    var sections = [];
    var grouped = {};
    for (var i = 0; i < rows.length; ++i) {
        var row = rows[i];
        if (!row || typeof row !== "object")
            continue;
        if (Array.isArray(row.VApp)) {
            var apps = [];
            for (var k = 0; k < row.VApp.length; ++k) {
                if (row.VApp[k] && typeof row.VApp[k] === "object")
                    apps.push(_appOf(row.VApp[k]));
            }
            sections.push({ "name": row.Name === undefined || row.Name === null ? "" : String(row.Name),
                            "apps": apps });
            continue;
        }
        var name = row.GroupName === undefined || row.GroupName === null ? "" : String(row.GroupName);
        var section = Object.prototype.hasOwnProperty.call(grouped, name) ? grouped[name] : null;
        if (!section) {
            section = { "name": name, "apps": [] };
            grouped[name] = section;
            sections.push(section);
        }
        section.apps.push(_appOf(row));
    }
    return sections;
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

// Whether a company's application list (JSON text with "Rows", one row per
// application) holds the given code.
function hasApp(text, code) {
    var json;
    try {
        json = JSON.parse(String(text));
    } catch (e) {
        return false;
    }
    var rows = json && Array.isArray(json.Rows) ? json.Rows : [];
    for (var i = 0; i < rows.length; ++i) {
        var row = rows[i];
        if (!row)
            continue;
        if (row.Code === code)
            return true;
        // A section: its applications under "VApp".
        var apps = Array.isArray(row.VApp) ? row.VApp : [];
        for (var j = 0; j < apps.length; ++j) {
            if (apps[j] && apps[j].Code === code)
                return true;
        }
    }
    return false;
}
