import QtQuick 2.15

// Busy indicator: a picture turning once every two seconds while visible.
Rectangle {
    id: root
    color: "transparent"

    Image {
        id: spinner
        anchors.centerIn: parent
        width: 48
        height: 48
        source: "qrc:/resources/images/loading_2.png"

        RotationAnimation on rotation {
            from: 0
            to: 360
            duration: 2000
            loops: Animation.Infinite
            running: root.visible
        }
    }
}
