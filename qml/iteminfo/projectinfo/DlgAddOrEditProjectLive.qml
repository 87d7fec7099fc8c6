import QtQuick 2.15
import "memo"

// "写工地直播" / "修改工地直播".
VRecordDialog {
    kind: 2
    newTitle: "写工地直播"
    editTitle: "修改工地直播"
}
