import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import QtQuick.Window 2.15
import VUtility 1.0
import "../utility"
import "../rs/VS.js" as VS
import "../rs/VConstant.js" as VC
import "../rs/Q.Project.js" as QProject

// The network traffic window: current upload and download rates of the
// interfaces and the response time of a typed address.
VWindow {
    id: root
    closesAtSignOut: true

    // The service facade; its relays carry the diagnosis object's results.
    property var service: KOBUService
    property real influx: 0
    property real outflux: 0
    property int httpCode: 0
    property int responseTime: 0
    property string testedUrl: ""
    property bool hasResult: false
    readonly property alias addressText: addressInput.text
    readonly property alias wirelessOnly: wirelessSwitch.checked
    // The open warning box, if any.
    property var warningBox: null

    title: "网络流量检测"
    windowTitle: title
    // A taskbar button, unlike the tool windows.
    flags: Qt.Window | Qt.FramelessWindowHint | Qt.WindowMinimizeButtonHint
    width: 450
    height: 220
    fixedSize: true
    noBorder: true
    color: "transparent"

    // The address to test: the default web host for an empty line, and
    // "http://" in front of one typed without scheme. Without that setting
    // the text stays empty and the facade takes the service's own default.
    function testAddress(text) {
        var address = text.trim();
        if (address.length === 0)
            address = String(utility.value("defaultWebHost", ""));
        if (address.length === 0)
            return "";
        if (!/^https?:\/\//i.test(address))
            address = "http://" + address;
        return address;
    }

    function startTest() {
        var address = testAddress(addressInput.text);
        if (!root.service.urlTest(address))
            showWarning();
    }

    function showWarning() {
        if (warningBox)
            warningBox.close();
        warningBox = VS.makeObject(VC.ClassName_DlgMessageBox, null, {
            "mIconType": VC.MessageBoxIcon_Warning, "mTitle": "出错了", "mText": "地址不合法"
        });
    }

    function escapeHtml(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;")
            .replace(/>/g, "&gt;").replace(/"/g, "&quot;");
    }

    function resetRates() {
        influx = 0;
        outflux = 0;
    }

    property bool _shown: false
    property bool _finished: false

    // Every way of closing hides the window: the measurement stops and the
    // window goes.
    function _finish() {
        if (_finished)
            return;
        _finished = true;
        root.service.stopFlux();
        root.deleteWindow();
    }

    // The main window closes it this way when the user switches accounts.
    function tearDown() {
        if (visible)
            close();
        else
            _finish();
    }

    visible: true
    Component.onCompleted: {
        _shown = visible;
        root.service.startFlux();
    }
    onVisibleChanged: {
        if (visible)
            _shown = true;
        else if (_shown)
            _finish();
    }

    VShortcut {
        shortcut: "Escape"
        target: root
        onTrigger: root.close()
    }

    Connections {
        target: root.service
        ignoreUnknownSignals: true
        function onFluxChanged(influx, outflux) {
            root.influx = influx;
            root.outflux = outflux;
        }
        function onUrlTestFinished(httpcode, diff, resp, url) {
            root.httpCode = httpcode;
            root.responseTime = diff;
            root.testedUrl = url;
            root.hasResult = true;
        }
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
        text: root.title
        minimizeIconVisible: false
        closeMouseArea.onClicked: root.close()
    }

    ColumnLayout {
        anchors.top: titleBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        spacing: 8

        Rectangle {
            Layout.fillWidth: true
            height: 28
            border.color: "#c8c8c8"
            radius: 3

            TextInput {
                id: addressInput
                objectName: "addressInput"
                anchors.left: parent.left
                anchors.right: clearIcon.left
                anchors.leftMargin: 6
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                clip: true
                font.pixelSize: 13
                selectByMouse: true
                focus: true
                onAccepted: root.startTest()
            }

            Text {
                anchors.fill: addressInput
                verticalAlignment: Text.AlignVCenter
                text: "输入网址,检测响应速度"
                color: "#a0a0a0"
                font.pixelSize: 13
                visible: addressInput.text.length === 0
            }

            Text {
                id: clearIcon
                anchors.right: parent.right
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                text: "✕"
                color: "#909090"
                visible: addressInput.text.length > 0

                MouseArea {
                    anchors.fill: parent
                    onClicked: addressInput.text = ""
                }
            }
        }

        ScrollView {
            Layout.fillWidth: true
            Layout.preferredHeight: 60
            clip: true

            TextArea {
                id: resultArea
                objectName: "resultArea"
                readOnly: true
                padding: 2
                textFormat: TextEdit.RichText
                wrapMode: TextEdit.WrapAnywhere
                font.pixelSize: 12
                text: root.hasResult
                      ? "HTTP响应码:" + root.httpCode + "<br>"
                        + "响应时间:" + root.responseTime + " ms<br>"
                        + "测试地址:" + root.escapeHtml(root.testedUrl)
                      : ""
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 6

            Text { text: "上传"; color: "#FC8F14"; font.pixelSize: 13 }
            Text {
                objectName: "outRate"
                text: root.outflux.toFixed(2) + "Kb/s"
                font.pixelSize: 13
                Layout.preferredWidth: 110
            }
            Text { text: "下载"; color: "#78B468"; font.pixelSize: 13 }
            Text {
                objectName: "inRate"
                text: root.influx.toFixed(2) + "Kb/s"
                font.pixelSize: 13
                Layout.preferredWidth: 110
            }
            Item { Layout.fillWidth: true }
        }

        Switch {
            id: wirelessSwitch
            objectName: "wirelessSwitch"
            text: "检测无线流量"
            onToggled: {
                root.resetRates();
                if (checked)
                    root.service.startFlux(false);
                else
                    root.service.startFlux();
            }
        }
    }

}
