import QtQuick 2.15
import QtGraphicalEffects 1.15

// VRoundImage's rounding: its picture drawn through a round mask, in place of
// the picture itself.
Item {
    id: root
    property Item picture: null
    // Full size when on, else a centred square of the smaller side.
    property bool adapt: false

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
        sourceItem: root.picture
        sourceRect: Qt.rect(mask.x, mask.y, mask.width, mask.height)
        hideSource: true
    }

    OpacityMask {
        anchors.fill: mask
        source: roundSource
        maskSource: mask
    }
}
