import QtQuick 2.15
import "../utility"
import "../rs/VConstant.js" as VC
import "VApplyRules.js" as Rules

// One verification request: face, name, request text and the answer
// buttons (or the answer once given).
Item {
    id: row
    // The sender, and for project requests the project the request is about.
    property var peer: null
    property var project: null
    property string applyId: ""
    property int applyType: 0
    property string date: ""
    property int applyState: 0
    property string message: ""
    property string params: ""
    // The face and name shown: the project's for a project request.
    readonly property var shown: project ? project : peer
    readonly property string requestText: Rules.applyText(applyType, message, date, peer, project,
                                                          params)
    // Friend requests show their message, project requests the whole text.
    readonly property string toolTip: project ? requestText : message
    property alias acceptButton: acceptButton
    property alias rejectButton: rejectButton
    property alias stateLabel: stateLabel
    property alias nameLabel: nameLabel
    property alias textLabel: textLabel
    signal accepted()
    signal rejected()
    signal opened()

    height: 70

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.topMargin: 5
        anchors.bottomMargin: 5
        color: "white"
        border.color: VC.COLOR_OBJECT_BORDER_2

        Image {
            id: face
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            asynchronous: true
            source: row.shown ? (row.shown.faceImageCache ? row.shown.faceImageCache
                                                          : row.shown.defaultFaceImage)
                              : ""
            onStatusChanged: if (status === Image.Error && row.shown)
                                 source = row.shown.defaultFaceImage
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: row.opened()
            }
        }

        Text {
            id: nameLabel
            anchors.left: face.right
            anchors.leftMargin: 10
            anchors.right: answer.left
            anchors.rightMargin: 10
            anchors.top: face.top
            text: row.shown ? row.shown.name : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: VC.FontFamily_simsun
            font.pointSize: VC.FontPointSize_9
            font.underline: nameArea.containsMouse
            color: VC.COLOR_LINKTEXT
            MouseArea {
                id: nameArea
                width: Math.min(parent.width, parent.contentWidth)
                height: parent.height
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: row.opened()
            }
        }

        Text {
            id: textLabel
            anchors.left: nameLabel.left
            anchors.right: nameLabel.right
            anchors.bottom: face.bottom
            text: "附加消息：" + row.requestText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: VC.COLOR_TEXT_DISABLE
            font.family: VC.FontFamily_simsun
            font.pointSize: VC.FontPointSize_9
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                onEntered: utility.showPlainToolTip(row.toolTip)
                onExited: utility.hideToolTip()
            }
        }

        Row {
            id: answer
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            VButton {
                id: acceptButton
                visible: row.applyState === 0
                width: 80
                height: 30
                text: "同意"
                isdefaultStyle: false
                onClicked: row.accepted()
            }
            VButton {
                id: rejectButton
                visible: row.applyState === 0
                width: 80
                height: 30
                text: "拒绝"
                onClicked: row.rejected()
            }
            Text {
                id: stateLabel
                visible: row.applyState !== 0
                text: Rules.stateText(row.applyState)
                color: VC.COLOR_TEXT_DISABLE
                font.family: VC.FontFamily_simsun
                font.pointSize: VC.FontPointSize_9
            }
        }
    }
}
