import QtQuick 2.15
import QtTest 1.15
import QtQuick.Window 2.15
import VPeerInfo 1.0
import "qrc:/qml/rs/Q.Project.js" as QProject
import "qrc:/qml/cloud/rcs/Cloud.Project.js" as CloudProject
import "qrc:/qml/rs/VS.js" as VS
import "qrc:/qml/rs/VConstant.js" as VC
import "qrc:/qml/MainApp.js" as APP

// The root window manager over stand-in windows (fixtures registered under
// the program's class names) and a stand-in facade.
TestCase {
    id: testCase
    name: "WindowManager"

    readonly property string fakeWindow: "testdata/mainapp/FakeWindow.qml"
    property var manager: null
    property var service: null
    property var opened: []
    property int quitCount: 0
    property QtObject questionBox: null
    property QtObject errorBox: null

    VTolVaneUser { id: user }

    QtObject {
        id: cloud
        property int tearDowns: 0
        function tearDownStorage() { tearDowns += 1; }
    }

    property var serviceComponent: Qt.createComponent("qrc:/qml/testdata/mainapp/FakeService.qml")

    function initTestCase() {
        var windows = [VC.ClassName_FrmLogin, VC.ClassName_FrmMain, VC.ClassName_FrmNewFriend,
                       VC.ClassName_FrmNewProject, VC.ClassName_FrmNewGroup,
                       VC.ClassName_FrmUserInfo, VC.ClassName_FrmCloudAgreement,
                       VC.ClassName_FrmFriendInfo, VC.ClassName_FrmGroupInfo,
                       VC.ClassName_FrmProjectInfo, VC.ClassName_FrmCompanyInfo,
                       VC.ClassName_FrmMemberInfo, VC.ClassName_FrmNewApply,
                       VC.ClassName_FrmApplyMain, VC.ClassName_DlgSelectMembers,
                       VC.ClassName_FrmProjectCalendar, VC.ClassName_FrmSpaceLogs,
                       VC.ClassName_FrmMoreProjectList, VC.ClassName_DlgQRCode];
        for (var i = 0; i < windows.length; ++i)
            VS.registerComponent(windows[i], fakeWindow);
        VS.registerComponent(VC.ClassName_FrmChatRoomContainer, "testdata/mainapp/FakeContainer.qml");
        VS.registerComponent(VC.ClassName_FrmFriendChatRoom, "testdata/mainapp/FakePage.qml");
        VS.registerComponent(VC.ClassName_FrmGroupChatRoom, "testdata/mainapp/FakePage.qml");
        VS.registerComponent(VC.ClassName_DlgMessageBox, "testdata/mainapp/FakeMessageBox.qml");
        VS.registerComponent("FrmCloudMain", fakeWindow);
        VS.registerComponent("FrmCloudPeerInfo", fakeWindow);
        VS.registerComponent("FrmCloudSetting", fakeWindow);
    }

    function init() {
        user.id = "me";
        user.loginStatus = VTolVaneUser.WaitLogin;
        service = serviceComponent.createObject(testCase);
        opened = [];
        quitCount = 0;
        var component = Qt.createComponent("qrc:/qml/MainApp.qml");
        compare(component.status, Component.Ready, component.errorString());
        manager = component.createObject(testCase, {
            "mUser": user,
            "mService": service,
            "mCloudSystem": cloud,
            "mStorage": null,
            "mServiceUrl": {
                "appCenterIndex": "https://apps.example.test/index",
                "tolvaneAllocationUrl": "https://todo.example.test/list",
                "spaceIndex": "https://space.example.test/",
                "projectCalendar": "https://calendar.example.test/",
                "blackboardUrl": "javascript:alert(1)"
            },
            "mOpenExternally": function (url) { testCase.opened = testCase.opened.concat([url]); },
            "mQuitAction": function () { testCase.quitCount += 1; }
        });
        verify(manager);
    }

    function cleanup() {
        manager.destroy();
        service.destroy();
        manager = null;
        wait(0);
    }

    function friend(id) { return { "id": id, "peerType": VPeerInfo.Friend, "showName": id }; }
    function group(id) { return { "id": id, "peerType": VPeerInfo.Group, "showName": "G" + id }; }

    function test_startSetsTheManagerAndMakesTheLoginWindowHidden() {
        compare(APP.mMainApp, manager);
        verify(manager.mLoginWindow);
        compare(manager.mLoginWindow.visible, false);
        // Forwarders reach the manager; without one they yield nothing.
        verify(APP.showNewFriend() === manager.mNewFreind);
        APP.mMainApp = null;
        compare(APP.showNewFriend(), undefined);
        APP.mMainApp = manager;
    }

    function test_singleInstanceWindows_data() {
        return [
            { tag: "new friend", show: "showNewFriend", close: "closeNewFriend", ref: "mNewFreind" },
            { tag: "new project", show: "showNewProject", close: "closeNewProject", ref: "mNewProject" },
            { tag: "new group", show: "showNewGroup", close: "closeNewGroup", ref: "mNewGroup",
              title: "创建群聊" },
            { tag: "user", show: "showUserWindow", close: "closeUserWindow", ref: "mUserWindow" },
            { tag: "cloud agreement", show: "showCloudAgreement", close: "closeCloudAgreement",
              ref: "mCloudAgreement" },
            { tag: "select members", show: "showSelectMembers", close: "closeSelectMembers",
              ref: "mSelectMembers" }
        ];
    }

    function test_singleInstanceWindows(data) {
        var first = manager[data.show]();
        verify(first);
        compare(manager[data.ref], first);
        if (data.title)
            compare(first.mWindowTitle, data.title);
        first.visible = false;
        var second = manager[data.show]();
        compare(second, first);
        compare(second.visible, true);
        compare(second.frontCount, 1);
        manager[data.close]();
        compare(manager[data.ref], null);
        wait(0);
        var third = manager[data.show]();
        verify(third && third !== first);
    }

    function test_aWindowDestroyedElsewhereIsForgotten() {
        var window = manager.showNewFriend();
        window.destroy();
        wait(0);
        verify(!manager.mNewFreind);
        verify(manager.showNewFriend());
    }

    function test_peerInfoWindowsAreKeyedByPeer() {
        var a = manager.showPeerInfo(friend("a"));
        var b = manager.showPeerInfo(group("b"));
        verify(a && b && a !== b);
        verify(VS.mRegisterClass[VC.ClassName_FrmFriendInfo]);
        verify(VS.mRegisterClass[VC.ClassName_FrmGroupInfo]);
        compare(a.mPeerId, "a");
        compare(a.mPeerType, VPeerInfo.Friend);
        compare(b.mPeerType, undefined);
        compare(manager.showPeerInfo(friend("a")), a);
        compare(a.frontCount, 1);
        compare(Object.keys(manager.mPeerInfoWindowMaps).length, 2);
    }

    function test_memberWindowsGoWithTheirPeer() {
        var g = group("g1");
        var m1 = manager.showMemberInfo(g, friend("m"));
        var m2 = manager.showMemberInfo(group("g2"), friend("m"));
        var other = manager.showMemberInfo(g, friend("mx"));
        verify(m1 && m2 && m1 !== m2);
        compare(m1.mPeerObject, g);
        compare(m1.mPeerId, "m");
        compare(manager.showMemberInfo(g, friend("m")), m1);
        manager.showPeerInfo(friend("m"));
        manager.removePeerInfo("m");
        compare(manager.mPeerInfoWindowMaps["m"], undefined);
        compare(Object.keys(manager.mMemberInfoWindowMaps), ["mx_g1"]);
        compare(manager.mMemberInfoWindowMaps["mx_g1"], other);
    }

    // A member window closed by its user forgets its entry: it opens again, and a later
    // removal of the person still closes the person's other member windows.
    function test_closedMemberWindowIsForgotten() {
        var g = group("g1");
        var closed = manager.showMemberInfo(g, friend("m"));
        var other = manager.showMemberInfo(group("g2"), friend("m"));
        closed.mForget();
        closed.deleteWindow();
        compare(Object.keys(manager.mMemberInfoWindowMaps), ["m_g2"]);
        var again = manager.showMemberInfo(g, friend("m"));
        verify(again && again !== closed);
        compare(manager.mMemberInfoWindowMaps["m_g1"], again);
        var deleted = [];
        again.deleting.connect(function () { deleted.push("g1"); });
        other.deleting.connect(function () { deleted.push("g2"); });
        manager.removePeerInfo("m");
        compare(deleted.sort(), ["g1", "g2"]);
        compare(Object.keys(manager.mMemberInfoWindowMaps), []);
    }

    function test_applicationWindowsAreKeyedByPeer() {
        var a = manager.showNewApply(friend("a"));
        compare(a.mPeer.id, "a");
        compare(manager.showNewApply(friend("a")), a);
        verify(manager.showNewApply(friend("b")) !== a);
        manager.closeNewApply(friend("a"));
        compare(manager.mNewApplyWindowMaps["a"], undefined);
    }

    function test_chatPages() {
        compare(manager.addChatRoom("", VPeerInfo.Friend), null);
        compare(manager.addChatRoom("x", -1), null);
        compare(manager.addChatRoom("me", VPeerInfo.Friend), null);
        compare(manager.mChatContentWindow, null);

        var page = manager.addChatRoom("f1", VPeerInfo.Friend);
        verify(page);
        compare(page.mPeerId, "f1");
        compare(page.mPeerType, VPeerInfo.Friend);
        var container = manager.mChatContentWindow;
        verify(container.visible);
        compare(page.parent, container.roomParent);
        compare(service.last("openedNewChatRoom"), ["f1", VPeerInfo.Friend]);

        var groupPage = manager.addChatRoom("g1", VPeerInfo.Group);
        groupPage.mShowIndex = 2;
        page.mShowIndex = 1;
        // A second request activates the existing page.
        compare(manager.addChatRoom("f1", VPeerInfo.Friend), page);
        compare(container.added.length, 2);
        compare(container.activePage, page);
        compare(manager.getChatRoom(VPeerInfo.Group, "g1"), groupPage);
        compare(manager.getChatContentX(VPeerInfo.Group, "g1"), 42);
        compare(manager.getChatContentY(VPeerInfo.Group, "nope"), 0);

        manager.removeChatRoomView(VPeerInfo.Friend, "f1");
        compare(container.activePage, groupPage);
        verify(container.visible);
        // Closing the last page closes the container.
        manager.removeChatRoomView(VPeerInfo.Group, "g1");
        verify(!container.visible);
        compare(Object.keys(manager.mChatRoomWindowMaps).length, 0);
    }

    function test_shakeReachesTheOpenChatWindowOnly() {
        // No chat window yet: nothing to shake, nothing made.
        APP.shakeChatMainWindow();
        compare(manager.mChatContentWindow, null);
        manager.addChatRoom("f1", VPeerInfo.Friend);
        var container = manager.mChatContentWindow;
        APP.shakeChatMainWindow();
        compare(container.shakeCount, 1);
        container.close();
        APP.shakeChatMainWindow();
        compare(container.shakeCount, 1);
    }

    function test_closingTheContainerClosesEveryPage() {
        var chat = manager.addChatRoom("f1", VPeerInfo.Friend);
        var project = manager.addChatRoom("g1", VPeerInfo.Group);
        project.windowPage = VC.WINDOWPAGE_PROJECT;
        var deleted = false;
        manager.mChatContentWindow.deleting.connect(function () { deleted = true; });
        manager.mChatContentWindow.close();
        compare(Object.keys(manager.mChatRoomWindowMaps).length, 0);
        compare(manager.mChatContentWindow, null);
        // The closed container is deleted after its pages, not left to the collector
        // (which deleted it under pages still being torn down).
        verify(deleted);
        // Chat pages are torn down, other pages quit (destruction is deferred).
        compare(chat.teardownCount, 1);
        compare(chat.quitCount, 0);
        compare(project.quitCount, 1);
        compare(project.teardownCount, 0);
    }

    function test_signInShowsTheMainWindow() {
        var destroyed = false;
        manager.mLoginWindow.deleting.connect(function () { destroyed = true; });
        user.loginStatus = VTolVaneUser.Logining;
        user.loginStatus = VTolVaneUser.LoginFinished;
        verify(manager.mMainWindow);
        compare(manager.mLoginWindow, null);
        verify(destroyed);
        // A second sign-in shows the same main window.
        var main = manager.mMainWindow;
        main.visible = false;
        user.loginStatus = VTolVaneUser.Logining;
        user.loginStatus = VTolVaneUser.LoginFinished;
        compare(manager.mMainWindow, main);
        verify(main.visible);
    }

    function test_cancelledSignInAsksTheFacade() {
        service.lastError = "密码错误";
        user.loginStatus = VTolVaneUser.Logining;
        user.loginStatus = VTolVaneUser.WaitLogin;
        compare(service.count("cancelLogin"), 1);
        tryCompare(service, "lastError", "");
    }

    function test_signOutClosesWhatItShould() {
        user.loginStatus = VTolVaneUser.LoginFinished;
        var main = manager.mMainWindow;
        main.width = 320;
        main.height = 640;
        manager.showNewFriend();
        manager.showPeerInfo(friend("a"));
        manager.showMemberInfo(group("g"), friend("a"));
        manager.showNewApply(friend("b"));
        manager.addChatRoom("f1", VPeerInfo.Friend);
        var modal = manager.showSelectMembers(1, 2);
        questionBox = manager.showQuestion("", "上个帐号的问题");
        service.errorOccurred("", 5, "上个帐号的错误", "");
        errorBox = manager.mDlgError;
        verify(questionBox && errorBox);
        var allClosed = 0;
        manager.closeAllWindow.connect(function () { allClosed += 1; });
        service.lastError = "您的帐号在其他地方登录";

        user.loginStatus = VTolVaneUser.WaitLogin;

        compare(allClosed, 1);
        compare(manager.mMainWindow, null);
        compare(service.values[VC.MARKMAINWINDOWWIDTH], 320);
        compare(service.values[VC.MARKMAINWINDOWHEIGHT], 640);
        compare(manager.mNewFreind, null);
        compare(manager.mChatContentWindow, null);
        compare(Object.keys(manager.mPeerInfoWindowMaps).length, 0);
        compare(Object.keys(manager.mMemberInfoWindowMaps).length, 0);
        compare(Object.keys(manager.mNewApplyWindowMaps).length, 0);
        compare(manager.mSelectMembers, modal);
        // Message boxes go, the one error box stays.
        tryCompare(testCase, "questionBox", null);
        verify(errorBox);
        compare(manager.mDlgError, errorBox);
        verify(manager.mLoginWindow);
        compare(manager.mLoginWindow.visible, true);
        // The facade's last error is shown once, as a warning, then cleared.
        tryCompare(service, "lastError", "");
        compare(service.count("getLastErrorMessage"), 1);
        wait(30);
        compare(service.count("getLastErrorMessage"), 1);
        errorBox.deleteWindow();
    }

    function test_signOutWhileQuittingKeepsTheLoginWindowAway() {
        user.loginStatus = VTolVaneUser.LoginFinished;
        manager.quitApp();
        user.loginStatus = VTolVaneUser.WaitLogin;
        compare(manager.mLoginWindow, null);
        compare(service.count("stopFlux"), 1);
        compare(service.last("logout"), [false]);
        compare(service.count("quitApp"), 1);
        compare(quitCount, 0);
        tryCompare(testCase, "quitCount", 1);
    }

    function test_messageBoxes_data() {
        var ok = VC.MessageBoxButton_OK;
        return [
            { tag: "plain", fn: "showMessageBox", icon: VC.MessageBoxIcon_Warning,
              buttons: VC.MessageBoxButton_NoButton, def: VC.MessageBoxButton_NoButton },
            { tag: "information", fn: "showInformation", icon: VC.MessageBoxIcon_Information,
              buttons: ok, def: ok },
            { tag: "question", fn: "showQuestion", icon: VC.MessageBoxIcon_Question,
              buttons: ok | VC.MessageBoxButton_Cancel, def: VC.MessageBoxButton_Cancel },
            { tag: "warning", fn: "showWarning", icon: VC.MessageBoxIcon_Warning, buttons: ok, def: ok },
            { tag: "critical", fn: "showCritical", icon: VC.MessageBoxIcon_Critical, buttons: ok, def: ok }
        ];
    }

    function test_messageBoxes(data) {
        var call = function (title, text, buttons, def) {
            return data.fn === "showMessageBox"
                    ? APP.showMessageBox(VC.MessageBoxIcon_Warning, title, text, buttons, def)
                    : APP[data.fn](title, text, buttons, def);
        };
        compare(call("t", ""), undefined);
        var box = call("t", "text");
        verify(box);
        compare(box.mIconType, data.icon);
        compare(box.mTitle, "t");
        compare(box.mText, "text");
        compare(box.mButtonStyles, data.buttons);
        compare(box.mDefaultButton, data.def);
        var given = call("", "x", VC.MessageBoxButton_Yes | VC.MessageBoxButton_No,
                         VC.MessageBoxButton_No);
        compare(given.mButtonStyles, VC.MessageBoxButton_Yes | VC.MessageBoxButton_No);
        compare(given.mDefaultButton, VC.MessageBoxButton_No);
        box.deleteWindow();
        given.deleteWindow();
    }

    function test_errorsShareOneBox() {
        service.errorOccurred("标题", 5, "first", "");
        var box = manager.mDlgError;
        verify(box);
        // Reported, not asked for: the keyboard stays where the user types.
        compare(box.mTakesFocus, false);
        compare(box.mTitle, "");
        compare(box.mText, "first");
        box.visible = false;
        service.errorOccurred("", 6, "second", "");
        compare(manager.mDlgError, box);
        compare(box.mText, "second");
        compare(box.visible, true);
        box.deleteWindow();
        wait(0);
        service.errorOccurred("", 7, "third", "");
        verify(manager.mDlgError && manager.mDlgError !== box);
    }

    function test_webPagesWithToken_data() {
        var token = JSON.stringify({ "TempToken": "t&k=1", "Id": "p 1", "Conditions": "" });
        return [
            { tag: "app centre, conditions re-encoded", call: function (m) {
                m.openAppCenterURL("&appCode=SJSKJ&appSourceId=a b&x=1#2"); },
              data: JSON.stringify({ "TempToken": "tok" }),
              request: JSON.stringify({ "Conditions": "&appCode=SJSKJ&appSourceId=a b&x=1#2" }),
              url: "https://apps.example.test/index?tempToken=tok&appCode=SJSKJ&appSourceId=a%20b&x=1%232" },
            { tag: "app centre, encoded value kept whole", call: function (m) {
                m.openAppCenterURL("&appCode=ZAD&appSourceId=" + encodeURIComponent("x&y=z")); },
              data: JSON.stringify({ "TempToken": "tok" }),
              request: JSON.stringify({ "Conditions": "&appCode=ZAD&appSourceId=x%26y%3Dz" }),
              url: "https://apps.example.test/index?tempToken=tok&appCode=ZAD&appSourceId=x%26y%3Dz" },
            { tag: "app centre, no conditions", call: function (m) { m.openAppCenterURL(); },
              data: JSON.stringify({ "TempToken": "tok" }), request: "",
              url: "https://apps.example.test/index?tempToken=tok" },
            { tag: "project index", call: function (m) { m.openProjectIndexUrl("p 1"); },
              data: token, request: JSON.stringify({ "Id": "p 1" }),
              url: "https://apps.example.test/index?tempToken=t%26k%3D1&appCode=XMGL&projectId=p%201" },
            { tag: "space", call: function (m) { m.openSpaceUrl("s1"); },
              data: JSON.stringify({ "TempToken": "tok", "Id": "s1" }), request: JSON.stringify({ "Id": "s1" }),
              url: "https://space.example.test/?tempToken=tok&spaceId=s1" },
            { tag: "not a web address", call: function (m) { m.openBlackboardURL(); },
              data: JSON.stringify({ "TempToken": "tok" }), request: "{}", url: "" }
        ];
    }

    function test_webPagesWithToken(data) {
        service.tokenData = data.data;
        data.call(manager);
        compare(service.last("getTempToken"), [data.request]);
        compare(opened, data.url.length > 0 ? [data.url] : []);
    }

    function test_tokenFailure_data() {
        return [
            { tag: "server refusal", code: 1025, data: "{}", warned: true },
            { tag: "success without a token", code: 0, data: "not json", warned: true },
            { tag: "time-out", code: 991, data: "获取临时token超时", warned: true },
            { tag: "cancelled by sign-out", code: 5, data: "Operation canceled", warned: false }
        ];
    }

    function test_tokenFailure(data) {
        service.tokenCode = data.code;
        service.tokenData = data.data;
        manager.openAppCenterURL("&appCode=ZAD");
        manager.openSpaceUrl("s1");
        compare(opened, data.warned ? ["https://apps.example.test/index",
                                       "https://space.example.test/"] : []);
        compare(service.count("messageBox"), data.warned ? 2 : 0);
        if (data.warned)
            compare(service.last("messageBox"), ["自动登录网页失败，请手工登录"]);
        // The calendar hears of a failure (and opens its page without a token) but not of a cancellation.
        var calendar = manager.showProjectCalendar({ "id": "p1" });
        verify(calendar);
        compare(calendar.mUrl === "https://calendar.example.test/", data.warned);
    }

    function test_toDoPageIsHandedOverNotOpened() {
        var handed = [];
        manager.getTolvaneAllocationFinished.connect(function (url) { handed.push(url); });
        service.tokenData = JSON.stringify({ "TempToken": "tok", "Conditions": "&companyId=c/1" });
        manager.openTolvaneAllocation("&companyId=c/1");
        compare(handed, ["https://todo.example.test/list?tempToken=tok&companyId=c%2F1"]);
        compare(opened, []);
    }

    // An automatic re-login signs the open calendar and to-do pages in again
    // with a temporary token of the new session, where they are; a refused
    // token leaves them as they were, with no page opened and no warning.
    function test_pagesSignInAgainAfterReLogin_data() {
        return [
            { tag: "token given", code: 0, token: "new" },
            { tag: "token refused", code: 1025, token: "old" }
        ];
    }
    function test_pagesSignInAgainAfterReLogin(data) {
        var handed = [];
        manager.getTolvaneAllocationFinished.connect(function (url) { handed.push(url); });
        service.tokenData = JSON.stringify({ "TempToken": "old", "Id": "p1", "Conditions": "&companyId=c1" });
        var calendar = manager.showProjectCalendar({ "id": "p1" });
        manager.openTolvaneAllocation("&companyId=c1");
        compare(calendar.mUrl, "https://calendar.example.test/?tempToken=old&projectId=p1");
        compare(handed, ["https://todo.example.test/list?tempToken=old&companyId=c1"]);
        var asked = service.count("getTempToken");

        service.tokenCode = data.code;
        service.tokenData = JSON.stringify({ "TempToken": "new", "Id": "p1", "Conditions": "&companyId=c1" });
        service.sessionRenewed();
        compare(service.count("getTempToken"), asked + 2);
        compare(calendar.mUrl, "https://calendar.example.test/?tempToken=" + data.token + "&projectId=p1");
        compare(handed[handed.length - 1], "https://todo.example.test/list?tempToken=" + data.token + "&companyId=c1");
        compare(handed.length, data.code === 0 ? 2 : 1);
        compare(opened, []);
        compare(service.count("messageBox"), 0);

        // Closed pages are not asked for.
        manager.closeProjectCalendar();
        manager.closeAllWindow();
        service.sessionRenewed();
        compare(service.count("getTempToken"), asked + 2);
    }

    // Only designer spaces have a web site to browse.
    function test_spaceWebSite() {
        user.userAccount = "al ice";
        manager.mServiceUrl = { "spaceWebSiteUrl": "https://site.example.test/" };
        manager.openSpaceWebSiteUrl(VC.SPACETYPE_COMPANY, "s1");
        compare(opened, []);
        manager.openSpaceWebSiteUrl(VC.SPACETYPE_DESIGNER, "s1");
        compare(opened, ["https://site.example.test/?account=al%20ice&spaceId=s1"]);
    }

    function test_spaceUrlWithoutToken() {
        compare(manager.getSpaceUrl("s 1"), "https://space.example.test/?spaceId=s%201");
        compare(manager.getSpaceUrl(""), "https://space.example.test/");
    }

    function test_companyInfoFollowsTheSolution() {
        var company = { "id": "c1", "peerType": VPeerInfo.Company, "showName": "C" };
        manager.mApp = { "isEnterprise": function () { return true; } };
        manager.setCompanyUserApps("c1", JSON.stringify({ "SolutionCode": "ZB" }));
        manager.showCompanyInfo(company);
        verify(manager.mPeerInfoWindowMaps["c1"]);
        manager.removePeerInfo("c1");
        manager.setCompanyUserApps("c1", JSON.stringify({ "SolutionCode": "QYBRLC" }));
        VS.registerComponent(VC.ClassName_FrmCompanyInfo_EE, "testdata/mainapp/FakePage.qml");
        manager.showCompanyInfo(company, 3);
        var page = manager.getChatRoom(VPeerInfo.Company, "c1");
        verify(page);
        compare(page.currentIndex, 3);
        compare(manager.mPeerInfoWindowMaps["c1"], undefined);
    }

    function test_cloudWindowKeepsItsGeometry_data() {
        return [
            { tag: "normal", visibility: Window.Windowed, w: 300, h: 600, x: 11, y: 21 },
            { tag: "maximised", visibility: Window.Maximized, w: 640, h: 480, x: 0, y: 0 }
        ];
    }

    function test_cloudWindowKeepsItsGeometry(data) {
        cloud.tearDowns = 0;
        var window = manager.showCloudMainWindow("p1");
        verify(window);
        compare(window.count("setup"), 1);
        window.mVisibility = data.visibility;
        manager.closeCloudMainWindow();
        compare(service.values[VC.MARKCLOUDMAINWINDOWVISIBILITY], data.visibility);
        compare(service.values[VC.MARKCLOUDMAINWINDOWWIDTH], data.w);
        compare(service.values[VC.MARKCLOUDMAINWINDOWHEIGHT], data.h);
        compare(service.values[VC.MARKCLOUDMAINWINDOWACTIALX], data.x);
        compare(service.values[VC.MARKCLOUDMAINWINDOWACTIALY], data.y);
        compare(manager.mCloudMainWindow, null);
        compare(cloud.tearDowns, 1);
        // Without a window the storage is still torn down.
        manager.closeCloudMainWindow();
        compare(cloud.tearDowns, 2);
    }

    // The pop-up lies under the face at the cloud window's right edge, the
    // settings in its middle; closing the cloud window closes both.
    function test_cloudAuxiliaryWindows() {
        var window = manager.showCloudMainWindow("");
        window.width = 800;
        window.height = 700;
        var popup = manager.showCloudPeerInfo();
        verify(popup);
        compare(popup.x, 10 + 800 - 4 * 28 - popup.width);
        compare(popup.y, 20 + 28);
        compare(manager.showCloudPeerInfo(), popup);
        var setting = manager.showSetting();
        compare(setting.x, 10 + (800 - setting.width) / 2);
        compare(setting.y, 20 + (700 - setting.height) / 2);
        manager.closeCloudMainWindow();
        compare(manager.mCloudPeerInfo, null);
        compare(manager.mSetting, null);
    }

    function test_personalChatRoom_data() {
        return [
            { tag: "common", type: VPeerInfo.Common, personal: true },
            { tag: "friend", type: VPeerInfo.Friend, personal: true },
            { tag: "member", type: VPeerInfo.Member, personal: true },
            { tag: "black", type: VPeerInfo.BlackContact, personal: true },
            { tag: "group", type: VPeerInfo.Group, personal: false },
            { tag: "company", type: VPeerInfo.Company, personal: false }
        ];
    }

    function test_personalChatRoom(data) {
        compare(manager.isPersonalChatRoom(data.type), data.personal);
    }
}
