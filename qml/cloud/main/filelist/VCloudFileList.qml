import QtQuick 2.15
import "../../../rs/VConstant.js" as VC

// The folder's children as icons.
Item {
    id: list
    property var mFolder: null
    property var mCloudSystem: VCLOUDSYS
    property var mSelectedItems: []
    property bool mLoading: false
    property int mIconSize: 48
    property alias view: view
    signal itemClicked(var item, var mouse)
    signal itemDoubleClicked(var item)
    signal itemRightClicked(var item)
    signal refreshFolder()
    signal itemsDropped(var target, var item)

    GridView {
        id: view
        anchors.fill: parent
        anchors.margins: 6
        clip: true
        visible: !list.mLoading
        cellWidth: list.mIconSize + 56
        cellHeight: list.mIconSize + 56
        boundsBehavior: Flickable.StopAtBounds
        model: list.mFolder ? list.mFolder.childCount : 0
        delegate: VCloudFileInfo {
            mItem: list.mFolder ? list.mFolder.childs(index) : null
            mCloudSystem: list.mCloudSystem
            mIconSize: list.mIconSize
            mSelected: list.mSelectedItems.indexOf(mItem) >= 0
            onClicked: list.itemClicked(item, mouse)
            onDoubleClicked: list.itemDoubleClicked(item)
            onRightClicked: list.itemRightClicked(item)
            onRefreshFolder: list.refreshFolder()
            onItemsDropped: list.itemsDropped(target, item)
        }
    }

    Text {
        anchors.centerIn: parent
        visible: list.mLoading
        text: "数据正在加载中，请稍候"
        font.pixelSize: 13
        color: "#666666"
    }
}
