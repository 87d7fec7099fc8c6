import QtQuick 2.15
import QtTest 1.15
import "qrc:/qml/MainApp.js" as APP
import "qrc:/qml/rs/Q.Project.js" as QProject
import "qrc:/qml/rs/VFunction.js" as VF
import Qt.labs.platform 1.1 as Platform

// The face-image crop window choosing pictures through the real facade:
// one over 10 MiB is refused with the size warning, a smaller one is taken.
TestCase {
    id: testCase
    name: "HeadImageFacade"
    when: windowShown

    property var window: null

    QtObject {
        id: manager
        property var warnings: []
        function showWarning(title, text) { warnings = warnings.concat([[title, text]]); }
    }
    QtObject {
        id: user
        property string id: "u-1"
        property bool isOnline: true
        function getOriginalFaceImage() { return ""; }
        function localCachePath() { return ""; }
    }

    // Uncompressed pictures of a chosen size are written from this item.
    Rectangle {
        id: source
        width: 64
        height: 64
        gradient: Gradient {
            GradientStop { position: 0; color: "steelblue" }
            GradientStop { position: 1; color: "orange" }
        }
    }

    function writeBitmap(name, side) {
        var folder = VF.decodeLocalFile(Platform.StandardPaths.writableLocation(
                                            Platform.StandardPaths.GenericCacheLocation).toString());
        var path = folder + "/" + name;
        var written = null;
        verify(source.grabToImage(function (result) { written = result.saveToFile(path); },
                                  Qt.size(side, side)));
        tryVerify(function () { return written !== null; }, 15000);
        verify(written, path);
        return path;
    }

    function init() {
        APP.mMainApp = manager;
        manager.warnings = [];
        var component = Qt.createComponent("qrc:/qml/iteminfo/userinfo/FrmUserHeadImage.qml");
        compare(component.status, Component.Ready, component.errorString());
        window = component.createObject(null, { "mUser": user, "mService": KOBUService });
        verify(window);
    }
    function cleanup() {
        if (window)
            window.destroy();
        window = null;
        APP.mMainApp = null;
    }

    function test_sizeLimit() {
        // 1872 x 1872 at 24 bits is just over 10 MiB; 1290 x 1290 about 5 MB.
        var big = writeBitmap("big.bmp", 1872);
        var small = writeBitmap("small.bmp", 1290);
        verify(KOBUService.getFileSize(big) > 10485760, KOBUService.getFileSize(big));
        verify(KOBUService.getFileSize(small) < 10485760);

        window.chooseFile(big);
        compare(manager.warnings,
                [["上传头像", "图片格式错误或图片大小超出最大限制（10M），请重新选择"]]);
        compare(window.imagePath, "");

        manager.warnings = [];
        window.chooseFile(small);
        compare(manager.warnings, []);
        compare(window.imagePath, small);
        tryCompare(window.sourceImage, "status", Image.Ready);
    }
}
