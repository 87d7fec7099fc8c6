import QtQuick 2.15

// A check box with a plain-text label (names come from the server).
Item {
    id: row
    property alias text: label.text
    property bool checked: false
    signal toggled()

    height: 24
    opacity: enabled ? 1 : 0.5

    Rectangle {
        id: box
        x: 4
        anchors.verticalCenter: parent.verticalCenter
        width: 14
        height: 14
        border.color: "#888888"
        color: "white"
        Rectangle {
            anchors.centerIn: parent
            width: 8
            height: 8
            color: "#288ADD"
            visible: row.checked
        }
    }
    Text {
        id: label
        anchors.left: box.right
        anchors.leftMargin: 6
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: 12
    }
    MouseArea {
        anchors.fill: parent
        onClicked: row.toggled()
    }
}
