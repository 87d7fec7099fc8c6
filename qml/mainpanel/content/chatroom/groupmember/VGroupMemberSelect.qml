import QtQuick 2.15
import "../../../../utility"
import "../../../../MainApp.js" as APP
import "VSelectMemberRules.js" as Rules

// The member selector's content: candidates with a search on the left, the
// chosen peers on the right (invited ones fixed).
Item {
    id: content
    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property var mUser: typeof KOBUUser !== "undefined" ? KOBUUser : null
    property var mGroup: null
    property int mPeerType: 0
    property alias searchText: search.text
    property alias candidateModel: candidateModel
    property alias chosenModel: chosenModel
    signal confirmed(var members)
    signal cancelled()

    function _userId() {
        return mUser ? mUser.id : "";
    }
    function fillCandidates() {
        candidateModel.clear();
        var peers = Rules.candidates(mGroup, mPeerType, _userId(), search.text);
        for (var i = 0; i < peers.length; ++i)
            candidateModel.append({ "peer": peers[i] });
    }
    function fillInvited() {
        chosenModel.clear();
        var invited = mService && typeof mService.getInvateList === "function"
                ? mService.getInvateList() : [];
        for (var i = 0; i < invited.length; ++i) {
            if (invited[i] && invited[i].id !== _userId())
                chosenModel.append({ "peer": invited[i], "invated": true });
        }
    }
    function isChosen(peer) {
        for (var i = 0; i < chosenModel.count; ++i) {
            if (chosenModel.get(i).peer === peer)
                return true;
        }
        return false;
    }
    function choose(peer) {
        if (peer && !isChosen(peer))
            chosenModel.append({ "peer": peer, "invated": false });
    }
    function unchoose(index) {
        var row = chosenModel.get(index);
        if (!row || row.invated || (row.peer && row.peer.id === _userId()))
            return false;
        chosenModel.remove(index);
        return true;
    }
    // False (with the warning) when nothing is chosen.
    function confirm() {
        var peers = [];
        for (var i = 0; i < chosenModel.count; ++i) {
            var peer = chosenModel.get(i).peer;
            if (peer && peer.id !== _userId())
                peers.push(peer);
        }
        if (peers.length === 0) {
            APP.showWarning("提示", "未选中成员");
            return false;
        }
        confirmed(peers);
        return true;
    }
    function open() {
        fillCandidates();
        fillInvited();
        search.forceActiveFocus();
    }

    Connections {
        target: content.mService
        ignoreUnknownSignals: true
        function onDeleteFriendSuccess() { content.fillCandidates(); }
    }

    Keys.onReturnPressed: content.confirm()
    Keys.onEnterPressed: content.confirm()
    Keys.onEscapePressed: content.cancelled()

    Item {
        id: left
        width: 300
        anchors.top: parent.top
        anchors.bottom: buttons.top
        anchors.left: parent.left
        VSearchEdit {
            id: search
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 8
            height: 26
            placeholderText: "查找成员"
            maximumLenght: 30
            onTextChanged: content.fillCandidates()
        }
        ListView {
            anchors.top: search.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 8
            clip: true
            model: ListModel { id: candidateModel }
            delegate: VGroupMemberRow {
                width: ListView.view.width
                peer: model.peer
                onPicked: content.choose(model.peer)
            }
        }
    }
    Item {
        anchors.top: parent.top
        anchors.bottom: buttons.top
        anchors.left: left.right
        anchors.right: parent.right
        Text {
            id: chosenTitle
            x: 8
            y: 12
            text: "已选成员：" + chosenModel.count
        }
        ListView {
            anchors.top: chosenTitle.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 8
            clip: true
            model: ListModel { id: chosenModel }
            delegate: VGroupMemberRow {
                width: ListView.view.width
                peer: model.peer
                removable: !model.invated
                onRemoveClicked: content.unchoose(index)
            }
        }
    }
    Row {
        id: buttons
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        spacing: 10
        height: 30
        VButton {
            width: 70
            height: 25
            text: "确定"
            onClicked: content.confirm()
        }
        VButton {
            width: 70
            height: 25
            text: "取消"
            onClicked: content.cancelled()
        }
    }
}
