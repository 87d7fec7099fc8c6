import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15

Item {
    id: root
    width: 400
    height: 300

    TestCase {
        name: "MultiCheckBox"
        when: windowShown

        ListModel {
            id: entries
            ListElement { text: "一"; value: 1 }
            ListElement { text: "二"; value: 2 }
            ListElement { text: "三"; value: 3 }
            ListElement { text: "四"; value: 4 }
            ListElement { text: "五"; value: 5 }
        }

        Component {
            id: boxComponent
            Loader { source: "qrc:/qml/utility/combobox/VMultiCheckBox.qml" }
        }

        function makeBox() {
            var loader = createTemporaryObject(boxComponent, root, { "x": 10, "y": 10, "width": 180, "height": 25 });
            verify(loader.item, "VMultiCheckBox loads");
            loader.item.model = entries;
            return loader.item;
        }

        function test_setSelectValues_data() {
            return [
                { tag: "2;5", input: "2;5", values: "2;5", texts: "二,五" },
                { tag: "model order wins", input: "5;2", values: "2;5", texts: "二,五" },
                { tag: "unknown values dropped", input: "9;3;0", values: "3", texts: "三" },
                { tag: "duplicates once", input: "4;4;", values: "4", texts: "四" },
                { tag: "empty", input: "", values: "", texts: "" }
            ];
        }
        function test_setSelectValues(data) {
            var box = makeBox();
            box.setSelectValues("1;3");
            box.setSelectValues(data.input);
            compare(box.getSelectValues(), data.values);
            compare(box.getSelectTexts(), data.texts);
            compare(box.text, data.texts);
            // Exactly those entries are checked.
            for (var i = 0; i < entries.count; ++i) {
                var v = entries.get(i).value;
                compare(box.isSelected(v), (";" + data.values + ";").indexOf(";" + v + ";") >= 0, "value " + v);
            }
            verify(!box.isChanged);
        }

        function test_checkingTogglesAndMarksChanged() {
            var box = makeBox();
            box.setSelectValues("2;5");
            mouseClick(box);
            var popup = box.popup;
            verify(popup);
            tryVerify(function () { return popup.visible; });
            waitForRendering(popup.contentItem);
            // Cells of 90 x 26, two columns in a 180-pixel box: "三" is row 1, column 0.
            compare(popup.width, 2 * 90 + 2);
            compare(popup.height, 3 * 26 + 2);
            mouseClick(popup.contentItem, 12, 1 + 26 + 13);
            verify(box.isChanged);
            compare(box.getSelectValues(), "2;3;5");
            compare(box.text, "二,三,五");
            mouseClick(popup.contentItem, 90 + 12, 1 + 13);
            compare(box.getSelectValues(), "3;5");
            // A later set re-checks the boxes that the clicks touched.
            box.setSelectValues("2");
            compare(box.getSelectValues(), "2");
        }

        // The profile's role picker gets its entries as a script array.
        function test_scriptArrayModel() {
            var box = makeBox();
            box.model = [{ "text": "项目经理", "value": 1 }, { "text": "施工员", "value": 2 },
                         { "text": "监理", "value": 3 }, { "text": "业主", "value": 4 }];
            mouseClick(box);
            var popup = box.popup;
            tryVerify(function () { return popup.visible; });
            waitForRendering(popup.contentItem);
            mouseClick(popup.contentItem, 90 + 12, 1 + 13);
            compare(box.getSelectValues(), "2");
            compare(box.text, "施工员");
            mouseClick(popup.contentItem, 12, 1 + 26 + 13);
            compare(box.getSelectValues(), "2;3");
            compare(box.text, "施工员,监理");
            var labels = [];
            var grid = popup.contentItem.children[2];
            for (var i = 0; i < 4; ++i)
                labels.push(grid.children[i].children[0].text);
            compare(labels.join(","), "项目经理,施工员,监理,业主");
        }

        function test_closes_data() {
            return [ { tag: "Escape" }, { tag: "a press outside" } ];
        }
        function test_closes(data) {
            var box = makeBox();
            mouseClick(box);
            var popup = box.popup;
            tryVerify(function () { return popup.visible && popup.active; });
            if (data.tag === "Escape")
                keyClick(Qt.Key_Escape);
            else
                mouseClick(root, 350, 250);
            tryVerify(function () { return !popup.visible; });
            // And it opens again.
            mouseClick(box);
            tryVerify(function () { return popup.visible; });
            popup.close();
        }
    }
}
