import QtQuick 2.15
import "../../../rs/VConstant.js" as VC

// Dragging an item of the lists onto a folder (of the lists or of the tree).
// The mouse area moves the proxy (drag.target: proxy); folders accept the drop.
Item {
    id: dragger
    property var mItem: null
    property var mouseArea: null
    property alias proxy: proxy
    readonly property bool isFolder: mItem ? mItem.itemType === VC.ITEMTYPE_FOLDER : false
    readonly property bool hovered: dropArea.containsDrag
    readonly property string key: "cloud/items"
    signal itemsDropped(var target, var item)

    function _reset() {
        proxy.x = 0;
        proxy.y = 0;
    }

    Connections {
        target: dragger.mouseArea
        ignoreUnknownSignals: true
        function onPositionChanged(mouse) {
            if (dragger.mouseArea.drag.active && !proxy.Drag.active)
                proxy.Drag.active = true;
        }
        function onReleased(mouse) {
            if (proxy.Drag.active)
                proxy.Drag.drop();
            dragger._reset();
        }
        function onCanceled() {
            proxy.Drag.cancel();
            dragger._reset();
        }
    }

    Item {
        id: proxy
        width: dragger.width
        height: dragger.height
        readonly property var mItem: dragger.mItem
        Drag.keys: [dragger.key]
        Drag.source: proxy
        Drag.hotSpot.x: width / 2
        Drag.hotSpot.y: height / 2
        Rectangle {
            anchors.fill: parent
            visible: proxy.Drag.active
            color: "#402477F4"
            radius: 3
        }
    }

    DropArea {
        id: dropArea
        anchors.fill: parent
        keys: [dragger.key]
        enabled: dragger.isFolder
        onDropped: {
            var item = drop.source ? drop.source.mItem : null;
            if (!item)
                return;
            drop.accept();
            dragger.itemsDropped(dragger.mItem, item);
        }
    }
}
