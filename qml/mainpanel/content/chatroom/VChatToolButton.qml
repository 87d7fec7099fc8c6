import QtQuick 2.15

// One picture button of the chat-room toolbar.
Item {
    id: root
    property alias source: icon.source
    property string tip: ""
    property alias hovered: area.containsMouse
    signal clicked()

    width: 24
    height: 30
    Accessible.role: Accessible.Button
    Accessible.name: tip

    Rectangle {
        anchors.centerIn: parent
        width: parent.width
        height: 24
        radius: 3
        color: area.containsMouse ? "#e4f0fc" : "transparent"
    }
    Image {
        id: icon
        anchors.centerIn: parent
        sourceSize.width: root.width >= 20 ? 20 : root.width
        sourceSize.height: 20
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
