import QtQuick 2.15
import "../../MainApp.js" as APP
import "memo"

// "备忘录详情".
VRecordDetail {
    kind: 1
    titleText: "备忘录详情"
    onClosing: APP.closeMemoDefail()
}
