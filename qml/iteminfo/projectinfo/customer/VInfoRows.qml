import QtQuick 2.15
import "../../../rs/VConstant.js" as VC

// Label and value rows, all plain text.
Column {
    id: rowsView
    // [[label, value], ...]
    property var rows: []

    spacing: 8

    Repeater {
        model: rowsView.rows
        delegate: Row {
            width: rowsView.width
            spacing: 10
            Text {
                width: 100
                horizontalAlignment: Text.AlignRight
                textFormat: Text.PlainText
                text: modelData[0] + "："
                color: "#777777"
                font.family: VC.FontFamily_simsun
                font.pointSize: VC.FontPointSize_10
            }
            Text {
                width: rowsView.width - 110
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: modelData[1] === undefined || modelData[1] === null ? "" : String(modelData[1])
                font.family: VC.FontFamily_simsun
                font.pointSize: VC.FontPointSize_10
            }
        }
    }
}
