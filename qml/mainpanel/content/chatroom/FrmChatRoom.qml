import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.15
import VFileDialog 1.0
import "../../../utility"
import "desktopshare"
import "messagelist"
import "../../../rs/VConstant.js" as VC
import "../../../rs/VPrompt.js" as VP
import "../../../rs/VFunction.js" as VF
import "messagemanage/VMessageManageRules.js" as HistoryRules
import "../../../rs/VS.js" as VS
import "../../../MainApp.js" as APP
import "VChatRoomRules.js" as Rules

// One open chat room: header, message list, input box with its toolbar, the
// send and close buttons, the right bar for the desktop-share panels and the
// file-progress area. The typed room pages derive from it.
Rectangle {
    id: frmChatRoom

    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property var mUser: typeof KOBUUser !== "undefined" ? KOBUUser : null

    property int windowPage: VC.WINDOWPAGE_CHATROOM
    property int mShowIndex: 0
    property int mPeerType: -1
    property string mPeerId: ""
    property var mRoom: null
    property string mRoomId: ""
    property int mShareState: 0
    // Player of the invitation sound (play/stop); made when first needed.
    property var askSound: null
    property int mSoundRecordHeight: 0
    property bool mSoundPlaying: false
    property bool mSoundRecording: false
    property real prey: 0
    property var mDlgFace: null
    property var mFrmSelectGroupMember: null
    // The chat window shows the avatar only while it holds one page.
    property bool mSinglePage: true
    // Typed pages take dropped files.
    property bool dropEnabled: false
    // The right bar's width while no share panel shows (member lists set it).
    property int rightBarWidth: 0

    // Intervals, settable so that tests run in milliseconds.
    property int scrollInterval: 10
    property int inviteInterval: 30000
    property int recordInterval: 1000
    property int recordSteps: 60
    property int blinkInterval: 500

    property alias nickName: nickName
    property alias rightBar: rightBar
    property alias desktopSharing: desktopSharing
    property alias desktopShareApply: desktopShareApply
    property alias fileProcess: fileProcess
    property alias rectMstsc: rectMstsc
    property alias inputBox: inputBox
    property alias displayRect: displayRect
    property alias listModel: listModel
    property alias listView: listView
    property alias timer: timer
    property alias moreLink: moreLink
    property alias recordBar: recordBar
    property alias recordCounter: recordCounter
    property alias blinkTimer: blinkTimer
    property alias shotMenu: shotMenu
    property alias inviteTimer: inviteTimer

    signal closeSelf()
    signal hideChatRoom()
    signal newMessage()
    signal addTransTask(var messageInfo)
    signal recvTransTask(var messageInfo)
    signal nullRoom()

    color: VC.COLOR_THEME_MAINPANELCONTENT
    implicitWidth: 600
    implicitHeight: 560

    readonly property bool _online: mUser ? mUser.isOnline : false
    readonly property bool _personRoom: Rules.isPersonRoom(mPeerType)

    Component.onCompleted: {
        inputBox.forceActiveFocus();
        _askRoomId();
    }

    onMRoomChanged: _roomChanged()

    // ---- room and loading ----------------------------------------------

    // Whether the facade offers an operation (the attachment operations come
    // with their own work).
    function _has(name) {
        return mService !== null && typeof mService[name] === "function";
    }

    function getPeerType() {
        return mPeerType;
    }

    function _askRoomId() {
        if (mRoom && mService && (!mRoom.id || mRoom.id.length === 0))
            mService.getChatRoomId(mRoom);
    }

    function _roomChanged() {
        var oldId = mRoomId;
        mRoomId = mRoom ? mRoom.id : "";
        listModel.clear();
        if (!mRoom) {
            nullRoom();
            if ((mShareState === 1 || mShareState === 2) && mService)
                mService.checkIsDesktopSharing(oldId);
            return;
        }
        _askRoomId();
        if (_has("isTestDelayMode") && mService.isTestDelayMode())
            console.log("chat room load", mPeerId, new Date().getTime());
        var list = mRoom.getChatMessageList();
        var loaded = list ? list.size() : 0;
        var unread = mRoom.unreadMessageCount;
        if (loaded === 0) {
            if (unread > 0)
                mRoom.getLocalChatMessagesByTx(unread);
            else
                mRoom.getLocalChatMessagesByTx();
            return;
        }
        _appendRows(list, loaded);
        timer.restart();
        if (loaded < unread)
            loadMoreMessages();
    }

    // The row of a listed message, or null when it is not shown.
    function _rowOf(info) {
        if (!info)
            return null;
        if (info.messageType === VC.MessageType_Other)
            return { "sender_info": mUser, "message_info": info, "mode": "" };
        if (!info.senderId || info.senderId.length === 0)
            return null;
        var sender = mService ? mService.getPeerInfo(info.senderId) : null;
        return { "sender_info": sender, "message_info": info,
                 "mode": mUser && info.senderId === mUser.id ? "right" : "left" };
    }

    function _appendRows(list, size) {
        var count = Math.min(size, list.size());
        for (var i = 0; i < count; ++i) {
            var row = _rowOf(list.at(i));
            if (row)
                listModel.append(row);
        }
    }

    function loadMoreMessages() {
        if (!mRoom)
            return;
        // How far the rows read are from the end of the list.
        listView.forceLayout();
        prey = Math.max(0, listView.originY + listView.contentHeight - listView.contentY);
        moreLink.visible = false;
        mRoom.getMoreMessagesByTx();
    }

    function _onLocalMessages(roomId, size) {
        if (!mRoom || roomId !== mRoom.id)
            return;
        _appendRows(mRoom.getChatMessageList(), size);
        moreLink.visible = size > 0 && size >= mRoom.getTXLocalMsgCount();
        timer.restart();
    }

    function _onMoreMessages(roomId, size, total) {
        if (!mRoom || roomId !== mRoom.id)
            return;
        var list = mRoom.getChatMessageList();
        var count = Math.min(size, list.size());
        var at = 0;
        for (var i = 0; i < count; ++i) {
            var row = _rowOf(list.at(i));
            if (row)
                listModel.insert(at++, row);
        }
        moreLink.visible = size === mRoom.getTxMoreMsgCount();
        // Keep the rows the user was reading where they were.
        listView.forceLayout();
        listView.contentY = Math.max(listView.originY,
                                     listView.originY + listView.contentHeight - prey);
    }

    function _onNewMessage(info) {
        if (!info || !info.senderId || info.senderId.length === 0)
            return;
        var room = info.getParent();
        if (!room || !room.peer || room.peer.id !== mPeerId)
            return;
        var atEnd = contentAtEnd();
        newMessage();
        var row = _rowOf(info);
        if (row)
            listModel.append(row);
        if (atEnd)
            timer.restart();
    }

    function _onActiveChanged(active) {
        if (!active || !mRoom || !mService)
            return;
        if (mPeerType === Rules.PEER_GROUP || mPeerType === Rules.PEER_PROJECTGROUP) {
            var group = mRoom.peer;
            if (group && (group.memberLoadState !== VC.LoadState_Loaded || group.memberCount === 0))
                mService.getMemberList(group);
        } else if (mPeerType === Rules.PEER_DEPARTMENT) {
            var department = mRoom.peer;
            if (department && department.needRefreshEmployee()
                    && typeof mService.getDepartmentEmployee === "function")
                mService.getDepartmentEmployee(department);
        }
        inputBox.forceActiveFocus();
    }

    function contentAtEnd() {
        return listView.contentY + listView.height
                >= listView.originY + listView.contentHeight - 5;
    }

    function scrollToEnd() {
        listView.forceLayout();
        listView.positionViewAtEnd();
    }

    function appendMessage(data) {
        if (data)
            listModel.append(data);
    }

    // ---- notices ---------------------------------------------------------

    function _notice(text, sender) {
        if (!mRoom)
            return null;
        var info = mRoom.createChatMessageInfo();
        _fill(info, VC.MessageType_Other, text);
        if (sender) {
            info.senderId = sender.id;
            info.senderType = sender.peerType;
            info.senderNickName = sender.name;
        }
        info.message = text;
        return info;
    }

    // A notice shown on the page only.
    function showNotice(text) {
        var info = _notice(text);
        if (!info)
            return null;
        listModel.append({ "sender_info": mUser, "message_info": info, "mode": "" });
        listView.forceLayout();
        listView.contentY = Math.max(listView.originY, listView.originY + listView.contentHeight
                                     + 40 - listView.height);
        timer.restart();
        return info;
    }

    // Ids of this page's messages that did not go (a new object on each change).
    property var mFailedMessageIds: ({})

    function _markFailed(info) {
        var ids = Object.assign({}, mFailedMessageIds);
        ids[info.messageId] = true;
        mFailedMessageIds = ids;
    }

    function _ownMessage(msgId) {
        for (var i = listModel.count - 1; msgId && i >= 0; --i) {
            var row = listModel.get(i);
            if (row.mode === "right" && row.message_info && row.message_info.messageId === msgId)
                return row.message_info;
        }
        return null;
    }

    // A room whose id could not be had reports with an empty room id: its
    // message is found by the message id.
    function _onSendMessageError(code, error, data, roomId, msgId) {
        var own = _ownMessage(msgId);
        if (own)
            _markFailed(own);
        else if (!mRoom || roomId !== mRoom.id || roomId.length === 0)
            return;
        showNotice(Rules.failureNotice(error));
    }

    // ---- making and sending messages --------------------------------------

    function _fill(info, type, origMessage) {
        info.messageType = type;
        info.origMessage = origMessage;
        info.isRead = true;
        info.messageState = 1;
        info.recordState = 1;
        if (mUser) {
            info.senderId = mUser.id;
            info.senderType = mUser.peerType;
            info.senderNickName = mUser.nick;
        }
    }

    function _newMessage(type, origMessage) {
        var info = mRoom.createChatMessageInfo();
        _fill(info, type, origMessage);
        return info;
    }

    // Shows and sends a message made on this page; false when it did not go.
    function _send(info, mode, target) {
        info.message = mService.getShowMessage(info);
        (target || frmChatRoom).appendMessage({ "sender_info": mUser, "message_info": info,
                                                 "mode": mode });
        inputBox.clear();
        timer.restart();
        if (!mService.sendMessage(info)) {
            _markFailed(info);
            showNotice("您已处于离线状态,请检查网络连接");
            return false;
        }
        return true;
    }

    function sendTextMessage(text) {
        if (!mRoom || text.length === 0)
            return false;
        return _send(_newMessage(VC.MessageType_Text, text), "right");
    }

    function sendImageMessage(path) {
        if (!mRoom)
            return false;
        var file = /^file:/i.test(path) ? VF.decodeLocalFile(path) : path;
        var info = _newMessage(VC.MessageType_Image, file);
        info.filePath = file;
        return _send(info, "right");
    }

    function sendFaceMessage(number) {
        if (!mRoom)
            return false;
        return _send(_newMessage(VC.MessageType_Face, "[face:" + number + "]"), "right");
    }

    function sendSoundMessage(fileName, seconds) {
        if (!mRoom)
            return false;
        var info = _newMessage(VC.MessageType_Sound, fileName + "|" + seconds);
        info.filePath = fileName;
        if (!_send(info, "right"))
            return false;
        var text = mService.getShowChatRoomMessage(info);
        if (mService.isGroupPeer(mPeerType) && mUser)
            text = mUser.nick + ":" + text;
        mRoom.lastMessageId = info.messageId;
        mRoom.lastMessage = text;
        mRoom.lastModifyDate = new Date();
        return true;
    }

    function sendCustomMessage(data, target) {
        if (!mRoom)
            return false;
        var text = typeof data === "string" ? data : JSON.stringify(data);
        return _send(_newMessage(VC.MessageType_Custom, text), "", target);
    }

    function sendRemindMessage(remindData, oRoomView) {
        return sendCustomMessage(remindData, oRoomView);
    }

    // The "发送" button, Return and Enter.
    function sendInput() {
        if (!mRoom || !mService)
            return;
        var html = inputBox.text;
        if (html.length > Rules.kMaxMarkup) {
            showNotice("发送消息内容超长，请分条发送");
            return;
        }
        if (inputBox.plainText().length === 0)
            return;
        var text = Rules.cleanInput(html);
        var faced = mService.getShowMessageOfHtmlToFace(text);
        if (faced && faced.length > 0)
            text = faced;
        text = Rules.stripTags(text);
        if (text.length === 0)
            return;
        if (VF.getStringLength(Rules.sentText(text)) > Rules.kMaxWeighted) {
            showNotice("发送消息内容过长,目前支持最大4096个字符");
            return;
        }
        var parts = JSON.parse(mService.getShowMessageOfHtmlToImage(text));
        var rows = parts.Rows || [];
        for (var i = 0; i < rows.length; ++i) {
            if (rows[i].MessageType === VC.MessageType_Image) {
                sendImageMessage(rows[i].Message);
                continue;
            }
            // The input decodes the entities of the text once.
            inputBox.text = "<span style=\"white-space:pre-wrap\">" + rows[i].Message + "</span>";
            // Spaces the input kept as no-break spaces go as spaces.
            var plain = inputBox.plainText().replace(/\u00a0/g, " ");
            if (plain.length > 0)
                sendTextMessage(plain);
        }
        inputBox.clear();
    }

    // ---- files ------------------------------------------------------------

    function createFileMessageInfo(localpath) {
        var info = _newMessage(VC.MessageType_File, mService.getFileName(localpath));
        info.message = localpath;
        info.filePath = localpath;
        return info;
    }

    // False when the file was refused.
    function sendLocalFile(localpath) {
        if (!mRoom || !mService)
            return false;
        var path = /^file:/i.test(localpath) ? VF.decodeLocalFile(localpath) : localpath;
        if (!_online) {
            APP.showWarning("操作失败", "连接服务器失败,无法发送文件");
            return false;
        }
        if (!mService.isFileExists(path)) {
            APP.showWarning("打开文件失败", "本地文件不存在或已被删除");
            return false;
        }
        var refusal = Rules.fileRefusal(mService.getFileSize(path));
        if (refusal.length > 0) {
            showNotice(refusal);
            return false;
        }
        var info = createFileMessageInfo(path);
        addTransTask(info);
        if (_personRoom)
            fileProcess.width = 180;
        return true;
    }

    function sendFiles(paths) {
        for (var i = 0; i < paths.length; ++i) {
            if (!_online) {
                APP.showWarning("操作失败", "连接服务器失败,无法发送文件");
                return;
            }
            sendLocalFile(paths[i]);
        }
    }

    function sendFile(messageInfo) {
        if (!messageInfo || !mService)
            return;
        // The file is on its way until the facade reports its end.
        messageInfo.isSendingFile = mService.sendMessage(messageInfo);
        if (!messageInfo.isSendingFile)
            showNotice("您已处于离线状态,请检查网络连接");
    }

    function sendFileSuccess(messageInfo) {
        appendMessage({ "sender_info": mUser, "message_info": messageInfo, "mode": "right" });
        timer.restart();
    }

    function recvFile(msgInfo) {
        recvTransTask(msgInfo);
        if (_personRoom)
            fileProcess.width = 180;
    }

    // Each peer of {"Rows": [{"id", "peerType"}]} gets the file through its own page.
    function transferFile(oUsers, localpath) {
        var rows = oUsers && oUsers.Rows ? oUsers.Rows : [];
        for (var i = 0; i < rows.length; ++i) {
            var page = APP.addChatRoom(rows[i].id, rows[i].peerType);
            if (page)
                page.sendLocalFile(localpath);
        }
    }

    function sendWebShareMessage(shareData, users) {
        var rows = users && users.Rows ? users.Rows : [];
        for (var i = 0; i < rows.length; ++i) {
            var page = APP.addChatRoom(rows[i].id, rows[i].peerType);
            if (page)
                page.sendCustomMessage(shareData, page);
        }
    }

    // Dropped files: refused ones give their notices, the rest are asked about.
    function dropFiles(urls) {
        if (!mService)
            return null;
        var entries = [];
        for (var i = 0; i < urls.length; ++i) {
            var path = /^file:/i.test(urls[i]) ? VF.decodeLocalFile(urls[i]) : "" + urls[i];
            var dir = mService.isDir(path);
            entries.push({ "path": path, "isDir": dir, "size": dir ? 0 : mService.getFileSize(path) });
        }
        var result = Rules.checkDrop(entries);
        for (var n = 0; n < result.notices.length; ++n)
            showNotice(result.notices[n]);
        var kept = result.kept;
        if (kept.length === 0)
            return result;
        var box = APP.showQuestion("发送文件", Rules.dropQuestion(kept, mService.getFileName(kept[0])));
        if (box) {
            box.clicked.connect(function (button) {
                if (button === VC.MessageBoxButton_OK)
                    frmChatRoom._sendDropped(kept);
            });
        }
        return result;
    }

    function _sendDropped(kept) {
        if (!_online) {
            APP.showWarning("操作失败", "连接服务器失败,无法发送文件");
            return;
        }
        for (var i = 0; i < kept.length; ++i)
            addTransTask(createFileMessageInfo(kept[i]));
        if (_personRoom && kept.length > 0)
            fileProcess.width = 180;
    }

    // ---- input box ---------------------------------------------------------

    function inputBox_showImage(path) {
        if (!mService)
            return;
        var file = /^file:/i.test(path) ? VF.decodeLocalFile(path) : path;
        inputBox.insertHtml(mService.getShowMessage(VC.MessageType_Image, file));
    }

    function insertFace(number) {
        if (mService)
            inputBox.insertHtml(mService.getShowMessage(VC.MessageType_Text, "[face:" + number + "]"));
        inputBox.forceActiveFocus();
    }

    function copySelection() {
        if (!_has("saveTextToClipBoard") || inputBox.selectionStart === inputBox.selectionEnd)
            return;
        var html = inputBox.getFormattedText(inputBox.selectionStart, inputBox.selectionEnd);
        mService.saveTextToClipBoard(Rules.clipboardText(html));
    }

    function pasteClipboard() {
        if (!_has("getClipboardDataInfo"))
            return;
        if (inputBox.selectionStart !== inputBox.selectionEnd)
            inputBox.remove(inputBox.selectionStart, inputBox.selectionEnd);
        var info = mService.getClipboardDataInfo(true);
        if (!info || !info.DataType) {
            var text = mService.getTextFromClipBoard();
            // Spaces stay spaces (kept, not folded, by the span), as they are sent.
            if (text && text.length > 0)
                inputBox.insertHtml("<span style=\"white-space:pre-wrap\">"
                                    + VF.replaceFaceToImage(VF.html2Escape(text).replace(/&nbsp;/g, " "),
                                                            25, 25, false) + "</span>");
            return;
        }
        var rows = info.Rows || [];
        if (info.DataType === 2) {
            for (var i = 0; i < rows.length; ++i)
                inputBox.insertHtml(rows[i]);
        } else if (info.DataType === 3) {
            sendFiles(rows);
        }
    }

    // ---- toolbar ------------------------------------------------------------

    function openFaces() {
        var point = faceButton.mapToGlobal(faceButton.width / 2, 0);
        var dialog = APP.showFaces(point.x, point.y);
        if (!dialog)
            return;
        mDlgFace = dialog;
        dialog.faceClicked.connect(_onFaceClicked);
        dialog.faceDestroy.connect(_onFaceDestroy);
    }

    function _onFaceClicked(num) {
        insertFace(num);
    }

    function _onFaceDestroy() {
        mDlgFace = null;
    }

    function pickImages(files) {
        for (var i = 0; i < files.length; ++i) {
            var file = /^file:/i.test(files[i]) ? VF.decodeLocalFile(files[i]) : files[i];
            if (mService.isValidImage(file))
                inputBox.insertHtml(mService.getShowMessage(VC.MessageType_Image, file));
        }
    }

    function takeScreenShot() {
        if (mUser && mUser.shotScreenCloseCurrentWindow)
            hideChatRoom();
        else if (_has("screenShot"))
            mService.screenShot();
    }

    function startRecording() {
        if (!_has("startRecordSound") || !mRoom)
            return;
        if (mService.isRecording()) {
            showNotice("录音程序已运行，只能同时运行一个录音程序");
            return;
        }
        var peer = mRoom.peer;
        mService.startRecordSound(peer ? peer.localCachePath() : "", function (code, text) {
            if (code !== 0) {
                showNotice(text);
                return;
            }
            mSoundRecording = true;
            mSoundRecordHeight = 25;
            recordCounter.remaining = recordSteps;
            recordCounter.restart();
            blinkTimer.restart();
        });
    }

    function _stopRecorder() {
        recordCounter.stop();
        blinkTimer.stop();
        recordDot.brightness = 0;
        mSoundRecording = false;
        mSoundRecordHeight = 0;
    }

    // "发送" of the recorder and the end of the count.
    function finishRecording() {
        _stopRecorder();
        if (!_has("finishRecordSound"))
            return;
        mService.finishRecordSound(function (code, data) {
            if (code !== 0)
                return;
            var result = typeof data === "string" ? JSON.parse(data) : data;
            if (result && result.fileName)
                sendSoundMessage(result.fileName, result.soundTime);
        });
    }

    function cancelRecording() {
        _stopRecorder();
        if (_has("finishRecordSound"))
            mService.finishRecordSound(undefined);
    }

    function openPeerInfo() {
        if (!mRoom || !mRoom.peer)
            return null;
        if (mPeerType !== Rules.PEER_DEPARTMENT)
            return APP.showPeerInfo(mRoom.peer, 0);
        // A department has no window of its own: its company's organisation,
        // at the department.
        var department = mRoom.peerToDepartment;
        var company = department ? department.companyInfo : null;
        if (!company)
            return null;
        var page = APP.addCompanyInfo(company, VC.TAB_COMPANY_CONTACTS);
        var view = page && page.views ? page.views[VC.TAB_COMPANY_CONTACTS] : null;
        if (view && typeof view.selectDepartment === "function")
            view.selectDepartment(department);
        return page;
    }

    // The stored conversation with the room's peer.
    function showHistory() {
        if (!mRoom || !mRoom.peer || !HistoryRules.hasHistoryTab(mPeerType))
            return null;
        return APP.showMessageManage(mPeerId, mPeerType);
    }

    function openNameInfo() {
        if (!mRoom || !mRoom.peer)
            return;
        if (mPeerType === Rules.PEER_PROJECTGROUP && mRoom.peerToProjectGroup
                && mRoom.peerToProjectGroup.projectInfo) {
            APP.addProjectInfo(mRoom.peerToProjectGroup.projectInfo, 0);
        } else if (mPeerType === Rules.PEER_DEPARTMENT && mRoom.peerToDepartment
                   && mRoom.peerToDepartment.companyInfo) {
            APP.showCompanyInfo(mRoom.peerToDepartment.companyInfo, 0);
        } else {
            APP.showPeerInfo(mRoom.peer, 0);
        }
    }

    // The chat window removes the page.
    function teardown() {
        if (mRoom) {
            mRoom.isActiveChatPage = false;
            if (mService)
                mService.saveChatRoomTop(mRoom);
            if (_has("saveChatRoom"))
                mService.saveChatRoom(mRoom);
        }
        if (mShareState !== 0 && desktopSharing.mShown)
            closeDesktopShare(desktopSharing.getShareTime());
        if (_has("finishRecordSound") && (mSoundRecording || mService.isRecording()))
            mService.finishRecordSound(undefined);
        if (_has("stopPlaySound") && mSoundPlaying)
            mService.stopPlaySound();
        _stopRecorder();
        mSoundPlaying = false;
    }

    // ---- desktop share panels -----------------------------------------------

    function _notify(text, sender) {
        var info = showNotice(text);
        if (info && sender) {
            info.senderId = sender.id;
            info.senderType = sender.peerType;
            info.senderNickName = sender.name;
        }
        if (info && mService)
            mService.addMessage(info);
        return info;
    }

    // "远程": the checks, then the invitation (person rooms) or the member selector.
    function remoteClicked() {
        if (!mService || !mRoom)
            return;
        if (!_online) {
            APP.showWarning("操作失败", "您已处于离线状态,请检查网络连接");
            return;
        }
        if (!mRoom.id || mRoom.id.length === 0) {
            mService.getChatRoomId(mRoom);
            APP.showWarning("远程暂时无法开启", "正在获取房间号,远程演示暂时无法开启");
            return;
        }
        if (mShareState === 1 || mShareState === 2 || !mService.desktopShareAvailiable()) {
            APP.showWarning("远程演示无法再次开启",
                            "远程演示已经开启,请关闭已开启远程演示的聊天室或停止远程演示后重试");
            return;
        }
        if (_personRoom) {
            inviteMembers([mRoom.peer]);
        } else if (mPeerType === Rules.PEER_GROUP || mPeerType === Rules.PEER_PROJECTGROUP
                   || mPeerType === Rules.PEER_DEPARTMENT) {
            openMemberSelector(function (members) { frmChatRoom.inviteMembers(members); });
        } else {
            mRoom.refreshPeer(mPeerId, mPeerType);
            APP.showWarning("无法开启远程", "此聊天室无法发起远程");
        }
    }

    function openMemberSelector(chosen) {
        var selector = VS.makeObject(VC.ClassName_FrmSelectGroupMember, null,
                                     { "mGroup": mRoom ? mRoom.peer : null, "mPeerType": mPeerType });
        if (!selector)
            return null;
        mFrmSelectGroupMember = selector;
        selector.memberClicked.connect(chosen);
        return selector;
    }

    // The invitation sound; made on first use (tests hand in their own player).
    function _playAskSound() {
        if (!askSound) {
            try {
                askSound = Qt.createQmlObject(
                    'import QtMultimedia 5.15; Audio { source: "qrc:/resources/sound/ask.mp3" }',
                    frmChatRoom, "askSound");
            } catch (e) {
                console.log("invitation sound unavailable", e);
                return;
            }
        }
        askSound.stop();
        askSound.play();
    }
    function _stopAskSound() {
        if (askSound)
            askSound.stop();
    }

    function inviteMembers(members) {
        var notice = showNotice(_personRoom ? "邀请对方参与远程演示" : "邀请群组成员参与远程演示");
        if (!mService.desktopShareApplySend(mRoom, members)) {
            _stopAskSound();
            showNotice("您已处于离线状态,请检查网络连接");
            return false;
        }
        mShareState = 1;
        showDesktopSharing(0);
        _playAskSound();
        if (notice)
            mService.addMessage(notice);
        if (_personRoom)
            inviteTimer.restart();
        return true;
    }

    function showDesktopSharing(status) {
        rightBar.width = 180;
        desktopSharing.mStatus = status;
        if (!desktopSharing.mShown) {
            desktopSharing.doShow();
            if (!_personRoom)
                desktopSharing.refillMembers();
        }
    }

    function stopDesktopShareApplyTimer() {
        inviteTimer.stop();
    }

    function showDesktopShareApply(peer, applyId) {
        rightBar.width = 180;
        desktopShareApply.mApplyId = applyId;
        desktopShareApply.visible = true;
    }

    function acceptDesktopShare(applyId) {
        if (!mService.desktopShareApplyAccept(mRoom, applyId)) {
            showNotice("您已处于离线状态,请检查网络连接");
            return;
        }
        showDesktopSharing(0);
        desktopSharing.mWatching = true;
        _closeApplyPanel();
    }

    function rejectDesktopShare(applyId) {
        if (!mService.desktopShareApplyReject(mRoom, applyId)) {
            showNotice("您已处于离线状态,请检查网络连接");
            return;
        }
        _closeApplyPanel();
        mShareState = 0;
    }

    function _closeApplyPanel() {
        desktopShareApply.visible = false;
        if (!desktopSharing.mShown)
            rightBar.width = rightBarWidth;
    }

    function _onInviteTimeout() {
        closeDesktopShare("");
        _notify("无人应答，远程演示结束");
    }

    function _onShareStarted(roomId) {
        if (!desktopSharing.mShown)
            return;
        mShareState = 2;
        desktopSharing.startDesktopShare(roomId);
    }

    function _onShareClosed(roomId) {
        if (desktopSharing.mShown && roomId === desktopSharing.mRoomId)
            _onShareFinished(mPeerId, "R004");
    }

    function _onShareFinished(peerId, code) {
        if (peerId !== mPeerId)
            return;
        // The inviter gave up: its invitation card goes.
        if (code === "R005" && desktopShareApply.visible && !desktopSharing.mShown) {
            _closeApplyPanel();
            return;
        }
        if (!desktopSharing.mShown)
            return;
        var text = code === "R004" ? "远程演示已中断" : (code === "R005" ? "对方结束了远程演示" : "");
        if (text.length === 0)
            return;
        text += "，时长" + desktopSharing.getShareTime();
        mService.descktopShareFinished(mRoom, mShareState);
        _closeSharePanel();
        _notify(text, mRoom ? mRoom.peer : null);
    }

    function _onShareAborted(roomId) {
        _closeSharePanel();
        if (roomId === mRoomId)
            showNotice("远程演示已中止");
    }

    function _groupShareEvent(roomId) {
        return mShareState === 1 && desktopSharing.mShown && roomId === mRoomId && !_personRoom;
    }

    function showPeerMenu(peer) {
        sharePeerMenu.mPeerInfo = peer;
        if (peer)
            sharePeerMenu.popup();
    }

    function openChatWith(peer) {
        if (peer)
            APP.addChatRoom(peer.id, peer.peerType);
    }

    function closeDesktopShare(shareTime) {
        if (mService && mRoom && mShareState !== 0)
            mService.desktopShareClose(mRoom, mShareState, shareTime);
        _closeSharePanel();
    }

    function _closeSharePanel() {
        _stopAskSound();
        inviteTimer.stop();
        mShareState = 0;
        desktopSharing.doClose();
        if (!desktopShareApply.visible)
            rightBar.width = rightBarWidth;
    }

    // ---- connections ----------------------------------------------------------

    Connections {
        target: frmChatRoom.mRoom
        ignoreUnknownSignals: true
        function onIdChanged() { frmChatRoom.mRoomId = frmChatRoom.mRoom ? frmChatRoom.mRoom.id : ""; }
        function onGetTxLocalMsgSuccess(roomId, size) { frmChatRoom._onLocalMessages(roomId, size); }
        function onGetTxMoreMsgSuccess(roomId, size, total) {
            frmChatRoom._onMoreMessages(roomId, size, total);
        }
        function onIsActiveChatPageChanged(arg) { frmChatRoom._onActiveChanged(arg); }
    }

    Connections {
        target: frmChatRoom.mService
        ignoreUnknownSignals: true
        function onNewMessage(info) { frmChatRoom._onNewMessage(info); }
        function onSendMessageError(code, error, data, roomId, msgId) {
            frmChatRoom._onSendMessageError(code, error, data, roomId, msgId);
        }
    }

    Connections {
        target: frmChatRoom.mService
        ignoreUnknownSignals: true
        function onDesktopShareSendSuccess(roomId) { frmChatRoom._onShareStarted(roomId); }
        function onDesktopShareReceiveSuccess(roomId) { frmChatRoom._onShareStarted(roomId); }
        function onDesktopShareSendClose(roomId) { frmChatRoom._onShareClosed(roomId); }
        function onDesktopShareReceiveClose(roomId) { frmChatRoom._onShareClosed(roomId); }
        function onDesktopShareFinish(peerId, code) { frmChatRoom._onShareFinished(peerId, code); }
        function onGetTxRoomIdByApplyIdError() { frmChatRoom._closeSharePanel(); }
        function onDesktopShareAppyFinished() { frmChatRoom._stopAskSound(); }
        function onAbortDesktopSharing(roomId) { frmChatRoom._onShareAborted(roomId); }
        function onDesktopShareMemberCountChanged(roomId, count) {
            if (frmChatRoom._groupShareEvent(roomId))
                frmChatRoom.desktopSharing.memberCountChange(count);
        }
        function onDesktopShareMemberAccepted(roomId, id) {
            if (frmChatRoom._groupShareEvent(roomId))
                frmChatRoom.desktopSharing.memberAccept(id);
        }
        function onDesktopShareMemberEnterRoom(roomId, id) {
            if (frmChatRoom._groupShareEvent(roomId))
                frmChatRoom.desktopSharing.memberEnterRoom(id);
        }
    }

    Timer {
        id: inviteTimer
        interval: frmChatRoom.inviteInterval
        repeat: false
        onTriggered: frmChatRoom._onInviteTimeout()
    }

    VPeerInfoMenu {
        id: sharePeerMenu
        mService: frmChatRoom.mService
        mUser: frmChatRoom.mUser
        mPeerType: frmChatRoom.mPeerType
        mPeerCatalog: frmChatRoom.mRoom && !frmChatRoom._personRoom ? frmChatRoom.mRoom.peer : null
    }

    Timer {
        id: timer
        interval: frmChatRoom.scrollInterval
        repeat: false
        onTriggered: frmChatRoom.scrollToEnd()
    }

    Timer {
        id: recordCounter
        property int remaining: frmChatRoom.recordSteps
        interval: frmChatRoom.recordInterval
        repeat: true
        triggeredOnStart: true
        onTriggered: {
            recordFill.width = recordTrack.width * (frmChatRoom.recordSteps - remaining)
                    / Math.max(1, frmChatRoom.recordSteps);
            if (remaining <= 0) {
                frmChatRoom.finishRecording();
                return;
            }
            remaining -= 1;
        }
    }

    Timer {
        id: blinkTimer
        interval: frmChatRoom.blinkInterval
        repeat: true
        onTriggered: recordDot.brightness = recordDot.brightness === 0 ? -0.25 : 0
    }

    VFileOpenDialog {
        id: imageDialog
        title: "请选择图片"
        nameFilters: ["图片文件(*.bmp;*.jpg;*.jpeg;*.png;*.gif)"]
        selectMultiple: true
        onAccepted: frmChatRoom.pickImages(fileUrls)
    }

    VFileOpenDialog {
        id: fileDialog
        title: "请选择文件"
        nameFilters: ["所有文件(*.*)"]
        selectMultiple: true
        onAccepted: frmChatRoom.sendFiles(fileUrls)
    }

    VStyleMenu {
        id: shotMenu
        MenuItem {
            text: "截图时隐藏当前窗口"
            checkable: true
            checked: frmChatRoom.mUser ? frmChatRoom.mUser.shotScreenCloseCurrentWindow : false
            onTriggered: {
                if (frmChatRoom.mUser)
                    frmChatRoom.mUser.shotScreenCloseCurrentWindow = checked;
            }
        }
    }

    VStyleMenu {
        id: inputMenu
        MenuItem {
            text: "复制"
            enabled: inputBox.selectionStart !== inputBox.selectionEnd
            onTriggered: frmChatRoom.copySelection()
        }
        MenuItem {
            text: "粘贴"
            enabled: frmChatRoom._has("hasDataInClipBoard") && frmChatRoom.mService.hasDataInClipBoard()
            onTriggered: frmChatRoom.pasteClipboard()
        }
        MenuItem {
            text: "选择全部"
            visible: false
            onTriggered: inputBox.selectAll()
        }
    }

    // ---- layout --------------------------------------------------------------

    DropArea {
        anchors.fill: parent
        enabled: frmChatRoom.dropEnabled
        onDropped: {
            if (drop.hasUrls)
                frmChatRoom.dropFiles(drop.urls);
        }
    }

    // The header spans the page: the window's title buttons sit on its right
    // end, and the side bars start below it.
    Item {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 50

        VRoundImage {
            id: avatar
            width: 36
            height: 36
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            visible: frmChatRoom.mSinglePage
            source: frmChatRoom.mRoom && frmChatRoom.mRoom.peer
                    ? frmChatRoom.mRoom.peer.faceImageCache : ""
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: frmChatRoom.openPeerInfo()
            }
        }

        Text {
            id: nickName
            anchors.left: avatar.visible ? avatar.right : parent.left
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, 400)
            elide: Text.ElideRight
            textFormat: Text.PlainText
            font.family: VC.FontFamily_simsun
            font.pointSize: 14
            font.underline: nameArea.containsMouse
            text: frmChatRoom.mRoom && frmChatRoom.mRoom.peer ? frmChatRoom.mRoom.peer.name : ""
            MouseArea {
                id: nameArea
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: frmChatRoom.openNameInfo()
            }
        }
    }

    VSeparator {
        id: headerLine
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
    }

    SplitView {
        id: split
        orientation: Qt.Vertical
        anchors.top: headerLine.bottom
        anchors.left: parent.left
        anchors.right: rightBar.left
        anchors.bottom: buttons.top

        Rectangle {
            id: displayRect
            Layout.minimumHeight: 100
            Layout.fillHeight: true
            color: "white"

            Text {
                id: moreLink
                anchors.top: parent.top
                anchors.horizontalCenter: parent.horizontalCenter
                height: visible ? 20 : 0
                visible: false
                text: "查看更多消息"
                color: VC.COLOR_THEME_TITLE
                font.family: VC.FontFamily_simsun
                font.pointSize: VC.FontPointSize_9
                font.underline: moreArea.containsMouse
                MouseArea {
                    id: moreArea
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: frmChatRoom.loadMoreMessages()
                }
            }

            ListView {
                id: listView
                anchors.top: moreLink.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 4
                clip: true
                spacing: 8
                boundsBehavior: Flickable.StopAtBounds
                model: ListModel { id: listModel }
                delegate: VMessageLoader {
                    messageInfo: message_info
                    senderInfo: sender_info
                    mode: model.mode
                    page: frmChatRoom
                    listWidth: ListView.view ? ListView.view.width : 0
                }
            }
        }

        Rectangle {
            id: inputArea
            height: 120
            Layout.minimumHeight: 60
            color: "white"

            Row {
                id: toolbar
                height: 30
                anchors.left: parent.left
                anchors.leftMargin: 6
                spacing: 6

                VChatToolButton {
                    id: faceButton
                    source: "qrc:/resources/images/chatroom/tool_face.svg"
                    tip: "表情"
                    onClicked: frmChatRoom.openFaces()
                }
                VChatToolButton {
                    source: "qrc:/resources/images/chatroom/tool_picture.svg"
                    tip: "图片"
                    onClicked: imageDialog.open()
                }
                VChatToolButton {
                    source: "qrc:/resources/images/chatroom/tool_file.svg"
                    tip: "文件"
                    onClicked: fileDialog.open()
                }
                VChatToolButton {
                    source: "qrc:/resources/images/chatroom/tool_screenshot.svg"
                    tip: "截屏"
                    onClicked: frmChatRoom.takeScreenShot()
                }
                VChatToolButton {
                    width: 12
                    source: "qrc:/resources/images/chatroom/tool_arrow.svg"
                    tip: "截屏选项"
                    onClicked: shotMenu.popup()
                }
                VChatToolButton {
                    source: "qrc:/resources/images/chatroom/tool_voice.svg"
                    tip: "语音"
                    onClicked: frmChatRoom.startRecording()
                }
                VChatToolButton {
                    id: historyButton
                    objectName: "historyButton"
                    source: "qrc:/resources/images/chatroom/tool_history.svg"
                    tip: "消息记录"
                    visible: HistoryRules.hasHistoryTab(frmChatRoom.mPeerType)
                    onClicked: frmChatRoom.showHistory()
                }
                VChatToolButton {
                    id: rectMstsc
                    source: "qrc:/resources/images/chatroom/tool_remote.svg"
                    tip: "远程"
                    visible: false
                    onClicked: frmChatRoom.remoteClicked()
                }
            }

            Rectangle {
                id: recordBar
                anchors.top: toolbar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                height: frmChatRoom.mSoundRecordHeight
                visible: height > 0
                color: "#f4f4f4"

                VRecordDot {
                    id: recordDot
                    anchors.left: parent.left
                    anchors.leftMargin: 6
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    id: recordText
                    anchors.left: recordDot.right
                    anchors.leftMargin: 6
                    anchors.verticalCenter: parent.verticalCenter
                    text: "正在录音..."
                    font.family: VC.FontFamily_simsun
                    font.pointSize: VC.FontPointSize_9
                }
                Rectangle {
                    id: recordTrack
                    anchors.left: recordText.right
                    anchors.leftMargin: 8
                    anchors.right: recordSend.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    height: 6
                    radius: 3
                    color: "#ddd"
                    Rectangle {
                        id: recordFill
                        height: parent.height
                        radius: 3
                        width: 0
                        color: VC.COLOR_THEME_TITLE
                    }
                }
                VButton {
                    id: recordSend
                    anchors.right: recordCancel.left
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    width: 50
                    height: 20
                    text: "发送"
                    onClicked: frmChatRoom.finishRecording()
                }
                VButton {
                    id: recordCancel
                    anchors.right: parent.right
                    anchors.rightMargin: 6
                    anchors.verticalCenter: parent.verticalCenter
                    width: 50
                    height: 20
                    text: "取消"
                    onClicked: frmChatRoom.cancelRecording()
                }
            }

            VChatInput {
                id: inputBox
                anchors.top: recordBar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                onSendPressed: frmChatRoom.sendInput()
                onCopyPressed: frmChatRoom.copySelection()
                onPastePressed: frmChatRoom.pasteClipboard()
                onMenuRequested: inputMenu.popup()
            }
        }
    }

    Row {
        id: buttons
        anchors.right: rightBar.left
        anchors.rightMargin: 10
        anchors.bottom: parent.bottom
        height: 36
        spacing: 10
        VButton {
            width: 70
            height: 25
            anchors.verticalCenter: parent.verticalCenter
            text: "关闭"
            onClicked: frmChatRoom.closeSelf()
        }
        VButton {
            width: 70
            height: 25
            anchors.verticalCenter: parent.verticalCenter
            text: "发送"
            onClicked: frmChatRoom.sendInput()
        }
    }

    Rectangle {
        id: rightBar
        anchors.top: headerLine.bottom
        anchors.bottom: parent.bottom
        anchors.right: fileProcess.left
        width: 0
        clip: true
        color: VC.COLOR_THEME_CONTENT

        FrmDesktopShareApply {
            id: desktopShareApply
            anchors.top: parent.top
            anchors.horizontalCenter: parent.horizontalCenter
            visible: false
            z: 2
            onAccept: frmChatRoom.acceptDesktopShare(applyId)
            onReject: frmChatRoom.rejectDesktopShare(applyId)
        }
        FrmDesktopSharing {
            id: desktopSharing
            anchors.top: parent.top
            anchors.horizontalCenter: parent.horizontalCenter
            page: frmChatRoom
            service: frmChatRoom.mService
            user: frmChatRoom.mUser
            z: 2
            onCloseShare: frmChatRoom.closeDesktopShare(shareTime)
            onInviteRequested: frmChatRoom.openMemberSelector(function (members) {
                frmChatRoom.desktopSharing.inviteMembers(members);
            })
        }
    }

    Rectangle {
        id: fileProcess
        anchors.top: headerLine.bottom
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        width: 0
        clip: true
        color: VC.COLOR_THEME_CONTENT
    }
}
