// MD5 (RFC 1321) and HMAC-MD5 (RFC 2104) over UTF-8 text, lower-case hex.
// Evaluated once by the facade's script engine.

function _md5Utf8(text) {
    return unescape(encodeURIComponent("" + text));
}

function _md5Add(x, y) {
    var low = (x & 0xFFFF) + (y & 0xFFFF);
    return (((x >> 16) + (y >> 16) + (low >> 16)) << 16) | (low & 0xFFFF);
}

function _md5Round(q, a, b, x, s, t) {
    var n = _md5Add(_md5Add(a, q), _md5Add(x, t));
    return _md5Add((n << s) | (n >>> (32 - s)), b);
}

function _md5F(a, b, c, d, x, s, t) { return _md5Round((b & c) | (~b & d), a, b, x, s, t); }
function _md5G(a, b, c, d, x, s, t) { return _md5Round((b & d) | (c & ~d), a, b, x, s, t); }
function _md5H(a, b, c, d, x, s, t) { return _md5Round(b ^ c ^ d, a, b, x, s, t); }
function _md5I(a, b, c, d, x, s, t) { return _md5Round(c ^ (b | ~d), a, b, x, s, t); }

// Sine-derived constants of the 64 steps.
var _md5T = (function () {
    var t = [];
    for (var i = 0; i < 64; ++i)
        t.push((Math.floor(Math.abs(Math.sin(i + 1)) * 4294967296)) | 0);
    return t;
})();

var _md5S = [7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21];

// Digest of a byte string (one character per byte) as four little-endian words.
function _md5Words(bytes) {
    var length = bytes.length;
    var words = [];
    for (var i = 0; i < length; ++i)
        words[i >> 2] |= (bytes.charCodeAt(i) & 0xFF) << ((i % 4) * 8);
    words[length >> 2] |= 0x80 << ((length % 4) * 8);
    var count = (((length + 8) >> 6) + 1) * 16;
    for (var k = 0; k < count; ++k)
        words[k] = words[k] | 0;
    words[count - 2] = (length * 8) | 0;
    words[count - 1] = Math.floor(length / 536870912) | 0;

    var a = 0x67452301, b = 0xEFCDAB89 | 0, c = 0x98BADCFE | 0, d = 0x10325476;
    for (var block = 0; block < count; block += 16) {
        var aa = a, bb = b, cc = c, dd = d;
        for (var step = 0; step < 64; ++step) {
            var round = step >> 4;
            var index;
            var f;
            if (round === 0) { index = step; f = _md5F; }
            else if (round === 1) { index = (5 * step + 1) % 16; f = _md5G; }
            else if (round === 2) { index = (3 * step + 5) % 16; f = _md5H; }
            else { index = (7 * step) % 16; f = _md5I; }
            var next = f(a, b, c, d, words[block + index], _md5S[round * 4 + step % 4], _md5T[step]);
            a = d; d = c; c = b; b = next;
        }
        a = _md5Add(a, aa); b = _md5Add(b, bb); c = _md5Add(c, cc); d = _md5Add(d, dd);
    }
    return [a, b, c, d];
}

function _md5WordsToBytes(words) {
    var out = "";
    for (var i = 0; i < words.length * 4; ++i)
        out += String.fromCharCode((words[i >> 2] >>> ((i % 4) * 8)) & 0xFF);
    return out;
}

function _md5Hex(bytes) {
    var digits = "0123456789abcdef";
    var out = "";
    for (var i = 0; i < bytes.length; ++i) {
        var c = bytes.charCodeAt(i);
        out += digits.charAt((c >>> 4) & 0x0F) + digits.charAt(c & 0x0F);
    }
    return out;
}

function hex_md5(text) {
    return _md5Hex(_md5WordsToBytes(_md5Words(_md5Utf8(text))));
}

function hex_hmac_md5(key, text) {
    var k = _md5Utf8(key);
    if (k.length > 64)
        k = _md5WordsToBytes(_md5Words(k));
    var inner = "";
    var outer = "";
    for (var i = 0; i < 64; ++i) {
        var c = i < k.length ? k.charCodeAt(i) : 0;
        inner += String.fromCharCode(c ^ 0x36);
        outer += String.fromCharCode(c ^ 0x5C);
    }
    var innerHash = _md5WordsToBytes(_md5Words(inner + _md5Utf8(text)));
    return _md5Hex(_md5WordsToBytes(_md5Words(outer + innerHash)));
}
