import QtQuick 2.15
import "../../utility"
import "../../rs/VConstant.js" as VC
import "../../MainApp.js" as APP
import "VProjectInfoRules.js" as Rules

// "添加项目群": a new group of the project; with a group, its new name.
VWindow {
    id: dialog
    closesAtSignOut: true
    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property var mUser: typeof KOBUUser !== "undefined" ? KOBUUser : null
    property var project: null
    // The group to rename; null adds one.
    property var group: null
    readonly property string mTitle: group ? "修改项目群" : "添加项目群"
    property alias nameField: nameField
    property string lastRefusal: ""

    width: 360
    height: 170
    visible: true
    noBorder: true
    fixedSize: true
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "transparent"
    windowTitle: mTitle

    function otherNames() {
        var names = [];
        if (!project)
            return names;
        for (var i = 0; i < project.projectGroupCount; ++i) {
            var g = project.getProjectGroup(i);
            if (g && g !== group)
                names.push(g.name);
        }
        return names;
    }

    function refuse(title, text) {
        lastRefusal = text;
        APP.showWarning(title, text);
        return false;
    }

    // True when the group was asked for.
    function accept() {
        if (!mUser || !mUser.isOnline)
            return refuse(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
        if (!project)
            return refuse("项目对象不完整", "项目内存数据已丢失");
        var name = Rules.limitGroupName(nameField.text.trim());
        var refusal = Rules.checkGroupName(name, otherNames());
        if (refusal.length > 0)
            return refuse(mTitle, refusal);
        if (group) {
            if (name !== group.name && !mService.modifyGroupName(group, name))
                return refuse(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
            dialog.deleteWindow();
            return true;
        }
        var first = name.substr(0, 1);
        var taken = mService.getBriefName(project, first);
        var briefName = taken > 0 ? first + taken : first;
        if (!mService.addProjectGroup(project, name, briefName))
            return refuse(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
        dialog.deleteWindow();
        return true;
    }

    VWindowMainRectangle {
        anchors.fill: parent
    }

    VTitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        text: dialog.mTitle
        color: "transparent"
        closeMouseArea.onClicked: dialog.deleteWindow()
        minimizeMouseArea.onClicked: dialog.showMinimized()
    }

    VTextField {
        id: nameField
        anchors.top: titleBar.bottom
        anchors.topMargin: 20
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.right: parent.right
        anchors.rightMargin: 20
        title: "项目群名称"
        maximumLength: Rules.MAX_GROUPNAME
        placeholderText: "请输入项目群名称"
        text: dialog.group ? dialog.group.name : ""
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 14
        spacing: 10
        VButton {
            text: "确定"
            onClicked: dialog.accept()
        }
        VButton {
            text: "取消"
            onClicked: dialog.deleteWindow()
        }
    }
}
