import QtQuick 2.15
import QtGraphicalEffects 1.15

// The glow of VRectangularGlow, in a document of its own: the effects module
// loads with the first window that draws a shadow.
RectangularGlow {
    spread: 0.1
    opacity: 0.5
    color: "black"
}
