import QtQuick 2.15
import QtQuick.Controls 1.4
import VFileDialog 1.0
import "../../utility"
import "../../rs/VConstant.js" as VC
import "../../rs/VFunction.js" as VF
import "../../MainApp.js" as APP
import "memo"
import "memo/VRecordRules.js" as R

// The editor of a memo (kind 1) or site-live record (kind 2): title, content,
// project group, who must confirm, and files uploaded as they are added.
Item {
    id: editor
    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property var mUser: typeof KOBUUser !== "undefined" ? KOBUUser : null
    property var project: null
    property int kind: R.KIND_MEMO
    // The record being edited; a new one is made when none is given.
    property var record: null
    property bool isNew: true
    // Files of this editing: {fileId, name, picture}.
    property var files: []
    property var signers: ({})
    property alias titleField: titleField
    property alias contentField: contentField
    property alias groupBox: groupBox
    property alias nodeBox: nodeBox
    // The project records its construction stage with each record.
    readonly property bool usesNodes: project !== null && project.isShowNode === 1
    signal saved()

    function begin() {
        if (!project)
            return;
        isNew = record === null;
        if (isNew)
            record = kind === R.KIND_LIVE ? project.createLive() : project.createMemo();
        var list = [];
        for (var i = 0; i < record.fileCount; ++i) {
            var f = record.getProjectFile(i);
            if (f)
                list.push({ "fileId": f.fileId, "name": f.fileName, "picture": f.isImage });
        }
        files = list;
        var m = [{ "text": "请选择项目群", "value": "" }];
        for (var g = 0; g < project.projectGroupCount; ++g) {
            var group = project.getProjectGroup(g);
            if (group) {
                m.push({ "text": group.name, "value": group.id });
                if (group.id === record.projectGroupId)
                    groupBox.currentIndex = m.length - 1;
            }
        }
        groupBox.entries = m;
        loadNodes();
        if (!isNew) {
            contentField.text = record.mem;
            if (kind === R.KIND_MEMO) {
                titleField.text = record.title;
                var chosen = {};
                for (var s = 0; s < record.signCount; ++s) {
                    var sign = record.getProjectSign(s);
                    if (sign && sign.recordState !== 3)
                        chosen[sign.userId] = true;
                }
                signers = chosen;
            }
        }
    }
    function loadNodes() {
        if (!usesNodes || !mService || typeof mService.getConstructionNodeLib !== "function")
            return;
        var lib = R.nodeLibrary(project.companyId);
        mService.getConstructionNodeLib(lib.libType, lib.companyId, function (code, text) {
            if (code !== 0)
                return;
            var entries = R.nodeEntries(text);
            nodeBox.entries = entries;
            for (var i = 0; i < entries.length; ++i) {
                if (entries[i].value.length > 0 && entries[i].value === editor.record.constructionNodeId)
                    nodeBox.currentIndex = i;
            }
        });
    }
    function chosenNode() {
        var i = nodeBox.currentIndex;
        return usesNodes && i > 0 && i < nodeBox.entries.length ? nodeBox.entries[i] : null;
    }
    function members() {
        var out = [];
        var id = groupBox.currentValue();
        var group = id && project ? project.getProjectGroupById(id) : null;
        if (!group)
            return out;
        for (var i = 0; i < group.memberCount; ++i) {
            // Sign entries name users, not group memberships.
            var m = group.getMembers(i);
            var userId = m && m.peer ? m.peer.id : "";
            if (userId && (!mUser || userId !== mUser.id))
                out.push({ "id": userId, "name": m.name ? m.name : m.peer.name });
        }
        return out;
    }
    function pictureCount() {
        return files.filter(function (f) { return f.picture; }).length;
    }
    // Each accepted file is uploaded at once; a refused one is named.
    function addFiles(paths) {
        var list = files.slice();
        for (var i = 0; i < paths.length; ++i) {
            var path = paths[i];
            var name = ("" + path).replace(/^.*[\\\/]/, "");
            var size = mService ? mService.getFileSize(path) : 0;
            var refusal = R.checkFile(list.length, name, size);
            if (refusal.length > 0) {
                APP.showWarning(kind === R.KIND_LIVE ? "工地直播" : "备忘录", refusal);
                break;
            }
            var id = kind === R.KIND_LIVE ? mService.uploadLiveFile(record, path)
                                          : mService.uploadMemoFile(record, path);
            if (id)
                list.push({ "fileId": id, "name": name, "picture": R.isPicture(name) });
        }
        files = list;
    }
    function removeFile(index) {
        var list = files.slice();
        list.splice(index, 1);
        files = list;
    }
    // The refusal shown, or "" once the record is handed to the facade.
    function save() {
        if (!mUser || !mUser.isOnline) {
            APP.showWarning(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
            return VC.OFFLINE_ERROR;
        }
        var title = kind === R.KIND_MEMO ? R.limitTitle(titleField.text, contentField.text) : "";
        var refusal = R.checkRecord(kind, title, contentField.text, groupBox.currentValue(), pictureCount());
        if (refusal.length > 0) {
            APP.showWarning(kind === R.KIND_LIVE ? "工地直播" : "备忘录", refusal);
            return refusal;
        }
        var node = chosenNode();
        var question = node ? R.nodeQuestion(project.constructionNodeTitle,
                                             project.constructionNodeItemIndex, node.text, node.index)
                            : "";
        if (question.length === 0) {
            finishSave(title, node, R.nodeModifyWithoutQuestion(project.constructionNodeTitle,
                                                                node ? node.value : ""));
            return "";
        }
        var box = APP.showQuestion("温馨提示", question,
                                   VC.MessageBoxButton_Yes | VC.MessageBoxButton_No,
                                   VC.MessageBoxButton_Yes);
        if (!box)
            return "温馨提示";
        box.clicked.connect(function (flag) {
            editor.finishSave(title, node, flag === VC.MessageBoxButton_Yes ? 1 : 0);
        });
        return "";
    }
    function finishSave(title, node, modifyNode) {
        record.mem = contentField.text;
        record.projectGroupId = groupBox.currentValue();
        if (node) {
            record.constructionNodeId = node.value;
            record.constructionNodeTitle = node.text;
            record.constructionNodeItemIndex = node.index;
        }
        record.isModifyProjectNode = modifyNode;
        record.saveProjectFileList(JSON.stringify({ "Rows": files.map(function (f) {
            return { "FileId": f.fileId };
        }) }));
        if (kind === R.KIND_MEMO) {
            record.title = title;
            var ids = Object.keys(signers).filter(function (k) { return signers[k]; });
            var s = R.signList(ids);
            record.saveProjectSignList(s.list);
            record.isNeedSign = s.isNeedSign;
            mService.saveMemoInfo(record);
        } else {
            mService.saveLiveInfo(record);
        }
        saved();
    }

    property var fileDialog: null
    function openFileDialog() {
        if (!fileDialog)
            fileDialog = fileDialogComponent.createObject(editor);
        if (fileDialog)
            fileDialog.open();
    }
    Component {
        id: fileDialogComponent
        VFileOpenDialog {
            title: "上传文件"
            nameFilters: ["所有文件(*.*)"]
            selectMultiple: true
            onAccepted: {
                var paths = [];
                for (var i = 0; i < fileUrls.length; ++i)
                    paths.push(VF.decodeLocalFile(fileUrls[i].toString()));
                editor.addFiles(paths);
            }
        }
    }

    Column {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        Row {
            visible: editor.kind === R.KIND_MEMO
            spacing: 6
            Text { width: 70; text: "标题："; anchors.verticalCenter: parent.verticalCenter }
            TextField { id: titleField; width: editor.width - 100; placeholderText: "不填时取内容开头" }
        }
        Row {
            spacing: 6
            Text { width: 70; text: "内容：" }
            TextArea { id: contentField; width: editor.width - 100; height: 120; textFormat: TextEdit.PlainText }
        }
        Row {
            spacing: 6
            Text { width: 70; text: "项目群："; anchors.verticalCenter: parent.verticalCenter }
            VOptionBox { id: groupBox; width: 180 }
        }
        Row {
            visible: editor.usesNodes
            spacing: 6
            Text { width: 70; text: "施工节点："; anchors.verticalCenter: parent.verticalCenter }
            VOptionBox { id: nodeBox; width: 180; entries: [{ "text": "请选择施工节点", "value": "" }] }
        }
        Row {
            visible: editor.kind === R.KIND_MEMO
            spacing: 6
            Text { width: 70; text: "要谁确认："; anchors.verticalCenter: parent.verticalCenter }
            Flow {
                width: editor.width - 100
                spacing: 8
                Repeater {
                    model: groupBox.currentIndex >= 0 ? editor.members() : []
                    delegate: Row {
                        spacing: 2
                        CheckBox {
                            checked: editor.signers[modelData.id] === true
                            onClicked: {
                                var s = editor.signers;
                                s[modelData.id] = checked;
                                editor.signers = s;
                            }
                        }
                        Text { text: modelData.name; textFormat: Text.PlainText }
                    }
                }
            }
        }
        Row {
            spacing: 6
            Text { width: 70; text: "文件："; anchors.verticalCenter: parent.verticalCenter }
            VButton { width: 80; height: 24; text: "添加文件"; onClicked: editor.openFileDialog() }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                color: "#888888"
                text: editor.files.length + "/" + R.MAX_FILES
            }
        }
        Flow {
            width: editor.width - 24
            spacing: 8
            Repeater {
                model: editor.files
                delegate: Row {
                    spacing: 4
                    Text { text: modelData.name; textFormat: Text.PlainText }
                    Text {
                        text: "×"
                        color: "#cc3333"
                        MouseArea { anchors.fill: parent; onClicked: editor.removeFile(index) }
                    }
                }
            }
        }
    }
}
