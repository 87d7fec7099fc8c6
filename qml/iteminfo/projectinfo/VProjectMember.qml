import QtQuick 2.15
import "../../utility"
import "../../rs/VConstant.js" as VC

// The members tab: the project's groups in their order, each with its members.
Flickable {
    id: members
    property var project: null
    property var mService: null
    // Bumped when the project's groups change, so the list is read again.
    property int revision: 0
    // Only members whose name holds this text are shown.
    property alias filterText: searchField.text

    function groups() {
        var list = [];
        if (!project)
            return list;
        for (var i = 0; i < project.projectGroupCount; ++i) {
            var g = project.getProjectGroup(i);
            if (g)
                list.push(g);
        }
        return list;
    }

    Component.onCompleted: if (project && mService) mService.getProjectGroupList(project)

    Connections {
        target: members.project
        ignoreUnknownSignals: true
        function onProjectGroupCountChanged() { members.revision += 1; }
        function onProjectGroupMove() { members.revision += 1; }
    }
    Connections {
        target: members.mService
        ignoreUnknownSignals: true
        function onProjectGroupLoaded(projectId) {
            if (members.project && projectId === members.project.id)
                members.revision += 1;
        }
    }

    clip: true
    contentHeight: column.height + 20

    Column {
        id: column
        x: 12
        y: 10
        width: members.width - 24
        spacing: 10
        VTextField {
            id: searchField
            width: Math.min(240, column.width)
            placeholderText: "搜索成员"
        }
        Repeater {
            model: members.revision >= 0 ? members.groups() : []
            delegate: VProjectGroup {
                width: column.width
                group: modelData
                filterText: members.filterText
            }
        }
    }
}
