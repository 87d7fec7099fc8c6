import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import QtQuick.Window 2.15

// The network traffic window: current upload and download rates of the
// interfaces and the response time of a typed address.
Window {
    id: root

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
    readonly property alias warningVisible: warning.visible

    title: "网络流量检测"
    flags: Qt.Window | Qt.FramelessWindowHint
    width: 450
    height: 220
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    color: "#ffffff"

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
            warning.open();
    }

    function escapeHtml(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;")
            .replace(/>/g, "&gt;").replace(/"/g, "&quot;");
    }

    function resetRates() {
        influx = 0;
        outflux = 0;
    }

    Component.onCompleted: root.service.startFlux()

    onClosing: {
        root.service.stopFlux();
        root.destroy();
    }

    Shortcut {
        sequence: "Esc"
        onActivated: root.close()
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
        id: titleBar
        width: parent.width
        height: 30
        color: "#3483ec"

        Text {
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            color: "#ffffff"
            font.pixelSize: 14
        }

        MouseArea {
            anchors.fill: parent
            onPressed: root.startSystemMove()
        }

        Text {
            id: closeButton
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            text: "×"
            color: "#ffffff"
            font.pixelSize: 18

            MouseArea {
                anchors.fill: parent
                anchors.margins: -4
                onClicked: root.close()
            }
        }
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

    Popup {
        id: warning
        anchors.centerIn: parent
        modal: true
        padding: 12

        Column {
            spacing: 8
            Text { text: "出错了"; font.bold: true; font.pixelSize: 14 }
            Text { text: "地址不合法"; font.pixelSize: 13 }
            Button {
                text: "确认"
                onClicked: warning.close()
            }
        }
    }
}
