.pragma library

// Rules of the quick search of cached contacts.

// Source kinds in button order: peer type and button text.
var kSources = [[1, "友"], [8, "项"], [4, "群"], [2, "司"]];

// The peer object of a match, or null when the client does not hold it;
// hidden projects count as not held.
function peerOf(service, peerType, id) {
    if (!service || id === undefined || id === null || String(id).length === 0)
        return null;
    id = String(id);
    var peer = null;
    switch (Number(peerType)) {
    case 0:
    case 5:
    case 7:
        peer = service.getUserInfo(id);
        break;
    case 1:
        peer = service.getFriendInfo(id);
        break;
    case 2:
        peer = service.getCompanyInfo(id);
        break;
    case 3:
        peer = service.getProjectInfo(id);
        if (peer && peer.attention === 0)
            peer = null;
        break;
    case 4:
        peer = service.getGroupInfo(id);
        break;
    case 6:
        peer = service.getSpaceInfo(id);
        break;
    case 8:
        peer = service.getProjectGroup(id);
        break;
    case 10:
        peer = service.getDepartment(id);
        break;
    }
    return peer ? peer : null;
}

// The source kinds of a person's match: [[peerType, text, list]].
function sourcesOf(source) {
    var out = [];
    if (!source || typeof source !== "object")
        return out;
    for (var i = 0; i < kSources.length; ++i) {
        var list = source[String(kSources[i][0])];
        if (Array.isArray(list) && list.length > 0)
            out.push([kSources[i][0], kSources[i][1], list]);
    }
    return out;
}

// The categories of an answer with the matches whose peers are held:
// [{ "title", "catagory", "matches": [{ "id", "peerType", "name", "source", "peer" }] }].
// A category left without a match is dropped.
function categoriesOf(service, data) {
    var json;
    try {
        json = JSON.parse(String(data));
    } catch (e) {
        return [];
    }
    var rows = json && Array.isArray(json.Rows) ? json.Rows : [];
    var out = [];
    for (var i = 0; i < rows.length; ++i) {
        var row = rows[i] || {};
        var details = row.DetailList && Array.isArray(row.DetailList.Rows) ? row.DetailList.Rows
                                                                           : [];
        var matches = [];
        for (var j = 0; j < details.length; ++j) {
            var d = details[j] || {};
            var peer = peerOf(service, d.PeerType, d.Id);
            if (!peer)
                continue;
            matches.push({ "id": String(d.Id), "peerType": Number(d.PeerType),
                           "name": d.Name === undefined ? "" : String(d.Name),
                           "source": d.Source, "peer": peer });
        }
        if (matches.length > 0)
            out.push({ "title": row.Title === undefined ? "" : String(row.Title),
                       "catagory": Number(row.Catagory), "matches": matches });
    }
    return out;
}

// The selection after a step (+1 down, -1 up) over categories of the given
// sizes: { "category", "match" }; unchanged at the ends.
function step(sizes, category, match, direction) {
    var at = { "category": category, "match": match };
    if (sizes.length === 0)
        return at;
    if (category < 0 || category >= sizes.length) {
        return { "category": 0, "match": 0 };
    }
    if (direction > 0) {
        if (match + 1 < sizes[category])
            return { "category": category, "match": match + 1 };
        for (var c = category + 1; c < sizes.length; ++c) {
            if (sizes[c] > 0)
                return { "category": c, "match": 0 };
        }
        return at;
    }
    if (match > 0)
        return { "category": category, "match": match - 1 };
    for (var p = category - 1; p >= 0; --p) {
        if (sizes[p] > 0)
            return { "category": p, "match": sizes[p] - 1 };
    }
    return at;
}

// Where the source window goes: below the button, above it when it would
// leave the screen at the bottom, right-aligned with the button when it
// would leave on the right. Button and screen in global coordinates.
function sourcePlace(button, size, screen) {
    var x = button.x;
    var y = button.y + button.height;
    if (y + size.height > screen.y + screen.height)
        y = button.y - size.height;
    if (x + size.width > screen.x + screen.width)
        x = button.x + button.width - size.width;
    return { "x": x, "y": y };
}
