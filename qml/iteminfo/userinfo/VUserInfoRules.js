.pragma library
.import "../../rs/VFunction.js" as VF
.import "../../login/register/VAccountRules.js" as VAR

// Rules of the user's own record: input limits and the checks of the edit form.

// The nick limit and the emoji check are those of the account dialogs.
var hasEmoji = VAR.hasEmoji;
var limitNick = VAR.limitNick;

var SIGNATURE_MAX_LENGTH = 50;
var ADDRESS_MAX_LENGTH = 250;
var PHONE_MAX_LENGTH = 20;
var EMAIL_MAX_LENGTH = 50;
var QQ_MAX_LENGTH = 20;
var OFFLINE_TITLE = "操作失败";
var OFFLINE_TEXT = "您已处于离线状态,请检查网络连接";

// name "@" domain with at least one dot, no blanks.
function isEmail(text) {
    return /^[^\s@]+@[^\s@.]+(\.[^\s@.]+)+$/.test("" + text);
}

// The first failing check of the edit form, "" when all pass.
// values: nick, address, phone, email, qq (as typed).
function checkEdit(values) {
    var nick = VF.trim(values.nick);
    if (nick.length === 0 || hasEmoji(nick))
        return "昵称输入不合法";
    if (hasEmoji(values.address))
        return "地址输入不合法";
    if (hasEmoji(values.phone))
        return "联系电话输入不合法";
    var email = VF.trim(values.email);
    if (email.length > 0 && (!isEmail(email) || hasEmoji(email)))
        return "邮箱输入不合法";
    if (hasEmoji(values.qq))
        return "QQ输入不合法";
    return "";
}

// The province and city codes a stored city code stands for.
function splitCityCode(cityCode) {
    var code = "" + (cityCode || "");
    if (code.length < 4)
        return { "province": "", "city": "" };
    return { "province": code.substr(0, 2), "city": code.substr(0, 4) };
}

// The entries of a dictionary group text ({"Rows":[{"value","text"}]}) as
// {text, value}, by value; none for an empty or broken text.
function groupEntries(groupText) {
    var rows = [];
    try {
        var group = JSON.parse("" + (groupText || ""));
        if (group && Array.isArray(group.Rows))
            rows = group.Rows;
    } catch (e) {
        rows = [];
    }
    var entries = [];
    for (var i = 0; i < rows.length; ++i)
        entries.push({ "text": "" + rows[i].text, "value": Number(rows[i].value) });
    entries.sort(function (a, b) { return a.value - b.value; });
    return entries;
}

// value -> name of a dictionary group text.
function groupNames(groupText) {
    var entries = groupEntries(groupText);
    var names = {};
    for (var i = 0; i < entries.length; ++i)
        names["" + entries[i].value] = entries[i].text;
    return names;
}

// The roles as names, each followed by a blank.
function roleNames(roles, names) {
    var parts = ("" + (roles || "")).split(";");
    var text = "";
    for (var i = 0; i < parts.length; ++i) {
        if (parts[i].length > 0 && names[parts[i]] !== undefined)
            text += names[parts[i]] + " ";
    }
    return text;
}

function sexText(sex) {
    return sex === 1 ? "男" : (sex === 2 ? "女" : "");
}
