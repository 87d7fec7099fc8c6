import QtQuick 2.15
import QtTest 1.15
import "qrc:/qml/MainApp.js" as APP
import "qrc:/qml/iteminfo/imageviewer/VImageRules.js" as RULES

// The picture viewer over stand-ins of the facade, the user and the cloud system.
TestCase {
    id: testCase
    name: "ImageViewer"
    when: windowShown

    property var dlg: null

    QtObject {
        id: user
        property bool isOnline: true
    }
    QtObject {
        id: service
        function getFileName(path) { return path.substr(path.lastIndexOf("/") + 1); }
    }
    QtObject {
        id: cloud
        property bool fileThere: true
        property bool folderThere: true
        property bool writable: true
        function getCloudFile(id) { return fileThere ? { "id": id } : null; }
        function getCloudFolder(id) { return folderThere ? { "canWrite": writable } : null; }
    }
    QtObject {
        id: manager
        property int closes: 0
        function closeImage() { closes += 1; }
    }

    SignalSpy { id: preSpy; signalName: "prePic" }
    SignalSpy { id: nextSpy; signalName: "nextPic" }

    function open(from, path, showDelete) {
        var component = Qt.createComponent("qrc:/qml/iteminfo/DlgImage.qml");
        compare(component.status, Component.Ready, component.errorString());
        dlg = component.createObject(null, { "mService": service, "mUser": user, "mCloudSystem": cloud,
                                             "mTipInterval": 50, "mPercentInterval": 20 });
        verify(dlg);
        preSpy.target = dlg;
        nextSpy.target = dlg;
        preSpy.clear();
        nextSpy.clear();
        dlg.reInit(from, "src-1", "pic-1", path, "", showDelete === true, 4, "proj-1");
        return dlg;
    }

    function init() {
        APP.mMainApp = manager;
        user.isOnline = true;
        cloud.fileThere = true;
        cloud.folderThere = true;
        cloud.writable = true;
    }
    function cleanup() {
        if (dlg)
            dlg.deleteWindow();
        dlg = null;
        APP.mMainApp = null;
    }

    function test_pictureUrl_data() {
        return [
            { tag: "provider", path: "image://iconProvider/x", url: "image://iconProvider/x" },
            { tag: "resource", path: "qrc:/resources/images/group.png", url: "qrc:/resources/images/group.png" },
            { tag: "file url", path: "file:///tmp/a.png", url: "file:///tmp/a.png" },
            { tag: "local path", path: "/tmp/site #1/a b.png", url: "file:///tmp/site%20%231/a%20b.png" }
        ];
    }
    function test_pictureUrl(data) {
        compare(RULES.pictureUrl(data.path), data.url);
    }

    function test_undecodable() {
        open(2, "qrc:/qml/MainApp.js");
        tryVerify(function () { return dlg.failed; });
        verify(dlg.failText.visible);
        compare(dlg.failText.text, "无法显示此图片");
    }

    function test_zoomFloor() {
        open(2, "qrc:/resources/images/group.png");
        tryVerify(function () { return dlg.picture.status === Image.Ready; });
        compare(dlg.zoomScale, 0.9);
        for (var i = 0; i < 12; ++i)
            dlg.zoomStep(false);
        compare(dlg.percentText.text, "10%");
        verify(dlg.percentText.visible);
        tryVerify(function () { return !dlg.percentText.visible; });
        for (var j = 0; j < 30; ++j)
            dlg.zoomStep(true);
        compare(dlg.percentText.text, "310%");
    }

    function test_stepping() {
        open(2, "qrc:/resources/images/group.png");
        tryVerify(function () { return !dlg.loading && dlg.picture.status === Image.Ready; });
        dlg.previous();
        dlg.next();
        compare(preSpy.count, 1);
        compare(Array.prototype.slice.call(preSpy.signalArguments[0]), [2, "src-1", "pic-1", 4, "proj-1"]);
        compare(nextSpy.count, 1);
        dlg.getPrePicError();
        compare(dlg.tipText.text, "已经是第一张图片哦");
        verify(dlg.tipText.visible);
        tryVerify(function () { return !dlg.tipText.visible; });
        dlg.getNextPicError();
        compare(dlg.tipText.text, "已经是最后一张图片哦");
        dlg.rotate(-90);
        compare(dlg.angle, -90);
        dlg.reInit(2, "src-1", "pic-2", "qrc:/resources/images/member_info.png", "", false, 4, "proj-1");
        compare(dlg.angle, 0);
    }

    function test_deletion_data() {
        return [
            { tag: "chat", from: 2, show: true, allowed: false },
            { tag: "memo", from: 3, show: true, allowed: false },
            { tag: "live", from: 4, show: true, allowed: false },
            { tag: "cloud", from: 1, show: true, allowed: true },
            { tag: "cloud, not asked", from: 1, show: false, allowed: false },
            { tag: "cloud, offline", from: 1, show: true, offline: true, allowed: false },
            { tag: "cloud, read-only folder", from: 1, show: true, readOnly: true, allowed: false },
            { tag: "cloud, file gone", from: 1, show: true, noFile: true, allowed: false }
        ];
    }
    function test_deletion(data) {
        user.isOnline = !data.offline;
        cloud.writable = !data.readOnly;
        cloud.fileThere = !data.noFile;
        open(data.from, "qrc:/resources/images/group.png", data.show);
        compare(dlg.canDelete, data.allowed);
        compare(dlg.deleteButton.visible, data.allowed);
        var items = dlg.menu.items;
        compare(items[items.length - 1].text, "删除");
        compare(items[items.length - 1].visible, data.allowed);
    }

    function test_saveProposal() {
        compare(RULES.proposedName(new Date(2026, 11, 27, 3, 4, 5)), "CLN20261227030405");
        compare(RULES.nameFilter("/a/b.c/x.jpeg"), "图片文件 (*.jpeg)");
    }
}
