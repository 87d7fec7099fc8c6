import QtQuick 2.15
import QtTest 1.15
import "qrc:/qml/MainApp.js" as APP

// The space tab and the personal tab against stand-ins of the facade and
// the root window manager.
TestCase {
    id: testCase
    name: "SpaceView"
    when: windowShown
    visible: true
    width: 300
    height: 500

    SpaceFakeService { id: service }
    FakeRoot { id: root }
    QtObject {
        id: user
        property string name: "<b>Alice</b>"
        property string faceImageCache: ""
        property bool isOnline: true
    }
    QtObject {
        id: app
        property bool enterprise: false
        function isEnterprise() { return enterprise; }
    }

    function space(id, type) {
        return { "id": id, "spaceType": type, "name": "space " + id, "faceImageCache": "" };
    }

    function init() {
        service.calls = [];
        service.online = true;
        service.spaces = { "d1": space("d1", 1), "c1": space("c1", 2), "c2": space("c2", 2) };
        root.calls = [];
        user.isOnline = true;
        app.enterprise = false;
        APP.mMainApp = root;
    }
    function cleanup() {
        APP.mMainApp = null;
    }

    function make(file, properties) {
        var component = Qt.createComponent("qrc:/qml/mainpanel/content/" + file);
        compare(component.status, Component.Ready, component.errorString());
        var props = { "mService": service, "mUser": user, "width": 300, "height": 500 };
        for (var key in properties)
            props[key] = properties[key];
        var view = component.createObject(testCase, props);
        verify(view);
        return view;
    }

    function makeView() {
        var view = make("FrmSpaceView.qml", { "slideDuration": 1 });
        tryVerify(function () { return view.pageAt(0) !== null; });
        return view;
    }

    function rows(ids) {
        return JSON.stringify({ "Rows": ids.map(function (id) { return { "Id": id }; }) });
    }

    // Rows without a space object are left out; each answer replaces the list.
    function test_managedSpaces() {
        var view = makeView();
        var page = view.pageAt(0);
        compare(service.calls, ["getSpaceList "]);
        service.getSpacesSuccess(rows(["c1", "gone", "d1"]));
        compare(page.list.ids(), ["c1", "d1"]);
        compare(service.named("refreshDataEnd"), ["refreshDataEnd 6"]);
        service.getSpacesSuccess(rows(["d1"]));
        compare(page.list.ids(), ["d1"]);
        service.getSpacesSuccess("not json");
        compare(page.list.ids(), []);
        // The followed list is not this page's.
        service.getAttentionSpacesSuccess(rows(["c1"]));
        compare(page.list.ids(), []);

        compare(page.enterItem.enabled, true);
        user.isOnline = false;
        compare(page.enterItem.enabled, false);
        page.enter(service.spaces["c1"]);
        compare(root.calls, ["openSpaceAdminUrl c1"]);
        view.destroy();
    }

    function test_tabsRefresh() {
        var view = makeView();
        view.tabView.currentIndex = 1;
        tryVerify(function () { return view.pageAt(1) !== null; });
        compare(service.calls, ["getSpaceList ", "getAttentionSpaceList ",
                                "refreshAttentionSpacesList "]);
        view.tabView.currentIndex = 0;
        compare(service.calls[3], "refreshSpacesList ");
        view.destroy();
    }

    function followedPage() {
        var view = makeView();
        view.tabView.currentIndex = 1;
        tryVerify(function () { return view.pageAt(1) !== null; });
        var page = view.pageAt(1);
        service.calls = [];
        service.getAttentionSpacesSuccess(rows(["d1", "c1", "missing", "c2"]));
        compare(page.list.ids(), ["d1", "c1", "c2"]);
        compare(service.calls, ["refreshDataEnd 9"]);
        return { "view": view, "page": page };
    }

    // Browsing is offered for designer spaces only.
    function test_browseMenu_data() {
        return [
            { tag: "designer online", id: "d1", online: true, shown: true, enabled: true },
            { tag: "designer offline", id: "d1", online: false, shown: true, enabled: false },
            { tag: "company", id: "c1", online: true, shown: false, enabled: true }
        ];
    }
    function test_browseMenu(data) {
        var f = followedPage();
        user.isOnline = data.online;
        f.page.menuSpace = service.spaces[data.id];
        compare(f.page.browseItem.visible, data.shown);
        compare(f.page.browseItem.enabled, data.enabled);
        compare(f.page.unfollowItem.enabled, data.online);
        f.page.browse(service.spaces[data.id]);
        compare(root.calls, ["openSpaceWebSiteUrl " + service.spaces[data.id].spaceType + " "
                             + data.id]);
        f.view.destroy();
    }

    // The row goes at once; the facade's list after a refusal brings it back.
    function test_unfollow() {
        var f = followedPage();
        f.page.unfollow(service.spaces["c1"], 1);
        compare(service.named("removeSpaceAttention"), ["removeSpaceAttention 2 c1"]);
        compare(f.page.list.ids(), ["d1", "c2"]);
        service.getAttentionSpacesSuccess(rows(["d1", "c1", "c2"]));
        compare(f.page.list.ids(), ["d1", "c1", "c2"]);

        service.online = false;
        f.page.unfollow(service.spaces["d1"], 0);
        compare(f.page.list.ids(), ["d1", "c1", "c2"]);
        compare(root.calls, ["showWarning 操作失败 您已处于离线状态,请检查网络连接"]);
        f.view.destroy();
    }

    function test_rowTextsArePlain() {
        service.spaces["d1"].name = "<b>d</b>";
        var f = followedPage();
        var view = f.page.list.listView.listView;
        view.forceLayout();
        var item = view.itemAtIndex(0);
        compare(item.nameLabel.text, "<b>d</b>");
        compare(item.nameLabel.textFormat, Text.PlainText);
        f.view.destroy();
    }

    function test_personalTab_data() {
        return [
            { tag: "plain", enterprise: false },
            { tag: "enterprise", enterprise: true }
        ];
    }
    function test_personalTab(data) {
        app.enterprise = data.enterprise;
        var view = make("FrmMineView.qml", { "mApp": app });
        tryVerify(function () { return view.loader.status === Loader.Ready; });
        var mine = view.loader.item;
        if (data.enterprise) {
            var ee = view.loader.item;
            ee.slideDuration = 1;
            tryVerify(function () { return ee.pageAt(0) !== null; });
            mine = ee.pageAt(0);
        }
        compare(mine.separator.visible, data.enterprise);
        compare(mine.nameLabel.text, "<b>Alice</b>");
        compare(mine.nameLabel.textFormat, Text.PlainText);
        mine.openUser();
        compare(root.calls, ["showUserWindow "]);
        if (data.enterprise) {
            compare(service.calls, []);
            ee.tabView.currentIndex = 1;
            tryVerify(function () { return ee.pageAt(1) !== null; });
            compare(service.calls, ["getAttentionSpaceList ", "refreshAttentionSpacesList "]);
        }
        view.destroy();
    }
}
