import QtQuick 2.15
import QtTest 1.15
import TolvaneTest 1.0
import "qrc:/qml/cloud/CloudApp.js" as CLOUD
import "qrc:/qml/MainApp.js" as APP

// The reading reminder over real folders: who is offered (project members, or
// the folder's leaders as the server names them), and the chat card each
// chosen person gets through a chat page.
TestCase {
    id: testCase
    name: "CloudRemind"
    when: windowShown

    property var fixture: null
    property var topFolder: null
    property var sub: null
    property var plan: null
    property var window: null

    QtObject {
        id: user
        property string id: "u-1"
        property string name: "Alice"
        property bool isOnline: true
    }
    QtObject {
        id: cloud
        property var asks: []
        signal getAllLeaderByFolderIdSuccess(var json, string companyId, string folderId, string fileId)
        signal getAllLeaderByFolderIdError(int code, string error, string data, string folderId, string fileId)
        function getAllLeaderByFolderId(folder, fileId) { asks = asks.concat([folder.id + "|" + fileId]); }
    }
    QtObject {
        id: project
        property string id: "p-1"
        property string name: "Tower A"
        property int memberCount: 3
        property var peers: [{ "id": "u-1", "name": "Alice" }, { "id": "u-2", "name": "Bob" },
                             { "id": "u-3", "name": "<i>Carol</i>" }]
        function getMembers(i) { return { "peer": peers[i] }; }
        function getMemberName(id) { return id === "u-2" ? "Bob (structures)" : ""; }
    }
    QtObject {
        id: agent
        function getProject(id) { return id === "p-1" ? project : null; }
        function getProjectName(id) { return id === "p-1" ? "Tower A" : ""; }
        function getCompanyName(id) { return id === "c-1" ? "Northbridge" : ""; }
    }
    QtObject {
        id: mainService
        function getPeerInfo(id, create) {
            return { "id": id, "name": id === "u-3" ? "Carol" : id === "u-2" ? "Bob" : id, "peerType": 1 };
        }
    }
    // The window manager: chat pages that record the cards they send.
    QtObject {
        id: manager
        property var sent: []
        property var boxes: []
        property int closes: 0
        function showWarning(title, text) { boxes = boxes.concat([[title, text]]); }
        function closeRemind() { closes += 1; }
        function addChatRoom(id, type) {
            return { "sendRemindMessage": function (data, page) {
                manager.sent = manager.sent.concat([{ "to": id, "type": type, "data": data }]);
            } };
        }
    }

    function initTestCase() {
        CLOUD.mMainApp = manager;
        APP.mMainApp = manager;
    }
    function cleanupTestCase() {
        CLOUD.mMainApp = null;
        APP.mMainApp = null;
    }

    function init() {
        fixture = Qt.createQmlObject("import TolvaneTest 1.0; CloudTreeFixture {}", testCase);
        var root = fixture.makeRoot({ "Id": "root", "FolderName": "云文件", "FolderType": 2 });
        topFolder = fixture.addFolder(root, { "Id": "f-p1", "FolderName": "Tower A", "FolderType": 21,
                                        "SourceId": "p-1" });
        sub = fixture.addFolder(topFolder, { "Id": "sub", "FolderName": "图纸", "FolderType": 99 });
        plan = fixture.addFile(sub, { "Id": "plan", "FileName": "plan.txt", "ItemType": 2, "FileSize": 12 });
        cloud.asks = [];
        user.isOnline = true;
        manager.sent = [];
        manager.boxes = [];
        manager.closes = 0;
    }
    function cleanup() {
        if (window)
            window.deleteWindow();
        window = null;
        fixture.destroy();
        wait(0);
    }

    function open(item, company) {
        var component = Qt.createComponent("qrc:/qml/cloud/main/filelist/FrmRemind.qml");
        compare(component.status, Component.Ready, component.errorString());
        window = component.createObject(null, {
            "mCloudSystem": cloud, "mAgent": agent, "mUser": user, "mMainService": mainService,
            "mFolder": sub, "mItem": item, "mIsCompanyFile": company === true, "visible": false
        });
        return window;
    }

    function test_projectMembersGetTheCard() {
        open(plan);
        compare(cloud.asks, []);
        compare(window.mPeople.map(function (p) { return p.id + " " + p.name; }),
                ["u-2 Bob (structures)", "u-3 <i>Carol</i>"]);
        // Nobody chosen: nothing is sent.
        compare(window.send(), 0);
        compare(manager.boxes, [["提醒阅读", "请选择要提醒的成员"]]);
        window.toggle("u-3");
        compare(window.send(), 1);
        compare(manager.sent.length, 1);
        compare(manager.sent[0].to, "u-3");
        compare(manager.sent[0].type, 1);
        var card = manager.sent[0].data;
        compare(card.Code, 6);
        compare(card.Data.Title, "提醒阅读");
        compare(card.Data.Abstract, "【Alice】提醒您阅读【Tower A】的文件\"plan.txt\"。");
        var module = JSON.parse(card.Data.ModuleInfo);
        compare(module.FileType, 2);
        compare(module.FileId, "plan");
        compare(module.FileName, "plan.txt");
        compare(module.FileSize, 12);
        compare(module.ProjectId, "p-1");
        compare(module.StorageId, "s-test");
        compare(manager.closes, 1);
    }

    function test_folderCardAndOffline() {
        open(null);
        window.toggle("u-2");
        user.isOnline = false;
        compare(window.send(), 0);
        compare(manager.sent, []);
        compare(manager.boxes, [["操作失败", "您已处于离线状态,请检查网络连接"]]);
        user.isOnline = true;
        compare(window.send(), 1);
        var module = JSON.parse(manager.sent[0].data.Data.ModuleInfo);
        compare(module.FileType, 1);
        compare(module.FileId, "sub");
    }

    // Company files: the leaders question, and only its own answer counts.
    function test_leaders_data() {
        return [
            { tag: "file", item: "plan", ask: "sub|plan",
              answers: [["ok", "sub", "", "u-9"], ["ok", "other", "plan", "u-9"], ["ok", "sub", "plan", "u-2, u-1,u-3,u-2"]],
              people: ["u-2", "u-3"], error: "" },
            { tag: "folder", item: "", ask: "sub|",
              answers: [["ok", "sub", "", "u-3"]], people: ["u-3"], error: "" },
            { tag: "refused", item: "", ask: "sub|",
              answers: [["error", "sub", "", "获取部门领导列表失败"]], people: [], error: "获取部门领导列表失败" }
        ];
    }
    function test_leaders(data) {
        fixture.storage.userId = "c-1";
        open(data.item === "plan" ? plan : null, true);
        compare(cloud.asks, [data.ask]);
        verify(window.mAsking);
        for (var i = 0; i < data.answers.length; ++i) {
            var a = data.answers[i];
            if (a[0] === "ok")
                cloud.getAllLeaderByFolderIdSuccess({ "Code": 0, "Data": a[3] }, "c-1", a[1], a[2]);
            else
                cloud.getAllLeaderByFolderIdError(2158, a[3], "操作失败", a[1], a[2]);
        }
        verify(!window.mAsking);
        compare(window.mPeople.map(function (p) { return p.id; }), data.people);
        compare(window.chosenPeople().length, data.people.length);
        compare(window.mError, data.error);
        if (data.people.length === 0)
            return;
        compare(window.send(), data.people.length);
        var card = manager.sent[0].data;
        compare(JSON.parse(card.Data.ModuleInfo).CompanyId, "c-1");
        verify(card.Data.Abstract.indexOf("【Northbridge】") > 0);
    }
}
