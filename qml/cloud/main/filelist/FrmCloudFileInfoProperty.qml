import QtQuick 2.15
import QtQuick.Window 2.15
import VWindow 1.0
import VUtility 1.0
import "../../CloudApp.js" as CLOUD
import "../VCloudRules.js" as CloudRules
import "../../../rs/VConstant.js" as VC
import "../../../rs/VFunction.js" as VF
import "../../../utility"
import "VCloudFileRules.js" as Rules

// Properties of a cloud file or folder.
VWindow {
    id: window
    property var mCloudSystem: VCLOUDSYS
    property var mCloudItem: null
    property int mSource: 0
    property string mFilePath: ""
    readonly property bool isFile: mCloudItem ? mCloudItem.itemType === VC.ITEMTYPE_FILE : false
    property alias rows: rows

    width: 380
    height: 300
    noBorder: true
    fixedSize: true
    topHint: true
    noNotifyIcon: true
    windowTitle: "属性"
    color: "transparent"
    visible: true

    function typeText() {
        if (!mCloudItem)
            return "";
        return isFile ? (mCloudSystem ? mCloudSystem.getFileType(mCloudItem.ext) : mCloudItem.ext)
                      : "文件夹";
    }
    function sizeText() {
        if (!mCloudItem)
            return "";
        return VF.getShowFileSize(isFile ? mCloudItem.size
                                         : (mCloudSystem ? mCloudSystem.getCloudFolderSize(mCloudItem) : 0));
    }
    function locationText() {
        var parent = mCloudItem ? mCloudItem.parent : null;
        return parent ? CloudRules.pathOf(null, parent) : "";
    }
    function openLocation() {
        var folder = isFile ? mCloudItem.parent : mCloudItem;
        if (folder && mCloudSystem)
            mCloudSystem.openLocalFileLocation(folder);
    }
    function closeWindow() { CLOUD.closeFileProperty(); }

    VShortcut {
        shortcut: "Escape"
        target: window
        onTrigger: window.closeWindow()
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
            text: "属性"
            minimizeIconVisible: false
            closeMouseArea.onClicked: window.closeWindow()
        }

        Grid {
            id: rows
            x: 20
            anchors.top: titleBar.bottom
            anchors.topMargin: 14
            columns: 2
            rowSpacing: 10
            columnSpacing: 12
            Repeater {
                model: [
                    "名称：", window.mCloudItem ? window.mCloudItem.name : "",
                    "类型：", window.typeText(),
                    "大小：", window.sizeText(),
                    "位置：", window.locationText(),
                    "创建时间：", Rules.propertyDate(window.mCloudItem ? window.mCloudItem.createDate : null),
                    "修改时间：", Rules.propertyDate(window.mCloudItem ? window.mCloudItem.lastModifyDate : null)
                ]
                delegate: Text {
                    width: index % 2 === 0 ? 70 : 260
                    text: modelData
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    font.pixelSize: 12
                }
            }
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
                    text: "打开本地文件位置"
                    onClicked: window.openLocation()
                }
                VButton {
                    text: "关闭"
                    width: VC.Button_Width_80
                    onClicked: window.closeWindow()
                }
            }
        }
    }
}
