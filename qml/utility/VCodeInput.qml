import QtQuick 2.15
import QtQuick.Window 2.15
import VPeerInfo 1.0
import "../rs/VConstant.js" as VC

// Verification-code window of the sign-in.
Window {
    id: dialog
    property alias code: input.text
    // Called with the typed code.
    property var backFun: null
    // Address of the code picture.
    property string source: ""
    property alias confirmButton: confirmButton
    property alias codeImage: codeImage
    readonly property real mScale: KOBU.windowScale > 0 ? KOBU.windowScale : 1

    width: Math.round(300 * mScale)
    height: Math.round(220 * mScale)
    flags: Qt.FramelessWindowHint | Qt.Dialog
    modality: Qt.ApplicationModal
    color: "transparent"

    // Reload the picture (bypassing the cache) and empty the input.
    function updateCode() {
        var address = dialog.source;
        codeImage.source = "";
        codeImage.source = address;
        input.text = "";
    }
    function signingIn() {
        return KOBUUser.loginStatus === VTolVaneUser.Logining;
    }
    function confirm() {
        if (!signingIn() || input.text.length === 0 || typeof backFun !== "function")
            return;
        backFun(input.text);
    }
    function closeDialog() {
        dialog.close();
        dialog.destroy();
    }

    Image {
        width: dialog.width
        height: dialog.height
        source: "qrc:/resources/images/login-panel.svg"
        sourceSize.width: width
        sourceSize.height: height
    }

    Image {
        x: dialog.width - width - 8
        y: 8
        width: 16
        height: 16
        sourceSize: Qt.size(16, 16)
        source: "qrc:/resources/images/button-quit.svg"
        MouseArea {
            anchors.fill: parent
            onClicked: dialog.closeDialog()
        }
    }

    Column {
        x: (dialog.width - width) / 2
        y: (dialog.height - height) / 2
        spacing: 10

        Text {
            text: "请输入验证码"
            color: "#f47421"
            font.family: VC.FontFamily_simsun
            font.pointSize: VC.FontPointSize_9
            font.letterSpacing: VC.FontLetterSpacing
        }

        Row {
            spacing: 10
            Image {
                id: codeImage
                width: 130
                height: 53
                cache: false
                source: dialog.source
                MouseArea {
                    anchors.fill: parent
                    onClicked: dialog.updateCode()
                }
            }
            VTextField {
                id: input
                width: 100
                anchors.verticalCenter: parent.verticalCenter
                focus: true
                maximumLength: VC.MAX_LENGTH_COMMON
                onInputAccept: dialog.confirm()
            }
        }

        VButton {
            id: confirmButton
            anchors.horizontalCenter: parent.horizontalCenter
            text: "确    认"
            isdefaultStyle: false
            onClicked: dialog.confirm()
        }
    }

    Component.onCompleted: input.forceActiveFocus()
}
