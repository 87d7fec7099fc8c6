import QtQuick 2.15
import "../utility"
import "../rs/VConstant.js" as VC
import "../MainApp.js" as APP
import "projectinfo"
import "projectinfo/VProjectInfoRules.js" as Rules

// "转让项目": hands the project to another of its people.
VWindow {
    id: window
    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property var mUser: typeof KOBUUser !== "undefined" ? KOBUUser : null
    property var projectInfo: null
    property alias transferContent: transferContent
    property string lastRefusal: ""

    width: 380
    height: 460
    visible: true
    noBorder: true
    fixedSize: true
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "transparent"
    windowTitle: "转让项目"

    function refuse(title, text) {
        lastRefusal = text;
        APP.showWarning(title, text);
        return false;
    }

    // Asks before the transfer; true when the question was asked.
    function accept() {
        if (!projectInfo)
            return refuse("项目对象不完整", "项目内存数据已丢失");
        var person = transferContent.chosen;
        var refusal = Rules.transferRefusal(projectInfo.managerUserId, person ? person.id : "");
        if (refusal.length > 0)
            return refuse("转让项目失败", refusal);
        var project = projectInfo;
        var box = APP.showQuestion("转让项目", Rules.transferQuestion(project.name, person.name));
        if (!box)
            return false;
        box.clicked.connect(function (button) {
            if (button !== VC.MessageBoxButton_OK)
                return;
            if (!window.mService.transferProject(project.id, person.id)) {
                window.refuse(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
                return;
            }
            APP.closeTransferProject();
        });
        return true;
    }

    Component.onCompleted: if (projectInfo && mService) mService.getProjectGroupList(projectInfo)

    VWindowMainRectangle {
        anchors.fill: parent
    }

    VTitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        text: "转让项目"
        color: "transparent"
        closeMouseArea.onClicked: APP.closeTransferProject()
        minimizeMouseArea.onClicked: window.showMinimized()
    }

    FrmTransferContent {
        id: transferContent
        anchors.top: titleBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: buttons.top
        anchors.margins: 12
        project: window.projectInfo
        mService: window.mService
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        height: 28
        spacing: 10
        VButton {
            text: "确定"
            onClicked: window.accept()
        }
        VButton {
            text: "取消"
            onClicked: APP.closeTransferProject()
        }
    }
}
