import QtQuick 2.15
import QtQuick.Controls 1.4
import "../../CloudApp.js" as CLOUD
import "../../../rs/VConstant.js" as VC
import "../../../rs/VFunction.js" as VF
import "VCloudFileRules.js" as Rules

// One row of the detail list: icon, name (renamed in place), date, type,
// size and the transfer bar.
Rectangle {
    id: row
    property var mItem: null
    property var mCloudSystem: VCLOUDSYS
    property bool mSelected: false
    property bool mEditing: false
    property var mColumns: [260, 140, 100, 90]
    property alias transfer: transfer
    property alias nameText: nameText
    signal clicked(var item, var mouse)
    signal doubleClicked(var item)
    signal rightClicked(var item, real x, real y)
    signal refreshFolder()
    signal itemsDropped(var target, var item)

    readonly property bool isFile: mItem ? mItem.itemType === VC.ITEMTYPE_FILE : false

    height: 26
    color: mSelected || dragger.hovered ? VC.COLOR_CLOUD_CLICKED
                                 : (area.containsMouse ? "#E5F3FF" : "transparent")

    VCloudItemDrag {
        id: dragger
        anchors.fill: parent
        mItem: row.mItem
        mouseArea: area
        onItemsDropped: row.itemsDropped(target, item)
    }

    VCloudTransferState {
        id: transfer
        mItem: row.mItem
        mCloudSystem: row.mCloudSystem
        onRefreshFolder: row.refreshFolder()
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
        target: row.mItem
        ignoreUnknownSignals: true
        function onCloudItemRename() { row.beginRename(); }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        drag.target: row.mEditing ? null : dragger.proxy
        drag.threshold: 6
        drag.smoothed: false
        preventStealing: true
        onClicked: {
            if (mouse.button === Qt.RightButton)
                row.rightClicked(row.mItem, mouse.x, mouse.y);
            else
                row.clicked(row.mItem, mouse);
        }
        onDoubleClicked: row.doubleClicked(row.mItem)
    }

    Row {
        anchors.fill: parent
        anchors.leftMargin: 6
        Item {
            width: row.mColumns[0]
            height: row.height
            Image {
                id: icon
                anchors.verticalCenter: parent.verticalCenter
                width: 16
                height: 16
                sourceSize: Qt.size(16, 16)
                source: row.mItem ? "image://iconProvider/" + row.mItem.id : ""
            }
            Text {
                id: nameText
                anchors.left: icon.right
                anchors.leftMargin: 4
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: !row.mEditing
                text: row.mItem ? row.mItem.showName : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 12
            }
            TextField {
                id: editor
                anchors.left: icon.right
                anchors.leftMargin: 2
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: row.mEditing
                onAccepted: row.commitRename()
                onActiveFocusChanged: if (!activeFocus) row.commitRename()
                Keys.onEscapePressed: row.mEditing = false
            }
        }
        Text {
            width: row.mColumns[1]
            anchors.verticalCenter: parent.verticalCenter
            text: row.mItem && row.mItem.lastModifyDate
                  ? Qt.formatDateTime(row.mItem.lastModifyDate, "yyyy-MM-dd hh:mm") : ""
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: "#666666"
        }
        Text {
            width: row.mColumns[2]
            anchors.verticalCenter: parent.verticalCenter
            text: !row.mItem ? "" : row.isFile
                  ? (row.mCloudSystem ? row.mCloudSystem.getFileType(row.mItem.ext) : row.mItem.ext)
                  : "文件夹"
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 12
            color: "#666666"
        }
        Item {
            width: row.mColumns[3]
            height: row.height
            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: !row.transfer.active
                text: row.isFile ? VF.getShowFileSize(row.mItem.size) : ""
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: "#666666"
            }
            ProgressBar {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 8
                height: 10
                visible: row.transfer.active
                minimumValue: 0
                maximumValue: 100
                value: row.transfer.percent
            }
        }
    }

    Text {
        id: statusTip
        visible: false
        text: row.mItem ? Rules.statusText(row.mItem.itemStatus, row.mItem.localState) : ""
    }
    Timer {
        interval: 600
        running: area.containsMouse && statusTip.text.length > 0
        onTriggered: utility.showToolTip(statusTip.text)
    }
}
