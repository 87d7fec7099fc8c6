import QtQuick 2.15
import QtTest 1.15
import "qrc:/qml/mainpanel/content/project/VProjectViewRules.js" as Rules

// The project tab's rules: rows under the filters, groups and their headers,
// the in-place update of the list and the questions of a deletion.
TestCase {
    name: "ProjectViewRules"

    function row(id, state, top, read, reminders, attention, kind) {
        return { "Id": id, "State": state, "IsTop": top || 0, "IsRead": read === undefined ? 1 : read,
                 "ReadingReminderCount": reminders || 0,
                 "Attention": attention === undefined ? true : attention,
                 "CustomerRegistration": kind === undefined ? 10 : kind };
    }
    function stateName(state) { return ["未开工", "施工中", "已完工"][state] || "?"; }
    function ids(entries) {
        return entries.map(function (e) { return e.header ? e.title : e.id; });
    }

    function test_rowShown_data() {
        return [
            { tag: "shown", r: row("a", 1), type: 10, state: -1, read: -1, shown: true },
            { tag: "hidden", r: row("a", 1, 0, 1, 0, false), type: 10, state: -1, read: -1, shown: false },
            { tag: "other kind", r: row("a", 1, 0, 1, 0, true, 40), type: 10, state: -1, read: -1, shown: false },
            { tag: "other state", r: row("a", 1), type: 10, state: 2, read: -1, shown: false },
            { tag: "same state", r: row("a", 2), type: 10, state: 2, read: -1, shown: true },
            { tag: "unread: not read", r: row("a", 1, 0, 0), type: 10, state: -1, read: 0, shown: true },
            { tag: "unread: read with reminders", r: row("a", 1, 0, 1, 3), type: 10, state: -1, read: 0, shown: true },
            { tag: "unread: read, none", r: row("a", 1, 0, 1, 0), type: 10, state: -1, read: 0, shown: false },
            { tag: "read: read, none", r: row("a", 1, 0, 1, 0), type: 10, state: -1, read: 1, shown: true },
            { tag: "read: read with reminders", r: row("a", 1, 0, 1, 2), type: 10, state: -1, read: 1, shown: false },
            { tag: "read: not read", r: row("a", 1, 0, 0), type: 10, state: -1, read: 1, shown: false }
        ];
    }
    function test_rowShown(data) {
        compare(Rules.rowShown(data.r, data.type, data.state, data.read), data.shown);
    }

    // A pinned project goes under "置顶" whatever its state; headers count
    // their rows; a group without shown rows has no header.
    function test_groups() {
        var rows = [row("p", 2, 5), row("q", 0, 3), row("a", 0), row("b", 1), row("h", 2, 0, 1, 0, false),
                    row("c", 1)];
        compare(ids(Rules.groupRows(rows, 10, -1, -1, stateName)),
                ["置顶(2)", "p", "q", "未开工(1)", "a", "施工中(2)", "b", "c"]);
        compare(ids(Rules.groupRows(rows, 10, 1, -1, stateName)), ["施工中(2)", "b", "c"]);
        compare(ids(Rules.groupRows(rows, 40, -1, -1, stateName)), []);
        // Sorted by name the states interleave: still one group per state, the
        // rows in the list's order inside it, the pinned group first.
        var byName = [row("a", 1), row("b", 0), row("c", 1), row("d", 2, 4), row("e", 0)];
        compare(ids(Rules.groupRows(byName, 10, -1, -1, stateName)),
                ["置顶(1)", "d", "施工中(2)", "a", "c", "未开工(2)", "b", "e"]);
    }

    // The 排序 menu marks a direction as soon as a field is chosen.
    function test_shownSortMode_data() {
        return [
            { tag: "create date, not chosen: newest first", field: 1, mode: -1, shown: 1 },
            { tag: "state, not chosen: ascending", field: 2, mode: -1, shown: 0 },
            { tag: "name, not chosen: ascending", field: 3, mode: -1, shown: 0 },
            { tag: "create date, ascending chosen", field: 1, mode: 0, shown: 0 },
            { tag: "name, descending chosen", field: 3, mode: 1, shown: 1 }
        ];
    }
    function test_shownSortMode(data) {
        compare(Rules.shownSortMode(data.field, data.mode), data.shown);
    }

    ListModel { id: model }

    // Entries already listed are moved, new ones inserted, the rest removed;
    // header counts follow.
    function test_applyInPlace() {
        model.clear();
        var first = Rules.groupRows([row("a", 0), row("b", 1), row("c", 1)], 10, -1, -1, stateName);
        Rules.applyEntries(model, first);
        compare(model.count, 5);
        var second = Rules.groupRows([row("c", 1, 4), row("a", 0)], 10, -1, -1, stateName);
        Rules.applyEntries(model, second);
        var shown = [];
        for (var i = 0; i < model.count; ++i)
            shown.push(model.get(i).header ? model.get(i).title : model.get(i).id);
        compare(shown, ["置顶(1)", "c", "未开工(1)", "a"]);
    }

    // A created project at the facade's row index: under its group's header
    // (its count raised) or under a new header between two other groups.
    function test_insertCreated_data() {
        var listed = [row("p", 2, 5), row("a", 0), row("b", 1), row("c", 1)];
        return [
            { tag: "last of its group", rows: listed, index: 7, r: row("n", 1),
              out: ["置顶(1)", "p", "未开工(1)", "a", "施工中(3)", "b", "c", "n"] },
            { tag: "first of its group", rows: listed, index: 4, r: row("n", 1),
              out: ["置顶(1)", "p", "未开工(1)", "a", "施工中(3)", "n", "b", "c"] },
            { tag: "middle of a group", rows: listed, index: 6, r: row("n", 1),
              out: ["置顶(1)", "p", "未开工(1)", "a", "施工中(3)", "b", "n", "c"] },
            { tag: "new group at the end", rows: listed, index: 7, r: row("n", 2),
              out: ["置顶(1)", "p", "未开工(1)", "a", "施工中(2)", "b", "c", "已完工(1)", "n"] },
            { tag: "new group between", rows: [row("a", 0), row("c", 2)], index: 2, r: row("n", 1),
              out: ["未开工(1)", "a", "施工中(1)", "n", "已完工(1)", "c"] },
            { tag: "new group first", rows: listed.slice(1), index: 0, r: row("n", 0, 7),
              out: ["置顶(1)", "n", "未开工(1)", "a", "施工中(2)", "b", "c"] },
            { tag: "empty list", rows: [], index: 0, r: row("n", 0), out: ["未开工(1)", "n"] },
            { tag: "index past the end", rows: listed, index: 99, r: row("n", 1),
              out: ["置顶(1)", "p", "未开工(1)", "a", "施工中(3)", "b", "c", "n"] },
            { tag: "header elsewhere", rows: listed, index: 7, r: row("n", 0), out: null }
        ];
    }
    function test_insertCreated(data) {
        var entries = Rules.groupRows(data.rows, 10, -1, -1, stateName);
        var out = Rules.insertCreated(entries, data.index, data.r, stateName);
        compare(out === null ? null : ids(out), data.out);
        if (out !== null)
            compare(Rules.groupRows(data.rows.concat([data.r]), 10, -1, -1, stateName).length, out.length);
    }

    // Nothing stored: one question; data: a second one; a failed check: none.
    function test_deleteSequence_data() {
        return [
            { tag: "sum 0", code: 0, answer: '{"ProjectMemo":0,"ProjectStorage":0,"ProjectSupervistion":0}', next: "remove" },
            { tag: "memos", code: 0, answer: '{"ProjectMemo":12,"ProjectStorage":0,"ProjectSupervistion":0}', next: "backup" },
            { tag: "files", code: 0, answer: '{"ProjectStorage":1}', next: "backup" },
            { tag: "site-live", code: 0, answer: { "ProjectSupervistion": 3 }, next: "backup" },
            { tag: "failed", code: -1, answer: "获取项目备忘、工地直播、资料失败", next: "" },
            { tag: "unreadable", code: 0, answer: "{oops", next: "" }
        ];
    }
    function test_deleteSequence(data) {
        compare(Rules.afterDataCheck(data.code, data.answer), data.next);
    }

    function test_texts() {
        compare(Rules.deleteQuestion("Tower A"), "确定要删除项目Tower A？");
        compare(Rules.attentionFailure(true), "设置项目显示失败,请检测您的网络");
        compare(Rules.attentionFailure(false), "设置项目隐藏失败,请检测您的网络");
    }
}
