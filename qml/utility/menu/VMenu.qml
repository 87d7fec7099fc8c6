import QtQuick 2.15
import QtQuick.Window 2.15
import "../../rs/VConstant.js" as VC

// Pop-up check menu: a small frameless window listing VMenuItem entries.
Window {
    id: menu
    property color mHoverdColor: VC.COLOR_THEME_TITLE
    property alias content: column
    signal closeWindow()
    signal chooseItem(var menuType, var idx)

    width: 140
    height: 2
    visible: false
    flags: Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint | Qt.Tool
    color: "white"

    function open() {
        // Entries join at run time; lay them out now rather than at the next frame.
        column.forceLayout();
        menu.height = column.implicitHeight + 2;
        menu.show();
        menu.requestActivate();
    }
    function addItem(menuItem) {
        menuItem.parent = column;
    }
    function addSeparator(menuItem) {
        menuItem.parent = column;
    }
    function choose(menuItem) {
        menu.hide();
        menu.chooseItem(menuItem.mMenuType, menuItem.mCustomIndex);
        menu.closeWindow();
    }

    onActiveChanged: {
        if (!active && visible) {
            menu.closeWindow();
            menu.hide();
        }
    }

    Rectangle {
        width: menu.width
        height: menu.height
        color: "transparent"
        border.width: 1
        border.color: VC.COLOR_OBJECT_BORDER
        z: 1
    }

    Column {
        id: column
        x: 1
        y: 1
        width: menu.width - 2
    }
}
