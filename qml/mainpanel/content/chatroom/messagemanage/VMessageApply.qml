import QtQuick 2.15
import "../../../../rs/VConstant.js" as VC

// A notice row: its plain text centred in a rounded box.
Item {
    id: row
    property var message: null
    property alias bodyText: label
    width: parent ? parent.width : 400
    height: box.height + 10
    Rectangle {
        id: box
        anchors.centerIn: parent
        width: Math.min(label.implicitWidth + 20, row.width - 40)
        height: label.height + 8
        radius: 4
        color: "#E6E6E6"
        TextEdit {
            id: label
            anchors.centerIn: parent
            width: parent.width - 20
            readOnly: true
            selectByMouse: true
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            horizontalAlignment: TextEdit.AlignHCenter
            text: row.message ? row.message.message : ""
            font.family: VC.FontFamily_simsun
            font.pointSize: VC.FontPointSize_8
        }
    }
}
