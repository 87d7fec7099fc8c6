import QtQuick 2.15
import QtTest 1.15
import VPeerInfo 1.0
import TolvaneTest 1.0
import "qrc:/qml/MainApp.js" as APP
import "qrc:/qml/rs/Q.Project.js" as QProject
import "qrc:/qml/cloud/CloudApp.js" as CLOUD
import "qrc:/qml/rs/VConstant.js" as VC

// The company window and the company page of the chat window, on the
// program's own company objects.
TestCase {
    id: testCase
    name: "CompanyInfo"
    when: windowShown
    visible: true
    width: 800
    height: 600

    FakeService { id: service }
    FakeRoot { id: root }
    QtObject {
        id: user
        property string id: "me"
        property bool isOnline: true
    }
    // The cloud facade's calls the page and its file view make.
    QtObject {
        id: cloud
        property var calls: []
        function record(text) { calls = calls.concat([text]); }
        function isLoadedStorage() { return true; }
        function getCompanyStorage(id, name) { record("getCompanyStorage " + id + " " + name); }
        function setupStorage() { record("setupStorage"); }
        function tearDownStorage() { record("tearDownStorage"); }
        function refreshFolder(folder, force, isFileLocation) { record("refreshFolder " + folder.id); }
    }
    // The user's storage: the company's folder once it is there.
    QtObject {
        id: storage
        property var companyFolder: null
        property var asked: []
        function getDepartmentFodler(companyId, id) {
            asked = asked.concat([companyId + "/" + id]);
            return companyFolder;
        }
        function getFolderByType(type) { return null; }
    }
    Component { id: companyComponent; VCompanyInfo {} }
    Component { id: departmentComponent; VDepartment {} }

    property var company: null
    property var fixture: null
    property var made: []

    function init() {
        service.reset();
        root.calls = [];
        root.apps = {};
        root.qrArgs = null;
        cloud.calls = [];
        storage.companyFolder = null;
        storage.asked = [];
        user.isOnline = true;
        APP.mMainApp = root;
        CLOUD.mMainApp = root;
        company = companyComponent.createObject(testCase);
        company.id = "c1";
        company.name = "Northbridge Construction";
        company.briefName = "Northbridge";
        company.address = "1 Quay Road";
        company.description = "Builds bridges.";
        var rootDept = departmentComponent.createObject(company);
        rootDept.id = "d0";
        rootDept.name = "Northbridge Construction";
        rootDept.addDepartment({ "Id": "d1", "Name": "Site office", "DepartmentType": 2 }, -1);
        company.root = rootDept;
        company.organizationLoadState = VC.LoadState_Loaded;
        var map = service.peers;
        map["2_c1"] = company;
        service.peers = map;
    }
    function cleanup() {
        for (var i = 0; i < made.length; ++i) {
            if (made[i])
                made[i].destroy();
        }
        made = [];
        if (fixture)
            fixture.destroy();
        fixture = null;
        APP.mMainApp = null;
        CLOUD.mMainApp = null;
        company.destroy();
        company = null;
        wait(0);
    }

    function make(path, properties) {
        var component = Qt.createComponent(path);
        compare(component.status, Component.Ready, component.errorString());
        var object = component.createObject(testCase, properties);
        verify(object);
        made = made.concat([object]);
        return object;
    }

    function makePage(apps) {
        if (apps !== undefined)
            root.apps = { "c1": JSON.stringify(apps) };
        return make("qrc:/qml/iteminfo/FrmCompanyInfo_EE.qml", {
            "mService": service, "mUser": user, "mCloudSystem": cloud, "mStorage": storage,
            "mPeerId": "c1", "width": 800, "height": 560 });
    }

    function texts(grid) {
        var out = [];
        for (var i = 0; i < grid.children.length; ++i) {
            var item = grid.children[i];
            if (item.text !== undefined)
                out.push(item.text);
        }
        return out;
    }

    function test_companyWindow() {
        var window = make("qrc:/qml/iteminfo/FrmCompanyInfo.qml",
                          { "mService": service, "mPeerId": "c1" });
        compare(window.windowTitle, "Northbridge");
        compare(window.nameText.text, "Northbridge Construction");
        compare(window.width, 480);
        compare(window.height, 560);
        compare(texts(window.infoView.grid),
                ["公司简称：", "Northbridge", "公司名称：", "Northbridge Construction", "公司名片：",
                 "公司地址：", "1 Quay Road", "公司简介：", "Builds bridges."]);
        // Details follow the company.
        company.address = "2 Dock Lane";
        compare(texts(window.infoView.grid)[6], "2 Dock Lane");
        window.infoView.showCard();
        compare(root.qrArgs, [VC.QRTYPE_COMPANY, "公司名片", window, "c1"]);
        window.close();
        compare(root.calls, ["showQRCode 3 公司名片 c1", "removePeerInfo c1"]);
    }

    function test_externalContactsTabFollowsTheApplications_data() {
        var external = { "Rows": [{ "Code": "WBLXR" }, { "Code": "WDGL" }] };
        return [
            { tag: "with external contacts", apps: external, widths: [110, 110, 110, 0, 110] },
            { tag: "without", apps: { "Rows": [{ "Code": "WDGL" }] }, widths: [110, 110, 0, 0, 110] },
            { tag: "no list yet", apps: undefined, widths: [110, 110, 0, 0, 110] }
        ];
    }

    function test_externalContactsTabFollowsTheApplications(data) {
        var page = makePage(data.apps);
        compare(page.currentIndex, -1);
        compare(page.tabWidths, data.widths);
        // Indices are kept whichever tabs are shown.
        page.setCurrentIndex(VC.TAB_COMPANY_FILE);
        compare(page.currentIndex, 4);
        verify(page.views[4]);
        compare(page.views[4].mFileMode, VC.PROJECTFILEMODE_COMPANY);
        compare(page.views[4].mCompanyId, "c1");
        compare(storage.asked, ["c1/c1"]);
        page.setCurrentIndex(VC.TAB_COMPANY_EXTERNALCONTACTS);
        compare(page.currentIndex, 2);
        compare(page.views[4].visible, false);
    }

    function test_viewsMadeOnceAndSetUpOnEveryChoice() {
        var page = makePage({ "Rows": [{ "Code": "WBLXR" }] });
        compare(cloud.calls, ["getCompanyStorage c1 Northbridge Construction"]);
        page.setCurrentIndex(VC.TAB_COMPANY_CONTACTS);
        var contacts = page.views[1];
        verify(contacts);
        compare(contacts.mCompanyInfo, company);
        compare(contacts.mFontPointSize, 10);
        compare(contacts.mCurrentDepartment.id, "d0");
        page.setCurrentIndex(VC.TAB_COMPANY_INFO);
        verify(page.views[0].visible && !contacts.visible);
        compare(page.views[0].mFontPointSize, 10);
        service.reset();
        contacts.mCurrentDepartment = null;
        page.setCurrentIndex(VC.TAB_COMPANY_CONTACTS);
        // The same view, set up again: the loaded organisation asks nothing.
        compare(page.views[1], contacts);
        compare(contacts.mCurrentDepartment.id, "d0");
        compare(service.calls.indexOf("getCompanyOrganization c1"), -1);
        // The external contacts load their list on every choice.
        page.setCurrentIndex(VC.TAB_COMPANY_EXTERNALCONTACTS);
        page.setCurrentIndex(VC.TAB_COMPANY_EXTERNALCONTACTS);
        compare(service.calls.filter(function (c) { return c === "getCompanyContactList c1"; }).length, 2);
        compare(page.views[2].mCompany, company);
    }

    function test_refresh_data() {
        return [
            { tag: "offline", online: false, tab: VC.TAB_COMPANY_CONTACTS, calls: [],
              boxes: ["showWarning 操作失败 您已处于离线状态,请检查网络连接"] },
            { tag: "contacts", online: true, tab: VC.TAB_COMPANY_CONTACTS,
              calls: ["refreshCompanyOrganization c1", "updatePeerInfo c1"], boxes: [] },
            { tag: "external contacts", online: true, tab: VC.TAB_COMPANY_EXTERNALCONTACTS,
              calls: ["getCompanyContactList c1", "updatePeerInfo c1"], boxes: [] },
            { tag: "details", online: true, tab: VC.TAB_COMPANY_INFO, calls: ["updatePeerInfo c1"],
              boxes: [] }
        ];
    }

    function test_refresh(data) {
        var page = makePage({ "Rows": [{ "Code": "WBLXR" }] });
        page.setCurrentIndex(data.tab);
        service.reset();
        user.isOnline = data.online;
        mouseClick(page.refreshIcon);
        compare(service.calls, data.calls);
        compare(root.calls, data.boxes);
    }

    function test_filesTab() {
        fixture = Qt.createQmlObject("import TolvaneTest 1.0; CloudTreeFixture {}", testCase);
        var top = fixture.makeRoot({ "Id": "root", "FolderName": "云文件", "FolderType": 2 });
        storage.companyFolder = fixture.addFolder(top, { "Id": "cf", "FolderName": "Northbridge",
                                                         "FolderType": 5, "SourceId": "c1" });
        var page = makePage();
        page.setCurrentIndex(VC.TAB_COMPANY_FILE);
        var files = page.views[4];
        compare(files.anchors.topMargin, 5);
        compare(files.mCurrentFolder, storage.companyFolder);
        compare(cloud.calls.slice(1), ["setupStorage", "refreshFolder cf"]);
        verify(page.uploadButton.visible);
        // Offline the upload only warns (the file view's own gate).
        user.isOnline = false;
        page.upload();
        compare(root.calls, ["showWarning 操作失败 您已处于离线状态,请检查网络连接"]);
        user.isOnline = true;
        page.setCurrentIndex(VC.TAB_COMPANY_INFO);
        verify(!page.uploadButton.visible);

        // Hidden: the storage is given back once; shown again on the files tab: located again.
        page.setCurrentIndex(VC.TAB_COMPANY_FILE);
        cloud.calls = [];
        page.visible = false;
        compare(cloud.calls, ["tearDownStorage"]);
        page.svgQuitIcon_clicded();
        compare(cloud.calls, ["tearDownStorage"]);
        page.visible = true;
        compare(cloud.calls, ["tearDownStorage", "setupStorage", "refreshFolder cf"]);
        page.svgQuitIcon_clicded();
        compare(page.visible, false);
        compare(cloud.calls.filter(function (c) { return c === "tearDownStorage"; }).length, 2);
    }

    function test_header() {
        var page = makePage();
        compare(page.windowPage, VC.WINDOWPAGE_COMPAYN);
        compare(page.nameText.text, "Northbridge Construction");
        verify(page.face.visible);
        page.mSinglePage = false;
        verify(!page.face.visible);
        // The chat icon follows the root department's chat flag.
        company.root.isChat = 0;
        verify(!page.chatIcon.visible);
        company.root.isChat = 1;
        verify(page.chatIcon.visible);
        // The row places the icon again before it can be clicked.
        tryVerify(function () { return page.refreshIcon.x > page.chatIcon.x; });
        mouseClick(page.chatIcon);
        compare(root.calls, ["addChatRoom d0 " + VPeerInfo.Department]);
        compare(page.getContentX(page.tabRow), 100 + page.tabRow.mapToItem(page, 0, 0).x);
        compare(page.getContentY(page.tabRow), 50 + page.tabRow.mapToItem(page, 0, 0).y);
    }
}
