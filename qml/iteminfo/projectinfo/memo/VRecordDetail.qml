import QtQuick 2.15
import "../../../utility"
import "VRecordRules.js" as R

// The detail window of one record with "上一条" / "下一条".
VWindow {
    id: window
    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property var mUser: typeof KOBUUser !== "undefined" ? KOBUUser : null
    property int kind: R.KIND_MEMO
    property string titleText: "备忘录详情"
    property var project: null
    property string recordId: ""
    property var record: null
    signal closing()

    width: 560
    height: 560
    visible: true
    noBorder: true
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "transparent"
    windowTitle: titleText

    function find(id) {
        if (!project)
            return null;
        return kind === R.KIND_LIVE ? project.getLiveById(id) : project.getMemoById(id);
    }
    // Called by the window manager on every show.
    function onLoaded(projectInfo, id, browse, alternate) {
        project = projectInfo;
        show(id);
    }
    function show(id) {
        recordId = id;
        record = find(id);
        if (!mService || !project)
            return;
        var done = function () { window.record = window.find(window.recordId); };
        if (kind === R.KIND_LIVE)
            mService.getProjectSupervisionInfo(project, id, done);
        else
            mService.getProjectMemoInfo(project, id, done);
    }
    function hasPrev() {
        return project && recordId.length > 0
               && (kind === R.KIND_LIVE ? project.hasPrevLiveInfo(recordId) : project.hasPrevMemoInfo(recordId));
    }
    function hasNext() {
        return project && recordId.length > 0
               && (kind === R.KIND_LIVE ? project.hasNextLiveInfo(recordId) : project.hasNextMemoInfo(recordId));
    }
    function step(forward) {
        var r = kind === R.KIND_LIVE ? (forward ? project.getNextLiveInfo(recordId) : project.getPrevLiveInfo(recordId))
                                     : (forward ? project.getNextMemoInfo(recordId) : project.getPrevMemoInfo(recordId));
        if (r)
            show(r.id);
    }
    function closeWindow() {
        // The window manager deletes the window.
        closing();
    }

    VWindowMainRectangle {
        anchors.fill: parent
    }
    VTitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        text: window.titleText
        color: "transparent"
        closeMouseArea.onClicked: window.closeWindow()
        minimizeMouseArea.onClicked: window.showMinimized()
    }
    Flickable {
        id: flick
        anchors.top: titleBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: buttons.top
        anchors.margins: 10
        clip: true
        contentHeight: item.height
        VRecordItem {
            id: item
            width: flick.width
            record: window.record
            kind: window.kind
            mService: window.mService
            mUser: window.mUser
        }
    }
    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        spacing: 8
        height: 28
        VButton {
            text: "上一条"
            enabled: window.record !== null && window.hasPrev()
            onClicked: window.step(false)
        }
        VButton {
            text: "下一条"
            enabled: window.record !== null && window.hasNext()
            onClicked: window.step(true)
        }
    }
}
