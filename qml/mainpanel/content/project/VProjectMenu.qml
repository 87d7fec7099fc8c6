import QtQuick 2.15
import QtQuick.Controls 1.4
import "../../../rs/VConstant.js" as VC
import "../../../MainApp.js" as APP
import "VProjectViewRules.js" as Rules

// The project list's context menu.
Menu {
    id: menu
    property var mService: null
    property var mUser: null
    property int mType: VC.CUSTOMERREGISTRATION_PROJECT
    property bool mSearchMode: false
    property var project: null
    readonly property bool online: mUser ? mUser.isOnline : false
    readonly property bool isManager: project !== null && mUser !== null
                                      && project.managerUserId === mUser.id
    // The list's order: a field, and a direction (0 ascending, 1 descending;
    // -1 until one is chosen: newest first, state and name ascending).
    property int sortField: 0
    property int sortMode: -1
    // The direction the menu marks once a field is chosen.
    readonly property int shownSortMode: Rules.shownSortMode(sortField, sortMode)
    signal hidden(string projectId)
    signal moved()

    // The facade sorts its list and sends it again; the view regroups it.
    function sort(field, mode) {
        sortField = field;
        sortMode = mode;
        if (mService)
            mService.sortProjectList(field, mode);
    }

    function openFor(p) {
        project = p;
        popup();
    }

    function offline() {
        APP.showWarning(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
    }

    // Two questions when the project holds data, one otherwise.
    function askDelete() {
        var p = project;
        var box = APP.showQuestion("删除提示", Rules.deleteQuestion(p.name));
        if (!box)
            return;
        box.clicked.connect(function (button) {
            if (button !== VC.MessageBoxButton_OK)
                return;
            menu.mService.checkProjectData(p.id, function (code, answer) {
                var next = Rules.afterDataCheck(code, answer);
                if (next === "remove") {
                    menu.mService.removeProject(p.id);
                } else if (next === "backup") {
                    var again = APP.showQuestion("删除提示", Rules.BACKUP_QUESTION);
                    if (again)
                        again.clicked.connect(function (b) {
                            if (b === VC.MessageBoxButton_OK)
                                menu.mService.removeProject(p.id);
                        });
                }
            });
        });
    }

    // The document tab needs the user's storage: the agreement comes first.
    function openFiles(p) {
        var storage = typeof VSTORAGE !== "undefined" ? VSTORAGE : null;
        if (storage && storage.state === VC.STORAGESTATE_ACITVE) {
            APP.showPeerInfo(p, VC.TAB_PROJECT_File);
            return;
        }
        var agreement = APP.showCloudAgreement();
        if (agreement && agreement.activated)
            agreement.activated.connect(function () { APP.showPeerInfo(p, VC.TAB_PROJECT_File); });
    }

    function hide() {
        var p = project;
        p.attention = VC.ProjectAttention_undisplay;
        if (mService.setProjectAttention(p) !== 0) {
            p.attention = VC.ProjectAttention_display;
            APP.showInformation("项目", "设置隐藏项目失败,请检查您的网络");
            return;
        }
        mService.hideProjectFromProjectList();
        menu.hidden(p.id);
    }

    function stick() {
        var result = mService.stickyProject(mType, project, project.isTop === 0);
        if (result)
            menu.moved();
    }

    MenuItem {
        text: "创建新项目"
        visible: !menu.mSearchMode && menu.mType === VC.CUSTOMERREGISTRATION_PROJECT
        enabled: menu.online
        onTriggered: APP.showNewProject()
    }
    MenuItem {
        text: "删除项目"
        enabled: menu.online && menu.project !== null && menu.project.canRemoveProject
        onTriggered: menu.askDelete()
    }
    MenuItem {
        text: "隐藏项目"
        onTriggered: menu.online ? menu.hide() : menu.offline()
    }
    MenuItem {
        text: "转让项目"
        visible: menu.isManager
        enabled: menu.online && menu.project !== null && menu.project.belongTo !== 2
        onTriggered: APP.showTransferProject(menu.project)
    }
    MenuItem {
        text: "更多项目"
        onTriggered: APP.showMoreProjectList(menu.mType)
    }
    MenuSeparator {}
    MenuItem {
        text: "项目信息"
        onTriggered: APP.showPeerInfo(menu.project, VC.TAB_PROJECT_INFO)
    }
    MenuItem {
        text: "项目成员"
        onTriggered: APP.showPeerInfo(menu.project, VC.TAB_PROJECT_MEMBER)
    }
    MenuItem {
        text: "资料管理"
        onTriggered: menu.openFiles(menu.project)
    }
    MenuItem {
        text: "进入项目"
        enabled: menu.online
        onTriggered: APP.openProjectIndexUrl(menu.project.id)
    }
    MenuItem {
        text: menu.project !== null && menu.project.isTop > 0 ? "取消项目置顶" : "项目置顶"
        enabled: menu.online
        onTriggered: menu.stick()
    }
    MenuSeparator {}
    Menu {
        id: sortMenu
        title: "排序"
        ExclusiveGroup { id: fieldGroup }
        ExclusiveGroup { id: modeGroup }
        MenuItem {
            text: "按创建时间"
            checkable: true
            exclusiveGroup: fieldGroup
            checked: menu.sortField === VC.PROJECT_ORDERFIELD_CREATEDATE
            onTriggered: menu.sort(VC.PROJECT_ORDERFIELD_CREATEDATE, menu.sortMode)
        }
        MenuItem {
            text: "按项目状态"
            checkable: true
            exclusiveGroup: fieldGroup
            checked: menu.sortField === VC.PROJECT_ORDERFIELD_STATE
            onTriggered: menu.sort(VC.PROJECT_ORDERFIELD_STATE, menu.sortMode)
        }
        MenuItem {
            text: "按项目名称"
            checkable: true
            exclusiveGroup: fieldGroup
            checked: menu.sortField === VC.PROJECT_ORDERFIELD_NAME
            onTriggered: menu.sort(VC.PROJECT_ORDERFIELD_NAME, menu.sortMode)
        }
        MenuSeparator {}
        MenuItem {
            text: "升序"
            checkable: true
            exclusiveGroup: modeGroup
            enabled: menu.sortField > 0
            checked: menu.sortField > 0 && menu.shownSortMode === 0
            onTriggered: menu.sort(menu.sortField, 0)
        }
        MenuItem {
            text: "降序"
            checkable: true
            exclusiveGroup: modeGroup
            enabled: menu.sortField > 0
            checked: menu.sortField > 0 && menu.shownSortMode === 1
            onTriggered: menu.sort(menu.sortField, 1)
        }
    }
}
