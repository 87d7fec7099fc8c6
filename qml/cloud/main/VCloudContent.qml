import QtQuick 2.15
import "../CloudApp.js" as CLOUD
import "../../rs/VConstant.js" as VC
import "VCloudRules.js" as Rules
import QtQuick.Controls 1.4
import VFileDialog 1.0
import "../../rs/VFunction.js" as VF
import "filelist/VCloudFileRules.js" as FileRules
import "catalog"
import "navigator"
import "filelist"

// The content of the cloud window and of the project and company file pages:
// folder tree, tool bar, navigation with history and search, the file area.
Rectangle {
    id: content
    property var mCloudSystem: VCLOUDSYS
    property var mStorage: VSTORAGE
    property var mUser: KOBUUser
    // The main facade answers whether a dropped path is a folder.
    property var mMainService: typeof KOBUService !== "undefined" ? KOBUService : null
    property int mFileMode: VC.PROJECTFILEMODE_CLOUD
    property string mProjectId: ""
    property string mCompanyId: ""
    property var mRootFolder: null
    property var mTopFolder: null
    property var mCurrentFolder: null
    property var mSelectedItems: []
    property var mHistory: Rules.newHistory()
    property int mHistoryRevision: 0
    property bool mSetuped: false
    property bool mWaitingStorage: false
    property string mWaitingProjectId: ""
    property bool mWaitingProject: false
    property bool mLoading: false
    property var mRefreshingFolder: null
    property string mSearchText: ""
    property var mSearchResults: []
    property alias tree: tree
    property alias toolBar: toolBar
    property alias navigation: navigation
    property alias fileArea: fileArea
    property alias detailList: detailList
    property alias iconList: iconList
    property int mTreeWidth: 200

    readonly property bool canBack: mHistoryRevision >= 0 && mHistory.back.length > 0
    readonly property bool canForward: mHistoryRevision >= 0 && mHistory.forward.length > 0
    readonly property bool canUp: mCurrentFolder !== null && mCurrentFolder !== mTopFolder
                                  && mCurrentFolder.parent !== null

    // The folder the lists show: set 10 ms after a folder is chosen.
    property var mListFolder: null
    property int mListDelay: 10
    property var mLastClickedItem: null
    property real mLastClickTime: 0
    readonly property bool detailMode: mListFolder ? mListFolder.showMode === VC.CLOUD_SHOWMODEL_DETAIL
                                                   : true

    // A tool bar action that passed the offline gate.
    signal toolAction(string action)

    onToolAction: runAction(action)

    onMCurrentFolderChanged: {
        mListFolder = null;
        listTimer.restart();
    }
    Timer {
        id: listTimer
        interval: content.mListDelay
        onTriggered: content.mListFolder = content.mCurrentFolder
    }

    function _warnOffline() {
        if (_online())
            return false;
        CLOUD.showWarning(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
        return true;
    }

    function runAction(action) {
        switch (action) {
        case "upload": return openUploadDialog();
        case "new": return openNewItem();
        case "download": return downloadItems(mSelectedItems);
        case "delete": return deleteItems(mSelectedItems);
        case "share": return itemAction("share", sharedByToolBar());
        case "view": return toggleView();
        case "sort": return toggleSort();
        }
        return false;
    }

    // The tool bar shares the one folder chosen, else the folder shown (null).
    function sharedByToolBar() {
        var item = mSelectedItems.length === 1 ? mSelectedItems[0] : null;
        return item && item.itemType === VC.ITEMTYPE_FOLDER ? item : null;
    }

    // Delete: the question, then deleteFile / deleteFolder per item.
    function deleteItems(items) {
        if (_warnOffline())
            return false;
        var question = FileRules.deleteQuestion(items);
        if (!question)
            return false;
        var chosen = items.slice();
        var folder = mCurrentFolder;
        var box = CLOUD.showQuestion(question.title, question.text);
        if (!box)
            return false;
        box.clicked.connect(function (button) {
            if (button !== VC.MessageBoxButton_OK || content._warnOffline())
                return;
            content.mSelectedItems = [];
            for (var i = 0; i < chosen.length; ++i) {
                if (chosen[i].itemType === VC.ITEMTYPE_FOLDER)
                    content.mCloudSystem.deleteFolder(chosen[i].parent || folder, chosen[i]);
                else
                    content.mCloudSystem.deleteFile(chosen[i]);
            }
        });
        return true;
    }

    function newFolder() {
        if (_warnOffline() || !mCurrentFolder)
            return null;
        return mCloudSystem.addFolder(mCurrentFolder, "新建文件夹");
    }
    function newFile(type) {
        if (_warnOffline() || !mCurrentFolder)
            return null;
        return mCloudSystem.addFile(mCurrentFolder, type);
    }

    // The new-item pop-up under the tool bar; the menu where no window manager is reached.
    function openNewItem() {
        var at = toolBar.mapToGlobal(80, toolBar.height);
        var popup = CLOUD.showNewItem(at.x, at.y);
        if (!popup) {
            newMenu.refresh();
            newMenu.popup();
            return true;
        }
        popup.mOnChosen = function (type) {
            if (type < 0)
                content.newFolder();
            else
                content.newFile(type);
        };
        return true;
    }

    function openUploadDialog() {
        if (_warnOffline() || !mCurrentFolder)
            return false;
        uploadDialog.open();
        return true;
    }

    // Files whose names exist in the folder go through the same-name dialog.
    function uploadPaths(paths) {
        if (_warnOffline() || !mCurrentFolder || paths.length === 0)
            return false;
        var folder = mCurrentFolder;
        var system = mCloudSystem;
        var same = paths.filter(function (p) { return system.findSameNameFile(folder, p) ? true : false; });
        var upload = function (list, overwrite) {
            for (var i = 0; i < list.length; ++i)
                system.uploadFile(folder, list[i], overwrite);
        };
        if (same.length === 0) {
            upload(paths, false);
            return true;
        }
        var dialog = CLOUD.showUploadSameOption(folder.name, same.length, 0);
        if (!dialog)
            return false;
        dialog.clicked.connect(function (option) {
            if (option === VC.CLOUDITEM_OPTION_REPLACE) {
                upload(paths, true);
            } else if (option === VC.CLOUDITEM_OPTION_SKIP) {
                upload(paths.filter(function (p) { return same.indexOf(p) < 0; }), false);
            }
        });
        return true;
    }

    // Local files and folders dropped on the list: same names go through the
    // same-name dialog (替换 merges folders and overwrites files, 跳过 leaves them).
    function dropPaths(paths) {
        if (_warnOffline() || !mCurrentFolder || !paths || paths.length === 0)
            return false;
        var folder = mCurrentFolder;
        var system = mCloudSystem;
        var main = mMainService;
        var entries = paths.map(function (p) {
            var dir = main ? main.isDir(p) === true : false;
            return { "path": p, "dir": dir,
                     "sameFolder": dir && system.findSameNameFolder(folder, p) ? true : false,
                     "sameFile": !dir && system.findSameNameFile(folder, p) ? true : false };
        });
        var run = function (option) {
            var calls = FileRules.dropCalls(entries, option);
            for (var i = 0; i < calls.length; ++i) {
                var c = calls[i];
                if (c.call === "processDroppedDir")
                    system.processDroppedDir(folder, c.path, false);
                else if (c.call === "mergeFolder")
                    system.mergeFolder(folder, system.findSameNameFolder(folder, c.path), c.path);
                else
                    system.uploadFile(folder, c.path, c.overwrite);
            }
        };
        var counts = FileRules.dropCounts(entries);
        if (counts.dirs + counts.files === 0) {
            run("none");
            return true;
        }
        var dialog = CLOUD.showUploadSameOption(folder.name, counts.files, counts.dirs);
        if (!dialog)
            return false;
        dialog.clicked.connect(function (option) {
            if (option === VC.CLOUDITEM_OPTION_REPLACE || option === VC.CLOUDITEM_OPTION_SKIP)
                run(option);
        });
        return true;
    }

    // One item is saved through "另存为", several into a chosen folder.
    property var mPendingDownload: []
    function downloadItems(items) {
        if (_warnOffline() || !items || items.length === 0)
            return false;
        mPendingDownload = items;
        if (items.length === 1) {
            saveDialog.filename = items[0].name;
            saveDialog.open();
        } else {
            folderDialog.open();
        }
        return true;
    }

    // The items' copies go to target (a file's path for one item, else a folder); the cache
    // keeps its own copy. A changed local copy asks first.
    function downloadTo(items, target, single) {
        if (_warnOffline() || !items || items.length === 0 || !target)
            return false;
        var system = mCloudSystem;
        var changed = items.some(function (i) {
            return i.itemType === VC.ITEMTYPE_FILE
                    && (i.localState === VC.LOCALSTATE_MODIFIED || i.localState === VC.LOCALSTATE_CONFLICT);
        });
        var start = function () {
            for (var k = 0; k < items.length; ++k) {
                var place = single ? target : target + "/" + items[k].name;
                if (items[k].itemType === VC.ITEMTYPE_FOLDER) {
                    items[k].linkFile = place;
                    system.downloadFolder(items[k]);
                } else {
                    items[k].linkState = 1;
                    items[k].linkFile = place;
                    system.downloadFile(items[k], false, changed, "");
                }
            }
        };
        if (!changed) {
            start();
            return true;
        }
        var box = CLOUD.showQuestion("", "本地文件已修改，重新下载会覆盖本地文件，是否继续？");
        if (box) {
            box.clicked.connect(function (button) {
                if (button === VC.MessageBoxButton_OK)
                    start();
            });
        }
        return true;
    }

    function toggleView() {
        if (!mCurrentFolder)
            return false;
        mCurrentFolder.showMode = detailMode ? VC.CLOUD_SHOWMODEL_ICON : VC.CLOUD_SHOWMODEL_DETAIL;
        return true;
    }

    function sortBy(field) {
        if (!mCurrentFolder)
            return false;
        var mode = mCurrentFolder.orderField === field && mCurrentFolder.orderMode === VC.CLOUD_ORDERMODE_ASC
                ? VC.CLOUD_orderMode_DESC : VC.CLOUD_ORDERMODE_ASC;
        mCurrentFolder.sortChilds(field, mode);
        return true;
    }
    function toggleSort() {
        return mCurrentFolder ? sortBy(mCurrentFolder.orderField || VC.CLOUD_ORDERFIELD_NAME) : false;
    }

    // A click selects (Ctrl adds or removes); a second click on the same
    // item within 300 ms names it in place.
    function itemClicked(item, ctrl, now) {
        if (!ctrl && FileRules.startsRename(mLastClickedItem, mLastClickTime, item, now)) {
            mLastClickedItem = null;
            item.emitRename();
            return "rename";
        }
        mLastClickedItem = item;
        mLastClickTime = now;
        if (ctrl) {
            var list = mSelectedItems.slice();
            var at = list.indexOf(item);
            if (at >= 0)
                list.splice(at, 1);
            else
                list.push(item);
            mSelectedItems = list;
        } else {
            mSelectedItems = [item];
        }
        return "select";
    }

    function itemOpened(item) {
        if (!item)
            return;
        if (item.itemType === VC.ITEMTYPE_FOLDER)
            chooseFolder(item);
        else if (!_warnOffline() || item.isCached())
            mCloudSystem.downloadFile(item, true, false, "");
    }

    // A menu entry on an item (null: the current folder itself).
    function itemAction(name, item) {
        var items = item ? (mSelectedItems.indexOf(item) >= 0 ? mSelectedItems.slice() : [item]) : [];
        switch (name) {
        case "open": itemOpened(item); return true;
        case "openWith":
            if (item && item.isCached())
                utility.openAs(item.getLocalPath());
            else
                return downloadItems([item]);
            return true;
        case "download": return downloadItems(items);
        case "reupload":
            if (_warnOffline())
                return false;
            mCloudSystem.uploadFile(item, false);
            return true;
        case "update":
            if (_warnOffline())
                return false;
            mCloudSystem.downloadFile(item, false, true, "");
            return true;
        case "rename": if (item) item.emitRename(); return true;
        case "delete": return deleteItems(items);
        case "share": CLOUD.showShare(item || mCurrentFolder, mFileMode === VC.PROJECTFILEMODE_COMPANY); return true;
        case "remind":
            CLOUD.showRemind(mCurrentFolder, item, mFileMode === VC.PROJECTFILEMODE_COMPANY);
            return true;
        case "property": CLOUD.showFileProperty(item || mCurrentFolder, 0, ""); return true;
        case "viewIcon":
            if (mCurrentFolder) mCurrentFolder.showMode = VC.CLOUD_SHOWMODEL_ICON;
            return true;
        case "viewDetail":
            if (mCurrentFolder) mCurrentFolder.showMode = VC.CLOUD_SHOWMODEL_DETAIL;
            return true;
        case "sortName": return sortBy(VC.CLOUD_ORDERFIELD_NAME);
        case "sortDate": return sortBy(VC.CLOUD_ORDERFIELD_MODIFYDATE);
        case "sortType": return sortBy(VC.CLOUD_ORDERFIELD_EXTNAME);
        case "sortSize": return sortBy(VC.CLOUD_ORDERFIELD_SIZE);
        case "copy": return copyItems(items, false);
        case "cut": return copyItems(items, true);
        case "paste":
            return pasteItems(item && item.itemType === VC.ITEMTYPE_FOLDER ? item : mCurrentFolder);
        case "move": return openMoveDialog(items);
        }
        return false;
    }

    // Copy and cut put the items' ids on the main facade's clipboard; the
    // window manager keeps the folder they come from.
    property var mCopySource: null
    property var mCutIds: []
    function copyItems(items, cut) {
        if (_warnOffline() || !items || items.length === 0 || !mMainService)
            return false;
        var copy = FileRules.copySelection(items);
        if (!copy)
            return false;
        if (copy.departments)
            CLOUD.showWarning("", "部门目录不支持复制");
        if (copy.ids.length === 0)
            return false;
        var source = items[0].parent || mCurrentFolder;
        mMainService.setClipboardDataInfo(JSON.stringify({ "SourceType": 1, "Rows": copy.ids }));
        mCopySource = source;
        CLOUD.setCopySourcrFolder(source);
        mCutIds = cut ? copy.ids.slice() : [];
        return true;
    }

    function _sameAt(target) {
        var system = mCloudSystem;
        return function (item) { return system.findSameNameChild(target, item.itemType, item.name) ? true : false; };
    }

    // Pasted copies go through copyChildTo (moves, after a cut); same names
    // ask first unless the target is the folder the items came from.
    function pasteItems(target) {
        if (_warnOffline() || !target || !mMainService || !mStorage)
            return false;
        var info = mMainService.getClipboardDataInfo();
        if (!info || info.SourceType !== 1 || !info.Rows)
            return false;
        var ids = [];
        var items = [];
        for (var i = 0; i < info.Rows.length; ++i) {
            var id = String(info.Rows[i]);
            ids.push(id);
            var found = mStorage.getItem(id);
            if (found && FileRules.pasteable(found))
                items.push(found);
        }
        if (items.length === 0)
            return false;
        var source = CLOUD.getCopySourcrFolder() || mCopySource || items[0].parent;
        if (mCutIds.length > 0 && mCutIds.join("/") === ids.join("/")) {
            mCutIds = [];
            return moveItems(items, items[0].parent || source, target);
        }
        var system = mCloudSystem;
        var send = function (rows) {
            if (rows.length > 0)
                system.copyChildTo(source ? source.id : "", target.id, JSON.stringify({ "Rows": rows }));
        };
        var same = _sameAt(target);
        var counts = source === target ? { "files": 0, "dirs": 0 } : FileRules.sameCounts(items, same);
        if (counts.files + counts.dirs === 0) {
            send(FileRules.transferRows(items, null, 0));
            return true;
        }
        var dialog = CLOUD.showUploadSameOption(target.name, counts.files, counts.dirs, "复制");
        if (!dialog)
            return false;
        dialog.clicked.connect(function (option) {
            if ((option === VC.CLOUDITEM_OPTION_REPLACE || option === VC.CLOUDITEM_OPTION_SKIP)
                    && !content._warnOffline())
                send(FileRules.transferRows(items, same, option));
        });
        return true;
    }

    // Moves: same names in the target ask first; else the local copies are
    // checked (the facade announces a conflict, answered below).
    property var mMoveSource: null
    property var mPendingMove: null
    function _sendMove(source, target, rows) {
        if (rows.length === 0)
            return;
        mMoveSource = source;
        mCloudSystem.moveToFolder(source, target, JSON.stringify({ "Rows": rows }));
    }
    function _askMove(source, target, items, files, dirs, same) {
        var dialog = CLOUD.showUploadSameOption(target.name, files, dirs, "移动");
        if (!dialog)
            return false;
        dialog.clicked.connect(function (option) {
            if ((option === VC.CLOUDITEM_OPTION_REPLACE || option === VC.CLOUDITEM_OPTION_SKIP)
                    && !content._warnOffline())
                content._sendMove(source, target, FileRules.transferRows(items, same, option));
        });
        return true;
    }
    function moveItems(items, source, target) {
        if (_warnOffline() || !items || items.length === 0 || !source || !target)
            return false;
        // A refused move says why.
        if (source === target) {
            CLOUD.showWarning("", "目标目录与当前目录相同，请选择其他目录");
            return false;
        }
        // A folder does not go into itself or below itself.
        for (var f = target; f; f = f.parent) {
            if (items.indexOf(f) >= 0) {
                CLOUD.showWarning("", "不能将目录移动到它自身或它的子目录中");
                return false;
            }
        }
        var same = _sameAt(target);
        var counts = FileRules.sameCounts(items, same);
        if (counts.files + counts.dirs > 0)
            return _askMove(source, target, items, counts.files, counts.dirs, same);
        var rows = FileRules.transferRows(items, null, 0);
        mPendingMove = { "source": source, "target": target, "items": items };
        if (!mCloudSystem.findSameNameFileOnDisk(source, target, JSON.stringify({ "Rows": rows }))) {
            mPendingMove = null;
            _sendMove(source, target, rows);
        }
        return true;
    }

    // An item dragged onto a folder moves with the rest of the selection.
    function dragMove(item, target) {
        if (!item || !target)
            return false;
        var items = mSelectedItems.indexOf(item) >= 0 ? mSelectedItems.slice() : [item];
        return moveItems(items, item.parent || mCurrentFolder, target);
    }

    // "移动到...": the target comes from the folder picker.
    function openMoveDialog(items) {
        if (_warnOffline() || !items || items.length === 0)
            return false;
        var component = Qt.createComponent("filelist/DlgProjectFolderList.qml");
        if (component.status !== Component.Ready) {
            console.warn("VCloudContent:", component.errorString());
            return false;
        }
        var source = items[0].parent || mCurrentFolder;
        var picker = component.createObject(content, { "mCloudSystem": mCloudSystem, "mTopFolder": mTopFolder,
                                                       "mFolder": source });
        if (!picker)
            return false;
        picker.chosen.connect(function (folder) { content.moveItems(items, source, folder); });
        picker.show();
        return picker;
    }

    Connections {
        target: content.mMoveSource
        ignoreUnknownSignals: true
        function onMoveChildListError(code, error) { CLOUD.showWarning("", error); }
    }

    function treeAction(name, folder) {
        switch (name) {
        case "expand": tree.setExpanded(folder, true); return true;
        case "collapse": tree.setExpanded(folder, false); return true;
        case "newFolder":
            if (_warnOffline())
                return false;
            mCloudSystem.addFolder(folder, "新建文件夹");
            return true;
        case "rename": tree.beginRename(folder); return true;
        case "delete": return deleteItems([folder]);
        }
        return itemAction(name, folder);
    }

    function showItemMenu(item) {
        if (item && mSelectedItems.indexOf(item) < 0)
            mSelectedItems = [item];
        fileMenu.mItem = item;
        fileMenu.popup();
    }

    VCloudFileMenu {
        id: fileMenu
        mCloudSystem: content.mCloudSystem
        onAction: content.itemAction(name, mItem)
        onNewFolder: content.newFolder()
        onNewFile: content.newFile(type)
    }

    VCloudTreeMenu {
        id: treeMenu
        onAction: content.treeAction(name, mFolder)
    }

    VCloudNewFileMenu {
        id: newMenu
        mCloudSystem: content.mCloudSystem
        onNewFolder: content.newFolder()
        onNewFile: content.newFile(type)
    }

    VFileSaveDialog {
        id: saveDialog
        title: "另存为"
        onAccepted: content.downloadTo(content.mPendingDownload, VF.decodeLocalFile(fileUrl), true)
    }

    VFileOpenDialog {
        id: folderDialog
        title: "选择文件夹"
        selectFolder: true
        onAccepted: {
            if (fileUrls.length > 0)
                content.downloadTo(content.mPendingDownload, VF.decodeLocalFile(fileUrls[0]), false);
        }
    }

    VFileOpenDialog {
        id: uploadDialog
        title: "打开"
        selectMultiple: true
        nameFilters: ["所有文件(*.*)"]
        onAccepted: {
            var paths = [];
            for (var i = 0; i < fileUrls.length; ++i)
                paths.push(VF.decodeLocalFile(fileUrls[i]));
            content.uploadPaths(paths);
        }
    }

    color: "#FFFFFF"

    function _online() { return mUser ? mUser.isOnline === true : false; }

    function _hasSlot(name) {
        return mCloudSystem && typeof mCloudSystem[name] === "function";
    }

    // Locates the root for the project (or department) id; "" means the
    // project root of the user's storage.
    function setup(projectId) {
        mProjectId = projectId === undefined || projectId === null ? "" : String(projectId);
        mWaitingProject = false;
        mWaitingProjectId = "";
        locateRoot();
    }

    function locateRoot() {
        if (!mStorage || !mCloudSystem)
            return false;
        if (_hasSlot("isLoadedStorage") && !mCloudSystem.isLoadedStorage()) {
            mWaitingStorage = true;
            return false;
        }
        mWaitingStorage = false;
        var root = Rules.chooseRoot(mStorage, mProjectId, mFileMode, mCompanyId);
        if (!root) {
            // The project's folder comes with a forced refresh of the project root.
            mWaitingProject = true;
            mWaitingProjectId = mProjectId;
            var projectRoot = mStorage.getFolderByType(VC.CLOUD_FOLDERTYPE_PROJECTROOT);
            if (projectRoot && _hasSlot("refreshFolder"))
                mCloudSystem.refreshFolder(projectRoot, true, false);
            return false;
        }
        mWaitingProject = false;
        mRootFolder = root;
        if (!mSetuped) {
            mSetuped = true;
            mCloudSystem.setupStorage();
        }
        var top = root;
        if (mFileMode === VC.PROJECTFILEMODE_CLOUD && mProjectId.length === 0)
            top = mStorage.getFolderByType(VC.CLOUD_FOLDERTYPE_STORAGEROOT) || root;
        mTopFolder = top;
        mHistory = Rules.newHistory();
        mHistoryRevision += 1;
        mCurrentFolder = null;
        chooseFolder(root);
        return true;
    }

    // Ends the view's use of the storage (embedding pages, when they close).
    function teardown() {
        if (!mSetuped)
            return;
        mSetuped = false;
        if (mCloudSystem)
            mCloudSystem.tearDownStorage();
    }

    // Shows a folder: refreshed with force when online (the list waits),
    // its cached children at once when offline. Choices made by the history
    // are not recorded.
    function chooseFolder(folder, fromHistory) {
        if (!folder)
            return false;
        if (!fromHistory) {
            Rules.historyChoose(mHistory, mCurrentFolder, folder);
            mHistoryRevision += 1;
        }
        mCurrentFolder = folder;
        mSelectedItems = [];
        navigation.searchField.text = "";
        mSearchText = "";
        mSearchResults = [];
        _refresh(folder);
        return true;
    }

    function _refresh(folder) {
        if (_online() && _hasSlot("refreshFolder")) {
            mLoading = true;
            mRefreshingFolder = folder;
            mCloudSystem.refreshFolder(folder, true, false);
        } else {
            mLoading = false;
            mRefreshingFolder = null;
        }
    }

    function _alive(folder) { return folder && folder.id !== undefined; }

    function back() {
        Rules.historyPrune(mHistory, _alive);
        var folder = Rules.historyBack(mHistory, mCurrentFolder);
        mHistoryRevision += 1;
        return folder ? chooseFolder(folder, true) : false;
    }

    function forward() {
        Rules.historyPrune(mHistory, _alive);
        var folder = Rules.historyForward(mHistory, mCurrentFolder);
        mHistoryRevision += 1;
        return folder ? chooseFolder(folder, true) : false;
    }

    function up() {
        if (!canUp)
            return false;
        return chooseFolder(mCurrentFolder.parent);
    }

    function refresh() {
        if (mCurrentFolder)
            _refresh(mCurrentFolder);
    }

    // A typed path: the folder it names, or the critical message.
    function gotoPath(text) {
        var folder = Rules.folderByPath(mTopFolder, text);
        if (!folder) {
            CLOUD.showCritical("", Rules.notFoundText(text));
            return false;
        }
        if (folder !== mCurrentFolder)
            chooseFolder(folder);
        return true;
    }

    function search(text) {
        mSearchText = String(text).trim();
        mSearchResults = mSearchText.length > 0
                ? Rules.searchChildren(mCurrentFolder, mSearchText) : [];
    }

    function setSelection(items) { mSelectedItems = items ? items.slice() : []; }

    Connections {
        target: content.mCloudSystem
        ignoreUnknownSignals: true
        function onRefreshFolderSuccess(folder, isFileLocation) {
            // The project's folder may have come with the project root's children.
            if (content.mWaitingProject && folder
                    && folder.folderType === VC.CLOUD_FOLDERTYPE_PROJECTROOT
                    && Rules.chooseRoot(content.mStorage, content.mWaitingProjectId,
                                        content.mFileMode, content.mCompanyId))
                content.locateRoot();
            if (folder === content.mRefreshingFolder) {
                content.mLoading = false;
                content.mRefreshingFolder = null;
                if (content.mSearchText.length > 0)
                    content.search(content.mSearchText);
            }
        }
        function onRefreshFolderError(folder) {
            if (folder === content.mRefreshingFolder) {
                content.mLoading = false;
                content.mRefreshingFolder = null;
            }
        }
        function onStorageLoaded() {
            if (content.mWaitingStorage)
                content.locateRoot();
        }
        // The local copies hold same names: replace, or leave them (option 0).
        function onMoveCloudItemConflict(filename, fileSize, folderSize) {
            var pending = content.mPendingMove;
            content.mPendingMove = null;
            if (pending)
                content._askMove(pending.source, pending.target, pending.items, fileSize, folderSize, null);
        }
    }

    Connections {
        target: content.mStorage
        ignoreUnknownSignals: true
        function onProjectFolderAdded(projectId) {
            if (content.mWaitingProject && projectId === content.mWaitingProjectId)
                content.locateRoot();
        }
    }

    VCloudToolBar {
        id: toolBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        mUser: content.mUser
        mFolder: content.mCurrentFolder
        onActionTriggered: content.toolAction(action)
    }

    VCloudNavigation {
        id: navigation
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: toolBar.bottom
        canBack: content.canBack
        canForward: content.canForward
        canUp: content.canUp
        path: content.mCurrentFolder ? Rules.pathOf(content.mTopFolder, content.mCurrentFolder) : ""
        onBackClicked: content.back()
        onForwardClicked: content.forward()
        onUpClicked: content.up()
        onRefreshClicked: content.refresh()
        onPathEntered: content.gotoPath(text)
        onSearchChanged: content.search(text)
    }

    VCloudTreeList {
        id: tree
        anchors.left: parent.left
        anchors.top: navigation.bottom
        anchors.bottom: statusBar.top
        width: content.mTreeWidth
        mCloudSystem: content.mCloudSystem
        mTopFolder: content.mTopFolder
        mCurrentFolder: content.mCurrentFolder
        onFolderRightClicked: {
            treeMenu.mFolder = folder;
            treeMenu.mExpanded = tree.isExpanded(folder);
            treeMenu.popup();
        }
        onItemsDropped: content.dragMove(item, folder)
        onFolderClicked: {
            forceActiveFocus();
            if (folder !== content.mCurrentFolder)
                content.chooseFolder(folder);
        }
    }

    Rectangle {
        id: splitter
        anchors.left: tree.right
        anchors.top: navigation.bottom
        anchors.bottom: statusBar.top
        width: 1
        color: VC.COLOR_THEME_SEPARATOR
        MouseArea {
            anchors.fill: parent
            anchors.leftMargin: -3
            anchors.rightMargin: -3
            cursorShape: Qt.SplitHCursor
            onPositionChanged: {
                var w = content.mTreeWidth + mouse.x;
                content.mTreeWidth = Math.max(120, Math.min(w, content.width - 200));
            }
        }
    }

    // The folder's lists live here.
    Item {
        id: fileArea
        anchors.left: splitter.right
        anchors.right: parent.right
        anchors.top: navigation.bottom
        anchors.bottom: statusBar.top
        clip: true

        // The free area: the menu of the folder itself.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.RightButton
            onClicked: content.showItemMenu(null)
        }

        DropArea {
            id: dropArea
            anchors.fill: parent
            keys: ["text/uri-list"]
            onDropped: {
                if (!drop.hasUrls)
                    return;
                var paths = [];
                for (var i = 0; i < drop.urls.length; ++i) {
                    // Only local files are taken.
                    var url = drop.urls[i].toString();
                    var path = /^file:/i.test(url) ? VF.decodeLocalFile(url) : "";
                    if (path.length > 0)
                        paths.push(path);
                }
                if (content.dropPaths(paths))
                    drop.acceptProposedAction();
            }
        }

        VCloudDetailFileList {
            id: detailList
            anchors.fill: parent
            readonly property bool shown: content.mSearchText.length === 0 && content.detailMode
            visible: shown
            mFolder: shown ? content.mListFolder : null
            mCloudSystem: content.mCloudSystem
            mSelectedItems: content.mSelectedItems
            mLoading: content.mLoading || content.mListFolder === null
            onItemClicked: content.itemClicked(item, (mouse.modifiers & Qt.ControlModifier) !== 0,
                                               Date.now())
            onItemDoubleClicked: content.itemOpened(item)
            onItemRightClicked: content.showItemMenu(item)
            onHeaderClicked: content.sortBy(orderField)
            onRefreshFolder: content.refresh()
            onItemsDropped: content.dragMove(item, target)
        }
        VCloudFileList {
            id: iconList
            anchors.fill: parent
            readonly property bool shown: content.mSearchText.length === 0 && !content.detailMode
            visible: shown
            mFolder: shown ? content.mListFolder : null
            mCloudSystem: content.mCloudSystem
            mSelectedItems: content.mSelectedItems
            mLoading: content.mLoading || content.mListFolder === null
            onItemClicked: content.itemClicked(item, (mouse.modifiers & Qt.ControlModifier) !== 0,
                                               Date.now())
            onItemDoubleClicked: content.itemOpened(item)
            onItemRightClicked: content.showItemMenu(item)
            onRefreshFolder: content.refresh()
            onItemsDropped: content.dragMove(item, target)
        }

        ListView {
            id: searchList
            anchors.fill: parent
            anchors.margins: 6
            visible: content.mSearchText.length > 0
            model: content.mSearchResults
            delegate: Text {
                width: searchList.width
                height: 22
                verticalAlignment: Text.AlignVCenter
                text: modelData ? modelData.showName : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 12
            }
        }
    }

    Rectangle {
        id: statusBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 24
        color: "#F5F8FC"
        Text {
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: 12
            color: "#666666"
            textFormat: Text.PlainText
            text: content.mLoading ? "数据正在加载中，请稍候"
                  : content.mSearchText.length > 0 ? content.mSearchResults.length + " 个搜索结果"
                  : content.mCurrentFolder ? content.mCurrentFolder.childCount + " 个项目" : ""
        }
    }
}
