import QtQuick 2.15
import "../../rs/VConstant.js" as VC

// The renovation industry's main roles of a project, each with its person.
Column {
    id: view
    property var project: null
    property int revision: 0
    readonly property var roles: [[VC.PROJECTROLECODE_XS_PROJECTMANAGER, VC.PROJECTROLE_XS_PROJECTMANAGER],
                                  [VC.PROJECTROLECODE_XS_DESIGNER, VC.PROJECTROLE_XS_DESIGNER],
                                  [VC.PROJECTROLECODE_XS_CONSTRUCTOR, VC.PROJECTROLE_XS_CONSTRUCTOR],
                                  [VC.PROJECTROLECODE_XS_SUPERVISOR, VC.PROJECTROLE_XS_SUPERVISOR],
                                  [VC.PROJECTROLECODE_XS_INVESTMENTSUPERVISION,
                                   VC.PROJECTROLE_XS_INVESTMENTSUPERVISION]]
    spacing: 8

    function person(code) {
        if (!project || revision < 0)
            return "";
        var userId = project.getMainRoleUserId(code);
        return userId ? project.getMemberName(userId) : "";
    }

    Connections {
        target: view.project
        ignoreUnknownSignals: true
        function onMainRoleChanged() { view.revision += 1; }
    }

    Repeater {
        model: view.roles
        delegate: Row {
            width: view.width
            spacing: 10
            Text {
                width: 80
                horizontalAlignment: Text.AlignRight
                textFormat: Text.PlainText
                text: modelData[1] + "："
                color: "#777777"
                font.family: VC.FontFamily_simsun
                font.pointSize: VC.FontPointSize_10
            }
            Text {
                width: view.width - 90
                textFormat: Text.PlainText
                text: view.person(modelData[0])
                font.family: VC.FontFamily_simsun
                font.pointSize: VC.FontPointSize_10
            }
        }
    }
}
