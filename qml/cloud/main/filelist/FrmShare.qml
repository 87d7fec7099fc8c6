import QtQuick 2.15
import QtQuick.Window 2.15
import VWindow 1.0
import VUtility 1.0
import "../../CloudApp.js" as CLOUD
import "../../../rs/VConstant.js" as VC
import "../../../utility"
import "VCloudShareRules.js" as Share

// The share settings of a folder: who it is shared with, and with which rights.
VWindow {
    id: window
    property var mCloudSystem: VCLOUDSYS
    property var mAgent: typeof KOBUAGENT !== "undefined" ? KOBUAGENT : null
    property var mMainService: typeof KOBUService !== "undefined" ? KOBUService : null
    property var mUser: typeof KOBUUser !== "undefined" ? KOBUUser : null
    property var mFolder: null
    property bool mIsCompanyFile: false
    property bool mEnabled: false
    property var mRows: []
    property bool mEdited: false
    property bool mSaving: false
    property alias list: list
    property alias saveButton: saveButton

    width: 480
    height: 420
    noBorder: true
    fixedSize: true
    topHint: true
    noNotifyIcon: true
    windowTitle: "目录共享"
    color: "transparent"
    visible: true

    function _selfId() { return mUser ? "" + mUser.id : ""; }
    function _online() { return mUser ? mUser.isOnline === true : false; }

    function setup(folder, isCompanyFile) {
        mFolder = folder && folder.itemType === VC.ITEMTYPE_FOLDER ? folder : null;
        mIsCompanyFile = isCompanyFile === true;
        mEdited = false;
        mSaving = false;
        reload();
    }

    // The rows again from the folder's entries.
    function reload() {
        mEnabled = mFolder ? mFolder.folderState === VC.FOLDERSTATE_SHARED : false;
        mRows = Share.rowsOfFolder(mFolder, nameOf);
    }

    function nameOf(type, id, entryProjectId) {
        var main = mMainService;
        var peerName = function (peerId) {
            var peer = main && main.getPeerInfo ? main.getPeerInfo(peerId, false) : null;
            return peer ? peer.name : "";
        };
        if (mIsCompanyFile)
            return Share.targetName(null, "", type, id, peerName);
        var projectId = entryProjectId || Share.projectIdOf(mFolder);
        return Share.targetName(mAgent, projectId, type, id, peerName);
    }

    // What can be added: the company's departments, the folder's project, or every project.
    function sources() {
        var self = _selfId();
        if (mIsCompanyFile) {
            var storage = mFolder ? mFolder.storage : null;
            var company = storage && mMainService ? mMainService.getCompanyInfo(storage.userId, false) : null;
            return Share.departmentSources(company, self);
        }
        if (!mAgent)
            return [];
        var projectId = Share.projectIdOf(mFolder);
        var ids = [];
        if (projectId.length > 0) {
            ids.push(projectId);
        } else {
            var data = mAgent.getProjectListData();
            var rows = data && data.Rows ? data.Rows : [];
            for (var i = 0; i < rows.length; ++i)
                ids.push("" + rows[i].Id);
        }
        var out = [];
        for (var k = 0; k < ids.length; ++k) {
            var source = Share.projectSource(mAgent.getProject(ids[k]), self);
            if (source)
                out.push(source);
        }
        return out;
    }

    function openMembers() {
        var existing = {};
        for (var i = 0; i < mRows.length; ++i)
            existing[mRows[i].type + ":" + mRows[i].id] = true;
        var picker = CLOUD.showShareMembers({ "mSources": sources(), "mExisting": existing });
        if (picker)
            picker.chosen.connect(window.addTargets);
        return picker ? picker : null;
    }

    function addTargets(targets) {
        mRows = Share.addTargets(mRows, targets, Share.MODE_READ);
        mEdited = true;
        if (targets.length > 0)
            mEnabled = true;
    }

    function setMode(index, mode) {
        if (index < 0 || index >= mRows.length)
            return;
        var rows = mRows.slice();
        var row = rows[index];
        rows[index] = { "type": row.type, "id": row.id, "name": row.name, "mode": mode };
        mRows = rows;
        mEdited = true;
    }

    function setEnabled(on) {
        mEnabled = on;
        mEdited = true;
    }

    // The folder carries the new state before the call; the flow puts it back on failure.
    function save() {
        if (!mFolder || mSaving)
            return false;
        if (!_online()) {
            CLOUD.showWarning(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
            return false;
        }
        var entities = Share.shareEntities(mRows);
        var state = Share.shareState(mEnabled, entities);
        mSaving = true;
        mFolder.folderState = state;
        mCloudSystem.setFolderShareInfo(mFolder, state, JSON.stringify(entities));
        return true;
    }

    function closeWindow() {
        CLOUD.closeShareMembers();
        CLOUD.closeShare();
    }

    Connections {
        target: window.mFolder
        ignoreUnknownSignals: true
        function onSetFolderShareInfoSuccess() {
            if (!window.mSaving)
                return;
            window.mSaving = false;
            window.closeWindow();
        }
        function onSetFolderShareInfoError(code, error) {
            if (!window.mSaving)
                return;
            window.mSaving = false;
            CLOUD.showWarning("目录共享", error);
        }
        // Entries that arrive late fill the list unless the user has changed it.
        function onShareCountChanged() {
            if (!window.mEdited && !window.mSaving)
                window.reload();
        }
    }

    VShortcut {
        shortcut: "Escape"
        target: window
        onTrigger: window.closeWindow()
    }

    Rectangle {
        anchors.fill: parent
        color: VC.COLOR_THEME_CONTENT
        border.color: "#19578B"

        VTitleBar {
            id: titleBar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            text: window.windowTitle
            minimizeIconVisible: false
            closeMouseArea.onClicked: window.closeWindow()
        }

        Text {
            id: folderName
            x: 16
            anchors.top: titleBar.bottom
            anchors.topMargin: 10
            width: parent.width - 32
            text: "共享目录：" + (window.mFolder ? window.mFolder.showName || window.mFolder.name : "")
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            font.pixelSize: 12
        }

        VCloudCheckRow {
            id: enabledRow
            x: 12
            anchors.top: folderName.bottom
            anchors.topMargin: 6
            width: 200
            text: "共享此目录"
            checked: window.mEnabled
            onToggled: window.setEnabled(!window.mEnabled)
        }

        Rectangle {
            id: frame
            x: 16
            anchors.top: enabledRow.bottom
            anchors.topMargin: 6
            anchors.bottom: addButton.top
            anchors.bottomMargin: 8
            width: parent.width - 32
            border.color: VC.COLOR_THEME_SEPARATOR
            color: "white"

            Row {
                id: header
                x: 8
                height: 24
                Text { width: 250; height: 24; verticalAlignment: Text.AlignVCenter; text: "共享对象"; font.pixelSize: 12; font.bold: true }
                Text { width: 150; height: 24; verticalAlignment: Text.AlignVCenter; text: "权限"; font.pixelSize: 12; font.bold: true }
            }

            ListView {
                id: list
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: header.bottom
                anchors.bottom: parent.bottom
                anchors.margins: 1
                clip: true
                model: window.mRows
                delegate: Item {
                    width: list.width
                    height: 26
                    readonly property int rowIndex: index
                    Text {
                        x: 8
                        width: 242
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        text: modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 12
                        color: modelData.mode === Share.MODE_NONE ? "#999999" : "#333333"
                    }
                    Row {
                        x: 258
                        height: parent.height
                        Repeater {
                            model: [{ "mode": Share.MODE_READ, "text": "读" },
                                    { "mode": Share.MODE_WRITE, "text": "写" },
                                    { "mode": Share.MODE_NONE, "text": "无" }]
                            VCloudCheckRow {
                                width: 50
                                height: 26
                                text: modelData.text
                                checked: window.mRows[rowIndex] !== undefined
                                         && window.mRows[rowIndex].mode === modelData.mode
                                onToggled: window.setMode(rowIndex, modelData.mode)
                            }
                        }
                    }
                }
            }
        }

        VButton {
            id: addButton
            x: 16
            anchors.bottom: buttons.top
            anchors.bottomMargin: 8
            width: 100
            text: "添加共享对象"
            onClicked: window.openMembers()
        }

        Rectangle {
            id: buttons
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 1
            height: VC.Button_Rectangle_Height
            color: VC.COLOR_THEME_BUTTONAREA
            Row {
                anchors.right: parent.right
                anchors.rightMargin: VC.Button_RightMargin
                anchors.verticalCenter: parent.verticalCenter
                spacing: VC.Button_RightSpacing
                VButton {
                    id: saveButton
                    text: "确定"
                    width: VC.Button_Width_80
                    enabled: window.mFolder !== null && !window.mSaving
                    onClicked: window.save()
                }
                VButton {
                    text: "取消"
                    width: VC.Button_Width_80
                    onClicked: window.closeWindow()
                }
            }
        }
    }
}
