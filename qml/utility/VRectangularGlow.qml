import QtQuick 2.15

// Window shadow: a soft black glow around the item it fills.
Item {
    id: root
    property real glowRadius: 5
    // Thickness of the glow on each side.
    readonly property int leftSize: glowRadius * 2
    readonly property int topSize: glowRadius * 2
    readonly property int rightSize: glowRadius * 2
    readonly property int bottomSize: glowRadius * 2
    readonly property int actualX: x - leftSize
    readonly property int actualY: y - topSize
    readonly property int actualWidth: width + leftSize + rightSize
    readonly property int actualHeight: height + topSize + bottomSize

    // Made only while the glow is shown.
    Loader {
        anchors.fill: parent
        active: root.visible
        source: "VGlowEffect.qml"
        onLoaded: {
            item.glowRadius = Qt.binding(function () { return root.glowRadius; });
            item.cornerRadius = Qt.binding(function () { return root.glowRadius; });
        }
    }
}
