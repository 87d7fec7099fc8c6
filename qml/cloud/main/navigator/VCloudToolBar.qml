import QtQuick 2.15
import "../../CloudApp.js" as CLOUD
import "../../../rs/VConstant.js" as VC
import "../../../utility"

// Tool bar of the cloud window. Every action needs the user online; offline
// it shows the warning and starts nothing.
Rectangle {
    id: toolBar
    property var mUser: KOBUUser
    property var mFolder: null
    // Actions the current folder allows (name -> bool); absent means allowed.
    property var mEnabled: ({})
    signal actionTriggered(string action)

    height: 34
    color: "#F5F8FC"

    readonly property var actions: [
        { "name": "upload", "text": "上传" },
        { "name": "new", "text": "新建" },
        { "name": "download", "text": "下载" },
        { "name": "delete", "text": "删除" },
        { "name": "share", "text": "共享" },
        { "name": "view", "text": "视图" },
        { "name": "sort", "text": "排序" }
    ]

    // The offline gate of every action: false (and the warning) when offline.
    function online() {
        if (mUser && mUser.isOnline)
            return true;
        CLOUD.showWarning(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
        return false;
    }

    function trigger(action) {
        if (!online())
            return false;
        actionTriggered(action);
        return true;
    }

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Repeater {
            model: toolBar.actions
            delegate: VButton {
                width: 56
                height: 26
                text: modelData.text
                enabled: toolBar.mEnabled[modelData.name] !== false
                onClicked: toolBar.trigger(modelData.name)
            }
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: VC.COLOR_THEME_SEPARATOR
    }
}
