import QtQuick 2.15
import QtQuick.Controls 1.4
import "../../utility"
import "../../rs/VConstant.js" as VC
import "../../MainApp.js" as APP

// "修改项目状态": the project's state from the dictionary group "项目状态".
VWindow {
    id: dialog
    closesAtSignOut: true
    property var mApp: typeof KOBU !== "undefined" ? KOBU : null
    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property var mUser: typeof KOBUUser !== "undefined" ? KOBUUser : null
    property var project: null
    property var values: []

    width: 320
    height: 150
    visible: true
    noBorder: true
    fixedSize: true
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "transparent"
    windowTitle: "修改项目状态"

    Component.onCompleted: {
        var texts = [];
        var vals = [];
        var group = mApp && mApp.dictinary ? mApp.dictinary.getGroup("项目状态") : "";
        var rows = group && group.length > 0 ? (JSON.parse(group).Rows || []) : [];
        var current = 0;
        for (var i = 0; i < rows.length; ++i) {
            texts.push(rows[i].text);
            vals.push(rows[i].value);
            if (project && rows[i].value === project.state)
                current = i;
        }
        values = vals;
        stateBox.model = texts;
        stateBox.currentIndex = current;
    }

    function accept() {
        if (!mUser || !mUser.isOnline) {
            APP.showWarning(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
            return false;
        }
        if (!project) {
            APP.showWarning("项目对象不完整", "项目内存数据已丢失");
            return false;
        }
        if (stateBox.currentIndex < 0 || stateBox.currentIndex >= values.length)
            return false;
        var before = project.state;
        project.state = values[stateBox.currentIndex];
        if (mService.updataProjectState(project) !== 1) {
            project.state = before;
            APP.showWarning(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
            return false;
        }
        mService.updateProjectPosition(mService.getCurrentProjectCatagory(), project);
        mService.getProjectList();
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
        text: "修改项目状态"
        color: "transparent"
        closeMouseArea.onClicked: dialog.deleteWindow()
        minimizeMouseArea.onClicked: dialog.showMinimized()
    }

    ComboBox {
        id: stateBox
        anchors.top: titleBar.bottom
        anchors.topMargin: 18
        anchors.horizontalCenter: parent.horizontalCenter
        width: 200
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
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
