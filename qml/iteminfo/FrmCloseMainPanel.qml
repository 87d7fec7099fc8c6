import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Window 2.15
import VWindow 1.0
import VUtility 1.0
import "../rs/VConstant.js" as VC

// What the main window's close button does: hide to the tray or quit.
VQuickWindow {
    id: dialog
    property var mUser: KOBUUser
    property alias quitChoice: quitChoice
    property alias hideChoice: hideChoice
    property bool _closed: false

    // Emitted whenever the dialog closes.
    signal closeMainWindow()

    width: VC.MESSAGEBOX_WIDTH
    height: VC.MESSAGEBOX_HEIGHT
    // The native window's own size follows the content size (no shadow frame).
    actualWidth: width
    actualHeight: height
    onActualWidthChanged: width = actualWidth
    onActualHeightChanged: height = actualHeight
    noBorder: true
    fixedSize: true
    topHint: true
    noNotifyIcon: true
    modality: Qt.ApplicationModal
    windowTitle: "主窗口关闭设置"
    color: "transparent"
    visible: true

    Component.onCompleted: {
        setWindowShowed();
        x = (Screen.width - width) / 2;
        y = (Screen.height - height) / 2;
        if (mUser && mUser.setedClosePanel && !mUser.closePanel)
            hideChoice.checked = true;
        else
            quitChoice.checked = true;
    }

    function confirm() {
        mUser.setedClosePanel = true;
        mUser.closePanel = quitChoice.checked;
        closeDialog();
    }

    function closeDialog() {
        if (_closed)
            return;
        _closed = true;
        hide();
        closeMainWindow();
        deleteWindow();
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

        Rectangle {
            id: title
            anchors.left: parent.left
            anchors.right: parent.right
            height: VC.Dialog_TitleHeigt
            color: VC.COLOR_THEME_TITLE
            radius: VC.Rectangle_Radius
            Text {
                x: VC.Dialog_IconeLeftMargin
                anchors.verticalCenter: parent.verticalCenter
                text: dialog.windowTitle
                color: "white"
                font.family: VC.FontFamily_simsun
                font.pointSize: VC.FontPointSize_9
            }
            Text {
                objectName: "closeButton"
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                text: "×"
                color: "white"
                font.pointSize: 12
                MouseArea {
                    anchors.fill: parent
                    onClicked: dialog.closeDialog()
                }
            }
        }

        Column {
            x: 30
            anchors.top: title.bottom
            anchors.topMargin: 20
            spacing: 10
            ExclusiveGroup { id: choices }
            Text {
                text: "关闭主窗口时："
                font.family: VC.FontFamily_simsun
                font.pointSize: VC.FontPointSize_9
            }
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
                Button {
                    objectName: "okButton"
                    text: "确认"
                    width: VC.Button_Width_80
                    onClicked: dialog.confirm()
                }
                Button {
                    objectName: "cancelButton"
                    text: "取消"
                    width: VC.Button_Width_80
                    onClicked: dialog.closeDialog()
                }
            }
        }
    }
}
