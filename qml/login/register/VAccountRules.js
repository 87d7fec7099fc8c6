.pragma library
.import "../../rs/VFunction.js" as VF
.import "../../rs/VInputRule.js" as VIR

// Input rules shared by the registration, password-reset and password-change
// dialogs. Each check answers "" when the text passes, else the warning text.

var NICK_MAX_UNITS = 30;
var MOBILE_MAX_LENGTH = 13;
var VERIFYCODE_MAX_LENGTH = 4;
var INVITATION_MAX_LENGTH = 13;
var COUNTDOWN_SECONDS = 60;

// Answers of the verification-code request that end the countdown.
var kStopCodes = {
    1009: "该手机号已注册，请重新输入",
    1011: "该手机号未注册，请重新输入",
    1024: "该手机号不合法，请重新输入"
};
var kCodeFailed = "获取验证码失败，可能是网络故障，请稍后再试";

// The warning for a failed verification-code request and whether the
// countdown stops; null for success.
function verifyCodeAnswer(code) {
    if (code === 0)
        return null;
    var text = kStopCodes[code];
    if (text !== undefined)
        return { "text": text, "stop": true, "focusMobile": true };
    return { "text": kCodeFailed, "stop": false, "focusMobile": false };
}

function registerError(code, text) {
    switch (code) {
    case 1026: return "邀请码已使用，请重新输入";
    case 1012: return "邀请码不存在，请重新输入";
    case 1021: return "短信验证码已失效，请重新获取";
    }
    return "" + text;
}

// The password to sign in with once the account is made or reset: the one the
// answer row holds, else the typed one.
function signInPassword(answerText, typed) {
    var row = {};
    try {
        row = JSON.parse(answerText);
    } catch (e) {
        row = {};
    }
    return row.Password === undefined ? typed : "" + row.Password;
}

// Text after typing: a Chinese character brings the previous text back.
function keepNoChinese(text, previous) {
    return VF.isChineseChar(text) ? previous : text;
}

// Nick name cut to its unit limit (ASCII counts 1, any other character 2).
function limitNick(text) {
    return VF.getStringLength(text) > NICK_MAX_UNITS ? VF.getLimitString(text, NICK_MAX_UNITS)
                                                     : "" + text;
}

function hasEmoji(text) {
    return !VF.checkString(text, false);
}

// A password the dialogs can set; the sign-in accepts every one of them.
// checkEmoji: the password change also refuses surrogate pairs.
function passwordError(text, checkEmoji) {
    var s = "" + text;
    if (s.length === 0)
        return "密码不能为空";
    if (!VIR.isValidPassword(s))
        return "密码需在6~20位之间";
    if (checkEmoji && hasEmoji(s))
        return "密码输入不合法";
    return "";
}
