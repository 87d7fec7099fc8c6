import QtQuick 2.15
import VUtility 1.0
import "../utility"
import "../rs/VConstant.js" as VC
import "../rs/VFunction.js" as VF
import "../rs/VS.js" as VS
import "../MainApp.js" as APP
import "userinfo"
import "userinfo/VUserInfoRules.js" as Rules

// "我的信息": the signed-in user's own record, its signature, edit form and password.
VWindow {
    id: window
    property var mApp: KOBU
    property var mUser: KOBUUser
    property var mService: KOBUService
    property bool editing: false
    property bool editingSign: false
    property var modifyPasswordDialog: null
    readonly property bool formChanged: editing && editLoader.item !== null && editLoader.item.changed
    property alias signField: signField
    property alias signLine: signLine
    property alias editLoader: editLoader
    property alias editButton: editButton
    property alias passwordButton: passwordButton
    property alias saveButton: saveButton
    property alias cancelButton: cancelButton
    property alias titleBar: titleBar

    width: 480
    height: 560
    visible: true
    noBorder: true
    fixedSize: true
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "transparent"
    windowTitle: "我的信息"

    onVisibleChanged: if (visible && mUser) mUser.checkFaceImage()
    Component.onCompleted: if (visible && mUser) mUser.checkFaceImage()

    function closeWindow() {
        if (modifyPasswordDialog) {
            var dialog = modifyPasswordDialog;
            modifyPasswordDialog = null;
            dialog.deleteWindow();
        }
        window.deleteWindow();
    }

    // Escape and the close button: unsaved changes are asked about first.
    function requestClose() {
        if (!formChanged) {
            closeWindow();
            return;
        }
        var box = APP.showQuestion("个人信息", "您已经对个人信息做了修改，是否保存?",
                                   VC.MessageBoxButton_Yes | VC.MessageBoxButton_No
                                   | VC.MessageBoxButton_Cancel, VC.MessageBoxButton_Yes);
        if (!box)
            return;
        box.clicked.connect(function (flag) {
            if (flag === VC.MessageBoxButton_Yes) {
                if (editLoader.item && editLoader.item.save())
                    window.closeWindow();
            } else if (flag === VC.MessageBoxButton_No) {
                window.closeWindow();
            }
        });
    }

    function startEdit() {
        editing = true;
    }
    function cancelEdit() {
        editing = false;
    }
    function saveEdit() {
        if (editLoader.item && editLoader.item.save())
            editing = false;
    }

    function showModifyPassword() {
        if (modifyPasswordDialog) {
            modifyPasswordDialog.showFront();
            return;
        }
        var dialog = VS.makeObject(VC.ClassName_DlgModifyPassword, null, {
            "mUser": mUser, "mService": mService
        });
        if (!dialog)
            return;
        modifyPasswordDialog = dialog;
        dialog.Component.destruction.connect(function () {
            if (window.modifyPasswordDialog === dialog)
                window.modifyPasswordDialog = null;
        });
    }

    function beginSignEdit() {
        signField.text = mUser.signText;
        editingSign = true;
        signField.forceActiveFocus();
        signField.field.selectAll();
    }
    function endSignEdit() {
        if (!editingSign)
            return;
        editingSign = false;
        var text = signField.text;
        if (text === mUser.signText)
            return;
        if (!mUser.isOnline) {
            APP.showWarning(Rules.OFFLINE_TITLE, Rules.OFFLINE_TEXT);
            return;
        }
        if (Rules.hasEmoji(text)) {
            APP.showWarning("", "用户签名目前不支持系统表情");
            return;
        }
        mUser.signText = text;
        mService.saveUserInfo();
    }

    VShortcut {
        shortcut: "Escape"
        target: window
        onTrigger: window.requestClose()
    }

    VWindowMainRectangle {
        anchors.fill: parent
    }

    VTitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        text: "我的信息"
        color: "transparent"
        closeMouseArea.onClicked: window.requestClose()
        minimizeMouseArea.onClicked: window.showMinimized()
    }

    Item {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: titleBar.bottom
        height: 90

        VRoundImage {
            id: face
            x: 20
            anchors.verticalCenter: parent.verticalCenter
            width: 64
            height: 64
            source: window.mUser ? window.mUser.faceImageCache : ""
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: APP.showUserHeadImageWindow()
            }
        }

        Column {
            anchors.left: face.right
            anchors.leftMargin: 15
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.verticalCenter: face.verticalCenter
            spacing: 8

            Text {
                width: parent.width
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: window.mUser ? window.mUser.nick : ""
                color: "white"
                font.family: VC.FontFamily_simsun
                font.pointSize: VC.FontPointSize_10
                font.bold: true
            }

            Item {
                width: parent.width
                height: VC.TextEdit_Height

                Text {
                    id: signLine
                    anchors.fill: parent
                    visible: !window.editingSign
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: window.mUser && window.mUser.signText.length > 0 ? window.mUser.signText
                                                                           : "编辑个性签名"
                    color: "white"
                    font.family: VC.FontFamily_simsun
                    font.pointSize: VC.FontPointSize_9
                    MouseArea {
                        id: signArea
                        objectName: "signArea"
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.IBeamCursor
                        onClicked: window.beginSignEdit()
                        onEntered: if (window.mUser && window.mUser.signText.length > 0)
                                       utility.showPlainToolTip(window.mUser.signText)
                        onExited: utility.hideToolTip()
                    }
                }

                VTextField {
                    id: signField
                    anchors.fill: parent
                    visible: window.editingSign
                    maximumLength: Rules.SIGNATURE_MAX_LENGTH
                    onInputAccept: window.endSignEdit()
                    onActiveFocusChanged: if (!activeFocus) window.endSignEdit()
                }
            }
        }
    }

    VContent {
        id: body
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: buttonArea.top

        Row {
            id: topButtons
            x: 20
            y: 12
            spacing: 10
            visible: !window.editing
            VButton {
                id: passwordButton
                text: "修改密码"
                onClicked: window.showModifyPassword()
            }
            VButton {
                id: editButton
                text: "编辑资料"
                onClicked: window.startEdit()
            }
        }

        VUserInfoView {
            x: 30
            y: topButtons.y + topButtons.height + 16
            visible: !window.editing
            mApp: window.mApp
            mUser: window.mUser
        }

        Loader {
            id: editLoader
            x: 30
            y: 16
            active: window.editing
            focus: true
            sourceComponent: Component {
                VUserInfoEdit {
                    mApp: window.mApp
                    mUser: window.mUser
                    mService: window.mService
                    focus: true
                    onSaveRequested: window.saveEdit()
                }
            }
        }
    }

    VButtonArea {
        id: buttonArea
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: window.editing

        Row {
            anchors.right: parent.right
            anchors.rightMargin: VC.Button_RightMargin
            anchors.verticalCenter: parent.verticalCenter
            spacing: VC.Button_RightSpacing
            VButton {
                id: saveButton
                text: "保存"
                isdefaultStyle: false
                enabled: window.formChanged
                onClicked: window.saveEdit()
            }
            VButton {
                id: cancelButton
                text: "取消"
                onClicked: window.cancelEdit()
            }
        }
    }
}
