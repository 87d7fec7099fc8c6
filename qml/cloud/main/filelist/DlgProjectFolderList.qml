import QtQuick 2.15
import QtQuick.Window 2.15
import VWindow 1.0
import VUtility 1.0
import "../../../rs/VConstant.js" as VC
import "../../../utility"
import "../catalog"

// Picks a folder of the tree under mTopFolder; "确定" reports it once.
VWindow {
    id: dialog
    property var mCloudSystem: VCLOUDSYS
    property var mTopFolder: null
    property var mFolder: null
    property alias tree: tree
    property bool _done: false
    signal chosen(var folder)

    width: 360
    height: 440
    noBorder: true
    fixedSize: true
    topHint: true
    noNotifyIcon: true
    modality: Qt.ApplicationModal
    windowTitle: "移动到"
    color: "transparent"

    function accept() {
        if (_done || !mFolder)
            return false;
        _done = true;
        chosen(mFolder);
        deleteWindow();
        return true;
    }
    function cancel() {
        _done = true;
        deleteWindow();
    }

    VShortcut {
        shortcut: "Escape"
        target: dialog
        onTrigger: dialog.cancel()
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
            text: dialog.windowTitle
            minimizeIconVisible: false
            closeMouseArea.onClicked: dialog.cancel()
        }

        VCloudTreeList {
            id: tree
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: titleBar.bottom
            anchors.bottom: buttons.top
            anchors.margins: 1
            mCloudSystem: dialog.mCloudSystem
            mTopFolder: dialog.mTopFolder
            mCurrentFolder: dialog.mFolder
            onFolderClicked: dialog.mFolder = folder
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
                    enabled: dialog.mFolder !== null
                    onClicked: dialog.accept()
                }
                VButton {
                    text: "取消"
                    width: VC.Button_Width_80
                    onClicked: dialog.cancel()
                }
            }
        }
    }
}
