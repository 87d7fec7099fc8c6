import QtQuick 2.15
import QtQuick.Window 2.15
import VWindow 1.0
import VUtility 1.0
import "../../CloudApp.js" as CLOUD
import "../../../rs/VConstant.js" as VC
import "../../../utility"

// Chooses share targets: sources ({title, targets: [{type, id, name, section}]})
// listed by heading; targets already shared show checked and cannot be chosen again.
VWindow {
    id: window
    property var mSources: []
    property var mExisting: ({})
    property var mChecked: ({})
    property int mRevision: 0
    readonly property var entries: {
        var list = [];
        for (var s = 0; s < mSources.length; ++s) {
            var source = mSources[s];
            var section = "";
            for (var t = 0; t < source.targets.length; ++t) {
                var target = source.targets[t];
                var heading = source.title + (target.section && target.section !== source.title
                                              ? " · " + target.section : "");
                if (heading !== section) {
                    section = heading;
                    list.push({ "heading": heading });
                }
                list.push({ "target": target, "key": target.type + ":" + target.id });
            }
        }
        return list;
    }
    property alias list: list
    property bool _done: false
    signal chosen(var targets)

    width: 360
    height: 440
    noBorder: true
    fixedSize: true
    topHint: true
    noNotifyIcon: true
    windowTitle: "选择共享对象"
    color: "transparent"
    visible: true

    function isChecked(key) { return mRevision >= 0 && (mChecked[key] === true || mExisting[key] === true); }
    function toggle(key) {
        if (mExisting[key] === true)
            return;
        var next = {};
        for (var k in mChecked)
            next[k] = mChecked[k];
        next[key] = !(mChecked[key] === true);
        mChecked = next;
        mRevision += 1;
    }
    function checkedTargets() {
        var out = [];
        var seen = {};
        for (var i = 0; i < entries.length; ++i) {
            var e = entries[i];
            if (e.target && mChecked[e.key] === true && !seen[e.key]) {
                seen[e.key] = true;
                out.push(e.target);
            }
        }
        return out;
    }
    function accept() {
        if (_done)
            return false;
        _done = true;
        chosen(checkedTargets());
        CLOUD.closeShareMembers();
        return true;
    }
    function cancel() {
        _done = true;
        CLOUD.closeShareMembers();
    }

    VShortcut {
        shortcut: "Escape"
        target: window
        onTrigger: window.cancel()
    }

    Rectangle {
        anchors.fill: parent
        color: VC.COLOR_THEME_CONTENT
        border.color: "#19578B"

        VTitleBar {
            id: titleBar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            text: window.windowTitle
            minimizeIconVisible: false
            closeMouseArea.onClicked: window.cancel()
        }

        ListView {
            id: list
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: titleBar.bottom
            anchors.bottom: buttons.top
            anchors.margins: 8
            clip: true
            model: window.entries
            delegate: Item {
                width: list.width
                height: 24
                Text {
                    visible: modelData.heading !== undefined
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData.heading !== undefined ? modelData.heading : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    width: parent.width
                    font.pixelSize: 12
                    font.bold: true
                    color: "#19578B"
                }
                VCloudCheckRow {
                    visible: modelData.target !== undefined
                    x: 12
                    width: parent.width - 12
                    text: modelData.target ? modelData.target.name : ""
                    enabled: modelData.key ? window.mExisting[modelData.key] !== true : false
                    checked: modelData.key ? window.isChecked(modelData.key) : false
                    onToggled: window.toggle(modelData.key)
                }
            }
        }
        Text {
            anchors.centerIn: list
            visible: window.entries.length === 0
            text: "没有可共享的对象"
            font.pixelSize: 12
            color: "#888888"
        }

        Rectangle {
            id: buttons
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 1
            height: VC.Button_Rectangle_Height
            color: VC.COLOR_THEME_BUTTONAREA
            Row {
                anchors.right: parent.right
                anchors.rightMargin: VC.Button_RightMargin
                anchors.verticalCenter: parent.verticalCenter
                spacing: VC.Button_RightSpacing
                VButton {
                    text: "确定"
                    width: VC.Button_Width_80
                    onClicked: window.accept()
                }
                VButton {
                    text: "取消"
                    width: VC.Button_Width_80
                    onClicked: window.cancel()
                }
            }
        }
    }
}
