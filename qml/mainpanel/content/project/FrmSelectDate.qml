import QtQuick 2.15
import QtQuick.Window 2.15
import "../../../utility"
import "../../../rs/VConstant.js" as VC

// A year and month picker; a click on a month reports it and closes, losing
// the focus closes it too.
VWindow {
    id: window
    closesAtSignOut: true
    property int mYear: new Date().getFullYear()
    // 1 to 12; 0 marks none.
    property int mMonth: 0
    property bool mDone: false
    signal dateSelected(int year, int month)

    width: 210
    height: 150
    visible: true
    noBorder: true
    fixedSize: true
    topHint: true
    centered: false
    windowGlow: false
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    color: "transparent"

    function pick(month) {
        if (mDone)
            return;
        mDone = true;
        dateSelected(mYear, month);
        deleteWindow();
    }
    function dismiss() {
        if (mDone)
            return;
        mDone = true;
        deleteWindow();
    }
    onActiveChanged: if (!active && visible) dismiss()

    Rectangle {
        anchors.fill: parent
        color: "white"
        border.color: VC.COLOR_OBJECT_BORDER_2
        radius: 3

        Row {
            id: yearRow
            anchors.horizontalCenter: parent.horizontalCenter
            y: 6
            spacing: 20
            Text {
                text: "<"
                font.pointSize: VC.FontPointSize_10
                MouseArea { anchors.fill: parent; anchors.margins: -6; onClicked: window.mYear -= 1 }
            }
            Text {
                text: window.mYear + "年"
                font.family: VC.FontFamily_simsun
                font.pointSize: VC.FontPointSize_10
                font.bold: true
            }
            Text {
                text: ">"
                font.pointSize: VC.FontPointSize_10
                MouseArea { anchors.fill: parent; anchors.margins: -6; onClicked: window.mYear += 1 }
            }
        }
        Grid {
            anchors.top: yearRow.bottom
            anchors.topMargin: 8
            anchors.horizontalCenter: parent.horizontalCenter
            columns: 4
            spacing: 4
            Repeater {
                model: 12
                delegate: Rectangle {
                    width: 44
                    height: 30
                    radius: 2
                    color: index + 1 === window.mMonth ? VC.COLOR_THEME_TITLE
                                                        : (area.containsMouse ? "#DDEBF7" : "#F4F8FC")
                    Text {
                        anchors.centerIn: parent
                        text: (index + 1) + "月"
                        color: index + 1 === window.mMonth ? "white" : "#333333"
                        font.family: VC.FontFamily_simsun
                        font.pointSize: VC.FontPointSize_9
                    }
                    MouseArea {
                        id: area
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: window.pick(index + 1)
                    }
                }
            }
        }
    }
}
