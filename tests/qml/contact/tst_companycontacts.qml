import QtQuick 2.15
import QtTest 1.15
import VPeerInfo 1.0
import "qrc:/qml/MainApp.js" as APP

// The company contacts view on the program's own organisation objects: the
// tree and the right-hand list follow the department's signals.
TestCase {
    id: testCase
    name: "CompanyContacts"
    when: windowShown
    visible: true
    width: 800
    height: 500

    FakeService { id: service }
    FakeRoot { id: root }
    QtObject {
        id: user
        property string id: "me"
        property bool isOnline: true
    }
    Component { id: companyComponent; VCompanyInfo {} }
    Component { id: departmentComponent; VDepartment {} }
    Component { id: employeeComponent; VEmployee {} }

    function init() {
        service.reset();
        root.calls = [];
        APP.mMainApp = root;
    }
    function cleanup() {
        APP.mMainApp = null;
    }

    function organisation() {
        var company = companyComponent.createObject(testCase);
        company.id = "c1";
        var rootDept = departmentComponent.createObject(testCase);
        rootDept.id = "d0";
        rootDept.name = "Northbridge Construction";
        rootDept.addDepartment({ "Id": "d1", "Name": "Site office", "DepartmentType": 2 }, -1);
        rootDept.addMember({ "Id": "m1", "EmployeeId": "e1" }, -1);
        rootDept.addMember({ "Id": "m2", "EmployeeId": "e2" }, -1);
        company.root = rootDept;
        company.organizationLoadState = 3;
        return company;
    }

    function kinds(view) {
        var out = [];
        for (var i = 0; i < view.rightContent.rows.count; ++i) {
            var row = view.rightContent.rows.get(i);
            out.push((row.kind === 1 ? "D:" : "M:") + (row.kind === 1 ? row.item.id : row.item.employeeId));
        }
        return out;
    }

    function makeView(company) {
        var component = Qt.createComponent("qrc:/qml/iteminfo/companyinfo/VCompanyContactsView.qml");
        compare(component.status, Component.Ready, component.errorString());
        var view = component.createObject(testCase, { "mService": service, "mUser": user,
                                                      "mCompanyInfo": company,
                                                      "width": 800, "height": 500 });
        verify(view);
        return view;
    }

    function test_loadedOrganisation() {
        var company = organisation();
        var view = makeView(company);
        view.setup();
        // Loaded: no organisation request; the root is selected and refreshed.
        compare(service.calls.indexOf("getCompanyOrganization c1"), -1);
        compare(view.mCurrentDepartment.id, "d0");
        verify(service.calls.indexOf("refreshDepartment d0") >= 0);
        tryVerify(function () { return service.calls.indexOf("refreshDepartmentMembers d1") >= 0; });
        compare(kinds(view), ["D:d1", "M:e1", "M:e2"]);

        // Organisation refresh: a department under the selected parent, at its position.
        var rootDept = company.root;
        rootDept.addDepartment({ "Id": "d2", "Name": "Yard", "DepartmentType": 1 }, 0);
        compare(kinds(view), ["D:d2", "D:d1", "M:e1", "M:e2"]);
        compare(view.tree.rootNode.item.children_.count, 2);
        // Members are offset by the department rows.
        rootDept.addMember({ "Id": "m3", "EmployeeId": "e3" }, 1);
        compare(kinds(view), ["D:d2", "D:d1", "M:e1", "M:e3", "M:e2"]);
        rootDept.removeMemberByEmployeeId("e1");
        compare(kinds(view), ["D:d2", "D:d1", "M:e3", "M:e2"]);
        rootDept.removeDepartment(rootDept.getDepartment(0));
        compare(kinds(view), ["D:d1", "M:e3", "M:e2"]);
        compare(view.tree.rootNode.item.children_.count, 1);
        view.destroy();
        company.destroy();
    }

    function test_notLoadedAsks() {
        var company = organisation();
        company.organizationLoadState = 0;
        var view = makeView(company);
        view.setup();
        compare(service.calls, ["getCompanyOrganization c1"]);
        service.getCompanyOrganizationSuccess(company);
        compare(view.mCurrentDepartment.id, "d0");
        view.destroy();
        company.destroy();
    }

    function test_chatButtons() {
        var company = organisation();
        var view = makeView(company);
        view.setup();
        var mine = employeeComponent.createObject(testCase);
        mine.userId = "me";
        var other = employeeComponent.createObject(testCase);
        other.userId = "u2";
        var rows = view.rightContent.rows;
        rows.get(1).item.employee = mine;
        rows.get(2).item.employee = other;
        verify(!view.rightContent.canChat(2, rows.get(1).item));
        verify(view.rightContent.canChat(2, rows.get(2).item));
        // A department has one only when its chat is on and the user is one
        // of its people (employed in it or below it).
        verify(!view.rightContent.canChat(1, rows.get(0).item));
        rows.get(0).item.isChat = 1;
        verify(!view.rightContent.canChat(1, rows.get(0).item));
        view.destroy();
        company.destroy();
    }

    function test_departmentRoomsOfferedToItsPeople_data() {
        return [
            { tag: "employed in it", mine: ["d1"], offered: true },
            { tag: "employed below it", mine: ["d11"], offered: true },
            { tag: "employed elsewhere", mine: ["d2"], offered: false },
            { tag: "no department", mine: [], offered: false },
            { tag: "not answered", mine: null, offered: false }
        ];
    }
    function test_departmentRoomsOfferedToItsPeople(data) {
        var company = organisation();
        company.root.getDepartment(0).addDepartment({ "Id": "d11", "Name": "Crane crew" }, -1);
        company.root.addDepartment({ "Id": "d2", "Name": "Yard", "DepartmentType": 2 }, -1);
        var view = makeView(company);
        view.setup();
        var at = -1;
        for (var i = 0; i < view.rightContent.rows.count; ++i) {
            if (view.rightContent.rows.get(i).item.id === "d1")
                at = i;
        }
        verify(at >= 0);
        var site = view.rightContent.rows.get(at).item;
        site.isChat = 1;
        verify(service.calls.indexOf("getMyDepartments c1") >= 0);
        if (data.mine !== null)
            service.departmentCallbacks["c1"](0, JSON.stringify({ "Rows": data.mine.map(function (id) {
                return { "Id": id, "Name": id };
            }) }));
        compare(view.rightContent.canChat(1, site), data.offered);
        view.destroy();
        company.destroy();
    }
    // The chat button of the right-hand row of a department (null without one).
    function chatButtonOf(item, id) {
        if (!item)
            return null;
        if (item.objectName === "contactRow" && item.item && item.item.id === id)
            return findChild(item, "chatButton");
        for (var i = 0; i < item.children.length; ++i) {
            var button = chatButtonOf(item.children[i], id);
            if (button)
                return button;
        }
        return null;
    }

    // A failed "my departments" answer is asked again by the next view or the
    // next company list; the good answer then shows the department's button.
    function test_myDepartmentsAskedAgainAfterFailure_data() {
        return [
            { tag: "next view", how: "view" },
            { tag: "company list refreshed", how: "list" }
        ];
    }
    function test_myDepartmentsAskedAgainAfterFailure(data) {
        var company = organisation();
        var view = makeView(company);
        view.setup();
        var site = view.rightContent.rows.get(0).item;
        compare(site.id, "d1");
        site.isChat = 1;
        function asked() {
            return service.calls.filter(function (c) { return c === "getMyDepartments c1"; }).length;
        }
        function again() {
            if (data.how === "view")
                view.selectDepartment(company.root);
            else
                service.getCompanyListSuccess("");
        }
        compare(asked(), 1);
        service.departmentCallbacks["c1"](-1, "网络异常");
        verify(!view.rightContent.canChat(1, site));
        tryVerify(function () { return chatButtonOf(view, "d1") !== null; });
        verify(!chatButtonOf(view, "d1").visible);

        again();
        compare(asked(), 2);
        service.departmentCallbacks["c1"](0, JSON.stringify({ "Rows": [{ "Id": "d1", "Name": "Site office" }] }));
        verify(view.rightContent.canChat(1, site));
        tryVerify(function () {
            var button = chatButtonOf(view, "d1");
            return button !== null && button.visible;
        });
        // Answered: the next view and list ask nothing more.
        view.selectDepartment(company.root);
        service.getCompanyListSuccess("");
        compare(asked(), 2);
        view.destroy();
        company.destroy();
    }
}
