import QtQuick 2.15
import QtQuick.Controls 1.4

// The context menu of a tree folder.
Menu {
    id: menu
    property var mFolder: null
    property bool mExpanded: false
    signal action(string name)

    MenuItem { text: "展开"; visible: !menu.mExpanded; onTriggered: menu.action("expand") }
    MenuItem { text: "折叠"; visible: menu.mExpanded; onTriggered: menu.action("collapse") }
    MenuItem { text: "新建文件夹"; onTriggered: menu.action("newFolder") }
    MenuSeparator {}
    MenuItem { text: "复制"; onTriggered: menu.action("copy") }
    MenuItem { text: "剪切"; onTriggered: menu.action("cut") }
    MenuItem { text: "粘帖"; onTriggered: menu.action("paste") }
    MenuSeparator {}
    MenuItem { text: "删除"; onTriggered: menu.action("delete") }
    MenuItem { text: "重命名"; onTriggered: menu.action("rename") }
    MenuItem { text: "共享"; onTriggered: menu.action("share") }
    MenuItem { text: "属性"; onTriggered: menu.action("property") }
}
