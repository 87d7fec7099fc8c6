import QtQuick 2.15
import QtTest 1.15
import "qrc:/qml/rs/Q.Project.js" as Registry

// The project page of the customer editor: a new source typed in its dialog
// joins the company's list before the last entry and is chosen.
TestCase {
    id: testCase
    name: "CustomerPages"
    when: windowShown

    QtObject {
        id: service
        property var calls: []
        function getCities(type, parent, done) { }
        function createDefinedDictionary(companyId, row, done) {
            calls.push(companyId + " " + row);
            var r = JSON.parse(row);
            done(0, JSON.stringify({ "Rows": [{ "Id": "dd-9", "Name": r.Name }] }));
        }
    }

    function makePage() {
        var component = Qt.createComponent("qrc:/qml/iteminfo/projectinfo/customer/VProjectEdit.qml");
        compare(component.status, Component.Ready, component.errorString());
        var page = component.createObject(testCase, { "mService": service, "width": 400 });
        page.companyId = "c-1";
        page.supply = { "projectSource": "s-1" };
        page.sourceEntries = [{ "text": "介绍", "value": "s-1" }, { "text": "其他", "value": "1000" }];
        return page;
    }

    function test_newSource_data() {
        return [
            { tag: "accepted", typed: " Referral ", sent: true, closed: true },
            { tag: "emoji refused", typed: "a\uD83D\uDE00", sent: false, closed: false },
            { tag: "empty", typed: "  ", sent: false, closed: false }
        ];
    }

    function test_newSource(data) {
        service.calls = [];
        var page = makePage();
        var dialog = page.showSourceDialog();
        verify(dialog);
        compare(page.showSourceDialog(), dialog);
        dialog.accepted(data.typed);
        if (data.sent) {
            compare(service.calls, ['c-1 {"SourceType":6,"SourceId":"c-1","Name":"Referral"}']);
            compare(page.sourceEntries.map(function (e) { return e.text; }), ["介绍", "Referral", "其他"]);
            compare(page.sourceBox.currentIndex, 1);
            compare(page.chosenSource(), "dd-9");
        } else {
            compare(service.calls, []);
            compare(page.sourceEntries.length, 2);
        }
        compare(page.sourceDialog === null, data.closed);
        page.destroy();
    }

    function test_cancelClosesDialog() {
        var page = makePage();
        var dialog = page.showSourceDialog();
        dialog.rejected();
        compare(page.sourceDialog, null);
        page.destroy();
    }

    // The dictionary's sources with the company's own before the last; a
    // caller may leave out "其他" (1000), also once the company's entries came.
    function test_leaveOutOther_data() {
        return [
            { tag: "offered", leaveOut: false, texts: ["介绍", "Own", "其他"] },
            { tag: "left out", leaveOut: true, texts: ["Own", "介绍"] }
        ];
    }

    function test_leaveOutOther(data) {
        var dictionary = JSON.stringify({ "Rows": [{ "text": "介绍", "value": "s-1" },
                                                   { "text": "其他", "value": "1000" }] });
        var app = { "dictinary": { "getGroup": function (title) { return dictionary; } } };
        var own = { "getDefinedDictionaryByConditions": function (company, type, done) {
            done(0, JSON.stringify({ "Rows": [{ "Id": "dd-1", "Name": "Own" }] }));
        }, "getCities": function () { } };
        var component = Qt.createComponent("qrc:/qml/iteminfo/projectinfo/VCustomerInfoView.qml");
        compare(component.status, Component.Ready, component.errorString());
        var editor = component.createObject(testCase, { "mService": own, "mApp": app, "width": 400,
                                                        "leaveOutOtherSource": data.leaveOut });
        var page = editor.projectPage;
        page.companyId = "c-1";
        page.loadSources();
        compare(page.sourceEntries.map(function (e) { return e.text; }), data.texts);
        editor.destroy();
    }
}
