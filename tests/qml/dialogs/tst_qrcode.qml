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
        // Answers held until the test gives them, as a late server's are.
        property bool deferred: false
        property var pending: []
        function getQRCode(type, value, callback) {
            requests = requests.concat([[type, value]]);
            if (deferred) {
                pending = pending.concat([function () { callback(0, "K-" + type + "-" + value); }]);
                return;
            }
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
        service.deferred = false;
        service.pending = [];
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

    // A dialog reused for another card (as the window manager reuses it: id,
    // then title, then type) shows that card alone, drawn under its own id,
    // whatever the order the answers come in.
    function test_reusedForAnotherCard_data() {
        var folder = "/home/u/.tolvane/wang01/wang01/.qrimage/";
        return [
            { tag: "person to space", from: [1, "u-1"], to: [4, "s-3", "空间名片"], requests: [[1, "u-1"]],
              drawn: [["http://127.0.0.1:9/space?spaceId=s-3", folder + "s-3.png", 512]] },
            { tag: "space to person", from: [4, "s-3"], to: [1, "u-1", "我的名片"], requests: [[1, "u-1"]],
              drawn: [["http://127.0.0.1:9/download?key=K-1-u-1", folder + "u-1.png", 512]] },
            { tag: "company A to B", from: [3, "c-a"], to: [3, "c-b", "公司名片"],
              requests: [[3, "c-a"], [3, "c-b"]],
              drawn: [["http://127.0.0.1:9/download?key=K-3-c-b", folder + "c-b.png", 512]] }
        ];
    }
    function test_reusedForAnotherCard(data) {
        service.deferred = true;
        var w = open(data.from[0], data.from[1]);
        service.drawn = [];
        w.mId = data.to[1];
        w.mTitle = data.to[2];
        w.type = data.to[0];
        // One load for the three changes.
        tryCompare(w, "_ticket", 2);
        wait(0);
        compare(w._ticket, 2);
        compare(service.requests, data.requests);
        // The old card's answer first, then the new one's.
        var answers = service.pending;
        service.pending = [];
        for (var i = 0; i < answers.length; ++i)
            answers[i]();
        compare(service.drawn, data.drawn);
        compare(w.qrText, data.drawn[0][0]);
        compare(w.titleBar.text, data.to[2]);
        verify(!w.loading);
        verify(!w.failed);
    }
}
