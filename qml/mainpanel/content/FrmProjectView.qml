import QtQuick 2.15
import QtQuick.Controls 1.4
import "../../utility"
import "../../rs/VConstant.js" as VC
import "../../MainApp.js" as APP
import "project"
import "project/VProjectViewRules.js" as Rules

// The project tab: type, state and read filters over the facade's project
// list, grouped under "置顶" and the states, with the project menu.
Rectangle {
    id: view
    property var mApp: typeof KOBU !== "undefined" ? KOBU : null
    property var mUser: typeof KOBUUser !== "undefined" ? KOBUUser : null
    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property int mType: VC.CUSTOMERREGISTRATION_PROJECT
    property int mState: Rules.STATE_ALL
    property int mRead: Rules.READ_ALL
    property bool loading: true
    // The rows of the last list or filter answer, in the facade's order.
    property var rows: []
    property var stateValues: [Rules.STATE_ALL]
    property alias entries: entries
    property alias listView: listView
    property alias typeBox: typeBox
    property alias stateBox: stateBox
    property alias readBox: readBox
    property alias menu: menu
    property real _keptY: 0

    color: VC.COLOR_THEME_MAINPANELCONTENT

    function slideIn() {}

    function stateName(state) {
        if (!mApp || !mApp.dictinary)
            return "";
        return mApp.dictinary.getGroupName("项目状态", state);
    }

    function fillStates() {
        var texts = ["项目状态"];
        var values = [Rules.STATE_ALL];
        var group = mApp && mApp.dictinary ? mApp.dictinary.getGroup("项目状态") : "";
        if (group && group.length > 0) {
            var rowsOf = JSON.parse(group).Rows || [];
            for (var i = 0; i < rowsOf.length; ++i) {
                texts.push(rowsOf[i].text);
                values.push(rowsOf[i].value);
            }
        }
        stateValues = values;
        stateBox.model = texts;
    }

    function showRows() {
        _keptY = listView.contentY;
        Rules.applyEntries(entries, Rules.groupRows(rows, mType, mState, mRead, stateName));
        keepScroll.start();
    }

    function applyFilter() {
        if (!mService)
            return;
        mService.filterProject(JSON.stringify({ "CustomerRegistration": mType, "State": mState,
                                                "IsRead": mRead }));
    }

    function setType(index) {
        mType = typeBox.values[index];
        rows = [];
        entries.clear();
        if (mService)
            mService.refreshProjectList(mType);
    }

    // Back to the first entries; true when a filter was set.
    function resetFilters() {
        var filtered = typeBox.currentIndex !== 0 || mState !== Rules.STATE_ALL
                || mRead !== Rules.READ_ALL;
        stateBox.currentIndex = 0;
        readBox.currentIndex = 0;
        mState = Rules.STATE_ALL;
        mRead = Rules.READ_ALL;
        if (typeBox.currentIndex !== 0) {
            typeBox.currentIndex = 0;
            setType(0);
        } else if (filtered) {
            applyFilter();
        }
        return filtered;
    }

    function listedEntries() {
        var list = [];
        for (var i = 0; i < entries.count; ++i) {
            var e = entries.get(i);
            list.push({ "header": e.header, "key": e.key, "id": e.id, "count": e.count,
                        "title": e.title });
        }
        return list;
    }

    // A created project goes in at the row the facade gives, in the facade's
    // order among the rows too.
    function insertCreated(info, index) {
        var row = Rules.projectRow(info);
        if (!Rules.rowShown(row, mType, mState, mRead))
            return;
        for (var r = 0; r < rows.length; ++r) {
            if (rows[r].Id === row.Id)
                return;
        }
        var list = Rules.insertCreated(listedEntries(), index, row, stateName);
        if (list === null) {
            applyFilter();
            return;
        }
        var at = list.map(function (e) { return e.header ? "" : e.id; }).indexOf(row.Id);
        var before = "";
        for (var i = at - 1; i >= 0 && before.length === 0; --i)
            before = list[i].header ? "" : list[i].id;
        var copy = rows.slice();
        var pos = 0;
        for (var j = 0; j < copy.length && before.length > 0; ++j) {
            if (copy[j].Id === before)
                pos = j + 1;
        }
        copy.splice(pos, 0, row);
        rows = copy;
        _keptY = listView.contentY;
        Rules.applyEntries(entries, list);
        keepScroll.start();
    }

    function projectOf(id) {
        return mService ? mService.getProjectInfo(id) : null;
    }

    function removeRow(id) {
        var kept = [];
        for (var i = 0; i < rows.length; ++i) {
            if (rows[i].Id !== id)
                kept.push(rows[i]);
        }
        rows = kept;
        showRows();
    }

    function readRows(text) {
        var doc = null;
        try {
            doc = JSON.parse(text);
        } catch (e) {
            return null;
        }
        return doc && doc.Code !== -1 && doc.Rows ? doc.Rows : null;
    }

    Component.onCompleted: {
        fillStates();
        if (mService)
            mService.getProjectList();
    }

    Connections {
        target: view.mService
        ignoreUnknownSignals: true
        function onGetProjectListSuccess(data) {
            view.loading = false;
            var list = view.readRows(String(data));
            if (list !== null) {
                view.rows = list;
                view.showRows();
            }
            view.mService.refreshDataEnd(3);
        }
        function onFilterSuccess(json) {
            var list = view.readRows(json);
            if (list !== null) {
                view.rows = list;
                view.showRows();
            }
        }
        function onCreateProjectSuccess(info, index) {
            // A filtered list is asked for again; it brings the project.
            if (!view.resetFilters() && info)
                view.insertCreated(info, index);
            APP.showInformation("创建项目", "创建项目成功");
        }
        function onProjectDeleted(id) {
            view.removeRow(id);
            APP.removePeerInfo(id);
        }
    }

    // Keeps the scroll position across an update: to the end, to the start,
    // back to where it was.
    Timer {
        id: keepScroll
        interval: 1
        onTriggered: { listView.positionViewAtEnd(); toStart.start(); }
    }
    Timer {
        id: toStart
        interval: 1
        onTriggered: { listView.positionViewAtBeginning(); toKept.start(); }
    }
    Timer {
        id: toKept
        interval: 1
        onTriggered: listView.contentY = Math.min(view._keptY,
                                                  Math.max(0, listView.contentHeight - listView.height))
    }

    ListModel { id: entries }

    Row {
        id: filters
        x: 8
        y: 6
        spacing: 6
        height: 26
        ComboBox {
            id: typeBox
            width: 70
            model: ["项目", "归档"]
            readonly property var values: [VC.CUSTOMERREGISTRATION_PROJECT, VC.CUSTOMERREGISTRATION_ARCHIVE]
            onActivated: view.setType(index)
        }
        ComboBox {
            id: stateBox
            width: 90
            onActivated: {
                view.mState = view.stateValues[index];
                view.applyFilter();
            }
        }
        ComboBox {
            id: readBox
            width: 80
            model: ["阅读", "未阅读", "已阅读"]
            readonly property var values: [Rules.READ_ALL, Rules.READ_UNREAD, Rules.READ_READ]
            onActivated: {
                view.mRead = values[index];
                view.applyFilter();
            }
        }
    }

    VLoading {
        anchors.centerIn: parent
        visible: view.loading
    }

    ListView {
        id: listView
        anchors.top: filters.bottom
        anchors.topMargin: 6
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        model: entries
        delegate: Loader {
            width: listView.width
            sourceComponent: model.header ? headerRow : projectRow
            property string entryId: model.id
            property string entryTitle: model.title
        }
    }

    Component {
        id: headerRow
        Rectangle {
            height: 24
            color: VC.COLOR_GROUP_DEFAULT
            Text {
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: parent.parent ? parent.parent.entryTitle : ""
                font.family: VC.FontFamily_simsun
                font.pointSize: VC.FontPointSize_9
                color: "#555555"
            }
        }
    }

    Component {
        id: projectRow
        Rectangle {
            id: rowItem
            readonly property var project: parent && parent.entryId ? view.projectOf(parent.entryId) : null
            height: 44
            color: mouse.containsMouse ? VC.COLOR_PEER_HOVERED : "white"
            Rectangle {
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 30
                height: 30
                radius: 4
                color: VC.COLOR_THEME_TITLE
                Text {
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: rowItem.project ? rowItem.project.name.substr(0, 1) : ""
                    color: "white"
                    font.pointSize: VC.FontPointSize_10
                }
            }
            Text {
                x: 50
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 80
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: rowItem.project ? rowItem.project.name : ""
                font.family: VC.FontFamily_simsun
                font.pointSize: VC.FontPointSize_10
            }
            Rectangle {
                visible: rowItem.project !== null
                         && (!rowItem.project.hasRead || rowItem.project.readingReminderCount > 0)
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                width: 8
                height: 8
                radius: 4
                color: "red"
            }
            MouseArea {
                id: mouse
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onDoubleClicked: if (rowItem.project) APP.showPeerInfo(rowItem.project, VC.TAB_PROJECT_INFO)
                onClicked: {
                    if (mouse.button === Qt.RightButton && rowItem.project)
                        menu.openFor(rowItem.project);
                }
            }
        }
    }

    VProjectMenu {
        id: menu
        mService: view.mService
        mUser: view.mUser
        mType: view.mType
        onHidden: view.removeRow(projectId)
        onMoved: view.mService.getProjectList()
    }
}
