.pragma library
.import "VConstant.js" as VC

// Input rules shared by the sign-in, registration and password pages, so that
// every password one page can set is accepted by the others.

var PASSWORD_MIN_LENGTH = VC.PASSWORD_MIN_LENGTH;
var PASSWORD_MAX_LENGTH = VC.PASSWORD_MAX_LENGTH;
var ACCOUNT_MAX_LENGTH = 20;

// Chinese characters are never part of a password.
function isChineseCode(code) {
    return (code >= 0x4E00 && code <= 0x9FA5) || (code >= 0xF900 && code <= 0xFA2D);
}

function hasChinese(text) {
    for (var i = 0; i < text.length; ++i) {
        if (isChineseCode(text.charCodeAt(i)))
            return true;
    }
    return false;
}

// A UTF-16 surrogate pair: an emoji or another character outside the basic plane.
function hasEmoji(text) {
    for (var i = 0; i < text.length; ++i) {
        var code = text.charCodeAt(i);
        if (code >= 0xD800 && code <= 0xDBFF)
            return true;
    }
    return false;
}

// What a password field may hold while it is being typed.
function isPasswordInput(text) {
    text = String(text);
    return text.length <= PASSWORD_MAX_LENGTH && !hasChinese(text);
}

// A complete password: 6 to 20 characters, none of them Chinese.
function isValidPassword(text) {
    text = String(text);
    return text.length >= PASSWORD_MIN_LENGTH && isPasswordInput(text);
}

function trimAccount(text) {
    return String(text).trim().substring(0, ACCOUNT_MAX_LENGTH);
}

// A mobile number as listed: its characters 4 to 7 hidden.
function maskMobile(mobile) {
    mobile = String(mobile);
    if (mobile.length <= 3)
        return mobile;
    return mobile.substring(0, 3) + "****" + mobile.substring(7);
}

// The first failed check of the sign-in inputs, in the order they are checked,
// as {title, message}; null when all pass. password is what the user object
// holds, fieldPassword the text of the password field.
function loginInputError(areaCode, account, password, fieldPassword) {
    if (!areaCode)
        return { title: "登录提示", message: "请选择国家代码后再登录" };
    if (!account)
        return { title: "登录提示", message: "请输入您的帐号后再登录" };
    if (!password && !fieldPassword)
        return { title: "登录提示", message: "请输入您的密码后再登录" };
    return null;
}

// Only web addresses are handed to the browser.
function isWebUrl(url) {
    return /^https?:\/\/[^\s\/?#]+/i.test(String(url));
}

// What the latest-version answer leads to: "forced", "optional" or "none".
// compare(version) is 1 when version is newer than the running one. A forced
// update of a build that is not newer is not offered.
function updateAction(isEmpty, json, compare) {
    if (isEmpty)
        return "none";
    var info;
    try {
        info = JSON.parse(json);
    } catch (e) {
        return "none";
    }
    if (!info || compare(String(info.ProductVersion)) !== 1)
        return "none";
    return Number(info.IsForceUpdate) !== 0 ? "forced" : "optional";
}
