import QtQuick 2.15
import QtTest 1.15
import "qrc:/qml/MainApp.js" as APP
import "qrc:/qml/verifyapply/VApplyRules.js" as Rules

// The request window against stand-ins of the facade and the root window
// manager: request texts, list merging, read marks, the red dot, answers.
TestCase {
    id: testCase
    name: "ApplyMain"
    when: windowShown

    ApplyFakeService { id: service }
    FakeRoot { id: root }

    property var window: null

    function peer(id, type, name) {
        return { "id": id, "peerType": type, "name": name === undefined ? "name " + id : name,
                 "faceImageCache": "", "defaultFaceImage": "", "account": "acc " + id };
    }

    function init() {
        service.reset();
        root.calls = [];
        APP.mMainApp = root;
        service.peers = { "u1": peer("u1", 1), "u2": peer("u2", 0), "u3": peer("u3", 0),
                          "bad": peer("bad", 0) };
        service.blackIds = ["bad"];
        service.projects = { "p1": peer("p1", 3, "Tower"), "p2": peer("p2", 3, "Bridge") };
    }

    function cleanup() {
        if (window)
            window.deleteWindow();
        window = null;
        APP.mMainApp = null;
    }

    function open() {
        var component = Qt.createComponent("qrc:/qml/verifyapply/FrmApplyMain.qml");
        compare(component.status, Component.Ready, component.errorString());
        window = component.createObject(null, { "mService": service });
        verify(window);
        window.applyContent.slideDuration = 1;
        tryVerify(function () { return window.applyContent.pageAt(0) !== null; });
        return window;
    }

    function friendRow(id, sender, read, message) {
        var row = { "Id": id, "ApplyType": 1, "SenderId": sender, "CreateDate": "c" + id,
                    "State": 0, "IsRead": read ? 1 : 0, "Account": "a", "NickName": "n" };
        if (message !== undefined)
            row.Message = message;
        return row;
    }

    function list(rows) {
        return JSON.stringify({ "Rows": rows });
    }

    function ids(page) {
        var out = [];
        for (var i = 0; i < page.applies.count; ++i)
            out.push(page.applies.get(i).applyId);
        return out;
    }

    function rowItem(page, i) {
        var view = page.listView.listView;
        view.forceLayout();
        return view.itemAtIndex(i);
    }

    function test_requestText_data() {
        var p = peer("u1", 0, "Ann");
        var g = peer("g1", 2, "Acme");
        return [
            { tag: "friend with message", type: 1, message: "hi", peer: p, group: null,
              params: "", text: "hi - D" },
            { tag: "friend without message", type: 1, message: "", peer: null, group: null,
              params: "", text: "申请成为朋友 - D" },
            { tag: "company invitation", type: 2, message: "ignored", peer: p, group: g,
              params: "", text: "Ann 邀请你加入公司 Acme - D" },
            { tag: "project invitation with groups", type: 3, message: "", peer: p, group: g,
              params: "00{\"ProjectGroupNames\":\"Steel,Roof\"}",
              text: "Ann 邀请你加入项目 Acme 的 Steel,Roof - D" },
            { tag: "project invitation, params without names", type: 3, message: "", peer: p,
              group: g, params: "00{}", text: "Ann 邀请你加入项目 Acme - D" },
            { tag: "project invitation, params not JSON", type: 3, message: "", peer: p,
              group: g, params: "{\"ProjectGroupNames\":\"X\"}", text: "Ann 邀请你加入项目 Acme - D" },
            { tag: "group", type: 4, message: "", peer: p, group: g, params: "",
              text: "Ann 加入群 Acme - D" },
            { tag: "company request with message", type: 5, message: "let me in", peer: p,
              group: g, params: "", text: "let me in - D" },
            { tag: "company request without message", type: 5, message: "", peer: p, group: g,
              params: "", text: "Ann 申请加入公司 Acme - D" },
            { tag: "project request with message", type: 6, message: "crew", peer: p, group: g,
              params: "", text: "crew - D" },
            { tag: "project request without message", type: 6, message: "", peer: p, group: g,
              params: "", text: "Ann 申请加入项目 Acme - D" },
            { tag: "no group", type: 6, message: "crew", peer: p, group: null, params: "",
              text: "" },
            { tag: "no peer", type: 2, message: "", peer: null, group: g, params: "", text: "" },
            { tag: "unknown type", type: 9, message: "x", peer: p, group: g, params: "", text: "" }
        ];
    }
    function test_requestText(data) {
        compare(Rules.applyText(data.type, data.message, "D", data.peer, data.group, data.params),
                data.text);
    }

    // Later loads add only new requests, on top and in the server's order;
    // a request is marked read only when it is first listed.
    function test_friendReload() {
        open();
        var page = window.applyContent.pageAt(0);
        compare(service.named("getFriendApplies").length, 1);
        service.getFriendAppliesSuccess(list([friendRow("a1", "u1", false, "hello"),
                                              friendRow("a2", "u2", true),
                                              friendRow("a0", "nobody", false)]));
        compare(ids(page), ["a1", "a2"]);
        compare(service.named("modifyVerifyApply"), ["modifyVerifyApply a1 1"]);
        compare(service.named("clickedFriendApply"), ["clickedFriendApply 1"]);
        compare(page.applies.get(0).date, "Dca1");
        compare(page.applies.get(1).message, "");

        service.calls = [];
        window.refreshApplys(1);
        compare(service.named("getFriendApplies").length, 1);
        service.getFriendAppliesSuccess(list([friendRow("a3", "u3", false),
                                              friendRow("a4", "u1", true),
                                              friendRow("a1", "u1", false, "hello"),
                                              friendRow("a2", "u2", true)]));
        compare(ids(page), ["a3", "a4", "a1", "a2"]);
        compare(service.named("modifyVerifyApply"), ["modifyVerifyApply a3 1"]);
        // a1 is still unread on the server: counted, not marked again.
        compare(service.named("clickedFriendApply"), ["clickedFriendApply 2"]);
    }

    function test_blacklistedSender() {
        open();
        var page = window.applyContent.pageAt(0);
        service.getFriendAppliesSuccess(list([friendRow("b1", "bad", false),
                                              friendRow("a1", "u1", false)]));
        compare(ids(page), ["a1"]);
        compare(service.named("modifyVerifyApply"), ["modifyVerifyApply a1 1"]);
        compare(service.named("clickedFriendApply"), ["clickedFriendApply 1"]);
        // Nor does it light the project tab.
        service.getProjectAppliesSuccess(list([{ "Id": "x", "ApplyType": 6, "SenderId": "bad",
                                                 "ReceivePeerId": "p1", "IsRead": 0 }]));
        verify(!window.applyContent.redDot);
    }

    function projectRows() {
        return [{ "Id": "j1", "ApplyType": 3, "SenderId": "u2", "SenderPeerId": "p1",
                  "ReceivePeerId": "me", "CreateDate": "1", "State": 0, "IsRead": 0,
                  "Params": "00{\"ProjectGroupNames\":\"Steel\"}" },
                { "Id": "j2", "ApplyType": 6, "SenderId": "u3", "SenderPeerId": "u3",
                  "ReceivePeerId": "p2", "CreateDate": "2", "State": 1, "IsRead": 1,
                  "Message": "" },
                { "Id": "j3", "ApplyType": 6, "SenderId": "u3", "ReceivePeerId": "gone",
                  "IsRead": 0 }];
    }

    // The dot shows unread project requests until the project tab is opened,
    // and never again while the window lives.
    function test_redDot() {
        open();
        compare(service.named("getProjectApplies").length, 1);
        verify(!window.applyContent.redDot);
        service.getProjectAppliesSuccess(list([{ "Id": "r", "ApplyType": 6, "SenderId": "u1",
                                                 "ReceivePeerId": "p1", "IsRead": 1 }]));
        verify(!window.applyContent.redDot);
        service.getProjectAppliesSuccess(list(projectRows()));
        verify(window.applyContent.redDot);

        window.setActivePage(3);
        compare(window.applyContent.tabView.currentIndex, 1);
        tryVerify(function () { return window.applyContent.pageAt(1) !== null; });
        compare(service.named("getProjectApplies").length, 2);
        service.getProjectAppliesSuccess(list(projectRows()));
        verify(!window.applyContent.redDot);
        window.setActivePage(1);
        service.getProjectAppliesSuccess(list(projectRows()));
        verify(!window.applyContent.redDot);
    }

    function test_projectPage() {
        open();
        window.setActivePage(3);
        tryVerify(function () { return window.applyContent.pageAt(1) !== null; });
        var page = window.applyContent.pageAt(1);
        service.getProjectAppliesSuccess(list(projectRows()));
        compare(ids(page), ["j1", "j2"]);
        compare(page.projectAt(0).id, "p1");
        compare(page.projectAt(1).id, "p2");
        compare(service.named("modifyVerifyApply"), ["modifyVerifyApply j1 1"]);
        compare(service.named("clickedProjectApply"), ["clickedProjectApply 1"]);
        var first = rowItem(page, 0);
        compare(first.nameLabel.text, "Tower");
        compare(first.textLabel.text, "附加消息：name u2 邀请你加入项目 Tower 的 Steel - D1");
        compare(rowItem(page, 1).stateLabel.text, "已同意");
        verify(!rowItem(page, 1).acceptButton.visible);

        first.acceptButton.clicked();
        compare(service.named("acceptApply"), ["acceptApply 3 j1 u2 p1"]);
        compare(page.applies.get(0).applyState, 1);
        first.opened();
        compare(root.calls, ["showPeerInfo p1 0"]);

        // Every load starts the list anew.
        service.getProjectAppliesSuccess(list([projectRows()[1]]));
        compare(ids(page), ["j2"]);
    }

    function test_answers_data() {
        return [
            { tag: "accept", online: true, button: "acceptButton", state: 1, label: "已同意",
              warnings: [] },
            { tag: "reject", online: true, button: "rejectButton", state: 2, label: "已拒绝",
              warnings: [] },
            { tag: "accept offline", online: false, button: "acceptButton", state: 0, label: "",
              warnings: ["showWarning 操作失败 您已处于离线状态,请检查网络连接"] },
            { tag: "reject offline", online: false, button: "rejectButton", state: 0, label: "",
              warnings: ["showWarning 操作失败 您已处于离线状态,请检查网络连接"] }
        ];
    }
    function test_answers(data) {
        open();
        var page = window.applyContent.pageAt(0);
        service.getFriendAppliesSuccess(list([friendRow("a1", "u1", true)]));
        service.online = data.online;
        var item = rowItem(page, 0);
        item[data.button].clicked();
        compare(data.button === "acceptButton" ? service.named("acceptApply")
                                               : service.named("rejectApply"),
                data.button === "acceptButton" ? ["acceptApply 1 a1 u1 null"]
                                               : ["rejectApply 1 a1"]);
        compare(page.applies.get(0).applyState, data.state);
        item = rowItem(page, 0);
        compare(item.acceptButton.visible, data.state === 0);
        compare(item.rejectButton.visible, data.state === 0);
        if (data.state !== 0)
            compare(item.stateLabel.text, data.label);
        compare(root.calls, data.warnings);
    }

    // Only the current page is reloaded; companies have no page.
    function test_reloadByPeerType_data() {
        return [
            { tag: "friend on friend tab", select: 1, reload: 1, friend: 1, project: 0 },
            { tag: "project on friend tab", select: 1, reload: 3, friend: 0, project: 0 },
            { tag: "project on project tab", select: 3, reload: 3, friend: 0, project: 1 },
            { tag: "company", select: 2, reload: 2, friend: 0, project: 0 }
        ];
    }
    function test_reloadByPeerType(data) {
        open();
        window.setActivePage(data.select);
        compare(window.applyContent.tabView.currentIndex, data.select === 3 ? 1 : 0);
        tryVerify(function () {
            return window.applyContent.pageAt(window.applyContent.tabView.currentIndex) !== null;
        });
        service.calls = [];
        window.refreshApplys(data.reload);
        compare(service.named("getFriendApplies").length, data.friend);
        compare(service.named("getProjectApplies").length, data.project);
    }

    function test_offlineLoadWarns() {
        service.online = false;
        open();
        // The tab view's project count and the friend page's first load.
        compare(root.calls.length, 2);
        compare(root.calls[0], "showWarning 操作失败 您已处于离线状态,请检查网络连接");
    }

    function test_peerTextsArePlain() {
        service.peers = { "u1": peer("u1", 1, "<b>Ann</b>") };
        open();
        var page = window.applyContent.pageAt(0);
        service.getFriendAppliesSuccess(list([friendRow("a1", "u1", true, "<i>x</i>")]));
        var item = rowItem(page, 0);
        compare(item.nameLabel.textFormat, Text.PlainText);
        compare(item.nameLabel.text, "<b>Ann</b>");
        compare(item.textLabel.textFormat, Text.PlainText);
        compare(item.textLabel.text, "附加消息：<i>x</i> - Dca1");
    }
}
