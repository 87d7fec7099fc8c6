import QtQuick 2.15
import QtQuick.Window 2.15
import "../../rs/VConstant.js" as VC
import ".."

// The drop-down list of VComboBox: a frameless window under the field.
Window {
    id: popup
    property var combo: null
    property bool hadFocus: false

    flags: Qt.SplashScreen | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    color: "white"

    onActiveChanged: {
        if (!combo)
            return;
        if (active && !hadFocus) {
            hadFocus = true;
            combo.openOrClose(true);
        } else if (!active && hadFocus) {
            combo.openOrClose(false);
            combo.close();
        }
    }

    function move(step) {
        var next = combo.currentIndex + step;
        if (next >= 0 && next < combo.count())
            combo.currentIndex = next;
    }

    Item {
        id: body
        width: popup.width
        height: popup.height

        Rectangle {
            anchors.fill: parent
            color: "transparent"
            border.width: 1
            border.color: VC.COLOR_OBJECT_BORDER
            z: 1
        }

        VScrollView {
            anchors.margins: 1

            ListView {
                id: list
                focus: true
                model: popup.combo ? popup.combo.model : null
                currentIndex: popup.combo ? popup.combo.currentIndex : -1
                boundsBehavior: Flickable.StopAtBounds
                interactive: false

                Keys.onDownPressed: popup.move(1)
                Keys.onUpPressed: popup.move(-1)
                Keys.onReturnPressed: popup.combo.close()
                Keys.onEnterPressed: popup.combo.close()
                Keys.onTabPressed: popup.combo.close()

                delegate: Rectangle {
                    width: list.width
                    height: popup.combo.rowHeight
                    readonly property bool current: index === popup.combo.currentIndex
                    color: current ? VC.COLOR_THEME_TITLE
                                   : (rowArea.containsMouse ? VC.COLOR_THEME_BUTTONAREA : "white")
                    VLabel {
                        objectName: "comboRowText"
                        anchors.left: parent.left
                        anchors.leftMargin: 5
                        anchors.verticalCenter: parent.verticalCenter
                        // A list model gives roles; a script array gives its entry as modelData.
                        text: model.modelData !== undefined && model.modelData !== null
                              ? "" + model.modelData.text : model.text
                        color: parent.current ? "white" : VC.COLOR_TEXT_DEFAULT
                    }
                    MouseArea {
                        id: rowArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: {
                            var combo = popup.combo;
                            combo.accepted();
                            combo.close();
                            combo.currentIndex = index;
                            combo.singleClicked(index);
                        }
                    }
                }
            }
        }
    }
}
