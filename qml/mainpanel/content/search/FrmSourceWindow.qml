import QtQuick 2.15
import QtQuick.Window 2.15
import "../../../rs/VConstant.js" as VC
import "../../../MainApp.js" as APP
import "../../../utility"

// The tool-tip window listing the contacts through which a person is known.
Window {
    id: window
    // [{ "peer", "peerType" }]
    property var entries: []
    property int fadeDuration: 800
    readonly property bool hovered: area.containsMouse
    property alias fade: fade

    width: 200
    height: Math.min(column.height + 2, 300)
    flags: Qt.ToolTip | Qt.FramelessWindowHint
    color: "white"

    function showAt(x, y, list) {
        fade.stop();
        opacity = 1;
        entries = list;
        window.x = x;
        window.y = y;
        show();
    }

    // Leaving the button or the window: fade out unless the mouse is over it.
    function startFade() {
        if (visible && !area.containsMouse && !fade.running)
            fade.start();
    }

    function stopFade() {
        fade.stop();
        opacity = 1;
    }

    function openEntry(entry) {
        close();
        APP.addChatRoom(entry.peer.id, entry.peerType);
    }

    function openAll() {
        var list = entries;
        close();
        for (var i = 0; i < list.length; ++i)
            APP.addChatRoom(list[i].peer.id, list[i].peerType);
    }

    NumberAnimation {
        id: fade
        target: window
        property: "opacity"
        to: 0
        duration: window.fadeDuration
        onFinished: window.close()
    }

    Rectangle {
        anchors.fill: parent
        border.color: VC.COLOR_OBJECT_BORDER
        color: "transparent"
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onEntered: window.stopFade()
        onExited: window.startFade()

        Column {
            id: column
            x: 1
            y: 1
            width: window.width - 2
            Repeater {
                model: window.entries
                Rectangle {
                    width: column.width
                    height: 30
                    color: rowArea.containsMouse ? VC.COLOR_PEER_HOVERED : "transparent"
                    VLabel {
                        anchors.fill: parent
                        anchors.leftMargin: 8
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: modelData.peer ? modelData.peer.name : ""
                    }
                    MouseArea {
                        id: rowArea
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: window.openEntry(modelData)
                    }
                }
            }
            Item {
                width: column.width
                height: 26
                VLabel {
                    id: all
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: "查看全部"
                    color: VC.COLOR_LINKTEXT
                    font.underline: allArea.containsMouse
                    MouseArea {
                        id: allArea
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: window.openAll()
                    }
                }
            }
        }
    }
}
