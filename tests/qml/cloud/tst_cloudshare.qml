import QtQuick 2.15
import QtTest 1.15
import TolvaneTest 1.0
import "qrc:/qml/cloud/CloudApp.js" as CLOUD
import "qrc:/qml/rs/VS.js" as VS
import "qrc:/qml/cloud/rcs/VCloudClassDef.js" as CD
import "qrc:/qml/cloud/rcs/Cloud.Project.js" as CloudProject

// The share dialog over real folders of a storage tree: the rows and state it
// sends, the folder's state set before the call, its answer followed, the
// targets offered, and names kept as plain text.
TestCase {
    id: testCase
    name: "CloudShare"
    when: windowShown

    property var fixture: null
    property var root: null
    property var mine: null
    property var topFolder: null
    property var sub: null
    property var window: null

    QtObject {
        id: user
        property string id: "u-1"
        property bool isOnline: true
    }

    // The facade's share slot; it notes the folder's state at the call.
    QtObject {
        id: cloud
        property var calls: []
        function setFolderShareInfo(folder, state, json) {
            calls = calls.concat([{ "folder": folder.id, "state": state, "folderState": folder.folderState,
                                    "json": JSON.parse(json) }]);
        }
    }

    // A group whose members are a project member and someone only in the group.
    QtObject {
        id: group
        property string id: "g-1"
        property string name: "<b>结构组</b>"
        property int memberCount: 2
        function getMembers(i) { return i === 0 ? { "peer": peer2 } : { "peer": peer3 }; }
    }
    QtObject {
        id: peer3
        property string id: "u-3"
        property string name: "Carol"
    }
    QtObject {
        id: peer2
        property string id: "u-2"
        property string name: "Bob"
    }
    QtObject {
        id: peer1
        property string id: "u-1"
        property string name: "Me"
    }
    QtObject {
        id: project
        property string id: "p-1"
        property string name: "Tower A"
        property int projectGroupCount: 1
        property int memberCount: 2
        function getProjectGroup(i) { return i === 0 ? group : null; }
        function getMembers(i) { return i === 0 ? { "peer": peer1 } : i === 1 ? { "peer": peer2 } : null; }
        function getMemberName(id) { return id === "u-2" ? "Bob (structures)" : ""; }
    }
    // The bridge to the main facade's projects.
    QtObject {
        id: agent
        function getProject(id) { return id === "p-1" ? project : null; }
        function getProjectName(id) { return id === "p-1" ? project.name : ""; }
        function getProjectGroupName(pid, gid) { return pid === "p-1" && gid === "g-1" ? group.name : ""; }
        function getMemberName(pid, uid) { return pid === "p-1" ? project.getMemberName(uid) : ""; }
        function getProjectListData() { return { "Rows": [{ "Id": "p-1" }, { "Id": "p-gone" }] }; }
    }
    QtObject {
        id: mainService
        property var company: null
        function getPeerInfo(id, create) { return id === "u-9" ? { "name": "Zoe" } : null; }
        function getCompanyInfo(id, create) { return id === "c-1" ? company : null; }
    }

    QtObject {
        id: manager
        property var boxes: []
        property int shareCloses: 0
        property int memberCloses: 0
        property var membersProperties: null
        property var picker: null
        function showWarning(title, text) { boxes = boxes.concat([[title, text]]); }
        function closeShare() { shareCloses += 1; }
        function closeShareMembers() { memberCloses += 1; }
        function showShareMembers(properties) {
            membersProperties = properties;
            picker = Qt.createQmlObject("import QtQuick 2.15; QtObject { signal chosen(var targets) }", testCase);
            return picker;
        }
    }

    function initTestCase() {
        CLOUD.mMainApp = manager;
    }
    function cleanupTestCase() {
        CLOUD.mMainApp = null;
    }

    function init() {
        fixture = Qt.createQmlObject("import TolvaneTest 1.0; CloudTreeFixture {}", testCase);
        root = fixture.makeRoot({ "Id": "root", "FolderName": "云文件", "FolderType": 2 });
        mine = fixture.addFolder(root, { "Id": "mine", "FolderName": "我的文件", "FolderType": 3 });
        var projects = fixture.addFolder(root, { "Id": "projects", "FolderName": "项目文件", "FolderType": 4 });
        topFolder = fixture.addFolder(projects, { "Id": "f-p1", "FolderName": "Tower A", "FolderType": 21,
                                            "SourceId": "p-1" });
        sub = fixture.addFolder(topFolder, { "Id": "sub", "FolderName": "图纸", "FolderType": 99 });
        cloud.calls = [];
        user.isOnline = true;
        manager.boxes = [];
        manager.shareCloses = 0;
        manager.memberCloses = 0;
        manager.membersProperties = null;
    }

    function cleanup() {
        if (window)
            window.deleteWindow();
        window = null;
        fixture.destroy();
        wait(0);
    }

    function open(folder, company) {
        var component = Qt.createComponent("qrc:/qml/cloud/main/filelist/FrmShare.qml");
        compare(component.status, Component.Ready, component.errorString());
        window = component.createObject(null, { "mCloudSystem": cloud, "mAgent": agent, "mUser": user,
                                                "mMainService": mainService, "visible": false });
        window.setup(folder, company === true);
        return window;
    }

    function share(folder, type, id, mode) {
        fixture.addShare(folder, { "Id": "e-" + id, "ShareTargetType": type, "ShareTargetId": id,
                                   "ShareMode": mode, "ProjectId": "p-1" });
    }

    // Choices on a folder with a member (read) and a group (write) entry, or none.
    function test_rowsAndState_data() {
        return [
            { tag: "entries kept", entries: true, steps: [],
              rows: [[1, "u-2", 1], [2, "g-1", 2]], state: 1 },
            { tag: "one target set to none", entries: true, steps: [["mode", 0, 0]],
              rows: [[2, "g-1", 2]], state: 1 },
            { tag: "read raised to write", entries: true, steps: [["mode", 0, 2]],
              rows: [[1, "u-2", 2], [2, "g-1", 2]], state: 1 },
            { tag: "every target none", entries: true, steps: [["mode", 0, 0], ["mode", 1, 0]],
              rows: [], state: 0 },
            { tag: "sharing switched off", entries: true, steps: [["off"]],
              rows: [[1, "u-2", 1], [2, "g-1", 2]], state: 0 },
            { tag: "targets added to an unshared folder", entries: false,
              steps: [["add", [[3, "p-1"], [1, "u-2"]]]], rows: [[3, "p-1", 1], [1, "u-2", 1]], state: 1 },
            { tag: "a listed target added again", entries: true, steps: [["mode", 0, 2], ["add", [[1, "u-2"]]]],
              rows: [[1, "u-2", 2], [2, "g-1", 2]], state: 1 }
        ];
    }
    function test_rowsAndState(data) {
        if (data.entries) {
            share(sub, 1, "u-2", 1);
            share(sub, 2, "g-1", 2);
            sub.folderState = 1;
        }
        open(sub);
        compare(window.mEnabled, data.entries);
        for (var i = 0; i < data.steps.length; ++i) {
            var s = data.steps[i];
            if (s[0] === "mode")
                window.setMode(s[1], s[2]);
            else if (s[0] === "off")
                window.setEnabled(false);
            else
                window.addTargets(s[1].map(function (t) { return { "type": t[0], "id": t[1], "name": t[1] }; }));
        }
        verify(window.save());
        compare(cloud.calls.length, 1);
        var call = cloud.calls[0];
        compare(call.folder, "sub");
        compare(call.state, data.state);
        // The folder had the new state when the call was made.
        compare(call.folderState, data.state);
        compare(call.json.Rows.map(function (r) { return [r.ShareTargetType, r.ShareTargetId, r.ShareMode]; }),
                data.rows);
        compare(Object.keys(call.json).length, 1);
    }

    function test_followsTheFolder() {
        share(sub, 1, "u-2", 1);
        sub.folderState = 1;
        open(sub);
        // Another dialog's answer on the folder is not ours.
        sub.emitsetFolderShareInfoError(2077, "ignored");
        compare(manager.boxes, []);
        verify(window.save());
        verify(!window.saveButton.enabled);
        verify(!window.save());
        compare(cloud.calls.length, 1);
        sub.emitsetFolderShareInfoError(2077, "设置目录共享被拒绝");
        compare(manager.boxes, [["目录共享", "设置目录共享被拒绝"]]);
        compare(manager.shareCloses, 0);
        verify(window.saveButton.enabled);
        verify(window.save());
        sub.emitsetFolderShareInfoSuccess();
        compare(manager.shareCloses, 1);
        compare(manager.boxes.length, 1);
    }

    function test_offlineSendsNothing() {
        user.isOnline = false;
        open(sub);
        verify(!window.save());
        compare(cloud.calls, []);
        compare(manager.boxes, [["操作失败", "您已处于离线状态,请检查网络连接"]]);
        compare(sub.folderState, 0);
    }

    // Entries that arrive after the dialog opened fill it until the user changes something.
    function test_lateEntries() {
        open(sub);
        compare(window.mRows.length, 0);
        share(sub, 1, "u-2", 1);
        compare(window.mRows.length, 1);
        window.setMode(0, 2);
        share(sub, 2, "g-1", 1);
        compare(window.mRows.length, 1);
        compare(window.mRows[0].mode, 2);
    }

    function test_namesFromTheBridgeAsPlainText() {
        share(sub, 1, "u-2", 1);
        share(sub, 2, "g-1", 1);
        share(sub, 3, "p-1", 1);
        share(sub, 1, "u-9", 1);
        share(sub, 1, "u-unknown", 1);
        open(sub);
        compare(window.mRows.map(function (r) { return r.name; }),
                ["Bob (structures)", "<b>结构组</b>", "整个项目（Tower A）", "Zoe", "u-unknown"]);
        window.visible = true;
        waitForRendering(window.list);
        var texts = [];
        var items = window.list.contentItem.children;
        for (var i = 0; i < items.length; ++i) {
            var kids = items[i].children;
            for (var k = 0; k < kids.length; ++k) {
                if (kids[k].text === "<b>结构组</b>")
                    texts.push(kids[k]);
            }
        }
        compare(texts.length, 1);
        compare(texts[0].textFormat, Text.PlainText);
    }

    // Targets offered: the folder's project, or every project for a folder outside one.
    function test_sources_data() {
        return [
            { tag: "inside a project", folder: "sub", titles: ["Tower A"] },
            { tag: "personal folder", folder: "mine", titles: ["Tower A"] }
        ];
    }
    function test_sources(data) {
        share(sub, 1, "u-2", 1);
        open(data.folder === "sub" ? sub : mine);
        window.openMembers();
        var sources = manager.membersProperties.mSources;
        compare(sources.map(function (s) { return s.title; }), data.titles);
        compare(sources[0].targets.map(function (t) { return t.type + ":" + t.id; }),
                ["3:p-1", "2:g-1", "1:u-2", "1:u-3"]);
        compare(manager.membersProperties.mExisting["1:u-2"], data.folder === "sub" ? true : undefined);
        manager.picker.chosen([{ "type": 2, "id": "g-1", "name": "G" }]);
        compare(window.mRows[window.mRows.length - 1].id, "g-1");
        compare(window.mRows[window.mRows.length - 1].mode, 1);
    }

    function test_companySources() {
        var component = Qt.createComponent("CompanyStub.qml");
        compare(component.status, Component.Ready, component.errorString());
        mainService.company = component.createObject(testCase);
        var storage = fixture.storage;
        storage.userId = "c-1";
        open(sub, true);
        window.openMembers();
        var sources = manager.membersProperties.mSources;
        compare(sources.map(function (s) { return s.title; }), ["Engineering", "Site"]);
        compare(sources[0].targets.map(function (t) { return t.id; }), ["u-2"]);
        compare(sources[1].targets.map(function (t) { return t.id + " " + t.name; }), ["u-3 Carol"]);
        mainService.company.destroy();
        mainService.company = null;
    }

    function test_membersPicker() {
        var component = Qt.createComponent("qrc:/qml/cloud/main/filelist/FrmShareMembers.qml");
        compare(component.status, Component.Ready, component.errorString());
        var picker = component.createObject(null, {
            "visible": false, "mExisting": { "1:u-2": true },
            "mSources": [{ "title": "Tower A", "targets": [
                { "type": 3, "id": "p-1", "name": "整个项目", "section": "项目" },
                { "type": 2, "id": "g-1", "name": "G", "section": "项目群" },
                { "type": 1, "id": "u-2", "name": "Bob", "section": "成员" }] }]
        });
        compare(picker.entries.filter(function (e) { return e.heading !== undefined; }).length, 3);
        var chosen = [];
        picker.chosen.connect(function (t) { chosen.push(t); });
        picker.toggle("1:u-2");
        picker.toggle("2:g-1");
        picker.toggle("3:p-1");
        picker.toggle("3:p-1");
        verify(picker.isChecked("1:u-2"));
        verify(picker.accept());
        verify(!picker.accept());
        compare(chosen.length, 1);
        compare(chosen[0].map(function (t) { return t.id; }), ["g-1"]);
        compare(manager.memberCloses, 1);
        picker.deleteWindow();
    }

    // Every cloud window of the registration table loads.
    function test_registeredWindowsLoad() {
        var names = Object.keys(CD).filter(function (k) { return k.indexOf("ClassName_") === 0; });
        verify(names.length > 0);
        for (var i = 0; i < names.length; ++i) {
            var path = VS.mRegisterComponent[CD[names[i]]];
            verify(path !== undefined, names[i] + " is not registered");
            var component = Qt.createComponent(Qt.resolvedUrl("qrc:/qml/rs/" + path));
            compare(component.status, Component.Ready, names[i] + ": " + component.errorString());
        }
    }
}
