import QtQuick 2.15
import QtTest 1.15
import "qrc:/qml/rs/VConstant.js" as VC
import "qrc:/qml/rs/VFunction.js" as VF

TestCase {
    name: "VFunction"

    function test_limitString_data() {
        return [
            { tag: "exact at a wide char", text: "ab中文", len: 4, result: "ab中" },
            { tag: "wide char would pass", text: "ab中文", len: 3, result: "ab" },
            { tag: "shorter than limit", text: "ab", len: 10, result: "ab" },
            { tag: "zero", text: "abc", len: 0, result: "" },
            { tag: "empty", text: "", len: 3, result: "" }
        ];
    }
    function test_limitString(data) {
        compare(VF.getLimitString(data.text, data.len), data.result);
    }

    // A long text keeps its first part up to the send limit, cut at a
    // character: never inside a tag, an entity or a surrogate pair.
    function test_shownText_data() {
        var n = VC.MAX_LENGTH_SENDTEXT;
        var a = function (count) { return "a".repeat(count); };
        var face = "<img width=\"25\" height=\"25\" src=\"qrc:/resources/faces/classic/3.png\">";
        return [
            { tag: "plain at the limit", text: a(n), rich: false, shown: a(n), cut: false },
            { tag: "plain one over", text: a(n + 1), rich: false, shown: a(n), cut: true },
            { tag: "plain a million", text: a(1000000), rich: false, shown: a(n), cut: true },
            { tag: "pair at the cut", text: a(n - 1) + "\ud83d\ude00b", rich: false, shown: a(n - 1), cut: true },
            { tag: "rich tags not counted", text: face + a(n - 1), rich: true, shown: face + a(n - 1), cut: false },
            { tag: "rich tag at the cut", text: a(n - 1) + face + "b", rich: true, shown: a(n - 1) + face, cut: true },
            { tag: "rich entity at the cut", text: a(n - 1) + "&nbsp;b", rich: true, shown: a(n - 1) + "&nbsp;", cut: true },
            { tag: "rich entities", text: "&lt;".repeat(n + 5), rich: true, shown: "&lt;".repeat(n), cut: true },
            { tag: "rich bare ampersands", text: "&".repeat(n + 1), rich: true, shown: "&".repeat(n), cut: true },
            { tag: "rich unclosed tag", text: "<".repeat(n + 1), rich: true, shown: "<".repeat(n), cut: true },
            { tag: "empty", text: "", rich: true, shown: "", cut: false }
        ];
    }
    function test_shownText(data) {
        var shown = VF.shownText(data.text, data.rich);
        compare(shown.cut, data.cut);
        compare(shown.text.length, data.shown.length);
        compare(shown.text === data.shown, true);
        compare(VF.markedText(data.text, data.rich), data.cut ? data.shown + "\u2026" : data.shown);
    }

    function test_stringLength_data() {
        return [
            { tag: "latin", text: "abc", result: 3 },
            { tag: "chinese", text: "中文", result: 4 },
            { tag: "code 128 counts one", text: "\u0080", result: 1 },
            { tag: "code 129 counts two", text: "\u0081", result: 2 }
        ];
    }
    function test_stringLength(data) {
        compare(VF.getStringLength(data.text), data.result);
    }

    function test_showFileSize_data() {
        return [
            { tag: "zero", size: 0, result: "0 KB" },
            { tag: "one byte", size: 1, result: "1 KB" },
            { tag: "1024", size: 1024, result: "1 KB" },
            { tag: "1025", size: 1025, result: "1.0 KB" },
            { tag: "1.5 MB", size: 1572864, result: "1.5 MB" },
            { tag: "exactly 1 MB", size: 1048576, result: "1024.0 KB" },
            { tag: "2 GB", size: 2 * 1073741824, result: "2.0 GB" },
            { tag: "3 TB", size: 3 * 1099511627776, result: "3.0 TB" }
        ];
    }
    function test_showFileSize(data) {
        compare(VF.getShowFileSize(data.size), data.result);
    }

    function test_calFileSize_data() {
        return [
            { tag: "zero", size: 0, result: "0.0 Bytes" },
            { tag: "1023", size: 1023, result: "1023.0 Bytes" },
            { tag: "1024", size: 1024, result: "1.0 KB" },
            { tag: "1 MB", size: 1048576, result: "1.0 MB" },
            { tag: "1 GB", size: 1073741824, result: "1.0 GB" },
            { tag: "2 TB stays GB", size: 2 * 1099511627776, result: "2048.0 GB" }
        ];
    }
    function test_calFileSize(data) {
        compare(VF.calFileSize(data.size), data.result);
    }

    function test_html2Escape_data() {
        return [
            { tag: "markup", text: "<b>\"x\" & 'y'</b>",
              result: "&lt;b&gt;&quot;x&quot;&nbsp;&amp;&nbsp;&#39;y&#39;&lt;/b&gt;" },
            { tag: "line breaks", text: "a\nb\rc", result: "a<br />b<br />c" },
            { tag: "script", text: "<script>x()</script>", result: "&lt;script&gt;x()&lt;/script&gt;" },
            { tag: "entity stays text", text: "&lt;", result: "&amp;lt;" }
        ];
    }
    function test_html2Escape(data) {
        compare(VF.html2Escape(data.text), data.result);
    }

    function test_escape2Html_data() {
        return [
            { tag: "entities", text: "&lt;b&gt;&quot;&AMP;&nbsp;&#39;", result: "<b>\"& '" },
            { tag: "br forms", text: "a<br>b<BR/>c<br  />d< br / >e", result: "a\nb\nc\nd\ne" },
            { tag: "decodes once", text: "&amp;lt;", result: "&lt;" },
            { tag: "escaped br is text", text: "&lt;br&gt;", result: "<br>" }
        ];
    }
    function test_escape2Html(data) {
        compare(VF.escape2Html(data.text), data.result);
    }

    function test_escapeRoundTrip_data() {
        return [
            { tag: "plain", text: "hello world" },
            { tag: "markup", text: "<img src=\"x\" onerror='y'> & more" },
            { tag: "entity text", text: "&lt; &amp; &nbsp;" },
            { tag: "lines", text: "one\ntwo" }
        ];
    }
    function test_escapeRoundTrip(data) {
        compare(VF.escape2Html(VF.html2Escape(data.text)), data.text);
    }

    function test_faceTokens_data() {
        var path = "qrc:/resources/faces/classic/";
        return [
            { tag: "small", text: "[face:12]", small: true,
              html: "<img width=\"18\" height=\"18\" src=\"" + path + "12_small.png\">" },
            { tag: "normal in text", text: "a[face:0]b", small: false,
              html: "a<img width=\"18\" height=\"18\" src=\"" + path + "0.png\">b" },
            { tag: "not a token", text: "[face:x] [face:] [Face:1]", small: false,
              html: "[face:x] [face:] [Face:1]" }
        ];
    }
    function test_faceTokens(data) {
        var html = VF.replaceFaceToImage(data.text, 18, 18, data.small);
        compare(html, data.html);
        compare(VF.replaceImgToFace(html), data.text);
    }

    function test_imgToFaceLeavesOtherImages() {
        var other = "<img src=\"http://example.invalid/1.png\">";
        compare(VF.replaceImgToFace(other), other);
        compare(VF.replaceImgToFace("<IMG width=\"25\" SRC='qrc:/resources/faces/classic/7_big.png' />"),
                "[face:7]");
    }

    function test_faceSizeIsNumeric() {
        compare(VF.replaceFaceToImage("[face:1]", "25\" onload=\"x", 25, false),
                "<img width=\"25\" height=\"25\" src=\"qrc:/resources/faces/classic/1.png\">");
    }

    function test_escapedImageTags_data() {
        var path = "qrc:/resources/faces/classic/";
        return [
            { tag: "face comes back",
              text: VF.html2Escape("<img width=\"25\" height=\"25\" src=\"" + path + "3.png\">"),
              result: "<img width=\"25\" height=\"25\" src=\"" + path + "3.png\">" },
            { tag: "other picture stays text",
              text: VF.html2Escape("<img src=\"file:///etc/passwd\">"),
              result: VF.html2Escape("<img src=\"file:///etc/passwd\">") },
            { tag: "no attribute smuggling",
              text: VF.html2Escape("<img src=\"" + path + "3.png\" onload=\"x()\">"),
              result: "<img src=\"" + path + "3.png\">" }
        ];
    }
    function test_escapedImageTags(data) {
        compare(VF.replaceEscapeImageTag(data.text), data.result);
    }

    function test_links_data() {
        return [
            { tag: "https", text: "see https://example.com/a?b=1&amp;c=2 now", owner: false,
              result: "see <a href=\"https://example.com/a?b=1&amp;c=2\">https://example.com/a?b=1&amp;c=2</a> now" },
            { tag: "escaped blank ends it", text: "http://h.example:8080/p&nbsp;x", owner: false,
              result: "<a href=\"http://h.example:8080/p\">http://h.example:8080/p</a>&nbsp;x" },
            { tag: "www gets http", text: "www.example.com.", owner: false,
              result: "<a href=\"http://www.example.com\">www.example.com</a>." },
            { tag: "owner style", text: "http://a.example", owner: true,
              result: "<a href=\"http://a.example\" style=\"color:white;\">http://a.example</a>" },
            { tag: "javascript is text", text: "javascript:alert(1)", owner: false,
              result: "javascript:alert(1)" },
            { tag: "file is text", text: "file:///etc/passwd", owner: false,
              result: "file:///etc/passwd" },
            { tag: "bare mail address is text", text: "me@example.com", owner: false,
              result: "me@example.com" },
            { tag: "user part", text: "https://me@example.com/x", owner: false,
              result: "<a href=\"https://me@example.com/x\">https://me@example.com/x</a>" },
            { tag: "tags untouched", text: "<img src=\"http://x.example/1.png\"> http://y.example",
              owner: false,
              result: "<img src=\"http://x.example/1.png\"> <a href=\"http://y.example\">http://y.example</a>" }
        ];
    }
    function test_links(data) {
        compare(VF.addTagOnUrl(data.text, data.owner), data.result);
    }

    function test_escapedPeerTextStaysText() {
        var peer = "<a href=\"javascript:x()\">hi</a>[face:1]";
        var html = VF.addTagOnUrl(VF.replaceFaceToImage(VF.html2Escape(peer), 25, 25, false), false);
        verify(html.indexOf("<a ") === -1);
        verify(html.indexOf("&lt;a&nbsp;href=&quot;javascript:x()&quot;&gt;") === 0);
        verify(html.indexOf("<img width=\"25\"") > 0);
    }

    function test_fileNames_data() {
        return [
            { tag: "plain", name: "report 1.docx", ok: true },
            { tag: "chinese", name: "文本文档.txt", ok: true },
            { tag: "slash", name: "a/b", ok: false },
            { tag: "backslash", name: "a\\b", ok: false },
            { tag: "colon", name: "c:x", ok: false },
            { tag: "star", name: "a*", ok: false },
            { tag: "question", name: "a?", ok: false },
            { tag: "quote", name: "a\"", ok: false },
            { tag: "apostrophe", name: "a'", ok: false },
            { tag: "angle", name: "<a>", ok: false },
            { tag: "bar", name: "a|b", ok: false },
            { tag: "trailing dot", name: "name.", ok: false },
            { tag: "dot dot", name: "..", ok: false }
        ];
    }
    function test_fileNames(data) {
        compare(VF.validateFileName(data.name), data.ok);
    }

    function test_searchInput_data() {
        return [
            { tag: "plain", text: "张三 abc", ok: true },
            { tag: "contains select", text: "selected", ok: false },
            { tag: "upper case", text: "DROP", ok: false },
            { tag: "quote", text: "a'b", ok: false },
            { tag: "percent", text: "50%", ok: false },
            { tag: "dash", text: "a-b", ok: false }
        ];
    }
    function test_searchInput(data) {
        compare(VF.validateString(data.text), data.ok);
    }

    function test_checkString() {
        var emoji = "hi \uD83D\uDE00";
        compare(VF.checkString(emoji), false);
        compare(VF.checkString(emoji, true), true);
        compare(VF.checkString("中文 text"), true);
    }

    function test_replaceInvalidateString() {
        compare(VF.replaceInvalidateString("a%&'()*+,-b`~!@#$^=|{}:;\\[].<>/?c"), "abc");
        compare(VF.replaceInvalidateString("中文_x"), "中文_x");
    }

    function test_htmlTags() {
        compare(VF.replaceHtmlTag("<p>a<script>bad()</script><style>p{}</style><br/>b<img src=\"x\"></p>"),
                "a<br/>b<img src=\"x\">");
        compare(VF.replaceHtmlTag("\n\nx"), "x");
        compare(VF.replaceHeadBR("<br>1<br/>2<br />3<br>4<br>5"), "\n1\n2\n3\n4<br>5");
    }

    function test_localFiles_data() {
        return [
            { tag: "posix", path: "/home/u/a b#1.txt", url: "file:///home/u/a%20b%231.txt" },
            { tag: "drive", path: "C:/dir/x.txt", url: "file:///C:/dir/x.txt" },
            { tag: "chinese", path: "/tmp/文件", url: "file:///tmp/%E6%96%87%E4%BB%B6" }
        ];
    }
    function test_localFiles(data) {
        compare(VF.encodeLocalFile(data.path), data.url);
        compare(VF.decodeLocalFile(data.url), data.path);
        compare(VF.getShowUrl(data.path), data.url);
    }

    function test_showUrlKeepsUrls() {
        compare(VF.getShowUrl("HTTP://x.example/a"), "HTTP://x.example/a");
        compare(VF.getShowUrl("file:///tmp/a"), "file:///tmp/a");
        compare(VF.getShowUrl(""), "");
        compare(VF.encodeLocalFile(""), "");
        compare(VF.decodeLocalFile(""), "");
    }

    function test_pictureUrl() {
        compare(VF.getPictureUrl("qrc:/resources/a.png"), "qrc:/resources/a.png");
        compare(VF.getPictureUrl("https://x.example/a.png"), "https://x.example/a.png");
        compare(VF.getPictureUrl("/tmp/a b.png"), "file:///tmp/a%20b.png");
        compare(VF.getPictureUrl(""), "");
    }

    // A peer's picture loads only from the service's hosts.
    function test_peerPictureUrl_data() {
        var d = "qrc:/d.png";
        return [
            { tag: "image host", url: "https://img.tolvane.test/a/b.png", out: "https://img.tolvane.test/a/b.png" },
            { tag: "host with port, upper case", url: "HTTP://IMG.tolvane.test:8080/b.png",
              out: "HTTP://IMG.tolvane.test:8080/b.png" },
            { tag: "other host", url: "http://evil.example/t.png", out: d },
            { tag: "user part", url: "http://img.tolvane.test@evil.example/t.png", out: d },
            { tag: "backslash", url: "http://evil.example\\@img.tolvane.test/t.png", out: d },
            { tag: "host as prefix", url: "http://img.tolvane.test.evil.example/t.png", out: d },
            { tag: "file", url: "file:///home/u/secret.png", out: d },
            { tag: "bare path", url: "/home/u/secret.png", out: d },
            { tag: "image provider", url: "image://iconProvider/.pdf", out: "image://iconProvider/.pdf" },
            { tag: "image provider with a path", url: "image://iconProvider/../../etc/a.png", out: d },
            { tag: "other provider", url: "image://other/x", out: d },
            { tag: "qrc", url: "qrc:/resources/images/commonfile.png", out: "qrc:/resources/images/commonfile.png" },
            { tag: "empty", url: "", out: d }
        ];
    }
    function test_peerPictureUrl(data) {
        compare(VF.getPictureUrl(data.url, ["https://img.tolvane.test:443", "http://img.tolvane.test:8080",
                                            "https://files.tolvane.test:443"], "qrc:/d.png"), data.out);
    }

    // A service host's other port or scheme is another place.
    function test_pictureOrigin_data() {
        var d = "qrc:/d.png";
        var urls = { "tolvaneImageUrl": "http://127.0.0.1:8631/images/" };
        return [
            { tag: "the image port", url: "http://127.0.0.1:8631/a.png", out: "http://127.0.0.1:8631/a.png" },
            { tag: "another port", url: "http://127.0.0.1:8632/a.png", out: d },
            { tag: "the default port", url: "http://127.0.0.1/a.png", out: d },
            { tag: "https on that port", url: "https://127.0.0.1:8631/a.png", out: d },
            { tag: "leading zeros", url: "http://127.0.0.1:08631/a.png", out: "http://127.0.0.1:08631/a.png" },
            { tag: "port out of range", url: "http://127.0.0.1:99999/a.png", out: d }
        ];
    }
    function test_pictureOrigin(data) {
        compare(VF.getPictureUrl(data.url, VF.pictureHosts({ "tolvaneImageUrl": "http://127.0.0.1:8631/images/" }, ""),
                                 "qrc:/d.png"), data.out);
    }

    function test_pictureHosts() {
        var urls = { "tolvaneImageUrl": "http://Img.tolvane.test:8080/images/",
                     "tolvaneCloudFileUrl": "https://files.tolvane.test/f", "projectFileUrl": "",
                     "corporationCloudFileUrl": "ftp://other.test/",
                     "spaceCloudFileUrl": "http://files.tolvane.test:443/s" };
        compare(VF.pictureHosts(urls, "http://127.0.0.1"),
                ["http://127.0.0.1:80", "http://img.tolvane.test:8080", "https://files.tolvane.test:443",
                 "http://files.tolvane.test:443"]);
        compare(VF.pictureHosts(null, ""), []);
    }

    function test_iconKeyOfName_data() {
        return [
            { tag: "plain", name: "plan.PDF", key: "image://iconProvider/.PDF" },
            { tag: "climbing", name: "../../home/u/.ssh/id.png", key: "image://iconProvider/.png" },
            { tag: "absolute", name: "/etc/passwd", key: "image://iconProvider/.undefined" },
            { tag: "odd extension", name: "a.p/../g", key: "image://iconProvider/.undefined" },
            { tag: "query in extension", name: "a.png?x=1", key: "image://iconProvider/.pngx1" },
            { tag: "none", name: "", key: "image://iconProvider/.undefined" }
        ];
    }
    function test_iconKeyOfName(data) {
        compare(VF.iconKeyOfName(data.name), data.key);
    }

    function test_noticeHtml() {
        compare(VF.noticeHtml("a<img src=http://e/x.png>b<IMG\nsrc='y'/>c&lt;img&gt;"), "abc&lt;img&gt;");
        compare(VF.noticeHtml("<img src=http://e/x.png"), "");
        compare(VF.noticeHtml(null), "");
    }

    function test_format() {
        var d = new Date(2024, 2, 5, 7, 8, 9, 45);
        compare(VF.format(d), "2024-03-05");
        compare(VF.format(d, "yy/M/d h:m:s"), "24/3/5 7:8:9");
        compare(VF.format(d, "yyyy-MM-dd hh:mm:ss.S q"), "2024-03-05 07:08:09.45 1");
    }

    function test_dateToString() {
        var now = new Date();
        var today = new Date(now.getFullYear(), now.getMonth(), now.getDate(), 0, 1);
        compare(VF.dateToString(today), Qt.formatDateTime(today, "hh:mm"));
        var old = new Date(now.getFullYear() - 1, 5, 6, 12, 0);
        compare(VF.dateToString(old), Qt.formatDateTime(old, "yyyy-MM-dd"));
        if (now.getMonth() > 0 || now.getDate() > 1) {
            var earlier = new Date(now.getFullYear(), 0, 1, 0, 0);
            compare(VF.dateToString(earlier), Qt.formatDateTime(earlier, "MM-dd"));
        }
    }

    function test_projectIcon_data() {
        var images = "qrc:/resources/images/";
        return [
            { tag: "none", project: null, icon: images + "project.png" },
            { tag: "hidden, own", project: { attention: 0, managerUserId: "u1" },
              icon: images + "project_own_undisplay.png" },
            { tag: "hidden, other", project: { attention: 0, managerUserId: "u2" },
              icon: images + "project_undisplay.png" },
            { tag: "shown with manager",
              project: { attention: 1, managerUserId: "u2", managerUser: { faceImageCache: "file:///f.png" } },
              icon: "file:///f.png" },
            { tag: "shown without manager", project: { attention: 1, managerUser: null },
              icon: images + "project.png" }
        ];
    }
    function test_projectIcon(data) {
        compare(VF.getProjectIcon(data.project, "u1"), data.icon);
    }

    function test_smallTextHelpers() {
        compare(VF.trim(" \t a b \n"), "a b");
        compare(VF.removeTailBlank(" a  "), " a");
        compare(VF.replaceNbsp("a&NBSP;b&nbsp;"), "a b ");
        compare(VF.replaceWhiteSpace("a\u200Eb\u200Bc"), "abc");
        compare(VF.replaceLF("a\nb"), "a<br />b");
        compare(VF.replaceTabs("a\tb"), "a b");
        compare(VF.isContainsHttpHead("HTTPS://x"), true);
        compare(VF.isContainsHttpHead("ftp://x"), false);
        compare(VF.isChineseChar("abc中"), true);
        compare(VF.isChineseChar("abc"), false);
        compare(VF.isMobile("86", "x"), true);
    }
}
