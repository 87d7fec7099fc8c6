import QtQuick 2.15
import "../CloudApp.js" as CLOUD
import "../../rs/VConstant.js" as VC
import "VCloudRules.js" as Rules
import "catalog"
import "navigator"

// The content of the cloud window and of the project and company file pages:
// folder tree, tool bar, navigation with history and search, the file area.
Rectangle {
    id: content
    property var mCloudSystem: VCLOUDSYS
    property var mStorage: VSTORAGE
    property var mUser: KOBUUser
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
    property int mTreeWidth: 200

    readonly property bool canBack: mHistoryRevision >= 0 && mHistory.back.length > 0
    readonly property bool canForward: mHistoryRevision >= 0 && mHistory.forward.length > 0
    readonly property bool canUp: mCurrentFolder !== null && mCurrentFolder !== mTopFolder
                                  && mCurrentFolder.parent !== null

    // A tool bar action that passed the offline gate.
    signal toolAction(string action)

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
