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
    function members() {
        var out = [];
        var id = groupBox.currentValue();
        var group = id && project ? project.getProjectGroupById(id) : null;
        if (!group)
            return out;
        for (var i = 0; i < group.memberCount; ++i) {
            var m = group.getMembers(i);
            if (m && m.memberId && (!mUser || m.memberId !== mUser.id))
                out.push({ "id": m.memberId, "name": m.name ? m.name : (m.peer ? m.peer.name : "") });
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
        record.mem = contentField.text;
        record.projectGroupId = groupBox.currentValue();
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
        return "";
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
            visible: editor.kind === R.KIND_MEMO
            spacing: 6
            Text { width: 70; text: "要谁确认："; anchors.verticalCenter: parent.verticalCenter }
            Flow {
                width: editor.width - 100
                spacing: 8
                Repeater {
                    model: groupBox.currentIndex >= 0 ? editor.members() : []
                    delegate: CheckBox {
                        text: modelData.name
                        checked: editor.signers[modelData.id] === true
                        onClicked: {
                            var s = editor.signers;
                            s[modelData.id] = checked;
                            editor.signers = s;
                        }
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
