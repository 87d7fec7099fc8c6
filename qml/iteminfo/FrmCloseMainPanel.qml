import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Window 2.15
import VWindow 1.0
import VUtility 1.0
import "../rs/VConstant.js" as VC
import "../utility"

// What the main window's close button does: hide to the tray or quit.
VWindow {
    id: dialog
    property var mUser: KOBUUser
    property alias quitChoice: quitChoice
    property alias hideChoice: hideChoice
    property bool _closed: false

    // Emitted whenever the dialog closes.
    signal closeMainWindow()

    width: VC.MESSAGEBOX_WIDTH
    height: VC.MESSAGEBOX_HEIGHT
    noBorder: true
    fixedSize: true
    topHint: true
    noNotifyIcon: true
    modality: Qt.ApplicationModal
    windowTitle: "主窗口关闭设置"
    color: "transparent"
    visible: true

    Component.onCompleted: {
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
                VButton {
                    objectName: "okButton"
                    text: "确认"
                    width: VC.Button_Width_80
                    onClicked: dialog.confirm()
                }
                VButton {
                    objectName: "cancelButton"
                    text: "取消"
                    width: VC.Button_Width_80
                    onClicked: dialog.closeDialog()
                }
            }
        }
    }
}
