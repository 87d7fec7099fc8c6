import QtQuick 2.15
import "../../MainApp.js" as APP
import "memo"

// "工地直播详情".
VRecordDetail {
    kind: 2
    titleText: "工地直播详情"
    onClosing: APP.closeLiveDefail()
}
