import QtQuick 2.15
import "../../../../MainApp.js" as APP
import "../../../../rs/VFunction.js" as VF
import "../../../../rs/VConstant.js" as VC
import "../../../../rs/VS.js" as VS
import "VMessageRules.js" as Rules
import "../../../../cloud/main/filelist/VCloudShareRules.js" as ShareRules

// A custom message card: person, project record, push message, space,
// company, reading reminder or web share.
VMessagePerson {
    id: root
    readonly property var custom: Rules.parseCustom(messageInfo ? messageInfo.message : "")
    readonly property bool loaded: custom.code !== 0
    // A peer's card texts, laid out up to the send limit.
    readonly property string title: loaded ? VF.markedText(custom.data.Title || "", false) : "消息正在加载中"
    readonly property string abstractText: VF.markedText(custom.data.Abstract || "", false)
    readonly property bool remindOfFile: custom.code === 6 && !isFolder
    readonly property bool isFolder: custom.module.FileType === 1 || custom.module.FileType === "1"
    readonly property var actions: {
        var list = [];
        if (custom.code === 1 || custom.code === 5)
            list.push("转发");
        if (remindOfFile)
            list.push("打开文件从属目录");
        if (custom.code !== 3 && loaded)
            list.push("打开");
        return list;
    }
    property var cloud: typeof VCLOUDSYS !== "undefined" ? VCLOUDSYS : null
    property var openExternally: function (url) {
        return Qt.openUrlExternally(url);
    }
    property alias titleLabel: titleLabel
    property alias cardImage: cardImage

    // Hosts a peer's picture may load from.
    property var pictureHosts: VF.pictureHosts(typeof KOBU !== "undefined" && KOBU ? KOBU.serviceUrl : null,
                                              typeof utility !== "undefined" && utility
                                              ? String(utility.value("defaultWebHost", "")) : "")
    function iconOfName(name) {
        return VF.iconKeyOfName(name);
    }
    function offline(title, text) {
        if (user && !user.isOnline) {
            APP.showWarning(title, text);
            return true;
        }
        return false;
    }
    function openWeb(url) {
        var target = Rules.linkTarget(url);
        if (target !== "")
            openExternally(target);
        return target;
    }
    function forward() {
        var window = VS.makeObject(VC.ClassName_FrmForwardInfo, null, {
            "mJson": custom.json, "mOrigMessageImage": "" + (custom.data.Image || "")
        });
        if (window && page && typeof page.sendWebShareMessage === "function")
            window.sendWebShare.connect(page.sendWebShareMessage);
        return window ? window : null;
    }
    function openProjectRecord(action) {
        var project = service.getProjectInfo(action.projectId, false);
        if (!project) {
            if (offline("操作失败", "您已处于离线状态,请检查网络连接"))
                return false;
            project = service.getProjectInfo(action.projectId);
            if (!project) {
                APP.showWarning("获取项目失败", "项目号丢失");
                return false;
            }
        }
        // A guest member only reads the record.
        var guest = project.memberType === VC.PROJECT_MEMBERTYPE_GUEST;
        if (action.kind === "live")
            APP.showLiveDefail(project, action.id, guest, false);
        else
            APP.showMemoDefail(project, action.id, guest, false);
        return true;
    }
    function openRemind() {
        var module = custom.module;
        if (isFolder)
            return openRemindFolder();
        if (messageInfo.filePath && service.isFileExists(messageInfo.filePath))
            return openExternally(VF.encodeLocalFile(messageInfo.filePath));
        if (offline("连接服务器失败", "您正处于离线状态,无法打开文件"))
            return false;
        if (peerType !== 1 && peerType !== 8 && peerType !== 10) {
            APP.showWarning("信息出错", "下载失败,房间个人信息获取出错");
            return false;
        }
        if (!cloud)
            return false;
        var item = root;
        return withProjectGroups("" + (module.ProjectId || ""), function () { item.fetchRemind(); });
    }
    // The project's groups first (the file's share path is read from them).
    function withProjectGroups(projectId, next) {
        var project = projectId && service ? service.getProjectInfo(projectId, false) : null;
        if (!project || project.groupLoaded() || typeof service.getProjectGroupList !== "function") {
            next();
            return true;
        }
        var facade = service;
        var loaded = function (id) {
            if (id !== projectId)
                return;
            facade.projectGroupLoaded.disconnect(loaded);
            next();
        };
        facade.projectGroupLoaded.connect(loaded);
        if (!facade.getProjectGroupList(project)) {
            facade.projectGroupLoaded.disconnect(loaded);
            APP.showWarning("连接服务器失败", "您正处于离线状态,无法打开文件");
            return false;
        }
        return true;
    }
    function fetchRemind() {
        var module = custom.module;
        var file = cloud.getCloudFile("" + module.FileId);
        if (file)
            return downloadRemind(file);
        // A company file's storage is found by its company id.
        var company = !module.ProjectId;
        file = cloud.newCloudFile4Download("" + module.FileId, "" + (module.StorageId || ""),
                                           "" + (module.FileName || ""), Number(module.FileSize || 0),
                                           Number(module.RootType || 0), "" + (module.HashCode || ""),
                                           peerType, page ? "" + page.mPeerId : "",
                                           "" + (company ? module.CompanyId || "" : module.ProjectId),
                                           "" + (messageInfo.senderId || ""), company);
        if (!file)
            return false;
        if (company)
            return downloadRemind(file);
        // The local folder of a project file comes from the server's share path first.
        var located = function (localPath, fileId) {
            file.getLocalPathSuccess.disconnect(located);
            file.getLocalPathError.disconnect(refused);
            downloadRemind(file);
        };
        var refused = function (code, error, fileId) {
            file.getLocalPathSuccess.disconnect(located);
            file.getLocalPathError.disconnect(refused);
            APP.showWarning("下载出错", code === 1009 ? "此文件已不存在或被删除" : "" + error);
        };
        file.getLocalPathSuccess.connect(located);
        file.getLocalPathError.connect(refused);
        return true;
    }
    // Downloads (or opens the cached copy of) a reminded file; once downloaded
    // its path is kept in the message, so the card opens it directly.
    function downloadRemind(file) {
        var info = messageInfo;
        var facade = service;
        var openUrl = openExternally;
        var ended = function () {
            file.downloadFinished.disconnect(finished);
            file.downloadError.disconnect(failed);
            file.openFile.disconnect(opened);
        };
        var finished = function (absPath, needOpen) {
            ended();
            if (facade && info)
                facade.saveDownloadedSharedMsgInfo(info, absPath);
            if (needOpen && absPath)
                openUrl(VF.encodeLocalFile(absPath));
        };
        var failed = function (code, error) {
            ended();
            APP.showWarning("下载文件失败", "" + error);
        };
        var opened = function () {
            ended();
            openUrl(VF.encodeLocalFile(file.getLocalPath()));
        };
        file.downloadFinished.connect(finished);
        file.downloadError.connect(failed);
        file.openFile.connect(opened);
        if (page && typeof page.beginDownloadFile === "function")
            page.beginDownloadFile(info, file);
        cloud.downloadFile(file, true);
        return true;
    }
    function open() {
        var action = Rules.customOpen(custom);
        switch (action.kind) {
        case "person":
            return APP.showPeerInfo(service.getPeerInfo(action.id));
        case "company":
            return APP.showPeerInfo(service.getPeerInfo(action.id));
        case "space":
            return APP.openSpaceWebSiteUrl(VC.SPACETYPE_DESIGNER, action.spaceId);
        case "appCenter":
            return APP.openAppCenterURL(action.query);
        case "memo":
        case "live":
            return openProjectRecord(action);
        case "url":
            return openWeb(action.url);
        case "remind":
            return openRemind();
        }
        return false;
    }
    function trigger(name) {
        switch (name) {
        case "转发": return forward();
        case "打开": return open();
        case "打开文件从属目录": return openRemindFolder();
        }
        return false;
    }

    // ---- the folder of a reading reminder: the reminded folder, or the
    // folder the reminded file lies in, opened in the file tab of its project
    // or company.
    function remindTarget() {
        var module = custom.module;
        return { "projectId": "" + (module.ProjectId || ""), "companyId": "" + (module.CompanyId || ""),
                 "storageId": "" + (module.StorageId || ""), "id": "" + (module.FileId || ""),
                 "folder": isFolder };
    }
    function openRemindFolder() {
        if (offline("连接服务器失败", "您正处于离线状态,无法打开目录") || !cloud || !service)
            return false;
        var t = remindTarget();
        var me = user ? user.id : "";
        var item = root;
        if (t.projectId) {
            var project = service.getProjectInfo(t.projectId, false);
            if (!project) {
                APP.showWarning("缺少项目信息", "无法找到文件所属的项目");
                return false;
            }
            if (project.attention !== 1) {
                APP.showWarning("缺少项目信息", "当前项目已隐藏");
                return false;
            }
            return locateRemind(t, function (folder) {
                var show = function () { item.showRemindFolder(project, folder, t, false); };
                if (project.managerUserId === me)
                    show();
                else
                    item.checkShareMode(folder, t, show);
            });
        }
        var company = t.companyId ? service.getCompanyInfo(t.companyId, false) : null;
        if (!company) {
            APP.showWarning("缺少公司信息", "无法找到文件所属的公司");
            return false;
        }
        if (!cloud.getCompantyCloudStorage(t.companyId)) {
            APP.showWarning("缺少公司云信息", "请刷新公司文件后再试");
            return false;
        }
        return locateRemind(t, function (folder) { item.checkLeaders(company, folder, t); });
    }
    // The folder from the cloud tree, else after the server located the item.
    function locateRemind(t, then) {
        var system = cloud;
        var found = function () {
            var it = t.folder ? system.getCloudFolder(t.id) : system.getCloudFile(t.id);
            return it ? (t.folder ? it : it.parent) : null;
        };
        var folder = found();
        if (folder) {
            then(folder);
            return true;
        }
        var missing = function () {
            if (!t.projectId)
                APP.showWarning("提示", t.folder ? "公司目录获取失败" : "公司文件对象获取失败");
            else
                APP.showWarning("打开目录出错", t.folder ? "目标目录不存在" : "目标文件不存在");
        };
        var succeeded = t.folder ? system.getFolderLocationSuccess : system.getFileLocationSuccess;
        var failed = t.folder ? system.getFolderLocationError : system.getFileLocationError;
        var ended = function () {
            succeeded.disconnect(located);
            failed.disconnect(refused);
        };
        var located = function (id) {
            if (id !== t.id)
                return;
            ended();
            var f = found();
            if (f)
                then(f);
            else
                missing();
        };
        var refused = function (id) {
            if (id !== t.id)
                return;
            ended();
            missing();
        };
        succeeded.connect(located);
        failed.connect(refused);
        if (t.folder)
            system.getFolderLocation(t.storageId, t.id, t.projectId ? "" : t.companyId);
        else
            system.getFileLocation(t.storageId, t.id, t.projectId ? "" : t.companyId);
        return true;
    }
    // Others than the owners go only where the folder's share mode lets them.
    function checkShareMode(folder, t, go) {
        var system = cloud;
        var ended = function () {
            system.getFolderShareModeSuccess.disconnect(answered);
            system.getFolderShareModeError.disconnect(refused);
        };
        var answered = function (mode, id) {
            if (id !== folder.id)
                return;
            ended();
            if (Number(mode) > 0)
                go();
            else
                APP.showWarning("提示", t.folder ? "目标目录无权限打开" : "目标文件无权限打开");
        };
        var refused = function () {
            ended();
            APP.showWarning("提示", "获取目录共享权限出错");
        };
        system.getFolderShareModeSuccess.connect(answered);
        system.getFolderShareModeError.connect(refused);
        system.getFolderShareMode(folder, folder.id);
        return true;
    }
    // A company folder: its leaders go straight in, others by the share mode.
    function checkLeaders(company, folder, t) {
        var system = cloud;
        var me = user ? user.id : "";
        var item = root;
        var ended = function () {
            system.getAllLeaderByFolderIdSuccess.disconnect(answered);
            system.getAllLeaderByFolderIdError.disconnect(refused);
        };
        var answered = function (json, companyId, folderId, fileId) {
            if (folderId !== folder.id)
                return;
            ended();
            var show = function () { item.showRemindFolder(company, folder, t, true); };
            if (ShareRules.leaderIds(json).indexOf(me) >= 0)
                show();
            else
                item.checkShareMode(folder, t, show);
        };
        var refused = function (code, error, data, folderId, fileId) {
            if (folderId !== folder.id)
                return;
            ended();
            APP.showWarning("打开目录出错", "" + error);
        };
        system.getAllLeaderByFolderIdSuccess.connect(answered);
        system.getAllLeaderByFolderIdError.connect(refused);
        system.getAllLeaderByFolderId(folder, t.folder ? "" : t.id);
        return true;
    }
    // The file tab of the project or company, relocated to the folder.
    function showRemindFolder(owner, folder, t, isCompany) {
        var page = isCompany ? APP.addCompanyInfo(owner, VC.TAB_COMPANY_FILE)
                             : APP.addProjectInfo(owner, VC.TAB_PROJECT_File);
        if (!page)
            return null;
        if (typeof page.relocateFolder === "function")
            page.relocateFolder(folder, !t.folder);
        else if (page.fileView && typeof page.fileView.chooseFolder === "function")
            page.fileView.chooseFolder(folder);
        return page;
    }

    Rectangle {
        id: card
        width: VC.SHARE_MSG_RECT_WIDTH
        height: 100
        radius: VC.SHAREMSG_Radius
        color: "white"
        border.color: VC.SHARE_MSG_RECT_BORDER_COLOR
        border.width: VC.SHARE_MSG_RECT_BORDER_WIDTH

        Text {
            id: titleLabel
            x: 10
            y: 8
            width: parent.width - 20
            text: root.title
            textFormat: Text.PlainText
            font.bold: true
            font.pixelSize: 13
            elide: Text.ElideRight
        }
        Image {
            id: cardImage
            x: 10
            y: 30
            width: 50
            height: 50
            sourceSize: Qt.size(50, 50)
            source: root.loaded ? VF.getPictureUrl(Rules.customImage(root.custom, root.iconOfName),
                                                   root.pictureHosts, "qrc:/resources/images/tolvanelogo2.png")
                                : ""
        }
        Text {
            id: abstractLabel
            anchors.left: cardImage.right
            anchors.leftMargin: 8
            anchors.right: parent.right
            anchors.rightMargin: 10
            y: 30
            height: 36
            clip: true
            wrapMode: Text.Wrap
            textFormat: Text.RichText
            color: "#666666"
            font.pixelSize: 12
            text: root.service && root.service.getEditMessage
                  ? root.service.getEditMessage(1, root.abstractText, "_small")
                  : Rules.escapeHtml(root.abstractText)
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                onEntered: if (typeof utility !== "undefined")
                               utility.showPlainToolTip(Rules.faceCodesToLabel(root.abstractText))
                onExited: if (typeof utility !== "undefined") utility.hideToolTip()
            }
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 6
            spacing: 12
            Repeater {
                model: root.actions
                Text {
                    text: modelData
                    color: VC.SHARE_MSG_STRING_COLOR
                    font.pixelSize: 12
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.trigger(modelData)
                    }
                }
            }
        }
    }
}
