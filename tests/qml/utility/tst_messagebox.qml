import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import "qrc:/qml/rs/VS.js" as VS
import "qrc:/qml/rs/VConstant.js" as VC
import "qrc:/qml/rs/Q.Project.js" as QProject

// Which buttons a message box shows, which one Escape stands for and which has the focus.
TestCase {
    id: testCase
    name: "MessageBox"
    when: windowShown

    readonly property int ok: VC.MessageBoxButton_OK
    readonly property int save: VC.MessageBoxButton_Save
    readonly property int open: VC.MessageBoxButton_Open
    readonly property int yes: VC.MessageBoxButton_Yes
    readonly property int no: VC.MessageBoxButton_No
    readonly property int close: VC.MessageBoxButton_Close
    readonly property int cancel: VC.MessageBoxButton_Cancel
    readonly property int discard: VC.MessageBoxButton_Discard
    readonly property int help: VC.MessageBoxButton_Help
    readonly property int apply: VC.MessageBoxButton_Apply

    SignalSpy { id: clickedSpy; signalName: "clicked" }

    function makeBox(styles, defaultButton, text) {
        var box = VS.makeObject(VC.ClassName_DlgMessageBox, null, {
            "mButtonStyles": styles, "mDefaultButton": defaultButton,
            "mText": text === undefined ? "message" : text
        });
        verify(box, "DlgMessageBox made");
        clickedSpy.target = box;
        clickedSpy.clear();
        tryVerify(function () { return box.active; }, 15000, "box is the active window");
        return box;
    }
    function shown(box) {
        return [box.button1, box.button2, box.button3].filter(function (b) { return b.visible; });
    }

    function test_buttonRules_data() {
        return [
            { tag: "no flags: lone OK", styles: 0, def: 0,
              flags: [ok], captions: ["确认"], closeFlag: ok, focusFlag: ok },
            { tag: "OK", styles: ok, def: 0,
              flags: [ok], captions: ["确认"], closeFlag: ok, focusFlag: ok },
            { tag: "OK + Cancel", styles: ok | cancel, def: 0,
              flags: [ok, cancel], captions: ["确认", "取消"], closeFlag: cancel, focusFlag: cancel },
            { tag: "Cancel + OK given the other way round", styles: cancel + ok, def: 0,
              flags: [ok, cancel], captions: ["确认", "取消"], closeFlag: cancel, focusFlag: cancel },
            { tag: "Yes + No + Cancel", styles: yes | no | cancel, def: 0,
              flags: [yes, no, cancel], captions: ["是", "否", "取消"], closeFlag: no, focusFlag: no },
            { tag: "four flags: first three in order", styles: apply | help | cancel | ok, def: 0,
              flags: [ok, cancel, help], captions: ["确认", "取消", "帮助"], closeFlag: cancel, focusFlag: cancel },
            { tag: "third is Close", styles: ok | save | close, def: 0,
              flags: [ok, save, close], captions: ["确认", "保存", "关闭"], closeFlag: close, focusFlag: 0 },
            { tag: "no close kind", styles: save | open | discard, def: 0,
              flags: [save, open, discard], captions: ["保存", "打开", "放弃"], closeFlag: 0, focusFlag: 0 },
            { tag: "default button takes the focus", styles: save | open | discard, def: open,
              flags: [save, open, discard], captions: ["保存", "打开", "放弃"], closeFlag: 0, focusFlag: open },
            { tag: "default outside the flags", styles: yes | no, def: help,
              flags: [yes, no], captions: ["是", "否"], closeFlag: no, focusFlag: no },
            { tag: "lone button is close and focus", styles: apply, def: 0,
              flags: [apply], captions: ["应用"], closeFlag: apply, focusFlag: apply }
        ];
    }
    function test_buttonRules(data) {
        var box = makeBox(data.styles, data.def);
        var buttons = shown(box);
        compare(buttons.length, data.flags.length);
        for (var i = 0; i < buttons.length; ++i) {
            compare(buttons[i].tag, data.flags[i], "flag of button " + i);
            compare(buttons[i].text, data.captions[i], "caption of button " + i);
            compare(buttons[i].width, 80);
            compare(buttons[i].height, 25);
            compare(buttons[i].activeFocus, buttons[i].tag === data.focusFlag, "focus of button " + i);
        }
        compare(box.mCloseButton ? box.mCloseButton.tag : 0, data.closeFlag);

        // Escape acts as the close button, or closes without an answer. Only the
        // press is sent: the box is gone before a release could reach it.
        keyPress(Qt.Key_Escape);
        if (data.closeFlag !== 0) {
            compare(clickedSpy.count, 1);
            compare(clickedSpy.signalArguments[0][0], data.closeFlag);
        } else {
            compare(clickedSpy.count, 0);
        }
    }

    function test_clickAnswersOnceAndDestroys() {
        var box = makeBox(yes | no, 0);
        var destroyed = false;
        box.Component.destruction.connect(function () { destroyed = true; });
        mouseClick(box.button1);
        compare(clickedSpy.count, 1);
        compare(clickedSpy.signalArguments[0][0], yes);
        tryVerify(function () { return destroyed; });
        compare(clickedSpy.count, 1);
    }

    function test_returnOnFocusedButton() {
        var box = makeBox(ok | cancel, ok);
        verify(box.button1.activeFocus);
        keyClick(Qt.Key_Tab);
        verify(box.button2.activeFocus);
        keyClick(Qt.Key_Right);
        verify(box.button1.activeFocus);
        keyClick(Qt.Key_Left);
        verify(box.button2.activeFocus);
        keyPress(Qt.Key_Return);
        compare(clickedSpy.count, 1);
        compare(clickedSpy.signalArguments[0][0], cancel);
    }

    // A box whose button never got the active focus still answers Return and
    // Enter with its default button.
    function test_returnWithoutFocusedButton_data() {
        return [ { tag: "Return", key: Qt.Key_Return }, { tag: "Enter", key: Qt.Key_Enter } ];
    }
    function test_returnWithoutFocusedButton(data) {
        var box = makeBox(ok | cancel, ok);
        box.button1.focus = false;
        verify(!box.button1.activeFocus);
        keyPress(data.key);
        keyRelease(data.key);
        compare(clickedSpy.count, 1);
        compare(clickedSpy.signalArguments[0][0], ok);
    }

    // A box that reports a background error leaves the keyboard to the input
    // the user types in: it blocks no window, takes no focus, and the keys he
    // goes on typing never answer it.
    function test_backgroundBoxLeavesTheKeyboard() {
        var box = VS.makeObject(VC.ClassName_DlgMessageBox, null, {
            "mText": "群组不存在或已被解散", "mTakesFocus": false
        });
        verify(box);
        clickedSpy.target = box;
        clickedSpy.clear();
        compare(box.modality, Qt.NonModal);
        compare(box.flags & Qt.WindowDoesNotAcceptFocus, Qt.WindowDoesNotAcceptFocus);
        box.showFront();
        verify(!box.button1.activeFocus);
        var keys = [Qt.Key_E, Qt.Key_Space, Qt.Key_Return, Qt.Key_Enter, Qt.Key_Escape];
        for (var i = 0; i < keys.length; ++i)
            keyClick(keys[i]);
        compare(clickedSpy.count, 0);
        verify(box.visible);
        // Answered with the mouse.
        mouseClick(box.button1);
        compare(clickedSpy.count, 1);
    }

    function test_titleCloseActsAsCloseButton() {
        var box = makeBox(yes | no | cancel, 0);
        // Emitted directly: hovering would show a tool tip, which needs widgets.
        box.titleBar.closeMouseArea.clicked(null);
        compare(clickedSpy.count, 1);
        compare(clickedSpy.signalArguments[0][0], no);
    }

    function test_titleDefaultsToApplicationName() {
        var box = makeBox(ok, 0);
        compare(box.titleBar.text, Qt.application.name);
        box.mTitle = "提示";
        compare(box.titleBar.text, "提示");
        box.deleteWindow();
    }

    function test_shortTextKeepsStartSize() {
        var box = makeBox(ok, 0, "短");
        compare(box.width, 330);
        compare(box.height, 200);
        box.deleteWindow();
    }

    // A long text widens the box in 100-pixel steps up to 80 % of the screen, then grows it.
    function test_longTextWidensThenGrows() {
        var text = new Array(400).join("很长的提示文字 ");
        var box = makeBox(ok, 0, text);
        var limit = 0.8 * Screen.width;
        verify(box.width > 330);
        compare((box.width - 330) % 100, 0);
        verify(box.actualWidth >= limit, "widened to the limit: " + box.actualWidth);
        verify(box.actualWidth < limit + 100);
        verify(box.height > 200);
        compare(box.height, Math.ceil(box.textItem.contentHeight + 100));
        box.deleteWindow();
    }

    // Widening stops once the text fits in 60 % of the width.
    function test_mediumTextStopsWidening() {
        var text = new Array(30).join("文字内容 ");
        var box = makeBox(ok, 0, text);
        var needed = box.textItem.contentHeight + 100;
        verify(box.width > 330);
        verify(needed < 0.6 * box.actualWidth);
        verify(needed >= 0.6 * (box.actualWidth - 100), "one step less would not do");
        compare(box.height, Math.max(200, Math.ceil(needed)));
        box.deleteWindow();
    }
}
