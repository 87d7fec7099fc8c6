import QtQuick 2.15
import QtTest 1.15
import "qrc:/qml/mainpanel/content/chatroom/faces" as Faces
import "qrc:/qml/mainpanel/content/chatroom/faces/VFaceRules.js" as Rules

// The face picker: its fixed order, its place above the face button, and
// its end when it loses the focus.
TestCase {
    name: "FacePicker"
    when: windowShown

    Component {
        id: holderComponent
        QtObject {
            property var window: null
        }
    }
    Component {
        id: pickerComponent
        Faces.FrmFaces {}
    }

    function test_order() {
        var faces = Rules.faces();
        compare(faces.length, 98);
        compare(faces[0], 14);
        compare(faces[14], 0);
        compare(faces[97], 97);
        var seen = {};
        for (var i = 0; i < faces.length; ++i)
            seen[faces[i]] = true;
        compare(Object.keys(seen).length, 98);
    }

    function test_position_data() {
        return [
            { tag: "middle", x: 500, y: 600, px: 308, py: 410 },
            { tag: "top-left corner", x: 10, y: 20, px: 0, py: 0 },
            { tag: "near the top", x: 500, y: 100, px: 308, py: 0 }
        ];
    }
    function test_position(data) {
        var p = Rules.position(data.x, data.y);
        compare(p.x, data.px);
        compare(p.y, data.py);
        var picker = pickerComponent.createObject(null, { "mfaceX": data.x, "mfaceY": data.y });
        compare(picker.x, data.px);
        compare(picker.y, data.py);
        compare(picker.width, 384);
        compare(picker.height, 190);
        picker.destroy();
    }

    function test_clickAndFocusLoss() {
        var picker = pickerComponent.createObject(null, { "mfaceX": 400, "mfaceY": 400 });
        var clicked = [];
        var destroyed = 0;
        picker.faceClicked.connect(function (n) { clicked.push(n); });
        picker.faceDestroy.connect(function () { destroyed += 1; });
        tryCompare(picker.grid, "count", 98);
        var first = picker.grid.itemAtIndex(0);
        compare(first.objectName, "face14");
        waitForRendering(picker.contentItem);
        mouseClick(first);
        compare(clicked, [14]);
        var holder = holderComponent.createObject(null, { "window": picker });
        picker.dismiss();
        picker.dismiss();
        compare(destroyed, 1);
        tryVerify(function () { return holder.window === null; });
    }
}
