import QtQuick 2.15
import QtTest 1.15
import VPeerInfo 1.0
import "qrc:/qml/MainApp.js" as APP

// The windows the window manager opens by class with named properties: the
// member window, the untracked project window and the space's visitors.
TestCase {
    id: testCase
    name: "RegisteredWindows"
    when: windowShown

    property var window: null
    property var bob: null
    property var project: null

    Component { id: friendComponent; VFriendInfo {} }
    Component { id: projectComponent; VProjectInfo {} }

    QtObject {
        id: manager
        property var calls: []
        function closePeerInfo(peer) { calls = calls.concat(["close " + peer.id]); }
        function removePeerInfo(id) { calls = calls.concat(["remove " + id]); }
        function closeSpaceLogs() { calls = calls.concat(["close logs"]); }
    }

    QtObject {
        id: group
        property string id: "g-1"
        function getMemberById(id) { return id === "u-2" ? { "remarkName": "Site boss" } : null; }
    }

    QtObject {
        id: service
        property var calls: []
        property int code: 0
        property bool online: true
        property string reply: ""
        function getPeerInfo(id) { return id === "u-2" ? testCase.bob : null; }
        function isDovrelTeam(id) { return false; }
        function getProjectInfo(id) { return id === "p-1" ? testCase.project : null; }
        function getProjectMemberType(id) { }
        function updatePeerInfo(p) { }
        function getSpaceBrowsingLogs(spaceId, conditions, userConditions, done) {
            calls = calls.concat([[spaceId, conditions, userConditions]]);
            if (!online)
                return false;
            done(code, reply);
            return true;
        }
    }

    function initTestCase() {
        bob = friendComponent.createObject(testCase);
        bob.id = "u-2";
        bob.nick = "Bob Chen";
        project = projectComponent.createObject(testCase);
        project.id = "p-1";
        project.name = "Tower A";
    }

    function init() {
        APP.mMainApp = manager;
        manager.calls = [];
        service.calls = [];
        service.code = 0;
        service.online = true;
    }

    function cleanup() {
        if (window)
            window.deleteWindow();
        window = null;
        APP.mMainApp = null;
    }

    function make(file, properties) {
        var component = Qt.createComponent("qrc:/qml/" + file);
        compare(component.status, Component.Ready, component.errorString());
        properties.mService = service;
        window = component.createObject(null, properties);
        verify(window);
        return window;
    }

    // A member window goes alone; the person's own window forgets the
    // person's windows in the manager.
    function test_closing_data() {
        return [
            { tag: "person", file: "iteminfo/FrmFriendInfo.qml", props: { "mPeerId": "u-2" },
              title: "Bob Chen 的信息", calls: ["close u-2"] },
            { tag: "member", file: "iteminfo/FrmMemberInfo.qml", props: { "mPeerId": "u-2", "mPeerObject": group },
              title: "Site boss 的信息", calls: [] },
            { tag: "project", file: "iteminfo/FrmProjectInfo.qml", props: { "mPeerId": "p-1" },
              title: "Tower A", calls: ["remove p-1"] },
            { tag: "project manager", file: "iteminfo/FrmProjectManager.qml",
              props: { "mProjectInfo": project, "mIdx": 0 }, title: "Tower A", calls: [] }
        ];
    }

    function test_closing(data) {
        make(data.file, data.props);
        compare(window.windowTitle, data.title);
        if (window.closeWindow)
            window.closeWindow();
        else
            window.close();
        window = null;
        compare(manager.calls, data.calls);
    }

    function test_spaceLogs_data() {
        return [
            { tag: "rows", code: 0, online: true,
              reply: JSON.stringify({ "Rows": [{ "NickName": "Carol", "CreateDate": "@Date@1766310000000" },
                                               { "NickName": "Bob", "CreateDate": "@Date@1766300000000" }] }),
              names: ["Carol", "Bob"], state: "" },
            { tag: "failure", code: 2037, online: true, reply: "获取空间浏览轨迹日志失败", names: [],
              state: "获取空间浏览轨迹日志失败" },
            { tag: "offline", code: 0, online: false, reply: "", names: [], state: "您已处于离线状态,请检查网络连接" }
        ];
    }

    function test_spaceLogs(data) {
        service.code = data.code;
        service.online = data.online;
        service.reply = data.reply;
        make("mainpanel/content/space/FrmSpaceLogs.qml", { "mSpaceId": "s-1" });
        compare(service.calls, [["s-1", " order by l.CreateDate desc", ""]]);
        var names = [];
        for (var i = 0; i < window.logs.count; ++i)
            names.push(window.logs.get(i).name);
        compare(names, data.names);
        if (data.names.length > 0)
            compare(window.logs.get(0).date,
                    Qt.formatDateTime(new Date(1766310000000), "yyyy-MM-dd hh:mm"));
        compare(window.failure, data.state);
        compare(window.loading, false);
    }

    // A later answer for another space is not shown.
    function test_spaceLogsKeepTheirSpace() {
        var held = null;
        make("mainpanel/content/space/FrmSpaceLogs.qml", { "mSpaceId": "" });
        window.mService = {
            "getSpaceBrowsingLogs": function (id, c, u, done) { held = done; return true; }
        };
        window.mSpaceId = "s-1";
        verify(window.refreshData());
        window.mSpaceId = "s-2";
        held(0, JSON.stringify({ "Rows": [{ "NickName": "Carol" }] }));
        compare(window.logs.count, 0);
        verify(window.loading);
    }
}
