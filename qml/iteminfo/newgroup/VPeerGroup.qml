import QtQuick 2.15
import VPeerInfo 1.0
import "../../rs/VConstant.js" as VC

// A foldable group of the contact tree: its members, or for a project its
// project groups. Filled when built, folded or not.
Column {
    id: root
    property var panel: null
    property var group: null
    property bool open: false
    property int indent: 0
    property var members: []
    property var projectGroups: []
    readonly property bool isProject: group !== null && group.peerType === VPeerInfo.Project
    readonly property bool selectable: panel !== null && panel.mCanSelectGroupOnClick
    property alias bar: bar
    property alias sign: sign
    property alias title: title

    function rebuild() {
        var list = [];
        var g = group;
        if (!g)
            return;
        if (isProject) {
            for (var i = 0; i < g.projectGroupCount; ++i) {
                var pg = g.getProjectGroup(i);
                if (pg)
                    list.push(pg);
            }
            projectGroups = list;
        } else if (typeof g.getMembers === "function") {
            for (var j = 0; j < g.memberCount; ++j) {
                var m = g.getMembers(j);
                if (m && m.peer)
                    list.push(m);
            }
            members = list;
        }
    }

    function load() {
        var g = group;
        if (!g || !panel || !panel.mService)
            return;
        var asked = true;
        if (isProject) {
            if (!g.groupLoaded())
                asked = panel.mService.getProjectGroupList(g);
        } else if (typeof g.memberLoaded === "function") {
            if (!g.memberLoaded())
                asked = panel.mService.getMemberList(g);
        }
        if (!asked)
            panel.offlineWarning();
        rebuild();
    }

    function toggle() {
        open = !open;
    }

    property bool _ready: false
    onGroupChanged: if (_ready) load()
    Component.onCompleted: {
        _ready = true;
        load();
    }

    Connections {
        target: root.group
        ignoreUnknownSignals: true
        function onMemberIncrease(index, info) { if (!root.isProject) root.rebuild(); }
        function onMemberReduce(index) { if (!root.isProject) root.rebuild(); }
        function onMemberMove(from, to) { if (!root.isProject) root.rebuild(); }
        function onMemberClear() { if (!root.isProject) root.rebuild(); }
        function onProjectGroupIncrease(index, projectGroup) { root.rebuild(); }
        function onProjectGroupReduce(index) { root.rebuild(); }
        function onProjectGroupMove(from, to) { root.rebuild(); }
        function onProjectGroupClear() { root.rebuild(); }
    }

    Rectangle {
        id: bar
        width: root.width
        height: 28
        color: barArea.containsMouse ? VC.COLOR_PEER_HOVERED : "white"
        MouseArea {
            id: barArea
            anchors.fill: parent
            hoverEnabled: true
            onDoubleClicked: if (!root.selectable) root.toggle()
        }
        Text {
            id: sign
            x: 10 + root.indent
            width: 14
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignHCenter
            text: root.open ? "-" : "+"
            font.family: VC.FontFamily_simsun
            font.pointSize: VC.FontPointSize_10
            font.bold: true
            MouseArea {
                anchors.fill: parent
                anchors.margins: -4
                onClicked: root.toggle()
            }
        }
        Text {
            id: title
            anchors.left: sign.right
            anchors.leftMargin: 6
            anchors.right: parent.right
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            elide: Text.ElideRight
            text: root.group ? root.group.name : ""
            font.family: VC.FontFamily_simsun
            font.pointSize: VC.FontPointSize_9
            MouseArea {
                anchors.fill: parent
                enabled: root.selectable
                onClicked: if (root.panel && root.group) root.panel.selectPeer(root.group)
            }
        }
    }

    Column {
        width: root.width
        visible: root.open
        Repeater {
            model: root.isProject ? [] : root.members
            VPeerDetail {
                width: root.width
                panel: root.panel
                member: modelData
                peer: modelData ? modelData.peer : null
                indent: root.indent + 20
            }
        }
        Repeater {
            model: root.isProject ? root.projectGroups : []
            // Loaded by name: a group item may not name its own type.
            Loader {
                width: root.width
                Component.onCompleted: setSource("VPeerGroup2.qml", {
                    "width": root.width, "panel": root.panel, "group": modelData,
                    "indent": root.indent + 20 })
            }
        }
    }
}
