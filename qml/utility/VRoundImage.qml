import QtQuick 2.15

// A picture drawn round while rounding is on and the views may use layers.
Item {
    id: root
    property alias source: image.source
    property alias image: image
    property alias status: image.status
    property alias fillMode: image.fillMode
    property bool rounded: true
    // Full size when on, else a centred square of the smaller side.
    property bool adapt: false
    readonly property bool masked: rounded && utility.openglEnabled

    Image {
        id: image
        anchors.fill: parent
        asynchronous: true
        smooth: true
        // Only a picture drawn smaller reads mipmaps; making them costs the
        // first frame most with software OpenGL.
        mipmap: implicitWidth > width || implicitHeight > height
    }

    // The round mask exists only while it is drawn: without layers (software
    // drawing) neither it nor the graphical effects module is loaded.
    Loader {
        anchors.fill: parent
        active: root.masked
        source: "VRoundMask.qml"
        onLoaded: {
            item.picture = image;
            item.adapt = Qt.binding(function () { return root.adapt; });
        }
    }
}
