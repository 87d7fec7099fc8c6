import QtQuick 2.15
import QtTest 1.15
import "qrc:/qml/MainApp.js" as APP
import "qrc:/qml/mainpanel/content/chatroom/desktopshare" as Share
import "qrc:/qml/mainpanel/content/chatroom/desktopshare/VDesktopShareRules.js" as Rules

// The desktop-share panels: status texts, the time text, inviting after the
// end, and the share notices that act once.
TestCase {
    name: "DesktopShare"
    when: windowShown

    property var warnings: []
    QtObject {
        id: mainApp
        function showWarning(title, text) {
            warnings.push(title + "/" + text);
        }
    }
    QtObject {
        id: fakeService
        property int sent: 0
        property var invited: []
        function getInvateList() {
            return invited;
        }
        function desktopShareApplyAddGroupMember(room, list) {
            sent += 1;
            return true;
        }
        function isBlackContact(id) {
            return false;
        }
    }
    QtObject {
        id: groupPage
        property int mPeerType: 4
        property var mRoom: null
        property int mShareState: 1
    }
    Component {
        id: panelComponent
        Item {
            width: 180
            height: 400
            property alias panel: panel
            Share.FrmDesktopSharing {
                id: panel
                page: groupPage
                service: fakeService
                user: QtObject {
                    property bool isOnline: true
                }
            }
        }
    }

    function init() {
        warnings = [];
        fakeService.sent = 0;
        fakeService.invited = [];
        groupPage.mShareState = 1;
        APP.mMainApp = mainApp;
    }
    function cleanup() {
        APP.mMainApp = null;
    }

    function test_statusText_data() {
        return [
            { tag: "prepare, person", status: 0, person: true, count: 0, text: "正在等待连接 ..." },
            { tag: "prepare, group", status: 0, person: false, count: 0, text: "正在等待成员连接 ..." },
            { tag: "accept, person", status: 1, person: true, count: 1, text: "对方正在进入房间 ..." },
            { tag: "accept, group", status: 1, person: false, count: 1, text: "成员正在进入房间 ..." },
            { tag: "start, person", status: 2, person: true, count: 5, text: "对方正在观看你的演示" },
            { tag: "start, group of 3", status: 2, person: false, count: 3, text: "2人正在观看你的演示" },
            { tag: "start, group of 2", status: 2, person: false, count: 2, text: "对方正在观看你的演示" },
            { tag: "start, watching", status: 2, person: true, count: 2, watching: true,
              text: "正在观看对方的演示" },
            { tag: "prepare, watching", status: 0, person: true, count: 0, watching: true,
              text: "正在等待连接 ..." }
        ];
    }
    function test_statusText(data) {
        compare(Rules.statusText(data.status, data.person, data.count, data.watching === true), data.text);
    }

    // The panel's own text follows mCount.
    function test_panelCount() {
        var host = createTemporaryObject(panelComponent, this);
        var panel = host.panel;
        panel.doShow();
        compare(panel.text, "正在等待成员连接 ...");
        panel.startDesktopShare("r-1");
        panel.memberCountChange(3);
        compare(panel.text, "2人正在观看你的演示");
        panel.memberCountChange(2);
        compare(panel.text, "对方正在观看你的演示");
        panel.doClose();
        compare(panel.mStatus, 0);
        compare(panel.getShareTime(), "");
        verify(!panel.visible);
    }

    function test_shareTime() {
        var start = Date.UTC(2026, 0, 1, 8, 0, 0);
        compare(Rules.shareTime(start, start + 65 * 1000), "00:01:05");
        compare(Rules.shareTime(start, start + (86400 + 2 * 3600 + 5) * 1000), "02:00:051天");
        var host = createTemporaryObject(panelComponent, this);
        var panel = host.panel;
        var now = start;
        panel.clock = function () {
            return now;
        };
        panel.doShow();
        panel.startDesktopShare("r-1");
        now = start + (86400 + 2 * 3600 + 5) * 1000;
        panel.refreshTime();
        compare(panel.getShareTime(), "02:00:051天");
    }

    // Each opening counts from zero, not from the panel's making or the last share.
    function test_timeCountsFromTheOpening() {
        var host = createTemporaryObject(panelComponent, this);
        var panel = host.panel;
        var now = Date.UTC(2026, 0, 1, 8, 0, 0);
        panel.clock = function () {
            return now;
        };
        now += 40 * 1000;
        panel.doShow();
        compare(panel.getShareTime(), "00:00:00");
        now += 56 * 1000;
        panel.refreshTime();
        compare(panel.getShareTime(), "00:00:56");
        panel.doClose();
        now += 10 * 1000;
        panel.doShow();
        compare(panel.getShareTime(), "00:00:00");
    }

    // Members chosen after the share ended: a warning, nothing sent.
    function test_inviteAfterEnd() {
        var host = createTemporaryObject(panelComponent, this);
        var panel = host.panel;
        var carol = { "id": "u-1003", "name": "Carol", "faceImageCache": "" };
        panel.doShow();
        groupPage.mShareState = 0;
        verify(!panel.inviteMembers([carol]));
        compare(warnings, ["远程演示/远程演示已结束"]);
        compare(fakeService.sent, 0);

        groupPage.mShareState = 1;
        panel.doClose();
        verify(!panel.inviteMembers([carol]));
        compare(fakeService.sent, 0);

        panel.doShow();
        fakeService.invited = [{ "id": "u-1002", "name": "Bob", "faceImageCache": "" }];
        verify(panel.inviteMembers([carol, fakeService.invited[0]]));
        compare(fakeService.sent, 1);
        compare(Rules.newInvitees([carol, fakeService.invited[0]], fakeService.invited), [carol]);
    }

    // Each share notice acts once; its data is cleared.
    function test_noticeActions() {
        var calls = [];
        var page = {
            mShareState: 1,
            mPeerType: 1,
            showDesktopShareApply: function (sender, id) { calls.push("apply " + id); },
            stopDesktopShareApplyTimer: function () { calls.push("stop"); },
            showDesktopSharing: function (s) { calls.push("sharing " + s); },
            closeDesktopShare: function (t) { calls.push("close"); }
        };
        var r001 = { messageData: "{\"Code\":\"R001\",\"ApplyId\":\"ma-1\"}" };
        var r002 = { messageData: "{\"Code\":\"R002\"}" };
        var r003 = { messageData: "{\"Code\":\"R003\"}" };
        compare(Rules.takeNoticeAction(r001, null, page), "R001");
        compare(Rules.takeNoticeAction(r001, null, page), "");
        compare(r001.messageData, "");
        Rules.takeNoticeAction(r002, null, page);
        Rules.takeNoticeAction(r002, null, page);
        Rules.takeNoticeAction(r003, null, page);
        Rules.takeNoticeAction(r003, null, page);
        compare(calls, ["apply ma-1", "stop", "sharing 1", "stop", "close"]);
        compare(Rules.takeNoticeAction({ messageData: "not json" }, null, page), "");
    }
}
