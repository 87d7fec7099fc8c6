import QtQuick 2.15
import QtTest 1.15
import TolvaneTest 1.0
import "qrc:/qml/MainApp.js" as APP
import "qrc:/qml/mainpanel/content/chatroom/groupmember" as Select
import "qrc:/qml/mainpanel/content/chatroom/VPeerMenuRules.js" as MenuRules

// The peer menu's items and its dissolve warning, and the member selector.
TestCase {
    id: testCase
    name: "PeerMenuAndSelector"
    when: windowShown
    visible: true
    width: 600
    height: 500

    ChatPageFixture { id: fixture }

    property var warnings: []
    QtObject {
        id: mainApp
        function showWarning(title, text) { warnings.push(title + "/" + text); }
    }
    QtObject {
        id: service
        property var invited: []
        function getInvateList() { return invited; }
    }
    property var user: null
    property var group: null
    property var peers: ({})

    function init() {
        warnings = [];
        APP.mMainApp = mainApp;
        if (user)
            return;
        user = fixture.makeUser("u-1001", "alice");
        user.account = "alice";
        var room = fixture.makeRoom("g-1", 4, "site team");
        group = room.peerToGroup;
        var rows = [["u-1001", "alice", 3], ["u-1002", "bob", 1], ["u-1003", "carol", 1], ["u-1004", "dave", 2]];
        for (var i = 0; i < rows.length; ++i) {
            var m = group.addMember({ "Id": "m-" + i, "UserId": rows[i][0], "MemberType": rows[i][2] });
            var p = rows[i][0] === "u-1001" ? user : fixture.makePeer(rows[i][0], rows[i][1]);
            p.account = rows[i][1];
            m.peer = p;
            peers[rows[i][0]] = p;
        }
    }
    function cleanup() { APP.mMainApp = null; service.invited = []; }

    function test_menuItems_data() {
        return [
            { tag: "own row in a group", state: { self: true, blacklisted: false, catalog: true, roomType: 4, personType: 1 },
              items: ["查看资料", "退出群聊"] },
            { tag: "own row, not a friend type", state: { self: true, blacklisted: false, catalog: true, roomType: 4, personType: 5 },
              items: ["查看资料", "加为好友", "退出群聊"] },
            { tag: "blacklisted person", state: { self: false, blacklisted: true, catalog: true, roomType: 4, personType: 7 },
              items: ["查看资料", "加为好友", "移出成员"] },
            { tag: "friend in a department", state: { self: false, blacklisted: false, catalog: true, roomType: 10, personType: 1 },
              items: ["发起对话", "查看资料", "加入黑名单"] }
        ];
    }
    function test_menuItems(data) {
        compare(MenuRules.shownItems(data.state), data.items);
    }

    function test_removeQuestion() {
        var pair = fixture.makeRoom("g-2", 4, "pair").peerToGroup;
        var owner = pair.addMember({ "Id": "p-1", "UserId": "u-1001", "MemberType": 3 });
        owner.peer = user;
        var other = pair.addMember({ "Id": "p-2", "UserId": "u-1002", "MemberType": 1 });
        other.peer = peers["u-1002"];
        // The owner of a group of two dissolves it; anyone else only removes.
        compare(MenuRules.removeQuestion(pair, "bob", "u-1001"),
                "将【bob】从本群聊中移除会导致群聊成员小于2人，群聊将自动解散，是否继续？");
        compare(MenuRules.removeQuestion(pair, "alice", "u-1002"), "您确定将【alice】从本群聊中移除吗？");
        compare(MenuRules.removeQuestion(group, "bob", "u-1001"), "您确定将【bob】从本群聊中移除吗？");
    }

    Component {
        id: selectComponent
        Select.VGroupMemberSelect {
            anchors.fill: parent
            mService: service
            mPeerType: 4
        }
    }
    function names(model) {
        var out = [];
        for (var i = 0; i < model.count; ++i)
            out.push(model.get(i).peer.account);
        return out;
    }

    function test_selector() {
        service.invited = [peers["u-1003"], user];
        var s = createTemporaryObject(selectComponent, testCase, { "mUser": user, "mGroup": group });
        s.open();
        // Never the user, neither listed nor chosen.
        compare(names(s.candidateModel), ["bob", "carol", "dave"]);
        compare(names(s.chosenModel), ["carol"]);
        // Invited peers stay.
        verify(!s.unchoose(0));
        compare(s.chosenModel.count, 1);
        s.searchText = "da";
        compare(names(s.candidateModel), ["dave"]);
        s.searchText = "(";
        compare(s.candidateModel.count, 0);
        s.searchText = "";
        compare(names(s.candidateModel), ["bob", "carol", "dave"]);
        s.choose(peers["u-1002"]);
        s.choose(peers["u-1002"]);
        compare(names(s.chosenModel), ["carol", "bob"]);
        verify(s.unchoose(1));
        var reported = [];
        s.confirmed.connect(function (members) { reported = members; });
        verify(s.confirm());
        compare(reported.length, 1);
        compare(reported[0], peers["u-1003"]);
    }

    function test_emptyConfirmWarns() {
        var s = createTemporaryObject(selectComponent, testCase, { "mUser": user, "mGroup": group });
        s.open();
        var reported = 0;
        s.confirmed.connect(function () { reported += 1; });
        verify(!s.confirm());
        compare(reported, 0);
        compare(warnings, ["提示/未选中成员"]);
    }
}
