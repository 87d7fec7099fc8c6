import QtQuick 2.15
import "../utility"
import "../rs/VConstant.js" as VC
import "../MainApp.js" as APP

// "提交到项目库": submits a project to one of the user's companies.
VWindow {
    id: window
    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property var mUser: typeof KOBUUser !== "undefined" ? KOBUUser : null
    property var projectInfo: null
    property var chosen: null
    property var companies: []
    property string lastRefusal: ""
    readonly property string question: "项目提交到公司后，本人将无法撤回，需要联系公司管理员进行撤回！是否继续？"

    width: 380
    height: 420
    visible: true
    noBorder: true
    fixedSize: true
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "transparent"
    windowTitle: "提交到项目库"

    // The user's companies as the facade lists them.
    function loadCompanies() {
        var list = [];
        if (mService && typeof mService.getCompanyIdList === "function") {
            var doc = mService.getCompanyIdList() || {};
            var rows = doc.Rows || [];
            for (var i = 0; i < rows.length; ++i) {
                var c = mService.getCompanyInfo(rows[i].Id);
                if (c)
                    list.push(c);
            }
        }
        companies = list;
    }

    function refuse(title, text) {
        lastRefusal = text;
        APP.showWarning(title, text);
        return false;
    }

    function accept() {
        if (!mUser || !mUser.isOnline)
            return refuse(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
        if (!projectInfo)
            return refuse("项目对象不完整", "项目内存数据已丢失");
        if (!chosen)
            return refuse("提交到项目库", "请选择要提交的公司");
        var project = projectInfo;
        var company = chosen;
        var box = APP.showQuestion("提交到项目库", question);
        if (!box)
            return false;
        box.clicked.connect(function (button) {
            if (button !== VC.MessageBoxButton_OK)
                return;
            if (!window.mService.commitProject(project, company.id, company.name)) {
                window.refuse(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
                return;
            }
            window.deleteWindow();
        });
        return true;
    }

    Component.onCompleted: loadCompanies()

    VWindowMainRectangle {
        anchors.fill: parent
    }

    VTitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        text: "提交到项目库"
        color: "transparent"
        closeMouseArea.onClicked: window.deleteWindow()
        minimizeMouseArea.onClicked: window.showMinimized()
    }

    Rectangle {
        anchors.top: titleBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: buttons.top
        anchors.margins: 12
        color: "white"
        border.color: VC.COLOR_OBJECT_BORDER_2
        ListView {
            id: list
            anchors.fill: parent
            anchors.margins: 1
            clip: true
            model: window.companies
            delegate: Rectangle {
                width: list.width
                height: 32
                color: window.chosen === modelData ? VC.COLOR_PEER_CLICKED : "white"
                Text {
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: modelData.name
                    font.family: VC.FontFamily_simsun
                    font.pointSize: VC.FontPointSize_10
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: window.chosen = modelData
                }
            }
        }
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
            onClicked: window.deleteWindow()
        }
    }
}
