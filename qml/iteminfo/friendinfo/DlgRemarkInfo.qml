import QtQuick 2.15
import "../../utility"
import "../../rs/VConstant.js" as VC
import "../../rs/VFunction.js" as VF
import "../../MainApp.js" as APP
import "VFriendInfoRules.js" as RULES

// Edits a friend's remark name, mobile phone, e-mail and free remark.
VWindow {
    id: dialog
    closesAtSignOut: true
    property var mService: null
    property var mUser: null
    property var mFriend: null
    readonly property var remark: RULES.parseRemark(mFriend ? mFriend.remarkInfo : "")
    property alias nameField: nameField
    property alias phoneField: phoneField
    property alias emailField: emailField
    property alias remarkField: remarkField
    property alias okButton: okButton

    width: 330
    height: 300
    visible: true
    noBorder: true
    fixedSize: true
    centered: false
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "transparent"
    windowTitle: "修改备注信息"

    function accept() {
        if (!mUser || !mUser.isOnline) {
            APP.showWarning(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
            return false;
        }
        var refusal = RULES.checkRemarkInfo(nameField.text, phoneField.text, emailField.text,
                                            remarkField.text);
        if (refusal.length > 0) {
            APP.showWarning(RULES.TITLE, refusal);
            return false;
        }
        mFriend.alias = VF.trim(nameField.text);
        mFriend.remarkInfo = RULES.remarkInfoText(VF.trim(emailField.text), VF.trim(remarkField.text),
                                                  VF.trim(phoneField.text));
        mFriend.mobilePhone = phoneField.text;
        mService.saveFriendInfo(mFriend);
        dialog.deleteWindow();
        return true;
    }

    VWindowMainRectangle {
        anchors.fill: parent
    }

    VTitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        text: "修改备注信息"
        color: "transparent"
        minimizeIconVisible: false
        closeMouseArea.onClicked: dialog.deleteWindow()
    }

    FocusScope {
        anchors.fill: parent
        focus: true
        Keys.onEscapePressed: dialog.deleteWindow()

        Column {
            x: 16
            y: 42
            width: parent.width - 32
            spacing: 8
            VTextField {
                id: nameField
                width: parent.width
                focus: true
                title: "备注名："
                label.width: 50
                maximumLength: RULES.REMARK_NAME_MAX
                placeholderText: "备注名最大长度18位"
                validator: RegExpValidator { regExp: RULES.remarkNameInput }
                text: dialog.mFriend ? dialog.mFriend.alias : ""
            }
            VTextField {
                id: phoneField
                width: parent.width
                title: "手机："
                label.width: 50
                maximumLength: RULES.PHONE_MAX_LENGTH
                placeholderText: "手机号为11位"
                validator: RegExpValidator { regExp: RULES.phoneInput }
                text: dialog.mFriend ? dialog.mFriend.mobilePhone : ""
            }
            VTextField {
                id: emailField
                width: parent.width
                title: "邮箱："
                label.width: 50
                maximumLength: RULES.EMAIL_MAX_LENGTH
                placeholderText: "例:name@example.com"
                validator: RegExpValidator { regExp: RULES.emailInput }
                text: dialog.remark.Email
            }
            Row {
                spacing: 10
                width: parent.width
                VLabel { width: 50; text: "更多：" }
                Rectangle {
                    width: parent.width - 60
                    height: 70
                    border.color: VC.COLOR_OBJECT_BORDER
                    TextEdit {
                        id: remarkField
                        anchors.fill: parent
                        anchors.margins: 4
                        textFormat: TextEdit.PlainText
                        wrapMode: TextEdit.Wrap
                        selectByMouse: true
                        clip: true
                        font.family: VC.FontFamily_simsun
                        font.pointSize: VC.FontPointSize_9
                        text: dialog.remark.Remark
                    }
                }
            }
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 10
            spacing: 10
            VButton {
                id: okButton
                text: "确认"
                onClicked: dialog.accept()
            }
            VButton {
                text: "取消"
                onClicked: dialog.deleteWindow()
            }
        }
    }
}
