import QtQuick 2.15
import QtTest 1.15
import VPeerInfo 1.0
import "qrc:/qml/MainApp.js" as APP
import "qrc:/qml/rs/VConstant.js" as VC

// The company selection list, the external contacts table and the contact
// details window, on the program's own company objects.
TestCase {
    id: testCase
    name: "CompanyPages"
    when: windowShown
    visible: true
    width: 700
    height: 500

    FakeService { id: service }
    FakeRoot { id: root }
    QtObject {
        id: user
        property string id: "me"
        property bool isOnline: true
    }
    QtObject {
        id: app
        property bool enterprise: true
        function isEnterprise() { return enterprise; }
    }
    QtObject {
        id: host
        property var mConpanyInfo: null
        property string mDepartmentId: ""
        property string mDepartmentName: ""
    }
    Component {
        id: companyComponent
        VCompanyInfo {}
    }
    Component {
        id: friendComponent
        VFriendInfo {}
    }

    function init() {
        service.reset();
        service.departmentCallbacks = {};
        service.blackIds = [];
        root.calls = [];
        host.mConpanyInfo = null;
        host.mDepartmentId = "";
        APP.mMainApp = root;
        service.add("c1", 2, { "name": "Northbridge Construction" });
        service.add("c2", 2, { "name": "Harbour Civil Works" });
    }
    function cleanup() {
        APP.mMainApp = null;
    }

    function make(path, properties) {
        var component = Qt.createComponent(path);
        compare(component.status, Component.Ready, component.errorString());
        var object = component.createObject(testCase, properties);
        verify(object);
        return object;
    }

    function test_selectionList_data() {
        return [
            { tag: "companies", type: 2, shown: 2 },
            { tag: "another peer type", type: 4, shown: 0 }
        ];
    }
    function test_selectionList(data) {
        var list = make("qrc:/qml/iteminfo/companyinfo/VCompanyListView.qml",
                        { "mService": service, "mApp": app, "frmSelectCompany": host,
                          "width": 300, "height": 400 });
        compare(service.calls, ["getCompanyList "]);
        service.getCompanyListSuccess(JSON.stringify({ "PeerType": data.type,
                                                       "Rows": [{ "Id": "c1" }, { "Id": "gone" }, { "Id": "c2" }] }));
        compare(list.listViewCount, data.shown);
        list.destroy();
    }

    function test_companyAndDepartmentKeys() {
        var list = make("qrc:/qml/iteminfo/companyinfo/VCompanyListView.qml",
                        { "mService": service, "mApp": app, "frmSelectCompany": host,
                          "width": 300, "height": 400 });
        service.getCompanyListSuccess(JSON.stringify({ "PeerType": 2, "Rows": [{ "Id": "c1" }, { "Id": "c2" }] }));
        verify(service.calls.indexOf("getMyDepartments c1") >= 0);
        // Departments come from the callback; a failed query leaves none.
        service.departmentCallbacks["c1"](0, JSON.stringify({ "Rows": [{ "Id": "c1", "Name": "Site office" }] }));
        service.departmentCallbacks["c2"](-1, "");
        var first = list.repeater.itemAt(0).item;
        var second = list.repeater.itemAt(1).item;
        compare(first.departments.length, 1);
        compare(second.departments.length, 0);
        list.selectCompany(first.company, 0);
        compare(list.mClickedId, "Cc1");
        compare(host.mConpanyInfo.id, "c1");
        // A department with the company's id is a different key.
        list.selectDepartment(first.company, "c1", "Site office");
        compare(list.mClickedId, "Dc1");
        verify(!first.selected);
        compare(host.mDepartmentId, "c1");
        compare(host.mDepartmentName, "Site office");
        list.destroy();
    }

    // The select-company window hosts the list; the last choice counts, and a
    // company chosen after a department leaves the department out.
    function test_selectCompanyWindow_data() {
        return [
            { tag: "department", clicks: ["D"], commit: "c1 Northbridge Construction d1 Site office" },
            { tag: "company after a department", clicks: ["D", "C2"], commit: "c2 Harbour Civil Works" },
            { tag: "nothing chosen", clicks: [], commit: "", refusal: "请选择要提交的公司" }
        ];
    }
    function test_selectCompanyWindow(data) {
        var commits = [];
        service.commitProject = function (project, id, name, departmentId, departmentName) {
            commits.push([id, name].concat(departmentId === undefined ? [] : [departmentId, departmentName]).join(" "));
            return true;
        };
        var window = make("qrc:/qml/iteminfo/FrmSelectCompany.qml",
                          { "mService": service, "mUser": user, "mApp": app, "projectInfo": { "id": "p1" } });
        var list = window.companyList;
        compare(list.frmSelectCompany, window);
        service.getCompanyListSuccess(JSON.stringify({ "PeerType": 2, "Rows": [{ "Id": "c1" }, { "Id": "c2" }] }));
        compare(list.listViewCount, 2);
        for (var i = 0; i < data.clicks.length; ++i) {
            if (data.clicks[i] === "D")
                list.selectDepartment(list.repeater.itemAt(0).item.company, "d1", "Site office");
            else
                list.selectCompany(list.repeater.itemAt(1).item.company, 1);
        }
        // The details view shows the company chosen last, and nothing before a choice.
        var chosen = data.clicks.length === 0 ? null
                   : data.clicks[data.clicks.length - 1] === "D" ? "c1" : "c2";
        compare(window.companyDetails.visible, chosen !== null);
        compare(window.companyDetails.mCompanyInfo ? window.companyDetails.mCompanyInfo.id : null, chosen);
        compare(window.companyDetails.mWindow, window);
        var asked = window.accept();
        if (data.refusal) {
            verify(!asked);
            compare(window.lastRefusal, data.refusal);
        } else {
            verify(asked);
            root.lastBox.clicked(VC.MessageBoxButton_OK);
            compare(commits, [data.commit]);
        }
        service.commitProject = undefined;
        window.destroy();
    }

    function company() {
        var c = companyComponent.createObject(testCase);
        c.id = "c1";
        return c;
    }

    function rowNames(view) {
        var out = [];
        for (var i = 0; i < view.rows.count; ++i)
            out.push(view.contactAt(i).name);
        return out;
    }

    function test_externalContacts() {
        var c = company();
        c.addContact({ "Id": "e1", "Name": "Steel" }, -1);
        c.contactLoadState = 3;
        var view = make("qrc:/qml/iteminfo/companyinfo/VCompanyExternalContactsView.qml",
                        { "mService": service, "mUser": user, "width": 700, "height": 400 });
        view.setup(c);
        compare(service.calls, ["getCompanyContactList c1"]);
        compare(rowNames(view), ["Steel"]);
        verify(!view.mListLoaded);
        // The company's signals change the rows one by one.
        c.addContact({ "Id": "e2", "Name": "Glass" }, 0);
        c.addContact({ "Id": "e3", "Name": "Sand" }, -1);
        compare(rowNames(view), ["Glass", "Steel", "Sand"]);
        c.removeContactById("e1");
        compare(rowNames(view), ["Glass", "Sand"]);
        // Selecting the tab again asks again but keeps the rows.
        view.setup(c);
        compare(service.calls.length, 2);
        compare(rowNames(view), ["Glass", "Sand"]);
        service.getCompanyContactListSuccess(c, "c1");
        verify(view.mListLoaded);
        // No account, no chat; the user's own account neither.
        verify(!view.canChat(view.contactAt(0)));
        var me = friendComponent.createObject(testCase);
        me.id = "me";
        view.contactAt(0).peer = me;
        verify(!view.canChat(view.contactAt(0)));
        var other = friendComponent.createObject(testCase);
        other.id = "u2";
        view.contactAt(1).peer = other;
        verify(view.canChat(view.contactAt(1)));
        service.blackIds = ["u2"];
        view.chat(view.contactAt(1));
        compare(root.calls, []);
        service.blackIds = [];
        view.chat(view.contactAt(1));
        compare(root.calls, ["addChatRoom u2 1"]);
        view.destroy();
        c.destroy();
    }

    function test_failedLoadEndsIndicator() {
        var c = company();
        var view = make("qrc:/qml/iteminfo/companyinfo/VCompanyExternalContactsView.qml",
                        { "mService": service, "mUser": user, "width": 700, "height": 400 });
        view.setup(c);
        verify(view.loading.visible);
        service.getCompanyContactListError("other");
        verify(view.loading.visible);
        service.getCompanyContactListError("c1");
        verify(!view.loading.visible);
        compare(view.rows.count, 0);
        view.destroy();
        c.destroy();
    }

    function test_detailsWindow() {
        var c = company();
        var contact = c.addContact({ "Id": "e1", "Name": "Steel" }, -1);
        var other = c.addContact({ "Id": "e2", "Name": "Glass" }, -1);
        var window = make("qrc:/qml/iteminfo/companyinfo/externalContacts/VExternalContactsDetails.qml",
                          { "mService": service, "mCompany": c, "mContact": contact });
        compare(window.windowTitle, "外部联系人");
        verify(!window.addButton.visible && !window.chatButton.visible);
        var stranger = friendComponent.createObject(testCase);
        stranger.id = "u7";
        stranger.nick = "Stan";
        window.reset(c, other);
        other.peer = stranger;
        compare(window.windowTitle, "外部联系人 - Stan的信息");
        // A blacklisted peer is asked about; a refused removal warns.
        service.blackIds = ["u7"];
        service.deleteBlackResult = false;
        window.addFriend();
        root.lastBox.clicked(0x400);
        compare(root.calls[root.calls.length - 1].indexOf("showWarning 操作失败"), 0);
        service.deleteBlackResult = true;
        window.addFriend();
        root.lastBox.clicked(0x400);
        compare(root.calls.slice(-1)[0], "showNewApply u7");
        // Removing another contact keeps the window; removing its own closes it.
        var spy = Qt.createQmlObject("import QtTest 1.15; SignalSpy { signalName: 'destroyed' }", testCase);
        c.removeContactById("e1");
        verify(window.visible);
        c.removeContactById("e2");
        tryVerify(function () { return !window || !window.visible; });
        spy.destroy();
        c.destroy();
        service.deleteBlackResult = true;
    }
}
