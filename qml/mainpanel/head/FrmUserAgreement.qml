import QtQuick 2.15
import QtQuick.Controls 1.4
import VUtility 1.0
import "../../utility"
import "../../rs/VConstant.js" as VC

// The user agreement of the standard edition.
VWindow {
    id: window
    property string mTitle: "Kesto用户协议"
    property url documentUrl: "qrc:/qml/agreement/userAgreement.html"
    property alias textArea: textArea
    signal clicked(bool arg)

    width: 640
    height: 480
    visible: true
    noBorder: true
    fixedSize: true
    topHint: true
    flags: Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    modality: Qt.ApplicationModal
    color: "transparent"

    function finish(arg) {
        window.deleteWindow();
        window.clicked(arg);
    }

    function load() {
        var request = new XMLHttpRequest();
        request.onreadystatechange = function () {
            if (request.readyState === XMLHttpRequest.DONE)
                textArea.text = request.responseText;
        };
        request.open("GET", documentUrl);
        request.send();
    }

    Component.onCompleted: load()

    VShortcut {
        shortcut: "Escape"
        target: window
        onTrigger: window.finish(false)
    }

    Rectangle {
        anchors.fill: parent
        color: VC.COLOR_THEME_CONTENT
        radius: VC.Rectangle_Radius
    }

    VTitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        text: window.mTitle
        minimizeIconVisible: false
        closeMouseArea.onClicked: window.finish(false)
    }

    TextArea {
        id: textArea
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: titleBar.bottom
        anchors.bottom: buttonArea.top
        anchors.margins: 10
        readOnly: true
        textFormat: TextEdit.RichText
        wrapMode: TextEdit.Wrap
    }

    VButtonArea {
        id: buttonArea
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        VButton {
            anchors.centerIn: parent
            text: "关闭"
            onClicked: window.finish(true)
        }
    }
}
