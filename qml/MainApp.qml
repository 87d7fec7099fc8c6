import QtQuick 2.15
import VPeerInfo 1.0
import "MainApp.js" as APP
import "rs/VS.js" as VS
import "rs/VConstant.js" as VC
import "rs/Q.Project.js" as QProject
import "cloud/CloudApp.js" as CLOUD
import "cloud/rcs/Cloud.Project.js" as CloudProject

// Root of the front end: the window manager that follows the sign-in state,
// opens the service's web pages and ends the program.
WindowManager {
    id: mainApp
    visible: false

    // Opens a web page in the system browser.
    property var mOpenExternally: function (url) { Qt.openUrlExternally(url); }
    // Ends the event loop once everything is closed.
    property var mQuitAction: function () { Qt.quit(); }

    property int mCurrentFileMode: VC.PROJECTFILEMODE_PROJECT
    property string mPasteCloudFolderProjectId: ""
    property var mCopySourcrFolder: null
    property bool mQuiting: false

    // What the calendar and to-do pages were asked with, to sign them in
    // again after a re-login.
    property string mCalendarProjectId: ""
    property var mAllocationConditions: null

    // A copied cloud folder and the pages are the signed-in account's.
    onCloseAllWindow: {
        mCopySourcrFolder = null;
        mPasteCloudFolderProjectId = "";
        mAllocationConditions = null;
    }

    signal playSoundStoped()
    signal removeFriend(var id, var index, var isActive)
    signal removeBlackContact(var id, var index)
    signal deleteGroup(var id, var index, var isActive)
    signal quitGroup(var peer, var index)
    signal quitCompany(var peer, var index)
    signal getTolvaneAllocationFinished(var url)

    Component.onCompleted: {
        console.log("MainApp: loaded");
        APP.mMainApp = mainApp;
        CLOUD.mMainApp = mainApp;
        mLoginWindow = VS.makeObject(VC.ClassName_FrmLogin, null, { "visible": false }) || null;
    }

    // ---- sign-in state --------------------------------------------------

    Connections {
        target: mainApp.mUser
        ignoreUnknownSignals: true
        function onLoginStatusChanged(oldStatus, newStatus) {
            mainApp._onLoginStatusChanged(oldStatus, newStatus);
        }
    }

    function _onLoginStatusChanged(oldStatus, newStatus) {
        if (newStatus === VTolVaneUser.LoginFinished) {
            if (mLoginWindow) {
                mLoginWindow.deleteWindow();
                mLoginWindow = null;
            }
            showMainWindow();
        } else if (newStatus === VTolVaneUser.WaitLogin) {
            if (oldStatus === VTolVaneUser.LoginFinished && !mQuiting) {
                _closeOtherWindows();
                closeMainWindow();
                if (mLoginWindow)
                    _bringToFront(mLoginWindow);
                else
                    mLoginWindow = VS.makeObject(VC.ClassName_FrmLogin, null, { "visible": true });
                lastErrorTimer.start();
            } else if (oldStatus === VTolVaneUser.Logining) {
                mService.cancelLogin();
                lastErrorTimer.start();
            }
        }
    }

    Timer {
        id: lastErrorTimer
        interval: 10
        repeat: false
        onTriggered: {
            var text = mainApp.mService.getLastErrorMessage();
            if (!mainApp._isEmpty(text)) {
                mainApp.showWarning("", text);
                mainApp.mService.setLastErrorMessage("");
            }
        }
    }

    function quitApp() {
        mQuiting = true;
        _closeOtherWindows();
        if (mLoginWindow) {
            mLoginWindow.deleteWindow();
            mLoginWindow = null;
        }
        closeMainWindow();
        mService.stopFlux();
        mService.logout(false);
        mService.quitApp();
        quitTimer.start();
    }

    Timer {
        id: quitTimer
        interval: 100
        repeat: false
        onTriggered: mainApp.mQuitAction()
    }

    function relogin() {
        _closeOtherWindows();
        closeMainWindow();
        mService.relogin();
    }

    // ---- web pages ------------------------------------------------------

    function _serviceUrl(name) {
        var value = mServiceUrl ? mServiceUrl[name] : undefined;
        return _isEmpty(value) ? "" : String(value);
    }

    // Callers may pass encoded values; they are encoded again on output.
    function _decoded(text) {
        try {
            return decodeURIComponent(text);
        } catch (e) {
            return text;
        }
    }

    // "&a=1&b=2" as [[a, 1], [b, 2]]; pieces without a name are dropped.
    function _conditionPairs(text) {
        var pairs = [];
        if (_isEmpty(text))
            return pairs;
        var parts = String(text).split("&");
        for (var i = 0; i < parts.length; ++i) {
            if (parts[i].length === 0)
                continue;
            var at = parts[i].indexOf("=");
            var key = _decoded(at < 0 ? parts[i] : parts[i].substring(0, at));
            if (key.length > 0)
                pairs.push([key, at < 0 ? "" : _decoded(parts[i].substring(at + 1))]);
        }
        return pairs;
    }

    // The page address with every parameter percent-encoded; empty values are left out.
    function _pageUrl(base, pairs) {
        var url = String(base);
        var separator = url.indexOf("?") < 0 ? "?" : "&";
        for (var i = 0; i < pairs.length; ++i) {
            var value = pairs[i][1];
            if (_isEmpty(value))
                continue;
            url += separator + encodeURIComponent(pairs[i][0]) + "=" + encodeURIComponent(value);
            separator = "&";
        }
        return url;
    }

    // Only web addresses leave the program.
    function _openWebPage(url) {
        if (!/^https?:\/\/[^\/?#\s]+/i.test(String(url))) {
            console.log("openUrl: refused", url);
            return false;
        }
        mOpenExternally(String(url));
        return true;
    }

    // The answer of getTempToken as an object with its "TempToken", else null.
    function _tempTokenReply(code, data) {
        if (code !== 0)
            return null;
        var json = null;
        try {
            json = JSON.parse(data);
        } catch (e) {
            return null;
        }
        return json && !_isEmpty(json.TempToken) ? json : null;
    }

    // Asks for a temporary token; on failure opens the fall-back page and warns.
    function _withTempToken(request, fallback, openFallback, done) {
        var text = request === null ? "" : JSON.stringify(request);
        mService.getTempToken(function (code, data) {
            var json = mainApp._tempTokenReply(code, data);
            if (!json) {
                console.log("获取临时令牌失败", code, data);
                // Cancelled by sign-out: nothing to open and nothing to tell.
                if (code === 5)
                    return;
                if (openFallback)
                    mainApp._openWebPage(fallback);
                mainApp.showWarning("", "自动登录网页失败，请手工登录");
                if (!openFallback)
                    done(null, {});
                return;
            }
            done(String(json.TempToken), json);
        }, text);
    }

    function _openWithToken(request, base, fallback, pairsOf) {
        _withTempToken(request, fallback, true, function (token, data) {
            mainApp._openWebPage(mainApp._pageUrl(base, [["tempToken", token]].concat(pairsOf(data))));
        });
    }

    function openAppCenterURL(conditions) {
        var base = _serviceUrl("appCenterIndex");
        _openWithToken(_isEmpty(conditions) ? null : { "Conditions": conditions }, base, base,
                       function (data) { return mainApp._conditionPairs(conditions); });
    }

    function openSpaceAdminUrl(spaceId, conditions) {
        var base = _serviceUrl("spaceAdminIndex");
        _openWithToken({ "Id": spaceId, "Conditions": conditions }, base, base, function (data) {
            return [["spaceId", data.Id]].concat(mainApp._conditionPairs(data.Conditions));
        });
    }

    function openCompanyUrl(conditions) {
        var base = _serviceUrl("appCenterIndex");
        _openWithToken({ "Conditions": conditions }, base, base, function (data) {
            return mainApp._conditionPairs(data.Conditions);
        });
    }

    function _allocationUrl(token, data) {
        return _pageUrl(_serviceUrl("tolvaneAllocationUrl"),
                        [["tempToken", token]].concat(_conditionPairs(data.Conditions)));
    }
    function _handAllocation(conditions, token, data) {
        var url = _allocationUrl(token, data);
        if (!/^https?:\/\//i.test(url))
            return;
        mAllocationConditions = conditions;
        getTolvaneAllocationFinished(url);
    }

    function openTolvaneAllocation(conditions) {
        _withTempToken({ "Conditions": conditions }, _serviceUrl("appCenterIndex"), true,
                       function (token, data) {
            mainApp._handAllocation(conditions, token, data);
        });
    }

    function openProjectIndexUrl(projectId) {
        var base = _serviceUrl("appCenterIndex");
        _openWithToken({ "Id": projectId }, base, base, function (data) {
            return [["appCode", VC.APPCODE_XMGL], ["projectId", data.Id]];
        });
    }

    function openProjectCalendarUrl(projectId) {
        _openWithToken({ "Id": projectId }, _serviceUrl("appCenterIndex"),
                       _serviceUrl("projectCalendar"), function (data) {
            return [["appCode", VC.APPCODE_XMRL], ["projectId", data.Id]];
        });
    }

    function openBlackboardURL() {
        var base = _serviceUrl("blackboardUrl");
        _openWithToken({}, base, base, function (data) {
            return [["blackboardId", data.Id]].concat(mainApp._conditionPairs(data.Conditions));
        });
    }

    function openSpaceDesignerUrl(spaceId) {
        var base = _serviceUrl("spaceDesigner");
        _openWithToken({ "Id": spaceId }, base, base, function (data) {
            return [["spaceId", data.Id]];
        });
    }

    function openSpaceUrl(spaceId) {
        var base = _serviceUrl("spaceIndex");
        _openWithToken({ "Id": spaceId }, base, base, function (data) {
            return [["spaceId", data.Id]];
        });
    }

    function openSpaceWebSiteUrl(spaceType, spaceId) {
        if (spaceType !== VC.SPACETYPE_DESIGNER)
            return;
        _openWebPage(_pageUrl(_serviceUrl("spaceWebSiteUrl"),
                            [["account", mUser.userAccount], ["spaceId", spaceId]]));
    }

    function _calendarUrl(token, data) {
        return _pageUrl(_serviceUrl("projectCalendar"), [["tempToken", token], ["projectId", data.Id]]);
    }

    // The calendar window shows the project's calendar page, signed in.
    function showProjectCalendar(peer) {
        var window = _showSingle("mProjectCalendar", VC.ClassName_FrmProjectCalendar);
        if (!window || !peer)
            return window;
        var base = _serviceUrl("projectCalendar");
        mCalendarProjectId = peer.id;
        _withTempToken({ "Id": peer.id }, base, false, function (token, data) {
            var calendar = mainApp.mProjectCalendar;
            if (!calendar)
                return;
            calendar.mUrl = token === null ? base : mainApp._calendarUrl(token, data);
            mainApp._bringToFront(calendar);
        });
        return window;
    }

    // After an automatic re-login the pages signed in with a temporary token
    // of the old session sign in again, where they are; a failure leaves them.
    function _renewPages() {
        var projectId = mProjectCalendar ? mCalendarProjectId : "";
        if (!_isEmpty(projectId)) {
            mService.getTempToken(function (code, data) {
                var json = mainApp._tempTokenReply(code, data);
                if (json && mainApp.mProjectCalendar && mainApp.mCalendarProjectId === projectId)
                    mainApp.mProjectCalendar.mUrl = mainApp._calendarUrl(String(json.TempToken), json);
            }, JSON.stringify({ "Id": projectId }));
        }
        var conditions = mAllocationConditions;
        if (conditions !== null) {
            mService.getTempToken(function (code, data) {
                var json = mainApp._tempTokenReply(code, data);
                if (json && mainApp.mAllocationConditions === conditions)
                    mainApp._handAllocation(conditions, String(json.TempToken), json);
            }, JSON.stringify({ "Conditions": conditions }));
        }
    }
    function closeProjectCalendar() { _closeSingle("mProjectCalendar"); }

    function getSpaceUrl(spaceId) {
        return _pageUrl(_serviceUrl("spaceIndex"), [["spaceId", spaceId]]);
    }

    // ---- other operations -----------------------------------------------

    function doQuitGroup(peer, index) {
        quitGroup(peer, index);
        mService.quitGroup(peer);
    }

    function stopPlaySound() {
        mService.stopPlaySound();
        playSoundStoped();
    }

    function getCurrentProjectFileMode() { return mCurrentFileMode; }
    function setCurrentProjectFileMode(mode) { mCurrentFileMode = mode; }
    function getPasteCloudFolderProjectId() { return mPasteCloudFolderProjectId; }
    function setPasteCloudFolderProjectId(id) { mPasteCloudFolderProjectId = id; }
    function getCopySourcrFolder() { return mCopySourcrFolder; }
    function setCopySourcrFolder(folder) { mCopySourcrFolder = folder; }

    function _closeGroupWindows(id, peerType, text) {
        removePeerInfo(id);
        closeChatRoom(peerType, id);
        if (peerType === VPeerInfo.ProjectGroup)
            closeManageProjectGroupById(id);
        else
            closeManageGroupById(id);
        if (!_isEmpty(text))
            showInformation("", text);
    }

    // ---- facade and cloud signals ---------------------------------------

    Connections {
        target: mainApp.mService
        ignoreUnknownSignals: true

        function onErrorOccurred(title, code, error, data) { mainApp._showError(error); }
        function onSessionRenewed() { mainApp._renewPages(); }
        // The player's end stops the voice message that played.
        function onPlaySoundFinished() { mainApp.playSoundStoped(); }
        function onAccountNotLegal(code) {
            var dialog = VS.makeObject(VC.ClassName_DlgInvitationCode, null);
            if (dialog)
                mainApp._bringToFront(dialog);
        }
        function onQuitGroupSuccess(info) {
            if (!info)
                return;
            mainApp.closeChatRoom(info.peerType, info.id);
            mainApp.removePeerInfo(info.id);
            mainApp.showInformation("", (info.peerType === VPeerInfo.ProjectGroup
                                         ? "退出项目群【" : "退出群聊【") + info.showName + "】成功");
        }
        function onQuitCompanySuccess(info) {
            if (info)
                mainApp.removePeerInfo(info.id);
            mainApp.showInformation("提示", info ? "退出公司【" + info.showName + "】成功"
                                                 : "退出公司成功");
        }
        function onRefreshFriendVerifyInfo() { mainApp.showApplyMain(VPeerInfo.Friend); }
        function onRefreshGroupVerifyInfo() { mainApp.showApplyMain(VPeerInfo.Group); }
        function onRefreshProjectVerifyInfo() { mainApp.showApplyMain(VPeerInfo.Project); }
        function onRefreshCompanyVerifyInfo() { mainApp.showApplyMain(VPeerInfo.Company); }
        function onDeleteGroupSuccess(info, prompt) {
            if (!info)
                return;
            mainApp.closeChatRoom(info.peerType, info.id);
            mainApp.removePeerInfo(info.id);
            if (prompt)
                mainApp.showInformation("", "解散群聊【" + info.showName + "】成功");
        }
        function onDeleteFriendSuccess(info) {
            if (!info)
                return;
            mainApp.closeChatRoom(info.peerType, info.id);
            mainApp.removePeerInfo(info.id);
        }
        function onFriendAdded(info) {
            if (!info)
                return;
            mainApp.removePeerInfo(info.id);
            if (mainApp.mNewFreind && mainApp.mNewFreind.visible)
                mainApp.mNewFreind.refreshPeerList(info);
            mainApp.refreshApplyMain(VPeerInfo.Friend);
        }
        function onGroupDeleted(id) { mainApp._closeGroupWindows(id, VPeerInfo.Group, ""); }
        function onGroupKicked(id) { mainApp._closeGroupWindows(id, VPeerInfo.Group, ""); }
        function onProjectCreated(info) { mainApp.refreshApplyMain(VPeerInfo.Project); }
        function onProjectGroupDeleted(id, name) {
            mainApp._closeGroupWindows(id, VPeerInfo.ProjectGroup,
                                       mainApp._isEmpty(name) ? "" : "项目群【" + name + "】被解散");
        }
        function onProjectGroupKicked(id, name) {
            mainApp._closeGroupWindows(id, VPeerInfo.ProjectGroup, mainApp._isEmpty(name)
                                       ? "" : "你已被管理员移除项目群【" + name + "】");
        }
        function onPeerRemoved(peerId, peerType) {
            switch (peerType) {
            case VPeerInfo.Common:
            case VPeerInfo.Group:
            case VPeerInfo.ProjectGroup:
            case VPeerInfo.Department:
                mainApp.removePeerInfo(peerId);
                break;
            case VPeerInfo.Friend:
                mainApp.removePeerInfo(peerId);
                mainApp.refreshApplyMain(VPeerInfo.Friend);
                break;
            case VPeerInfo.Company:
                mainApp.closeChatRoom(peerType, peerId);
                break;
            case VPeerInfo.Project:
                mainApp.refreshApplyMain(VPeerInfo.Project);
                break;
            }
        }
        function onShowChatRoom(room) {
            if (room && room.peer)
                mainApp.addChatRoom(room.peer.id, room.peer.peerType);
        }
        function onModifyAccountSuccess(newAccount) {
            mainApp.showInformation("修改账号", "帐号修改成功，新帐号：" + newAccount);
        }
        function onModifyProjectSuperAdminSuccess(projectId, projectName, userName) {
            if (!mainApp._isEmpty(projectName) && !mainApp._isEmpty(userName)) {
                mainApp.showInformation("转让项目成功", "项目【" + projectName + "】已转让给【"
                                        + userName + "】。");
                mainApp.projectTransfered(projectId);
            } else {
                mainApp.showInformation("转让项目成功", "项目已经转让。");
            }
        }
        function onProjectTransfered_toCloud(projectId, destUserId) {
            mainApp.projectTransfered(projectId);
        }
        function onCommitProjectSuccess(project) {
            mainApp.showInformation("提示", project ? "项目【" + project.name + "】提交成功。"
                                                    : "项目提交成功。");
        }
        function onRepairResult(text) { mainApp.showInformation("提示", text); }
        function onGetPrePicSuccess(from, fromId, picId, picPath, previewCache, bShowDelete,
                                    chatRoomPeerType, projectId) {
            mainApp.showImage(from, fromId, picId, picPath, previewCache, bShowDelete,
                              chatRoomPeerType, projectId);
        }
        function onGetNextPicSuccess(from, fromId, picId, picPath, previewCache, bShowDelete,
                                     chatRoomPeerType, projectId) {
            mainApp.showImage(from, fromId, picId, picPath, previewCache, bShowDelete,
                              chatRoomPeerType, projectId);
        }
        function onGetPrePicError() {
            if (mainApp.mImageDlg)
                mainApp.mImageDlg.getPrePicError();
        }
        function onGetNextPicError() {
            if (mainApp.mImageDlg)
                mainApp.mImageDlg.getNextPicError();
        }
        function onCloseImage() { mainApp.closeImage(); }
    }

    Connections {
        target: mainApp.mCloudSystem
        ignoreUnknownSignals: true
        // A cloud request of a session that has ended is answered into nothing.
        function onErrorOccurred(title, code, error, data) {
            if (mainApp.mUser && mainApp.mUser.loginStatus === VTolVaneUser.LoginFinished)
                mainApp._showError(error);
        }
    }

    Connections {
        target: mainApp.mStorage
        ignoreUnknownSignals: true
        function onDownloadFile(fileId, open) {
            var file = mainApp.mCloudSystem.getCloudFile(fileId);
            if (file)
                mainApp.mCloudSystem.downloadFile(file, open);
        }
    }
}
