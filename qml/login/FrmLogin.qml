import QtQuick 2.15
import QtQuick.Window 2.15
import VWindow 1.0
import "../MainApp.js" as APP
import "../rs/VS.js" as VS
import "../rs/VConstant.js" as VC
import "../rs/VInputRule.js" as VR
import "../utility"

// The sign-in window. Made hidden at start; it shows itself once the
// latest-version check lets the sign-in go on.
VWindow {
    id: loginWindow
    property var mApp: KOBU
    property var mUser: KOBUUser
    property var mService: KOBUService
    property var mTray: typeof systemTray === "undefined" ? null : systemTray
    property var mUpdateDialog: null
    property alias panel: panel
    // Opens a download address in the browser; false when it cannot.
    property var mOpenExternally: function (url) { return Qt.openUrlExternally(url); }

    readonly property real mScale: mApp ? mApp.windowScale : 1
    width: Math.round(430 * mScale)
    height: Math.round(330 * mScale)
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    flags: Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint | Qt.Tool
    title: mApp ? mApp.getAppTitle() : ""
    windowGlow: false

    Component.onCompleted: moveToCenter()

    // The update question goes with the window.
    Component.onDestruction: {
        if (mUpdateDialog)
            mUpdateDialog.deleteWindow();
    }
    // Set once the version check has let the sign-in go on.
    property bool mReleased: false

    // The sign-in may go on: the window shows and, the first time, starts a
    // stored automatic sign-in.
    function showLogin() {
        show();
        showFront();
        if (mReleased)
            return;
        mReleased = true;
        panel.autoLogin();
    }
    function bringBack() {
        if (mUpdateDialog)
            return;
        show();
        raise();
        showFront();
    }
    function openUpdate(json, forced) {
        if (mUpdateDialog)
            mUpdateDialog.deleteWindow();
        var info = JSON.parse(json);
        mUpdateDialog = VS.makeObject(VC.ClassName_DlgUpdate, null, {
            "mForced": forced,
            "mCurrentVersion": String(info.CurrentProductVersion),
            "mNewVersion": String(info.ProductVersion),
            "mUpdateLog": String(info.UpdateLog || ""),
            "mDownloadUrl": String(info.FileDownloadUrl || ""),
            "mOpenExternally": mOpenExternally
        }) || null;
        if (!mUpdateDialog) {
            showLogin();
            return;
        }
        mUpdateDialog.later.connect(function () {
            mUpdateDialog = null;
            showLogin();
        });
        mUpdateDialog.show();
    }
    function onVersionAnswer(isEmpty, json) {
        var action = VR.updateAction(isEmpty, json, function (version) {
            return mService.compareProductVersion(version);
        });
        if (action === "none")
            showLogin();
        else
            openUpdate(json, action === "forced");
    }

    Connections {
        target: loginWindow.mService
        ignoreUnknownSignals: true
        function onGetLastProductFileSuccess(isEmpty, json) {
            loginWindow.onVersionAnswer(isEmpty, json);
        }
        function onGetLastProductFileError() {
            loginWindow.showLogin();
        }
    }
    Connections {
        target: loginWindow.mTray
        ignoreUnknownSignals: true
        function onActivated(arg) {
            if (arg === VSystemTrayIcon.Trigger)
                loginWindow.bringBack();
        }
        function onTriggered(arg) {
            if (arg === "打开主面板")
                loginWindow.bringBack();
        }
    }

    FrmLoginPanel {
        id: panel
        mWindow: loginWindow
        mApp: loginWindow.mApp
        mUser: loginWindow.mUser
        mService: loginWindow.mService
        width: 430
        height: 330
        scale: loginWindow.mScale
        transformOrigin: Item.TopLeft
        focus: true
    }
}
