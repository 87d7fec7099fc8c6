import QtQuick 2.15
import QtTest 1.15
import VPeerInfo 1.0
import "qrc:/qml/MainApp.js" as APP
import "qrc:/qml/mainpanel/content/chatroom/messagelist" as List
import "qrc:/qml/mainpanel/content/chatroom/messagelist/VMessageRules.js" as Rules
import "qrc:/qml/rs/Q.Project.js" as QProject
import "qrc:/qml/rs/VConstant.js" as VC

// The message delegates: which one draws a message, the time label, link
// targets, the file card's actions and the voice bubble.
TestCase {
    name: "MessageDelegates"
    when: windowShown

    property var warnings: []
    property var calls: []
    property var opened: []

    QtObject {
        id: mainApp
        signal playSoundStoped()
        function showWarning(title, text) {
            warnings.push(title + "/" + text);
        }
        function stopPlaySound() {
            calls.push("app.stopPlaySound");
            playSoundStoped();
        }
        function addProjectInfo(project, tab) {
            calls.push("project:" + project.id + ":" + tab);
            return filePage;
        }
        function addCompanyInfo(company, tab) {
            calls.push("company:" + company.id + ":" + tab);
            return filePage;
        }
        function showMemoDefail(project, id, browse, alternate) {
            calls.push("memo:" + id + ":" + browse);
        }
        function showLiveDefail(project, id, browse, alternate) {
            calls.push("live:" + id + ":" + browse);
        }
    }
    QtObject {
        id: filePage
        function relocateFolder(folder, isFileLocation) {
            calls.push("relocate:" + folder.id + ":" + isFileLocation);
        }
    }
    // A project and a company the reminders point into; the reminded folder.
    QtObject {
        id: remindProject
        property string id: "p-1"
        property int attention: 1
        property string managerUserId: "u-1"
        property int memberType: 2
        property bool groups: true
        function groupLoaded() { return groups; }
    }
    QtObject {
        id: remindCompany
        property string id: "c-1"
    }
    QtObject {
        id: remindFolder
        property string id: "fo-1"
    }
    QtObject {
        id: fakeService
        property var files: ({})
        property bool openable: true
        property bool prepareAnswer: true
        signal recvFileSuccess(string roomId, string messageId)
        function isGroupPeer(type) {
            return type === 4;
        }
        function isFileExists(path) {
            return files[path] === true;
        }
        function getFileSize(path) {
            return 2048;
        }
        function getDirPath(path) {
            return path.substr(0, path.lastIndexOf("/"));
        }
        function isReceivedFileOpenable(path) {
            return openable;
        }
        function prepareAcceptFile(message) {
            calls.push("prepare");
            return prepareAnswer;
        }
        function acceptFile(message, saveAsPath) {
            calls.push("accept:" + (saveAsPath === undefined ? "" : saveAsPath));
        }
        function playSound(path) {
            calls.push("play:" + path);
        }
        function stopPlaySound() {
            calls.push("stop");
        }
        function getPeerInfo(id) {
            return null;
        }
        property int reloads: 0
        function reloadImageMessage(message) {
            reloads += 1;
        }
        property var projects: ({})
        property var companies: ({})
        property bool groupsAsked: true
        signal projectGroupLoaded(string projectId)
        function getProjectInfo(id, create) {
            return projects[id] || null;
        }
        function getCompanyInfo(id, create) {
            return companies[id] || null;
        }
        function getProjectGroupList(project) {
            calls.push("groups:" + project.id);
            return groupsAsked;
        }
        property string clipboard: ""
        function saveTextToClipBoard(text) {
            clipboard = text;
        }
        function saveDownloadedSharedMsgInfo(message, localPath) {
            calls.push("save:" + message.messageId + ":" + localPath);
        }
    }
    // The reminded cloud file and the cloud operations the card calls.
    QtObject {
        id: cloudFile
        property string id: "f-1"
        property var parent: remindFolder
        property string localPath: "/cloud/cache/a.pdf"
        signal getLocalPathSuccess(string localPath, string fileId)
        signal getLocalPathError(int code, string error, string fileId)
        signal downloadFinished(string absPath, bool needOpen)
        signal downloadError(int code, string error)
        signal openFile()
        function getLocalPath() {
            return localPath;
        }
    }
    QtObject {
        id: fakeCloud
        property var treeFile: null
        property var treeFolder: null
        property var storages: ({})
        signal getFolderLocationSuccess(string folderId)
        signal getFolderLocationError(string folderId)
        signal getFileLocationSuccess(string fileId)
        signal getFileLocationError(string fileId)
        signal getFolderShareModeSuccess(int shareMode, string id)
        signal getFolderShareModeError()
        signal getAllLeaderByFolderIdSuccess(var json, string companyId, string folderId, string fileId)
        signal getAllLeaderByFolderIdError(int code, string error, string data, string folderId, string fileId)
        function getCloudFile(id) {
            return treeFile;
        }
        function getCloudFolder(id) {
            return treeFolder;
        }
        function getCompantyCloudStorage(companyId) {
            return storages[companyId] || null;
        }
        function getFolderLocation(storageId, folderId, companyId) {
            calls.push("locateFolder:" + [storageId, folderId, companyId].join(","));
        }
        function getFileLocation(storageId, fileId, companyId) {
            calls.push("locateFile:" + [storageId, fileId, companyId].join(","));
        }
        function getFolderShareMode(folder, id) {
            calls.push("shareMode:" + id);
        }
        function getAllLeaderByFolderId(folder, fileId) {
            calls.push("leaders:" + folder.id + ":" + fileId);
        }
        function newCloudFile4Download(fileId, storageId, name, size, rootType, hash, peerType, peerId,
                                       ownerId, creatorId, isCompany) {
            calls.push("new:" + [fileId, storageId, name, peerType, peerId, ownerId, creatorId, isCompany].join(","));
            return cloudFile;
        }
        function downloadFile(file, needOpen) {
            calls.push("download:" + file.id + ":" + needOpen);
        }
    }
    QtObject {
        id: onlineUser
        property bool isOnline: true
        property string id: "u-1"
    }
    QtObject {
        id: fakePage
        property int mPeerType: 1
        property string mPeerId: "p-1"
        property var mRoom: null
        property var mFailedMessageIds: ({})
        property bool mSoundPlaying: false
        function recvFile(message) {
            calls.push("page.recvFile");
        }
        function transferFile(users, localPath) {
            calls.push("page.transferFile:" + JSON.stringify(users) + ":" + localPath);
        }
        function beginDownloadFile(message, file) {
            calls.push("page.beginDownload:" + file.id);
        }
        function sendWebShareMessage(shareData, users) {
            calls.push("page.sendWebShare:" + shareData.Code + ":" + shareData.Data.Image + ":"
                       + JSON.stringify(users));
        }
    }

    VFriendInfo {
        id: sender
        nick: "张工"
    }
    Component {
        id: messageComponent
        VChatMessageInfo {}
    }
    Component {
        id: loaderComponent
        List.VMessageLoader {
            page: fakePage
            listWidth: 500
        }
    }
    Component {
        id: commonComponent
        List.VMessageCommon {
            page: fakePage
            service: fakeService
            user: onlineUser
        }
    }
    Component {
        id: fileComponent
        List.VMessageFile {
            page: fakePage
            service: fakeService
            user: onlineUser
        }
    }
    Component {
        id: soundComponent
        List.VMessageSound {
            page: fakePage
            service: fakeService
            user: onlineUser
            application: mainApp
        }
    }

    Component {
        id: customComponent
        List.VMessageCustom {
            page: fakePage
            service: fakeService
            user: onlineUser
            cloud: fakeCloud
        }
    }

    function message(properties) {
        return createTemporaryObject(messageComponent, this, properties);
    }

    function init() {
        warnings = [];
        calls = [];
        opened = [];
        fakeService.files = {};
        fakeService.openable = true;
        fakeService.prepareAnswer = true;
        onlineUser.isOnline = true;
        fakePage.mSoundPlaying = false;
        fakePage.mFailedMessageIds = {};
        fakeService.clipboard = "";
        fakeCloud.treeFile = null;
        fakeCloud.treeFolder = null;
        fakeCloud.storages = {};
        fakeService.projects = {};
        fakeService.companies = {};
        fakeService.groupsAsked = true;
        remindProject.attention = 1;
        remindProject.managerUserId = "u-1";
        remindProject.memberType = 2;
        remindProject.groups = true;
        onlineUser.id = "u-1";
        APP.mMainApp = mainApp;
    }
    function cleanup() {
        APP.mMainApp = null;
    }

    function test_delegateOfType_data() {
        return [
            { tag: "text", type: 1, file: "VMessageCommon.qml" },
            { tag: "sound", type: 2, file: "VMessageSound.qml" },
            { tag: "image", type: 3, file: "VMessageCommon.qml" },
            { tag: "face", type: 4, file: "VMessageCommon.qml" },
            { tag: "file", type: 5, file: "VMessageFile.qml" },
            { tag: "notice without data", type: 7, file: "VMessageApply.qml" },
            { tag: "custom", type: 8, file: "VMessageCustom.qml" }
        ];
    }
    function test_delegateOfType(data) {
        var info = message({ "messageType": data.type, "message": data.type === 8 ? "{}" : "x" });
        var loader = createTemporaryObject(loaderComponent, this, { "messageInfo": info });
        tryCompare(loader, "status", Loader.Ready);
        verify(String(loader.source).endsWith("/" + data.file), String(loader.source));
        verify(loader.item.messageInfo === info);
        verify(loader.item.page === fakePage);
    }

    function test_timeLabel_data() {
        var now = new Date(2026, 4, 20, 15, 30, 0);
        return [
            { tag: "today", now: now, sent: new Date(2026, 4, 20, 9, 5, 0), text: "09:05" },
            { tag: "yesterday", now: now, sent: new Date(2026, 4, 19, 23, 59, 0),
              text: "2026-05-19 23:59" },
            { tag: "midnight", now: now, sent: new Date(2026, 4, 20, 0, 0, 0),
              text: "2026-05-20 00:00" }
        ];
    }
    function test_timeLabel(data) {
        compare(Rules.timeText(data.sent, data.now.getTime()), data.text);
        var info = message({ "messageType": 1, "message": "hi", "sendTime": data.sent });
        var item = createTemporaryObject(commonComponent, this, {
            "messageInfo": info, "clock": function () { return data.now.getTime(); }
        });
        compare(item.timeLabel.text, data.text);
    }

    // The sender's name shows for others in group rooms only.
    function test_nameLabel_data() {
        return [
            { tag: "group, other", peerType: 4, mode: "left", shown: true },
            { tag: "group, own", peerType: 4, mode: "right", shown: false },
            { tag: "friend, other", peerType: 1, mode: "left", shown: false }
        ];
    }
    function test_nameLabel(data) {
        fakePage.mPeerType = data.peerType;
        var info = message({ "messageType": 1, "message": "hi" });
        var item = createTemporaryObject(commonComponent, this, {
            "messageInfo": info, "mode": data.mode, "senderInfo": sender
        });
        compare(item.showName, data.shown);
        compare(item.nameLabel.text, "张工");
        fakePage.mPeerType = 1;
    }

    function test_linkTarget_data() {
        return [
            { tag: "http", link: "http://a.example/x?y=1", target: "http://a.example/x?y=1" },
            { tag: "https upper", link: "HTTPS://a.example", target: "HTTPS://a.example" },
            { tag: "no scheme", link: "www.example.com", target: "http://www.example.com" },
            { tag: "host and port", link: "www.example.com:8080/a", target: "http://www.example.com:8080/a" },
            { tag: "javascript", link: "javascript:alert(1)", target: "" },
            { tag: "file", link: "file:///etc/passwd", target: "" },
            { tag: "custom scheme", link: "tolvane-x:open", target: "" },
            { tag: "protocol-relative", link: "//evil.example", target: "" },
            { tag: "empty", link: "", target: "" }
        ];
    }
    function test_linkTarget(data) {
        compare(Rules.linkTarget(data.link), data.target);
        var info = message({ "messageType": 1, "message": "see" });
        var item = createTemporaryObject(commonComponent, this, {
            "messageInfo": info, "openExternally": function (url) { opened.push(url); }
        });
        item.openLink(data.link);
        compare(opened, data.target === "" ? [] : [data.target]);
    }

    // Text links are tagged and drawn from the escaped display text.
    function test_textShowsLinks() {
        var info = message({ "messageType": 1, "message": "go www.example.com &lt;b&gt;" });
        var item = createTemporaryObject(commonComponent, this, { "messageInfo": info });
        verify(item.textView.text.indexOf("href=\"http://www.example.com\"") >= 0, item.textView.text);
        verify(item.textView.getText(0, item.textView.length).indexOf("<b>") >= 0);
    }

    // Long lines wrap inside the list: the bubble keeps clear of the avatar and
    // of both edges, with room for the send-failed mark beside the user's own.
    function test_bubbleInsideList_data() {
        return [
            { tag: "others, 500", mode: "left", width: 500 },
            { tag: "own, 500", mode: "right", width: 500 },
            { tag: "others, 300", mode: "left", width: 300 },
            { tag: "own, 300", mode: "right", width: 300 }
        ];
    }
    function test_bubbleInsideList(data) {
        var info = message({ "messageType": 1, "messageId": "m-long",
                             "message": "Line0 Wxyz abcdefghij klmnopqrst ".repeat(20) });
        if (data.mode !== "left")
            fakePage.mFailedMessageIds = { "m-long": true };
        var item = createTemporaryObject(commonComponent, this,
                                         { "messageInfo": info, "mode": data.mode, "listWidth": data.width });
        var textView = item.textView;
        var bubble = textView.parent.mapToItem(item, 0, 0, textView.parent.width, textView.parent.height);
        var text = textView.mapToItem(item, 0, 0, textView.width, textView.height);
        var avatar = item.avatar;
        verify(text.height > 3 * textView.font.pixelSize, "wrapped");
        verify(text.x >= bubble.x && text.x + text.width <= bubble.x + bubble.width);
        verify(bubble.x >= 0, "left edge " + bubble.x);
        verify(bubble.x + bubble.width <= data.width, "right edge " + (bubble.x + bubble.width));
        if (data.mode === "left") {
            verify(bubble.x >= avatar.x + avatar.width);
        } else {
            verify(bubble.x + bubble.width <= avatar.x);
            verify(item.sendFailed);
            verify(item.failMark.mapToItem(item, 0, 0).x >= 0);
        }
    }

    // A long text is laid out up to the send limit with the mark after it; a
    // copy without a selection takes the whole text, a picked part stays a part.
    function test_longTextCutCopiedWhole() {
        var whole = "word ".repeat(200000) + "end";
        var info = message({ "messageType": 1, "message": whole.replace(/ /g, "&nbsp;") });
        var item = createTemporaryObject(commonComponent, this, { "messageInfo": info });
        compare(item.textView.length, VC.MAX_LENGTH_SENDTEXT + 1);
        compare(item.textView.getText(item.textView.length - 1, item.textView.length), "\u2026");
        item.copyText();
        compare(fakeService.clipboard.length, whole.length);
        compare(fakeService.clipboard === whole, true);
        fakeService.clipboard = "";
        item.textView.select(0, 4);
        item.copyText();
        compare(fakeService.clipboard, "");
    }

    // Before the file arrives: accept and save as; afterwards open, folder, forward.
    function test_fileActions() {
        var info = message({ "messageType": 5, "origMessage": "plan.pdf", "message": "" });
        var item = createTemporaryObject(fileComponent, this, { "messageInfo": info, "mode": "left" });
        compare(item.actions, ["接受", "另存为"]);
        compare(item.statusText, "");
        verify(item.trigger("接受"));
        compare(calls, ["prepare", "page.recvFile", "accept:"]);

        fakeService.files = { "/cache/file/u1/plan.pdf": true };
        info.message = "/cache/file/u1/plan.pdf";
        compare(item.actions, ["打开", "打开文件夹", "转发"]);
        compare(item.statusText, "接受文件成功");
        item.openExternally = function (url) { opened.push(url); return true; };
        verify(item.trigger("打开"));
        verify(item.trigger("打开文件夹"));
        compare(opened, ["file:///cache/file/u1/plan.pdf", "file:///cache/file/u1"]);
    }

    function test_fileAcceptRefused_data() {
        return [
            { tag: "offline", online: false, prepare: true, calls: [],
              warnings: ["操作失败/您已处于离线状态,请检查网络连接"] },
            { tag: "prepare refuses", online: true, prepare: false, calls: ["prepare"], warnings: [] }
        ];
    }
    function test_fileAcceptRefused(data) {
        onlineUser.isOnline = data.online;
        fakeService.prepareAnswer = data.prepare;
        var info = message({ "messageType": 5, "origMessage": "a.txt" });
        var item = createTemporaryObject(fileComponent, this, { "messageInfo": info });
        verify(!item.accept("/save/a.txt"));
        compare(calls, data.calls);
        compare(warnings, data.warnings);
    }

    // A received file outside the places the client stores into is not opened.
    function test_fileOutsideCacheNotOpened() {
        fakeService.files = { "/etc/passwd": true };
        fakeService.openable = false;
        var info = message({ "messageType": 5, "origMessage": "passwd", "message": "/etc/passwd" });
        var item = createTemporaryObject(fileComponent, this, { "messageInfo": info, "mode": "left" });
        item.openExternally = function (url) { opened.push(url); return true; };
        verify(!item.openFile());
        verify(!item.openFolder());
        compare(opened, []);
        compare(warnings.length, 1);
        // The user's own sent file opens.
        item.mode = "right";
        verify(item.openFile());
        compare(opened, ["file:///etc/passwd"]);
    }

    function test_fileMissing() {
        var info = message({ "messageType": 5, "origMessage": "gone.txt", "message": "/x/gone.txt" });
        var item = createTemporaryObject(fileComponent, this, { "messageInfo": info, "mode": "right" });
        verify(!item.openFile());
        compare(item.forward(), null);
        compare(warnings, ["打开文件失败/本地文件不存在或已被删除", "转发失败/本地文件不存在或已被删除"]);
    }

    // "转发" opens the forward window, whose confirmation reaches the page.
    function test_forwardOpensWindow_data() {
        var card = JSON.stringify({ "Code": 5, "Data": { "Title": "Northbridge", "Image": "http://h/logo.png" } });
        return [
            { tag: "file", type: 5, text: "/cache/file/u1/plan.pdf", origin: "plan.pdf",
              component: fileComponent, properties: { "mIsTransFile": true, "mLocalPath": "/cache/file/u1/plan.pdf" },
              call: "page.transferFile:{}:/cache/file/u1/plan.pdf" },
            { tag: "company card", type: 8, text: card, origin: "", component: customComponent,
              properties: { "mIsTransFile": false, "mOrigMessageImage": "http://h/logo.png" },
              call: "page.sendWebShare:5:http://h/logo.png:{}" }
        ];
    }
    function test_forwardOpensWindow(data) {
        fakeService.files = { "/cache/file/u1/plan.pdf": true };
        var info = message({ "messageType": data.type, "origMessage": data.origin, "message": data.text });
        var item = createTemporaryObject(data.component, this, { "messageInfo": info, "mode": "left" });
        verify(item.actions.indexOf("转发") >= 0, JSON.stringify(item.actions));
        var window = item.trigger("转发");
        verify(window, "no forward window");
        verify(window.visible);
        compare(window.windowTitle, "转发");
        for (var key in data.properties)
            compare(window[key], data.properties[key], key);
        // The card shows the parsed message, not its text.
        if (data.type === 8)
            compare(window.card.title.text, "Northbridge");
        var gone = false;
        window.Component.destruction.connect(function () { gone = true; });
        window.confirm();
        compare(calls, [data.call]);
        tryVerify(function () { return gone; });
    }

    // A reading reminder of a file: the local folder first (project files), then
    // the download; its end keeps the path in the message and opens the file.
    function test_remindDownload_data() {
        var project = { "FileType": 2, "FileId": "f-1", "FileName": "a.pdf", "StorageId": "s-1", "ProjectId": "p-1" };
        var company = { "FileType": 2, "FileId": "f-1", "FileName": "a.pdf", "StorageId": "s-2", "ProjectId": "",
                        "CompanyId": "c-1" };
        var started = ["page.beginDownload:f-1", "download:f-1:true"];
        var saved = ["save:m-6:/cloud/cache/a.pdf"];
        return [
            { tag: "project file", module: project, path: "ok", end: "finished",
              calls: ["new:f-1,s-1,a.pdf,1,p-1,p-1,u-2,false"].concat(started, saved),
              opened: ["file:///cloud/cache/a.pdf"], warnings: [] },
            { tag: "company file", module: company, path: "", end: "finished",
              calls: ["new:f-1,s-2,a.pdf,1,p-1,c-1,u-2,true"].concat(started, saved),
              opened: ["file:///cloud/cache/a.pdf"], warnings: [] },
            { tag: "file gone", module: project, path: 1009, end: "",
              calls: ["new:f-1,s-1,a.pdf,1,p-1,p-1,u-2,false"], opened: [],
              warnings: ["下载出错/此文件已不存在或被删除"] },
            { tag: "download fails", module: project, path: "ok", end: "error",
              calls: ["new:f-1,s-1,a.pdf,1,p-1,p-1,u-2,false"].concat(started), opened: [],
              warnings: ["下载文件失败/boom"] },
            { tag: "cached tree file", module: project, tree: true, path: "", end: "open",
              calls: started, opened: ["file:///cloud/cache/a.pdf"], warnings: [] }
        ];
    }
    function test_remindDownload(data) {
        fakePage.mPeerId = "p-1";
        if (data.tree)
            fakeCloud.treeFile = cloudFile;
        var text = JSON.stringify({ "Code": 6, "Data": { "Title": "a.pdf", "ModuleInfo": JSON.stringify(data.module) } });
        var info = message({ "messageType": 8, "messageId": "m-6", "senderId": "u-2", "message": text });
        var item = createTemporaryObject(customComponent, this, { "messageInfo": info, "mode": "left" });
        item.openExternally = function (url) { opened.push(url); return true; };
        verify(item.trigger("打开"));
        if (data.path === "ok")
            cloudFile.getLocalPathSuccess("/cloud/cache/a.pdf", "f-1");
        else if (data.path !== "")
            cloudFile.getLocalPathError(data.path, "gone", "f-1");
        if (data.end === "finished")
            cloudFile.downloadFinished("/cloud/cache/a.pdf", true);
        else if (data.end === "error")
            cloudFile.downloadError(2067, "boom");
        else if (data.end === "open")
            cloudFile.openFile();
        // Later signals of the file belong to other downloads.
        cloudFile.downloadFinished("/elsewhere/a.pdf", true);
        cloudFile.getLocalPathSuccess("/elsewhere/a.pdf", "f-1");
        compare(calls, data.calls);
        compare(opened, data.opened);
        compare(warnings, data.warnings);
    }

    // The folder of a reading reminder opens in its project's or company's
    // file tab; the checks before it, in order.
    function test_remindFolder_data() {
        var projectFolder = { "FileType": 1, "FileId": "fo-1", "StorageId": "s-1", "ProjectId": "p-1" };
        var projectFile = { "FileType": 2, "FileId": "f-1", "FileName": "a.pdf", "StorageId": "s-1", "ProjectId": "p-1" };
        var companyFolder = { "FileType": 1, "FileId": "fo-1", "StorageId": "s-2", "ProjectId": "", "CompanyId": "c-1" };
        var shown = ["project:p-1:4", "relocate:fo-1:false"];
        return [
            { tag: "folder, manager", module: projectFolder, action: "打开", tree: true, calls: shown, warnings: [] },
            { tag: "file's folder, shared", module: projectFile, action: "打开文件从属目录", tree: true, manager: "u-9",
              answer: { "mode": 1 }, calls: ["shareMode:fo-1", "project:p-1:4", "relocate:fo-1:true"], warnings: [] },
            { tag: "file's folder, not shared", module: projectFile, action: "打开文件从属目录", tree: true, manager: "u-9",
              answer: { "mode": 0 }, calls: ["shareMode:fo-1"], warnings: ["提示/目标文件无权限打开"] },
            { tag: "share mode unknown", module: projectFolder, action: "打开", tree: true, manager: "u-9",
              answer: { "error": true }, calls: ["shareMode:fo-1"], warnings: ["提示/获取目录共享权限出错"] },
            { tag: "hidden project", module: projectFolder, action: "打开", tree: true, attention: 0, calls: [],
              warnings: ["缺少项目信息/当前项目已隐藏"] },
            { tag: "unknown project", module: projectFile, action: "打开文件从属目录", tree: true, noProject: true,
              calls: [], warnings: ["缺少项目信息/无法找到文件所属的项目"] },
            { tag: "folder located by the server", module: projectFolder, action: "打开", tree: false,
              answer: { "located": true }, calls: ["locateFolder:s-1,fo-1,"].concat(shown), warnings: [] },
            { tag: "folder gone", module: projectFolder, action: "打开", tree: false, answer: { "located": false },
              calls: ["locateFolder:s-1,fo-1,"], warnings: ["打开目录出错/目标目录不存在"] },
            { tag: "company folder, leader", module: companyFolder, action: "打开", tree: true, storage: true,
              answer: { "leaders": "u-3,u-1" }, calls: ["leaders:fo-1:", "company:c-1:4", "relocate:fo-1:false"],
              warnings: [] },
            { tag: "company folder, no storage", module: companyFolder, action: "打开", tree: true, calls: [],
              warnings: ["缺少公司云信息/请刷新公司文件后再试"] },
            { tag: "company folder not found", module: companyFolder, action: "打开", tree: false, storage: true,
              answer: { "located": false }, calls: ["locateFolder:s-2,fo-1,c-1"], warnings: ["提示/公司目录获取失败"] },
            { tag: "offline", module: projectFolder, action: "打开", tree: true, offline: true, calls: [],
              warnings: ["连接服务器失败/您正处于离线状态,无法打开目录"] }
        ];
    }
    function test_remindFolder(data) {
        if (!data.noProject)
            fakeService.projects = { "p-1": remindProject };
        fakeService.companies = { "c-1": remindCompany };
        if (data.storage)
            fakeCloud.storages = { "c-1": {} };
        if (data.attention !== undefined)
            remindProject.attention = data.attention;
        if (data.manager)
            remindProject.managerUserId = data.manager;
        onlineUser.isOnline = !data.offline;
        var folder = data.module.FileType === 1;
        if (data.tree) {
            fakeCloud.treeFolder = remindFolder;
            fakeCloud.treeFile = cloudFile;
        }
        var text = JSON.stringify({ "Code": 6, "Data": { "Title": "t", "ModuleInfo": JSON.stringify(data.module) } });
        var item = createTemporaryObject(customComponent, this, {
            "messageInfo": message({ "messageType": 8, "message": text }), "mode": "left"
        });
        compare(item.actions, folder ? ["打开"] : ["打开文件从属目录", "打开"]);
        item.trigger(data.action);
        var answer = data.answer || {};
        if (answer.located !== undefined) {
            if (answer.located) {
                fakeCloud.treeFolder = remindFolder;
                fakeCloud.getFolderLocationSuccess("other");
                fakeCloud.getFolderLocationSuccess("fo-1");
            } else {
                fakeCloud.getFolderLocationError("fo-1");
            }
        }
        if (answer.leaders !== undefined)
            fakeCloud.getAllLeaderByFolderIdSuccess({ "Data": answer.leaders }, "c-1", "fo-1", "");
        if (answer.mode !== undefined)
            fakeCloud.getFolderShareModeSuccess(answer.mode, "fo-1");
        if (answer.error)
            fakeCloud.getFolderShareModeError();
        compare(calls, data.calls);
        compare(warnings, data.warnings);
        // Later answers belong to other look-ups.
        fakeCloud.getFolderShareModeSuccess(1, "fo-1");
        fakeCloud.getFolderLocationSuccess("fo-1");
        compare(calls, data.calls);
    }

    // A project file waits for the project's groups before it downloads.
    function test_remindWaitsForGroups() {
        fakeService.projects = { "p-1": remindProject };
        remindProject.groups = false;
        var module = { "FileType": 2, "FileId": "f-1", "FileName": "a.pdf", "StorageId": "s-1", "ProjectId": "p-1" };
        var text = JSON.stringify({ "Code": 6, "Data": { "Title": "a.pdf", "ModuleInfo": JSON.stringify(module) } });
        var item = createTemporaryObject(customComponent, this, {
            "messageInfo": message({ "messageType": 8, "messageId": "m-6", "senderId": "u-2", "message": text })
        });
        verify(item.trigger("打开"));
        compare(calls, ["groups:p-1"]);
        fakeService.projectGroupLoaded("p-2");
        compare(calls, ["groups:p-1"]);
        fakeService.projectGroupLoaded("p-1");
        compare(calls, ["groups:p-1", "new:f-1,s-1,a.pdf,1,p-1,p-1,u-2,false"]);
    }

    // A guest member reads a reminded record only.
    function test_recordForGuest_data() {
        return [
            { tag: "member, memo", memberType: 2, source: 1, call: "memo:r-1:false" },
            { tag: "guest, memo", memberType: 4, source: 1, call: "memo:r-1:true" },
            { tag: "guest, site live", memberType: 4, source: 2, call: "live:r-1:true" }
        ];
    }
    function test_recordForGuest(data) {
        fakeService.projects = { "p-1": remindProject };
        remindProject.memberType = data.memberType;
        var module = { "SourceType": data.source, "ProjectId": "p-1", "SourceId": "r-1" };
        var text = JSON.stringify({ "Code": 2, "Data": { "Title": "t", "ModuleInfo": JSON.stringify(module) } });
        var item = createTemporaryObject(customComponent, this, { "messageInfo": message({ "messageType": 8, "message": text }) });
        verify(item.trigger("打开"));
        compare(calls, [data.call]);
    }

    function test_soundInfo_data() {
        return [
            { tag: "path and seconds", text: "/s/a.raw|7", path: "/s/a.raw", seconds: 7 },
            { tag: "empty", text: "", path: "", seconds: 0 },
            { tag: "no seconds", text: "/s/a.raw", path: "/s/a.raw", seconds: 0 },
            { tag: "bad seconds", text: "/s/a.raw|x", path: "/s/a.raw", seconds: 0 }
        ];
    }
    function test_soundInfo(data) {
        var info = Rules.soundInfo(data.text);
        compare(info.path, data.path);
        compare(info.seconds, data.seconds);
    }

    function test_soundWithoutDurationDoesNothing() {
        var info = message({ "messageType": 2, "message": "" });
        var item = createTemporaryObject(soundComponent, this, { "messageInfo": info });
        compare(item.bubble.width, 70);
        verify(!item.toggle());
        compare(calls, []);
        verify(!item.playing);
        verify(!fakePage.mSoundPlaying);
    }

    // Playing stops other sounds first; the player's end stops the animation.
    function test_soundPlaysUntilPlayerEnds() {
        var info = message({ "messageType": 2, "message": "/s/v.raw|3" });
        var item = createTemporaryObject(soundComponent, this, { "messageInfo": info, "mode": "left" });
        compare(item.bubble.width, 76);
        verify(item.toggle());
        compare(calls, ["app.stopPlaySound", "play:/s/v.raw"]);
        verify(item.playing);
        verify(fakePage.mSoundPlaying);
        tryCompare(item, "frame", 1);
        compare(String(item.voiceIcon.source),
                "qrc:/resources/images/bubble_voice_receive_icon_nor1@2x.png");
        mainApp.playSoundStoped();
        verify(!item.playing);
        verify(!fakePage.mSoundPlaying);
        compare(item.frame, 0);
        // A second click while playing stops the player.
        item.toggle();
        item.toggle();
        compare(calls[calls.length - 1], "stop");
        verify(!item.playing);
    }

    function test_pictureHelpers() {
        compare(Rules.savedPictureName(new Date(2016, 11, 7, 14, 31, 7)), "CLN20161207143107");
        compare(Rules.pictureFilter("/a/b.c/pic.JPG"), "图片文件 (*.JPG)");
        verify(Rules.isScaled("<img src = \"x\" widthScale = \"2\" heightScale = \"1\">"));
        verify(!Rules.isScaled("<img src = \"x\" widthScale = \"1\" heightScale = \"1\">"));
        verify(Rules.isWaiting("<img src=\"qrc:/resources/images/duz.png\">"));
    }

    // A picture that failed offers a reload, refused while offline.
    function test_pictureReload() {
        var info = message({ "messageType": 3, "imageState": -1, "filePath": "/p/a.png",
                             "message": "<img src=\"qrc:/resources/images/dud.png\">" });
        var item = createTemporaryObject(commonComponent, this, { "messageInfo": info });
        fakeService.reloads = 0;
        verify(item.showRefresh);
        onlineUser.isOnline = false;
        verify(!item.reloadPicture());
        compare(fakeService.reloads, 0);
        onlineUser.isOnline = true;
        verify(item.reloadPicture());
        compare(fakeService.reloads, 1);
        info.imageState = 2;
        verify(!item.showRefresh);
    }

    // A card's picture: the service's own hosts only; a reminded file shows
    // the icon of its extension.
    function test_cardPicture_data() {
        var logo = "qrc:/resources/images/tolvanelogo2.png";
        var remind = function (name) {
            return { "Code": 6, "Data": { "Title": "t", "ModuleInfo": JSON.stringify({ "FileType": 2, "FileName": name }) } };
        };
        return [
            { tag: "service host", json: { "Code": 4, "Data": { "Image": "http://img.tolvane.test/a.png" } },
              source: "http://img.tolvane.test/a.png" },
            { tag: "other host", json: { "Code": 4, "Data": { "Image": "http://evil.example/t.png" } }, source: logo },
            { tag: "file", json: { "Code": 1, "Data": { "Image": "file:///home/u/a.png" } }, source: logo },
            { tag: "image provider from the peer", json: { "Code": 4, "Data": { "Image": "image://iconProvider/../../etc/x.png" } },
              source: logo },
            { tag: "reminded file", json: remind("../../home/u/me.jpg"), source: "image://iconProvider/.jpg" },
            { tag: "reminded folder", json: { "Code": 6, "Data": { "ModuleInfo": "{\"FileType\":1}" } },
              source: "qrc:/resources/images/commonfile.png" }
        ];
    }
    function test_cardPicture(data) {
        var info = message({ "messageType": 8, "message": JSON.stringify(data.json) });
        var item = createTemporaryObject(customComponent, this, {
            "messageInfo": info, "pictureHosts": ["http://img.tolvane.test:80"]
        });
        // The url's host (the provider's name) reads in lower case.
        compare(String(item.cardImage.source).toLowerCase(), data.source.toLowerCase());
    }

    function test_customOpen_data() {
        return [
            { tag: "person", json: { "Code": 1, "Data": { "kUserId": "u9" } }, kind: "person" },
            { tag: "space card of a person", json: { "Code": 1, "Data": { "Url": "http://s/x?a=1&spaceId=42" } },
              kind: "space", key: "spaceId", value: "42" },
            { tag: "backlog", json: { "Code": 2, "Data": { "ModuleInfo": "{\"SourceType\":10}" } },
              kind: "appCenter", key: "query", value: "" },
            { tag: "report", json: { "Code": 2, "Data": { "ModuleInfo":
                  "{\"SourceType\":14,\"CompanyId\":\"c1\",\"AppCode\":\"ap\",\"SourceId\":\"s1\"}" } },
              kind: "appCenter", key: "query", value: "&appSourceId=c1&appCode=ap&dataId=s1" },
            { tag: "live record", json: { "Code": 2, "Data": { "ModuleInfo":
                  "{\"SourceType\":2,\"ProjectId\":\"p1\",\"SourceId\":\"l1\"}" } },
              kind: "live", key: "id", value: "l1" },
            { tag: "push", json: { "Code": 3, "Data": {} }, kind: "none" },
            { tag: "company url", json: { "Code": 5, "Data": { "Url": "https://c" } }, kind: "url",
              key: "url", value: "https://c" },
            { tag: "not json", json: null, kind: "none" }
        ];
    }
    function test_customOpen(data) {
        var custom = Rules.parseCustom(data.json === null ? "{oops" : JSON.stringify(data.json));
        var action = Rules.customOpen(custom);
        compare(action.kind, data.kind);
        if (data.key)
            compare(action[data.key], data.value);
    }
}
