.pragma library
.import "../../rs/VFunction.js" as VF
.import "../../rs/VInputRule.js" as VR

// Rules of the friend information window and its two remark dialogs.

var REMARK_NAME_MAX = 18;
var PHONE_MAX_LENGTH = 13;
var PHONE_LENGTH = 11;
var EMAIL_MAX_LENGTH = 50;
var TITLE = "备注信息";

// What the fields accept while typed (Qt's \w takes every letter, Chinese too).
var remarkNameInput = /[\w. ]{0,18}/;
var phoneInput = /1[34578]\d{9}/;
var emailInput = /[\w.+-]{1,64}@[\w-]+(\.[\w-]+){0,8}/;

// {Email, Remark} of a friend's remark information ("@@" and JSON).
function parseRemark(remarkInfo) {
    var text = String(remarkInfo === undefined || remarkInfo === null ? "" : remarkInfo);
    var out = { "Email": "", "Remark": "" };
    if (text.length <= 2)
        return out;
    try {
        var json = JSON.parse(text.substr(2));
        if (json && typeof json === "object") {
            out.Email = json.Email === undefined || json.Email === null ? "" : String(json.Email);
            out.Remark = json.Remark === undefined || json.Remark === null ? "" : String(json.Remark);
        }
    } catch (e) {
        console.log("VFriendInfoRules: remark information is not JSON");
    }
    return out;
}

function remarkInfoText(email, remark, mobilePhone) {
    return "@@" + JSON.stringify({ "Email": String(email), "Remark": String(remark),
                                   "MobilePhone": String(mobilePhone) });
}

function isEmail(text) {
    return /^[\w.+-]+@[\w-]+(\.[\w-]+)*\.\w{2,}$/.test(String(text));
}

// The refusal text of the remark name dialog, "" when the name is fine.
function checkRemarkName(text) {
    var name = VF.trim(text);
    if (name.length > REMARK_NAME_MAX)
        return "好友备注名最大长度18位";
    if (VR.hasEmoji(name))
        return "好友备注名输入不合法";
    return "";
}

// The refusal text of the remark information dialog, in the order of the checks.
function checkRemarkInfo(name, phone, email, remark) {
    var n = VF.trim(name);
    if (n.length > REMARK_NAME_MAX || VR.hasEmoji(n))
        return "好友备注名输入不合法";
    var p = String(phone);
    if (p.length > 0 && (p.length < PHONE_LENGTH || VR.hasEmoji(p)))
        return "手机号码输入不合法";
    var e = VF.trim(email);
    if (e.length > 0 && !isEmail(e))
        return "邮箱输入不合法";
    if (VR.hasEmoji(remark))
        return "备注信息输入不合法";
    return "";
}

// The account line: shown for the team account or once the account is set.
function accountText(peer, isTeam) {
    if (!peer)
        return "";
    return isTeam || Number(peer.accountSeted) === 1 ? String(peer.account) : "未设置";
}
