import QtQuick 2.15
import "../../rs/VConstant.js" as VC
import "../../MainApp.js" as APP
import "VNewGroupRules.js" as RULES

// The chosen members: the user first, then the group's members (maintaining)
// and everyone picked from the contact panel.
Item {
    id: root
    property var mService: null
    property var mUser: null
    property var mGroup: null
    // [{peer, isOwner}]
    property var entries: []
    // Picked people who are not members, and members the user took out.
    property var _extras: []
    property var _removed: ({})
    readonly property int count: entries.length
    property alias header: header
    property alias listView: listView

    function userId() {
        return mUser ? String(mUser.id) : "";
    }

    // The list anew for the current group (or for a new group).
    function reset() {
        _extras = [];
        _removed = {};
        if (mGroup && mService && !mGroup.memberLoaded()) {
            if (!mService.getMemberList(mGroup))
                APP.showWarning(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
        }
        rebuild();
    }

    function rebuild() {
        var list;
        if (mGroup) {
            list = RULES.groupEntries(mGroup, userId(), _removed);
        } else {
            list = [];
            if (mUser)
                list.push({ "peer": mUser, "isOwner": false });
        }
        for (var i = 0; i < _extras.length; ++i) {
            if (RULES.indexOfPeer(list, _extras[i].peer.id) < 0 && list.length < RULES.MAX_CHOSEN)
                list.push(_extras[i]);
        }
        entries = list;
    }

    function add(peer) {
        if (!RULES.canAdd(entries, peer))
            return false;
        var entry = { "peer": peer, "isOwner": false };
        var removed = _removed;
        if (removed[peer.id]) {
            delete removed[peer.id];
            _removed = removed;
        } else {
            _extras = _extras.concat([entry]);
        }
        rebuild();
        return true;
    }

    function remove(index) {
        var entry = entries[index];
        if (!entry || (entry.peer && entry.peer.id === userId()))
            return;
        var extras = [];
        for (var i = 0; i < _extras.length; ++i) {
            if (_extras[i].peer.id !== entry.peer.id)
                extras.push(_extras[i]);
        }
        if (extras.length === _extras.length) {
            var removed = _removed;
            removed[entry.peer.id] = true;
            _removed = removed;
        }
        _extras = extras;
        rebuild();
    }

    function confirmText() {
        return RULES.confirmText(entries, userId());
    }

    property bool _ready: false
    onMGroupChanged: if (_ready) reset()
    Component.onCompleted: {
        _ready = true;
        reset();
    }

    Connections {
        target: root.mGroup
        ignoreUnknownSignals: true
        function onMemberIncrease(index, info) { root.rebuild(); }
        function onMemberReduce(index) { root.rebuild(); }
        function onMemberClear() { root.rebuild(); }
        function onMemberMove(from, to) { root.rebuild(); }
    }

    Text {
        id: header
        x: 4
        height: 28
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        text: "已选联系人：" + root.count + "/" + RULES.MAX_CHOSEN
        font.family: VC.FontFamily_simsun
        font.pointSize: VC.FontPointSize_9
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.topMargin: 6
        anchors.bottom: parent.bottom
        border.color: VC.COLOR_OBJECT_BORDER_2
        color: "white"
        ListView {
            id: listView
            anchors.fill: parent
            anchors.margins: 1
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.entries
            delegate: VMemberDetail {
                width: listView.width
                peer: modelData.peer
                deletable: modelData.peer.id !== root.userId()
                onDeleteClicked: root.remove(index)
            }
        }
    }
}
