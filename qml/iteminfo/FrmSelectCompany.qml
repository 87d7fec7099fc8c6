import QtQuick 2.15
import "../utility"
import "../rs/VConstant.js" as VC
import "../MainApp.js" as APP
import "projectinfo/VProjectInfoRules.js" as Rules

// "提交到项目库": submits a project to one of the user's companies.
VWindow {
    id: window
    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property var mUser: typeof KOBUUser !== "undefined" ? KOBUUser : null
    property var projectInfo: null
    property var chosen: null
    property var companies: []
    // The chosen company's departments the user belongs to: [{id, name}].
    property var departments: []
    property var department: null
    property string lastRefusal: ""
    readonly property string question: "项目提交到公司后，本人将无法撤回，需要联系公司管理员进行撤回！是否继续？"

    width: 380
    height: 480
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

    function choose(company) {
        chosen = company;
        department = null;
        departments = [];
        if (!company || !mService || typeof mService.getMyDepartments !== "function")
            return;
        var id = company.id;
        mService.getMyDepartments(id, function (code, text) {
            if (code === 0 && window.chosen && window.chosen.id === id)
                window.departments = Rules.departmentEntries(text);
        });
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
        var part = department;
        var box = APP.showQuestion("提交到项目库", question);
        if (!box)
            return false;
        box.clicked.connect(function (button) {
            if (button !== VC.MessageBoxButton_OK)
                return;
            var sent = part ? window.mService.commitProject(project, company.id, company.name,
                                                            part.id, part.name)
                            : window.mService.commitProject(project, company.id, company.name);
            if (!sent) {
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
        id: companyBox
        anchors.top: titleBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 12
        height: 200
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
                    onClicked: window.choose(modelData)
                }
            }
        }
    }

    Text {
        id: departmentTitle
        anchors.top: companyBox.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.leftMargin: 12
        text: "部门（可不选）"
        font.family: VC.FontFamily_simsun
        font.pointSize: VC.FontPointSize_10
    }
    Rectangle {
        anchors.top: departmentTitle.bottom
        anchors.topMargin: 4
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: buttons.top
        anchors.margins: 12
        color: "white"
        border.color: VC.COLOR_OBJECT_BORDER_2
        ListView {
            id: departmentList
            anchors.fill: parent
            anchors.margins: 1
            clip: true
            model: window.departments
            delegate: Rectangle {
                width: departmentList.width
                height: 30
                color: window.department && window.department.id === modelData.id ? VC.COLOR_PEER_CLICKED
                                                                                  : "white"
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
                    // A second click leaves the department out again.
                    onClicked: window.department = window.department
                               && window.department.id === modelData.id ? null : modelData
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
