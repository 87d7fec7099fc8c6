import QtQuick 2.15
import QtTest 1.15

// The project tab against a stand-in facade: the first list, the filter
// request, the acknowledgement and the grouped rows.
TestCase {
    id: testCase
    name: "ProjectView"
    when: windowShown
    width: 300
    height: 400

    QtObject {
        id: service
        signal getProjectListSuccess(var data)
        signal filterSuccess(string json)
        signal createProjectSuccess(var info, int index)
        signal projectDeleted(string id)
        property var calls: []
        function getProjectList() { calls.push("getProjectList"); }
        function refreshDataEnd(type) { calls.push("refreshDataEnd " + type); }
        function filterProject(text) { calls.push("filterProject " + text); }
        function refreshProjectList(type) { calls.push("refreshProjectList " + type); }
        function getProjectInfo(id) { return null; }
        function sortProjectList(field, mode) { calls.push("sortProjectList " + field + " " + mode); }
    }
    QtObject {
        id: dictionary
        function getGroup(title) {
            return JSON.stringify({ "Rows": [{ "value": 1, "text": "未开工" }, { "value": 2, "text": "施工中" }] });
        }
        function getGroupName(title, value) { return ["", "未开工", "施工中"][value] || ""; }
    }
    QtObject {
        id: app
        property var dictinary: dictionary
    }

    function titles(view) {
        var out = [];
        for (var i = 0; i < view.entries.count; ++i) {
            var e = view.entries.get(i);
            out.push(e.header ? e.title : e.id);
        }
        return out;
    }

    function test_listAndFilter() {
        service.calls = [];
        var component = Qt.createComponent("qrc:/qml/mainpanel/content/FrmProjectView.qml");
        compare(component.status, Component.Ready, component.errorString());
        var view = component.createObject(testCase, { "mService": service, "mApp": app,
                                                      "mUser": null, "width": 300, "height": 400 });
        verify(view);
        compare(service.calls, ["getProjectList"]);
        compare(view.stateBox.model, ["项目状态", "未开工", "施工中"]);
        var rows = [{ "Id": "p1", "IsTop": 2, "State": 2, "Attention": true, "CustomerRegistration": 10, "IsRead": 1, "ReadingReminderCount": 0 },
                    { "Id": "p2", "IsTop": 0, "State": 1, "Attention": true, "CustomerRegistration": 10, "IsRead": 1, "ReadingReminderCount": 2 },
                    { "Id": "p3", "IsTop": 0, "State": 1, "Attention": false, "CustomerRegistration": 10, "IsRead": 1, "ReadingReminderCount": 0 },
                    { "Id": "p4", "IsTop": 0, "State": 2, "Attention": true, "CustomerRegistration": 20, "IsRead": 1, "ReadingReminderCount": 0 }];
        service.getProjectListSuccess(JSON.stringify({ "Code": 0, "Rows": rows, "PeerType": 3 }));
        compare(titles(view), ["置顶(1)", "p1", "未开工(1)", "p2"]);
        compare(service.calls[1], "refreshDataEnd 3");
        // An unchanged list keeps the rows and is still acknowledged.
        service.getProjectListSuccess(JSON.stringify({ "Code": -1 }));
        compare(titles(view), ["置顶(1)", "p1", "未开工(1)", "p2"]);
        compare(service.calls[2], "refreshDataEnd 3");

        view.readBox.currentIndex = 1;
        view.readBox.activated(1);
        compare(service.calls[3], 'filterProject {"CustomerRegistration":10,"State":-1,"IsRead":0}');
        service.filterSuccess(JSON.stringify({ "Rows": [rows[1]] }));
        compare(titles(view), ["未开工(1)", "p2"]);

        service.projectDeleted("p2");
        compare(titles(view), []);
        view.destroy();
    }
    QtObject {
        id: created
        property string id: "n1"
        property int attention: 1
        property int isTop: 0
        property int state: 2
        property int customerRegistration: 10
        property bool hasRead: true
        property int readingReminderCount: 0
    }
    Connections {
        id: inserts
        target: null
        property int count: 0
        function onRowsInserted() { count += 1; }
    }

    // A created project goes in at the signalled row without the list being
    // asked for again; a filtered list is asked for again with the filters
    // back at their first entries.
    function test_createdProject() {
        service.calls = [];
        var component = Qt.createComponent("qrc:/qml/mainpanel/content/FrmProjectView.qml");
        var view = component.createObject(testCase, { "mService": service, "mApp": app,
                                                      "mUser": null, "width": 300, "height": 400 });
        var rows = [{ "Id": "p1", "IsTop": 1, "State": 2, "Attention": true, "CustomerRegistration": 10, "IsRead": 1, "ReadingReminderCount": 0 },
                    { "Id": "p2", "IsTop": 0, "State": 1, "Attention": true, "CustomerRegistration": 10, "IsRead": 1, "ReadingReminderCount": 0 }];
        service.getProjectListSuccess(JSON.stringify({ "Code": 0, "Rows": rows }));
        inserts.target = view.entries;
        inserts.count = 0;
        service.calls = [];
        service.createProjectSuccess(created, 4);
        compare(titles(view), ["置顶(1)", "p1", "未开工(1)", "p2", "施工中(1)", "n1"]);
        compare(inserts.count, 2);
        compare(service.calls, []);
        // The row stays through a later redraw.
        service.projectDeleted("p2");
        compare(titles(view), ["置顶(1)", "p1", "施工中(1)", "n1"]);

        view.readBox.currentIndex = 2;
        view.readBox.activated(2);
        service.calls = [];
        service.createProjectSuccess(created, 1);
        compare(view.readBox.currentIndex, 0);
        compare(service.calls, ['filterProject {"CustomerRegistration":10,"State":-1,"IsRead":-1}']);

        view.typeBox.currentIndex = 1;
        view.typeBox.activated(1);
        service.calls = [];
        service.createProjectSuccess(created, 1);
        compare(view.typeBox.currentIndex, 0);
        compare(service.calls, ["refreshProjectList 10"]);
        inserts.target = null;
        view.destroy();
    }

    // The menu's sort asks the facade for the order; the list it sends back
    // regroups: one group per state, the rows in the new order within it.
    function test_sortMenu() {
        service.calls = [];
        var component = Qt.createComponent("qrc:/qml/mainpanel/content/FrmProjectView.qml");
        var view = component.createObject(testCase, { "mService": service, "mApp": app,
                                                      "mUser": null, "width": 300, "height": 400 });
        var r = function (id, state) {
            return { "Id": id, "IsTop": 0, "State": state, "Attention": true, "CustomerRegistration": 10,
                     "IsRead": 1, "ReadingReminderCount": 0 };
        };
        service.getProjectListSuccess(JSON.stringify({ "Code": 0, "Rows": [r("a", 1), r("c", 1), r("b", 2)] }));
        compare(titles(view), ["未开工(2)", "a", "c", "施工中(1)", "b"]);
        var sortMenu = view.menu.items[view.menu.items.length - 1];
        compare(sortMenu.title, "排序");
        var texts = [];
        for (var i = 0; i < sortMenu.items.length; ++i)
            texts.push(sortMenu.items[i].text || "");
        compare(texts, ["按创建时间", "按项目状态", "按项目名称", "", "升序", "降序"]);
        service.calls = [];
        sortMenu.items[2].trigger();
        sortMenu.items[5].trigger();
        compare(service.calls, ["sortProjectList 3 -1", "sortProjectList 3 1"]);
        verify(sortMenu.items[2].checked);
        verify(sortMenu.items[5].checked);
        service.getProjectListSuccess(JSON.stringify({ "Code": 0, "Rows": [r("c", 1), r("b", 2), r("a", 1)] }));
        compare(titles(view), ["未开工(2)", "c", "a", "施工中(1)", "b"]);
        view.destroy();
    }

    QtObject {
        id: supplyHidden
        property int signMode: 1
    }
    QtObject {
        id: shownProject
        property string id: "p1"
        property string name: "Shown"
        property int attention: 1
        property var projectSupply: null
    }
    QtObject {
        id: deadProject
        property string id: "p2"
        property string name: "Dead"
        property int attention: 1
        property var projectSupply: supplyHidden
    }
    QtObject {
        id: unfollowed
        property string id: "p3"
        property string name: "Unfollowed"
        property int attention: 0
        property var projectSupply: null
    }
    QtObject {
        id: moreService
        property var sent: []
        function value(key, fallback) { return fallback; }
        function refreshProjectList(type, all, emitSignal, done) {}
        function getProjectsByCondition(type, field, text) {
            return JSON.stringify({ "result": [{ "Id": "p1" }, { "Id": "p2" }, { "Id": "p3" }] });
        }
        function getProjectInfo(id) { return { "p1": shownProject, "p2": deadProject, "p3": unfollowed }[id]; }
        function setProjectAttention(p) { sent.push(p.id + ":" + p.attention); return 0; }
        function updateProjectPosition(type, p) {}
        function getCurrentProjectCatagory() { return 10; }
        function getProjectList() {}
    }
    QtObject {
        id: onlineUser
        property bool isOnline: true
    }

    // "显示" is ticked only for a followed project its sales record does not
    // hide; a click on a hidden dead project leaves it unticked.
    function test_moreProjectsShown() {
        var component = Qt.createComponent("qrc:/qml/mainpanel/content/project/FrmMoreProjectList.qml");
        compare(component.status, Component.Ready, component.errorString());
        var w = component.createObject(null, { "mService": moreService, "mUser": onlineUser });
        verify(w);
        w.loadWindowData(10);
        var box = function (id) { return findChild(w.contentItem, "shown:" + id); };
        tryVerify(function () { return box("p3") !== null; });
        verify(box("p1").checked);
        verify(!box("p2").checked);
        verify(!box("p3").checked);
        supplyHidden.signMode = 0;
        verify(box("p2").checked);
        supplyHidden.signMode = 1;
        verify(!box("p2").checked);
        deadProject.attention = 0;
        moreService.sent = [];
        box("p2").checked = true;
        box("p2").clicked();
        compare(moreService.sent, ["p2:1"]);
        verify(!box("p2").checked);
        w.destroy();
    }
}
