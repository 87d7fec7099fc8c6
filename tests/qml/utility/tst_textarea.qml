import QtQuick 2.15
import QtTest 1.15

// The text area keeps at most maxLength characters and its cursor inside them.
Item {
    id: root
    width: 400
    height: 300

    TestCase {
        name: "TextAreaClamp"
        when: windowShown

        Component {
            id: areaComponent
            Loader { source: "qrc:/qml/utility/VTextArea.qml" }
        }

        function repeat(ch, n) {
            return new Array(n + 1).join(ch);
        }

        function makeArea() {
            var loader = createTemporaryObject(areaComponent, root, { "width": 300, "height": 200 });
            verify(loader.item, "VTextArea loads");
            loader.item.textFormat = TextEdit.PlainText;
            return loader.item;
        }

        function test_insertClamps_data() {
            return [
                { tag: "5000 into empty", before: 0, cursor: 0, insert: 5000, length: 4000, cursorMax: 4000, head: "b" },
                { tag: "exactly to the limit", before: 3990, cursor: 3990, insert: 10, length: 4000, cursorMax: 4000, head: "a" },
                { tag: "one over, at the end", before: 3990, cursor: 3990, insert: 11, length: 4000, cursorMax: 4000, head: "a" },
                // Inserted near the front: the tail beyond the limit goes, the cursor stays after the insert.
                { tag: "in the middle", before: 3990, cursor: 10, insert: 20, length: 4000, cursorMax: 30, head: "a" }
            ];
        }
        function test_insertClamps(data) {
            var area = makeArea();
            area.text = repeat("a", data.before);
            compare(area.length, data.before);
            area.cursorPosition = data.cursor;
            area.insert(data.cursor, repeat("b", data.insert));
            compare(area.length, data.length);
            verify(area.cursorPosition <= data.cursorMax,
                   "cursor " + area.cursorPosition + " <= " + data.cursorMax);
            compare(area.getText(0, 1), data.head);
            if (data.tag === "in the middle")
                compare(area.getText(10, 30), repeat("b", 20));
        }

        function test_pasteClamps() {
            var area = makeArea();
            var source = makeArea();
            source.text = repeat("x", 5000);
            source.selectAll();
            source.copy();
            area.forceActiveFocus();
            area.paste();
            if (area.length === 0)
                skip("no clipboard on this platform");
            compare(area.length, 4000);
            verify(area.cursorPosition <= 4000);
        }

        function test_customLimit() {
            var area = makeArea();
            area.maxLength = 5;
            area.text = "abcdefgh";
            compare(area.getText(0, area.length), "abcde");
        }
    }
}
