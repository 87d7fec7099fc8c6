import QtQuick 2.15
import QtTest 1.15
import VPeerInfo 1.0
import "qrc:/qml/MainApp.js" as APP

// The forward window over real peer objects and a stand-in facade.
TestCase {
    id: testCase
    name: "Forward"
    when: windowShown

    property var window: null
    property var peers: []
    property var user: null

    Component { id: friendComponent; VFriendInfo {} }
    Component { id: userComponent; VTolVaneUser {} }

    QtObject {
        id: service
        function getAllCacheContacts(onlyFriend, callback) { callback(JSON.stringify({ "Rows": [] })); }
        function filterCacheContacts(key, onlyFriend, callback) { callback(JSON.stringify({ "Rows": [] })); }
        function getFileName(path) { return path.substr(path.lastIndexOf("/") + 1); }
        function getFileSize(path) { return 2048 * 1024 + 1; }
    }

    SignalSpy { id: shareSpy; signalName: "sendWebShare" }
    SignalSpy { id: fileSpy; signalName: "transFile" }

    function person(id) {
        var p = friendComponent.createObject(testCase);
        p.id = id;
        p.nick = "P" + id;
        return p;
    }

    function open(properties) {
        var component = Qt.createComponent("qrc:/qml/iteminfo/FrmForwardInfo.qml");
        compare(component.status, Component.Ready, component.errorString());
        var p = properties || {};
        p.mService = service;
        p.mUser = user;
        p.mApp = null;
        window = component.createObject(null, p);
        verify(window);
        shareSpy.target = window;
        fileSpy.target = window;
        shareSpy.clear();
        fileSpy.clear();
        return window;
    }

    function initTestCase() {
        user = userComponent.createObject(testCase);
        user.id = "u-1";
        var list = [];
        for (var i = 0; i < 51; ++i)
            list.push(person("p-" + i));
        peers = list;
    }

    function cleanup() {
        if (window)
            window.deleteWindow();
        window = null;
    }

    function test_recipients() {
        open({ "mJson": { "Data": { "Title": "T" } } });
        var panel = window.searchPeer;
        verify(panel.mCanSelectGroupOnClick);
        panel.selectPeer(user);
        panel.selectPeer(peers[0]);
        panel.selectPeer(peers[0]);
        compare(window.members.count, 1);
        for (var i = 1; i < 51; ++i)
            panel.selectPeer(peers[i]);
        compare(window.members.count, 50);
        compare(window.members.entries[49].id, "p-49");
        compare(window.members.header.text, "转发给以下联系人: 50/50");
        window.members.remove(0);
        compare(window.members.entries[0].id, "p-1");
    }

    function test_emptyConfirm() {
        open({ "mJson": { "Data": { "Title": "T", "Image": "http://x/small.png" } },
               "mOrigMessageImage": "http://x/big.png" });
        window.okButton.clicked();
        compare(shareSpy.count, 1);
        compare(shareSpy.signalArguments[0][0], { "Data": { "Title": "T", "Image": "http://x/big.png" } });
        compare(shareSpy.signalArguments[0][1], {});
        window = null;
    }

    function test_fileForward() {
        open({ "mIsTransFile": true, "mLocalPath": "/tmp/plans/site plan.pdf" });
        compare(window.card.title.text, "转发文件");
        // The URL host comes back in lower case.
        compare(String(window.card.picture.source), "image://iconprovider//tmp/plans/site plan.pdf");
        compare(window.card.text.text, "\nsite plan.pdf(2.0 MB)");
        compare(window.card.footer.text, "");
        window.searchPeer.selectPeer(peers[3]);
        window.searchPeer.selectPeer(peers[4]);
        window.okButton.clicked();
        compare(fileSpy.count, 1);
        compare(fileSpy.signalArguments[0][0], { "Rows": [{ "id": "p-3", "peerType": 1 }, { "id": "p-4", "peerType": 1 }] });
        compare(fileSpy.signalArguments[0][1], "/tmp/plans/site plan.pdf");
        compare(shareSpy.count, 0);
        window = null;
    }

    function test_shareCard_data() {
        return [
            { tag: "loading", json: null, title: "正在加载中...", text: "正在加载中...", opened: [] },
            { tag: "web", json: { "Data": { "Title": "Plan", "Abstract": "A", "Url": "https://x.test/p" } },
              title: "Plan", text: "A", opened: ["https://x.test/p"] },
            { tag: "not web", json: { "Data": { "Title": "Plan", "Abstract": "A", "Url": "file:///etc/passwd" } },
              title: "Plan", text: "A", opened: [] }
        ];
    }
    function test_shareCard(data) {
        open({ "mJson": data.json });
        var opened = [];
        window.card.mOpenUrl = function (url) { opened.push(String(url)); };
        compare(window.card.title.text, data.title);
        compare(window.card.text.text, data.text);
        compare(window.card.footer.text, "正在分享此消息");
        window.card.open();
        compare(opened, data.opened);
    }
}
