import QtQuick 2.15
import QtQuick.Controls 1.4
import "../../../utility"
import "../../../rs/VConstant.js" as VC
import "../../../MainApp.js" as APP
import "../../../rs/VS.js" as VS
import "VRecordRules.js" as R

// The paged list of a project's memos (kind 1) or site-live records (kind 2)
// with its search options.
Item {
    id: view
    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property var mUser: typeof KOBUUser !== "undefined" ? KOBUUser : null
    property var project: null
    property int kind: R.KIND_MEMO
    property int firstPageDelay: 100
    property int lastPageCount: R.PAGE
    property bool loading: false
    property bool saving: false
    property string options: ""
    property var records: []
    property alias listView: list
    property alias creatorBox: creatorBox
    property alias dateBox: dateBox
    property alias groupBox: groupBox

    function recordAt(i) {
        return kind === R.KIND_LIVE ? project.getLive(i) : project.getMemo(i);
    }
    function recordCount() {
        return kind === R.KIND_LIVE ? project.liveCount : project.memoCount;
    }
    function rebuild() {
        var rows = [];
        if (project) {
            var n = recordCount();
            for (var i = 0; i < n; ++i) {
                var r = recordAt(i);
                if (r)
                    rows.push(r);
            }
        }
        records = rows;
    }
    function request(refresh) {
        if (!mService || !project)
            return;
        var last = refresh ? null : R.cursor(records);
        var ok;
        if (kind === R.KIND_LIVE)
            ok = last ? mService.getProjectSupervisionList(project, options, false, R.PAGE, last)
                      : mService.getProjectSupervisionList(project, options, true, R.PAGE);
        else
            ok = last ? mService.getProjectMemoList(project, options, false, R.PAGE, last)
                      : mService.getProjectMemoList(project, options, true, R.PAGE);
        loading = ok === true;
    }
    // A changed search option restarts the list.
    function restart() {
        options = R.searchOptions(creatorBox.currentValue(), dateBox.currentText, new Date(),
                                  fromField.date(), toField.date(), groupBox.currentValue());
        lastPageCount = R.PAGE;
        request(true);
    }
    function checkNextPage() {
        if (R.needNextPage(list.contentY, list.height, list.contentHeight, lastPageCount, loading))
            request(false);
    }
    function loaded(count) {
        loading = false;
        lastPageCount = count;
        rebuild();
        fillCreators();
    }
    function fillCreators() {
        if (!mService)
            return;
        var text = kind === R.KIND_LIVE ? mService.getProjectLiveCreators(project)
                                        : mService.getProjectMemoCreators(project);
        var rows = [];
        try {
            rows = JSON.parse(text).Rows || [];
        } catch (e) {
        }
        var current = creatorBox.currentValue();
        var m = [{ "text": "全部创建人", "value": "" }];
        for (var i = 0; i < rows.length; ++i)
            m.push({ "text": "" + rows[i].text, "value": "" + rows[i].value });
        if (JSON.stringify(m) === JSON.stringify(creatorBox.entries))
            return;
        creatorBox.entries = m;
        for (var k = 0; k < m.length; ++k) {
            if (m[k].value === current)
                creatorBox.currentIndex = k;
        }
    }
    function fillGroups() {
        var m = [{ "text": "全部项目群", "value": "" }];
        if (project) {
            for (var i = 0; i < project.projectGroupCount; ++i) {
                var g = project.getProjectGroup(i);
                if (g)
                    m.push({ "text": g.name, "value": g.id });
            }
        }
        groupBox.entries = m;
    }
    // The editor for a new record (null) or for one of the list.
    function write(record) {
        if (!mUser || !mUser.isOnline) {
            APP.showWarning(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
            return;
        }
        VS.makeObject(kind === R.KIND_LIVE ? VC.ClassName_DlgAddOrEditProjectLive
                                           : VC.ClassName_DlgAddOrEditProjectMemo, null,
                      { "project": project, "record": record ? record : null, "listView": view });
    }
    // The saving text shows until the record's save ends.
    function watchSave(record) {
        saving = true;
        var done = function (state) {
            if (state !== 0)
                return;
            saving = false;
            record.saveStateChanged.disconnect(done);
        };
        record.saveStateChanged.connect(done);
    }

    Component.onCompleted: {
        fillGroups();
        firstPage.start();
    }
    Timer {
        id: firstPage
        interval: view.firstPageDelay
        onTriggered: view.request(true)
    }
    Connections {
        target: view.project
        ignoreUnknownSignals: true
        function onMemoLoaded(count) { if (view.kind === R.KIND_MEMO) view.loaded(count); }
        function onLiveLoaded(count) { if (view.kind === R.KIND_LIVE) view.loaded(count); }
        function onMemoIncrease() { if (view.kind === R.KIND_MEMO) view.rebuild(); }
        function onMemoReduce() { if (view.kind === R.KIND_MEMO) view.rebuild(); }
        function onMemoMove() { if (view.kind === R.KIND_MEMO) view.rebuild(); }
        function onMemoClear() { if (view.kind === R.KIND_MEMO) view.rebuild(); }
        function onLiveIncrease() { if (view.kind === R.KIND_LIVE) view.rebuild(); }
        function onLiveReduce() { if (view.kind === R.KIND_LIVE) view.rebuild(); }
        function onLiveMove() { if (view.kind === R.KIND_LIVE) view.rebuild(); }
        function onLiveClear() { if (view.kind === R.KIND_LIVE) view.rebuild(); }
        function onProjectGroupCountChanged() { view.fillGroups(); }
    }

    // The year-month picker fills both days with the chosen month.
    function pickMonth() {
        var p = monthButton.mapToGlobal(0, monthButton.height + 2);
        var from = fromField.date();
        var picker = VS.makeObject(VC.ClassName_FrmSelectDate, null, {
            "x": p.x, "y": p.y,
            "mYear": from ? from.getFullYear() : new Date().getFullYear(),
            "mMonth": from ? from.getMonth() + 1 : 0 });
        if (!picker)
            return;
        picker.dateSelected.connect(function (year, month) {
            var range = R.monthRange(year, month);
            fromField.text = range.first;
            toField.text = range.last;
            view.restart();
        });
    }

    Row {
        id: searchRow
        x: 8
        y: 6
        height: 26
        spacing: 6
        VOptionBox { id: creatorBox; width: 110; onActivated: view.restart() }
        VOptionBox {
            id: dateBox
            width: 100
            entries: [{ "text": "全部时间", "value": "" }, { "text": "今天", "value": "今天" },
                      { "text": "本周", "value": "本周" }, { "text": "本月", "value": "本月" },
                      { "text": "自定义", "value": "自定义" }]
            onActivated: view.restart()
        }
        VDateField { id: fromField; visible: dateBox.currentText === "自定义"; onAccepted: view.restart() }
        VDateField { id: toField; visible: dateBox.currentText === "自定义"; onAccepted: view.restart() }
        Text {
            id: monthButton
            visible: dateBox.currentText === "自定义"
            anchors.verticalCenter: parent.verticalCenter
            text: "选择月份"
            color: "#2a5caa"
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: view.pickMonth()
            }
        }
        VOptionBox { id: groupBox; width: 110; onActivated: view.restart() }
    }

    ListView {
        id: list
        anchors.top: searchRow.bottom
        anchors.topMargin: 6
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        spacing: 1
        model: view.records
        delegate: VRecordItem {
            width: list.width
            record: modelData
            kind: view.kind
            mService: view.mService
            mUser: view.mUser
            onEditRequested: view.write(modelData)
            onOpenRequested: {
                if (view.kind === R.KIND_LIVE)
                    APP.showLiveDefail(view.project, modelData.id, false, false);
                else
                    APP.showMemoDefail(view.project, modelData.id, false, false);
            }
        }
        footer: Text {
            width: list.width
            height: text.length > 0 ? 30 : 0
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: "#888888"
            text: R.footerText(view.loading, R.listEnded(view.lastPageCount), view.saving, view.kind)
        }
        onContentYChanged: view.checkNextPage()
    }
}
