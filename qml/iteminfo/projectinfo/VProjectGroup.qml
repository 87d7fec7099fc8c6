import QtQuick 2.15
import "../../rs/VConstant.js" as VC
import "../../MainApp.js" as APP

// One project group of the members tab: its name and its members.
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
                             && (!groupView.mUser || parent.member.peer === null
                                 || parent.member.peer.id !== groupView.mUser.id)
                    onClicked: groupView.askRemove(parent.member)
                }
            }
        }
    }
}
