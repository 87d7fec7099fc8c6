import QtQuick 2.15
import QtQuick.Window 2.15
import "../MainApp.js" as APP
import "../rs/VConstant.js" as VC
import "../rs/VInputRule.js" as VR
import "../utility"

// Offers (or, forced, demands) the newer build of the client before sign-in.
VWindow {
    id: dlgUpdate
    property bool mForced: false
    property string mCurrentVersion: ""
    property string mNewVersion: ""
    property string mUpdateLog: ""
    property string mDownloadUrl: ""
    property var mOpenExternally: function (url) { return Qt.openUrlExternally(url); }
    property var mQuit: function () {
        if (APP.mMainApp)
            APP.quitApp();
        else
            Qt.quit();
    }
    property alias updateButton: updateButton
    property alias laterButton: laterButton
    property alias titleBar: titleBar
    // The user declined: the sign-in goes on.
    signal later()

    width: 360
    height: 260
    flags: Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint | Qt.Tool
    windowGlow: false
    title: "更新版本"

    Component.onCompleted: moveToCenter()

    // Only web addresses go to the browser; anything else counts as not opened.
    function updateNow() {
        var opened = VR.isWebUrl(mDownloadUrl) && mOpenExternally(mDownloadUrl);
        if (opened) {
            mQuit();
            return;
        }
        var quit = mQuit;
        var box = APP.showInformation("提示", "获取下载地址失败,请前往官网下载");
        if (box && box.clicked)
            box.clicked.connect(function () { quit(); });
        else
            quit();
        close();
    }
    function updateLater() {
        close();
        later();
        deleteWindow();
    }

    Rectangle {
        anchors.fill: parent
        color: VC.COLOR_THEME_CONTENT
        border.color: "#19578B"
    }
    VTitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        text: "更新版本"
        minimizeIconVisible: false
        maximizeIconVisible: false
        menuIconVisible: false
        closeIconVisible: !dlgUpdate.mForced
        closeMouseArea.onClicked: dlgUpdate.updateLater()
    }
    Column {
        anchors.top: titleBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 16
        spacing: 8
        Text {
            objectName: "currentVersion"
            text: "当前版本:" + "V" + dlgUpdate.mCurrentVersion
            textFormat: Text.PlainText
            font.pixelSize: 13
        }
        Text {
            objectName: "newVersion"
            text: "更新版本:" + "V" + dlgUpdate.mNewVersion
            textFormat: Text.PlainText
            font.pixelSize: 13
        }
        Flickable {
            width: parent.width
            height: 100
            clip: true
            contentHeight: logText.height
            Text {
                id: logText
                width: parent.width
                text: dlgUpdate.mUpdateLog
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: "#555555"
            }
        }
    }
    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        spacing: 10
        VButton {
            id: updateButton
            objectName: "updateButton"
            width: 80
            height: 28
            text: "立刻更新"
            onClicked: dlgUpdate.updateNow()
        }
        VButton {
            id: laterButton
            objectName: "laterButton"
            width: 80
            height: 28
            text: "下次再说"
            visible: !dlgUpdate.mForced
            onClicked: dlgUpdate.updateLater()
        }
    }
}
