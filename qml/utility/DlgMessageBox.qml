import QtQuick 2.15
import QtQuick.Window 2.15
import VUtility 1.0
import "../rs/VConstant.js" as VC

// Message box of the front end: icon, text and up to three buttons; answers
// with the clicked button's flag through clicked(flag).
VWindow {
    id: box
    property int mIconType: VC.MessageBoxIcon_Information
    property string mTitle: ""
    property int mButtonStyles: VC.MessageBoxButton_OK
    property int mDefaultButton: VC.MessageBoxButton_NoButton
    property string mText: ""
    // The button that Escape and the title's close button act as (null: none).
    property var mCloseButton: null
    // The button that Return and Enter press when no other one has the focus.
    property var mFocusButton: null
    property alias button1: button1
    property alias button2: button2
    property alias button3: button3
    property alias titleBar: titleBar
    property alias textItem: messageText
    readonly property var buttonOrder: [
        VC.MessageBoxButton_OK, VC.MessageBoxButton_Save, VC.MessageBoxButton_Open,
        VC.MessageBoxButton_Yes, VC.MessageBoxButton_No, VC.MessageBoxButton_Close,
        VC.MessageBoxButton_Cancel, VC.MessageBoxButton_Discard, VC.MessageBoxButton_Help,
        VC.MessageBoxButton_Apply, VC.MessageBoxButton_Edit, VC.MessageBoxButton_EditCancel
    ]
    property bool _done: false
    // False for a box that reports something the user did not just ask for
    // (an error of a background request): it neither takes the keyboard nor
    // blocks the other windows, so what the user types goes on reaching the
    // input he is typing in.
    property bool mTakesFocus: true
    signal clicked(int arg)

    width: VC.MESSAGEBOX_WIDTH
    height: VC.MESSAGEBOX_HEIGHT
    visible: true
    noBorder: true
    fixedSize: true
    topHint: true
    // A tool window: no taskbar entry.
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowMinimizeButtonHint | Qt.WindowStaysOnTopHint
           | (mTakesFocus ? 0 : Qt.WindowDoesNotAcceptFocus)
    modality: mTakesFocus ? Qt.ApplicationModal : Qt.NonModal
    color: "transparent"
    // A box of the signed-out account goes with its windows, unanswered.
    closesAtSignOut: true

    function captionOf(flag) {
        switch (flag) {
        case VC.MessageBoxButton_OK: return VC.MessageBoxButtonText_OK;
        case VC.MessageBoxButton_Save: return VC.MessageBoxButtonText_Save;
        case VC.MessageBoxButton_Open: return VC.MessageBoxButtonText_Open;
        case VC.MessageBoxButton_Yes: return VC.MessageBoxButtonText_Yes;
        case VC.MessageBoxButton_No: return VC.MessageBoxButtonText_No;
        case VC.MessageBoxButton_Close: return VC.MessageBoxButtonText_Close;
        case VC.MessageBoxButton_Cancel: return VC.MessageBoxButtonText_Cancel;
        case VC.MessageBoxButton_Discard: return VC.MessageBoxButtonText_Discard;
        case VC.MessageBoxButton_Help: return VC.MessageBoxButtonText_Help;
        case VC.MessageBoxButton_Apply: return VC.MessageBoxButtonText_Apply;
        case VC.MessageBoxButton_Edit: return VC.MessageBoxButtonText_Edit;
        case VC.MessageBoxButton_EditCancel: return VC.MessageBoxButtonText_EditCancel;
        }
        return "";
    }
    function iconOf(type) {
        switch (type) {
        case VC.MessageBoxIcon_Question: return VC.MessageBoxIconSource_Question;
        case VC.MessageBoxIcon_Information: return VC.MessageBoxIconSource_Information;
        case VC.MessageBoxIcon_Warning: return VC.MessageBoxIconSource_Warning;
        case VC.MessageBoxIcon_Critical: return VC.MessageBoxIconSource_Critical;
        }
        return "";
    }
    function isCloseKind(flag) {
        return flag === VC.MessageBoxButton_No || flag === VC.MessageBoxButton_Cancel
                || flag === VC.MessageBoxButton_Close;
    }

    // Flags present, in the fixed order, at most three.
    function flagsOf(styles) {
        var flags = [];
        for (var i = 0; i < buttonOrder.length && flags.length < 3; ++i) {
            if ((styles & buttonOrder[i]) !== 0)
                flags.push(buttonOrder[i]);
        }
        return flags;
    }

    function setupButtons() {
        var buttons = [button1, button2, button3];
        var flags = mButtonStyles === 0 ? [VC.MessageBoxButton_OK] : flagsOf(mButtonStyles);
        var focusButton = null;
        var closeButton = null;
        for (var i = 0; i < buttons.length; ++i) {
            var b = buttons[i];
            b.visible = i < flags.length;
            if (!b.visible)
                continue;
            b.tag = flags[i];
            b.text = captionOf(flags[i]);
            if (i === 1 && isCloseKind(flags[i])) {
                closeButton = b;
                focusButton = b;
            } else if (i === 2 && closeButton === null && isCloseKind(flags[i])) {
                closeButton = b;
            }
        }
        if (flags.length === 1) {
            closeButton = button1;
            focusButton = button1;
        }
        // An explicit default button gets the focus.
        for (var j = 0; j < flags.length; ++j) {
            if (mDefaultButton !== 0 && flags[j] === mDefaultButton)
                focusButton = buttons[j];
        }
        mCloseButton = closeButton;
        mFocusButton = focusButton;
        if (focusButton && mTakesFocus)
            focusButton.forceActiveFocus();
    }

    // Widen in 100-pixel steps up to 80 % of the screen before growing in height.
    function fitText() {
        var limit = 0.8 * Screen.width;
        var needed = messageText.contentHeight + 100;
        while (actualWidth < limit && needed >= 0.6 * actualWidth) {
            width = width + 100;
            needed = messageText.contentHeight + 100;
        }
        if (height < needed) {
            height = needed;
            moveToCenter();
        }
    }

    function clickButton(button) {
        if (_done || !button || !button.visible)
            return;
        _done = true;
        var flag = button.tag;
        box.deleteWindow();
        box.clicked(flag);
    }

    function closeBox() {
        if (mCloseButton) {
            clickButton(mCloseButton);
        } else if (!_done) {
            _done = true;
            box.deleteWindow();
        }
    }

    function moveFocus(step) {
        var buttons = [button1, button2, button3].filter(function (b) { return b.visible; });
        var current = -1;
        for (var i = 0; i < buttons.length; ++i) {
            if (buttons[i].activeFocus)
                current = i;
        }
        if (buttons.length === 0)
            return;
        var next = current < 0 ? 0 : (current + step + buttons.length) % buttons.length;
        buttons[next].forceActiveFocus();
    }

    Component.onCompleted: {
        fitText();
        setupButtons();
        if (mTakesFocus)
            requestActivate();
    }

    // Brought to the front again: activated only when it may take the keyboard.
    function showFront() {
        if (!visible)
            return;
        if (visibility === Window.Minimized)
            showNormal();
        if (mTakesFocus)
            requestActivate();
        else
            raise();
    }

    VShortcut {
        shortcut: "Escape"
        target: box
        // A box that reports only is answered with the mouse: keys belong to the input.
        enabled: box.mTakesFocus
        onTrigger: box.closeBox()
    }

    // The window's own keys: a button of a window shown without the pointer
    // (a window manager that keeps the focus item) may lack the active focus.
    function pressFocused() {
        var buttons = [button1, button2, button3];
        for (var i = 0; i < buttons.length; ++i) {
            if (buttons[i].visible && buttons[i].activeFocus) {
                clickButton(buttons[i]);
                return;
            }
        }
        if (mFocusButton)
            clickButton(mFocusButton);
    }
    VShortcut {
        shortcut: "Return"
        target: box
        enabled: box.mTakesFocus
        onTrigger: box.pressFocused()
    }
    VShortcut {
        shortcut: "Enter"
        target: box
        enabled: box.mTakesFocus
        onTrigger: box.pressFocused()
    }

    Rectangle {
        id: background
        anchors.fill: parent
        color: VC.COLOR_THEME_CONTENT
        radius: VC.Rectangle_Radius
    }

    VTitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        text: box.mTitle.length > 0 ? box.mTitle : Qt.application.name
        minimizeIconVisible: false
        closeMouseArea.onClicked: box.closeBox()
    }

    Image {
        id: icon
        x: 20
        anchors.top: titleBar.bottom
        anchors.topMargin: 20
        width: 32
        height: 32
        source: box.iconOf(box.mIconType)
        visible: source.toString().length > 0
    }

    Text {
        id: messageText
        anchors.left: icon.visible ? icon.right : parent.left
        anchors.leftMargin: icon.visible ? 15 : 20
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.top: titleBar.bottom
        anchors.topMargin: 20
        text: box.mText
        textFormat: Text.PlainText
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        font.family: VC.FontFamily_simsun
        font.pointSize: VC.FontPointSize_9
        font.letterSpacing: VC.FontLetterSpacing
        color: VC.COLOR_TEXT_DEFAULT
    }

    VButtonArea {
        id: buttonArea
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Row {
            id: buttonRow
            anchors.centerIn: parent
            spacing: 20

            VButton {
                id: button1
                Keys.onTabPressed: box.moveFocus(1)
                Keys.onBacktabPressed: box.moveFocus(-1)
                Keys.onRightPressed: box.moveFocus(1)
                Keys.onDownPressed: box.moveFocus(1)
                Keys.onLeftPressed: box.moveFocus(-1)
                Keys.onUpPressed: box.moveFocus(-1)
                onClicked: box.clickButton(button1)
            }
            VButton {
                id: button2
                Keys.onTabPressed: box.moveFocus(1)
                Keys.onBacktabPressed: box.moveFocus(-1)
                Keys.onRightPressed: box.moveFocus(1)
                Keys.onDownPressed: box.moveFocus(1)
                Keys.onLeftPressed: box.moveFocus(-1)
                Keys.onUpPressed: box.moveFocus(-1)
                onClicked: box.clickButton(button2)
            }
            VButton {
                id: button3
                Keys.onTabPressed: box.moveFocus(1)
                Keys.onBacktabPressed: box.moveFocus(-1)
                Keys.onRightPressed: box.moveFocus(1)
                Keys.onDownPressed: box.moveFocus(1)
                Keys.onLeftPressed: box.moveFocus(-1)
                Keys.onUpPressed: box.moveFocus(-1)
                onClicked: box.clickButton(button3)
            }
        }
    }
}
