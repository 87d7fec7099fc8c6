import QtQuick 2.15
import QtQuick.Window 2.15

// What the sign-in window draws at its first frame, in plain Qt Quick: an
// image and a text input with its placeholder (the sign-in panel's fields are
// TextInput items, not Controls).
Window {
    width: 430
    height: 330
    visible: true
    flags: Qt.FramelessWindowHint

    Image {
        x: 165
        y: 40
        width: 100
        height: 100
        source: "qrc:/floor/face.png"
    }
    TextInput {
        id: account
        x: 65
        y: 180
        width: 300
        height: 36
        verticalAlignment: TextInput.AlignVCenter
        leftPadding: 6
        clip: true
        selectByMouse: true
        font.pixelSize: 13
        Text {
            anchors.fill: parent
            leftPadding: 6
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 13
            color: "#a0a0a0"
            text: "account"
            visible: account.text.length === 0
        }
    }
}
