import QtQuick 2.15
import "../../rs/VConstant.js" as VC
import "../../utility"

// The user's companies to pick from; in the enterprise edition each company
// unfolds into the departments the user belongs to. The choice goes to
// frmSelectCompany (mConpanyInfo, mDepartmentId, mDepartmentName).
Item {
    id: list
    property var mService: KOBUService
    property var mApp: KOBU
    property var frmSelectCompany: null
    property string mClickedId: ""
    property int mClickedIndex: -1
    readonly property int listViewCount: companies.length
    readonly property bool enterprise: mApp ? mApp.isEnterprise() : true
    property var companies: []
    property alias repeater: repeater

    function showList(data) {
        companies = [];
        var json;
        try {
            json = JSON.parse(String(data));
        } catch (e) {
            return;
        }
        if (!json || Number(json.PeerType) !== 2)
            return;
        var rows = Array.isArray(json.Rows) ? json.Rows : [];
        var found = [];
        for (var i = 0; i < rows.length; ++i) {
            var company = rows[i] ? mService.getCompanyInfo(String(rows[i].Id)) : null;
            if (company)
                found.push(company);
        }
        companies = found;
    }

    // Keys: "C" + company id or "D" + department id.
    function selectCompany(company, index) {
        mClickedIndex = index;
        mClickedId = "C" + company.id;
        if (frmSelectCompany)
            frmSelectCompany.mConpanyInfo = company;
    }

    function selectDepartment(company, id, name) {
        mClickedId = "D" + id;
        if (frmSelectCompany) {
            frmSelectCompany.mDepartmentId = id;
            frmSelectCompany.mDepartmentName = name;
            frmSelectCompany.mConpanyInfo = company;
        }
    }

    Component.onCompleted: {
        if (mService)
            mService.getCompanyList();
    }

    Connections {
        target: list.mService
        ignoreUnknownSignals: true
        function onGetCompanyListSuccess(data) { list.showList(data); }
    }

    Component {
        id: plainEntry
        VCompanyDetail {}
    }
    Component {
        id: enterpriseEntry
        VCompanyDetail_EE {}
    }

    VScrollView {
        Column {
            width: list.width
            Repeater {
                id: repeater
                model: list.companies
                Loader {
                    width: list.width
                    sourceComponent: list.enterprise ? enterpriseEntry : plainEntry
                    onLoaded: {
                        item.listView = list;
                        item.rowIndex = index;
                        item.company = modelData;
                    }
                }
            }
        }
    }
}
