import QtQuick 2.15

// The red dot of the voice recorder; brightness 0 or -0.25 while it blinks.
Rectangle {
    property real brightness: 0
    width: 12
    height: 12
    radius: 6
    color: Qt.rgba(0.88 * (1 + brightness), 0.19 * (1 + brightness), 0.18 * (1 + brightness), 1)
}
