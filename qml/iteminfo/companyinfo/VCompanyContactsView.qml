import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.15
import "../../rs/VConstant.js" as VC
import "contacts"

// The company's organisation: the department tree and, on the right, the
// selected department's child departments and members.
Item {
    id: view
    property var mService: KOBUService
    property var mUser: KOBUUser
    property var mCompanyInfo: null
    property int mFontPointSize: VC.FontPointSize_9
    property var mCurrentDepartment: null
    property alias tree: tree
    property alias rightContent: right

    function setup() {
        if (!mCompanyInfo)
            return;
        if (mCompanyInfo.organizationLoadState === VC.LoadState_Loaded)
            loadRoot();
        else
            mService.getCompanyOrganization(mCompanyInfo);
    }

    function refreshCompanyOrganization() {
        if (mCompanyInfo)
            mService.refreshCompanyOrganization(mCompanyInfo);
    }

    function teardown() {}

    function loadRoot() {
        tree.setRoot(mCompanyInfo ? mCompanyInfo.root : null);
    }

    function selectDepartment(department) {
        mCurrentDepartment = department;
        right.load(department);
        if (department)
            mService.refreshDepartment(department);
    }

    Connections {
        target: view.mService
        ignoreUnknownSignals: true
        function onGetCompanyOrganizationSuccess(company) {
            if (company && view.mCompanyInfo && company.id === view.mCompanyInfo.id)
                view.loadRoot();
        }
    }

    SplitView {
        anchors.fill: parent
        orientation: Qt.Horizontal
        VLeftTreeList {
            id: tree
            width: 200
            Layout.minimumWidth: 150
            Layout.maximumWidth: 600
            onSelectedItemChanged: view.selectDepartment(department)
        }
        VRightContent {
            id: right
            Layout.minimumWidth: 450
            mService: view.mService
            mUser: view.mUser
            mCompanyId: view.mCompanyInfo ? view.mCompanyInfo.id : ""
        }
    }
}
