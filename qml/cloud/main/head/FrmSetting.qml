import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Window 2.15
import VWindow 1.0
import VFileDialog 1.0
import VUtility 1.0
import "../../CloudApp.js" as CLOUD
import "../../../rs/VConstant.js" as VC
import "../../../rs/VFunction.js" as VF
import "../../../utility"

// Settings of the cloud window: the local cache location and the notice
// after a finished transfer.
VWindow {
    id: dialog
    property var mUser: KOBUUser
    property var mCloudSystem: VCLOUDSYS
    property var mStorage: VSTORAGE
    property var mUtility: utility
    property alias cacheField: cacheField
    property alias transferBox: transferBox
    property string mCacheError: ""
    property bool _closed: false

    width: 420
    height: 200
    noBorder: true
    fixedSize: true
    topHint: true
    noNotifyIcon: true
    centered: false
    modality: Qt.ApplicationModal
    windowTitle: "设置"
    color: "transparent"
    visible: true

    Component.onCompleted: {
        cacheField.text = mStorage && mStorage.cacheRoot
                ? mUtility.toNativeSeparators(mStorage.cacheRoot) : "";
        transferBox.checked = mUser ? mUser.hitMsgWhereTransfed : false;
    }

    function chooseFolder(folder) {
        if (!mUtility.isDriveOfFixed(folder)) {
            CLOUD.showWarning("温馨提示", "您选择的不是有效的盘符，请选择本机的盘符！");
            return false;
        }
        cacheField.text = mUtility.toNativeSeparators(mCloudSystem.getCacheRootPath(folder));
        return true;
    }

    Connections {
        target: dialog.mCloudSystem
        ignoreUnknownSignals: true
        function onErrorOccurred(title, code, error, data) { dialog.mCacheError = String(error); }
    }

    // A failed move of the cache keeps the dialog open and changes nothing else.
    function confirm() {
        var folder = mUtility.fromNativeSeparators(cacheField.text);
        var current = mStorage && mStorage.cacheRoot ? String(mStorage.cacheRoot) : "";
        if (folder && mCloudSystem.getCacheRootPath(folder) !== current) {
            mCacheError = "";
            if (!mCloudSystem.setCacheRoot(folder)) {
                CLOUD.showWarning("温馨提示", mCacheError ? mCacheError : "缓存位置更改失败，设置未保存");
                return false;
            }
        }
        if (mUser)
            mUser.hitMsgWhereTransfed = transferBox.checked;
        closeDialog();
        return true;
    }

    function closeDialog() {
        if (_closed)
            return;
        _closed = true;
        CLOUD.closeSetting();
    }

    VFileOpenDialog {
        id: folderDialog
        title: "浏览文件夹"
        selectFolder: true
        onAccepted: dialog.chooseFolder(VF.decodeLocalFile(fileUrl))
    }

    function openFolderDialog() {
        var path = cacheField.text;
        var at = Math.max(path.lastIndexOf("\\"), path.lastIndexOf("/"));
        folderDialog.folder = at >= 0 ? path.substring(0, at) : path;
        folderDialog.filename = at >= 0 ? path.substring(at + 1) : "";
        folderDialog.open();
    }

    VShortcut {
        shortcut: "Escape"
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

        Column {
            x: 20
            anchors.top: title.bottom
            anchors.topMargin: 15
            spacing: 10
            Text {
                text: "资料管理缓存位置"
                font.family: VC.FontFamily_simsun
                font.pointSize: VC.FontPointSize_9
            }
            Row {
                spacing: 6
                TextField {
                    id: cacheField
                    width: 260
                    readOnly: true
                }
                VButton {
                    width: 110
                    text: "更改缓存位置..."
                    onClicked: dialog.openFolderDialog()
                }
            }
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
