import QtQuick 2.15
import QtQuick.Window 2.15
import VWindow 1.0
import VUtility 1.0
import "../../CloudApp.js" as CLOUD
import "../../../MainApp.js" as APP
import "../../../rs/VConstant.js" as VC
import "../../../utility"
import "VCloudShareRules.js" as Share

// Reminds chosen people to read a changed file or folder: each gets a chat card.
// Project files offer the project's members; company files the folder's leaders,
// asked of the server when the dialog opens.
VWindow {
    id: window
    property var mCloudSystem: VCLOUDSYS
    property var mAgent: typeof KOBUAGENT !== "undefined" ? KOBUAGENT : null
    property var mMainService: typeof KOBUService !== "undefined" ? KOBUService : null
    property var mUser: typeof KOBUUser !== "undefined" ? KOBUUser : null
    property var mFolder: null
    property var mItem: null
    property bool mIsCompanyFile: false
    readonly property var target: mItem ? mItem : mFolder
    readonly property string projectId: mIsCompanyFile ? "" : Share.projectIdOf(mFolder)
    readonly property string companyId: mIsCompanyFile && mFolder && mFolder.storage
                                        ? "" + mFolder.storage.userId : ""
    property var mPeople: []
    property var mChecked: ({})
    property bool mAsking: false
    property string mError: ""
    property alias list: list

    width: 360
    height: 420
    noBorder: true
    fixedSize: true
    topHint: true
    noNotifyIcon: true
    windowTitle: "提醒阅读"
    color: "transparent"
    visible: true

    Component.onCompleted: load()

    function _selfId() { return mUser ? "" + mUser.id : ""; }
    function _fileId() { return mItem && mItem.itemType === VC.ITEMTYPE_FILE ? "" + mItem.id : ""; }
    function _peer(id) {
        return mMainService && mMainService.getPeerInfo ? mMainService.getPeerInfo(id, true) : null;
    }

    function load() {
        mChecked = {};
        mError = "";
        if (!mFolder)
            return;
        if (mIsCompanyFile) {
            if (!mCloudSystem)
                return;
            mAsking = true;
            mCloudSystem.getAllLeaderByFolderId(mFolder, _fileId());
            return;
        }
        var project = mAgent && projectId.length > 0 ? mAgent.getProject(projectId) : null;
        var list = [];
        var count = project ? project.memberCount : 0;
        for (var i = 0; i < count; ++i) {
            var member = project.getMembers(i);
            var peer = member ? member.peer : null;
            if (!peer)
                continue;
            var name = "" + (project.getMemberName(peer.id) || "");
            list.push({ "id": peer.id, "name": name.length > 0 ? name : peer.name });
        }
        mPeople = Share.remindPeople(list, _selfId());
    }

    function _isOurs(folderId, fileId) {
        return mAsking && mFolder && "" + folderId === "" + mFolder.id && "" + fileId === _fileId();
    }

    // The leaders become the people reminded, all chosen at first.
    function leadersAnswered(json) {
        mAsking = false;
        var ids = Share.leaderIds(json);
        var list = [];
        for (var i = 0; i < ids.length; ++i) {
            var peer = _peer(ids[i]);
            list.push({ "id": ids[i], "name": peer ? peer.name : ids[i], "leader": true });
        }
        mPeople = Share.remindPeople(list, _selfId());
        var checked = {};
        for (var k = 0; k < mPeople.length; ++k)
            checked[mPeople[k].id] = true;
        mChecked = checked;
    }

    function toggle(id) {
        var next = {};
        for (var k in mChecked)
            next[k] = mChecked[k];
        next[id] = !(mChecked[id] === true);
        mChecked = next;
    }

    function chosenPeople() {
        return mPeople.filter(function (p) { return window.mChecked[p.id] === true; });
    }

    function card() {
        var place = mIsCompanyFile ? (mAgent ? mAgent.getCompanyName(companyId) : "")
                                   : (mAgent && projectId.length > 0 ? mAgent.getProjectName(projectId) : "");
        return Share.remindCard(target, {
            "storageId": mFolder ? mFolder.storageId : "", "projectId": projectId,
            "companyId": companyId, "placeName": place, "senderName": mUser ? mUser.name : ""
        });
    }

    // One card per chosen person, each through the person's chat page.
    function send() {
        if (!target)
            return 0;
        if (mUser && mUser.isOnline !== true) {
            CLOUD.showWarning(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
            return 0;
        }
        var people = chosenPeople();
        if (people.length === 0) {
            CLOUD.showWarning("提醒阅读", "请选择要提醒的成员");
            return 0;
        }
        var data = card();
        var sent = 0;
        for (var i = 0; i < people.length; ++i) {
            var peer = _peer(people[i].id);
            var page = APP.addChatRoom(people[i].id, peer ? peer.peerType : 1);
            if (page && page.sendRemindMessage(data, page) !== false)
                ++sent;
        }
        closeWindow();
        return sent;
    }

    function closeWindow() { CLOUD.closeRemind(); }

    Connections {
        target: window.mCloudSystem
        ignoreUnknownSignals: true
        function onGetAllLeaderByFolderIdSuccess(json, companyId, folderId, fileId) {
            if (window._isOurs(folderId, fileId))
                window.leadersAnswered(json);
        }
        function onGetAllLeaderByFolderIdError(code, error, data, folderId, fileId) {
            if (!window._isOurs(folderId, fileId))
                return;
            window.mAsking = false;
            window.mError = error;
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
            id: itemName
            x: 16
            anchors.top: titleBar.bottom
            anchors.topMargin: 10
            width: parent.width - 32
            text: (window.target && window.target.itemType === VC.ITEMTYPE_FOLDER ? "提醒阅读目录：" : "提醒阅读文件：")
                  + (window.target ? window.target.name : "")
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            font.pixelSize: 12
        }

        ListView {
            id: list
            x: 16
            anchors.top: itemName.bottom
            anchors.topMargin: 8
            anchors.bottom: buttons.top
            anchors.bottomMargin: 8
            width: parent.width - 32
            clip: true
            model: window.mPeople
            delegate: VCloudCheckRow {
                width: list.width
                text: modelData.leader ? modelData.name + "（领导）" : modelData.name
                checked: window.mChecked[modelData.id] === true
                onToggled: window.toggle(modelData.id)
            }
        }
        Text {
            anchors.centerIn: list
            width: list.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            visible: window.mPeople.length === 0
            text: window.mAsking ? "正在获取部门领导..." : window.mError.length > 0 ? window.mError : "没有可提醒的成员"
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: "#888888"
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
                    text: "发送"
                    width: VC.Button_Width_80
                    enabled: window.mPeople.length > 0
                    onClicked: window.send()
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
