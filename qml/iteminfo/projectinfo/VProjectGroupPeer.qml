import QtQuick 2.15
import "../../rs/VConstant.js" as VC
import "VProjectInfoRules.js" as Rules

// One member of a project group: a mark, the member's name and role.
Rectangle {
    id: peerView
    property var member: null
    readonly property string shownName: !member ? ""
                                                 : (member.remarkName && member.remarkName.length > 0
                                                    ? member.remarkName
                                                    : (member.name && member.name.length > 0
                                                       ? member.name
                                                       : (member.peer ? member.peer.name : "")))
    readonly property string role: {
        if (!member)
            return "";
        var g = member.group;
        var manager = g && member.peer && typeof g.getManagerUserId === "function"
                ? g.getManagerUserId() === member.peer.id : false;
        return Rules.memberRole(member.memberType, manager);
    }
    width: 130
    height: 30
    radius: 3
    color: "#F4F8FC"
    border.color: VC.COLOR_OBJECT_BORDER_2
    Rectangle {
        x: 4
        anchors.verticalCenter: parent.verticalCenter
        width: 22
        height: 22
        radius: 11
        color: peerView.member && peerView.member.memberType === 3 ? "#E8A317" : VC.COLOR_THEME_TITLE
        Text {
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: peerView.shownName.substr(0, 1)
            color: "white"
            font.pointSize: VC.FontPointSize_9
        }
    }
    Text {
        id: roleText
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        visible: peerView.role.length > 0
        text: peerView.role
        color: "#E8A317"
        font.family: VC.FontFamily_simsun
        font.pointSize: VC.FontPointSize_8
    }
    Text {
        x: 30
        width: parent.width - 34 - (roleText.visible ? roleText.width + 4 : 0)
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: peerView.shownName
        font.family: VC.FontFamily_simsun
        font.pointSize: VC.FontPointSize_9
    }
}
