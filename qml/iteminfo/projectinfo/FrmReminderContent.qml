import QtQuick 2.15
import "../../rs/VFunction.js" as VF
import "memo/VRecordRules.js" as R

// One reading reminder; a click opens its record.
Rectangle {
    id: row
    property var reminder: null
    property bool unread: false
    signal openRequested()
    height: column.height + 12
    color: unread ? "#FFF8E6" : "white"
    border.color: "#e4e4e4"
    Column {
        id: column
        x: 8
        y: 6
        width: row.width - 16
        spacing: 3
        Text {
            width: column.width
            wrapMode: Text.Wrap
            textFormat: Text.RichText
            text: row.reminder ? R.richText(R.reminderText(row.reminder)) : ""
        }
        Text {
            color: "#888888"
            text: row.reminder && row.reminder.createDate ? VF.format(row.reminder.createDate, "yyyy-MM-dd hh:mm") : ""
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: row.openRequested()
    }
}
