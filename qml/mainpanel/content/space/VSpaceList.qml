import QtQuick 2.15
import "../../../utility"
import "../../../rs/VConstant.js" as VC
import "../../../rs/VFunction.js" as VF

// A list of spaces taken from a facade list answer: rows the facade cannot
// turn into a space object are left out.
Item {
    id: page
    property var mService: KOBUService
    // Looks a row's space object up (null when there is none).
    property var lookUp: function (id) { return null; }
    property bool showToolTip: false
    property var spaces: []
    property alias listView: list
    signal spaceRightClicked(var space, int index)
    signal spaceDoubleClicked(var space, int index)

    // Fills the list from "Data" (JSON text or bytes with "Rows").
    function showList(data) {
        var rows = [];
        try {
            var json = JSON.parse(VF.textOf(data));
            rows = json && Array.isArray(json.Rows) ? json.Rows : [];
        } catch (e) {
            rows = [];
        }
        var list = [];
        for (var i = 0; i < rows.length; ++i) {
            var space = rows[i] && rows[i].Id !== undefined ? lookUp(String(rows[i].Id)) : null;
            if (space)
                list.push(space);
        }
        spaces = list;
    }

    function removeAt(index) {
        if (index < 0 || index >= spaces.length)
            return;
        var list = spaces.slice();
        list.splice(index, 1);
        spaces = list;
    }

    function ids() {
        return spaces.map(function (s) { return s.id; });
    }

    VScrollList {
        id: list
        anchors.fill: parent
        enableHighlight: false
        model: page.spaces
        delegate: Rectangle {
            id: rowItem
            readonly property var space: modelData
            property alias nameLabel: nameLabel
            width: list.width
            height: 44
            color: area.pressed ? VC.COLOR_PEER_CLICKED
                                : area.containsMouse ? VC.COLOR_PEER_HOVERED : "transparent"
            VRoundImage {
                id: face
                anchors.left: parent.left
                anchors.leftMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 32
                height: 32
                source: rowItem.space && rowItem.space.faceImageCache
                        ? rowItem.space.faceImageCache : VC.ICONSOURCE_SPACE
                onStatusChanged: if (status === Image.Error) source = VC.ICONSOURCE_SPACE
            }
            Text {
                id: nameLabel
                anchors.left: face.right
                anchors.leftMargin: 10
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                text: rowItem.space ? rowItem.space.name : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: VC.FontFamily_simsun
                font.pointSize: VC.FontPointSize_9
            }
            MouseArea {
                id: area
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onEntered: if (page.showToolTip && rowItem.space)
                               utility.showPlainToolTip(rowItem.space.name)
                onExited: if (page.showToolTip) utility.hideToolTip()
                onClicked: {
                    if (mouse.button === Qt.RightButton)
                        page.spaceRightClicked(rowItem.space, index);
                }
                onDoubleClicked: {
                    if (mouse.button === Qt.LeftButton)
                        page.spaceDoubleClicked(rowItem.space, index);
                }
            }
        }
    }
}
