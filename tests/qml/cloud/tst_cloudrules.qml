import QtQuick 2.15
import QtTest 1.15
import "qrc:/qml/cloud/main/VCloudRules.js" as Rules

// Rules of the cloud window: geometry, names, the root and the history.
TestCase {
    name: "CloudRules"

    function test_openGeometry_data() {
        return [
            { tag: "nothing stored", stored: {}, w: 640, h: 480, x: 250, y: 210, centred: true },
            { tag: "kept", stored: { width: 800, height: 600, x: 30, y: 40 },
              w: 800, h: 600, x: 30, y: 40, centred: false },
            { tag: "capped to the screen", stored: { width: 3000, height: 2000, x: 10, y: 10 },
              w: 1440, h: 900, x: 10, y: 10, centred: false },
            { tag: "below the minimum", stored: { width: 100, height: 100, x: 10, y: 10 },
              w: 480, h: 360, x: 10, y: 10, centred: false },
            { tag: "x 0 centres", stored: { width: 640, height: 480, x: 0, y: 50 },
              w: 640, h: 480, x: 250, y: 210, centred: true },
            { tag: "negative y centres", stored: { width: 640, height: 480, x: 50, y: -5 },
              w: 640, h: 480, x: 250, y: 210, centred: true },
            { tag: "text values", stored: { width: "700", height: "500", x: "20", y: "30" },
              w: 700, h: 500, x: 20, y: 30, centred: false },
            { tag: "garbage", stored: { width: "wide", height: null, x: "left", y: undefined },
              w: 640, h: 480, x: 250, y: 210, centred: true }
        ];
    }
    function test_openGeometry(data) {
        var g = Rules.openGeometry(data.stored, 1440, 900);
        compare(g.width, data.w);
        compare(g.height, data.h);
        compare(g.x, data.x);
        compare(g.y, data.y);
        compare(g.centred, data.centred);
    }

    function test_closeGeometry() {
        compare(Rules.closeGeometry(true, 1440, 900, 12, 34), { width: 640, height: 480, x: 0, y: 0 });
        compare(Rules.closeGeometry(false, 700, 500, 12, 34), { width: 700, height: 500, x: 12, y: 34 });
        // A maximised window opens centred the next time.
        var stored = Rules.closeGeometry(true, 1440, 900, 12, 34);
        verify(Rules.openGeometry(stored, 1440, 900).centred);
    }

    readonly property string badChars: "名不能包含下列任何字符：\\/:*?\"'<>|，且不能以.为结尾"

    function test_renameAction_data() {
        return [
            { tag: "unchanged", old: "A", name: "A", file: false, tree: true, expect: {} },
            { tag: "unchanged after trim", old: "A", name: "  A ", file: false, tree: true, expect: {} },
            { tag: "trimmed", old: "A", name: " B ", file: false, tree: true, expect: { name: "B" } },
            { tag: "empty folder in tree", old: "A", name: "  ", file: false, tree: true,
              expect: { error: "目录名不能为空" } },
            { tag: "empty folder", old: "A", name: "", file: false, tree: false,
              expect: { error: "目录名不能为空" } },
            { tag: "empty file", old: "a.txt", name: "", file: true, tree: false,
              expect: { error: "文件名不能为空" } },
            { tag: "file starting with a dot", old: "a.txt", name: ".txt", file: true, tree: false,
              expect: { error: "文件名不能为空" } },
            { tag: "folder starting with a dot", old: "A", name: ".git", file: false, tree: true,
              expect: { name: ".git" } },
            { tag: "slash", old: "A", name: "a/b", file: false, tree: true,
              expect: { error: "目录" + badChars } },
            { tag: "backslash", old: "A", name: "a\\b", file: false, tree: true,
              expect: { error: "目录" + badChars } },
            { tag: "apostrophe", old: "a.txt", name: "it's.txt", file: true, tree: false,
              expect: { error: "文件" + badChars } },
            { tag: "vertical bar", old: "a.txt", name: "a|b.txt", file: true, tree: false,
              expect: { error: "文件" + badChars } },
            { tag: "ends with a dot", old: "A", name: "name.", file: false, tree: true,
              expect: { error: "目录" + badChars } },
            { tag: "too long in tree", old: "A", name: "long", file: false, tree: true, long: true,
              expect: { error: "超出目录名最大长度" } },
            { tag: "too long file", old: "a.txt", name: "long.txt", file: true, tree: false, long: true,
              expect: { error: "超出文件名最大长度" } }
        ];
    }
    function test_renameAction(data) {
        var checked = [];
        var action = Rules.renameAction(data.old, data.name, data.file, data.tree, function (n) {
            checked.push(n);
            return !data.long;
        });
        compare(action, data.expect);
        if (data.expect.name)
            compare(checked, [data.expect.name]);
    }

    // A storage stand-in that names what it was asked for.
    function storage(found) {
        return {
            getProjectFolder: function (id) { return found.project === id ? { id: "p:" + id } : null; },
            getDepartmentFodler: function (company, id) {
                return found.department === company + "/" + id ? { id: "d:" + id } : null;
            },
            getFolderByType: function (t) { return found.type === t ? { id: "t:" + t } : null; }
        };
    }

    function test_chooseRoot_data() {
        return [
            { tag: "no id: project root", id: "", mode: Rules.MODE_CLOUD,
              found: { type: 4 }, expect: "t:4" },
            { tag: "no id, not loaded", id: "", mode: Rules.MODE_CLOUD, found: {}, expect: null },
            { tag: "project id", id: "p1", mode: Rules.MODE_PROJECT,
              found: { project: "p1", type: 4 }, expect: "p:p1" },
            { tag: "project id in the cloud window", id: "p1", mode: Rules.MODE_CLOUD,
              found: { project: "p1" }, expect: "p:p1" },
            { tag: "project missing: no fallback", id: "p2", mode: Rules.MODE_PROJECT,
              found: { project: "p1", type: 4 }, expect: null },
            { tag: "company mode: department", id: "d1", mode: Rules.MODE_COMPANY, company: "c1",
              found: { department: "c1/d1", project: "d1" }, expect: "d:d1" },
            { tag: "company mode: other company", id: "d1", mode: Rules.MODE_COMPANY, company: "c2",
              found: { department: "c1/d1", project: "d1" }, expect: null }
        ];
    }
    function test_chooseRoot(data) {
        var root = Rules.chooseRoot(storage(data.found), data.id, data.mode, data.company || "");
        compare(root ? root.id : null, data.expect);
        compare(Rules.chooseRoot(null, data.id, data.mode, ""), null);
    }

    function test_history() {
        var a = { id: "a" }, b = { id: "b" }, c = { id: "c" }, d = { id: "d" };
        var h = Rules.newHistory();
        Rules.historyChoose(h, null, a);
        compare(h.back.length, 0);
        Rules.historyChoose(h, a, b);
        Rules.historyChoose(h, b, c);
        Rules.historyChoose(h, c, c);      // the same folder again: nothing
        compare(h.back, [a, b]);
        compare(Rules.historyBack(h, c), b);
        compare(Rules.historyBack(h, b), a);
        compare(Rules.historyBack(h, a), null);
        compare(h.forward, [c, b]);
        compare(Rules.historyForward(h, a), b);
        // A new choice drops the forward entries.
        Rules.historyChoose(h, b, d);
        compare(h.forward, []);
        compare(h.back, [a, b]);
        Rules.historyPrune(h, function (f) { return f !== a; });
        compare(h.back, [b]);
    }

    function test_links_data() {
        return [
            { tag: "https", url: "https://cloud.example.test/upgrade", ok: true },
            { tag: "http", url: "http://cloud.example.test/a?b=1", ok: true },
            { tag: "javascript", url: "javascript:alert(1)", ok: false },
            { tag: "file", url: "file:///etc/passwd", ok: false },
            { tag: "empty", url: "", ok: false },
            { tag: "undefined", url: undefined, ok: false },
            { tag: "blank inside", url: "https://a b", ok: false }
        ];
    }
    function test_links(data) {
        compare(Rules.isWebUrl(data.url), data.ok);
    }

    function test_notFoundText() {
        compare(Rules.notFoundText("云文件/无"), "找不到\u201c云文件/无\u201d,请检查拼写并重试");
    }
}
