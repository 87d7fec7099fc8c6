import QtQuick 2.15
import QtQuick.Controls 1.4
import "../../../rs/VConstant.js" as VC
import "../../CloudApp.js" as CLOUD
import "../VCloudRules.js" as Rules

// The folder tree: the top folder and its expanded sub-folders as rows, with
// in-place folder rename.
Rectangle {
    id: tree
    property var mCloudSystem: VCLOUDSYS
    property var mTopFolder: null
    property var mCurrentFolder: null
    property var mExpanded: ({})
    property var mRows: []
    property var mEditingFolder: null
    property int mRowHeight: 26
    property alias listView: listView

    // A row was chosen by the user.
    signal folderClicked(var folder)
    signal folderRightClicked(var folder, real x, real y)
    // Items of the lists dropped on a folder row.
    signal itemsDropped(var folder, var item)

    color: "#FFFFFF"
    clip: true

    onMTopFolderChanged: {
        if (mTopFolder)
            mExpanded[mTopFolder.id] = true;
        rebuild();
    }
    onMCurrentFolderChanged: {
        expandTo(mCurrentFolder);
        rebuild();
    }

    function isExpanded(folder) { return folder ? mExpanded[folder.id] === true : false; }

    function setExpanded(folder, expanded) {
        if (!folder)
            return;
        var map = mExpanded;
        map[folder.id] = expanded;
        mExpanded = map;
        rebuild();
    }

    function expandTo(folder) {
        var f = folder ? folder.parent : null;
        while (f) {
            mExpanded[f.id] = true;
            if (f === mTopFolder)
                break;
            f = f.parent;
        }
    }

    // Later: many changes in one pass give one rebuild.
    function rebuild() { rebuildTimer.restart(); }

    function _rebuildNow() {
        var rows = [];
        function walk(folder, depth) {
            rows.push({ "folder": folder, "depth": depth });
            if (!tree.isExpanded(folder))
                return;
            for (var i = 0; i < folder.folderCount; ++i) {
                var child = folder.folders(i);
                if (child)
                    walk(child, depth + 1);
            }
        }
        if (mTopFolder)
            walk(mTopFolder, 0);
        mRows = rows;
    }

    Timer {
        id: rebuildTimer
        interval: 0
        onTriggered: tree._rebuildNow()
    }

    // Starts naming a folder in place.
    function beginRename(folder) {
        if (!folder)
            return;
        mEditingFolder = folder;
    }

    // Ends naming in place: a changed, valid name goes to the facade; an
    // invalid one shows its text and keeps the old name.
    function commitRename(folder, text) {
        mEditingFolder = null;
        if (!folder)
            return false;
        var system = mCloudSystem;
        var action = Rules.renameAction(folder.name, text, false, true, function (name) {
            return !system || !system.isValidFileNameLength
                    || system.isValidFileNameLength(folder, name);
        });
        if (action.error) {
            CLOUD.showWarning("", action.error);
            return false;
        }
        if (action.name === undefined)
            return false;
        if (system && typeof system.modifyFolder === "function")
            system.modifyFolder(folder, action.name);
        return true;
    }

    ListView {
        id: listView
        anchors.fill: parent
        model: tree.mRows
        boundsBehavior: Flickable.StopAtBounds
        delegate: Rectangle {
            id: row
            readonly property var folder: modelData.folder
            readonly property bool editing: tree.mEditingFolder === folder
            width: listView.width
            height: tree.mRowHeight
            color: folder === tree.mCurrentFolder || rowDrop.containsDrag
                   ? VC.COLOR_CLOUD_CLICKED : (rowArea.containsMouse ? "#E5F3FF" : "transparent")

            DropArea {
                id: rowDrop
                anchors.fill: parent
                keys: ["cloud/items"]
                onDropped: {
                    var item = drop.source ? drop.source.mItem : null;
                    if (!item)
                        return;
                    drop.accept();
                    tree.itemsDropped(row.folder, item);
                }
            }

            Connections {
                target: row.folder
                ignoreUnknownSignals: true
                function onFolderCountChanged() { tree.rebuild(); }
                function onCloudItemRename() { tree.beginRename(row.folder); }
            }

            MouseArea {
                id: rowArea
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onClicked: {
                    if (mouse.button === Qt.RightButton)
                        tree.folderRightClicked(row.folder, mouse.x, mouse.y);
                    else
                        tree.folderClicked(row.folder);
                }
                onDoubleClicked: tree.setExpanded(row.folder, !tree.isExpanded(row.folder))
            }

            Image {
                id: branch
                x: 4 + modelData.depth * 16
                anchors.verticalCenter: parent.verticalCenter
                width: 16
                height: 16
                source: "qrc:/resources/images/arrow_down.png"
                rotation: tree.isExpanded(row.folder) ? 0 : -90
                visible: row.folder && row.folder.folderCount > 0
                MouseArea {
                    anchors.fill: parent
                    onClicked: tree.setExpanded(row.folder, !tree.isExpanded(row.folder))
                }
            }
            Image {
                id: icon
                anchors.left: branch.right
                anchors.leftMargin: 2
                anchors.verticalCenter: parent.verticalCenter
                width: 16
                height: 16
                sourceSize: Qt.size(16, 16)
                source: row.folder ? "image://iconProvider/" + row.folder.id : ""
            }
            Text {
                anchors.left: icon.right
                anchors.leftMargin: 4
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: !row.editing
                text: row.folder ? row.folder.showName : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 12
                color: "#333333"
            }
            TextField {
                id: editor
                anchors.left: icon.right
                anchors.leftMargin: 2
                anchors.right: parent.right
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                visible: row.editing
                onVisibleChanged: {
                    if (visible && row.folder) {
                        text = row.folder.name;
                        forceActiveFocus();
                        selectAll();
                    }
                }
                onAccepted: tree.commitRename(row.folder, text)
                onActiveFocusChanged: {
                    if (!activeFocus && row.editing)
                        tree.commitRename(row.folder, text);
                }
                Keys.onEscapePressed: tree.mEditingFolder = null
            }
        }
    }

    Keys.onPressed: {
        if (event.key === Qt.Key_F2 && mCurrentFolder) {
            beginRename(mCurrentFolder);
            event.accepted = true;
        }
    }
}
