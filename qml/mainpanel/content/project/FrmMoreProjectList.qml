import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Window 2.15
import "../../../utility"
import "../../../rs/VConstant.js" as VC
import "../../../MainApp.js" as APP
import "VProjectViewRules.js" as Rules

// "更多项目": every project of a type, hidden ones too, with a search and a
// show/hide switch for each.
VWindow {
    id: window
    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property var mUser: typeof KOBUUser !== "undefined" ? KOBUUser : null
    property int mType: VC.CUSTOMERREGISTRATION_PROJECT
    property int mVisibility: mService ? Number(mService.value(VC.MARKMOREPROJECTWINDOWVISIBILITY,
                                                              Window.Windowed)) : Window.Windowed
    property bool loading: false
    property var ids: []
    property alias searchField: searchField
    property alias fieldBox: fieldBox

    width: mService ? Number(mService.value(VC.MARKMOREPROJECTWINDOWWIDTH, 640)) : 640
    height: mService ? Number(mService.value(VC.MARKMOREPROJECTWINDOWHEIGHT, 480)) : 480
    visible: true
    noBorder: true
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "transparent"
    windowTitle: "更多项目"
    onVisibilityChanged: if (visibility !== Window.Hidden && visibility !== Window.Minimized) mVisibility = visibility

    // Both types are loaded again, then the search runs.
    function loadWindowData(type) {
        if (type !== undefined)
            mType = type;
        typeBox.currentIndex = mType === VC.CUSTOMERREGISTRATION_ARCHIVE ? 1 : 0;
        if (!mService)
            return;
        loading = true;
        var pending = 2;
        var done = function (code, value) {
            if (code !== 0)
                APP.showInformation("项目", String(value));
            pending -= 1;
            if (pending <= 0) {
                window.loading = false;
                window.search();
            }
        };
        mService.refreshProjectList(VC.CUSTOMERREGISTRATION_PROJECT, true, false, done);
        mService.refreshProjectList(VC.CUSTOMERREGISTRATION_ARCHIVE, true, false, done);
        search();
    }

    function search() {
        if (!mService)
            return;
        var answer = JSON.parse(mService.getProjectsByCondition(mType, String(fieldBox.currentIndex),
                                                                searchField.text));
        var list = [];
        var rows = answer.result || [];
        for (var i = 0; i < rows.length; ++i)
            list.push(rows[i].Id);
        ids = list;
    }

    // A switch was turned: the attention goes to the server, or back on
    // failure; the box shows the project's state again either way.
    function setShown(project, showing, box) {
        if (!mUser || !mUser.isOnline) {
            box.follow();
            APP.showWarning(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
            return;
        }
        var before = project.attention;
        project.attention = showing ? VC.ProjectAttention_display : VC.ProjectAttention_undisplay;
        if (mService.setProjectAttention(project) !== 0) {
            project.attention = before;
            box.follow();
            APP.showInformation("项目", Rules.attentionFailure(showing));
            return;
        }
        box.follow();
        mService.updateProjectPosition(mService.getCurrentProjectCatagory(), project);
        mService.getProjectList();
    }

    VWindowMainRectangle {
        anchors.fill: parent
    }

    VTitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        text: "更多项目"
        color: "transparent"
        closeMouseArea.onClicked: APP.closeMoreProjectList()
        minimizeMouseArea.onClicked: window.showMinimized()
    }

    Row {
        id: searchRow
        anchors.top: titleBar.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.leftMargin: 12
        spacing: 8
        height: 26
        ComboBox {
            id: typeBox
            width: 70
            model: ["项目", "归档"]
            onActivated: {
                window.mType = index === 1 ? VC.CUSTOMERREGISTRATION_ARCHIVE
                                           : VC.CUSTOMERREGISTRATION_PROJECT;
                window.search();
            }
        }
        ComboBox {
            id: fieldBox
            width: 90
            model: ["全部", "项目号", "项目编码", "项目名称", "项目地址", "业主"]
            onActivated: window.search()
        }
        VTextField {
            id: searchField
            width: 220
            placeholderText: "搜索"
            onTextChanged: window.search()
        }
    }

    VLoading {
        anchors.centerIn: parent
        visible: window.loading
    }

    Rectangle {
        anchors.top: searchRow.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        color: "white"
        border.color: VC.COLOR_OBJECT_BORDER_2
        ListView {
            id: list
            anchors.fill: parent
            anchors.margins: 1
            clip: true
            model: window.ids
            delegate: Rectangle {
                readonly property var project: window.mService ? window.mService.getProjectInfo(modelData) : null
                width: list.width
                height: 36
                color: index % 2 ? VC.COLOR_ALTERNATE_BKG : "white"
                Text {
                    x: 10
                    width: parent.width - 110
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: parent.project ? parent.project.name : ""
                    font.family: VC.FontFamily_simsun
                    font.pointSize: VC.FontPointSize_10
                }
                CheckBox {
                    id: shownBox
                    objectName: "shown:" + modelData
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: "显示"
                    readonly property var project: parent.project
                    // A click breaks the binding; this puts it back.
                    function follow() {
                        checked = Qt.binding(function () {
                            var p = shownBox.project;
                            return p ? Rules.projectShown(p.attention, p.projectSupply ? p.projectSupply.signMode : 0)
                                     : false;
                        });
                    }
                    Component.onCompleted: follow()
                    onClicked: if (project) window.setShown(project, checked, shownBox)
                }
            }
        }
    }
}
