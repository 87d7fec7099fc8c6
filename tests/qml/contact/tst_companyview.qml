import QtQuick 2.15
import QtTest 1.15
import "qrc:/qml/MainApp.js" as APP
import "qrc:/qml/mainpanel/content/contact/VCompanyRules.js" as Rules

// The company workspace against stand-ins: the combo box, the allocation
// page, the sections and the click rules, removals.
TestCase {
    id: testCase
    name: "CompanyView"
    when: windowShown
    visible: true
    width: 400
    height: 500

    FakeService { id: service }
    FakeRoot { id: root }
    QtObject {
        id: user
        property string id: "me"
        property bool isOnline: true
        property string companyId: ""
    }
    QtObject {
        id: urls
        property string appCenterImageUrl: ""
    }
    QtObject {
        id: app
        property var serviceUrl: urls
        function isEnterprise() { return true; }
    }
    QtObject {
        id: cloud
        property bool loaded: true
        property var calls: []
        signal storageLoaded()
        function isLoadedStorage() { return loaded; }
        function getCompantyCloudStorage(id) { return null; }
        function getCompanyStorage(id, name) { calls = calls.concat([id + " " + name]); }
    }

    function init() {
        service.reset();
        service.appCallbacks = [];
        root.calls = [];
        cloud.calls = [];
        user.companyId = "";
        APP.mMainApp = root;
        service.add("c1", 2, { "name": "Northbridge Construction" });
        service.add("c2", 2, { "name": "Harbour Civil Works" });
    }
    function cleanup() {
        APP.mMainApp = null;
    }

    function makeView() {
        var component = Qt.createComponent("qrc:/qml/mainpanel/content/contact/FrmCompanyView.qml");
        compare(component.status, Component.Ready, component.errorString());
        var view = component.createObject(testCase, { "mService": service, "mUser": user,
                                                      "mApp": app, "mCloudSystem": cloud,
                                                      "width": 400, "height": 500 });
        verify(view);
        return view;
    }
    function list(ids) {
        return JSON.stringify({ "PeerType": 2, "Rows": ids.map(function (id) { return { "Id": id }; }) });
    }
    // The server's shape: one row per application, its section in "GroupName".
    function apps() {
        return JSON.stringify({ "SolutionCode": "QYB", "Rows": [
            { "Name": "文档管理", "Code": "WDGL", "GroupName": "常用" },
            { "Name": "考勤", "Code": "KQ", "GroupName": "管理" },
            { "Name": "质安单", "Code": "ZAD", "FunctionCode": "F1", "WindowsIconPath": "zad.png",
              "GroupName": "常用" }] });
    }
    function findCells(item, out) {
        for (var i = 0; i < item.children.length; ++i) {
            var child = item.children[i];
            if (child.objectName === "appCell")
                out.push(child);
            findCells(child, out);
        }
        return out;
    }
    function titles(view) {
        var out = [];
        for (var i = 0; i < view.sections.count; ++i) {
            var s = view.sections.get(i);
            out.push(s.name + ":" + JSON.parse(s.appsText).map(function (a) { return a.Name; }).join(","));
        }
        return out;
    }

    function test_companiesAndApps() {
        var view = makeView();
        compare(service.calls, ["getCompanyList "]);
        // A company listed twice shows once; the first list opens the allocation page.
        service.getCompanyListSuccess(list(["c1", "c2", "c1"]));
        compare(view.companies.count, 2);
        compare(view.companies.get(0).text, "Northbridge Construction");
        compare(root.calls[0], "openTolvaneAllocation &companyId=c1");
        compare(user.companyId, "c1");
        compare(cloud.calls, ["c1 Northbridge Construction"]);
        compare(service.appCallbacks.length, 1);
        service.appCallbacks[0](0, "c1", apps());
        compare(titles(view), ["常用:公司信息,公司通讯录,文档管理,质安单", "管理:考勤"]);
        verify(root.calls.indexOf("setCompanyUserApps c1") >= 0);
        // A cell made from a server row opens the application by its code.
        var cells = findCells(view, []);
        compare(cells.length, 5);
        mouseClick(cells[3]);
        compare(root.calls[root.calls.length - 1], "openCompanyUrl &appSourceId=c1&appCode=ZAD&appMenuCode=F1");

        // Every list resets the selection, so the applications load again; no second allocation page.
        user.companyId = "c2";
        service.getCompanyListSuccess(list(["c1", "c2"]));
        compare(view.combo.currentIndex, 1);
        compare(service.appCallbacks.length, 2);
        compare(root.calls.filter(function (c) { return c.indexOf("openTolvane") === 0; }).length, 1);
        // A failed answer leaves no sections; a late answer for another company is ignored.
        service.appCallbacks[1](-1, "c2", "");
        compare(view.sections.count, 0);
        service.appCallbacks[0](0, "c1", apps());
        compare(view.sections.count, 0);
        view.destroy();
    }

    function test_sections_data() {
        return [
            { tag: "grouped in order of first application", rows: JSON.parse(apps()).Rows,
              want: ["常用:WDGL,ZAD", "管理:KQ"] },
            { tag: "no group: one untitled section", rows: [{ "Code": "A" }, { "Code": "B", "GroupName": "x" },
                                                           { "Code": "C", "GroupName": null }],
              want: [":A,C", "x:B"] },
            { tag: "a code of its own kept", rows: [{ "Code": "A", "AppCode": "B" }], want: [":B"] },
            { tag: "bad rows skipped", rows: [null, 3, "x", { "Code": "A" }], want: [":A"] },
            { tag: "no rows", rows: undefined, want: [] },
            { tag: "sections with their applications", rows: [
                  { "Name": "常用", "VApp": [{ "Name": "文档管理", "Code": "WDGL" }, { "Code": "ZAD" }] },
                  { "Name": "管理", "VApp": [null, { "Code": "KQ" }] },
                  { "Name": "空", "VApp": [] }],
              want: ["常用:WDGL,ZAD", "管理:KQ", "空:"] },
            { tag: "two sections of one name stay two", rows: [
                  { "Name": "x", "VApp": [{ "Code": "A" }] }, { "Name": "x", "VApp": [{ "Code": "B" }] }],
              want: ["x:A", "x:B"] },
            { tag: "a section without a name", rows: [{ "VApp": [{ "Code": "A", "AppCode": "B" }] }],
              want: [":B"] },
            { tag: "a group named like an object key", rows: [{ "Code": "A", "GroupName": "constructor" }],
              want: ["constructor:A"] }
        ];
    }
    function test_sections(data) {
        var found = Rules.sectionsOf(JSON.stringify({ "Rows": data.rows }));
        compare(found.map(function (s) {
            return s.name + ":" + s.apps.map(function (a) { return a.AppCode; }).join(",");
        }), data.want);
        compare(Rules.sectionsOf("not json"), []);
    }

    // The company's applications as flat rows or as sections with "VApp" lists.
    function test_hasApp_data() {
        return [
            { tag: "flat row", rows: [{ "Code": "KQ" }, { "Code": "WBLXR" }], found: true },
            { tag: "in a section", rows: [{ "Name": "常用", "VApp": [{ "Code": "KQ" }, { "Code": "WBLXR" }] }],
              found: true },
            { tag: "not listed", rows: [{ "Name": "常用", "VApp": [{ "Code": "KQ" }] }, { "Code": "ZAD" }],
              found: false },
            { tag: "odd rows", rows: [null, { "VApp": "WBLXR" }, { "VApp": [null] }], found: false }
        ];
    }
    function test_hasApp(data) {
        compare(Rules.hasApp(JSON.stringify({ "Rows": data.rows }), "WBLXR"), data.found);
        compare(Rules.hasApp("not json", "WBLXR"), false);
    }

    function test_noCompanies() {
        var view = makeView();
        service.getCompanyListSuccess(list([]));
        compare(view.companies.count, 0);
        compare(root.calls, []);
        view.clickApp({ "Name": "x", "AppCode": "KQ" });
        compare(root.calls[0], "showWarning 出错了 请重新刷新列表");
        view.destroy();
    }

    function test_clicks_data() {
        return [
            { tag: "local entry", app: { "Name": "公司通讯录", "LocalTab": 1 }, call: "showCompanyInfo c1 1" },
            { tag: "documents", app: { "Name": "文档管理", "AppCode": "WDGL" }, call: "showCompanyInfo c1 4" },
            { tag: "application", app: { "Name": "质安单", "AppCode": "ZAD", "FunctionCode": "F1" },
              call: "openCompanyUrl &appSourceId=c1&appCode=ZAD&appMenuCode=F1" },
            { tag: "no function", app: { "Name": "考勤", "AppCode": "KQ" },
              call: "openCompanyUrl &appSourceId=c1&appCode=KQ" }
        ];
    }
    function test_clicks(data) {
        user.companyId = "c1";
        var view = makeView();
        service.getCompanyListSuccess(list(["c1"]));
        root.calls = [];
        view.clickApp(data.app);
        compare(root.calls, [data.call]);
        view.destroy();
    }

    function test_removals() {
        user.companyId = "c1";
        var view = makeView();
        service.getCompanyListSuccess(list(["c1", "c2"]));
        service.appCallbacks[0](0, "c1", apps());
        service.reset();
        root.quitCompany(service.getCompanyInfo("c1"), 0);
        compare(view.companies.count, 1);
        verify(root.calls.indexOf("removePeerInfo c1") >= 0);
        compare(service.calls[0], "quitCompany c1");
        compare(view.sections.count, 0);
        compare(user.companyId, "c2");
        compare(service.calls[1], "getCompanieAppsOfDeviceType c2");
        service.companyDeleted("c2");
        compare(view.companies.count, 0);
        compare(service.calls[2], "deleteCompany c2 false");
        compare(user.companyId, "");
        view.destroy();
    }

    function test_storageLoaded() {
        cloud.loaded = false;
        user.companyId = "c1";
        var view = makeView();
        service.getCompanyListSuccess(list(["c1"]));
        compare(cloud.calls, []);
        cloud.loaded = true;
        cloud.storageLoaded();
        compare(cloud.calls, ["c1 Northbridge Construction"]);
        view.destroy();
    }
}
