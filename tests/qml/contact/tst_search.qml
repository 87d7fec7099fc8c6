import QtQuick 2.15
import QtTest 1.15
import "qrc:/qml/MainApp.js" as APP

// The quick search: the head field, the answer's categories, the selection
// and the source window.
TestCase {
    id: testCase
    name: "QuickSearch"
    when: windowShown
    visible: true
    width: 300
    height: 500

    FakeService { id: service }
    FakeRoot { id: root }
    QtObject {
        id: user
        property string id: "me"
        property bool isOnline: true
    }
    QtObject {
        id: mainWindow
        property var calls: []
        function showSearchView() { calls = calls.concat(["show"]); }
        function closeSearchView() { calls = calls.concat(["close"]); }
        function openSelectItem() { calls = calls.concat(["open"]); }
        function selectNextItem() { calls = calls.concat(["next"]); }
        function selectPriorItem() { calls = calls.concat(["prior"]); }
    }

    function init() {
        service.reset();
        root.calls = [];
        APP.mMainApp = root;
        service.add("u1", 0, { "name": "Ann" });
        service.add("f1", 1, { "name": "Bob" });
        service.add("f2", 1, { "name": "Cid" });
        service.add("c1", 2, { "name": "North" });
        service.add("g1", 4, { "name": "Team" });
        service.add("p1", 3, { "name": "Bridge", "attention": 1 });
        service.add("p2", 3, { "name": "Hidden", "attention": 0 });
    }
    function cleanup() {
        APP.mMainApp = null;
    }

    function makeView() {
        var component = Qt.createComponent("qrc:/qml/mainpanel/content/FrmSearchView.qml");
        compare(component.status, Component.Ready, component.errorString());
        var view = component.createObject(testCase, { "mService": service, "mUser": user,
                                                      "width": 300, "height": 500 });
        verify(view);
        return view;
    }

    function category(title, type, matches) {
        return { "Title": title, "Catagory": type, "DetailList": { "Rows": matches } };
    }
    function match(id, type, name, source) {
        var m = { "Id": id, "PeerType": type, "Name": name };
        if (source)
            m.Source = source;
        return m;
    }
    function answer() {
        return JSON.stringify({ "Rows": [
            category("朋友", 1, [match("f1", 1, "<font color='red'>B</font>ob",
                                       { "4": [{ "Id": "g1" }], "2": [{ "Id": "c1" }] }),
                                 match("gone", 1, "Gone"),
                                 match("f2", 1, "Cid")]),
            category("项目", 3, [match("p2", 3, "Hidden"), match("p1", 3, "Bridge")]),
            category("公司", 2, [match("c1", 2, "North")])
        ] });
    }
    function shown(view) {
        return view.categories.map(function (c) {
            return c.title + ":" + c.matches.map(function (m) { return m.id; }).join(",");
        });
    }

    function test_headField() {
        var component = Qt.createComponent("qrc:/qml/mainpanel/head/VHeadSearchEdit.qml");
        compare(component.status, Component.Ready, component.errorString());
        var edit = component.createObject(testCase, { "mService": service, "frmMain": mainWindow });
        mainWindow.calls = [];
        edit.field.forceActiveFocus();
        keyClick(Qt.Key_B);
        keyClick(Qt.Key_O);
        compare(mainWindow.calls, ["show"]);
        compare(service.calls, ["searchCacheContacts b", "searchCacheContacts bo"]);
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Up);
        keyClick(Qt.Key_Return);
        compare(mainWindow.calls, ["show", "next", "prior", "open"]);
        keyClick(Qt.Key_Backspace);
        compare(mainWindow.calls.length, 4);
        keyClick(Qt.Key_Backspace);
        compare(mainWindow.calls[4], "close");
        compare(service.calls.length, 3);
        edit.destroy();
    }

    function test_answer() {
        var view = makeView();
        service.searchCacheContactsFinished(answer());
        // Matches without a peer object and hidden projects are left out.
        compare(shown(view), ["朋友:f1,f2", "项目:p1", "公司:c1"]);
        verify(!view.emptyLabel.visible);
        compare(view.selectedCategory, 0);
        compare(view.selectedMatch, 0);
        // The facade's marked name is rich text; the source buttons follow "Source".
        var detail = view.list.repeater.itemAt(0).details.itemAt(0);
        compare(detail.sources.map(function (s) { return s[1]; }), ["群", "司"]);
        service.searchCacheContactsFinished(JSON.stringify({ "Rows": [] }));
        compare(view.categories.length, 0);
        verify(view.emptyLabel.visible);
        service.searchCacheContactsFinished(JSON.stringify({ "Rows": [category("项目", 3,
                                                             [match("p2", 3, "Hidden")])] }));
        verify(view.emptyLabel.visible);
        view.destroy();
    }

    function test_selection_data() {
        return [
            { tag: "down within", at: [0, 0], keys: [1], to: [0, 1] },
            { tag: "down to next category", at: [0, 1], keys: [1], to: [1, 0] },
            { tag: "up to previous category", at: [1, 0], keys: [-1], to: [0, 1] },
            { tag: "up at the start", at: [0, 0], keys: [-1], to: [0, 0] },
            { tag: "down at the end", at: [2, 0], keys: [1], to: [2, 0] }
        ];
    }
    function test_selection(data) {
        var view = makeView();
        service.searchCacheContactsFinished(answer());
        view.select(data.at[0], data.at[1]);
        for (var i = 0; i < data.keys.length; ++i) {
            if (data.keys[i] > 0)
                view.selectNextItem();
            else
                view.selectPriorItem();
        }
        compare([view.selectedCategory, view.selectedMatch], data.to);
        view.destroy();
    }

    function test_open_data() {
        return [
            { tag: "enter friend", at: [0, 1], double: false, call: "addChatRoom f2 1" },
            { tag: "enter project", at: [1, 0], double: false, call: "addProjectInfo p1 1" },
            { tag: "enter company", at: [2, 0], double: false, call: "addChatRoom c1 2" },
            { tag: "double click company", at: [2, 0], double: true, call: "showCompanyInfo c1" }
        ];
    }
    function test_open(data) {
        var view = makeView();
        service.searchCacheContactsFinished(answer());
        view.select(data.at[0], data.at[1]);
        if (data.double)
            view.openMatch(view.categories[data.at[0]].matches[data.at[1]], true);
        else
            view.openSelectItem();
        compare(root.calls, [data.call]);
        view.destroy();
    }

    function test_sourceWindow() {
        var view = makeView();
        service.searchCacheContactsFinished(answer());
        var detail = view.list.repeater.itemAt(0).details.itemAt(0);
        var button = detail.sourceButtons.itemAt(0);
        verify(button);
        // Hover reaches the rows once they are in a drawn frame.
        waitForRendering(view);
        mouseMove(button, 5, 5);
        tryVerify(function () { return view.sourceWindow !== null && view.sourceWindow.visible; });
        var window = view.sourceWindow;
        window.fadeDuration = 50;
        compare(window.width, 200);
        compare(window.entries.map(function (e) { return e.peer.id; }), ["g1"]);
        // Leaving the button for the window keeps it.
        mouseMove(view, 5, 5);
        verify(window.fade.running);
        mouseMove(window.contentItem, 20, 10);
        tryVerify(function () { return window.hovered; });
        verify(!window.fade.running);
        compare(window.opacity, 1);
        wait(80);
        verify(window.visible);
        // Leaving the window fades it out and closes it.
        mouseMove(window.contentItem, -20, -20);
        tryVerify(function () { return !window.visible; }, 15000);
        // A click on a source button opens the first source's chat room.
        mouseClick(detail.sourceButtons.itemAt(1));
        compare(root.calls, ["addChatRoom c1 2"]);
        view.destroy();
    }

    function test_sourcePlace_data() {
        return [
            { tag: "below", button: [100, 100], to: [100, 120] },
            { tag: "above at the bottom", button: [100, 580], to: [100, 480] },
            { tag: "right-aligned at the right", button: [700, 100], to: [520, 120] }
        ];
    }
    function test_sourcePlace(data) {
        var rules = Qt.createQmlObject(
                    "import QtQuick 2.15; import 'qrc:/qml/mainpanel/content/search/VSearchRules.js' as R; QtObject { function place(b, s, a) { return R.sourcePlace(b, s, a); } }",
                    testCase);
        var at = rules.place({ "x": data.button[0], "y": data.button[1], "width": 20, "height": 20 },
                             { "width": 200, "height": 100 },
                             { "x": 0, "y": 0, "width": 800, "height": 600 });
        compare([at.x, at.y], data.to);
        rules.destroy();
    }

    // The source pop-up is placed on the screen of the view's own window.
    function test_sourceScreen() {
        var view = makeView();
        // The one screen of the test platform; a window's own "screen" reads
        // undefined here, as it does for the program's windows.
        var screen = Qt.application.screens[0];
        verify(screen);
        compare(view.screenArea(), { "x": screen.virtualX, "y": screen.virtualY,
                                     "width": screen.width, "height": screen.height });
        view.destroy();
    }
}
