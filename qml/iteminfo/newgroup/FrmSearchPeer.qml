import QtQuick 2.15
import VPeerInfo 1.0
import "../../utility"
import "../../rs/VConstant.js" as VC
import "../../MainApp.js" as APP
import "VNewGroupRules.js" as RULES

// Contact search and selection: the contact tree, or the search results
// while a search text is typed.
Item {
    id: panel
    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property var mUser: typeof KOBUUser !== "undefined" ? KOBUUser : null
    property bool mOnlyFriend: true
    property bool mIsTransfer: false
    property bool mCanSelectGroupOnClick: false
    property var mSelectedPeer: null
    property alias searchField: searchField
    property alias peerList: peerList
    property alias filterList: filterList
    readonly property bool filtering: searchField.text.length > 0
    signal detailLeftClick(VPeerInfo peer)
    signal doubleClicked(VPeerInfo peer)

    width: 300

    function loadContacts() {
        if (!mService)
            return;
        mService.getAllCacheContacts(mOnlyFriend, function (text) {
            panel.peerList.categories = RULES.resolveCategories(panel.mService, text, false);
        });
        searchField.forceActiveFocus();
    }

    function search(text) {
        if (text.length === 0 || !mService)
            return;
        mService.filterCacheContacts(text, mOnlyFriend, function (result) {
            // A late answer for an older text is dropped.
            if (searchField.text === text)
                panel.filterList.categories = RULES.resolveCategories(panel.mService, result, true);
        });
    }

    function selectPeer(peer) {
        mSelectedPeer = peer;
        detailLeftClick(peer);
    }

    function doubleClickPeer(peer) {
        if (mIsTransfer)
            doubleClicked(peer);
    }

    function offlineWarning() {
        APP.showWarning(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
    }

    Component.onCompleted: loadContacts()

    Connections {
        target: panel.mService
        ignoreUnknownSignals: true
        function onDeleteFriendSuccess() {
            panel.loadContacts();
        }
    }

    Rectangle {
        id: searchBox
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 28
        border.color: searchField.activeFocus ? VC.COLOR_THEME_TITLE : VC.COLOR_OBJECT_BORDER_2
        color: "white"
        TextInput {
            id: searchField
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            verticalAlignment: TextInput.AlignVCenter
            clip: true
            selectByMouse: true
            maximumLength: RULES.SEARCH_MAX_LENGTH
            font.family: VC.FontFamily_simsun
            font.pointSize: VC.FontPointSize_9
            onTextChanged: panel.search(text)
        }
        Text {
            anchors.fill: searchField
            verticalAlignment: Text.AlignVCenter
            text: "查找联系人"
            color: VC.COLOR_PLACEHOLDERTEXT
            font: searchField.font
            visible: searchField.length === 0
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: searchBox.bottom
        anchors.topMargin: 6
        anchors.bottom: parent.bottom
        border.color: VC.COLOR_OBJECT_BORDER_2
        color: "white"
        FrmPeerList {
            id: peerList
            anchors.fill: parent
            anchors.margins: 1
            panel: panel
            visible: !panel.filtering
        }
        FrmFilterPeerList {
            id: filterList
            anchors.fill: parent
            anchors.margins: 1
            panel: panel
            visible: panel.filtering
        }
    }
}
