import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4

// Tree view with the program's scroll bars and arrow branch marks.
TreeView {
    id: tree
    property int mScrollBarWidth: 10
    property color mScrollBarColor: "#BDBFBE"

    frameVisible: false
    horizontalScrollBarPolicy: Qt.ScrollBarAlwaysOff
    style: TreeViewStyle {
        transientScrollBars: false
        frame: Item {}
        corner: Item {}
        handle: Item {
            implicitWidth: tree.mScrollBarWidth
            implicitHeight: tree.mScrollBarWidth
            Rectangle {
                anchors.fill: parent
                anchors.margins: 1
                radius: Math.min(width, height) / 2
                color: styleData.hovered ? "#808080" : tree.mScrollBarColor
            }
        }
        scrollBarBackground: Rectangle {
            implicitWidth: tree.mScrollBarWidth
            implicitHeight: tree.mScrollBarWidth
            color: "#f0f0f0"
            opacity: styleData.hovered ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 200 } }
        }
        incrementControl: Item {
            implicitWidth: tree.mScrollBarWidth
            implicitHeight: tree.mScrollBarWidth
            Image {
                anchors.centerIn: parent
                source: "qrc:/resources/images/list_arrow_down.png"
                opacity: styleData.hovered ? 1 : 0
            }
        }
        decrementControl: Item {
            implicitWidth: tree.mScrollBarWidth
            implicitHeight: tree.mScrollBarWidth
            Image {
                anchors.centerIn: parent
                source: "qrc:/resources/images/list_arrow_up.png"
                opacity: styleData.hovered ? 1 : 0
            }
        }
        branchDelegate: Item {
            width: 16
            height: 16
            Image {
                anchors.centerIn: parent
                source: "qrc:/resources/images/arrow_down.png"
                rotation: styleData.isExpanded ? 0 : -90
            }
        }
    }
}
