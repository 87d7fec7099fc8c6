import QtQuick 2.15
import QtTest 1.15
import "qrc:/qml/rs/VS.js" as VS
import "qrc:/qml/rs/VConstant.js" as VC
import "qrc:/qml/rs/Q.Project.js" as QProject

TestCase {
    name: "SoftKeyboard"
    when: windowShown

    SignalSpy { id: inputSpy; signalName: "input" }
    SignalSpy { id: backSpy; signalName: "backspace" }
    SignalSpy { id: closeSpy; signalName: "keyboardClose" }

    function makeKeyboard() {
        var keyboard = VS.makeObject(VC.ClassName_FrmSoftKeyboard, null);
        verify(keyboard, "keyboard made through the factory");
        return keyboard;
    }
    function joined(pairs) {
        return pairs.map(function (p) { return p[0] + p[1]; }).join(" ");
    }
    function keysOf(item, found) {
        if (item.text1 !== undefined && item.backFun !== undefined)
            found.push(item);
        for (var i = 0; i < item.children.length; ++i)
            keysOf(item.children[i], found);
        return found;
    }

    function test_keysArePermutations() {
        var keyboard = makeKeyboard();
        compare(keyboard.symbolOrder.length, 21);
        compare(keyboard.letterOrder.length, 26);
        compare(joined(keyboard.symbolOrder.slice().sort()), joined(keyboard.symbolPairs.slice().sort()));
        compare(joined(keyboard.letterOrder.slice().sort()), joined(keyboard.letterPairs()));
        keyboard.destroy();
    }

    // 21! x 26! orders: two keyboards in the same order would mean no shuffle.
    function test_twoKeyboardsDiffer() {
        var first = makeKeyboard();
        var second = makeKeyboard();
        verify(joined(first.symbolOrder) !== joined(second.symbolOrder)
               || joined(first.letterOrder) !== joined(second.letterOrder));
        verify(joined(first.letterOrder) !== joined(first.letterPairs()));
        first.destroy();
        second.destroy();
    }

    // Every symbol pair lands in every position about equally often.
    function test_shuffleIsUniform() {
        var keyboard = makeKeyboard();
        var rounds = 2100;
        var counts = [];
        for (var i = 0; i < 21; ++i)
            counts.push(0);
        for (var r = 0; r < rounds; ++r) {
            var order = keyboard.shuffled(keyboard.symbolPairs);
            counts[keyboard.symbolPairs.indexOf(order[0])] += 1;
        }
        // Expected 100 each; 5 standard deviations is about 50.
        for (var k = 0; k < 21; ++k)
            verify(counts[k] > 50 && counts[k] < 150, "pair " + k + " first " + counts[k] + " times");
        keyboard.destroy();
    }

    function test_keysTypeShownCharacter() {
        var keyboard = makeKeyboard();
        keyboard.show();
        tryVerify(function () { return keyboard.visible; });
        waitForRendering(keyboard.contentItem);
        var keys = keysOf(keyboard.contentItem, []);
        compare(keys.length, 21 + 26 + 3);
        inputSpy.target = keyboard;
        backSpy.target = keyboard;
        inputSpy.clear();
        backSpy.clear();
        var symbol = null, letter = null, shift = null, caps = null, back = null;
        for (var i = 0; i < keys.length; ++i) {
            var key = keys[i];
            if (key.text1 === "Shift") shift = key;
            else if (key.text1 === "CapsLock") caps = key;
            else if (key.text1 === "Backspace") back = key;
            else if (key.isLetter && !letter) letter = key;
            else if (!key.isLetter && !symbol) symbol = key;
        }
        compare(symbol.text1, keyboard.symbolOrder[0][0]);
        mouseClick(symbol);
        compare(inputSpy.signalArguments[0][0], symbol.text1);
        mouseClick(shift);
        verify(keyboard.shiftOn);
        mouseClick(symbol);
        compare(inputSpy.signalArguments[1][0], symbol.text2);
        mouseClick(letter);
        compare(inputSpy.signalArguments[2][0], letter.text1);
        mouseClick(caps);
        mouseClick(letter);
        compare(inputSpy.signalArguments[3][0], letter.text1.toUpperCase());
        mouseClick(back);
        compare(backSpy.count, 1);
        keyboard.destroy();
    }

    function test_sizeFollowsScale() {
        var keyboard = makeKeyboard();
        compare(keyboard.width, 450);
        compare(keyboard.height, Math.round(450 * 2 / 7));
        keyboard.destroy();
    }

    // The keyboard stands beside the window it types into, never over it.
    function test_placedOutsideWindow_data() {
        var screen = Qt.rect(0, 0, 1440, 900);
        return [
            { tag: "below", clear: Qt.rect(500, 200, 430, 330), area: screen, x: 490, y: 534 },
            { tag: "above, near the bottom", clear: Qt.rect(500, 560, 430, 330), area: screen, x: 490, y: 428 },
            { tag: "right, as tall as the screen", clear: Qt.rect(0, 0, 430, 900), area: screen, x: 434, y: 0 },
            { tag: "left, the rest taken", clear: Qt.rect(1000, 0, 440, 900), area: screen, x: 546, y: 0 },
            { tag: "kept on the screen", clear: Qt.rect(1200, 100, 240, 200), area: screen, x: 990, y: 304 },
        ];
    }
    function test_placedOutsideWindow(data) {
        var keyboard = makeKeyboard();
        var p = keyboard.outside(data.clear, data.area, 450, 128);
        compare([p.x, p.y], [data.x, data.y]);
        var overlaps = p.x < data.clear.x + data.clear.width && data.clear.x < p.x + 450
                && p.y < data.clear.y + data.clear.height && data.clear.y < p.y + 128;
        verify(!overlaps);
        keyboard.destroy();
    }
}
