import QtQuick 2.15
import QtTest 1.15
import "qrc:/qml/cloud/CloudApp.js" as CLOUD
import "qrc:/qml/cloud/main/filelist/VCloudFileRules.js" as Rules
import "qrc:/qml/rs/VConstant.js" as VC
import "qrc:/qml/cloud/main/filelist" as FileList

// The file lists' rules and the item transfer state: progress, the new-file
// entries, delete questions, file rename texts and conflict routing.
TestCase {
    id: testCase
    name: "CloudFileRules"

    Component {
        id: detailListComponent
        FileList.VCloudDetailFileList {
            height: 200
            mCloudSystem: null
        }
    }

    // The four columns stay within the row, however narrow the window: the
    // size column holds the transfer bar.
    function test_detailColumnsFit_data() {
        return [
            { tag: "wide", width: 700, name: 358 },
            { tag: "just wide enough", width: 462, name: 120 },
            { tag: "narrow", width: 290, name: 74 },
            { tag: "none", width: 0, name: 0 }
        ];
    }
    function test_detailColumnsFit(data) {
        var list = createTemporaryObject(detailListComponent, testCase, { "width": data.width });
        var columns = list.mColumns;
        compare(columns.length, 4);
        compare(columns[0], data.name);
        var sum = columns.reduce(function (a, b) { return a + b; }, 0);
        verify(sum <= Math.max(0, data.width - 12), sum);
        if (data.width >= 462)
            compare(columns.slice(1), [130, 110, 90]);
    }

    function test_uploadSteps() {
        // Increments add up against the size and stop at 100 %.
        var sent = 0, seen = [];
        [100, 250, 400, 400].forEach(function (inc) {
            var step = Rules.uploadStep(sent, inc, 1000);
            sent = step.sent;
            seen.push(step.percent);
        });
        compare(seen, [10, 35, 75, 100]);
        compare(sent, 1150);
        compare(Rules.uploadStep(0, 10, 0).percent, 0);
        compare(Rules.uploadStep(0, -5, 100).percent, 0);
    }

    function test_downloadPercent_data() {
        return [
            { tag: "half", recv: 512, total: 1024, size: 9, p: 50 },
            { tag: "total unknown: size", recv: 300, total: 0, size: 1200, p: 25 },
            { tag: "both unknown", recv: 300, total: 0, size: 0, p: 0 },
            { tag: "past the total", recv: 2000, total: 1000, size: 1000, p: 100 },
            { tag: "64-bit sizes", recv: 3 * 1024 * 1024 * 1024, total: 6 * 1024 * 1024 * 1024, size: 0, p: 50 }
        ];
    }
    function test_downloadPercent(data) {
        compare(Rules.downloadPercent(data.recv, data.total, data.size), data.p);
    }

    function test_folderPercent() {
        compare(Rules.folderPercent(250, 1000), 25);
        compare(Rules.folderPercent(1, 0), 0);
        compare(Rules.folderPercent(1500, 1000), 100);
    }

    function texts(entries) { return entries.map(function (e) { return e.type; }); }

    function test_newFileEntries_data() {
        return [
            { tag: "nothing offered", shell: "", types: [0] },
            { tag: "undefined", shell: undefined, types: [0] },
            { tag: "word only", shell: ".docx", types: [7, 0] },
            { tag: "everything", shell: ".bmp;.docx;.doc;.pptx;.ppt;.rtf;.xlsx;.xls;.zip;.rar;.txt",
              types: [5, 7, 6, 3, 2, 10, 0] },
            { tag: "spreadsheets and archives never", shell: ".xlsx;.xls;.zip;.rar", types: [0] },
            { tag: "case and blanks", shell: " .PPT ; .Rtf", types: [2, 10, 0] }
        ];
    }
    function test_newFileEntries(data) {
        compare(texts(Rules.newFileEntries(data.shell)), data.types);
    }

    function test_deleteQuestion() {
        compare(Rules.deleteQuestion([]), null);
        compare(Rules.deleteQuestion([{ name: "a.txt" }]),
                { title: "删除项目文件", text: "你确定要删除 a.txt ？" });
        compare(Rules.deleteQuestion([{ name: "a" }, { name: "b" }, { name: "c" }]),
                { title: "删除多个项目文件", text: "你确定要删除这 3 项？" });
    }

    QtObject {
        id: system
        property var calls: []
        function isValidFileNameLength(item, name) { return name.length <= 12; }
        function modifyFileName(item, name) { calls = calls.concat(["file " + name]); }
        function modifyFolder(item, name) { calls = calls.concat(["folder " + name]); }
        function dealUploadConflict(item, option) { calls = calls.concat(["up " + option]); }
        function dealDownloadConflict(item, option) { calls = calls.concat(["down " + option]); }
        function transfexSuccess(title, text) { calls = calls.concat(["notice " + title + " " + text]); }
        function isImage(item) { return false; }
    }

    readonly property string badFile: "文件名不能包含下列任何字符：\\/:*?\"'<>|，且不能以.为结尾"

    function test_renameItem_data() {
        return [
            { tag: "file", type: 2, old: "a.txt", name: " b.txt ", calls: ["file b.txt"] },
            { tag: "file unchanged", type: 2, old: "a.txt", name: "a.txt ", calls: [] },
            { tag: "folder", type: 1, old: "A", name: "B", calls: ["folder B"] },
            { tag: "empty file", type: 2, old: "a.txt", name: "", error: "文件名不能为空" },
            { tag: "empty folder", type: 1, old: "A", name: " ", error: "目录名不能为空" },
            { tag: "dot file", type: 2, old: "a.txt", name: ".txt", error: "文件名不能为空" },
            { tag: "star", type: 2, old: "a.txt", name: "a*.txt", error: badFile },
            { tag: "quote", type: 2, old: "a.txt", name: "a\".txt", error: badFile },
            { tag: "trailing dot", type: 2, old: "a.txt", name: "a.txt.", error: badFile },
            { tag: "long file", type: 2, old: "a.txt", name: "abcdefghij.txt", error: "超出文件名最大长度" },
            { tag: "long folder", type: 1, old: "A", name: "abcdefghijklm", error: "超出目录名最大长度" }
        ];
    }
    function test_renameItem(data) {
        system.calls = [];
        var warned = [];
        var error = Rules.renameItem(system, { itemType: data.type, name: data.old }, data.name,
                                     function (t) { warned.push(t); });
        compare(error, data.error || "");
        compare(warned, data.error ? [data.error] : []);
        compare(system.calls, data.calls || []);
    }

    function test_propertyDate_data() {
        return [
            { tag: "afternoon", date: new Date(2026, 11, 27, 14, 5, 9), text: "2026年12月27日 14:05:09" },
            { tag: "midnight", date: new Date(2026, 0, 2, 0, 0, 0), text: "2026年01月02日 00:00:00" },
            { tag: "invalid", date: new Date(NaN), text: "" },
            { tag: "none", date: null, text: "" }
        ];
    }
    function test_propertyDate(data) {
        compare(Rules.propertyDate(data.date), data.text);
    }

    function test_startsRename() {
        var a = {}, b = {};
        verify(Rules.startsRename(a, 1000, a, 1300));
        verify(!Rules.startsRename(a, 1000, a, 1301));
        verify(!Rules.startsRename(a, 1000, b, 1100));
        verify(!Rules.startsRename(null, 1000, null, 1100));
    }

    // An item of the tree as the lists see it.
    QtObject {
        id: item
        property int itemType: 2
        property real size: 1000
        property string name: "plan.dwg"
        property var parent: null
        signal startUpload()
        signal uploadProgress(var bytesSent, var bytesTotal)
        signal uploadFinished(string localFile, string sourceUrl)
        signal uploadError(int code, string error)
        signal startDownload()
        signal downloadProgress(var bytesRecv, var bytesTotal)
        signal downloadFinished(string absPath, bool needOpen)
        signal downloadError(int code, string error)
    }
    QtObject {
        id: user
        property bool hitMsgWhereTransfed: true
    }
    // The manager's conflict dialogs: remember what was opened.
    QtObject {
        id: manager
        property var opened: []
        property var lastDialog: null
        function showUploadConfictOption(p) { return open("upload", p); }
        function showDownloadConfictOption(p) { return open("download", p); }
        function open(kind, p) {
            opened = opened.concat([kind + " " + p.mFileName]);
            lastDialog = Qt.createQmlObject("import QtQuick 2.15; QtObject { signal clicked(int option) }",
                                            testCase);
            return lastDialog;
        }
    }
    function makeState() {
        var component = Qt.createComponent("qrc:/qml/cloud/main/filelist/VCloudTransferState.qml");
        compare(component.status, Component.Ready, component.errorString());
        return component.createObject(testCase, { "mItem": item, "mCloudSystem": system, "mUser": user });
    }

    function test_transferProgressAndFinish() {
        system.calls = [];
        var state = makeState();
        item.startUpload();
        verify(state.active);
        item.uploadProgress(600, 1000);
        item.uploadProgress(600, 1000);
        compare(state.percent, 100);
        item.uploadFinished("", "");
        verify(!state.active);
        compare(system.calls, ["notice Kesto资料管理 数据传输成功!"]);
        user.hitMsgWhereTransfed = false;
        item.downloadProgress(250, 1000);
        verify(state.active);
        compare(state.percent, 25);
        item.downloadFinished("/tmp/x", false);
        verify(!state.active);
        compare(system.calls.length, 1);
        user.hitMsgWhereTransfed = true;
        state.destroy();
    }

    function test_conflictRouting_data() {
        return [
            { tag: "upload conflict, upload anyway", signal: "uploadError", code: 5,
              option: VC.UPLOADCONFICTOPTION_UPLOAD, opened: ["upload plan.dwg"], calls: ["up 1"] },
            { tag: "upload conflict, backup", signal: "uploadError", code: 5,
              option: VC.UPLOADCONFICTOPTION_BACKUP, opened: ["upload plan.dwg"], calls: ["up 3"] },
            { tag: "download conflict, overwrite", signal: "downloadError", code: 5,
              option: VC.DOWNLOADCONFICTOPTION_OVERRIDE, opened: ["download plan.dwg"], calls: ["down 1"] },
            { tag: "download conflict, keep", signal: "downloadError", code: 5,
              option: VC.DOWNLOADCONFICTOPTION_CANCEL, opened: ["download plan.dwg"], calls: ["down 2"] },
            { tag: "download of data that went", signal: "downloadError", code: 1009,
              opened: [], calls: [], refresh: 1 },
            { tag: "upload of data that went", signal: "uploadError", code: 1009, opened: [], calls: [] },
            { tag: "other upload error", signal: "uploadError", code: 6, opened: [], calls: [] }
        ];
    }
    function test_conflictRouting(data) {
        CLOUD.mMainApp = manager;
        manager.opened = [];
        manager.lastDialog = null;
        system.calls = [];
        var state = makeState();
        var refreshes = 0;
        state.refreshFolder.connect(function () { refreshes += 1; });
        item[data.signal](data.code, "error");
        verify(!state.active);
        compare(manager.opened, data.opened);
        if (manager.lastDialog)
            manager.lastDialog.clicked(data.option);
        compare(system.calls, data.calls);
        compare(refreshes, data.refresh || 0);
        state.destroy();
        CLOUD.mMainApp = null;
    }
}
