import QtQuick 2.15
import QtQuick.Controls 1.4
import "../../../rs/VConstant.js" as VC

// The context menu of the list's items (or of the list itself without an item).
Menu {
    id: menu
    property var mItem: null
    property var mCloudSystem: VCLOUDSYS
    readonly property bool isFile: mItem ? mItem.itemType === VC.ITEMTYPE_FILE : false
    signal action(string name)
    signal newFolder()
    signal newFile(int type)

    MenuItem { text: "打开"; visible: menu.mItem !== null; onTriggered: menu.action("open") }
    MenuItem { text: "打开方式..."; visible: menu.isFile; onTriggered: menu.action("openWith") }
    MenuItem { text: "下载"; visible: menu.mItem !== null; onTriggered: menu.action("download") }
    MenuItem { text: "重新上传"; visible: menu.isFile; onTriggered: menu.action("reupload") }
    MenuItem { text: "从服务器更新"; visible: menu.isFile; onTriggered: menu.action("update") }
    MenuSeparator { visible: menu.mItem !== null }
    MenuItem { text: "复制"; visible: menu.mItem !== null; onTriggered: menu.action("copy") }
    MenuItem { text: "剪切"; visible: menu.mItem !== null; onTriggered: menu.action("cut") }
    MenuItem { text: "粘帖"; onTriggered: menu.action("paste") }
    MenuItem { text: "移动到..."; visible: menu.mItem !== null; onTriggered: menu.action("move") }
    MenuSeparator { visible: menu.mItem !== null }
    MenuItem { text: "重命名"; visible: menu.mItem !== null; onTriggered: menu.action("rename") }
    MenuItem { text: "删除"; visible: menu.mItem !== null; onTriggered: menu.action("delete") }
    MenuItem { text: "共享"; visible: menu.mItem !== null && !menu.isFile; onTriggered: menu.action("share") }
    MenuItem { text: "提醒阅读"; visible: menu.mItem !== null; onTriggered: menu.action("remind") }
    MenuSeparator {}
    VCloudNewFileMenu {
        id: newMenu
        visible: menu.mItem === null
        mCloudSystem: menu.mCloudSystem
        onNewFolder: menu.newFolder()
        onNewFile: menu.newFile(type)
    }
    Menu {
        title: "查看"
        visible: menu.mItem === null
        MenuItem { text: "图标"; onTriggered: menu.action("viewIcon") }
        MenuItem { text: "详细信息"; onTriggered: menu.action("viewDetail") }
    }
    Menu {
        title: "排序方式"
        visible: menu.mItem === null
        MenuItem { text: "名称"; onTriggered: menu.action("sortName") }
        MenuItem { text: "修改日期"; onTriggered: menu.action("sortDate") }
        MenuItem { text: "类型"; onTriggered: menu.action("sortType") }
        MenuItem { text: "大小"; onTriggered: menu.action("sortSize") }
    }
    MenuItem { text: "属性"; onTriggered: menu.action("property") }
}
