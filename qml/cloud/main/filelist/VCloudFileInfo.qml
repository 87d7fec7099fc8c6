import QtQuick 2.15
import QtQuick.Controls 1.4
import "../../CloudApp.js" as CLOUD
import "../../../rs/VConstant.js" as VC
import "VCloudFileRules.js" as Rules

// One item of the icon list: icon, name (renamed in place) and the transfer bar.
Rectangle {
    id: tile
    property var mItem: null
    property var mCloudSystem: VCLOUDSYS
    property bool mSelected: false
    property bool mEditing: false
    property int mIconSize: 48
    property alias transfer: transfer
    signal clicked(var item, var mouse)
    signal doubleClicked(var item)
    signal rightClicked(var item, real x, real y)
    signal refreshFolder()
    signal itemsDropped(var target, var item)

    width: mIconSize + 48
    height: mIconSize + 48
    radius: 3
    color: mSelected || dragger.hovered ? VC.COLOR_CLOUD_CLICKED
                                 : (area.containsMouse ? "#E5F3FF" : "transparent")

    VCloudItemDrag {
        id: dragger
        anchors.fill: parent
        mItem: tile.mItem
        mouseArea: area
        onItemsDropped: tile.itemsDropped(target, item)
    }

    VCloudTransferState {
        id: transfer
        mItem: tile.mItem
        mCloudSystem: tile.mCloudSystem
        onRefreshFolder: tile.refreshFolder()
    }

    function beginRename() {
        mEditing = true;
        editor.text = mItem ? mItem.name : "";
        editor.forceActiveFocus();
        editor.selectAll();
    }
    function commitRename() {
        if (!mEditing)
            return;
        mEditing = false;
        Rules.renameItem(mCloudSystem, mItem, editor.text, function (text) {
            CLOUD.showWarning("", text);
        });
    }

    Connections {
        target: tile.mItem
        ignoreUnknownSignals: true
        function onCloudItemRename() { tile.beginRename(); }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        drag.target: tile.mEditing ? null : dragger.proxy
        drag.threshold: 6
        drag.smoothed: false
        preventStealing: true
        onClicked: {
            if (mouse.button === Qt.RightButton)
                tile.rightClicked(tile.mItem, mouse.x, mouse.y);
            else
                tile.clicked(tile.mItem, mouse);
        }
        onDoubleClicked: tile.doubleClicked(tile.mItem)
    }

    Image {
        id: icon
        anchors.horizontalCenter: parent.horizontalCenter
        y: 6
        width: tile.mIconSize
        height: tile.mIconSize
        sourceSize: Qt.size(tile.mIconSize, tile.mIconSize)
        source: tile.mItem ? "image://iconProvider/" + tile.mItem.id : ""
    }
    ProgressBar {
        anchors.top: icon.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: tile.width - 12
        height: 6
        visible: tile.transfer.active
        minimumValue: 0
        maximumValue: 100
        value: tile.transfer.percent
    }
    Text {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 4
        height: 30
        visible: !tile.mEditing
        text: tile.mItem ? tile.mItem.showName : ""
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WrapAnywhere
        maximumLineCount: 2
        elide: Text.ElideRight
        font.pixelSize: 12
    }
    TextField {
        id: editor
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 2
        visible: tile.mEditing
        onAccepted: tile.commitRename()
        onActiveFocusChanged: if (!activeFocus) tile.commitRename()
        Keys.onEscapePressed: tile.mEditing = false
    }
}
