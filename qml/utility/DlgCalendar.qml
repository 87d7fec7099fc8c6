import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Controls 1.4

// Calendar pop-up; a double click picks a date and closes it.
Window {
    id: dialog
    property alias maximumDate: calendar.maximumDate
    property alias minimumDate: calendar.minimumDate
    property alias selectedDate: calendar.selectedDate
    property alias calendar: calendar
    signal doubleClickEvent(var date)

    width: 250
    height: 250
    flags: Qt.FramelessWindowHint | Qt.Tool | Qt.WindowStaysOnTopHint

    onActiveChanged: if (!active) close()

    Calendar {
        id: calendar
        width: dialog.width
        height: dialog.height
        focus: true
        onDoubleClicked: {
            dialog.doubleClickEvent(date);
            dialog.close();
        }
    }
}
