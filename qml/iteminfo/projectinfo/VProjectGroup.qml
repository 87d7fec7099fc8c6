import QtQuick 2.15
import QtQuick.Controls 1.4
import "../../rs/VConstant.js" as VC
import "../../rs/VS.js" as VS
import "../../MainApp.js" as APP
import "VProjectInfoRules.js" as Rules

// One project group of the members tab: its name, its members with their
// roles, and what the user may do with them.
Column {
    id: groupView
    property var group: null
    property int revision: 0
    // The header opens the group's own window.
    property bool clickable: true
    property string filterText: ""
    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property var mUser: typeof KOBUUser !== "undefined" ? KOBUUser : null
    readonly property bool canManage: group !== null && mUser !== null
                                      && group.getManagerUserId() === mUser.id
    // The user's own member type in the group (-1: not a member).
    readonly property int ownType: {
        if (revision < 0 || !group || !mUser)
            return -1;
        if (canManage)
            return Rules.MEMBER_OWNER;
        var me = group.getMemberById(mUser.id);
        return me ? me.memberType : -1;
    }
    // The group's own window offers dissolving with a button of its own.
    property bool offerDissolve: true
    readonly property var actions: Rules.groupActions(ownType).filter(function (a) {
        return groupView.offerDissolve || a.action !== "dissolve";
    })
    signal dissolving()
    property var menuMember: null

    function offline() {
        if (mUser && mUser.isOnline)
            return false;
        APP.showWarning(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
        return true;
    }

    function runGroupAction(action) {
        if (offline() || !group)
            return;
        if (action === "add") {
            VS.makeObject(VC.ClassName_DlgSelectMembers, null,
                          { "project": group.getProject(), "preferredGroup": group });
        } else if (action === "rename") {
            VS.makeObject(VC.ClassName_DlgAddOrEditProjectGroup, null,
                          { "project": group.getProject(), "group": group });
        } else if (action === "dissolve") {
            askDissolve();
        } else if (action === "quit") {
            var box = APP.showQuestion("退出项目群", "确定要退出项目群" + group.name + "？");
            if (box)
                box.clicked.connect(function (button) {
                    if (button === VC.MessageBoxButton_OK && !groupView.offline())
                        groupView.mService.quitGroup(groupView.group);
                });
        }
    }

    // Refused offline and for the project's last group; otherwise asked first.
    function askDissolve() {
        var g = group;
        var project = g ? g.getProject() : null;
        if (!g || !project)
            return;
        var refusal = Rules.dissolveRefusal(mUser !== null && mUser.isOnline,
                                            project.projectGroupCount);
        if (refusal === "offline") {
            APP.showWarning(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
            return;
        }
        if (refusal === "last") {
            APP.showWarning(Rules.DISSOLVE_TITLE, Rules.LAST_GROUP);
            return;
        }
        var box = APP.showQuestion(Rules.DISSOLVE_TITLE, Rules.dissolveQuestion(g.name));
        if (!box)
            return;
        box.clicked.connect(function (button) {
            if (button !== VC.MessageBoxButton_OK)
                return;
            // By id: a group object passed from script is taken for the id overload.
            if (groupView.mService.deleteProjectGroup(g.id, true))
                groupView.dissolving();
            else
                APP.showWarning(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
        });
    }

    function runMemberAction(action, member) {
        if (!member || offline())
            return;
        if (action === "remove") {
            askRemove(member);
            return;
        }
        member.memberType = action === "admin" ? Rules.MEMBER_ADMIN : 1;
        mService.saveMemberInfo(member);
    }

    function openMemberMenu(member) {
        var list = Rules.memberActions(canManage, member.memberType,
                                       member.peer !== null && mUser !== null
                                       && member.peer.id === mUser.id);
        if (list.length === 0)
            return;
        menuMember = member;
        memberMenu.entries = list;
        memberMenu.popup();
    }

    // The group's manager takes a member out, after a question.
    function askRemove(member) {
        if (!mUser || !mUser.isOnline) {
            APP.showWarning(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
            return;
        }
        var box = APP.showQuestion("移出项目群", "确定要把" + member.name + "移出项目群？");
        if (box)
            box.clicked.connect(function (button) {
                if (button === VC.MessageBoxButton_OK)
                    groupView.mService.removeProjectGroupMember(member);
            });
    }
    spacing: 4

    function memberList() {
        var list = [];
        if (!group)
            return list;
        for (var i = 0; i < group.memberCount; ++i) {
            var m = group.getMembers(i);
            if (m)
                list.push(m);
        }
        return list;
    }

    Connections {
        target: groupView.group
        ignoreUnknownSignals: true
        function onMemberCountChanged() { groupView.revision += 1; }
    }

    Menu {
        id: memberMenu
        property var entries: []
        Instantiator {
            model: memberMenu.entries
            delegate: MenuItem {
                text: modelData.text
                onTriggered: groupView.runMemberAction(modelData.action, groupView.menuMember)
            }
            onObjectAdded: memberMenu.insertItem(index, object)
            onObjectRemoved: memberMenu.removeItem(object)
        }
    }

    Rectangle {
        width: groupView.width
        height: 26
        color: VC.COLOR_PROJECTGROUP_DEFAULT
        Text {
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: groupView.group ? groupView.group.name + "(" + groupView.group.memberCount + ")" : ""
            font.family: VC.FontFamily_simsun
            font.pointSize: VC.FontPointSize_10
            font.bold: true
        }
        MouseArea {
            anchors.fill: parent
            enabled: groupView.clickable && groupView.group !== null
            cursorShape: Qt.PointingHandCursor
            onClicked: APP.showProjectGroupInfo(groupView.group)
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            Repeater {
                model: groupView.actions
                delegate: Text {
                    text: modelData.text
                    color: "#2a5caa"
                    font.family: VC.FontFamily_simsun
                    font.pointSize: VC.FontPointSize_9
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: groupView.runGroupAction(modelData.action)
                    }
                }
            }
        }
    }
    Flow {
        width: groupView.width
        spacing: 6
        Repeater {
            model: groupView.revision >= 0 ? groupView.memberList() : []
            delegate: VProjectGroupPeer {
                member: modelData
                visible: groupView.filterText.length === 0 || shownName.indexOf(groupView.filterText) >= 0
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.RightButton
                    enabled: groupView.canManage && parent.member !== null
                    onClicked: groupView.openMemberMenu(parent.member)
                }
            }
        }
    }
}
