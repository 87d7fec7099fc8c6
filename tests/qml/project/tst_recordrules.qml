import QtQuick 2.15
import QtTest 1.15
import "qrc:/qml/iteminfo/projectinfo/memo/VRecordRules.js" as R

// Rules of the memo and site-live tabs and the record editor.
TestCase {
    name: "RecordRules"

    function test_check_data() {
        return [
            { tag: "memo fine", kind: 1, title: "t", content: "c", group: "g", pics: 0, expected: "" },
            { tag: "memo without content", kind: 1, title: "t", content: "  ", group: "g", pics: 0,
              expected: "备忘录内容不能为空。" },
            { tag: "memo without group", kind: 1, title: "t", content: "c", group: "", pics: 0,
              expected: "请选择要发布的项目群。" },
            { tag: "memo title with emoji", kind: 1, title: "\uD83D\uDE00", content: "c", group: "g",
              pics: 0, expected: "备忘录标题不合法" },
            { tag: "memo content with emoji", kind: 1, title: "t", content: "c\uD83D\uDE00", group: "g",
              pics: 0, expected: "备忘录内容不合法" },
            { tag: "live without picture", kind: 2, title: "", content: "c", group: "g", pics: 0,
              expected: "请上传要发布的视频或图片。" },
            { tag: "live without group", kind: 2, title: "", content: "c", group: "", pics: 1,
              expected: "请选择要发布的项目群。" },
            { tag: "live fine without content", kind: 2, title: "", content: "", group: "g", pics: 1,
              expected: "" },
            { tag: "live bad content", kind: 2, title: "", content: "\uD83D\uDE00", group: "g", pics: 1,
              expected: "工地直播内容不合法" }
        ];
    }
    function test_check(data) {
        compare(R.checkRecord(data.kind, data.title, data.content, data.group, data.pics), data.expected);
    }

    function test_title_data() {
        var mixed = "";
        for (var i = 0; i < 30; ++i)
            mixed += i % 2 ? "a" : "中";
        return [
            // 60 characters, 15 wide and 15 narrow per 30: cut where the count reaches 50.
            { tag: "60 mixed", title: mixed + mixed, content: "x", expected: (mixed + mixed).substr(0, 33) },
            { tag: "trimmed", title: "  Pour  ", content: "x", expected: "Pour" },
            { tag: "empty from content", title: " ", content: "Slab " + "y".repeat(60),
              expected: ("Slab " + "y".repeat(60)).substr(0, 50) },
            { tag: "short", title: "Rebar", content: "x", expected: "Rebar" }
        ];
    }
    function test_title(data) {
        var t = R.limitTitle(data.title, data.content);
        compare(t, data.expected);
    }

    function test_file_data() {
        return [
            { tag: "fine", count: 0, size: 1, expected: "" },
            { tag: "100 MiB", count: 98, size: 104857600, expected: "" },
            { tag: "empty", count: 0, size: 0, expected: "a.png 空文件不能上传" },
            { tag: "too big", count: 0, size: 104857601, expected: "a.png 最大只能上传100M的文件" },
            { tag: "100th", count: 99, size: 10, expected: "最多只能上传99个文件" }
        ];
    }
    function test_file(data) {
        compare(R.checkFile(data.count, "a.png", data.size), data.expected);
    }

    function test_links_data() {
        return [
            { tag: "none", record: null, like: "赞(0)", comment: "评论(0)" },
            { tag: "not liked", record: { thumbId: "", thumbCount: 2, postCount: 3 }, like: "赞(2)",
              comment: "评论(3)" },
            { tag: "liked", record: { thumbId: "p-1", thumbCount: 3, postCount: 0 }, like: "取消赞(3)",
              comment: "评论(0)" }
        ];
    }
    function test_links(data) {
        compare(R.likeText(data.record), data.like);
        compare(R.commentText(data.record), data.comment);
    }
    // A like of the user's own found among the likes counts as liked.
    function test_ownLike() {
        var likes = [{ id: "post-4", createPersonId: "b" }, { id: "post-3", createPersonId: "a" }];
        var rec = { thumbId: "", thumbCount: 2 };
        compare(R.ownLike(rec, likes, "a"), "post-3");
        compare(R.likeText(rec, R.ownLike(rec, likes, "a")), "取消赞(2)");
        compare(R.ownLike(rec, likes, "c"), "");
        compare(R.likeText(rec, R.ownLike(rec, likes, "c")), "赞(2)");
        compare(R.ownLike({ thumbId: "post-9" }, likes, "c"), "post-9");
    }

    function test_confirm_data() {
        return [
            { tag: "unsigned entry", signs: [{ userId: "b", signState: 2 }, { userId: "a", signState: 2 }],
              visible: true, text: "确认" },
            { tag: "signed entry", signs: [{ userId: "a", signState: 1 }], visible: true, text: "取消确认" },
            { tag: "no entry", signs: [{ userId: "b", signState: 1 }], visible: false, text: "确认" },
            { tag: "no signs", signs: [], visible: false, text: "确认" }
        ];
    }
    function test_confirm(data) {
        var b = R.confirmButton(data.signs, "a");
        compare(b.visible, data.visible);
        compare(b.text, data.text);
    }

    function test_offers_data() {
        return [
            { tag: "own memo nobody confirmed", kind: 1, rec: { createPersonId: "a", signedCount: 0 },
              edit: true, del: false, confirm: true },
            { tag: "own memo someone confirmed", kind: 1, rec: { createPersonId: "a", signedCount: 1 },
              edit: false, del: false, confirm: false },
            { tag: "other's memo", kind: 1, rec: { createPersonId: "b", signedCount: 0 },
              edit: false, del: false, confirm: true },
            { tag: "own live deletable", kind: 2, rec: { createPersonId: "a", signedCount: 0, isDelete: 1 },
              edit: true, del: true, confirm: true },
            { tag: "other's live not deletable", kind: 2, rec: { createPersonId: "b", isDelete: 0 },
              edit: false, del: false, confirm: true }
        ];
    }
    function test_offers(data) {
        compare(R.canEdit(data.kind, data.rec, "a"), data.edit);
        compare(R.canDelete(data.kind, data.rec), data.del);
        compare(R.canConfirmEdit(false, data.rec.signedCount || 0), data.confirm);
    }

    function test_paging_data() {
        return [
            { tag: "near end, full page", y: 500, last: 10, loading: false, next: true },
            { tag: "within 100", y: 401, last: 10, loading: false, next: true },
            { tag: "far", y: 300, last: 10, loading: false, next: false },
            { tag: "short page ends", y: 500, last: 7, loading: false, next: false },
            { tag: "loading", y: 500, last: 10, loading: true, next: false }
        ];
    }
    function test_paging(data) {
        // 100 high, content 600: the end is 500.
        compare(R.needNextPage(data.y, 100, 600, data.last, data.loading), data.next);
        compare(R.listEnded(data.last), data.last < 10);
    }
    function test_cursor() {
        var d1 = new Date(2026, 11, 20), d2 = new Date(2026, 11, 18);
        compare(R.cursor([{ createDate: d1 }, { createDate: d2 }]), d2);
        compare(R.cursor([]), null);
        compare(R.footerText(true, false, false, 1), "正在加载中...");
        compare(R.footerText(false, true, false, 1), "已经到底了");
        compare(R.footerText(false, true, true, 1), "正在上传备忘录，请稍候...");
        compare(R.footerText(false, false, true, 2), "正在上传工地直播，请稍候...");
    }

    function sec(y, m, d) {
        return Math.floor(new Date(y, m, d).getTime() / 1000);
    }
    function test_options_data() {
        // Wednesday, 16 December 2026, afternoon.
        return [
            { tag: "nothing", creator: "", choice: "", group: "", expected: "" },
            { tag: "creator", creator: "u-1", choice: "", group: "", expected: { CreatePersonId: "u-1" } },
            { tag: "group", creator: "", choice: "全部", group: "g-1", expected: { ProjectGroupId: "g-1" } },
            { tag: "today", creator: "", choice: "今天", group: "",
              expected: { StartTime: sec(2026, 11, 16), EndTime: sec(2026, 11, 17) - 1 } },
            { tag: "week", creator: "", choice: "本周", group: "",
              expected: { StartTime: sec(2026, 11, 14), EndTime: sec(2026, 11, 21) - 1 } },
            { tag: "month", creator: "u-1", choice: "本月", group: "g-1",
              expected: { CreatePersonId: "u-1", ProjectGroupId: "g-1", StartTime: sec(2026, 11, 1),
                          EndTime: sec(2027, 0, 1) - 1 } },
            { tag: "custom", creator: "", choice: "自定义", group: "",
              expected: { StartTime: sec(2026, 10, 3), EndTime: sec(2026, 10, 6) - 1 } }
        ];
    }
    function test_options(data) {
        var text = R.searchOptions(data.creator, data.choice, new Date(2026, 11, 16, 15, 30),
                                   new Date(2026, 10, 3, 9), new Date(2026, 10, 5, 9), data.group);
        if (data.expected === "")
            compare(text, "");
        else
            compare(JSON.parse(text), data.expected);
    }
    function test_customBackwards() {
        compare(R.searchOptions("", "自定义", new Date(), new Date(2026, 5, 2), new Date(2026, 5, 1), ""), "");
    }

    function test_comment_data() {
        return [
            { tag: "plain", html: "<p>Looks good</p>", expected: "Looks good" },
            { tag: "face", html: "ok <img src=\"qrc:/resources/faces/classic/12.png\" width=\"20\">",
              expected: "ok [face:12]" },
            { tag: "markup stripped", html: "<b>bold</b> <a href=\"http://x\">link</a><img src=\"file:///etc/x.png\">",
              expected: "bold link" },
            { tag: "entities stay text", html: "a &lt;b&gt; &amp;", expected: "a <b> &" },
            { tag: "empty", html: "<p>  </p>", expected: "" }
        ];
    }
    function test_comment(data) {
        compare(R.commentToSend(data.html), data.expected);
    }

    function test_richText() {
        compare(R.richText("<img src=x>[face:3]"),
                "&lt;img&nbsp;src=x&gt;<img width=\"20\" height=\"20\" src=\"qrc:/resources/faces/classic/3_small.png\">");
    }

    function test_signs() {
        compare(R.signList(["a", "b"]), { list: "a;b", isNeedSign: 1 });
        compare(R.signList([]), { list: "", isNeedSign: 2 });
        compare(R.nodeQuestion("基础", 1, "主体", 2), "项目当前的施工节点是基础，要修改为主体吗？");
        compare(R.nodeQuestion("基础", 2, "垫层", 1), "");
        compare(R.nodeQuestion("", -1, "主体", 2), "");
        // No question: a project without a node takes the chosen one.
        compare(R.nodeModifyWithoutQuestion("", "cn-1"), 1);
        compare(R.nodeModifyWithoutQuestion("基础", "cn-1"), 0);
        compare(R.nodeModifyWithoutQuestion("", ""), 0);
    }

    function test_nodeEntries() {
        var e = R.nodeEntries('{"Rows":[{"Id":"cn-1","Name":"Foundation"},{"Name":"no id"},'
                              + '{"Id":"cn-3","Name":"Topping out","ItemIndex":7}]}');
        compare(e.map(function (x) { return x.value; }), ["", "cn-1", "cn-3"]);
        compare(e.map(function (x) { return x.index; }), [-1, 1, 7]);
        compare(R.nodeEntries("{broken").length, 1);
    }

    function test_monthRange_data() {
        return [
            { tag: "January", year: 2026, month: 1, first: "2026-01-01", last: "2026-01-31" },
            { tag: "leap February", year: 2028, month: 2, first: "2028-02-01", last: "2028-02-29" },
            { tag: "February", year: 2026, month: 2, first: "2026-02-01", last: "2026-02-28" },
            { tag: "December", year: 2026, month: 12, first: "2026-12-01", last: "2026-12-31" }
        ];
    }
    function test_monthRange(data) {
        compare(R.monthRange(data.year, data.month), { "first": data.first, "last": data.last });
    }
}
