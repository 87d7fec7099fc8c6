.pragma library
.import "../../rs/VFunction.js" as VF

// Rules of the project window and its dialogs: tab visibility, the transfer
// refusal, the project-group name and the customer data checks.

var GUEST = 4;
var UNDEFINED_MEMBER = 99;
var MODULE_MEMO = "1";
var MODULE_LIVE = "2";
var MODULE_DOCUMENTS = "11";
var MAX_GROUPNAME = 30;

// Which of the five tabs (information, members, memos, site-live, documents)
// the user sees.
function visibleTabs(memberType, platformModule) {
    var modules = ("" + (platformModule || "")).split(";").map(function (m) { return m.trim(); })
            .filter(function (m) { return m.length > 0; });
    if (memberType !== GUEST || modules.length === 0)
        return [true, true, true, true, true];
    return [true, true, modules.indexOf(MODULE_MEMO) >= 0, modules.indexOf(MODULE_LIVE) >= 0,
            modules.indexOf(MODULE_DOCUMENTS) >= 0];
}

// The refusal of handing a project to a person, or "" when it may go ahead.
function transferRefusal(managerUserId, personId) {
    if (!personId)
        return "请选择要转让的人员";
    if (personId === managerUserId)
        return "该用户已经拥有此项目，无需转让";
    return "";
}

function transferQuestion(projectName, personName) {
    return "是否把【" + projectName + "】转让给【" + personName + "】";
}

// The check of a new project-group name against the project's other groups.
function checkGroupName(name, otherNames) {
    var text = VF.trim(name || "");
    if (text.length === 0)
        return "项目群名称不能为空";
    for (var i = 0; i < (otherNames || []).length; ++i) {
        if (VF.trim(otherNames[i]) === text)
            return "项目群名称不能重复";
    }
    if (!VF.checkString(text))
        return "项目群名称不合法";
    return "";
}

// At most MAX_GROUPNAME characters.
function limitGroupName(name) {
    return ("" + (name || "")).substr(0, MAX_GROUPNAME);
}

function isPhone(text) {
    return /^\+?[0-9][0-9 \-]{4,19}$/.test("" + text);
}
function isQQ(text) {
    return /^[1-9][0-9]{4,11}$/.test("" + text);
}
function isWeChat(text) {
    return /^[A-Za-z][A-Za-z0-9_\-]{5,19}$/.test("" + text);
}
function isEmail(text) {
    return /^[^\s@]+@[^\s@.]+(\.[^\s@.]+)+$/.test("" + text);
}

// The first failing check of the customer editor, "" when all pass.
// values: owner, phone, address, requirement, qq, wechat, email (as typed).
function checkCustomer(values) {
    var owner = VF.trim(values.owner || "");
    var phone = VF.trim(values.phone || "");
    if (owner.length === 0)
        return "业主不能为空";
    if (!VF.checkString(owner) || !VF.validateString(owner))
        return "业主输入不合法";
    if (phone.length === 0)
        return "业主电话不能为空";
    if (!isPhone(phone))
        return "业主电话输入不合法";
    if (VF.trim(values.address || "").length === 0)
        return "地址不能为空";
    if (!VF.checkString(values.requirement || ""))
        return "业主要求输入不合法";
    var qq = VF.trim(values.qq || "");
    if (qq.length > 0 && !isQQ(qq))
        return "QQ输入不合法";
    var wechat = VF.trim(values.wechat || "");
    if (wechat.length > 0 && !isWeChat(wechat))
        return "微信号输入不合法";
    var email = VF.trim(values.email || "");
    if (email.length > 0 && !isEmail(email))
        return "邮箱输入不合法";
    return "";
}

// The field a refusal of the customer checks is about, "" for none.
var REFUSAL_FIELDS = {
    "项目名称不能为空": "name", "项目名称不合法": "name", "地址不能为空": "address",
    "业主不能为空": "owner", "业主输入不合法": "owner", "业主电话不能为空": "phone",
    "业主电话输入不合法": "phone", "业主要求输入不合法": "requirement", "QQ输入不合法": "qq",
    "微信号输入不合法": "wechat", "邮箱输入不合法": "email", "面积输入不合法": "area",
    "楼层输入不合法": "floor", "报价输入不合法": "quote", "合同开工日期不合法": "start",
    "合同交房日期不合法": "handOver", "合同交房日期不应小于合同开工日期": "handOver",
    "项目简介输入不合法": "introduction"
};
function refusalField(refusal) {
    return REFUSAL_FIELDS.hasOwnProperty(refusal) ? REFUSAL_FIELDS[refusal] : "";
}

var DEFAULT_NAME_HINT = "若名称为空,则名称默认生成:地址+业主名称";

// The project name: as typed, else the address followed by the owner's name.
function defaultName(name, address, owner) {
    var text = VF.trim(name || "");
    return text.length > 0 ? text : VF.trim(address || "") + VF.trim(owner || "");
}

// The "more" page: the hand-over date may not lie before the start date.
function checkContractDates(startDate, handOverDate) {
    if (!startDate || !handOverDate || isNaN(startDate.getTime()) || isNaN(handOverDate.getTime()))
        return "";
    return handOverDate.getTime() < startDate.getTime() ? "合同交房日期不应小于合同开工日期" : "";
}

// The rest of the "more" page: texts typed for area, floor and quote, and
// the two contract dates (startText/handOverText as typed, start/handOver
// the days read from them, null when none could be read).
function checkMore(values) {
    var area = VF.trim(values.area || "");
    if (area.length > 0 && !/^[0-9]{1,7}(\.[0-9]{1,2})?$/.test(area))
        return "面积输入不合法";
    var floor = VF.trim(values.floor || "");
    if (floor.length > 0 && !/^-?[0-9]{1,3}$/.test(floor))
        return "楼层输入不合法";
    var quote = VF.trim(values.quote || "");
    if (quote.length > 0 && !/^[0-9]{1,12}(\.[0-9]{1,2})?$/.test(quote))
        return "报价输入不合法";
    if (typedDay(values.startText) && !values.start)
        return "合同开工日期不合法";
    if (typedDay(values.handOverText) && !values.handOver)
        return "合同交房日期不合法";
    if (!VF.checkString(values.introduction || ""))
        return "项目简介输入不合法";
    return checkContractDates(values.start, values.handOver);
}

// Whether a day field holds anything beyond its mask.
function typedDay(text) {
    return ("" + (text || "")).replace(/[-\s]/g, "").length > 0;
}

// A date as the day field shows it, "" for none.
function dayText(date) {
    if (!date || isNaN(date.getTime()) || date.getTime() <= 0)
        return "";
    var pad = function (n) { return (n < 10 ? "0" : "") + n; };
    return date.getFullYear() + "-" + pad(date.getMonth() + 1) + "-" + pad(date.getDate());
}

// A day as the server's date text.
function jsonDate(date) {
    return "@Date@" + (date && !isNaN(date.getTime()) ? date.getTime() : 0);
}

// The "more" page's keys of a new project's row; empty fields are left out.
function moreRow(values) {
    var row = {};
    var area = VF.trim(values.area || "");
    if (area.length > 0)
        row.ProjectArea = area;
    if (VF.trim(values.floor || "").length > 0)
        row.Floor = parseInt(values.floor, 10);
    if (VF.trim(values.quote || "").length > 0)
        row.Quote = parseFloat(values.quote);
    if (values.housingType > 0)
        row.HousingType = values.housingType;
    if (values.decorationType > 0)
        row.DecorationType = values.decorationType;
    if (values.projectMode > 0)
        row.ProjectMode = values.projectMode;
    if (values.start)
        row.ContractStartDate = jsonDate(values.start);
    if (values.handOver)
        row.ContractHouseDate = jsonDate(values.handOver);
    if (VF.trim(values.introduction || "").length > 0)
        row.Introduction = values.introduction;
    return row;
}

// The entries of a city list answer ({"Rows":[{"Code","NameC"}]}) with a
// first entry that chooses nothing.
function cityEntries(text, emptyTitle) {
    var texts = [emptyTitle];
    var codes = [""];
    var doc = null;
    try {
        doc = JSON.parse(text);
    } catch (e) {
        doc = null;
    }
    var rows = doc && doc.Rows ? doc.Rows : [];
    for (var i = 0; i < rows.length; ++i) {
        if (!rows[i] || !rows[i].Code)
            continue;
        texts.push(String(rows[i].NameC || ""));
        codes.push(String(rows[i].Code));
    }
    return { "texts": texts, "codes": codes };
}

// The code and name a project keeps of the chosen province, city and district.
function cityChoice(names, codes) {
    var code = "";
    var parts = [];
    for (var i = 0; i < codes.length; ++i) {
        if (!codes[i])
            break;
        code = codes[i];
        parts.push(names[i]);
    }
    return { "code": code, "name": parts.join(" ") };
}

// ---- members tab

var MEMBER_ADMIN = 2;
var MEMBER_OWNER = 3;

// The group's manager is its owner whatever his member row says.
function memberRole(memberType, isManager) {
    if (memberType === MEMBER_OWNER || isManager)
        return "群主";
    if (memberType === MEMBER_ADMIN)
        return "管理员";
    return "";
}

// What the group's owner may do with one member: nothing with himself or
// another owner.
function memberActions(isOwner, memberType, isSelf) {
    if (!isOwner || isSelf || memberType === MEMBER_OWNER)
        return [];
    return [memberType === MEMBER_ADMIN ? { "action": "common", "text": "取消管理员" }
                                        : { "action": "admin", "text": "设为管理员" },
            { "action": "remove", "text": "移出项目群" }];
}

// The group header's offers: owners and administrators add people; the
// owner renames and dissolves; any other member may quit.
function groupActions(memberType) {
    var list = [];
    if (memberType === MEMBER_OWNER || memberType === MEMBER_ADMIN)
        list.push({ "action": "add", "text": "添加成员" });
    if (memberType === MEMBER_OWNER) {
        list.push({ "action": "rename", "text": "修改名称" });
        list.push({ "action": "dissolve", "text": DISSOLVE_TITLE });
    } else if (memberType >= 0) {
        list.push({ "action": "quit", "text": "退出项目群" });
    }
    return list;
}

var DISSOLVE_TITLE = "解散项目群";
var LAST_GROUP = "最后一个项目群不允许解散！";

// Why a group may not be dissolved: "offline", "last" (the project's only
// group), or "" when it may.
function dissolveRefusal(online, groupCount) {
    if (!online)
        return "offline";
    if (groupCount <= 1)
        return "last";
    return "";
}

function dissolveQuestion(name) {
    return "确定要解散项目群" + name + "？";
}

// The project manager and the project's administrators may edit it.
function canEditProject(memberType, isManager) {
    return isManager === true || memberType === MEMBER_ADMIN || memberType === MEMBER_OWNER;
}

var PICKER_COMPANY_CONTACTS = 21;
var PICKER_EXTERNAL_CONTACTS = 22;

// The picker's groups from the facade's {"Rows": [{PeerType, Name,
// DetailList: {Rows: [ids]}}]}; groups without ids are left out, except the
// company's contacts and external contacts, which the picker fills from the
// company ("fill" set).
function pickerSections(text) {
    var doc = null;
    try {
        doc = JSON.parse("" + text);
    } catch (e) {
        return [];
    }
    var rows = doc && Array.isArray(doc.Rows) ? doc.Rows : [];
    var sections = [];
    for (var i = 0; i < rows.length; ++i) {
        var row = rows[i] || {};
        var detail = row.DetailList && Array.isArray(row.DetailList.Rows) ? row.DetailList.Rows : [];
        var ids = detail.map(function (id) { return "" + id; })
                .filter(function (id) { return id.length > 0; });
        var fill = ids.length === 0
                && (row.PeerType === PICKER_COMPANY_CONTACTS || row.PeerType === PICKER_EXTERNAL_CONTACTS)
                && !(row.DetailList && Array.isArray(row.DetailList.Rows));
        if (ids.length > 0 || fill)
            sections.push({ "peerType": row.PeerType, "title": "" + (row.Name || ""), "ids": ids,
                            "fill": fill });
    }
    return sections;
}

// The sections with one group to fill given its ids.
function fillPickerSection(sections, peerType, ids) {
    return sections.map(function (s) {
        if (!s.fill || s.peerType !== peerType)
            return s;
        return { "peerType": s.peerType, "title": s.title, "ids": ids, "fill": false };
    });
}

// The peer ids of a company's employees or external contacts, in list
// order; one without a peer object is skipped.
function companyPeerIds(items) {
    var ids = [];
    for (var i = 0; i < items.length; ++i) {
        var peer = items[i] ? items[i].peer : null;
        var id = peer && peer.id ? "" + peer.id : "";
        if (id.length > 0 && ids.indexOf(id) < 0)
            ids.push(id);
    }
    return ids;
}

function pickerRefusal(peopleCount, groupCount) {
    if (peopleCount === 0)
        return "请选择要添加的成员";
    if (groupCount === 0)
        return "请选择项目群";
    return "";
}

// The two documents of the project member picker: the chosen people
// [{id, txUserId, peerType}] and groups [{id, txUserId, name}].
function pickerDocuments(people, groups) {
    var members = { "Rows": people.map(function (p) {
        return { "Id": p.id, "TXUserId": p.txUserId || "", "PeerType": p.peerType || 1 };
    }) };
    var chosen = { "Rows": groups.map(function (g) {
        return { "Id": g.id, "TXUserId": g.txUserId || "", "Name": g.name || "" };
    }) };
    return { "members": JSON.stringify(members), "groups": JSON.stringify(chosen) };
}

// ---- project sources

var SOURCE_OTHER = "1000";

// The source box: the dictionary's "项目来源" entries, without the one of
// code 1000 when leaveOutOther is set, and the company's own entries put
// before the last of them. [{text, value}]
function sourceEntries(dictionaryText, definedText, leaveOutOther) {
    var parse = function (text) {
        try {
            var doc = JSON.parse("" + text);
            return doc && Array.isArray(doc.Rows) ? doc.Rows : [];
        } catch (e) {
            return [];
        }
    };
    var entries = parse(dictionaryText).filter(function (r) { return r && r.text !== undefined; })
            .map(function (r) { return { "text": "" + r.text, "value": "" + r.value }; })
            .filter(function (e) { return !leaveOutOther || e.value !== SOURCE_OTHER; });
    var own = parse(definedText).filter(function (r) { return r && r.Id; })
            .map(function (r) { return { "text": "" + (r.Name || ""), "value": "" + r.Id }; });
    var at = Math.max(0, entries.length - 1);
    return entries.slice(0, at).concat(own, entries.slice(at));
}

// A new entry the server made: {entries, index} with it before the last.
function insertSource(entries, createdText) {
    var rows = [];
    try {
        var doc = JSON.parse("" + createdText);
        rows = doc && Array.isArray(doc.Rows) ? doc.Rows : [];
    } catch (e) {
        rows = [];
    }
    if (rows.length !== 1 || !rows[0] || !rows[0].Id)
        return { "entries": entries, "index": -1 };
    var at = Math.max(0, entries.length - 1);
    var list = entries.slice(0, at).concat([{ "text": "" + (rows[0].Name || ""), "value": "" + rows[0].Id }],
                                           entries.slice(at));
    return { "entries": list, "index": at };
}

// The entry the company's defined dictionary is asked to create.
function newSourceRow(companyId, name) {
    return JSON.stringify({ "SourceType": 6, "SourceId": companyId, "Name": VF.trim(name || "") });
}

// ---- renovation industry ("XSHY")

var NAME_TAKEN = "项目名称已存在";

// The short project editor: a name and an address; owner text checked when given.
function checkShortProject(values) {
    var name = VF.trim(values.name || "");
    if (name.length === 0)
        return "项目名称不能为空";
    if (!VF.checkString(name))
        return "项目名称不合法";
    if (VF.trim(values.address || "").length === 0)
        return "地址不能为空";
    var owner = VF.trim(values.owner || "");
    if (owner.length > 0 && !VF.checkString(owner))
        return "业主输入不合法";
    return "";
}

// The answer of the server's name check: "" when the name is free.
function nameCheckRefusal(code, value) {
    if (code !== 0)
        return "" + value;
    return parseInt(value, 10) === 0 ? "" : NAME_TAKEN;
}
