import QtQuick 2.15
import "../../../../utility"
import "../../../../rs/VConstant.js" as VC
import "../../../../MainApp.js" as APP
import "VMessageManageRules.js" as RULES

// One tab of the history window: its peers at the left, the chosen peer's
// messages one page at a time at the right.
Item {
    id: list
    property var mService: null
    property var mWindow: null
    property int mCurrentClickedPeerType: -1
    property string mCurrentClickedPeerId: ""
    property int highlightedIndex: -1
    property int clickedIndex: -1
    property int clickedMessageIndex: -1
    property var peers: []
    property var messages: []
    property bool loading: false
    property bool hasPrev: false
    property bool hasNext: false
    property bool requesting: false
    property string headerText: ""
    property int mSettleInterval: 20
    property alias firstButton: firstButton
    property alias prevButton: prevButton
    property alias nextButton: nextButton
    property alias lastButton: lastButton
    property alias emptyLabel: emptyLabel
    property alias loadingLabel: loadingLabel
    property alias messageView: messageView

    function open(initial, currentId) {
        mCurrentClickedPeerId = currentId;
        var json = mService.getContactListByPeerType(mCurrentClickedPeerType);
        var rows = json && Array.isArray(json.Rows) ? json.Rows : [];
        var out = [];
        for (var i = 0; i < rows.length; ++i) {
            if (rows[i] && rows[i].peerInfo)
                out.push(rows[i].peerInfo);
        }
        peers = out;
        if (initial) {
            // The asked peer or none: never another conversation's history.
            clickedIndex = -1;
            highlightedIndex = -1;
            messages = [];
            headerText = "";
            loading = false;
            requesting = false;
            hasPrev = false;
            hasNext = false;
            for (var j = 0; j < out.length; ++j) {
                if (String(out[j].PeerId) === String(currentId)) {
                    openPeer(j);
                    break;
                }
            }
            if (mWindow)
                mWindow.init = false;
            return;
        }
        if (clickedIndex < 0 && out.length > 0)
            openPeer(0);
    }

    function openPeer(index) {
        var peer = peers[index];
        if (!peer)
            return;
        APP.stopPlaySound();
        clickedIndex = index;
        mCurrentClickedPeerId = String(peer.PeerId);
        loading = true;
        messages = [];
        headerText = RULES.headerText(peer.PeerType, peer.NickName, peer.Account);
        request("Last");
    }

    function request(which) {
        requesting = true;
        hasPrev = false;
        hasNext = false;
        var peer = peers[clickedIndex];
        if (!peer)
            return;
        mService["getCacheMessage" + which + "Page"](Number(peer.PeerType), String(peer.PeerId),
                                                     function (code, data) {
            list.getMessageFinished(code, data);
        });
    }

    function getMessageFinished(code, data) {
        messages = [];
        if (code !== 0) {
            console.log("getMessage failed", code, data);
            return;
        }
        var json = null;
        try {
            json = JSON.parse(String(data));
        } catch (e) {
            console.log("getMessage failed", code, data);
            return;
        }
        requesting = false;
        hasPrev = json.HasPrev === true;
        hasNext = json.HasNext === true;
        messages = RULES.pageRows(json);
        settle.restart();
    }

    function timeText(sendTime) {
        var date = mService.fromStandDateString(sendTime);
        return RULES.sendTimeText(date, new Date());
    }

    Timer {
        id: settle
        interval: list.mSettleInterval
        onTriggered: {
            messageView.positionViewAtEnd();
            list.loading = false;
        }
    }

    Rectangle {
        id: peerPanel
        width: 180
        height: parent.height
        border.color: VC.COLOR_OBJECT_BORDER_2
        ListView {
            id: peerView
            anchors.fill: parent
            anchors.margins: 1
            clip: true
            model: list.peers
            delegate: VPeerInfoView {
                width: peerView.width
                peerInfo: modelData
                clicked: index === list.clickedIndex
                highlighted: index === list.highlightedIndex
                onActivated: list.openPeer(index)
                onOpened: APP.addChatRoom(String(modelData.PeerId), Number(modelData.PeerType))
            }
        }
    }

    Item {
        anchors.left: peerPanel.right
        anchors.leftMargin: 8
        anchors.right: parent.right
        height: parent.height
        Text {
            id: header
            height: 26
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            text: list.headerText
            font.family: VC.FontFamily_simsun
            font.pointSize: VC.FontPointSize_9
        }
        Rectangle {
            id: messageFrame
            anchors.top: header.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: pager.top
            anchors.bottomMargin: 6
            border.color: VC.COLOR_OBJECT_BORDER_2
            ListView {
                id: messageView
                anchors.fill: parent
                anchors.margins: 4
                clip: true
                spacing: 8
                visible: !list.loading && list.messages.length > 0
                model: list.messages
                delegate: Loader {
                    width: messageView.width
                    property var rowMessage: modelData
                    sourceComponent: modelData.messageType === 7 ? applyRow
                                     : modelData.messageType === 8 ? customRow
                                     : modelData.messageType === 2 ? soundRow : commonRow
                }
            }
            Text {
                id: loadingLabel
                anchors.centerIn: parent
                visible: list.loading
                text: "数据正在加载中，请稍候"
                font.family: VC.FontFamily_simsun
                font.pointSize: VC.FontPointSize_9
            }
            Text {
                id: emptyLabel
                anchors.centerIn: parent
                visible: !list.loading && list.messages.length === 0 && list.clickedIndex >= 0
                text: "您还没有任何消息喔"
                color: "#888888"
                font.family: VC.FontFamily_simsun
                font.pointSize: VC.FontPointSize_9
            }
        }
        Row {
            id: pager
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            spacing: 6
            PageButton { id: firstButton; text: "|<"; tip: "第一页"; enabled: !list.requesting && list.hasPrev; onClicked: list.request("First") }
            PageButton { id: prevButton; text: "<"; tip: "上一页"; enabled: !list.requesting && list.hasPrev; onClicked: list.request("Prev") }
            PageButton { id: nextButton; text: ">"; tip: "下一页"; enabled: !list.requesting && list.hasNext; onClicked: list.request("Next") }
            PageButton { id: lastButton; text: ">|"; tip: "最后页"; enabled: !list.requesting && list.hasNext; onClicked: list.request("Last") }
        }
    }

    component PageButton: VButton {
        property string tip: ""
        width: 36
        height: 24
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.NoButton
            onEntered: utility.showToolTip(parent.tip)
            onExited: utility.hideToolTip()
        }
    }

    Component {
        id: commonRow
        VMessageCommon {
            message: parent ? parent.rowMessage : null
            mService: list.mService
            mPeerId: list.mCurrentClickedPeerId
            mPeerType: list.mCurrentClickedPeerType
            timeText: message ? list.timeText(message.sendTime) : ""
        }
    }
    Component {
        id: soundRow
        VMessageSound {
            message: parent ? parent.rowMessage : null
            mService: list.mService
            timeText: message ? list.timeText(message.sendTime) : ""
        }
    }
    Component {
        id: customRow
        VMessageCustom {
            message: parent ? parent.rowMessage : null
            timeText: message ? list.timeText(message.sendTime) : ""
        }
    }
    Component {
        id: applyRow
        VMessageApply {
            message: parent ? parent.rowMessage : null
        }
    }
}
