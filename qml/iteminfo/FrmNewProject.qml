import QtQuick 2.15
import "../utility"
import "../rs/VConstant.js" as VC
import "../MainApp.js" as APP
import "projectinfo"
import "projectinfo/VProjectInfoRules.js" as Rules

// "创建项目": a new project with its customer data; the renovation industry
// uses the short project editor, whose name the server checks first.
VWindow {
    id: window
    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property var mUser: typeof KOBUUser !== "undefined" ? KOBUUser : null
    property var mApp: typeof KOBU !== "undefined" ? KOBU : null
    readonly property bool renovation: mApp !== null && mApp.industry === VC.INDUSTRYCODE_XSHY
    readonly property var editor: editorLoader.item
    property string lastRefusal: ""

    width: 460
    height: 480
    visible: true
    noBorder: true
    fixedSize: true
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "transparent"
    windowTitle: "创建项目"

    function refuse(title, text) {
        lastRefusal = text;
        APP.showWarning(title, text);
        return false;
    }

    // True when the project was asked for.
    function accept() {
        if (!mUser || !mUser.isOnline)
            return refuse(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
        if (!editor)
            return false;
        var refusal = editor.check();
        if (refusal.length > 0)
            return refuse("创建项目", refusal);
        if (!renovation)
            return create();
        var name = editor.nameField.text.trim();
        mService.checkProjectName("", name, "", function (code, value) {
            var taken = Rules.nameCheckRefusal(code, value);
            if (taken.length > 0)
                window.refuse("创建项目", taken);
            else
                window.create();
        });
        return true;
    }
    function create() {
        if (!mService.createProject(editor.suite(VC.CUSTOMERREGISTRATION_PROJECT)))
            return refuse(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
        APP.closeNewProject();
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
        text: "创建项目"
        color: "transparent"
        closeMouseArea.onClicked: APP.closeNewProject()
        minimizeMouseArea.onClicked: window.showMinimized()
    }

    Loader {
        id: editorLoader
        Component.onCompleted: setSource(window.renovation ? "projectinfo/VProjectInfoEdit_XS.qml"
                                                           : "projectinfo/VCustomerInfoView.qml",
                                         { "mService": window.mService, "mApp": window.mApp })
        anchors.top: titleBar.bottom
        anchors.topMargin: 16
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.right: parent.right
        anchors.rightMargin: 20
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 14
        spacing: 10
        VButton {
            text: "确定"
            onClicked: window.accept()
        }
        VButton {
            text: "取消"
            onClicked: APP.closeNewProject()
        }
    }
}
