import QtQuick 2.15
import QtGraphicalEffects 1.15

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

    Rectangle {
        id: mask
        anchors.centerIn: parent
        width: root.adapt ? parent.width : Math.min(parent.width, parent.height)
        height: root.adapt ? parent.height : width
        radius: Math.min(width, height)
        visible: false
    }

    // In the item tree, not a property value: it takes a reference on the
    // picture's window and gives it back only when it leaves a window itself;
    // outside the tree the picture kept a deleted window after a sign-out.
    ShaderEffectSource {
        id: roundSource
        width: 0
        height: 0
        visible: false
        sourceItem: root.masked ? image : null
        sourceRect: Qt.rect(mask.x, mask.y, mask.width, mask.height)
        hideSource: root.masked
    }

    OpacityMask {
        anchors.fill: mask
        source: roundSource
        maskSource: mask
        visible: root.masked
    }
}
