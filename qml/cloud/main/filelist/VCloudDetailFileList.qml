import QtQuick 2.15
import "../../../rs/VConstant.js" as VC

// The folder's children as a table ("名称", "修改日期", "类型", "大小").
Item {
    id: list
    property var mFolder: null
    property var mCloudSystem: VCLOUDSYS
    property var mSelectedItems: []
    property bool mLoading: false
    property var mColumns: columnsFor(width - 12)
    property alias view: view
    signal itemClicked(var item, var mouse)
    signal itemDoubleClicked(var item)
    signal itemRightClicked(var item)
    signal headerClicked(int orderField)
    signal refreshFolder()
    signal itemsDropped(var target, var item)

    // Name, date, type and size within the row (6 pixels each side): the name
    // takes what the others leave; a narrow list narrows all four alike.
    function columnsFor(available) {
        var widths = [120, 130, 110, 90];
        var least = 450;
        if (available >= least)
            return [available - 330, 130, 110, 90];
        var scale = Math.max(0, available) / least;
        return widths.map(function (w) { return Math.floor(w * scale); });
    }

    readonly property var headers: [
        { "text": "名称", "field": VC.CLOUD_ORDERFIELD_NAME },
        { "text": "修改日期", "field": VC.CLOUD_ORDERFIELD_MODIFYDATE },
        { "text": "类型", "field": VC.CLOUD_ORDERFIELD_EXTNAME },
        { "text": "大小", "field": VC.CLOUD_ORDERFIELD_SIZE }
    ]

    Rectangle {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        height: 26
        color: "#F5F8FC"
        Row {
            anchors.fill: parent
            anchors.leftMargin: 6
            Repeater {
                model: list.headers
                delegate: Item {
                    width: list.mColumns[index]
                    height: header.height
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData.text
                              + (list.mFolder && list.mFolder.orderField === modelData.field
                                 ? (list.mFolder.orderMode === VC.CLOUD_ORDERMODE_ASC ? " \u25B2" : " \u25BC")
                                 : "")
                        font.pixelSize: 12
                        color: "#333333"
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: list.headerClicked(modelData.field)
                    }
                }
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: VC.COLOR_THEME_SEPARATOR
        }
    }

    ListView {
        id: view
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        clip: true
        visible: !list.mLoading
        boundsBehavior: Flickable.StopAtBounds
        model: list.mFolder ? list.mFolder.childCount : 0
        delegate: VCloudDetailFileInfo {
            width: view.width
            mItem: list.mFolder ? list.mFolder.childs(index) : null
            mCloudSystem: list.mCloudSystem
            mColumns: list.mColumns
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
