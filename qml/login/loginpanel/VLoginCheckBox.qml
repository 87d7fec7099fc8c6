import QtQuick 2.15
import "../../rs/VConstant.js" as VC

// The check-box style of the sign-in panel: a small box and its label.
Item {
    id: checkBox
    property bool checked: false
    property alias text: label.text
    signal clicked()

    opacity: enabled ? 1 : 0.5
    implicitWidth: box.width + 4 + label.implicitWidth
    implicitHeight: Math.max(box.height, label.implicitHeight)

    Rectangle {
        id: box
        width: 13
        height: 13
        anchors.verticalCenter: parent.verticalCenter
        border.color: area.containsMouse ? VC.CLN_BLUE : "#a0a0a0"
        radius: 2
        Rectangle {
            anchors.centerIn: parent
            width: 7
            height: 7
            color: VC.CLN_BLUE
            visible: checkBox.checked
        }
    }
    Text {
        id: label
        anchors.left: box.right
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        font.pixelSize: 12
        color: "#666666"
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            checkBox.checked = !checkBox.checked;
            checkBox.clicked();
        }
    }
}
