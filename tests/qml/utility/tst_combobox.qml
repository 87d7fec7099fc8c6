import QtQuick 2.15
import QtTest 1.15

Item {
    id: root
    width: 400
    height: 300

    TestCase {
        name: "ComboBox"
        when: windowShown

        ListModel {
            id: entries
            ListElement { text: "设计"; value: 10 }
            ListElement { text: "施工"; value: 20 }
            ListElement { text: "完工"; value: 30 }
        }

        Component {
            id: comboComponent
            Loader { source: "qrc:/qml/utility/combobox/VComboBox.qml" }
        }
        SignalSpy { id: acceptedSpy; signalName: "accepted" }
        SignalSpy { id: clickedSpy; signalName: "singleClicked" }

        function makeCombo() {
            var loader = createTemporaryObject(comboComponent, root, { "x": 10, "y": 10, "width": 160, "height": 25 });
            verify(loader.item, "VComboBox loads");
            loader.item.model = entries;
            return loader.item;
        }

        function test_indexSelectsEntry_data() {
            return [
                { tag: "start -1", index: -1, text: "", value: 0 },
                { tag: "first", index: 0, text: "设计", value: 10 },
                { tag: "last", index: 2, text: "完工", value: 30 },
                { tag: "past the end", index: 3, text: "", value: 0 },
                { tag: "below -1", index: -5, text: "", value: 0 }
            ];
        }
        function test_indexSelectsEntry(data) {
            var combo = makeCombo();
            compare(combo.currentIndex, -1);
            combo.currentIndex = 1;
            compare(combo.currentText, "施工");
            combo.currentIndex = data.index;
            compare(combo.currentText, data.text);
            compare(combo.currentValue, data.value);
        }

        // Once a model arrives the shown entry follows it; a changed entry is shown at once.
        function test_modelChangesFollow() {
            var loader = createTemporaryObject(comboComponent, root);
            var combo = loader.item;
            combo.currentIndex = 0;
            compare(combo.currentText, "");
            combo.model = entries;
            compare(combo.currentText, "设计");
            entries.setProperty(0, "text", "方案");
            compare(combo.currentText, "方案");
            entries.setProperty(0, "text", "设计");
        }

        function rowTexts(item, out) {
            if (item.objectName === "comboRowText")
                out.push(item.text);
            for (var i = 0; i < item.children.length; ++i)
                rowTexts(item.children[i], out);
            return out;
        }

        // The list shows the entries' texts for a list model and for a script array.
        function test_popupShowsTexts_data() {
            return [
                { tag: "list model", array: false },
                { tag: "script array", array: true }
            ];
        }
        function test_popupShowsTexts(data) {
            var combo = makeCombo();
            if (data.array)
                combo.model = [{ "text": "设计", "value": 10 }, { "text": "施工", "value": 20 },
                               { "text": "完工", "value": 30 }];
            mouseClick(combo);
            var popup = combo.comboBoxItem;
            verify(popup);
            tryVerify(function () { return popup.visible; });
            waitForRendering(popup.contentItem);
            compare(rowTexts(popup.contentItem, []).sort(), ["完工", "施工", "设计"].sort());
            combo.close();
        }

        function test_popupClickChooses() {
            var combo = makeCombo();
            acceptedSpy.target = combo;
            clickedSpy.target = combo;
            acceptedSpy.clear();
            clickedSpy.clear();
            mouseClick(combo);
            verify(combo.pressed);
            var popup = combo.comboBoxItem;
            verify(popup);
            compare(popup.width, combo.width);
            compare(popup.height, 3 * combo.rowHeight + 2);
            tryVerify(function () { return popup.visible; });
            waitForRendering(popup.contentItem);
            // Third row of the list.
            mouseClick(popup.contentItem, 20, 2 * combo.rowHeight + 10);
            compare(acceptedSpy.count, 1);
            compare(clickedSpy.count, 1);
            compare(clickedSpy.signalArguments[0][0], 2);
            compare(combo.currentIndex, 2);
            compare(combo.currentValue, 30);
            verify(!combo.pressed);
            compare(combo.comboBoxItem, null);
        }
    }
}
