import QtQuick 2.15
import QtTest 1.15
import "qrc:/qml/utility"

// A round picture keeps mipmaps only where it is drawn smaller than its
// pixels: scaled up, sampling never reads them.
TestCase {
    name: "RoundImage"

    Component {
        id: roundComponent
        VRoundImage {}
    }

    function test_mipmapsOnlyWhenDrawnSmaller_data() {
        // 56 x 56 pixels.
        var face = "qrc:/resources/faces/classic/0.png";
        return [
            { tag: "drawn larger", source: face, size: 80, mipmap: false },
            { tag: "drawn at its size", source: face, size: 56, mipmap: false },
            { tag: "drawn smaller", source: face, size: 40, mipmap: true }
        ];
    }

    function test_mipmapsOnlyWhenDrawnSmaller(data) {
        var round = createTemporaryObject(roundComponent, this, {
            "width": data.size, "height": data.size, "source": data.source
        });
        tryCompare(round, "status", Image.Ready);
        compare(round.image.implicitWidth, 56);
        compare(round.image.mipmap, data.mipmap);
    }
}
