import QtQuick 2.15
import "../../rs/VConstant.js" as VC
import "VForwardRules.js" as RULES

// The recipients of a forward, at most fifty, never the user or twice.
Item {
    id: root
    property var mUser: null
    property int mMaxCount: RULES.MAX_COUNT
    property var entries: []
    readonly property int count: entries.length
    property alias header: header
    property alias grid: grid

    function add(peer) {
        if (!RULES.canAdd(entries, peer, mUser ? mUser.id : "") || entries.length >= mMaxCount)
            return false;
        entries = entries.concat([peer]);
        return true;
    }

    function remove(index) {
        var list = entries.slice();
        list.splice(index, 1);
        entries = list;
    }

    function recipients() {
        return RULES.recipients(entries);
    }

    Text {
        id: header
        height: 26
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        text: "转发给以下联系人: " + root.count + "/" + root.mMaxCount
        font.family: VC.FontFamily_simsun
        font.pointSize: VC.FontPointSize_9
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        color: "white"
        border.color: VC.COLOR_OBJECT_BORDER_2
        GridView {
            id: grid
            anchors.fill: parent
            anchors.margins: 1
            clip: true
            cellWidth: 100
            cellHeight: 33
            boundsBehavior: Flickable.StopAtBounds
            model: root.entries
            delegate: VForwardMembersDetail {
                peer: modelData
                onDeleteClicked: root.remove(index)
            }
        }
    }
}
