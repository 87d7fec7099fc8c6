import QtQuick 2.15
import QtGraphicalEffects 1.15

// Window shadow: a soft black glow around the item it fills.
Item {
    id: root
    property alias glowRadius: glow.glowRadius
    // Thickness of the glow on each side.
    readonly property int leftSize: glowRadius * 2
    readonly property int topSize: glowRadius * 2
    readonly property int rightSize: glowRadius * 2
    readonly property int bottomSize: glowRadius * 2
    readonly property int actualX: x - leftSize
    readonly property int actualY: y - topSize
    readonly property int actualWidth: width + leftSize + rightSize
    readonly property int actualHeight: height + topSize + bottomSize

    RectangularGlow {
        id: glow
        anchors.fill: parent
        glowRadius: 5
        spread: 0.1
        opacity: 0.5
        color: "black"
        cornerRadius: glowRadius
    }
}
