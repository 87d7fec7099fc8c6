import QtQuick 2.15
import QtTest 1.15

// The harness gives QML tests the program's root-context objects.
TestCase {
    name: "RootContext"

    function test_objects_data() {
        return [
            { tag: "utility", object: utility },
            { tag: "KOBU", object: KOBU },
            { tag: "KOBUUser", object: KOBUUser },
            { tag: "KOBUService", object: KOBUService },
            { tag: "VCLOUD", object: VCLOUD },
            { tag: "VCLOUDSYS", object: VCLOUDSYS },
            { tag: "VSTORAGE", object: VSTORAGE },
            { tag: "KOBUAGENT", object: KOBUAGENT },
            { tag: "systemTray", object: systemTray }
        ];
    }
    function test_objects(data) {
        verify(data.object !== null && data.object !== undefined);
    }

    function test_applicationPictures() {
        compare(KOBU.logo, "qrc:/resources/images/tolvanelogo.png");
        var image = Qt.createQmlObject("import QtQuick 2.15; Image { asynchronous: false }", this);
        var sources = [KOBU.logo, KOBU.logo2, KOBU.windowIcon, KOBU.loginGif];
        for (var i = 0; i < sources.length; ++i) {
            image.source = sources[i];
            compare(image.status, Image.Ready, sources[i]);
        }
        image.destroy();
    }
}
