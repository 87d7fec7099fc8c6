import QtQuick 2.15
import QtQuick.Controls 1.4
import "../../../utility"
import "../../../rs/VConstant.js" as VC
import "../../../MainApp.js" as APP

// Who browsed a space, the latest visit first.
VWindow {
    id: window
    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property string mSpaceId: ""
    property bool loading: false
    property string failure: ""
    property alias logs: logs

    width: 320
    height: 420
    visible: true
    noBorder: true
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "transparent"
    windowTitle: "浏览轨迹"

    // A server date ("@Date@" and milliseconds) as local text.
    function dateText(value) {
        var m = /^@Date@(-?\d+)/.exec(String(value === undefined || value === null ? "" : value));
        return m ? Qt.formatDateTime(new Date(parseInt(m[1], 10)), "yyyy-MM-dd hh:mm") : "";
    }

    function refreshData() {
        if (!mService || mSpaceId.length === 0)
            return false;
        var space = mSpaceId;
        loading = true;
        failure = "";
        var asked = mService.getSpaceBrowsingLogs(space, " order by l.CreateDate desc", "",
                                                   function (code, text) {
            if (space !== window.mSpaceId)
                return;
            window.loading = false;
            if (code !== 0) {
                window.failure = "获取空间浏览轨迹日志失败";
                return;
            }
            var rows = [];
            try {
                var data = JSON.parse(String(text));
                rows = data && Array.isArray(data.Rows) ? data.Rows : [];
            } catch (e) {
                rows = [];
            }
            logs.clear();
            for (var i = 0; i < rows.length; ++i)
                logs.append({ "name": String(rows[i].NickName || ""), "date": window.dateText(rows[i].CreateDate) });
        });
        if (asked === false) {
            loading = false;
            failure = VC.OFFLINE_ERROR;
        }
        return asked !== false;
    }

    Component.onCompleted: refreshData()

    ListModel { id: logs }

    VWindowMainRectangle {
        anchors.fill: parent
    }

    VTitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        text: "浏览轨迹"
        color: "transparent"
        closeMouseArea.onClicked: APP.closeSpaceLogs()
        minimizeMouseArea.onClicked: window.showMinimized()
    }

    ListView {
        id: list
        anchors.top: titleBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        clip: true
        model: logs
        delegate: Item {
            width: list.width
            height: 28
            Text {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - dateLabel.width - 10
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: model.name
                font.family: VC.FontFamily_simsun
                font.pointSize: VC.FontPointSize_10
            }
            Text {
                id: dateLabel
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: model.date
                color: "#777777"
                font.family: VC.FontFamily_simsun
                font.pointSize: VC.FontPointSize_9
            }
        }
    }

    Text {
        objectName: "spaceLogsState"
        anchors.centerIn: list
        visible: window.loading || window.failure.length > 0 || logs.count === 0
        textFormat: Text.PlainText
        text: window.loading ? "正在加载中..." : (window.failure.length > 0 ? window.failure : "暂无浏览记录")
        color: "#777777"
        font.family: VC.FontFamily_simsun
        font.pointSize: VC.FontPointSize_10
    }
}
