import QtQuick 2.15
import QtTest 1.15
import "qrc:/qml/MainApp.js" as APP

// The QR card over stand-ins of the user, the facade and the application;
// the picture itself is drawn by a real QR writer in the facade's tests.
TestCase {
    id: testCase
    name: "QRCode"
    when: windowShown

    property var window: null

    QtObject {
        id: manager
        property var warnings: []
        property var mQRCode: null
        function showWarning(title, text) { warnings = warnings.concat([[title, text]]); }
    }

    QtObject {
        id: user
        property string id: "u-1"
        function localCachePath() { return "/home/u/.tolvane/wang01/wang01"; }
    }

    QtObject {
        id: urls
        property string tolvaneAppDownloadUrl: "http://127.0.0.1:9/download"
        property string spaceAppDesigner: "http://127.0.0.1:9/space"
    }

    QtObject {
        id: app
        property var serviceUrl: urls
    }

    QtObject {
        id: service
        property var requests: []
        property var drawn: []
        property int answerCode: 0
        property string answerKey: "K-42"
        function getQRCode(type, value, callback) {
            requests = requests.concat([[type, value]]);
            callback(answerCode, answerCode === 0 ? answerKey : "boom");
        }
        function getQRImg(text, file, size) {
            drawn = drawn.concat([[text, file, size]]);
            return "/tmp/qr-" + drawn.length + ".png";
        }
    }

    function open(type, id) {
        var component = Qt.createComponent("qrc:/qml/iteminfo/DlgQRCode.qml");
        compare(component.status, Component.Ready, component.errorString());
        window = component.createObject(null, { "mApp": app, "mUser": user, "mService": service,
                                                "type": type, "mId": id, "mTitle": "名片" });
        verify(window);
        return window;
    }

    function init() {
        APP.mMainApp = manager;
        manager.warnings = [];
        service.requests = [];
        service.drawn = [];
        service.answerCode = 0;
        service.answerKey = "K-42";
    }
    function cleanup() {
        if (window)
            window.destroy();
        window = null;
        APP.mMainApp = null;
    }

    function test_keyDrawnAsAddress_data() {
        return [
            { tag: "person", type: 1, id: "u-1", requests: [[1, "u-1"]],
              text: "http://127.0.0.1:9/download?key=K-42" },
            { tag: "company", type: 3, id: "c-7", requests: [[3, "c-7"]],
              text: "http://127.0.0.1:9/download?key=K-42" },
            { tag: "space asks no key", type: 4, id: "s-3", requests: [],
              text: "http://127.0.0.1:9/space?spaceId=s-3" }
        ];
    }
    function test_keyDrawnAsAddress(data) {
        var w = open(data.type, data.id);
        compare(service.requests, data.requests);
        compare(service.drawn, [[data.text, "/home/u/.tolvane/wang01/wang01/.qrimage/" + data.id + ".png", 512]]);
        compare(w.qrText, data.text);
        compare(String(w.image.source), "file:///tmp/qr-1.png");
        verify(!w.failed);
        verify(!w.retryButton.visible);
    }

    function test_emptyKeyStillDrawn() {
        service.answerKey = "";
        var w = open(1, "u-1");
        compare(w.qrText, "http://127.0.0.1:9/download?key=");
    }

    function test_failureOffersRetry() {
        service.answerCode = 2100;
        var w = open(1, "u-1");
        compare(manager.warnings, [["名片", "获取二维码失败,可能是网络故障,请检测网络后再次尝试"]]);
        verify(w.failed);
        verify(w.retryButton.visible);
        compare(service.drawn.length, 0);
        service.answerCode = 0;
        w.retryButton.clicked();
        compare(service.requests.length, 2);
        verify(!w.failed);
        compare(service.drawn.length, 1);
    }
}
