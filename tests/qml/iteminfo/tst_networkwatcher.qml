import QtQuick 2.15
import QtTest 1.15
import TolvaneTest 1.0

// The traffic window against a real diagnosis object on a scripted
// interface tree and a refusing loopback port.
TestCase {
    name: "NetworkWatcher"
    when: windowShown

    property var peer: null
    property var window: null

    function init() {
        peer = Qt.createQmlObject("import TolvaneTest 1.0; TrafficWindowPeer {}", this);
        var component = Qt.createComponent("qrc:/qml/iteminfo/FrmNetworkWatcher.qml");
        compare(component.status, Component.Ready, component.errorString());
        window = component.createObject(null, { service: peer, visible: true });
        verify(window);
    }

    function cleanup() {
        if (window)
            window.close();
        window = null;
        peer.destroy();
        peer = null;
    }

    function enterAddress(text) {
        var input = findChild(window.contentItem, "addressInput");
        input.text = text;
        input.accepted();
    }

    function test_ratesFromSecondSample() {
        compare(peer.calls[0], "startFlux(true)");
        var inRate = findChild(window.contentItem, "inRate");
        var outRate = findChild(window.contentItem, "outRate");
        compare(inRate.text, "0.00Kb/s");
        compare(outRate.text, "0.00Kb/s");
        // 1000 bytes more per sample, every 50 ms
        var rx = 1000;
        var timer = Qt.createQmlObject("import QtQuick 2.15; Timer { interval: 20; repeat: true }", this);
        timer.triggered.connect(function() { rx += 400; peer.setCounters(rx, rx / 2); });
        peer.setCounters(rx, rx / 2);
        timer.start();
        tryVerify(function() { return window.influx > 0; }, 15000);
        timer.stop();
        verify(Math.abs(window.influx / window.outflux - 2) < 0.01);
        verify(/^\d+\.\d\dKb\/s$/.test(inRate.text), inRate.text);
        timer.destroy();
    }

    function test_wirelessSwitch() {
        var toggle = findChild(window.contentItem, "wirelessSwitch");
        mouseClick(toggle);
        compare(window.wirelessOnly, true);
        compare(peer.calls[peer.calls.length - 1], "startFlux(false)");
        compare(window.influx, 0);
        mouseClick(toggle);
        compare(peer.calls[peer.calls.length - 1], "startFlux(true)");
    }

    function test_addressWithoutScheme() {
        var port = peer.closedPort();
        var spy = Qt.createQmlObject("import QtTest 1.15; SignalSpy { signalName: 'urlTestFinished' }", this);
        spy.target = peer;
        enterAddress("127.0.0.1:" + port + "/x");
        compare(peer.calls[peer.calls.length - 1], "urlTest(http://127.0.0.1:" + port + "/x)");
        spy.wait(15000);
        var area = findChild(window.contentItem, "resultArea");
        compare(window.httpCode, 0);
        verify(area.text.indexOf("HTTP响应码:0") >= 0, area.text);
        verify(area.text.indexOf(" ms") >= 0);
        verify(area.text.indexOf("测试地址:http://127.0.0.1:" + port + "/x") >= 0);
        spy.destroy();
    }

    function test_schemeKept_data() {
        return [
            { tag: "https upper case", text: "HTTPS://127.0.0.1:1/", tested: "HTTPS://127.0.0.1:1/" },
            { tag: "http", text: " http://127.0.0.1:1/ ", tested: "http://127.0.0.1:1/" }
        ];
    }
    function test_schemeKept(data) {
        enterAddress(data.text);
        compare(peer.calls[peer.calls.length - 1], "urlTest(" + data.tested + ")");
    }

    function test_emptyLineTestsDefaultWebHost() {
        var saved = utility.value("defaultWebHost", "");
        utility.setValue("defaultWebHost", "127.0.0.1:2");
        enterAddress("");
        compare(peer.calls[peer.calls.length - 1], "urlTest(http://127.0.0.1:2)");
        compare(window.warningBox, null);
        // Without the setting the service's own default is tested.
        utility.removeValue("defaultWebHost");
        enterAddress("");
        compare(peer.calls[peer.calls.length - 1], "urlTest()");
        compare(window.warningBox, null);
        if (saved !== "")
            utility.setValue("defaultWebHost", saved);
    }

    function test_invalidAddressWarns() {
        enterAddress("a b");
        var box = window.warningBox;
        verify(box);
        compare(box.mTitle, "出错了");
        compare(box.mText, "地址不合法");
        verify(box.visible);
        box.closeBox();
    }

    function test_closeStopsFlux_data() {
        return [{ tag: "close" }, { tag: "tearDown" }];
    }
    function test_closeStopsFlux(data) {
        if (data.tag === "close")
            window.close();
        else
            window.tearDown();
        compare(peer.calls[peer.calls.length - 1], "stopFlux");
        compare(peer.calls.filter(function (c) { return c === "stopFlux"; }).length, 1);
        tryVerify(function () { return window === null; }, 15000, "window destroyed");
    }
}
