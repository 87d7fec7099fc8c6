import QtQuick 2.15
import QtTest 1.15
import QtQuick.Window 2.15
import "qrc:/qml/rs/Q.Project.js" as QProject
import "qrc:/qml/rs/VS.js" as VS
import "qrc:/qml/rs/VConstant.js" as VC

// The main window's content tabs: which tab a stored index opens, what is
// refreshed, lazily made pages and the badges.
TestCase {
    id: testCase
    name: "MainContent"
    width: 300
    height: 500
    when: windowShown

    property var serviceComponent: Qt.createComponent("qrc:/qml/testdata/mainapp/FakeService.qml")
    property var service: null
    property var content: null

    // Tabs load their pages only while shown.
    Window {
        id: window
        width: 300
        height: 500
        visible: true
    }

    QtObject {
        id: user
        property int contentIndex: 0
        property int unreadMessageCount: 0
    }

    QtObject {
        id: app
        property bool enterprise: true
        function isEnterprise() { return enterprise; }
    }

    function initTestCase() {
        var pages = ["FrmCompanyView", "FrmProjectView", VC.ClassName_FrmChatView,
                     VC.ClassName_FrmContactView, "FrmSpaceView", VC.ClassName_FrmMineView];
        for (var i = 0; i < pages.length; ++i)
            VS.registerComponent(pages[i], "testdata/mainapp/FakePage.qml");
    }

    function make(file, index, enterprise) {
        user.contentIndex = index;
        app.enterprise = enterprise === undefined ? true : enterprise;
        service = serviceComponent.createObject(testCase);
        var component = Qt.createComponent("qrc:/qml/mainpanel/" + file);
        compare(component.status, Component.Ready, component.errorString());
        content = component.createObject(window.contentItem, { "mApp": app, "mUser": user,
                                                     "mService": service,
                                                     "width": 300, "height": 500 });
        verify(content);
        return content;
    }

    function cleanup() {
        if (content)
            content.destroy();
        if (service)
            service.destroy();
        content = null;
        wait(0);
    }

    function loadedTabs(view) {
        var loaded = [];
        for (var i = 0; i < view.count; ++i) {
            if (view.getTab(i).item)
                loaded.push(i);
        }
        return loaded;
    }

    function test_startTab_data() {
        return [
            { tag: "work", index: 0, tab: 0, company: 1, project: 0 },
            { tag: "projects", index: 1, tab: 1, company: 0, project: 1 },
            { tag: "chats", index: 2, tab: 2, company: 0, project: 0 },
            { tag: "space becomes mine", index: 4, tab: 5, company: 0, project: 0 },
            { tag: "too large", index: 9, tab: 0, company: 1, project: 0 },
            { tag: "negative", index: -1, tab: 0, company: 1, project: 0 },
            { tag: "work hidden outside the enterprise edition", index: 0, enterprise: false,
              tab: 1, company: 0, project: 1 }
        ];
    }

    function test_startTab(data) {
        make("FrmMainContent.qml", data.index, data.enterprise);
        compare(content.tabView.currentIndex, data.tab);
        compare(user.contentIndex, data.tab);
        compare(service.count("refreshCompanyList"), data.company);
        compare(service.count("refreshProjectList"), data.project);
        if (data.project > 0)
            compare(service.last("refreshProjectList"), [-1]);
        compare(loadedTabs(content.tabView), [data.tab]);
    }

    function test_switchingTabsStoresAndRefreshes() {
        make("FrmMainContent.qml", 2);
        content.tabView.currentIndex = 1;
        compare(user.contentIndex, 1);
        compare(service.count("refreshProjectList"), 1);
        content.tabView.currentIndex = 0;
        compare(service.count("refreshCompanyList"), 1);
        compare(loadedTabs(content.tabView), [0, 1, 2]);
        // The new page slides in from the right.
        var page = content.tabView.getTab(0).item.page;
        verify(page);
        tryCompare(page, "x", 0, 15000);
    }

    function test_badges() {
        make("FrmMainContent.qml", 2);
        user.unreadMessageCount = 120;
        var chat = content.badgeOf(VC.MAINTAB_INDEX_CHAT);
        verify(chat.shown);
        compare(chat.text, "99");
        compare(chat.pointSize, 8);
        user.unreadMessageCount = 0;
        verify(!content.badgeOf(VC.MAINTAB_INDEX_CHAT).shown);

        // Unread project data without reminders: a plain dot.
        service.getMyProjectUnReadDataStateSuccess(true);
        var project = content.badgeOf(VC.MAINTAB_INDEX_PROJECT);
        verify(project.shown);
        verify(!project.number);
        service.getAllReadingReminderCount(3);
        project = content.badgeOf(VC.MAINTAB_INDEX_PROJECT);
        compare(project.text, "3");
        compare(project.pointSize, 9);
        verify(!content.badgeOf(VC.MAINTAB_INDEX_MINE).shown);
    }

    function test_industryTabs_data() {
        return [
            { tag: "projects", index: 0, tab: 0 },
            { tag: "mine", index: 3, tab: 3 },
            { tag: "outside", index: 4, tab: 0 },
            { tag: "negative", index: -2, tab: 0 }
        ];
    }

    function test_industryTabs(data) {
        make("FrmMainContent_XS.qml", data.index);
        compare(content.tabView.count, 4);
        compare(content.tabView.currentIndex, data.tab);
        compare(user.contentIndex, data.tab);
        // The start selection refreshes nothing; becoming current on projects does.
        compare(service.count("refreshProjectList"), 0);
        content.tabView.currentIndex = data.tab === 0 ? 1 : 0;
        compare(service.count("refreshProjectList"), data.tab === 0 ? 0 : 1);
    }
}
