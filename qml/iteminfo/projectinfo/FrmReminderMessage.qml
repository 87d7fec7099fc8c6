import QtQuick 2.15
import "../../utility"
import "../../MainApp.js" as APP
import "memo/VRecordRules.js" as R

// "提醒消息": a project's unread reminders first, then marked read; the read
// ones when there are none, or on "更多".
VWindow {
    id: window
    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property string mProjectId: ""
    property var project: mService && mProjectId.length > 0 ? mService.getProjectInfo(mProjectId) : null
    property var unreadRows: []
    property var readRows: []
    property bool readLoaded: false

    width: 460
    height: 520
    visible: true
    noBorder: true
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "transparent"
    windowTitle: "提醒消息"

    function resetProjectId(projectId) {
        mProjectId = projectId;
        start();
    }
    function start() {
        unreadRows = [];
        readRows = [];
        readLoaded = false;
        if (mService && mProjectId.length > 0)
            mService.getReadingReminderList(mProjectId);
    }
    function more() {
        if (mService && mProjectId.length > 0)
            mService.getReadedReminderList(mProjectId, 1, readRows.length);
    }
    function collect(count, getter) {
        var out = [];
        if (!project)
            return out;
        var n = project[count]();
        for (var i = 0; i < n; ++i) {
            var r = project[getter](i);
            if (r)
                out.push(r);
        }
        return out;
    }
    function answered(projectId, state) {
        if (projectId !== mProjectId)
            return;
        if (state === 0) {
            unreadRows = collect("getReadingReminderCount", "getReadingReminder");
            var next = R.reminderNext(0, unreadRows.length, false);
            if (next === "read")
                mService.setReadingReminders(mProjectId);
            else
                more();
        } else {
            readLoaded = true;
            readRows = collect("getReadedReminderCount", "getReadedReminder");
        }
    }
    function open(r) {
        if (!project || !r)
            return;
        if (r.sourceType === 2)
            APP.showLiveDefail(project, r.sourceId, false, false);
        else
            APP.showMemoDefail(project, r.sourceId, false, false);
    }
    function closeWindow() {
        APP.closeReminderMessage();
    }

    Component.onCompleted: start()
    Connections {
        target: window.mService
        ignoreUnknownSignals: true
        function onGetReadingReminderListSuccess(projectId, state) { window.answered(projectId, state); }
    }

    VWindowMainRectangle {
        anchors.fill: parent
    }
    VTitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        text: window.project ? "提醒消息 - " + window.project.name : "提醒消息"
        color: "transparent"
        closeMouseArea.onClicked: window.closeWindow()
        minimizeMouseArea.onClicked: window.showMinimized()
    }
    ListView {
        id: list
        anchors.top: titleBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: moreButton.top
        anchors.margins: 10
        clip: true
        spacing: 2
        model: window.unreadRows.concat(window.readRows)
        delegate: FrmReminderContent {
            width: list.width
            reminder: modelData
            unread: index < window.unreadRows.length
            onOpenRequested: window.open(modelData)
        }
        footer: Text {
            width: list.width
            height: 30
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: "#888888"
            text: list.count === 0 ? "暂无提醒消息" : ""
        }
    }
    VButton {
        id: moreButton
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        text: "更多"
        onClicked: window.more()
    }
}
