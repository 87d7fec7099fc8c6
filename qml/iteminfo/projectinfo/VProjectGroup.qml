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
            }
        }
    }
}
