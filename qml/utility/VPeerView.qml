import QtQuick 2.15
import QtGraphicalEffects 1.15
import "../rs/VConstant.js" as VC

// One row of a peer list: picture with unread badge, name, time and signature.
Rectangle {
    id: row
    property alias showImg: img.visible
    property alias imgWidth: img.width
    property alias imgHeight: img.height
    property alias imgSource: img.source
    property alias img: img
    property alias showMsgTime: timeText.visible
    property alias msgTime: timeText.text
    property alias showMsgCount: badge.visible
    property alias showTextMsgCount: countText.visible
    property int msgCount: 0
    property alias showTop: topMark.visible
    property alias showGroup: groupText.visible
    property alias groupName: groupText.text
    property alias showPeer: peerLines.visible
    property alias peerName: nameText.text
    property alias peerSign: signText.text
    // Peer texts are plain unless the caller built the rich text itself.
    property alias peerNameFormat: nameText.textFormat
    property alias peerSignFormat: signText.textFormat
    property color enterColor: VC.COLOR_PEER_HOVERED
    property color exitColor: VC.COLOR_TRANSPARENT
    property alias mouseArea: mouseArea
    signal clicked(var mouse)
    signal doubleClicked(var mouse)
    signal entered(var text)
    signal exited(var text)

    height: 60
    color: mouseArea.containsMouse ? enterColor : exitColor

    Image {
        id: img
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        asynchronous: true
        layer.enabled: utility.openglEnabled
        layer.effect: OpacityMask {
            maskSource: Rectangle {
                width: img.width
                height: img.height
                radius: 16
            }
        }
    }

    Rectangle {
        id: badge
        visible: false
        anchors.horizontalCenter: img.right
        anchors.verticalCenter: img.top
        anchors.horizontalCenterOffset: -2
        anchors.verticalCenterOffset: 2
        height: 16
        width: Math.max(16, countText.implicitWidth + 8)
        radius: 8
        color: "red"
        opacity: 0.75
        Text {
            id: countText
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: row.msgCount
            color: "white"
            font.family: VC.FontFamily_simsun
            font.pointSize: row.msgCount > 9 ? VC.FontPointSize_8 : VC.FontPointSize_9
        }
    }

    Text {
        id: groupText
        textFormat: Text.PlainText
        visible: false
        anchors.left: img.visible ? img.right : parent.left
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        font.family: VC.FontFamily_simsun
        font.pointSize: VC.FontPointSize_10
        font.weight: Font.Light
        color: VC.COLOR_TEXT_DEFAULT
    }

    Item {
        id: peerLines
        anchors.left: img.visible ? img.right : parent.left
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        height: 40

        VLabel {
            id: nameText
            textFormat: Text.PlainText
            anchors.left: parent.left
            anchors.right: timeText.visible ? timeText.left : parent.right
            anchors.rightMargin: 6
            anchors.top: parent.top
            anchors.topMargin: 2
            elide: Text.ElideRight
        }
        VLabel {
            id: timeText
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.topMargin: 2
            color: VC.COLOR_SIGNTEXT_FONT
            font.pointSize: VC.FontPointSize_8
        }
        VLabel {
            id: signText
            textFormat: Text.PlainText
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 2
            elide: Text.ElideRight
            color: VC.COLOR_SIGNTEXT_FONT
        }
    }

    Canvas {
        id: topMark
        visible: false
        x: 0
        y: 0
        width: 16
        height: 16
        onPaint: {
            var ctx = getContext("2d");
            ctx.reset();
            ctx.fillStyle = VC.COLOR_THEME_TITLE;
            ctx.beginPath();
            ctx.moveTo(0, 0);
            ctx.lineTo(width, 0);
            ctx.lineTo(0, height);
            ctx.closePath();
            ctx.fill();
        }
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: row.clicked(mouse)
        onDoubleClicked: row.doubleClicked(mouse)
        onEntered: row.entered(row.peerSign)
        onExited: row.exited(row.peerSign)
    }
}
