import QtQuick 2.15
import QtTest 1.15
import TolvaneTest 1.0

// The to-do window: a loading mark until its address comes, then the page in
// a web view whose channel object "content" opens web addresses only.
TestCase {
    name: "Allocation"
    when: windowShown

    property var peer: null
    property var window: null

    // Calls content.openUrl with a local file first, then a web address.
    readonly property string page: '<!DOCTYPE html><html><head><meta charset="utf-8"><title>todo</title>'
        + '<script src="qrc:///qtwebchannel/qwebchannel.js"></script><script>'
        + 'window.addEventListener("load", function () {'
        + '  new QWebChannel(qt.webChannelTransport, function (channel) {'
        + '    channel.objects.content.openUrl("file:///etc/passwd");'
        + '    channel.objects.content.openUrl("http://127.0.0.1:9/appcenter?x=1");'
        + '    document.title = "connected";'
        + '  });'
        + '});</script></head><body><p>待办</p></body></html>'

    function init() {
        peer = Qt.createQmlObject("import TolvaneTest 1.0; WebPagePeer {}", this);
        var component = Qt.createComponent("qrc:/qml/iteminfo/FrmTolvaneAllocation.qml");
        compare(component.status, Component.Ready, component.errorString());
        window = component.createObject(null, { visible: true });
        verify(window);
    }

    function cleanup() {
        if (window)
            window.deleteWindow();
        window = null;
        peer.destroy();
        peer = null;
    }

    function test_window() {
        compare(window.width, 350);
        compare(window.height, 449);
        compare(window.windowTitle, "待办事项");
    }

    function test_loadingUntilAddress() {
        var loading = findChild(window.contentItem, "allocationLoading");
        verify(loading.visible);
        // No web view before the address.
        compare(window.pageLoader.item, null);
        window.mUrl = "file:///etc/passwd";
        compare(window.pageLoader.item, null);
        verify(loading.visible);

        var address = peer.serve(page);
        window.mUrl = address;
        verify(!loading.visible);
        verify(window.pageLoader.item !== null);
        compare(String(window.pageLoader.item.url), address);
        tryCompare(window.pageLoader.item, "loadProgress", 100, 20000);
        tryCompare(window.pageLoader.item, "title", "connected", 20000);
        // Only the web address reached the browser, after the refused file.
        tryCompare(peer, "opened", ["http://127.0.0.1:9/appcenter?x=1"], 15000);

        // A later request sets the new address on the same view.
        var view = window.pageLoader.item;
        var later = address.replace("tempToken=t1", "tempToken=t2");
        window.mUrl = later;
        compare(window.pageLoader.item, view);
        compare(String(view.url), later);
    }

    function test_openUrl_data() {
        return [
            { tag: "http", url: "http://todo.example.test/a?b=1", opened: true },
            { tag: "https", url: "https://todo.example.test/", opened: true },
            { tag: "file", url: "file:///etc/passwd", opened: false },
            { tag: "javascript", url: "javascript:alert(1)", opened: false },
            { tag: "empty", url: "", opened: false }
        ];
    }

    function test_openUrl(data) {
        compare(window.openUrl(data.url), data.opened);
        compare(peer.opened, data.opened ? [data.url] : []);
    }

    function test_progress_data() {
        return [
            { tag: "none", progress: 0, part: 0 },
            { tag: "half", progress: 50, part: 0.5 },
            { tag: "done", progress: 100, part: 1 },
            { tag: "above 100", progress: 101, part: 0 }
        ];
    }

    function test_progress(data) {
        var bar = findChild(window.contentItem, "allocationProgress");
        compare(bar.height, 3);
        compare(String(bar.color), "#80c342");
        compare(bar.opacity, 0.5);
        bar.progress = data.progress;
        compare(bar.width, bar.parent.width * data.part);
    }
}
