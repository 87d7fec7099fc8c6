import QtQuick 2.15
import "../../rs/VConstant.js" as VC

// The people of a project to choose the new owner from, once each.
Rectangle {
    id: content
    property var project: null
    property var mService: null
    // {id, name} of the chosen person, or null.
    property var chosen: null
    property int revision: 0

    function people() {
        var list = [];
        var seen = {};
        if (!project)
            return list;
        for (var i = 0; i < project.projectGroupCount; ++i) {
            var g = project.getProjectGroup(i);
            for (var j = 0; g && j < g.memberCount; ++j) {
                var m = g.getMembers(j);
                var peer = m ? m.peer : null;
                if (!peer || peer.id.length === 0 || seen[peer.id])
                    continue;
                seen[peer.id] = true;
                list.push({ "id": peer.id, "name": m.name && m.name.length > 0 ? m.name : peer.name });
            }
        }
        return list;
    }

    color: "white"
    border.color: VC.COLOR_OBJECT_BORDER_2

    Connections {
        target: content.mService
        ignoreUnknownSignals: true
        function onProjectGroupLoaded(projectId) {
            if (content.project && projectId === content.project.id)
                content.revision += 1;
        }
    }

    ListView {
        id: list
        anchors.fill: parent
        anchors.margins: 1
        clip: true
        model: content.revision >= 0 ? content.people() : []
        delegate: Rectangle {
            width: list.width
            height: 32
            color: content.chosen && content.chosen.id === modelData.id ? VC.COLOR_PEER_CLICKED
                                                                         : (area.containsMouse ? VC.COLOR_PEER_HOVERED : "white")
            Text {
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: modelData.name
                font.family: VC.FontFamily_simsun
                font.pointSize: VC.FontPointSize_10
            }
            MouseArea {
                id: area
                anchors.fill: parent
                hoverEnabled: true
                onClicked: content.chosen = modelData
            }
        }
    }
}
