import QtQuick 2.15
import "../utility"
import "../rs/VConstant.js" as VC
import "../rs/VS.js" as VS
import "../MainApp.js" as APP
import "../cloud/CloudApp.js" as CLOUD
import "projectinfo"
import "projectinfo/VProjectInfoRules.js" as Rules

// The project window: information, members, memos, site-live records and
// documents. A tab's view is made when first shown and torn down when the
// window hides.
VWindow {
    id: window
    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property var mUser: typeof KOBUUser !== "undefined" ? KOBUUser : null
    property var mStorage: typeof VSTORAGE !== "undefined" ? VSTORAGE : null
    readonly property bool storageActive: mStorage !== null
                                          && mStorage.state === VC.STORAGESTATE_ACITVE
    // The cloud content of the document tab, made with the tab.
    property var fileView: null
    property string mPeerId: ""
    property int mPeerType: 3
    property int mTabIndex: VC.TAB_PROJECT_INFO
    property var project: mService && mPeerId.length > 0 ? mService.getProjectInfo(mPeerId) : null
    readonly property var tabTitles: ["信息", "成员", "备忘录", "工地直播", "资料管理"]
    readonly property var tabsShown: project ? Rules.visibleTabs(project.memberType, project.platformModule)
                                             : [true, true, true, true, true]
    property int currentIndex: VC.TAB_PROJECT_INFO
    readonly property bool mayEdit: project !== null && mUser !== null
                                    && Rules.canEditProject(project.memberType,
                                                            project.managerUserId === mUser.id)
    // The tabs whose view was made since the window was last shown.
    property var made: [false, false, false, false, false]
    property alias tabRow: tabRow
    property alias editButton: editButton

    width: 620
    height: 560
    visible: true
    noBorder: true
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "transparent"
    windowTitle: project ? project.name : "项目"

    function setCurrentIndex(index) {
        if (index === undefined || index < 0 || index > 4 || !tabsShown[index])
            index = VC.TAB_PROJECT_INFO;
        if (index === currentIndex && made[index])
            return;
        var leaving = currentIndex;
        if (leaving === VC.TAB_PROJECT_INFO && index !== leaving && infoLoader.item
                && infoLoader.item.changed) {
            var box = APP.showQuestion("项目信息", "您已经对项目信息做了修改，是否保存?",
                                       VC.MessageBoxButton_Yes | VC.MessageBoxButton_No,
                                       VC.MessageBoxButton_Yes);
            if (box)
                box.clicked.connect(function (flag) {
                    if (flag === VC.MessageBoxButton_Yes && infoLoader.item)
                        infoLoader.item.save();
                    else if (infoLoader.item)
                        infoLoader.item.cancel();
                });
        }
        var m = made.slice();
        m[index] = true;
        made = m;
        currentIndex = index;
        tabEntered(index);
    }

    function tabEntered(index) {
        if (!mService || !project)
            return;
        if (typeof mService.refreshUnReadAndReminderCount === "function")
            mService.refreshUnReadAndReminderCount(project.id);
        if (typeof mService.modifyDataState !== "function")
            return;
        if (index === VC.TAB_PROJECT_MEMO && !project.hasMemoRead)
            mService.modifyDataState(project.id, VC.PROJECT_SOURCETYPE_MEMO);
        else if (index === VC.TAB_PROJECT_LIVE && !project.hasLiveRead)
            mService.modifyDataState(project.id, VC.PROJECT_SOURCETYPE_LIVE);
    }

    function makeFileView() {
        if (fileView || !storageActive || !project || !made[VC.TAB_PROJECT_File])
            return;
        var view = VS.makeObject(VC.ClassName_VProjectFile, filePage,
                                 { "mFileMode": VC.PROJECTFILEMODE_PROJECT });
        if (!view)
            return;
        view.anchors.fill = filePage;
        fileView = view;
        CLOUD.setCurrentProjectFileMode(VC.PROJECTFILEMODE_PROJECT);
        view.setup(project.id);
    }

    function dropFileView() {
        var view = fileView;
        fileView = null;
        if (!view)
            return;
        view.teardown();
        view.destroy();
    }

    function activateStorage() {
        var agreement = APP.showCloudAgreement();
        if (agreement && agreement.activated)
            agreement.activated.connect(function () { window.makeFileView(); });
    }

    function uploadFiles() {
        if (!mUser || !mUser.isOnline) {
            APP.showWarning(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
            return;
        }
        if (!fileView) {
            activateStorage();
            return;
        }
        fileView.runAction("upload");
    }

    onMadeChanged: {
        if (made[VC.TAB_PROJECT_File])
            makeFileView();
        else
            dropFileView();
    }
    onStorageActiveChanged: makeFileView()
    Component.onDestruction: dropFileView()

    function refresh() {
        if (!mService || !project)
            return;
        if (project.memberType === Rules.UNDEFINED_MEMBER)
            mService.getProjectMemberType(project.id);
        mService.updatePeerInfo(project);
    }

    function svgQuitIcon_clicded() {
        closeWindow();
    }

    // How the window manager forgets the window as it goes.
    property var mForget: function () {
        if (mPeerId.length > 0)
            APP.removePeerInfo(mPeerId);
    }

    function closeWindow() {
        dropFileView();
        mForget();
        window.deleteWindow();
    }

    function addGroup() {
        if (!mUser || !mUser.isOnline) {
            APP.showWarning(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
            return;
        }
        VS.makeObject(VC.ClassName_DlgAddOrEditProjectGroup, null, { "project": project });
    }

    Component.onCompleted: {
        refresh();
        setCurrentIndex(mTabIndex);
    }
    onVisibleChanged: {
        if (!visible)
            made = [false, false, false, false, false];
        else
            setCurrentIndex(currentIndex);
    }

    VWindowMainRectangle {
        anchors.fill: parent
    }

    VTitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        text: window.project ? window.project.name : "项目"
        color: "transparent"
        closeMouseArea.onClicked: window.closeWindow()
        minimizeMouseArea.onClicked: window.showMinimized()
    }

    Row {
        id: tabRow
        anchors.top: titleBar.bottom
        anchors.left: parent.left
        anchors.leftMargin: 10
        height: 34
        spacing: 2
        Repeater {
            model: 5
            delegate: Rectangle {
                visible: window.tabsShown[index]
                width: 90
                height: 32
                color: window.currentIndex === index ? "white" : "#DDEBF7"
                Text {
                    anchors.centerIn: parent
                    text: window.tabTitles[index]
                    color: window.currentIndex === index ? VC.COLOR_THEME_TITLE : "#333333"
                    font.family: VC.FontFamily_simsun
                    font.pointSize: VC.FontPointSize_10
                }
                Rectangle {
                    visible: index === VC.TAB_PROJECT_MEMO && window.project !== null
                             && window.project.readingReminderCount > 0
                    anchors.right: parent.right
                    anchors.top: parent.top
                    width: 18
                    height: 14
                    radius: 7
                    color: "red"
                    Text {
                        anchors.centerIn: parent
                        text: window.project ? String(window.project.readingReminderCount) : ""
                        color: "white"
                        font.pointSize: VC.FontPointSize_8
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: window.setCurrentIndex(index)
                }
            }
        }
    }

    Rectangle {
        id: page
        anchors.top: tabRow.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: buttons.top
        anchors.margins: 10
        color: "white"
        border.color: VC.COLOR_OBJECT_BORDER_2

        Loader {
            id: infoLoader
            anchors.fill: parent
            anchors.margins: 1
            visible: window.currentIndex === VC.TAB_PROJECT_INFO
            active: window.made[VC.TAB_PROJECT_INFO]
            sourceComponent: VProjectInfo { project: window.project; mService: window.mService }
        }
        Loader {
            id: memberLoader
            anchors.fill: parent
            anchors.margins: 1
            visible: window.currentIndex === VC.TAB_PROJECT_MEMBER
            active: window.made[VC.TAB_PROJECT_MEMBER]
            sourceComponent: VProjectMember { project: window.project; mService: window.mService }
        }
        Loader {
            id: memoLoader
            anchors.fill: parent
            anchors.margins: 1
            visible: window.currentIndex === VC.TAB_PROJECT_MEMO
            active: window.made[VC.TAB_PROJECT_MEMO]
            sourceComponent: VProjectMemo { project: window.project; mService: window.mService }
        }
        Loader {
            id: liveLoader
            anchors.fill: parent
            anchors.margins: 1
            visible: window.currentIndex === VC.TAB_PROJECT_LIVE
            active: window.made[VC.TAB_PROJECT_LIVE]
            sourceComponent: VProjectLive { project: window.project; mService: window.mService }
        }
        Item {
            id: filePage
            anchors.fill: parent
            anchors.margins: 1
            visible: window.currentIndex === VC.TAB_PROJECT_File
            Column {
                anchors.centerIn: parent
                spacing: 10
                visible: !window.storageActive
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "资料管理尚未开通"
                    color: "#666666"
                    font.family: VC.FontFamily_simsun
                    font.pointSize: VC.FontPointSize_10
                }
                VButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "开通资料管理"
                    onClicked: window.activateStorage()
                }
            }
        }
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        height: 28
        spacing: 8
        VButton {
            text: "刷新"
            onClicked: window.refresh()
        }
        VButton {
            id: editButton
            visible: window.currentIndex === VC.TAB_PROJECT_INFO && infoLoader.item !== null
                     && !infoLoader.item.editing && window.mayEdit
            text: "编辑"
            onClicked: infoLoader.item.edit()
        }
        VButton {
            visible: window.currentIndex === VC.TAB_PROJECT_INFO && infoLoader.item !== null
                     && infoLoader.item.editing
            text: "保存"
            onClicked: infoLoader.item.save()
        }
        VButton {
            visible: window.currentIndex === VC.TAB_PROJECT_INFO && infoLoader.item !== null
                     && infoLoader.item.editing
            text: "取消"
            onClicked: infoLoader.item.cancel()
        }
        VButton {
            visible: window.currentIndex === VC.TAB_PROJECT_INFO && window.project !== null
                     && window.mUser !== null && window.project.managerUserId === window.mUser.id
            text: "修改状态"
            onClicked: VS.makeObject(VC.ClassName_DlgModifyProjectState, null,
                                     { "project": window.project })
        }
        VButton {
            visible: window.currentIndex === VC.TAB_PROJECT_INFO && window.project !== null
                     && window.mUser !== null && window.project.managerUserId === window.mUser.id
                     && window.project.belongTo === 1
            text: "提交到项目库"
            onClicked: VS.makeObject(VC.ClassName_FrmSelectCompany, null,
                                     { "projectInfo": window.project })
        }
        VButton {
            visible: window.currentIndex === VC.TAB_PROJECT_MEMO && memoLoader.item !== null
            text: "写备忘录"
            onClicked: memoLoader.item.write(null)
        }
        VButton {
            visible: window.currentIndex === VC.TAB_PROJECT_LIVE && liveLoader.item !== null
            text: "写工地直播"
            onClicked: liveLoader.item.write(null)
        }
        VButton {
            visible: window.currentIndex === VC.TAB_PROJECT_File
            text: "上传文件"
            onClicked: window.uploadFiles()
        }
        VButton {
            visible: window.currentIndex === VC.TAB_PROJECT_MEMO && window.project !== null
            text: "提醒消息"
            onClicked: APP.showReminderMessage(window.project.id)
        }
        VButton {
            visible: window.currentIndex === VC.TAB_PROJECT_MEMBER && window.mayEdit
            text: "创建项目群"
            onClicked: window.addGroup()
        }
    }
}
