import QtQuick 2.15
import QtQuick.Controls 1.4
import "VCloudFileRules.js" as Rules

// The "新建" menu: a folder, then one entry per new-file type the system offers.
Menu {
    id: menu
    property var mCloudSystem: VCLOUDSYS
    property var mEntries: []
    signal newFolder()
    signal newFile(int type)

    title: "新建"

    function refresh() {
        mEntries = Rules.newFileEntries(mCloudSystem && mCloudSystem.getShellNew
                                        ? mCloudSystem.getShellNew() : "");
    }
    onAboutToShow: refresh()

    MenuItem {
        text: "文件夹"
        onTriggered: menu.newFolder()
    }
    MenuSeparator {}
    Instantiator {
        model: menu.mEntries
        delegate: MenuItem {
            text: modelData.text
            onTriggered: menu.newFile(modelData.type)
        }
        onObjectAdded: menu.insertItem(index + 2, object)
        onObjectRemoved: menu.removeItem(object)
    }
}
