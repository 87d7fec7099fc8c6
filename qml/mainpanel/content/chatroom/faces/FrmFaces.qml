import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Window 2.15
import "../../../../utility"
import "VFaceRules.js" as Rules

// The face picker: a small window above the face button. A click on a face
// reports it and closes; losing the focus reports faceDestroy and removes
// the window, so the next opening makes a new one.
VWindow {
    id: window
    // The anchor: the face button's screen position.
    property int mfaceX: 0
    property int mfaceY: 0
    property bool mDismissed: false
    property alias grid: grid
    signal faceClicked(int num)
    signal faceDestroy()

    width: Rules.kWidth
    height: Rules.kHeight
    noBorder: true
    noFrame: true
    fixedSize: true
    topHint: true
    noNotifyIcon: true
    removable: false
    centered: false
    windowGlow: false
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    color: "transparent"
    visible: true
    x: Rules.position(mfaceX, mfaceY).x
    y: Rules.position(mfaceX, mfaceY).y

    function pick(face) {
        faceClicked(face);
        close();
    }
    function dismiss() {
        if (mDismissed)
            return;
        mDismissed = true;
        faceDestroy();
        deleteWindow();
    }

    onActiveChanged: if (!active) dismiss()
    onVisibleChanged: if (visible) openAnimation.restart()

    Rectangle {
        id: frame
        width: window.width
        height: window.height
        radius: 4
        color: "white"
        border.color: "#C8C8C8"
        transformOrigin: Item.Bottom

        NumberAnimation {
            id: openAnimation
            target: frame
            property: "scale"
            from: 0.3
            to: 1
            duration: 100
        }

        ScrollView {
            anchors.fill: parent
            anchors.margins: 6
            horizontalScrollBarPolicy: Qt.ScrollBarAlwaysOff
            GridView {
                id: grid
                width: frame.width - 24
                cellWidth: 30
                cellHeight: 30
                interactive: false
                model: Rules.faces()
                delegate: Rectangle {
                    id: cell
                    objectName: "face" + modelData
                    width: 30
                    height: 30
                    color: "transparent"
                    border.width: 1
                    border.color: cellArea.containsMouse ? "#288ADD" : "#EDEDED"
                    Image {
                        anchors.fill: parent
                        anchors.margins: 2
                        source: Rules.faceSource(modelData)
                        smooth: true
                        mipmap: true
                    }
                    MouseArea {
                        id: cellArea
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: window.pick(modelData)
                    }
                }
            }
        }
    }
}
