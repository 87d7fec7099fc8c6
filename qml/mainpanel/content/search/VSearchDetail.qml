import QtQuick 2.15
import "../../../rs/VConstant.js" as VC
import "../../../rs/VFunction.js" as VF
import "../../../utility"
import "VSearchRules.js" as Rules

// One match: face image, the marked name and, for people, the source buttons.
Rectangle {
    id: row
    property var match: null
    property var mService: null
    property bool selected: false
    readonly property var sources: match ? Rules.sourcesOf(match.source) : []
    property alias sourceButtons: sourceRepeater
    signal doubleClicked()
    signal rightClicked()
    signal pressed()
    signal sourceEntered(var button, var source)
    signal sourceExited()
    signal sourceClicked(var source)

    height: 44
    color: selected ? VC.COLOR_PEER_CLICKED : (area.containsMouse ? VC.COLOR_PEER_HOVERED
                                                                 : "transparent")

    function faceOf(m) {
        if (!m || !m.peer)
            return "";
        var p = m.peer;
        if (m.peerType === 3 && mService && p.managerUserId) {
            var manager = mService.getUserInfo(p.managerUserId);
            if (manager && manager.faceImageCache)
                return VF.getPictureUrl(manager.faceImageCache);
        }
        return VF.getPictureUrl(p.faceImageCache ? p.faceImageCache : p.defaultFaceImage);
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onPressed: row.pressed()
        onClicked: {
            if (mouse.button === Qt.RightButton)
                row.rightClicked();
        }
        onDoubleClicked: {
            if (mouse.button === Qt.LeftButton)
                row.doubleClicked();
        }
    }

    VRoundImage {
        id: face
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 32
        height: 32
        source: row.faceOf(row.match)
    }

    // The facade escapes the name and marks the typed text itself.
    Text {
        id: name
        anchors.left: face.right
        anchors.leftMargin: 8
        anchors.right: buttons.left
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        textFormat: Text.StyledText
        text: row.match ? row.match.name : ""
        font.family: VC.FontFamily_simsun
        font.pointSize: VC.FontPointSize_9
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3
        Repeater {
            id: sourceRepeater
            model: row.sources
            Rectangle {
                id: button
                width: 18
                height: 18
                radius: 3
                color: buttonArea.containsMouse ? VC.COLOR_THEME_TITLE : "#8DB9E6"
                Text {
                    anchors.centerIn: parent
                    text: modelData[1]
                    color: "white"
                    font.pointSize: VC.FontPointSize_8
                }
                MouseArea {
                    id: buttonArea
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onEntered: row.sourceEntered(button, modelData)
                    onExited: row.sourceExited()
                    onClicked: row.sourceClicked(modelData)
                }
            }
        }
    }
}
