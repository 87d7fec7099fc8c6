import QtQuick 2.15
import QtTest 1.15
import TolvaneTest 1.0
import "qrc:/qml/cloud/CloudApp.js" as CLOUD
import "qrc:/qml/cloud/main/VCloudRules.js" as Rules
import "qrc:/qml/rs/VConstant.js" as VC

// The cloud content over a real storage tree and a stand-in cloud facade:
// locating the root, choosing folders, history, the tool bar's offline gate,
// the path field, search and the tree's rename.
TestCase {
    id: testCase
    name: "CloudContent"
    when: windowShown
    width: 800
    height: 600
    // Drags need the lists on screen.
    visible: true

    property var fixture: null
    property var content: null
    property var root: null
    property var mine: null
    property var projects: null
    property var p1: null
    property var p2: null
    property var sub: null

    QtObject {
        id: user
        property bool isOnline: true
    }

    // Stands in for the facade's slots that the content calls.
    QtObject {
        id: cloud
        property var calls: []
        property bool loaded: true
        signal refreshFolderSuccess(var folder, bool isFileLocation)
        signal refreshFolderError(var folder)
        signal storageLoaded()
        function record(text) { calls = calls.concat([text]); }
        function isLoadedStorage() { return loaded; }
        function setupStorage() { record("setupStorage"); }
        function tearDownStorage() { record("tearDownStorage"); }
        function refreshFolder(folder, force, isFileLocation) {
            record("refreshFolder " + folder.id + " " + force + " " + isFileLocation);
        }
        function isValidFileNameLength(item, name) { return name.length <= 20; }
        function modifyFolder(folder, name) { record("modifyFolder " + folder.id + " " + name); }
        function deleteFile(file) { record("deleteFile " + file.id); }
        function deleteFolder(parent, folder) { record("deleteFolder " + parent.id + " " + folder.id); }
        function addFolder(parent, name) { record("addFolder " + parent.id + " " + name); return null; }
        function addFile(parent, type) { record("addFile " + parent.id + " " + type); return null; }
        function findSameNameFile(folder, path) {
            record("findSameNameFile");
            return path.indexOf("same") >= 0 ? folder : null;
        }
        function uploadFile(folder, path, overwrite) {
            record("uploadFile " + folder.id + " " + path + " " + overwrite);
        }
        function downloadFile(file, open, force, storageId) { record("downloadFile " + file.id); }
        function downloadFolder(folder) { record("downloadFolder " + folder.id); }
        function findSameNameFolder(folder, path) {
            return path.indexOf("samedir") >= 0 ? folder : null;
        }
        function processDroppedDir(parent, path, isPaste) {
            record("processDroppedDir " + parent.id + " " + path + " " + isPaste);
        }
        function mergeFolder(parent, folder, path) {
            record("mergeFolder " + parent.id + " " + (folder ? folder.id : "null") + " " + path);
        }
        // Same names at a target other than "mine": every name holding "same".
        function findSameNameChild(folder, itemType, name) {
            return folder.id !== "mine" && name.indexOf("same") >= 0 ? folder : null;
        }
        function copyChildTo(parentId, destId, entities) { record("copyChildTo " + parentId + " " + destId + " " + entities); return true; }
        function moveToFolder(parent, newParent, json) { record("moveToFolder " + parent.id + " " + newParent.id + " " + json); }
        property bool diskConflict: false
        signal moveCloudItemConflict(string filename, int fileSize, int folderSize)
        function findSameNameFileOnDisk(parent, newParent, json) {
            record("findSameNameFileOnDisk");
            if (diskConflict)
                moveCloudItemConflict("a.txt", 1, 0);
            return diskConflict;
        }
        function getShellNew() { return ".docx"; }
        function getFileType(ext) { return ext; }
        function getCloudFolderSize(folder) { return 2048; }
        function openLocalFileLocation(folder) { record("openLocalFileLocation " + folder.id); return ""; }
    }

    // The window manager's message boxes.
    QtObject {
        id: manager
        property var boxes: []
        function showWarning(title, text) { boxes = boxes.concat([["warning", title, text]]); }
        function showCritical(title, text) { boxes = boxes.concat([["critical", title, text]]); }
        property var lastBox: null
        function _box() {
            lastBox = Qt.createQmlObject("import QtQuick 2.15; QtObject { signal clicked(int option) }",
                                         testCase);
            return lastBox;
        }
        function showShare(folder, isCompany) { boxes = boxes.concat([["share", folder.id, isCompany]]); }
        function showQuestion(title, text) {
            boxes = boxes.concat([["question", title, text]]);
            return _box();
        }
        property var copySource: null
        function getCopySourcrFolder() { return copySource; }
        function setCopySourcrFolder(folder) { copySource = folder; }
        // The same-name dialog's title, "上传" when the caller names none.
        property string sameTitle: ""
        function showUploadSameOption(name, files, dirs, title) {
            boxes = boxes.concat([["same", name, files + "/" + dirs]]);
            sameTitle = title || "上传";
            return _box();
        }
    }

    // The main facade's clipboard.
    QtObject {
        id: clip
        property string text: ""
        function setClipboardDataInfo(t) { text = t; }
        function getClipboardDataInfo() {
            var json = text.length > 0 ? JSON.parse(text) : null;
            return json ? { "DataType": 3, "SourceType": json.SourceType || 0, "Rows": json.Rows } : undefined;
        }
        function isDir(p) { return false; }
    }

    function initTestCase() {
        CLOUD.mMainApp = manager;
    }

    function init() {
        fixture = Qt.createQmlObject("import TolvaneTest 1.0; CloudTreeFixture {}", testCase);
        root = fixture.makeRoot({ "Id": "root", "FolderName": "云文件", "FolderType": 2 });
        mine = fixture.addFolder(root, { "Id": "mine", "FolderName": "我的文件", "FolderType": 3 });
        projects = fixture.addFolder(root, { "Id": "projects", "FolderName": "项目文件", "FolderType": 4 });
        p1 = fixture.addFolder(projects, { "Id": "f-p1", "FolderName": "P1", "FolderType": 21,
                                           "SourceId": "p1" });
        p2 = fixture.addFolder(projects, { "Id": "f-p2", "FolderName": "P2", "FolderType": 21,
                                           "SourceId": "p2" });
        sub = fixture.addFolder(p1, { "Id": "sub", "FolderName": "图纸", "FolderType": 99 });
        user.isOnline = true;
        cloud.loaded = true;
        cloud.calls = [];
        cloud.diskConflict = false;
        manager.boxes = [];
        manager.copySource = null;
        clip.text = "";
        var component = Qt.createComponent("qrc:/qml/cloud/main/VCloudContent.qml");
        compare(component.status, Component.Ready, component.errorString());
        content = component.createObject(testCase, {
            "width": 800, "height": 600,
            "mCloudSystem": cloud, "mStorage": fixture.storage, "mUser": user,
            "mFileMode": VC.PROJECTFILEMODE_CLOUD
        });
        verify(content);
    }

    function cleanup() {
        content.destroy();
        fixture.destroy();
        content = null;
        wait(0);
    }

    function refreshes() {
        return cloud.calls.filter(function (c) { return c.indexOf("refreshFolder") === 0; });
    }

    function test_setupLocatesTheProjectRootOnce() {
        content.setup("");
        compare(content.mRootFolder, projects);
        compare(content.mTopFolder, root);
        compare(content.mCurrentFolder, projects);
        compare(cloud.calls, ["setupStorage", "refreshFolder projects true false"]);
        verify(content.mLoading);
        // Another folder's answer does not end the wait.
        cloud.refreshFolderSuccess(p1, false);
        verify(content.mLoading);
        cloud.refreshFolderSuccess(projects, false);
        verify(!content.mLoading);
        content.setup("p1");
        compare(content.mRootFolder, p1);
        compare(content.mTopFolder, p1);
        compare(cloud.calls.filter(function (c) { return c === "setupStorage"; }).length, 1);
    }

    function test_rootWaitsForTheProjectFolder() {
        content.setup("p9");
        compare(content.mRootFolder, null);
        compare(cloud.calls, ["refreshFolder projects true false"]);
        fixture.storage.projectFolderAdded("other");
        compare(content.mRootFolder, null);
        var p9 = fixture.addFolder(projects, { "Id": "f-p9", "FolderName": "P9", "FolderType": 21,
                                               "SourceId": "p9" });
        fixture.storage.projectFolderAdded("p9");
        compare(content.mRootFolder, p9);
        compare(cloud.calls.slice(1), ["setupStorage", "refreshFolder f-p9 true false"]);
    }

    // The forced refresh of the project root can bring the folder itself.
    function test_rootFoundByTheProjectRootRefresh() {
        content.setup("p8");
        compare(content.mRootFolder, null);
        cloud.refreshFolderSuccess(projects, false);
        compare(content.mRootFolder, null);
        var p8 = fixture.addFolder(projects, { "Id": "f-p8", "FolderName": "P8", "FolderType": 21,
                                               "SourceId": "p8" });
        cloud.refreshFolderSuccess(projects, false);
        compare(content.mRootFolder, p8);
        compare(cloud.calls.filter(function (c) { return c.indexOf("refreshFolder projects") === 0; }).length, 1);
    }

    function test_rootWaitsForTheStorage() {
        cloud.loaded = false;
        content.setup("");
        compare(content.mRootFolder, null);
        compare(cloud.calls, []);
        cloud.loaded = true;
        cloud.storageLoaded();
        compare(content.mRootFolder, projects);
        compare(cloud.calls[0], "setupStorage");
    }

    function test_offlineShowsTheCachedChildrenAtOnce() {
        user.isOnline = false;
        content.setup("");
        content.chooseFolder(p1);
        compare(refreshes(), []);
        verify(!content.mLoading);
        compare(content.mCurrentFolder, p1);
    }

    function test_history() {
        content.setup("");
        content.chooseFolder(p1);
        content.chooseFolder(sub);
        verify(content.canBack);
        verify(!content.canForward);
        cloud.calls = [];
        verify(content.back());
        compare(content.mCurrentFolder, p1);
        // Going back is refreshed too, but not recorded.
        compare(cloud.calls, ["refreshFolder f-p1 true false"]);
        verify(content.back());
        compare(content.mCurrentFolder, projects);
        verify(!content.canBack);
        verify(!content.back());
        verify(content.forward());
        compare(content.mCurrentFolder, p1);
        verify(content.forward());
        compare(content.mCurrentFolder, sub);
        verify(!content.canForward);
        verify(content.back());
        // A new choice drops what lay ahead.
        content.chooseFolder(p2);
        verify(!content.canForward);
        verify(content.back());
        compare(content.mCurrentFolder, p1);
        // Up goes to the parent and stops at the tree's top.
        verify(content.up());
        compare(content.mCurrentFolder, projects);
        verify(content.up());
        compare(content.mCurrentFolder, root);
        verify(!content.up());
    }

    function test_historySkipsFoldersThatWent() {
        content.setup("");
        content.chooseFolder(p2);
        content.chooseFolder(p1);
        fixture.removeFolder(p2);
        wait(0);
        verify(content.back());
        compare(content.mCurrentFolder, projects);
    }

    function test_toolBarOffline_data() {
        return ["upload", "new", "download", "delete", "share", "view", "sort"].map(function (a) {
            return { tag: a, action: a };
        });
    }
    function test_toolBarOffline(data) {
        content.setup("");
        cloud.calls = [];
        var actions = [];
        var listener = function (action) { actions.push(action); };
        content.toolAction.connect(listener);
        user.isOnline = false;
        verify(!content.toolBar.trigger(data.action));
        compare(manager.boxes, [["warning", "操作失败", "您已处于离线状态,请检查网络连接"]]);
        compare(actions, []);
        compare(cloud.calls, []);
        user.isOnline = true;
        verify(content.toolBar.trigger(data.action));
        compare(actions, [data.action]);
        content.toolAction.disconnect(listener);
    }

    function test_pathField() {
        content.setup("");
        var path = Rules.pathOf(root, sub);
        compare(path.split("/").length, 4);
        verify(content.gotoPath(path));
        compare(content.mCurrentFolder, sub);
        compare(content.navigation.path, path);
        // Without the top's name, from the top.
        verify(content.gotoPath(path.split("/").slice(1, 3).join("/")));
        compare(content.mCurrentFolder, p1);
        verify(!content.gotoPath(root.showName + "/无此目录"));
        compare(content.mCurrentFolder, p1);
        compare(manager.boxes, [["critical", "", "找不到\u201c" + root.showName
                                 + "/无此目录\u201d,请检查拼写并重试"]]);
    }

    function test_searchOverTheLoadedChildren() {
        content.setup("");
        content.search("p");
        compare(content.mSearchResults.length, 2);
        content.search("P2");
        compare(content.mSearchResults, [p2]);
        content.search("  ");
        compare(content.mSearchResults, []);
        content.search("P1");
        // Choosing a folder ends the search.
        content.chooseFolder(p1);
        compare(content.mSearchText, "");
    }

    function test_treeShowsTheChosenFolder() {
        content.setup("");
        content.chooseFolder(sub);
        tryVerify(function () {
            return content.tree.mRows.some(function (r) { return r.folder === sub; });
        });
        var depths = content.tree.mRows.map(function (r) { return r.folder.id + ":" + r.depth; });
        verify(depths.indexOf("root:0") === 0);
        verify(depths.indexOf("sub:3") > 0);
        // A collapsed branch hides its rows.
        content.tree.setExpanded(p1, false);
        tryVerify(function () {
            return !content.tree.mRows.some(function (r) { return r.folder === sub; });
        });
    }

    function test_treeRename_data() {
        return [
            { tag: "valid", name: "新图纸", call: "modifyFolder sub 新图纸" },
            { tag: "trimmed", name: "  新图纸  ", call: "modifyFolder sub 新图纸" },
            { tag: "unchanged", name: " 图纸 " },
            { tag: "empty", name: "   ", box: "目录名不能为空" },
            { tag: "bad character", name: "a:b",
              box: "目录名不能包含下列任何字符：\\/:*?\"'<>|，且不能以.为结尾" },
            { tag: "too long", name: "123456789012345678901", box: "超出目录名最大长度" }
        ];
    }
    function test_treeRename(data) {
        content.setup("");
        cloud.calls = [];
        content.tree.beginRename(sub);
        compare(content.tree.mEditingFolder, sub);
        content.tree.commitRename(sub, data.name);
        compare(content.tree.mEditingFolder, null);
        compare(cloud.calls, data.call ? [data.call] : []);
        compare(manager.boxes, data.box ? [["warning", "", data.box]] : []);
    }

    // The tool bar's share opens the dialog on the one folder chosen, else on the folder shown.
    function test_toolBarShare() {
        content.setup("");
        content.chooseFolder(p1);
        var plan = fixture.addFile(p1, { "Id": "plan", "FileName": "plan.txt", "ItemType": 2 });
        var cases = [[[sub], "sub"], [[plan], "f-p1"], [[], "f-p1"], [[sub, plan], "f-p1"]];
        for (var i = 0; i < cases.length; ++i) {
            manager.boxes = [];
            content.setSelection(cases[i][0]);
            verify(content.toolBar.trigger("share"));
            compare(manager.boxes, [["share", cases[i][1], false]], "case " + i);
        }
    }

    function test_everyActionOffline_data() {
        return [
            { tag: "delete", run: function (c) { return c.deleteItems([sub]); } },
            { tag: "new folder", run: function (c) { return c.newFolder(); } },
            { tag: "new file", run: function (c) { return c.newFile(VC.NewFileType_Docx); } },
            { tag: "upload dialog", run: function (c) { return c.openUploadDialog(); } },
            { tag: "upload", run: function (c) { return c.uploadPaths(["/tmp/a.txt"]); } },
            { tag: "download", run: function (c) { return c.downloadItems([sub]); } }
        ];
    }
    function test_everyActionOffline(data) {
        content.setup("");
        user.isOnline = false;
        cloud.calls = [];
        manager.boxes = [];
        verify(!data.run(content));
        compare(manager.boxes, [["warning", "操作失败", "您已处于离线状态,请检查网络连接"]]);
        compare(cloud.calls, []);
    }

    // One item goes to the path chosen in "另存为", several below the chosen folder; a changed
    // copy asks first.
    function test_downloadTargets() {
        content.setup("");
        var plan = fixture.addFile(sub, { "Id": "plan", "FileName": "plan.txt", "ItemType": 2 });
        verify(plan);
        cloud.calls = [];
        verify(content.downloadTo([plan], "/home/u/Desktop/copy.txt", true));
        compare(plan.linkState, 1);
        compare(plan.linkFile, "/home/u/Desktop/copy.txt");
        compare(cloud.calls, ["downloadFile plan"]);
        cloud.calls = [];
        verify(content.downloadTo([plan, sub], "/home/u/out", false));
        compare(plan.linkFile, "/home/u/out/plan.txt");
        compare(sub.linkFile, "/home/u/out/图纸");
        compare(cloud.calls, ["downloadFile plan", "downloadFolder sub"]);
        plan.localState = VC.LOCALSTATE_MODIFIED;
        cloud.calls = [];
        manager.boxes = [];
        verify(content.downloadTo([plan], "/home/u/again.txt", true));
        compare(manager.boxes, [["question", "", "本地文件已修改，重新下载会覆盖本地文件，是否继续？"]]);
        compare(cloud.calls, []);
        manager.lastBox.clicked(VC.MessageBoxButton_OK);
        compare(cloud.calls, ["downloadFile plan"]);
    }

    function test_deleteAsksFirst() {
        content.setup("");
        content.deleteItems([sub]);
        compare(manager.boxes, [["question", "删除项目文件", "你确定要删除 图纸 ？"]]);
        compare(cloud.calls.filter(function (c) { return c.indexOf("delete") === 0; }), []);
        manager.lastBox.clicked(VC.MessageBoxButton_Cancel);
        compare(cloud.calls.filter(function (c) { return c.indexOf("delete") === 0; }), []);
        content.deleteItems([sub, p2]);
        compare(manager.boxes[1], ["question", "删除多个项目文件", "你确定要删除这 2 项？"]);
        // Gone offline while the question was open: nothing is deleted.
        user.isOnline = false;
        manager.lastBox.clicked(VC.MessageBoxButton_OK);
        compare(cloud.calls.filter(function (c) { return c.indexOf("delete") === 0; }), []);
        user.isOnline = true;
        content.setSelection([sub, p2]);
        content.deleteItems([sub, p2]);
        manager.lastBox.clicked(VC.MessageBoxButton_OK);
        compare(cloud.calls.filter(function (c) { return c.indexOf("delete") === 0; }),
                ["deleteFolder f-p1 sub", "deleteFolder projects f-p2"]);
        // Deleted items leave the selection.
        compare(content.mSelectedItems, []);
    }

    function test_uploadWithSameNames_data() {
        return [
            { tag: "replace", option: VC.CLOUDITEM_OPTION_REPLACE,
              uploads: ["uploadFile projects /tmp/a.txt true", "uploadFile projects /tmp/same.txt true"] },
            { tag: "skip", option: VC.CLOUDITEM_OPTION_SKIP,
              uploads: ["uploadFile projects /tmp/a.txt false"] },
            { tag: "cancel", option: -1, uploads: [] }
        ];
    }
    function test_uploadWithSameNames(data) {
        content.setup("");
        cloud.calls = [];
        verify(content.uploadPaths(["/tmp/a.txt", "/tmp/same.txt"]));
        compare(manager.boxes, [["same", projects.name, "1/0"]]);
        compare(manager.sameTitle, "上传");
        manager.lastBox.clicked(data.option);
        compare(cloud.calls.filter(function (c) { return c.indexOf("uploadFile") === 0; }), data.uploads);
    }

    function test_uploadWithoutSameNames() {
        content.setup("");
        cloud.calls = [];
        verify(content.uploadPaths(["/tmp/a.txt", "/tmp/b.txt"]));
        compare(manager.boxes, []);
        compare(cloud.calls.filter(function (c) { return c.indexOf("uploadFile") === 0; }),
                ["uploadFile projects /tmp/a.txt false", "uploadFile projects /tmp/b.txt false"]);
    }

    // Dropped folders and files: same names counted per kind, then the
    // dialog's choice; without same names everything goes at once.
    function test_drop_data() {
        return [
            { tag: "no same names", paths: ["/tmp/newdir", "/tmp/a.txt"], box: null, option: -1,
              calls: ["processDroppedDir projects /tmp/newdir false", "uploadFile projects /tmp/a.txt false"] },
            { tag: "replace", paths: ["/tmp/samedir", "/tmp/newdir", "/tmp/same.txt", "/tmp/a.txt"],
              box: "1/1", option: VC.CLOUDITEM_OPTION_REPLACE,
              calls: ["mergeFolder projects projects /tmp/samedir", "processDroppedDir projects /tmp/newdir false",
                      "uploadFile projects /tmp/same.txt true", "uploadFile projects /tmp/a.txt false"] },
            { tag: "skip", paths: ["/tmp/samedir", "/tmp/newdir", "/tmp/same.txt", "/tmp/a.txt"],
              box: "1/1", option: VC.CLOUDITEM_OPTION_SKIP,
              calls: ["processDroppedDir projects /tmp/newdir false", "uploadFile projects /tmp/a.txt false"] },
            { tag: "cancel", paths: ["/tmp/samedir"], box: "0/1", option: -1, calls: [] }
        ];
    }
    function test_drop(data) {
        content.mMainService = { "isDir": function (p) { return p.indexOf("dir") >= 0; } };
        content.setup("");
        cloud.calls = [];
        verify(content.dropPaths(data.paths));
        if (data.box) {
            compare(manager.boxes, [["same", projects.name, data.box]]);
            manager.lastBox.clicked(data.option);
        } else {
            compare(manager.boxes, []);
        }
        compare(cloud.calls.filter(function (c) { return !/^(findSameNameFile|refreshFolder|setupStorage)/.test(c); }),
                data.calls);
    }

    function test_dropWhileOffline() {
        content.setup("");
        cloud.calls = [];
        user.isOnline = false;
        verify(!content.dropPaths(["/tmp/a.txt"]));
        compare(manager.boxes, [["warning", "操作失败", "您已处于离线状态,请检查网络连接"]]);
        compare(cloud.calls, []);
    }

    function test_listsLoadAfterTheChoice() {
        content.setup("");
        compare(content.mListFolder, null);
        tryCompare(content, "mListFolder", projects);
        verify(content.iconList.mLoading);       // the refresh is still awaited
        cloud.refreshFolderSuccess(projects, false);
        verify(!content.iconList.mLoading);
        tryCompare(content.iconList.view, "count", 2);
        content.toggleView();
        verify(content.detailMode);
        tryCompare(content.detailList.view, "count", 2);
    }

    function test_selectionAndRenameClick() {
        content.setup("");
        compare(content.itemClicked(p1, false, 1000), "select");
        compare(content.mSelectedItems, [p1]);
        compare(content.itemClicked(p2, true, 1100), "select");
        compare(content.mSelectedItems, [p1, p2]);
        compare(content.itemClicked(p2, false, 2000), "select");
        compare(content.mSelectedItems, [p2]);
        compare(content.itemClicked(p2, false, 2200), "rename");
    }

    function test_propertiesOfAFolder() {
        var component = Qt.createComponent("qrc:/qml/cloud/main/filelist/FrmCloudFileInfoProperty.qml");
        compare(component.status, Component.Ready, component.errorString());
        var window = component.createObject(null, { "mCloudItem": sub, "mCloudSystem": cloud,
                                                    "visible": false });
        compare(window.typeText(), "文件夹");
        compare(window.sizeText(), "2.0 KB");
        compare(window.locationText(), Rules.pathOf(null, p1));
        verify(window.locationText().indexOf(p1.showName) > 0);
        window.openLocation();
        compare(cloud.calls, ["openLocalFileLocation sub"]);
        window.deleteWindow();
    }

    function test_teardownOnlyAfterSetup() {
        content.teardown();
        compare(cloud.calls, []);
        content.setup("");
        content.teardown();
        content.teardown();
        compare(cloud.calls.filter(function (c) { return c === "tearDownStorage"; }).length, 1);
    }

    function rowsText(rows) { return JSON.stringify({ "Rows": rows }); }
    function row(id, name, type, option) { return { "Id": id, "Name": name, "ItemType": type, "Option": option }; }
    function transferCalls() {
        return cloud.calls.filter(function (c) { return /^(copyChildTo|moveToFolder|findSameNameFileOnDisk)/.test(c); });
    }
    function subItems() {
        return {
            "a": fixture.addFile(sub, { "Id": "a", "FileName": "a.txt", "ItemType": 2 }),
            "same": fixture.addFile(sub, { "Id": "s", "FileName": "same.txt", "ItemType": 2 }),
            "samedir": fixture.addFolder(sub, { "Id": "sd", "FolderName": "samedir", "FolderType": 99 }),
            "dept": fixture.addFolder(sub, { "Id": "dp", "FolderName": "部门", "FolderType": 22 })
        };
    }

    // What a copy puts on the clipboard: nothing for a project's top folder,
    // department folders left out with a warning.
    function test_copy_data() {
        return [
            { tag: "files and folders", pick: ["a", "samedir"], ok: true, rows: ["a", "sd"], boxes: [] },
            { tag: "project top folder", pick: ["a", "p1"], ok: false, rows: null, boxes: [] },
            { tag: "department left out", pick: ["dept", "a"], ok: true, rows: ["a"],
              boxes: [["warning", "", "部门目录不支持复制"]] },
            { tag: "only a department", pick: ["dept"], ok: false, rows: null,
              boxes: [["warning", "", "部门目录不支持复制"]] }
        ];
    }
    function test_copy(data) {
        content.mMainService = clip;
        content.setup("p1");
        var items = subItems();
        items.p1 = p1;
        var chosen = data.pick.map(function (k) { return items[k]; });
        compare(content.copyItems(chosen, false), data.ok);
        compare(clip.text.length > 0 ? JSON.parse(clip.text).Rows : null, data.rows);
        compare(manager.boxes, data.boxes);
        if (data.ok)
            compare(manager.copySource, chosen[0].parent);
    }

    // Paste: busy items are skipped; same names ask unless the target is the
    // copy's source folder; then copyChildTo.
    function test_paste_data() {
        return [
            { tag: "another folder", target: "mine", busy: false, box: null, option: -1,
              rows: [row("a", "a.txt", 2, 0), row("s", "same.txt", 2, 0), row("sd", "samedir", 1, 0)] },
            { tag: "replace", target: "p2", busy: false, box: "1/1", option: VC.CLOUDITEM_OPTION_REPLACE,
              rows: [row("a", "a.txt", 2, 1), row("s", "same.txt", 2, 1), row("sd", "samedir", 1, 1)] },
            { tag: "skip", target: "p2", busy: false, box: "1/1", option: VC.CLOUDITEM_OPTION_SKIP,
              rows: [row("a", "a.txt", 2, 0)] },
            { tag: "cancel", target: "p2", busy: false, box: "1/1", option: -1, rows: null },
            { tag: "source folder asks nothing", target: "sub", busy: false, box: null, option: -1,
              rows: [row("a", "a.txt", 2, 0), row("s", "same.txt", 2, 0), row("sd", "samedir", 1, 0)] },
            { tag: "busy items skipped", target: "mine", busy: true, box: null, option: -1,
              rows: [row("a", "a.txt", 2, 0)] }
        ];
    }
    function test_paste(data) {
        content.mMainService = clip;
        content.setup("p1");
        var items = subItems();
        var inner = fixture.addFile(items.samedir, { "Id": "in", "FileName": "in.txt", "ItemType": 2 });
        var chosen = [items.a, items.same, items.samedir];
        if (data.busy) {
            items.same.itemStatus = VC.ItemStatus_Uploading;
            items.samedir.isDeleting = true;
            var failed = fixture.addFile(sub, { "Id": "f", "FileName": "f.txt", "ItemType": 2 });
            failed.itemStatus = VC.ItemStatus_UploadFail;
            items.samedir.itemStatus = VC.ItemStatus_Downloading;
            chosen = chosen.concat([failed, inner]);
        }
        verify(content.copyItems(chosen, false));
        var targets = { "mine": mine, "p2": p2, "sub": sub };
        cloud.calls = [];
        verify(content.pasteItems(targets[data.target]));
        if (data.box) {
            compare(manager.boxes, [["same", targets[data.target].name, data.box]]);
            compare(manager.sameTitle, "复制");
            manager.lastBox.clicked(data.option);
        } else {
            compare(manager.boxes, []);
        }
        compare(transferCalls(), data.rows ? ["copyChildTo sub " + targets[data.target].id + " " + rowsText(data.rows)] : []);
    }

    // Moves: same names in the target ask first (no disk check); otherwise the
    // disk check, whose conflict asks too; moveToFolder with option 0 or 1.
    function test_move_data() {
        var all0 = [row("a", "a.txt", 2, 0), row("s", "same.txt", 2, 0), row("sd", "samedir", 1, 0)];
        var all1 = [row("a", "a.txt", 2, 1), row("s", "same.txt", 2, 1), row("sd", "samedir", 1, 1)];
        return [
            { tag: "no conflict", target: "mine", disk: false, box: null, option: -1,
              calls: ["findSameNameFileOnDisk", "moveToFolder sub mine " + rowsText(all0)] },
            { tag: "same names, replace", target: "p2", disk: false, box: "1/1", option: VC.CLOUDITEM_OPTION_REPLACE,
              calls: ["moveToFolder sub f-p2 " + rowsText(all1)] },
            { tag: "same names, skip", target: "p2", disk: false, box: "1/1", option: VC.CLOUDITEM_OPTION_SKIP,
              calls: ["moveToFolder sub f-p2 " + rowsText([row("a", "a.txt", 2, 0)])] },
            { tag: "same names, cancel", target: "p2", disk: false, box: "1/1", option: -1, calls: [] },
            { tag: "disk conflict, replace", target: "mine", disk: true, box: "1/0",
              option: VC.CLOUDITEM_OPTION_REPLACE,
              calls: ["findSameNameFileOnDisk", "moveToFolder sub mine " + rowsText(all1)] },
            { tag: "disk conflict, skip", target: "mine", disk: true, box: "1/0",
              option: VC.CLOUDITEM_OPTION_SKIP,
              calls: ["findSameNameFileOnDisk", "moveToFolder sub mine " + rowsText(all0)] }
        ];
    }
    function test_move(data) {
        content.setup("p1");
        var items = subItems();
        var targets = { "mine": mine, "p2": p2 };
        var target = targets[data.target];
        cloud.diskConflict = data.disk;
        cloud.calls = [];
        verify(content.moveItems([items.a, items.same, items.samedir], sub, target));
        if (data.box) {
            compare(manager.boxes, [["same", target.name, data.box]]);
            // A move asks under its own title, disk conflicts included.
            compare(manager.sameTitle, "移动");
            manager.lastBox.clicked(data.option);
        } else {
            compare(manager.boxes, []);
        }
        compare(transferCalls(), data.calls);
    }

    function test_moveByPickerAndCut() {
        content.mMainService = clip;
        content.setup("p1");
        var items = subItems();
        content.mSelectedItems = [items.a];
        var picker = content.itemAction("move", items.a);
        verify(picker);
        picker.mFolder = mine;
        verify(picker.accept());
        compare(transferCalls(), ["findSameNameFileOnDisk", "moveToFolder sub mine " + rowsText([row("a", "a.txt", 2, 0)])]);
        // A server refusal on the source folder is shown.
        sub.moveChildListError(2097, "移动文件时出错。");
        compare(manager.boxes, [["warning", "", "移动文件时出错。"]]);
        // Cut and paste moves; a folder does not go below itself.
        cloud.calls = [];
        verify(content.itemAction("cut", items.a));
        verify(content.pasteItems(p2));
        compare(transferCalls(), ["findSameNameFileOnDisk", "moveToFolder sub f-p2 " + rowsText([row("a", "a.txt", 2, 0)])]);
        manager.boxes = [];
        verify(!content.moveItems([sub], p1, items.samedir));
        // Nor into the folder it is in; each refusal says why.
        verify(!content.moveItems([items.a], sub, sub));
        compare(manager.boxes, [["warning", "", "不能将目录移动到它自身或它的子目录中"],
                                ["warning", "", "目标目录与当前目录相同，请选择其他目录"]]);
    }

    function findDelegate(parent, key, value) {
        var kids = parent.children;
        for (var i = 0; i < kids.length; ++i) {
            if (kids[i][key] === value && kids[i].visible && kids[i].width > 0)
                return kids[i];
            var found = findDelegate(kids[i], key, value);
            if (found)
                return found;
        }
        return null;
    }
    function drag(from, to) {
        var end = to.mapToItem(from, to.width / 2, to.height / 2);
        mousePress(from, from.width / 2, from.height / 2);
        for (var i = 1; i <= 8; ++i)
            mouseMove(from, from.width / 2 + (end.x - from.width / 2) * i / 8,
                      from.height / 2 + (end.y - from.height / 2) * i / 8);
        mouseRelease(from, end.x, end.y);
    }

    // Items dragged in the lists onto a folder of the lists or of the tree move there.
    function test_dragMove_data() {
        var a = rowsText([row("a", "a.txt", 2, 0)]);
        return [
            { tag: "icons, onto a folder", mode: VC.CLOUD_SHOWMODEL_ICON, from: "a", to: "samedir",
              calls: ["findSameNameFileOnDisk", "moveToFolder sub sd " + a] },
            { tag: "details, onto a folder", mode: VC.CLOUD_SHOWMODEL_DETAIL, from: "a", to: "samedir",
              calls: ["findSameNameFileOnDisk", "moveToFolder sub sd " + a] },
            { tag: "onto a folder of the tree", mode: VC.CLOUD_SHOWMODEL_DETAIL, from: "a", to: "tree",
              calls: ["findSameNameFileOnDisk", "moveToFolder sub f-p1 " + a] },
            { tag: "onto a file", mode: VC.CLOUD_SHOWMODEL_ICON, from: "samedir", to: "a", calls: [] },
            { tag: "a folder onto itself", mode: VC.CLOUD_SHOWMODEL_ICON, from: "samedir", to: "samedir",
              calls: [] }
        ];
    }
    function test_dragMove(data) {
        content.setup("p1");
        var items = subItems();
        sub.showMode = data.mode;
        content.chooseFolder(sub);
        cloud.refreshFolderSuccess(sub, false);
        tryCompare(content, "mListFolder", sub);
        waitForRendering(content);
        var list = data.mode === VC.CLOUD_SHOWMODEL_DETAIL ? content.detailList : content.iconList;
        var from = findDelegate(list, "mItem", items[data.from]);
        var to = data.to === "tree" ? findDelegate(content.tree, "folder", p1)
                                    : findDelegate(list, "mItem", items[data.to]);
        verify(from);
        verify(to);
        cloud.calls = [];
        drag(from, to);
        compare(transferCalls(), data.calls);
        compare(manager.boxes, []);
    }
}
