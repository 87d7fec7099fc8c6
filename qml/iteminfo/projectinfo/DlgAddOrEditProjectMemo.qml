import QtQuick 2.15
import "memo"

// "写备忘录" / "修改备忘录".
VRecordDialog {
    kind: 1
    newTitle: "写备忘录"
    editTitle: "修改备忘录"
}
