import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Window 2.15
import VWindow 1.0
import VUtility 1.0
import VFileDialog 1.0
import "../MainApp.js" as APP
import "../rs/VConstant.js" as VC
import "../utility"
import "../rs/VFunction.js" as VF

// Basic settings of the client.
VWindow {
    id: dialog
    property var mUser: KOBUUser
    property var mCloudSystem: VCLOUDSYS
    property var mStorage: VSTORAGE
    property var mUtility: utility
    property alias quitChoice: quitChoice
    property alias hideChoice: hideChoice
    property alias autoLoginBox: autoLoginBox
    property alias memoBox: memoBox
    property alias transferBox: transferBox
    property alias cacheField: cacheField
    property bool _closed: false

    width: 450
    height: 300
    noBorder: true
    fixedSize: true
    topHint: true
    noNotifyIcon: true
    modality: Qt.ApplicationModal
    windowTitle: "基本设置"
    color: "transparent"
    visible: true

    Component.onCompleted: {
        if (mUser && mUser.setedClosePanel && !mUser.closePanel)
            hideChoice.checked = true;
        else
            quitChoice.checked = true;
        autoLoginBox.checked = mUser ? mUser.autoLogin : false;
        var memo = mUser ? mUser.value(VC.LOCALCONFIG_SENDMESSAGEWHEREWRITEMEMO, true) : true;
        memoBox.checked = memo === true || memo === "true";
        cacheField.text = mStorage && mStorage.cacheRoot ? mUtility.toNativeSeparators(mStorage.cacheRoot) : "";
        transferBox.checked = mUser ? mUser.hitMsgWhereTransfed : false;
    }

    // A chosen folder: refused unless on a fixed drive.
    function chooseFolder(folder) {
        if (!mUtility.isDriveOfFixed(folder)) {
            APP.showWarning("温馨提示", "您选择的不是有效的盘符，请选择本机的盘符！");
            return false;
        }
        cacheField.text = mUtility.toNativeSeparators(mCloudSystem.getCacheRootPath(folder));
        return true;
    }

    // The last error the cloud part reported while the cache root was being changed.
    property string mCacheError: ""
    Connections {
        target: dialog.mCloudSystem
        ignoreUnknownSignals: true
        function onErrorOccurred(title, code, error, data) { dialog.mCacheError = String(error); }
    }

    // The one step that can fail comes first: when it fails nothing else is changed.
    function applyCacheRoot() {
        var folder = mUtility.fromNativeSeparators(cacheField.text);
        var current = mStorage && mStorage.cacheRoot ? String(mStorage.cacheRoot) : "";
        if (!folder || mCloudSystem.getCacheRootPath(folder) === current)
            return true;
        mCacheError = "";
        if (mCloudSystem.setCacheRoot(folder))
            return true;
        APP.showWarning("温馨提示", mCacheError ? mCacheError : "缓存位置更改失败，设置未保存");
        return false;
    }

    function confirm() {
        if (!applyCacheRoot())
            return;
        mUser.setedClosePanel = true;
        mUser.closePanel = quitChoice.checked;
        mUser.autoLogin = autoLoginBox.checked;
        mUser.rememberPassword = autoLoginBox.checked;
        mUser.saveUserPassword();
        mUtility.setValue("mainAccount", mUser.userAccount);
        mUser.hitMsgWhereTransfed = transferBox.checked;
        mUser.setValue(VC.LOCALCONFIG_SENDMESSAGEWHEREWRITEMEMO, memoBox.checked);
        closeDialog();
    }

    function closeDialog() {
        if (_closed)
            return;
        _closed = true;
        hide();
        deleteWindow();
    }

    VFileOpenDialog {
        id: folderDialog
        title: "浏览文件夹"
        selectFolder: true
        onAccepted: dialog.chooseFolder(VF.decodeLocalFile(fileUrl))
    }

    function openFolderDialog() {
        var path = cacheField.text;
        var at = path.lastIndexOf("\\") >= 0 ? path.lastIndexOf("\\") : path.lastIndexOf("/");
        folderDialog.folder = at >= 0 ? path.substring(0, at) : path;
        folderDialog.filename = at >= 0 ? path.substring(at + 1) : "";
        folderDialog.open();
    }

    VShortcut {
        shortcut: "Escape"
        target: dialog
        onTrigger: dialog.closeDialog()
    }
    VShortcut {
        shortcut: "Return"
        target: dialog
        onTrigger: dialog.closeDialog()
    }
    VShortcut {
        shortcut: "Enter"
        target: dialog
        onTrigger: dialog.closeDialog()
    }

    Rectangle {
        anchors.fill: parent
        color: VC.COLOR_THEME_CONTENT
        border.color: "#19578B"
        radius: VC.Rectangle_Radius

        VTitleBar {
            id: title
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            text: dialog.windowTitle
            minimizeIconVisible: false
            closeMouseArea.onClicked: dialog.closeDialog()
        }

        Grid {
            x: 20
            anchors.top: title.bottom
            anchors.topMargin: 15
            columns: 2
            rowSpacing: 10
            columnSpacing: 8
            ExclusiveGroup { id: choices }

            Text { text: "关闭主窗口时："; font.family: VC.FontFamily_simsun; font.pointSize: VC.FontPointSize_9 }
            Column {
                spacing: 6
                RadioButton {
                    id: hideChoice
                    text: "隐藏到任务栏通知区域，不退出程序"
                    exclusiveGroup: choices
                }
                RadioButton {
                    id: quitChoice
                    text: "退出程序"
                    exclusiveGroup: choices
                }
            }

            Text { text: "登    录："; font.family: VC.FontFamily_simsun; font.pointSize: VC.FontPointSize_9 }
            CheckBox { id: autoLoginBox; text: "启动时自动登录" }

            Text { text: "写备忘录："; font.family: VC.FontFamily_simsun; font.pointSize: VC.FontPointSize_9 }
            CheckBox { id: memoBox; text: "给确认人发提醒阅读" }

            Text { text: "资料管理："; font.family: VC.FontFamily_simsun; font.pointSize: VC.FontPointSize_9 }
            Row {
                spacing: 6
                TextField {
                    id: cacheField
                    width: 200
                    readOnly: true
                }
                VButton {
                    width: 110
                    text: "更改缓存位置..."
                    onClicked: dialog.openFolderDialog()
                }
            }

            Item { width: 1; height: 1 }
            CheckBox { id: transferBox; text: "传输完成后提示信息" }
        }

        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: VC.Button_Rectangle_Height
            color: VC.COLOR_THEME_BUTTONAREA
            Row {
                anchors.right: parent.right
                anchors.rightMargin: VC.Button_RightMargin
                anchors.verticalCenter: parent.verticalCenter
                spacing: VC.Button_RightSpacing
                VButton {
                    text: "确认"
                    width: VC.Button_Width_80
                    onClicked: dialog.confirm()
                }
                VButton {
                    text: "取消"
                    width: VC.Button_Width_80
                    onClicked: dialog.closeDialog()
                }
            }
        }
    }
}
