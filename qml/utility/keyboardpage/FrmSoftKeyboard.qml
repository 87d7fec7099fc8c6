import QtQuick 2.15
import QtQuick.Window 2.15
import "../../rs/VConstant.js" as VC

// On-screen keyboard for password entry; the keys are shuffled each time it is made.
Window {
    id: keyboard
    signal input(var arg)
    signal backspace(var arg)
    signal keyboardClose

    readonly property var symbolPairs: [
        ["0", ")"], ["1", "!"], ["2", "@"], ["3", "#"], ["4", "$"], ["5", "%"], ["6", "^"],
        ["7", "&"], ["8", "*"], ["9", "("], ["`", "~"], ["-", "_"], ["=", "+"], ["[", "{"],
        ["]", "}"], ["\\", "|"], [";", ":"], ["'", "\""], [",", "<"], [".", ">"], ["/", "?"]
    ]
    // Shuffled once, when the keyboard is made.
    property var symbolOrder: shuffled(symbolPairs)
    property var letterOrder: shuffled(letterPairs())
    property bool shiftOn: false
    property bool capsOn: false
    property int focusChanges: 0
    property bool closing: false
    readonly property real mScale: KOBU.windowScale > 0 ? KOBU.windowScale : 1
    readonly property int spacing: 3
    readonly property int margin: 3
    readonly property real rowHeight: (height - 2 * margin - 20 - 3 * spacing) / 4

    function letterPairs() {
        var pairs = [];
        for (var c = 0; c < 26; ++c) {
            var lower = String.fromCharCode(97 + c);
            pairs.push([lower, lower.toUpperCase()]);
        }
        return pairs;
    }
    // Fisher-Yates: every order equally likely.
    function shuffled(items) {
        var a = items.slice();
        for (var i = a.length - 1; i > 0; --i) {
            var j = Math.floor(Math.random() * (i + 1));
            var t = a[i];
            a[i] = a[j];
            a[j] = t;
        }
        return a;
    }
    function keyWidth(count, wideShare) {
        var inner = width - 2 * margin;
        var wide = inner * wideShare;
        var gaps = spacing * (count + (wideShare > 0 ? 1 : 0) - 1);
        return (inner - wide - gaps) / count;
    }
    function closeKeyboard() {
        if (closing)
            return;
        closing = true;
        keyboard.close();
        keyboard.keyboardClose();
    }
    // Where a w x h keyboard stands beside the rectangle clear (the window it
    // types into) without covering it: below, else above, else right, else
    // left; kept inside area.
    function outside(clear, area, w, h) {
        var gap = 4;
        var fitX = function (x) { return Math.max(area.x, Math.min(x, area.x + area.width - w)); };
        var fitY = function (y) { return Math.max(area.y, Math.min(y, area.y + area.height - h)); };
        var midX = fitX(clear.x + (clear.width - w) / 2);
        if (clear.y + clear.height + gap + h <= area.y + area.height)
            return Qt.point(midX, clear.y + clear.height + gap);
        if (clear.y - gap - h >= area.y)
            return Qt.point(midX, clear.y - gap - h);
        if (clear.x + clear.width + gap + w <= area.x + area.width)
            return Qt.point(clear.x + clear.width + gap, fitY(clear.y));
        return Qt.point(Math.max(area.x, clear.x - gap - w), fitY(clear.y));
    }
    function placeOutside(clear) {
        var p = outside(clear, Qt.rect(Screen.virtualX, Screen.virtualY, Screen.desktopAvailableWidth,
                                       Screen.desktopAvailableHeight), width, height);
        keyboard.x = p.x;
        keyboard.y = p.y;
    }

    width: Math.round(450 * mScale)
    height: Math.round(width * 2 / 7)
    flags: Qt.SplashScreen | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    color: "#F0F0F0"

    // The first change is the keyboard taking the focus; a later loss closes it.
    onActiveChanged: {
        focusChanges += 1;
        if (!active && focusChanges > 1)
            closeKeyboard();
    }
    Component.onCompleted: place()

    Rectangle {
        width: keyboard.width
        height: keyboard.height
        color: "transparent"
        border.width: 1
        border.color: VC.COLOR_THEME_TITLE
    }

    Text {
        id: closeMark
        x: keyboard.width - width - 6
        y: 1
        height: 20
        verticalAlignment: Text.AlignVCenter
        text: "×"
        font.pointSize: 12
        color: closeArea.containsMouse ? "#D44027" : VC.COLOR_TEXT_DEFAULT
        MouseArea {
            id: closeArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: keyboard.closeKeyboard()
        }
    }

    Column {
        id: rows
        x: keyboard.margin
        y: keyboard.margin + 20
        spacing: keyboard.spacing

        Row {
            spacing: keyboard.spacing
            Repeater {
                id: row1
                model: 11
                FrmSoftKeyboardButton {
                    width: keyboard.keyWidth(11, 1 / 6)
                    height: keyboard.rowHeight
                    text1: keyboard.symbolOrder[index][0]
                    text2: keyboard.symbolOrder[index][1]
                    switchButton: keyboard.shiftOn
                    backFun: keyboard.input
                }
            }
            FrmSoftKeyboardButton {
                width: (keyboard.width - 2 * keyboard.margin) / 6
                height: keyboard.rowHeight
                text1: "Backspace"
                backFun: keyboard.backspace
            }
        }
        Row {
            spacing: keyboard.spacing
            FrmSoftKeyboardButton {
                id: shiftKey
                width: (keyboard.width - 2 * keyboard.margin) / 8
                height: keyboard.rowHeight
                text1: "Shift"
                isShiftButton: true
                switchButton: keyboard.shiftOn
                backFun: function () { keyboard.shiftOn = !keyboard.shiftOn; }
            }
            Repeater {
                id: row2
                model: 10
                FrmSoftKeyboardButton {
                    width: keyboard.keyWidth(10, 1 / 8 + 1 / 6) - keyboard.spacing / 10
                    height: keyboard.rowHeight
                    text1: keyboard.symbolOrder[11 + index][0]
                    text2: keyboard.symbolOrder[11 + index][1]
                    switchButton: keyboard.shiftOn
                    backFun: keyboard.input
                }
            }
            FrmSoftKeyboardButton {
                id: capsKey
                width: (keyboard.width - 2 * keyboard.margin) / 6
                height: keyboard.rowHeight
                text1: "CapsLock"
                isShiftButton: true
                switchButton: keyboard.capsOn
                backFun: function () { keyboard.capsOn = !keyboard.capsOn; }
            }
        }
        Repeater {
            model: 2
            Row {
                id: letterRow
                readonly property int rowIndex: index
                spacing: keyboard.spacing
                Repeater {
                    model: 13
                    FrmSoftKeyboardButton {
                        width: keyboard.keyWidth(13, 0)
                        height: keyboard.rowHeight
                        isLetter: true
                        text1: keyboard.letterOrder[letterRow.rowIndex * 13 + index][0]
                        text2: keyboard.letterOrder[letterRow.rowIndex * 13 + index][1]
                        switchButton: keyboard.capsOn
                        backFun: keyboard.input
                    }
                }
            }
        }
    }
}
