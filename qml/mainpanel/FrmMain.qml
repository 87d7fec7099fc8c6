import QtQuick 2.15
import QtQuick.Window 2.15
import VWindow 1.0
import "../MainApp.js" as APP
import "../rs/VConstant.js" as VC
import "../rs/VS.js" as VS

// The main window: a narrow top-most panel with the user's head above the
// content tabs; it stays while a user is signed in.
VQuickWindow {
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
    property point _pressPos: Qt.point(0, 0)

    width: 300
    height: 600
    minimumWidth: 281
    minimumHeight: 528
    maximumWidth: 608
    maximumHeight: Screen.desktopAvailableHeight
    // The native window's own size follows the content size (no shadow frame).
    actualWidth: width
    actualHeight: height
    onActualWidthChanged: width = actualWidth
    onActualHeightChanged: height = actualHeight
    noBorder: true
    fixedSize: false
    topHint: true
    noNotifyIcon: true
    color: "transparent"
    windowTitle: mApp ? mApp.getAppTitle() : ""
    windowIcon: mApp ? mApp.windowIcon : ""
    visible: true

    Component.onCompleted: {
        setWindowShowed();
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

    function showFront() {
        if (!visible)
            return;
        if (visibility === Window.Minimized)
            showNormal();
        raise();
    }

    // A docked window comes back into view.
    function showWindow() {
        if (windowStatus !== VQuickWindow.StopCenter)
            windowStatus = VQuickWindow.StopCenter;
    }

    function showSearchView() { panel.showSearchView(); }
    function closeSearchView() { panel.closeSearchView(); }
    function openSelectItem() { panel.openSelectItem(); }
    function selectNextItem() { panel.selectNextItem(); }
    function selectPriorItem() { panel.selectPriorItem(); }

    // The question asked before quitting with running transfers ("" when none run).
    function transferQuestion(uploads, downloads) {
        if (uploads <= 0 && downloads <= 0)
            return "";
        return (uploads > 0 ? "有" + uploads + "个上传任务\n" : "")
                + (downloads > 0 ? "有" + downloads + "个下载任务\n" : "") + "是否取消";
    }

    function quitFromMain() {
        var text = transferQuestion(mCloudSystem.uploadingFileCount(),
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

    Rectangle {
        id: background
        anchors.fill: parent
        radius: VC.Rectangle_Radius
        border.color: "#19578B"
        gradient: Gradient {
            GradientStop { position: 0.0; color: VC.COLOR_THEME_TITLE }
            GradientStop { position: 0.5; color: VC.COLOR_THEME_TITLE }
            GradientStop { position: 1.0; color: VC.COLOR_THEME_CONTENT }
        }

        Item {
            id: titleBar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: VC.Dialog_TitleHeigt + head.height

            // Dragging the title bar moves the window.
            MouseArea {
                anchors.fill: parent
                onPressed: mainWindow._pressPos = Qt.point(mouse.x, mouse.y)
                onPositionChanged: {
                    mainWindow.x += mouse.x - mainWindow._pressPos.x;
                    mainWindow.y += mouse.y - mainWindow._pressPos.y;
                }
            }

            Image {
                id: titleIcon
                x: VC.Dialog_IconeLeftMargin
                y: VC.Dialog_IconeTopMargin
                width: VC.Dialog_IconeWidth
                height: VC.Dialog_IconeHeigt
                source: VC.ProductLogo3
            }
            Text {
                anchors.left: titleIcon.right
                anchors.leftMargin: VC.Dialog_TextLeftMargin
                anchors.verticalCenter: titleIcon.verticalCenter
                anchors.right: titleButtons.left
                text: mainWindow.windowTitle
                color: "white"
                elide: Text.ElideRight
                font.family: VC.FontFamily_simsun
                font.pointSize: VC.FontPointSize_9
            }
            Row {
                id: titleButtons
                anchors.right: parent.right
                anchors.top: parent.top
                height: VC.Dialog_TitleHeigt
                Repeater {
                    model: ["minimize", "close"]
                    delegate: Rectangle {
                        objectName: modelData + "Button"
                        width: VC.Dialog_RightTopButton_Width
                        height: VC.Dialog_RightTopButton_Height
                        color: buttonArea.containsMouse
                               ? (modelData === "close" ? VC.COLOR_DIALOG_BUTTON_COLSE_BACKGROUND
                                                        : VC.COLOR_DIALOG_BUTTON_OTHER_BACKGROUND)
                               : "transparent"
                        // A bar for minimise, a cross for close.
                        Rectangle {
                            anchors.centerIn: parent
                            width: 10
                            height: 2
                            color: "white"
                            rotation: modelData === "close" ? 45 : 0
                        }
                        Rectangle {
                            anchors.centerIn: parent
                            visible: modelData === "close"
                            width: 10
                            height: 2
                            color: "white"
                            rotation: -45
                        }
                        MouseArea {
                            id: buttonArea
                            anchors.fill: parent
                            hoverEnabled: true
                            onClicked: {
                                if (modelData === "close")
                                    mainWindow.closeClicked(false);
                                else
                                    mainWindow.hide();
                            }
                        }
                    }
                }
            }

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
            anchors.leftMargin: 1
            anchors.rightMargin: 1
            anchors.bottomMargin: 2
            mApp: mainWindow.mApp
            mUser: mainWindow.mUser
            mService: mainWindow.mService
        }
    }
}
