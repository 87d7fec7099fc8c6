import QtQuick 2.15
import "../../rs/VConstant.js" as VC

// One member of a project group: a mark and the member's name.
Rectangle {
    id: peerView
    property var member: null
    readonly property string shownName: !member ? ""
                                                 : (member.remarkName && member.remarkName.length > 0
                                                    ? member.remarkName
                                                    : (member.name && member.name.length > 0
                                                       ? member.name
                                                       : (member.peer ? member.peer.name : "")))
    width: 110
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
        x: 30
        width: parent.width - 34
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: peerView.shownName
        font.family: VC.FontFamily_simsun
        font.pointSize: VC.FontPointSize_9
    }
}
