import QtQuick 2.15
import QtTest 1.15

// The project member picker against a stand-in facade: the facade's list,
// the refusals and the two documents handed to adjustProjectMembers.
TestCase {
    id: testCase
    name: "SelectMembers"
    when: windowShown

    QtObject { id: site; property string id: "g-1"; property string txUserId: "txg-1"; property string name: "Site" }
    QtObject { id: facade; property string id: "g-2"; property string txUserId: "txg-2"; property string name: "Facade" }
    QtObject {
        id: project
        property string companyId: ""
        property int projectGroupCount: 2
        function getProjectGroup(i) { return [site, facade][i]; }
    }
    QtObject { id: bob; property string txUserId: "tx-bob"; property int peerType: 1; property string name: "Bob" }
    QtObject { id: user; property bool isOnline: true }
    QtObject {
        id: service
        property var calls: []
        function getProjectGroupCacheContacts(companyId, friend, contact, ext, role, done) {
            calls.push("list " + companyId + " " + friend + " " + contact);
            done(JSON.stringify({ "Rows": [{ "PeerType": 1, "Name": "好友", "DetailList": { "Rows": ["u-2"] } }] }));
        }
        function filterProjectGroupCacheContacts(key, companyId, friend, contact, ext, done) {
            calls.push("filter " + key);
            done(JSON.stringify({ "Rows": [] }));
        }
        function getPeerInfo(id) { return id === "u-2" ? bob : null; }
        function adjustProjectMembers(p, members, groups) {
            calls.push(JSON.stringify([JSON.parse(members), JSON.parse(groups)]));
            return true;
        }
    }

    function test_pickAndSend() {
        service.calls = [];
        var component = Qt.createComponent("qrc:/qml/iteminfo/projectinfo/selectmembers/DlgSelectMembers.qml");
        compare(component.status, Component.Ready, component.errorString());
        var dialog = component.createObject(null, { "mService": service, "mUser": user, "project": project,
                                                    "preferredGroup": facade });
        verify(dialog);
        compare(service.calls, ["list  true false"]);
        compare(dialog.sections.length, 1);
        compare(dialog.chosenGroupCount, 1);

        verify(!dialog.accept());
        compare(dialog.lastRefusal, "请选择要添加的成员");
        dialog.toggle("u-2");
        dialog.toggleGroup(facade);
        verify(!dialog.accept());
        compare(dialog.lastRefusal, "请选择项目群");

        dialog.searchField.text = "Bo";
        compare(service.calls[1], "filter Bo");
        compare(dialog.sections, []);

        dialog.toggleGroup(site);
        verify(dialog.accept());
        compare(JSON.parse(service.calls[2]),
                [{ "Rows": [{ "Id": "u-2", "TXUserId": "tx-bob", "PeerType": 1 }] },
                 { "Rows": [{ "Id": "g-1", "TXUserId": "txg-1", "Name": "Site" }] }]);
        dialog.deleteWindow();
    }

    function test_offline() {
        service.calls = [];
        var component = Qt.createComponent("qrc:/qml/iteminfo/projectinfo/selectmembers/DlgSelectMembers.qml");
        var dialog = component.createObject(null, { "mService": service, "mUser": { "isOnline": false },
                                                    "project": project, "preferredGroup": site });
        dialog.toggle("u-2");
        verify(!dialog.accept());
        compare(dialog.lastRefusal, "您已处于离线状态,请检查网络连接");
        compare(service.calls.length, 1);
        dialog.deleteWindow();
    }
    QtObject { id: carol; property string id: "u-3"; property string name: "Carol" }
    QtObject { id: dave; property string id: "u-4"; property string name: "Dave" }
    QtObject {
        id: company
        property string id: "c-1"
        property int organizationLoadState: 3
        property int contactLoadState: 0
        property var employees: [{ "peer": carol }, { "peer": null }, { "peer": carol }]
        property var contacts: []
        property int employeeCount: employees.length
        property int contactCount: contacts.length
        function getEmployee(i) { return employees[i]; }
        function getContact(i) { return contacts[i]; }
    }
    QtObject { id: companyProject; property string companyId: "c-1"; property int projectGroupCount: 0 }
    QtObject {
        id: companyService
        signal getCompanyOrganizationSuccess(var company)
        signal getCompanyContactListSuccess(var company, string companyId)
        property var calls: []
        function getProjectGroupCacheContacts(companyId, friend, contact, ext, role, done) {
            calls.push("list " + companyId + " " + friend + " " + contact + " " + ext);
            done(JSON.stringify({ "Rows": [{ "PeerType": 21, "Name": "公司通讯录", "DetailList": {} },
                                           { "PeerType": 22, "Name": "外部联系人", "DetailList": {} },
                                           { "PeerType": 1, "Name": "好友", "DetailList": { "Rows": ["u-2"] } }] }));
        }
        function getCompanyInfo(id) { calls.push("company " + id); return id === "c-1" ? company : null; }
        function getCompanyOrganization(c) { calls.push("organization"); return true; }
        function getCompanyContactList(c) { calls.push("contacts"); return true; }
        function getPeerInfo(id) { return null; }
    }

    // The company groups come from the company's lists: a loaded one at once,
    // the other when its answer arrives.
    function test_companyGroups() {
        company.contactLoadState = 0;
        company.contacts = [];
        var component = Qt.createComponent("qrc:/qml/iteminfo/projectinfo/selectmembers/DlgSelectMembers.qml");
        var dialog = component.createObject(null, { "mService": companyService, "mUser": user,
                                                    "project": companyProject });
        compare(companyService.calls, ["list c-1 true true true", "company c-1", "contacts"]);
        compare(dialog.sections.map(function (s) { return [s.peerType, s.ids]; }),
                [[21, ["u-3"]], [22, []], [1, ["u-2"]]]);
        company.contacts = [{ "peer": dave }];
        company.contactLoadState = 3;
        companyService.getCompanyContactListSuccess(company, "c-1");
        compare(dialog.sections.map(function (s) { return [s.peerType, s.ids]; }),
                [[21, ["u-3"]], [22, ["u-4"]], [1, ["u-2"]]]);
        compare(companyService.calls.length, 3);
        dialog.deleteWindow();
    }
}
