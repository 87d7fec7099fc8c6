import QtQuick 2.15
import QtQuick.Controls 1.4
import VUtility 1.0
import "../../MainApp.js" as APP
import "../../utility"
import "../../rs/VConstant.js" as VC

// The cloud storage agreement; accepting it activates the user's storage.
VWindow {
    id: window
    property var mCloudSystem: VCLOUDSYS
    property string mTitle: "Kesto云存储服务协议"
    property url documentUrl: "qrc:/qml/agreement/cloudAgreement.html"
    property alias textArea: textArea
    // The storage is active (after acceptance).
    signal activated()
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

    function decline() {
        window.clicked(false);
        APP.closeCloudAgreement();
    }

    function accept() {
        window.clicked(true);
        var system = mCloudSystem;
        var done = function (code, data) {
            if (code !== 0) {
                console.log("开通资料管理失败", code, data);
                APP.showWarning("", "初始化资料管理失败，请稍后重试或联系客服。");
                return;
            }
            window.activated();
            APP.closeCloudAgreement();
        };
        if (system && system.activeStorage)
            system.activeStorage(done);
    }

    VShortcut {
        shortcut: "Escape"
        target: window
        onTrigger: window.decline()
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
        closeMouseArea.onClicked: window.decline()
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

        Row {
            anchors.centerIn: parent
            spacing: 10
            VButton {
                text: "同意"
                onClicked: window.accept()
            }
            VButton {
                text: "不同意"
                onClicked: window.decline()
            }
        }
    }
}
