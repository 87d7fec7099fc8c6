import QtQuick 2.15
import QtQuick.Window 2.15
import VPeerInfo 1.0
import "rs/VS.js" as VS
import "rs/VConstant.js" as VC
import "rs/VFunction.js" as VF
import "cloud/rcs/VCloudClassDef.js" as CD

// The program's windows: opens and tracks them, one per kind or per peer,
// and closes them at sign-out. MainApp is one of these.
Item {
    id: manager

    // The root-context objects, as properties so that one place names them.
    property var mApp: KOBU
    property var mUser: KOBUUser
    property var mService: KOBUService
    property var mCloudSystem: VCLOUDSYS
    property var mStorage: VSTORAGE
    property var mServiceUrl: mApp ? mApp.serviceUrl : null

    property var mLoginWindow: null
    property var mMainWindow: null
    property var mChatContentWindow: null

    property var mNewFreind: null
    property var mNewProject: null
    property var mNewGroup: null
    property var mManageGroup: null
    property var mManageProjectGroup: null
    property var mApplyMain: null
    property var mReminderDlg: null
    property var mExternalContactsDlg: null
    property var mQRCode: null
    property var mFaces: null
    property var mMemoFaces: null
    property var mUserWindow: null
    property var mUserHeadImageWindow: null
    property var mFrmMoreProjectList: null
    property var mFrmMsgManageMain: null
    property var mFrmSpaceLogs: null
    property var mAddProjectMember: null
    property var mProjectCalendar: null
    property var mAddProjectGroup: null
    property var mTransferProject: null
    property var mProjectMemoDetail: null
    property var mProjectLiveDetail: null
    property var mCloudAgreement: null
    property var mImageDlg: null

    property var mCloudMainWindow: null
    property var mFileProperty: null
    property var mCloudPeerInfo: null
    property var mNewItem: null
    property var mSetting: null
    property var mRemind: null
    property var mShare: null

    // Modal dialogs and the reused error box: kept at sign-out.
    property var mShareMembers: null
    property var mSelectMembers: null
    property var mDownloadConfictOption: null
    property var mUploadConfictOption: null
    property var mUploadSameOption: null
    property var mDlgError: null

    property var mChatRoomWindowMaps: ({})
    property var mPeerInfoWindowMaps: ({})
    property var mMemberInfoWindowMaps: ({})
    property var mNewApplyWindowMaps: ({})
    property var mCompanyUserAppMaps: ({})

    // The company whose page or card is asked for.
    property var mClickedPeer: null
    // Counts the sessions: an answer asked for in an earlier one is dropped.
    property int mSession: 0

    signal closeAllWindow()

    // ---- helpers --------------------------------------------------------

    function _peerTypeString(peerType) {
        switch (peerType) {
        case VPeerInfo.Group: return "Group";
        case VPeerInfo.ProjectGroup: return "ProjectGroup";
        case VPeerInfo.Project: return "Project";
        case VPeerInfo.Company: return "Company";
        case VPeerInfo.Department: return "Department";
        }
        return "Friend";
    }

    function _isEmpty(text) {
        return text === undefined || text === null || String(text).length === 0;
    }

    function _bringToFront(window) {
        if (!window)
            return;
        if (!window.visible)
            window.show();
        window.showFront();
    }

    // A single-instance window: the existing one comes to the front.
    function _showSingle(ref, className, properties) {
        var window = manager[ref];
        if (window) {
            _bringToFront(window);
            return window;
        }
        window = VS.makeObject(className, null, properties);
        manager[ref] = window ? window : null;
        return window ? window : null;
    }

    function _closeSingle(ref) {
        var window = manager[ref];
        manager[ref] = null;
        if (window)
            window.deleteWindow();
    }

    function _setValue(key, value) {
        if (mService && mService.setValue)
            mService.setValue(key, value);
    }

    // ---- main window and sign-out ---------------------------------------

    function showMainWindow() {
        if (mMainWindow)
            _bringToFront(mMainWindow);
        else
            mMainWindow = VS.makeObject(VC.ClassName_FrmMain, null) || null;
        return mMainWindow;
    }

    function closeMainWindow() {
        if (!mMainWindow)
            return;
        _setValue(VC.MARKMAINWINDOWWIDTH, mMainWindow.width);
        _setValue(VC.MARKMAINWINDOWHEIGHT, mMainWindow.height);
        var window = mMainWindow;
        mMainWindow = null;
        window.deleteWindow();
    }

    function _closeMap(mapName) {
        var map = manager[mapName];
        manager[mapName] = ({});
        for (var key in map) {
            if (map[key])
                map[key].deleteWindow();
        }
    }

    // Every window but the login, main and modal ones (the modal dialogs and
    // the error box stay; message boxes go on closeAllWindow). Windows
    // parented to the container go before it.
    function _closeOtherWindows() {
        _forgetAccount();
        closeAllWindow();
        _closeSingle("mProjectMemoDetail");
        _closeSingle("mProjectLiveDetail");
        if (mChatContentWindow) {
            var container = mChatContentWindow;
            container.closeAllChatRoom();
            container.closeAll();
            // A modal box open at sign-out blocks the close: the pages and
            // the window go here then.
            if (mChatContentWindow === container)
                _onContainerClosing();
        }
        closeMoreProjectList();
        _closeSingle("mQRCode");
        _closeSingle("mApplyMain");
        _closeSingle("mNewFreind");
        _closeSingle("mNewProject");
        _closeSingle("mTransferProject");
        _closeSingle("mNewGroup");
        _closeSingle("mManageGroup");
        _closeSingle("mManageProjectGroup");
        _closeMap("mNewApplyWindowMaps");
        _closeSingle("mUserWindow");
        _closeMap("mPeerInfoWindowMaps");
        _closeMap("mMemberInfoWindowMaps");
        _closeSingle("mFrmSpaceLogs");
        _closeSingle("mAddProjectMember");
        _closeSingle("mProjectCalendar");
        _closeSingle("mImageDlg");
        _closeSingle("mCloudAgreement");
        _closeSingle("mFrmMsgManageMain");
        _closeSingle("mReminderDlg");
        _closeSingle("mExternalContactsDlg");
        _closeSingle("mFaces");
        _closeSingle("mMemoFaces");
        _closeSingle("mUserHeadImageWindow");
        _closeSingle("mAddProjectGroup");
        closeCloudMainWindow();
    }

    // What the manager keeps of the signed-in account's answers and choices;
    // the next account asks again.
    function _forgetAccount() {
        ++mSession;
        mCompanyUserAppMaps = ({});
        mClickedPeer = null;
    }

    // ---- message boxes --------------------------------------------------

    function showMessageBox(iconType, title, message, buttons, defaultButton, takesFocus) {
        if (_isEmpty(message))
            return undefined;
        return VS.makeObject(VC.ClassName_DlgMessageBox, null, {
            "mIconType": iconType === undefined ? VC.MessageBoxIcon_NoIcon : iconType,
            "mTitle": _isEmpty(title) ? "" : String(title),
            "mText": String(message),
            "mButtonStyles": buttons === undefined ? VC.MessageBoxButton_NoButton : buttons,
            "mDefaultButton": defaultButton === undefined ? VC.MessageBoxButton_NoButton
                                                          : defaultButton,
            "mTakesFocus": takesFocus === undefined ? true : takesFocus
        });
    }
    function showInformation(title, message, buttons, defaultButton) {
        return showMessageBox(VC.MessageBoxIcon_Information, title, message,
                              buttons === undefined ? VC.MessageBoxButton_OK : buttons,
                              defaultButton === undefined ? VC.MessageBoxButton_OK : defaultButton);
    }
    function showQuestion(title, message, buttons, defaultButton) {
        return showMessageBox(VC.MessageBoxIcon_Question, title, message,
                              buttons === undefined
                                      ? (VC.MessageBoxButton_OK | VC.MessageBoxButton_Cancel)
                                      : buttons,
                              defaultButton === undefined ? VC.MessageBoxButton_Cancel
                                                          : defaultButton);
    }
    function showWarning(title, message, buttons, defaultButton) {
        return showMessageBox(VC.MessageBoxIcon_Warning, title, message,
                              buttons === undefined ? VC.MessageBoxButton_OK : buttons,
                              defaultButton === undefined ? VC.MessageBoxButton_OK : defaultButton);
    }
    function showCritical(title, message, buttons, defaultButton) {
        return showMessageBox(VC.MessageBoxIcon_Critical, title, message,
                              buttons === undefined ? VC.MessageBoxButton_OK : buttons,
                              defaultButton === undefined ? VC.MessageBoxButton_OK : defaultButton);
    }

    // One box for every reported error, reused while it is open.
    function _showError(error) {
        if (_isEmpty(error))
            return;
        if (mDlgError) {
            mDlgError.mTitle = "";
            mDlgError.mText = String(error);
            _bringToFront(mDlgError);
            return;
        }
        // Errors of background requests leave the keyboard where the user types.
        mDlgError = showMessageBox(VC.MessageBoxIcon_Information, "", error,
                                   VC.MessageBoxButton_OK, VC.MessageBoxButton_OK, false) || null;
        // The one error box stays at sign-out.
        if (mDlgError)
            mDlgError.closesAtSignOut = false;
    }

    // ---- chat, project and company pages --------------------------------

    function addChatRoom(peerId, peerType) {
        if (_isEmpty(peerId) || peerType === undefined || peerType < 0)
            return null;
        if (mUser && peerId === mUser.id)
            return null;
        var delay = mService.isTestDelayMode && mService.isTestDelayMode();
        var begin = new Date();
        if (delay)
            console.log("addChatRoom begin", begin.getTime());
        var page = _openPage(peerId, "Frm" + _peerTypeString(peerType) + "ChatRoom", peerType);
        mService.openedNewChatRoom(peerId, peerType);
        if (delay) {
            console.log("addChatRoom end", new Date().getTime());
            if ("timeRecord" in mUser)
                mUser.timeRecord = begin.getTime();
        }
        return page;
    }

    function _showContainer() {
        var container = mChatContentWindow;
        if (container.mVisibility === Window.Maximized)
            container.showMaximized();
        else if (!container.visible)
            container.show();
        container.showFront();
    }

    function _openPage(peerId, className, peerType) {
        var key = peerType + "_" + peerId;
        var page = mChatRoomWindowMaps[key];
        if (page && mChatContentWindow) {
            mChatContentWindow.activeChatPageChanged(page);
            _showContainer();
            return page;
        }
        if (!mChatContentWindow) {
            var container = VS.makeObject(VC.ClassName_FrmChatRoomContainer, null);
            if (!container)
                return null;
            container.closing.connect(_onContainerClosing);
            mChatContentWindow = container;
        }
        page = VS.makeObject(className, mChatContentWindow.getRoomParent());
        if (!page)
            return null;
        page.mPeerType = peerType;
        page.mPeerId = peerId;
        mChatRoomWindowMaps[key] = page;
        mChatContentWindow.addChatPageToWindow(page);
        _showContainer();
        return page;
    }

    // The window deletes its page with the views the page made.
    function _deletePage(container, page) {
        if (container)
            container.deletePage(page);
        else
            page.destroy();
    }

    // Every page goes with the container window.
    function _onContainerClosing() {
        // The window goes with its pages; the next chat makes a new one.
        var container = mChatContentWindow;
        mChatContentWindow = null;
        var map = mChatRoomWindowMaps;
        mChatRoomWindowMaps = ({});
        for (var key in map) {
            var page = map[key];
            if (!page)
                continue;
            if (page.windowPage === VC.WINDOWPAGE_CHATROOM)
                page.teardown();
            else
                page.svgQuitIcon_clicded();
            _deletePage(container, page);
        }
        // Deleted here, after its pages, not whenever the collector finds it.
        if (container)
            container.deleteWindow();
    }

    function _showLastPage() {
        var last = null;
        for (var key in mChatRoomWindowMaps) {
            var page = mChatRoomWindowMaps[key];
            if (!page) {
                delete mChatRoomWindowMaps[key];
                continue;
            }
            if (!last || page.mShowIndex > last.mShowIndex)
                last = page;
        }
        if (!mChatContentWindow)
            return;
        if (last)
            mChatContentWindow.activeChatPageChanged(last);
        else
            mChatContentWindow.close();
    }

    function addProjectInfo(peer, tabIndex) {
        if (!peer)
            return null;
        var page = _openPage(peer.id, VC.ClassName_FrmProjectInfo, peer.peerType);
        if (page)
            page.setCurrentIndex(tabIndex);
        return page;
    }

    function addCompanyInfo(peer, tabIndex) {
        if (!peer)
            return null;
        var page = _openPage(peer.id, VC.ClassName_FrmCompanyInfo_EE, peer.peerType);
        if (page)
            page.setCurrentIndex(tabIndex);
        return page;
    }

    function _removePage(peerType, peerId, quit) {
        if (_isEmpty(peerId))
            return;
        var key = peerType + "_" + peerId;
        var page = mChatRoomWindowMaps[key];
        delete mChatRoomWindowMaps[key];
        if (page) {
            if (quit)
                page.svgQuitIcon_clicded();
            else
                page.teardown();
            _deletePage(mChatContentWindow, page);
        }
        _showLastPage();
    }

    function removeChatRoomView(peerType, peerId) {
        _removePage(peerType, peerId, false);
    }

    function removeProjectInfo(peerType, peerId) {
        _removePage(peerType, peerId, true);
    }

    function closeChatRoom(peerType, peerId) {
        var page = getChatRoom(peerType, peerId);
        if (page && mChatContentWindow)
            mChatContentWindow.closeChatRoom(page);
    }

    function getChatRoom(peerType, peerId) {
        var page = mChatRoomWindowMaps[peerType + "_" + peerId];
        return page ? page : undefined;
    }

    function getPeerId(peerType, peerId) {
        return getChatRoom(peerType, peerId);
    }

    function shakeChatMainWindow() {
        if (mChatContentWindow)
            mChatContentWindow.windowShake();
    }

    function getChatContentX(peerType, peerId) {
        return getChatRoom(peerType, peerId) && mChatContentWindow
                ? mChatContentWindow.getChatContentX() : 0;
    }

    function getChatContentY(peerType, peerId) {
        return getChatRoom(peerType, peerId) && mChatContentWindow
                ? mChatContentWindow.getChatContentY() : 0;
    }

    function getCompanyUserApps(companyId) {
        return mCompanyUserAppMaps[companyId];
    }

    function setCompanyUserApps(companyId, apps) {
        mCompanyUserAppMaps[companyId] = apps;
    }

    function _isCompanySolution(code, withRlc) {
        return code === VC.APP_SOLUTIONCODE_QYB || code === VC.APP_SOLUTIONCODE_CLNZYB
                || (withRlc && code === VC.APP_SOLUTIONCODE_QYBRLC);
    }

    function _solutionCode(text) {
        try {
            var json = JSON.parse(text);
            return json && json.SolutionCode !== undefined ? String(json.SolutionCode) : "";
        } catch (e) {
            return "";
        }
    }

    function showCompanyInfo(peer, tab) {
        if (!peer)
            return;
        if (!mApp.isEnterprise()) {
            showPeerInfo(peer);
            return;
        }
        var cached = mCompanyUserAppMaps[peer.id];
        if (cached !== undefined) {
            if (_isCompanySolution(_solutionCode(cached), true))
                addCompanyInfo(peer, tab === undefined ? VC.TAB_COMPANY_INFO : tab);
            else
                showPeerInfo(peer);
            return;
        }
        mClickedPeer = peer;
        var session = mSession;
        mService.getCompanieAppsOfDeviceType(peer.id, function (code, sourceId, data) {
            if (session !== manager.mSession)
                return;
            if (code === 0)
                manager.mCompanyUserAppMaps[sourceId] = data;
            var company = manager.mClickedPeer;
            if (!company)
                return;
            if (code === 0 && manager._isCompanySolution(manager._solutionCode(data), false))
                manager.addCompanyInfo(company, VC.TAB_COMPANY_INFO);
            else
                manager.showPeerInfo(company);
        });
    }

    function isPersonalChatRoom(peerType) {
        return peerType === VPeerInfo.Common || peerType === VPeerInfo.Friend
                || peerType === VPeerInfo.Member || peerType === VPeerInfo.BlackContact;
    }

    // ---- peer information windows ---------------------------------------

    function showPeerInfo(peer, tabIndex) {
        if (!peer)
            return null;
        var window = mPeerInfoWindowMaps[peer.id];
        if (window) {
            if (peer.peerType === VPeerInfo.Project && tabIndex !== undefined)
                window.setCurrentIndex(tabIndex);
            _bringToFront(window);
            return window;
        }
        var properties = { "mPeerId": peer.id };
        if (peer.peerType === VPeerInfo.Friend)
            properties.mPeerType = peer.peerType;
        if (peer.peerType === VPeerInfo.Project && tabIndex !== undefined)
            properties.mTabIndex = tabIndex;
        window = VS.makeObject("Frm" + _peerTypeString(peer.peerType) + "Info", null, properties);
        if (window)
            mPeerInfoWindowMaps[peer.id] = window;
        return window ? window : null;
    }

    function showProjectGroupInfo(peer) {
        if (!peer)
            return null;
        var window = mPeerInfoWindowMaps[peer.id];
        if (window) {
            _bringToFront(window);
            return window;
        }
        window = VS.makeObject(VC.ClassName_FrmProjectGroupInfo, null, { "mPeerId": peer.id });
        if (window)
            mPeerInfoWindowMaps[peer.id] = window;
        return window ? window : null;
    }

    function closeProjectGroupInfo(peer) {
        if (peer)
            removePeerInfo(peer.id);
    }

    function showMemberInfo(group, peer) {
        if (!group || !peer)
            return null;
        var key = peer.id + "_" + group.id;
        var window = mMemberInfoWindowMaps[key];
        if (window) {
            _bringToFront(window);
            return window;
        }
        var maps = mMemberInfoWindowMaps;
        window = VS.makeObject(VC.ClassName_FrmMemberInfo, null,
                               { "mPeerObject": group, "mPeerId": peer.id,
                                 // Closed by its user, the window forgets its own entry only.
                                 "mForget": function () {
                                     if (maps[key] === window)
                                         delete maps[key];
                                 } });
        if (window)
            maps[key] = window;
        return window ? window : null;
    }

    // The peer's window and every member window of that peer.
    function removePeerInfo(peerId) {
        if (_isEmpty(peerId))
            return;
        var window = mPeerInfoWindowMaps[peerId];
        delete mPeerInfoWindowMaps[peerId];
        if (window)
            window.deleteWindow();
        var prefix = peerId + "_";
        for (var key in mMemberInfoWindowMaps) {
            if (key.indexOf(prefix) !== 0)
                continue;
            var member = mMemberInfoWindowMaps[key];
            delete mMemberInfoWindowMaps[key];
            if (member)
                member.deleteWindow();
        }
    }

    function closePeerInfo(peer) {
        if (peer)
            removePeerInfo(peer.id);
    }

    // ---- single-instance windows ----------------------------------------

    function showNewFriend() { return _showSingle("mNewFreind", VC.ClassName_FrmNewFriend); }
    function closeNewFriend() { _closeSingle("mNewFreind"); }
    function showNewProject() { return _showSingle("mNewProject", VC.ClassName_FrmNewProject); }
    function closeNewProject() { _closeSingle("mNewProject"); }

    function showNewApply(peer) {
        if (!peer)
            return null;
        var window = mNewApplyWindowMaps[peer.id];
        if (window) {
            _bringToFront(window);
            return window;
        }
        window = VS.makeObject(VC.ClassName_FrmNewApply, null, { "mPeer": peer });
        if (window)
            mNewApplyWindowMaps[peer.id] = window;
        return window ? window : null;
    }

    function closeNewApply(peer) {
        if (!peer)
            return;
        var window = mNewApplyWindowMaps[peer.id];
        delete mNewApplyWindowMaps[peer.id];
        if (window)
            window.deleteWindow();
    }

    function showTransferProject(projectInfo) {
        return _showSingle("mTransferProject", VC.ClassName_FrmTransferProject,
                           { "projectInfo": projectInfo });
    }
    function closeTransferProject() { _closeSingle("mTransferProject"); }

    function showNewGroup() {
        return _showSingle("mNewGroup", VC.ClassName_FrmNewGroup, { "mWindowTitle": "创建群聊" });
    }
    function closeNewGroup() { _closeSingle("mNewGroup"); }

    function showQRCode(type, title, parent, id) {
        if (mQRCode) {
            mQRCode.mId = id === undefined || id === null ? "" : String(id);
            mQRCode.mTitle = title;
            mQRCode.type = type;
            _bringToFront(mQRCode);
            return mQRCode;
        }
        var properties = { "mTitle": title, "type": type, "mId": id };
        if (parent) {
            properties.mParentWindowX = parent.x;
            properties.mParentWindowWidth = parent.width;
            properties.mParentWindowY = parent.y;
            properties.mParentWindowHeight = parent.height;
        }
        return _showSingle("mQRCode", VC.ClassName_DlgQRCode, properties);
    }
    function closeQRCode() { _closeSingle("mQRCode"); }

    function showReminderMessage(projectId) {
        if (mReminderDlg) {
            mReminderDlg.resetProjectId(projectId);
            _bringToFront(mReminderDlg);
            return mReminderDlg;
        }
        return _showSingle("mReminderDlg", VC.ClassName_FrmReminderMessage,
                           { "mProjectId": projectId });
    }
    function closeReminderMessage() { _closeSingle("mReminderDlg"); }

    function showDlgExternalContactsDetails(company, contact) {
        if (mExternalContactsDlg) {
            mExternalContactsDlg.reset(company, contact);
            _bringToFront(mExternalContactsDlg);
            return mExternalContactsDlg;
        }
        return _showSingle("mExternalContactsDlg", VC.ClassName_DlgExternalContactsDetails,
                           { "mCompany": company, "mContact": contact });
    }
    function closeDlgExternalContactsDetails() { _closeSingle("mExternalContactsDlg"); }

    function showApplyMain(peerType) {
        var existed = mApplyMain !== null;
        var window = _showSingle("mApplyMain", VC.ClassName_FrmApplyMain);
        if (!window)
            return null;
        window.setActivePage(peerType);
        if (existed)
            window.refreshApplys(peerType);
        return window;
    }
    function refreshApplyMain(peerType) {
        if (mApplyMain && mApplyMain.visible)
            mApplyMain.refreshApplys(peerType);
    }
    function closeApplyMain() { _closeSingle("mApplyMain"); }

    function showUserWindow() { return _showSingle("mUserWindow", VC.ClassName_FrmUserInfo); }
    function closeUserWindow() { _closeSingle("mUserWindow"); }
    function showUserHeadImageWindow() {
        return _showSingle("mUserHeadImageWindow", VC.ClassName_FrmUserHeadImage);
    }
    function closeUserHeadImageWindow() { _closeSingle("mUserHeadImageWindow"); }

    function showMoreProjectList(type) {
        var window = mFrmMoreProjectList;
        if (!window) {
            window = _showSingle("mFrmMoreProjectList", VC.ClassName_FrmMoreProjectList);
            if (!window)
                return null;
            if (window.mVisibility === Window.Maximized)
                window.showMaximized();
        } else {
            if (window.mVisibility === Window.Maximized)
                window.showMaximized();
            _bringToFront(window);
        }
        window.loadWindowData(type);
        return window;
    }
    function closeMoreProjectList() {
        var window = mFrmMoreProjectList;
        if (!window)
            return;
        _setValue(VC.MARKMOREPROJECTWINDOWVISIBILITY, window.mVisibility);
        _setValue(VC.MARKMOREPROJECTWINDOWWIDTH, window.width);
        _setValue(VC.MARKMOREPROJECTWINDOWHEIGHT, window.height);
        _closeSingle("mFrmMoreProjectList");
    }

    function _groupTitle(group) {
        return (group.peerType === VPeerInfo.Group ? "维护群成员 - " : "维护项目组成员 - ")
                + group.showName;
    }

    function showManageGroup(group, canDeletePeer) {
        if (!group)
            return null;
        if (mManageGroup) {
            mManageGroup.mGroup = group;
            mManageGroup.mWindowTitle = _groupTitle(group);
            _bringToFront(mManageGroup);
            return mManageGroup;
        }
        var properties = { "mGroup": group, "mWindowTitle": _groupTitle(group) };
        if (canDeletePeer !== undefined)
            properties.mCanDeletePeer = canDeletePeer;
        return _showSingle("mManageGroup", VC.ClassName_FrmNewGroup, properties);
    }
    function closeManageGroup() { _closeSingle("mManageGroup"); }
    function closeManageGroupById(id) {
        if (mManageGroup && mManageGroup.mGroup && mManageGroup.mGroup.id === id)
            _closeSingle("mManageGroup");
    }

    function showManageProjectGroup(group) {
        if (!group)
            return null;
        var project = group.projectInfo ? group.projectInfo : null;
        return _showSingle("mManageProjectGroup", VC.ClassName_DlgSelectProjectGroupMember, {
            "mProjectGroup": group,
            "mCompanyId": project ? project.companyId : "",
            "mWindowTitle": "维护项目组成员 - " + group.showName
        });
    }
    function closeManageProjectGroup() { _closeSingle("mManageProjectGroup"); }
    function closeManageProjectGroupById(id) {
        if (mManageProjectGroup && mManageProjectGroup.mProjectGroup
                && mManageProjectGroup.mProjectGroup.id === id)
            _closeSingle("mManageProjectGroup");
    }

    function showAddProjectMember(group) {
        return _showSingle("mAddProjectMember", VC.ClassName_FrmNewGroup, {
            "mGroup": group, "mWindowTitle": "维护项目成员", "mShowProjectGroup": true
        });
    }
    function closeAddProjectMember() { _closeSingle("mAddProjectMember"); }

    function showAddProjectGroup(projectInfo) {
        return _showSingle("mAddProjectGroup", VC.ClassName_DlgAddOrEditProjectGroup,
                           { "mProjectInfo": projectInfo });
    }
    function closeAddProjectGroup() { _closeSingle("mAddProjectGroup"); }

    function _showRecordDetail(ref, className, projectInfo, id, browse, alternate) {
        var window = manager[ref];
        if (window) {
            _bringToFront(window);
        } else {
            window = VS.makeObject(className, mChatContentWindow);
            manager[ref] = window ? window : null;
        }
        if (window)
            window.onLoaded(projectInfo, id, browse, alternate);
        return window ? window : null;
    }
    function showMemoDefail(projectInfo, memoId, browse, alternate) {
        return _showRecordDetail("mProjectMemoDetail", VC.ClassName_FrmProjectMemoDetail,
                                 projectInfo, memoId, browse, alternate);
    }
    function closeMemoDefail() { _closeSingle("mProjectMemoDetail"); }
    function showLiveDefail(projectInfo, liveId, browse, alternate) {
        return _showRecordDetail("mProjectLiveDetail", VC.ClassName_FrmProjectLiveDetail,
                                 projectInfo, liveId, browse, alternate);
    }
    function closeLiveDefail() { _closeSingle("mProjectLiveDetail"); }

    // A new window on every call, not tracked.
    function showProjectInfo(projectInfo, idx) {
        var window = VS.makeObject(VC.ClassName_FrmProjectManager, null,
                                   { "mProjectInfo": projectInfo, "mIdx": idx });
        // Untracked, but it goes at sign-out with the others.
        if (window && window.deleteWindow)
            closeAllWindow.connect(window.deleteWindow);
        return window;
    }

    function _showFaces(ref, x, y) {
        var window = manager[ref];
        if (window) {
            window.mfaceX = x;
            window.mfaceY = y;
            _bringToFront(window);
            return window;
        }
        return _showSingle(ref, VC.ClassName_FrmFaces, { "mfaceX": x, "mfaceY": y });
    }
    function showFaces(x, y) { return _showFaces("mFaces", x, y); }
    function showMemoFaces(x, y) { return _showFaces("mMemoFaces", x, y); }

    function showMessageManage(peerId, peerType) {
        var open = manager.mFrmMsgManageMain;
        if (open)
            open.showPeer(peerId, peerType);
        return _showSingle("mFrmMsgManageMain", VC.ClassName_FrmMsgManageMain,
                           { "mPeerId": peerId, "mPeerType": peerType });
    }
    function closeMessageManage() { _closeSingle("mFrmMsgManageMain"); }

    function showSpaceLogs(spaceId) {
        if (mFrmSpaceLogs) {
            if (mFrmSpaceLogs.mSpaceId === spaceId) {
                mFrmSpaceLogs.refreshData();
                _bringToFront(mFrmSpaceLogs);
                return mFrmSpaceLogs;
            }
            _closeSingle("mFrmSpaceLogs");
        }
        return _showSingle("mFrmSpaceLogs", VC.ClassName_FrmSpaceLogs, { "mSpaceId": spaceId });
    }
    function closeSpaceLogs() { _closeSingle("mFrmSpaceLogs"); }

    function showCloudAgreement() {
        return _showSingle("mCloudAgreement", VC.ClassName_FrmCloudAgreement);
    }
    function closeCloudAgreement() { _closeSingle("mCloudAgreement"); }

    function showSelectMembers(popupX, popupY) {
        return _showSingle("mSelectMembers", VC.ClassName_DlgSelectMembers,
                           { "mPopupX": popupX, "mPopupY": popupY });
    }
    function closeSelectMembers() { _closeSingle("mSelectMembers"); }

    // ---- cloud windows --------------------------------------------------

    function showCloudMainWindow(projectId) {
        var window = mCloudMainWindow;
        if (!window) {
            window = VS.makeObject(CD.ClassName_FrmCloudMain, null);
            if (!window)
                return null;
            mCloudMainWindow = window;
        }
        if (window.mVisibility === Window.Maximized)
            window.showMaximized();
        else
            _bringToFront(window);
        window.setup(projectId);
        return window;
    }

    function projectTransfered(projectId) {
        if (mCloudMainWindow)
            mCloudMainWindow.setup(projectId);
    }

    function closeCloudMainWindow() {
        var window = mCloudMainWindow;
        if (window) {
            var maximized = window.mVisibility === Window.Maximized;
            _setValue(VC.MARKCLOUDMAINWINDOWVISIBILITY, window.mVisibility);
            _setValue(VC.MARKCLOUDMAINWINDOWWIDTH, maximized ? 640 : window.width);
            _setValue(VC.MARKCLOUDMAINWINDOWHEIGHT, maximized ? 480 : window.height);
            _setValue(VC.MARKCLOUDMAINWINDOWACTIALX, maximized ? 0 : window.actualX);
            _setValue(VC.MARKCLOUDMAINWINDOWACTIALY, maximized ? 0 : window.actualY);
            window.hide();
        }
        if (mCloudSystem && mCloudSystem.tearDownStorage)
            mCloudSystem.tearDownStorage();
        _closeSingle("mFileProperty");
        _closeSingle("mCloudPeerInfo");
        _closeSingle("mNewItem");
        _closeSingle("mSetting");
        _closeSingle("mShareMembers");
        _closeSingle("mShare");
        _closeSingle("mRemind");
        _closeSingle("mCloudMainWindow");
    }

    // The auxiliary cloud windows.
    function showFileProperty(item, source, filePath) {
        var window = mFileProperty;
        if (window) {
            window.mCloudItem = item;
            window.mSource = source;
            window.mFilePath = filePath === undefined ? "" : filePath;
            _bringToFront(window);
            return window;
        }
        return _showSingle("mFileProperty", CD.ClassName_FrmCloudFileInfoProperty,
                           { "mCloudItem": item, "mSource": source,
                             "mFilePath": filePath === undefined ? "" : filePath });
    }
    function closeFileProperty() { _closeSingle("mFileProperty"); }

    function showCloudPeerInfo() {
        var window = _showSingle("mCloudPeerInfo", CD.ClassName_FrmPeerInfo);
        var cloud = mCloudMainWindow;
        if (window && cloud) {
            window.x = cloud.x + cloud.width - 4 * VC.Dialog_RightTopButton_Width - window.width;
            window.y = cloud.y + VC.Dialog_RightTopButton_Height;
        }
        return window;
    }
    function closeCloudPeerInfo() { _closeSingle("mCloudPeerInfo"); }

    function showNewItem(itemX, itemY) {
        var window = mNewItem;
        if (window) {
            window.mItemX = itemX;
            window.mItemY = itemY;
            _bringToFront(window);
            return window;
        }
        return _showSingle("mNewItem", CD.ClassName_FrmNewItem, { "mItemX": itemX, "mItemY": itemY });
    }
    function closeNewItem() { _closeSingle("mNewItem"); }

    function showSetting() {
        var window = _showSingle("mSetting", CD.ClassName_FrmSetting);
        var cloud = mCloudMainWindow;
        if (window && cloud) {
            window.x = cloud.x + (cloud.width - window.width) / 2;
            window.y = cloud.y + (cloud.height - window.height) / 2;
        }
        return window;
    }
    function closeSetting() { _closeSingle("mSetting"); }

    function showRemind(folder, item, isCompanyFile) {
        var window = mRemind;
        if (window) {
            window.mFolder = folder;
            window.mItem = item;
            window.mIsCompanyFile = isCompanyFile === true;
            window.load();
            _bringToFront(window);
            return window;
        }
        return _showSingle("mRemind", CD.ClassName_FrmRemind,
                           { "mFolder": folder, "mItem": item, "mIsCompanyFile": isCompanyFile === true });
    }
    function closeRemind() { _closeSingle("mRemind"); }

    function showShare(folder, isCompanyFile) {
        var window = _showSingle("mShare", CD.ClassName_FrmShare);
        if (window && window.setup)
            window.setup(folder, isCompanyFile === true);
        return window;
    }
    function closeShare() { _closeSingle("mShare"); }

    // A new picker each time: the one open belongs to an earlier question.
    function showShareMembers(properties) {
        _closeSingle("mShareMembers");
        return _showSingle("mShareMembers", CD.ClassName_FrmShareMembers, properties);
    }
    function closeShareMembers() { _closeSingle("mShareMembers"); }

    function showDownloadConfictOption(properties) {
        return _showSingle("mDownloadConfictOption", CD.ClassName_DlgDownloadConfictOption, properties);
    }
    function closeDownloadConfictOption() { _closeSingle("mDownloadConfictOption"); }

    function showUploadConfictOption(properties) {
        return _showSingle("mUploadConfictOption", CD.ClassName_DlgUploadConfictOption, properties);
    }
    function closeUploadConfictOption() { _closeSingle("mUploadConfictOption"); }

    // The title names the operation asking; uploads when none is given.
    function showUploadSameOption(folderName, sameFileCount, sameDirCount, title) {
        var properties = { "mFolderName": folderName, "mSameFileCount": sameFileCount,
                           "mSameDirCount": sameDirCount };
        if (title)
            properties.mTitle = title;
        return _showSingle("mUploadSameOption", CD.ClassName_DlgUploadSameOption, properties);
    }
    function closeUploadSameOption() { _closeSingle("mUploadSameOption"); }

    // ---- picture viewer -------------------------------------------------

    function showImage(from, fromId, picId, picPath, previewCache, bShowDelete,
                       chatRoomPeerType, projectId) {
        var preview = _isEmpty(previewCache) ? "" : String(previewCache);
        if (preview.length > 0 && !/^file:/i.test(preview))
            preview = VF.encodeLocalFile(preview);
        if (mImageDlg) {
            mImageDlg.reInit(from, fromId, picId, picPath, preview, bShowDelete,
                             chatRoomPeerType, projectId);
            _bringToFront(mImageDlg);
            return mImageDlg;
        }
        if (preview === picPath)
            preview = "";
        var window = VS.makeObject(VC.ClassName_DlgImage, null);
        if (!window)
            return null;
        mImageDlg = window;
        window.reInit(from, fromId, picId, picPath, preview, bShowDelete, chatRoomPeerType,
                      projectId);
        window.prePic.connect(function (f, fId, pId, cPeerType, pProjectId) {
            manager._navigatePicture(false, f, fId, pId, cPeerType, pProjectId);
        });
        window.nextPic.connect(function (f, fId, pId, cPeerType, pProjectId) {
            manager._navigatePicture(true, f, fId, pId, cPeerType, pProjectId);
        });
        window.saveAs.connect(function (src, dest) {
            if (!manager.mService.saveImage(src, dest))
                manager.showWarning("提示", "保存图片失败");
        });
        window.deleteImage.connect(function (f, fId, pId, path) {
            manager._deletePicture(fId, pId, path);
        });
        return window;
    }

    function closeImage() {
        if (mImageDlg) {
            var window = mImageDlg;
            mImageDlg = null;
            window.deleteWindow();
        }
    }

    function _navigatePicture(next, from, fromId, picId, chatRoomPeerType, projectId) {
        var source = null;
        if (from === VC.SOURCETYPE_CLOUD) {
            source = mCloudSystem.getCloudFolder(fromId);
        } else if (from === VC.SOURCETYPE_CHATROOM) {
            source = mService.getChatRoom(fromId, chatRoomPeerType, false);
        } else if (from === VC.SOURCETYPE_LIVE || from === VC.SOURCETYPE_MEMO) {
            var project = mService.getProjectInfo(projectId);
            if (!project) {
                console.log("showImage: project not found", projectId);
                return;
            }
            source = from === VC.SOURCETYPE_LIVE ? project.getLiveById(fromId)
                                                 : project.getMemoById(fromId);
        }
        if (!source) {
            console.log("showImage: picture source not found", from, fromId);
            return;
        }
        if (next)
            source.getNextPic(picId);
        else
            source.getPrePic(picId);
    }

    function _deletePicture(folderId, picId, path) {
        if (!mUser.isOnline) {
            showWarning(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
            return;
        }
        var file = mCloudSystem.getCloudFile(picId);
        var name = file ? file.name : mService.getFileName(VF.decodeLocalFile(path));
        var box = showQuestion("删除项目文件", "你确定要删除 " + name + " ？");
        if (!box)
            return;
        box.clicked.connect(function (button) {
            if (button !== VC.MessageBoxButton_OK || !manager.mUser.isOnline)
                return;
            var folder = manager.mCloudSystem.getCloudFolder(folderId);
            if (!folder) {
                manager.closeImage();
                return;
            }
            var current = manager.mCloudSystem.getCloudFile(picId);
            if (!current) {
                if (folder.hasImageInFolder())
                    folder.getFirstImage();
                else
                    manager.closeImage();
                return;
            }
            if (folder.getImageCount() <= 1)
                manager.closeImage();
            else
                folder.getNextOrPrePic(picId);
            manager.mCloudSystem.deleteFile(current);
        });
    }
}
