import QtQuick 2.15
import "../utility"
import "../rs/VConstant.js" as VC
import "../rs/VFunction.js" as VF
import "../rs/VInputRule.js" as VR
import "../MainApp.js" as APP
import "newfriend"

// Looks a person up on the server by his complete account or mobile phone.
VWindow {
    id: window
    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property var mUser: typeof KOBUUser !== "undefined" ? KOBUUser : null
    property var peers: []
    property bool emptyResult: false
    property alias searchField: searchField
    property alias searchButton: searchButton
    property alias emptyLabel: emptyLabel
    property alias userList: userList

    width: 300
    height: 250
    minimumWidth: 300
    minimumHeight: 250
    visible: true
    noBorder: true
    fixedSize: true
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "transparent"
    windowTitle: "查找朋友"

    function close() {
        peers = [];
        APP.closeNewFriend();
        window.deleteWindow();
    }

    function search() {
        var text = VF.trim(searchField.text);
        if (text.length === 0 || VR.hasEmoji(text)) {
            APP.showWarning("添加好友", "搜索条件输入不合法");
            return false;
        }
        searchButton.enabled = false;
        var sent = mService.searchFrinds(text);
        searchButton.enabled = true;
        if (!sent)
            APP.showWarning(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
        return sent;
    }

    function showResult(data) {
        var json = null;
        try {
            json = JSON.parse(VF.textOf(data));
        } catch (e) {
            console.log("FrmNewFriend: search answer is not JSON");
            return;
        }
        emptyResult = Number(json.Total) === 0;
        var rows = Array.isArray(json.Rows) ? json.Rows : [];
        var list = [];
        for (var i = 0; i < rows.length; ++i) {
            var peer = mService.getPeerInfo(rows[i]);
            if (peer)
                list.push(peer);
            else
                console.debug("创建用户失败：", rows[i].Id, rows[i].Account, rows[i].NickName);
        }
        peers = list;
    }

    function refreshPeerList(peer) {
        if (!peer)
            return;
        var list = peers.slice();
        for (var i = 0; i < list.length; ++i) {
            if (list[i] && String(list[i].id) === String(peer.id))
                list[i] = peer;
        }
        peers = list;
    }

    onVisibleChanged: if (visible && searchField.text.length > 0) searchField.field.selectAll()

    Connections {
        target: window.mService
        ignoreUnknownSignals: true
        function onSearchFriendsSuccess(data) {
            window.showResult(data);
        }
    }

    VWindowMainRectangle {
        anchors.fill: parent
    }

    VTitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        text: "查找朋友"
        color: "transparent"
        closeMouseArea.onClicked: window.close()
        minimizeMouseArea.onClicked: window.showMinimized()
    }

    FocusScope {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: titleBar.bottom
        anchors.bottom: parent.bottom
        focus: true
        Keys.onEscapePressed: window.close()

        VTextField {
            id: searchField
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.right: searchButton.left
            anchors.rightMargin: 8
            anchors.top: parent.top
            anchors.topMargin: 10
            focus: true
            closeImgVisible: true
            maximumLength: VC.MAX_LENGTH_COMMON
            placeholderText: "请输入完整帐号/手机号"
            onInputAccept: window.search()
        }
        VButton {
            id: searchButton
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: searchField.verticalCenter
            width: 60
            height: 30
            text: "查找"
            onClicked: window.search()
        }
        Rectangle {
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.top: searchField.bottom
            anchors.topMargin: 10
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 10
            color: "white"
            border.color: VC.COLOR_OBJECT_BORDER_2
            VUserList {
                id: userList
                anchors.fill: parent
                anchors.margins: 1
                model: window.peers
                mService: window.mService
                mUser: window.mUser
                onAddClicked: {
                    APP.showNewApply(peer);
                    window.close();
                }
            }
            Text {
                id: emptyLabel
                anchors.centerIn: parent
                visible: window.emptyResult
                text: "没有找到符合搜索条件的用户"
                color: "#888888"
                font.family: VC.FontFamily_simsun
                font.pointSize: VC.FontPointSize_9
            }
        }
    }

    Component.onCompleted: searchField.field.forceActiveFocus()
}
