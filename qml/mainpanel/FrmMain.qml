import QtQuick 2.15
import QtQuick.Window 2.15
import VWindow 1.0
import "../MainApp.js" as APP
import "../rs/VConstant.js" as VC
import "../rs/VFunction.js" as VF
import "../rs/VS.js" as VS
import "../utility"

// The main window: a narrow top-most panel with the user's head above the
// content tabs; it stays while a user is signed in.
VWindow {
    id: mainWindow
    property var mApp: KOBU
    property var mUser: KOBUUser
    property var mService: KOBUService
    property var mCloudSystem: VCLOUDSYS
    property var mStorage: VSTORAGE
    property var mTray: systemTray
    property int mAfterDataLoadedInterval: 300
    property alias head: head
    property var mCloseDialog: null
    property alias panel: panel

    width: 300
    height: 600
    minimumWidth: 281
    minimumHeight: 528
    maximumWidth: 608
    maximumHeight: Screen.desktopAvailableHeight
    noBorder: true
    fixedSize: false
    topHint: true
    noNotifyIcon: true
    centered: false
    dockableWindow: false
    color: "transparent"
    windowTitle: mApp ? mApp.getAppTitle() : ""
    windowIcon: mApp ? mApp.windowIcon : ""
    visible: true

    Component.onCompleted: {
        width = Math.max(width, minimumWidth);
        height = Math.max(height, minimumHeight);
        x = Screen.width - actualWidth - actualWidth / 4;
        y = 50;
        afterDataLoadedTimer.start();
        if (mUser && mUser.companyId && mUser.companyId.length > 0)
            head.toolbar.openAllocation();
    }

    Timer {
        id: afterDataLoadedTimer
        interval: mainWindow.mAfterDataLoadedInterval
        onTriggered: {
            if (mainWindow.mApp)
                mainWindow.mApp.afterDataLoaded();
        }
    }

    function showSearchView() { panel.showSearchView(); }
    function closeSearchView() { panel.closeSearchView(); }
    function openSelectItem() { panel.openSelectItem(); }
    function selectNextItem() { panel.selectNextItem(); }
    function selectPriorItem() { panel.selectPriorItem(); }

    function quitFromMain() {
        var text = VF.transferQuestion(mCloudSystem.uploadingFileCount(),
                                    mCloudSystem.downloadingFileCount());
        if (text.length === 0) {
            hide();
            APP.quitApp();
            return;
        }
        var box = APP.showQuestion("有任务正在进行中", text);
        if (box) {
            box.clicked.connect(function (button) {
                if (button === VC.MessageBoxButton_OK) {
                    mainWindow.hide();
                    APP.quitApp();
                }
            });
        }
    }

    // fromDialog: called again once the close-behaviour dialog has closed.
    function closeClicked(fromDialog) {
        if (mUser.setedClosePanel) {
            if (mUser.closePanel)
                quitFromMain();
            else
                hide();
            return;
        }
        if (fromDialog)
            return;
        var dialog = VS.makeObject(VC.ClassName_FrmCloseMainPanel, null, { "mUser": mUser });
        mCloseDialog = dialog ? dialog : null;
        if (dialog)
            dialog.closeMainWindow.connect(function () { mainWindow.closeClicked(true); });
    }

    function bringBack() {
        show();
        showFront();
        if (visible)
            showWindow();
    }

    Connections {
        target: mainWindow.mTray
        ignoreUnknownSignals: true
        function onActivated(arg) {
            if (arg === VSystemTrayIcon.Trigger)
                mainWindow.bringBack();
        }
        function onTriggered(arg) {
            if (arg === "打开主面板")
                mainWindow.bringBack();
        }
    }

    VWindowMainRectangle {
        id: background
        anchors.fill: parent

        VMainTitleBar {
            id: titleBar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: VC.Dialog_TitleHeigt + head.height
            text: mainWindow.windowTitle
            source: VC.ProductLogo3
            minimizeMouseArea.onClicked: mainWindow.hide()
            closeMouseArea.onClicked: mainWindow.closeClicked(false)

            FrmMainHead {
                id: head
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                mMainWindow: mainWindow
                mUser: mainWindow.mUser
                mService: mainWindow.mService
                toolbar.mApp: mainWindow.mApp
                toolbar.mUser: mainWindow.mUser
                toolbar.mService: mainWindow.mService
                toolbar.mCloudSystem: mainWindow.mCloudSystem
                toolbar.mStorage: mainWindow.mStorage
            }
        }

        FrmMainPanel {
            id: panel
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: titleBar.bottom
            anchors.bottom: parent.bottom
            anchors.leftMargin: 2
            anchors.rightMargin: 2
            anchors.bottomMargin: 2
            mApp: mainWindow.mApp
            mUser: mainWindow.mUser
            mService: mainWindow.mService
        }
    }
}
