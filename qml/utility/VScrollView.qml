import QtQuick 2.15
import QtQuick.Controls 1.4

// Scroll view filling its parent, vertical bar only.
ScrollView {
    id: view
    property int mScrollBarWidth: 10
    property color mScrollBarColor: "#BDBFBE"

    anchors.fill: parent
    horizontalScrollBarPolicy: Qt.ScrollBarAlwaysOff
    frameVisible: false
    style: VScrollViewStyle {
        mScrollBarWidth: view.mScrollBarWidth
        mScrollBarColor: view.mScrollBarColor
    }
}
