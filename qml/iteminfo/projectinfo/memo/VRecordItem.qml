import QtQuick 2.15
import QtQuick.Controls 1.4
import "../../../utility"
import "../../../rs/VConstant.js" as VC
import "../../../rs/VFunction.js" as VF
import "../../../MainApp.js" as APP
import "VRecordRules.js" as R

// One memo or site-live record: files, likes, comments, confirmations,
// readers and the log. Peer texts are escaped before rich text.
Rectangle {
    id: item
    property var mService: null
    property var mUser: null
    property var record: null
    property int kind: R.KIND_MEMO
    // Bumped on every list change of the record, so the lists below re-read.
    property int rev: 0
    property string replyId: ""
    property string replyName: ""
    property bool showLog: false
    readonly property string userId: mUser ? mUser.id : ""
    property alias commentInput: commentInput
    property alias likeLink: likeLink
    property alias confirmButton: confirmButton
    signal editRequested()
    signal openRequested()

    height: body.height + 16
    color: "white"
    border.color: "#e4e4e4"

    function items(countName, getter) {
        var out = [];
        if (!record)
            return out;
        var n = record[countName];
        for (var i = 0; i < n; ++i) {
            var x = record[getter](i);
            if (x)
                out.push(x);
        }
        return out;
    }
    function names(list) {
        return list.map(function (x) { return x.remarkName; }).join("、");
    }
    readonly property var files: rev >= 0 ? items("fileCount", "getProjectFile") : []
    readonly property var likes: rev >= 0 ? items("thumbCount", "getProjectPostThumb") : []
    readonly property var comments: rev >= 0 ? items("postCount", "getProjectPost") : []
    readonly property var signs: rev >= 0 && kind === R.KIND_MEMO ? items("signCount", "getProjectSign") : []
    readonly property var readers: rev >= 0 ? items("logBrowseCount", "getProjectLogBrowse") : []
    readonly property var unread: rev >= 0 ? items("unReadCount", "getProjectUnRead") : []
    readonly property var logs: rev >= 0 ? items("logCount", "getProjectLog") : []
    readonly property var confirm: R.confirmButton(signs, userId)
    readonly property string likeId: (rev, R.ownLike(record, likes, userId))

    function online() {
        if (mUser && mUser.isOnline)
            return true;
        APP.showWarning(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
        return false;
    }
    function toggleLike() {
        if (!record || !mService || !online())
            return;
        if (likeId)
            mService.deleteProjectPost(record, likeId);
        else
            mService.createProjectPost(record, VC.PostType_PostThumb);
    }
    // The shared face picker; the chosen face goes into the comment input.
    function showFaces() {
        var p = faceButton.mapToGlobal(0, 0);
        var picker = APP.showMemoFaces(p.x, p.y);
        if (!picker || !picker.faceClicked)
            return;
        var connected = true;
        var done = function () {
            if (connected)
                picker.faceClicked.disconnect(picked);
            connected = false;
        };
        var picked = function (num) {
            done();
            insertFace(num);
        };
        picker.faceClicked.connect(picked);
        if (picker.faceDestroy)
            picker.faceDestroy.connect(done);
    }

    function insertFace(num) {
        commentInput.insert(commentInput.cursorPosition,
                            VF.replaceFaceToImage("[face:" + parseInt(num, 10) + "]", 20, 20, true));
        commentInput.forceActiveFocus();
    }

    function sendComment() {
        if (!record || !mService)
            return;
        var text = R.commentToSend(commentInput.text);
        if (text.length === 0)
            return;
        if (!VF.checkString(text)) {
            APP.showWarning("发送消息", "发送框输入信息不合法");
            return;
        }
        if (!online())
            return;
        if (mService.createProjectPost(record, VC.PostType_Post, text, replyId)) {
            commentInput.text = "";
            replyId = "";
            replyName = "";
        }
    }
    function deleteComment(post) {
        var box = APP.showQuestion("提示", "是否确认删除？");
        if (!box)
            return;
        box.clicked.connect(function (flag) {
            if (flag === VC.MessageBoxButton_OK && item.online())
                item.mService.deleteProjectPost(item.record, post.id);
        });
    }
    function toggleConfirm() {
        if (!record || !mService || !online())
            return;
        if (confirm.signed)
            mService.cancelSignMemo(record);
        else
            mService.signMemo(record);
    }
    function deleteRecord() {
        var box = APP.showQuestion("提示", "是否确认删除？");
        if (!box)
            return;
        box.clicked.connect(function (flag) {
            if (flag === VC.MessageBoxButton_OK && item.online())
                item.mService.deleteProjectSupervision(item.record);
        });
    }

    Connections {
        target: item.record
        ignoreUnknownSignals: true
        function onPostCountChanged() { item.rev++; }
        function onPostThumbCountChanged() { item.rev++; }
        function onFileCountChanged() { item.rev++; }
        function onImageFileCountChanged() { item.rev++; }
        function onSignCountChanged() { item.rev++; }
        function onSignedCountChanged() { item.rev++; }
        function onProjectSignMove() { item.rev++; }
        function onLogCountChanged() { item.rev++; }
        function onLogBrowseCountChanged() { item.rev++; }
        function onUnReadCountChanged() { item.rev++; }
        function onThumbIdChanged() { item.rev++; }
        function onProjectPostMove() { item.rev++; }
        function onProjectFileMove() { item.rev++; }
        function onProjectLogMove() { item.rev++; }
        function onMemoInfoLoaded() { item.rev++; }
    }

    Column {
        id: body
        x: 10
        y: 8
        width: item.width - 20
        spacing: 5

        Row {
            spacing: 10
            Text {
                text: item.record && item.record.createPerson ? item.record.createPerson.name : "陌生人"
                textFormat: Text.PlainText
                font.bold: true
                color: "#2a5caa"
            }
            Text {
                text: item.record && item.record.createDate ? VF.format(item.record.createDate, "yyyy-MM-dd hh:mm") : ""
                color: "#888888"
            }
            Text {
                text: item.record && item.record.projectGroup ? item.record.projectGroup.name : ""
                textFormat: Text.PlainText
                color: "#888888"
            }
        }
        Text {
            visible: item.kind === R.KIND_MEMO
            width: body.width
            text: item.record && item.kind === R.KIND_MEMO ? item.record.title : ""
            textFormat: Text.PlainText
            font.bold: true
            elide: Text.ElideRight
            MouseArea { anchors.fill: parent; onClicked: item.openRequested() }
        }
        Text {
            width: body.width
            text: item.record ? R.richText(item.record.mem) : ""
            textFormat: Text.RichText
            wrapMode: Text.Wrap
        }
        Flow {
            width: body.width
            spacing: 6
            visible: item.files.length > 0
            Repeater {
                model: item.files
                delegate: Item {
                    width: modelData.isImage && modelData.localThumbPath ? 120 : fileName.width
                    height: modelData.isImage && modelData.localThumbPath ? 90 : 18
                    Image {
                        anchors.fill: parent
                        visible: modelData.isImage && modelData.localThumbPath.length > 0
                        source: visible ? VF.encodeLocalFile(modelData.localThumbPath) : ""
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                    }
                    Text {
                        id: fileName
                        visible: !(modelData.isImage && modelData.localThumbPath)
                        text: modelData.fileName
                        textFormat: Text.PlainText
                        color: "#2a5caa"
                    }
                }
            }
        }
        Text {
            visible: item.kind === R.KIND_LIVE && item.record && item.record.position.length > 0
            text: item.record && item.kind === R.KIND_LIVE ? item.record.position : ""
            textFormat: Text.PlainText
            color: "#888888"
        }

        // Confirmations of a memo.
        Row {
            visible: item.kind === R.KIND_MEMO && item.signs.length > 0
            spacing: 8
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, body.width - 80)
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: "确认人：" + item.signs.map(function (s) {
                    return s.remarkName + (s.signState === VC.SIGNSTATE_SIGN ? "(已确认)" : "(未确认)");
                }).join("、")
            }
            VButton {
                id: confirmButton
                width: 70
                height: 22
                visible: item.confirm.visible
                text: item.confirm.text
                onClicked: item.toggleConfirm()
            }
        }

        Row {
            spacing: 14
            Text {
                id: likeLink
                text: (item.rev, R.likeText(item.record, item.likeId))
                color: "#2a5caa"
                MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: item.toggleLike() }
            }
            Text {
                text: (item.rev, R.commentText(item.record))
                color: "#2a5caa"
                MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: commentInput.forceActiveFocus() }
            }
            Text {
                visible: R.canEdit(item.kind, item.record, item.userId) && (item.rev, true)
                text: "编辑"
                color: "#2a5caa"
                MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: item.editRequested() }
            }
            Text {
                visible: R.canDelete(item.kind, item.record)
                text: "删除"
                color: "#2a5caa"
                MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: item.deleteRecord() }
            }
            Text {
                text: "历史消息"
                color: "#2a5caa"
                MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: item.showLog = !item.showLog }
            }
        }
        Text {
            visible: item.likes.length > 0
            width: body.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: item.names(item.likes) + " 觉得赞"
        }

        // Comments and their replies.
        Repeater {
            model: item.comments
            delegate: Row {
                spacing: 8
                Text {
                    width: Math.min(implicitWidth, body.width - 110)
                    wrapMode: Text.Wrap
                    textFormat: Text.RichText
                    text: "<b>" + VF.html2Escape(modelData.remarkName) + "</b>"
                          + (modelData.replyId ? " 回复 <b>" + VF.html2Escape(modelData.replyUserRemarkName) + "</b>" : "")
                          + "：" + R.richText(modelData.content)
                }
                Text {
                    text: "回复"
                    color: "#2a5caa"
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            item.replyId = modelData.id;
                            item.replyName = modelData.remarkName;
                            commentInput.forceActiveFocus();
                        }
                    }
                }
                Text {
                    visible: modelData.createPersonId === item.userId
                    text: "删除评论"
                    color: "#2a5caa"
                    MouseArea { anchors.fill: parent; onClicked: item.deleteComment(modelData) }
                }
            }
        }
        Row {
            spacing: 6
            TextArea {
                id: commentInput
                width: body.width - 60 - faceButton.width - 6
                height: 40
                textFormat: TextEdit.RichText
                Text {
                    x: 6
                    y: 4
                    visible: commentInput.length === 0
                    color: "#aaaaaa"
                    textFormat: Text.PlainText
                    text: item.replyName ? "回复 " + item.replyName : "评论"
                }
            }
            Text {
                id: faceButton
                anchors.verticalCenter: parent.verticalCenter
                text: "表情"
                color: "#2a5caa"
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: item.showFaces()
                }
            }
            VButton {
                width: 50
                height: 26
                text: "发送"
                onClicked: item.sendComment()
            }
        }

        // Readers.
        Text {
            visible: item.readers.length > 0
            width: body.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: "已阅读的成员清单：" + item.names(item.readers)
        }
        Text {
            visible: item.unread.length > 0
            width: body.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: "未阅读的成员清单：" + item.names(item.unread) + "  提醒阅读"
        }
        Repeater {
            model: item.showLog ? item.logs : []
            delegate: Text {
                width: body.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                color: "#666666"
                text: (modelData.createDate ? VF.format(modelData.createDate, "MM-dd hh:mm") + " " : "")
                      + modelData.remarkName + " " + modelData.content
            }
        }
    }
}
