import QtQuick 2.15
import QtTest 1.15
import "qrc:/qml/cloud/CloudApp.js" as CLOUD

// The head shows outside names as plain text; the pop-up opens only web links.
TestCase {
    id: testCase
    name: "CloudWindowParts"

    QtObject {
        id: cloudUser
        property string nickName: "<b>Alice</b><img src='http://evil.test/x.png'>"
        property string faceImageCache: ""
        property string defaultFaceImage: ""
    }
    QtObject {
        id: cloudApp
        property var user: cloudUser
    }
    QtObject {
        id: storage
        property double usedSize: 1536
        property double maxSize: 10 * 1024 * 1024 * 1024
    }
    QtObject {
        id: manager
        property int peerInfoCloses: 0
        function closeCloudPeerInfo() { peerInfoCloses += 1; }
    }

    function test_headShowsTheNicknameAsPlainText() {
        var component = Qt.createComponent("qrc:/qml/cloud/main/VCloudHead.qml");
        compare(component.status, Component.Ready, component.errorString());
        var head = component.createObject(testCase, { "mCloudApp": cloudApp });
        compare(head.nickName.textFormat, Text.PlainText);
        compare(head.nickName.text, cloudUser.nickName);
        head.destroy();
    }

    function test_peerInfo() {
        CLOUD.mMainApp = manager;
        var opened = [];
        var component = Qt.createComponent("qrc:/qml/cloud/main/head/FrmPeerInfo.qml");
        compare(component.status, Component.Ready, component.errorString());
        var popup = component.createObject(null, {
            "mCloudApp": cloudApp, "mStorage": storage, "visible": false,
            "mServiceUrl": { "cloudCapacityUpgrade": "https://cloud.example.test/up",
                             "cloudFeedBackSuggestion": "javascript:alert(1)" },
            "mOpenExternally": function (url) { opened.push(url); }
        });
        compare(popup.nickName.textFormat, Text.PlainText);
        compare(popup.nickName.text, cloudUser.nickName);
        compare(popup.usedText.text, "已使用：1.5 KB");
        compare(popup.totalText.text, "总容量：10.0 GB");
        verify(popup.openLink(popup.mServiceUrl.cloudCapacityUpgrade));
        verify(!popup.openLink(popup.mServiceUrl.cloudFeedBackSuggestion));
        compare(opened, ["https://cloud.example.test/up"]);
        popup.deleteWindow();
        CLOUD.mMainApp = null;
    }

    // The new-item pop-up: a folder first, the offered types, one choice reported and closed.
    function test_newItem_data() {
        return [
            { tag: "nothing offered", shellNew: "", texts: ["文件夹", "文本文档"] },
            { tag: "word", shellNew: ".docx", texts: ["文件夹", "Microsoft Word 文档", "文本文档"] }
        ];
    }
    function test_newItem(data) {
        var closed = 0;
        CLOUD.mMainApp = { "closeNewItem": function () { ++closed; } };
        var component = Qt.createComponent("qrc:/qml/cloud/main/navigator/FrmNewItem.qml");
        compare(component.status, Component.Ready, component.errorString());
        var popup = component.createObject(null, {
            "visible": false,
            "mCloudSystem": { "getShellNew": function () { return data.shellNew; } }
        });
        var texts = popup.mEntries.map(function (e) { return e.text; });
        compare(texts.length, data.texts.length);
        compare(texts[0], "文件夹");
        compare(texts.indexOf("文本文档") >= 0, true);
        var chosen = [];
        popup.mOnChosen = function (type) { chosen.push(type); };
        popup.choose(-1);
        compare(chosen, [-1]);
        compare(closed, 1);
        popup.deleteWindow();
        CLOUD.mMainApp = null;
    }
}
