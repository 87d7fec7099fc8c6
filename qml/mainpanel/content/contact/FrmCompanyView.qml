import QtQuick 2.15
import QtQuick.Controls 1.4
import "../../../rs/VConstant.js" as VC
import "../../../MainApp.js" as APP
import "../../../utility"
import "VCompanyRules.js" as Rules

// The company workspace: the user's companies in a combo box and the
// selected company's applications, grouped in sections of icons.
Rectangle {
    id: view
    property var mApp: KOBU
    property var mUser: KOBUUser
    property var mService: KOBUService
    property var mCloudSystem: VCLOUDSYS
    property var mRoot: APP.mMainApp
    property bool mFirstList: true
    property alias companies: companies
    property alias combo: combo
    property alias sections: sections
    // The company whose applications were asked for last.
    property string mAskedId: ""

    color: VC.COLOR_THEME_MAINPANELCONTENT

    function slideIn() {}

    function selectedId() {
        var i = combo.currentIndex;
        return i >= 0 && i < companies.count ? companies.get(i).value : "";
    }

    function selectedCompany() {
        var id = selectedId();
        return id.length > 0 && mService ? mService.getCompanyInfo(id) : null;
    }

    function indexOf(id) {
        for (var i = 0; i < companies.count; ++i) {
            if (companies.get(i).value === id)
                return i;
        }
        return -1;
    }

    function showCompanies(data) {
        var ids = Rules.companyIds(data);
        if (ids === null)
            return;
        for (var i = 0; i < ids.length; ++i) {
            if (indexOf(ids[i]) >= 0)
                continue;
            var company = mService.getCompanyInfo(ids[i]);
            companies.append({ "text": company ? company.name : "", "value": ids[i] });
        }
        if (mFirstList) {
            mFirstList = false;
            if (companies.count > 0 && mUser && !mUser.companyId)
                APP.openTolvaneAllocation("&companyId=" + companies.get(0).value);
        }
        var at = mUser && mUser.companyId ? indexOf(mUser.companyId) : -1;
        // Reset, so that the applications load again.
        combo.currentIndex = -1;
        select(at >= 0 ? at : (companies.count > 0 ? 0 : -1));
    }

    function select(index) {
        sections.clear();
        combo.currentIndex = index;
        if (index < 0)
            return;
        var id = companies.get(index).value;
        if (mUser)
            mUser.companyId = id;
        _askStorage(id);
        mAskedId = id;
        mService.getCompanieAppsOfDeviceType(id, function (code, sourceId, data) {
            view.showApps(code, sourceId, data);
        });
    }

    function _askStorage(id) {
        if (!mCloudSystem || !mCloudSystem.isLoadedStorage())
            return;
        if (mCloudSystem.getCompantyCloudStorage(id))
            return;
        var company = mService.getCompanyInfo(id);
        mCloudSystem.getCompanyStorage(id, company ? company.name : "");
    }

    function showApps(code, sourceId, data) {
        if (code !== 0 || String(sourceId) !== selectedId())
            return;
        APP.setCompanyUserApps(sourceId, data);
        var found = Rules.sectionsOf(data);
        sections.clear();
        for (var i = 0; i < found.length; ++i) {
            var apps = found[i].apps.slice();
            if (i === 0)
                apps = [{ "Name": "公司信息", "LocalTab": VC.TAB_COMPANY_INFO },
                        { "Name": "公司通讯录", "LocalTab": VC.TAB_COMPANY_CONTACTS }].concat(apps);
            sections.append({ "name": found[i].name, "appsText": JSON.stringify(apps) });
        }
    }

    function clickApp(app) {
        var company = selectedCompany();
        if (!company) {
            APP.showWarning("出错了", "请重新刷新列表");
            return;
        }
        var click = Rules.clickOf(company.id, app);
        if (click.kind === "info")
            APP.showCompanyInfo(company, click.tab);
        else
            APP.openCompanyUrl(click.conditions);
    }

    // A company left the list: quit by the user, or deleted by the server.
    function removeCompany(id, quitPeer) {
        var at = indexOf(id);
        if (at < 0)
            return;
        var wasFirst = at === 0;
        companies.remove(at);
        if (quitPeer) {
            APP.removePeerInfo(id);
            if (typeof mService.quitCompany === "function")
                mService.quitCompany(quitPeer);
        } else {
            mService.deleteCompany(id, false);
        }
        if (wasFirst)
            sections.clear();
        if (companies.count > 0) {
            combo.currentIndex = -1;
            select(0);
        } else {
            combo.currentIndex = -1;
            if (mUser)
                mUser.companyId = "";
        }
    }

    Component.onCompleted: {
        if (mService)
            mService.getCompanyList();
    }

    Connections {
        target: view.mService
        ignoreUnknownSignals: true
        function onGetCompanyListSuccess(data) { view.showCompanies(data); }
        function onCompanyDeleted(id) { view.removeCompany(id, null); }
    }
    Connections {
        target: view.mRoot
        ignoreUnknownSignals: true
        function onQuitCompany(peer, index) {
            if (peer)
                view.removeCompany(peer.id, peer);
        }
    }
    Connections {
        target: view.mCloudSystem
        ignoreUnknownSignals: true
        function onStorageLoaded() {
            var id = view.selectedId();
            if (id.length > 0)
                view._askStorage(id);
        }
    }

    ListModel { id: companies }
    ListModel { id: sections }

    ComboBox {
        id: combo
        x: 10
        y: 8
        width: view.width - 20
        model: companies
        textRole: "text"
        onActivated: view.select(index)
    }

    // A plain Flickable: a Controls 1 scroll view's helper outlives it at sign-out.
    Flickable {
        anchors.left: view.left
        anchors.right: view.right
        anchors.top: combo.bottom
        anchors.bottom: view.bottom
        anchors.topMargin: 8
        clip: true
        contentWidth: width
        contentHeight: sectionColumn.height
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: sectionColumn
            width: view.width
            spacing: 6
            Repeater {
                model: sections
                Column {
                    id: section
                    readonly property var apps: JSON.parse(model.appsText)
                    width: view.width
                    Row {
                        x: 10
                        spacing: 6
                        height: 24
                        // Applications the server puts in no group have no title.
                        visible: model.name.length > 0
                        Rectangle {
                            width: 3
                            height: 14
                            anchors.verticalCenter: parent.verticalCenter
                            color: VC.COLOR_THEME_TITLE
                        }
                        VLabel {
                            anchors.verticalCenter: parent.verticalCenter
                            text: model.name
                            textFormat: Text.PlainText
                        }
                    }
                    Flow {
                        x: 5
                        width: view.width - 10
                        Repeater {
                            model: section.apps
                            Item {
                                objectName: "appCell"
                                width: 70
                                height: 75
                                Image {
                                    id: icon
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    y: cellArea.pressed ? 0 : 10
                                    width: cellArea.pressed ? 60 : 30
                                    height: width
                                    readonly property string url: modelData.LocalTab !== undefined ? ""
                                        : Rules.iconOf(view.mApp && view.mApp.serviceUrl
                                                       ? view.mApp.serviceUrl.appCenterImageUrl : "",
                                                       modelData)
                                    source: status === Image.Error
                                            ? "qrc:/resources/images/company_app_failed.png"
                                            : (url.length > 0 ? url
                                                              : "qrc:/resources/images/company_app_default.png")
                                }
                                Text {
                                    anchors.top: parent.top
                                    anchors.topMargin: 46
                                    width: parent.width
                                    horizontalAlignment: Text.AlignHCenter
                                    elide: Text.ElideRight
                                    textFormat: Text.PlainText
                                    text: modelData.Name === undefined ? "" : String(modelData.Name)
                                    font.family: VC.FontFamily_simsun
                                    font.pointSize: VC.FontPointSize_9
                                }
                                MouseArea {
                                    id: cellArea
                                    anchors.fill: parent
                                    hoverEnabled: true
                                    cursorShape: Qt.PointingHandCursor
                                    onEntered: utility.showPlainToolTip(modelData.Name === undefined
                                                                        ? "" : String(modelData.Name))
                                    onExited: utility.hideToolTip()
                                    onClicked: view.clickApp(modelData)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
