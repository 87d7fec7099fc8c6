import QtQuick 2.15
import "../utility"
import "../rs/VConstant.js" as VC
import "../MainApp.js" as APP
import "companyinfo"

// "提交到项目库": submits a project to one of the user's companies, or to one
// of its departments the user belongs to (picked in the company list).
VWindow {
    id: frmSelectCompany
    closesAtSignOut: true
    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property var mUser: typeof KOBUUser !== "undefined" ? KOBUUser : null
    property var mApp: typeof KOBU !== "undefined" ? KOBU : null
    property var projectInfo: null
    // The choice, set by the company list.
    property var mConpanyInfo: null
    property string mDepartmentId: ""
    property string mDepartmentName: ""
    property string lastRefusal: ""
    property alias companyList: companyList
    property alias companyDetails: companyDetails
    readonly property string question: "项目提交到公司后，本人将无法撤回，需要联系公司管理员进行撤回！是否继续？"

    width: 380
    height: 600
    visible: true
    noBorder: true
    fixedSize: true
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "transparent"
    windowTitle: "提交到项目库"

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
        if (!mConpanyInfo)
            return refuse("提交到项目库", "请选择要提交的公司");
        var project = projectInfo;
        var company = mConpanyInfo;
        // Only a department chosen last counts (a company chosen after it clears it).
        var departmentId = companyList.mClickedId.charAt(0) === "D" ? mDepartmentId : "";
        var departmentName = departmentId ? mDepartmentName : "";
        var service = mService;
        var box = APP.showQuestion("提交到项目库", question);
        if (!box)
            return false;
        box.clicked.connect(function (button) {
            if (button !== VC.MessageBoxButton_OK)
                return;
            var sent = departmentId ? service.commitProject(project, company.id, company.name,
                                                            departmentId, departmentName)
                                    : service.commitProject(project, company.id, company.name);
            if (!sent) {
                frmSelectCompany.refuse(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
                return;
            }
            frmSelectCompany.deleteWindow();
        });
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
        text: "提交到项目库"
        color: "transparent"
        closeMouseArea.onClicked: frmSelectCompany.deleteWindow()
        minimizeMouseArea.onClicked: frmSelectCompany.showMinimized()
    }

    Rectangle {
        id: companyBox
        anchors.top: titleBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 12
        height: 250
        color: "white"
        border.color: VC.COLOR_OBJECT_BORDER_2
        VCompanyListView {
            id: companyList
            anchors.fill: parent
            anchors.margins: 1
            mService: frmSelectCompany.mService
            mApp: frmSelectCompany.mApp
            frmSelectCompany: frmSelectCompany
        }
    }

    // The chosen company's details, as its information page shows them.
    Rectangle {
        id: detailsBox
        anchors.top: companyBox.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.bottom: buttons.top
        anchors.bottomMargin: 12
        color: "white"
        border.color: VC.COLOR_OBJECT_BORDER_2
        VCompanyInfoView {
            id: companyDetails
            anchors.fill: parent
            anchors.margins: 1
            visible: frmSelectCompany.mConpanyInfo !== null
            mCompanyInfo: frmSelectCompany.mConpanyInfo
            mWindow: frmSelectCompany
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
            onClicked: frmSelectCompany.accept()
        }
        VButton {
            text: "取消"
            onClicked: frmSelectCompany.deleteWindow()
        }
    }
}
