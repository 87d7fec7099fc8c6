import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15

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
    TextField {
        x: 65
        y: 180
        width: 300
        placeholderText: "account"
    }
}
