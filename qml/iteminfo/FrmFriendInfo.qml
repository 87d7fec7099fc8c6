import QtQuick 2.15
import VPeerInfo 1.0
import "../utility"
import "../rs/VConstant.js" as VC
import "../rs/VS.js" as VS
import "../MainApp.js" as APP
import "friendinfo/VFriendInfoRules.js" as RULES
import "userinfo/VUserInfoRules.js" as USER

// A person's information: his data, the chat or friend application, and a
// friend's remark.
VWindow {
    id: window
    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property var mUser: typeof KOBUUser !== "undefined" ? KOBUUser : null
    property var mApp: typeof KOBU !== "undefined" ? KOBU : null
    property string mPeerId: ""
    property int mPeerType: -1
    property var mPeer: mService && mPeerId.length > 0 ? mService.getPeerInfo(mPeerId) : null
    readonly property bool mIsFriend: mPeer !== null && mPeer.peerType === VPeerInfo.Friend
    readonly property bool mIsDovrelTeam: mService !== null && mPeerId.length > 0
                                          && mService.isDovrelTeam(mPeerId)
    readonly property var remark: RULES.parseRemark(mIsFriend ? mPeer.remarkInfo : "")
    readonly property int labelWidth: 70
    property alias chatButton: chatButton
    property alias addButton: addButton
    property alias remarkNameButton: remarkNameButton
    property alias remarkInfoButton: remarkInfoButton
    property alias fields: fields
    signal windowClosed()

    width: VC.DIALOG_GROUPWIDTH
    height: VC.DIALOG_GROUPHEIGHT
    visible: true
    noBorder: true
    fixedSize: true
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "transparent"
    windowTitle: (mPeer ? mPeer.name : "") + " 的信息"

    // How the window manager forgets the window as it goes.
    property var mForget: function () {
        if (mPeer)
            APP.closePeerInfo(mPeer);
        else if (mPeerId.length > 0)
            APP.removePeerInfo(mPeerId);
    }

    function close() {
        mForget();
        window.deleteWindow();
    }

    function dictionaryName(group, value) {
        var dictionary = mApp ? mApp.dictinary : null;
        return dictionary ? String(dictionary.getGroupName(group, value)) : "";
    }

    function roleText() {
        var dictionary = mApp ? mApp.dictinary : null;
        return USER.roleNames(mPeer ? mPeer.role : "",
                              USER.groupNames(dictionary ? dictionary.getGroup(VC.Dictionary_UserRole) : ""));
    }

    // The rows of the data block: [label, value].
    function fieldRows() {
        var p = mPeer;
        if (!p)
            return [];
        var rows = [["帐     号：", RULES.accountText(p, mIsDovrelTeam)],
                    ["昵     称：", mIsFriend ? p.nick : p.name]];
        if (mIsDovrelTeam)
            rows.push(["简      介：", "Kesto团队官方帐号"]);
        rows.push(["性     别：", USER.sexText(p.sex)]);
        rows.push(["角     色：", roleText()]);
        rows.push(["工作年限：", dictionaryName(VC.Dictionary_WorkLife, p.workingLife)]);
        rows.push(["联系电话：", p.phone]);
        rows.push(["电子邮箱：", p.email]);
        rows.push(["QQ：", p.qq]);
        if (mIsFriend)
            rows.push(["地     址：", p.address]);
        return rows;
    }

    // The lines of the remark information block that have a value.
    function remarkLines() {
        if (!mIsFriend)
            return [];
        var lines = [];
        if (String(mPeer.mobilePhone).length > 0)
            lines.push("手机：" + mPeer.mobilePhone);
        if (remark.Email.length > 0)
            lines.push("邮箱：" + remark.Email);
        if (remark.Remark.length > 0)
            lines.push(remark.Remark);
        return lines;
    }

    function startChat() {
        if (!mPeer)
            return;
        APP.addChatRoom(mPeer.id, mPeer.peerType);
        windowClosed();
        close();
    }

    function addFriend() {
        var peer = mPeer;
        if (!peer)
            return;
        if (!mService.isBlackContact(peer.id)) {
            APP.showNewApply(peer);
            return;
        }
        var box = APP.showQuestion("提示", "此联系人已在你的黑名单，添加好友将会从黑名单中将其删除，你确定要添加他为好友吗？");
        if (!box)
            return;
        box.clicked.connect(function (button) {
            if (button !== VC.MessageBoxButton_OK)
                return;
            if (window.mService.deleteBlackContact(peer, true)) {
                APP.removeBlackContact(peer.id, -1);
                APP.showNewApply(peer);
            } else {
                APP.showWarning(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
            }
        });
    }

    function openRemarkName() {
        if (!mIsFriend)
            return null;
        var point = remarkNameButton.mapToItem(null, 0, 0);
        return VS.makeObject(VC.ClassName_DlgRemarkName, null, {
            "mFriend": mPeer, "mService": mService, "mUser": mUser,
            "x": window.x + (window.width - 250) / 2, "y": window.y + point.y - 60 });
    }

    function openRemarkInfo() {
        if (!mIsFriend)
            return null;
        var dialog = VS.makeObject(VC.ClassName_DlgRemarkInfo, null, {
            "mFriend": mPeer, "mService": mService, "mUser": mUser });
        if (dialog) {
            dialog.x = window.x + (window.width - dialog.width) / 2;
            dialog.y = window.y + (window.height - dialog.height) / 2;
        }
        return dialog;
    }

    onVisibleChanged: if (visible && mPeer) mPeer.checkFaceImage()
    Component.onCompleted: if (visible && mPeer) mPeer.checkFaceImage()

    VWindowMainRectangle {
        anchors.fill: parent
    }

    Item {
        anchors.fill: parent
        focus: true
        Keys.onEscapePressed: window.close()
    }

    VTitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        text: window.windowTitle
        color: "transparent"
        closeMouseArea.onClicked: window.close()
        minimizeMouseArea.onClicked: window.showMinimized()
    }

    VRoundImage {
        id: face
        x: 24
        anchors.top: titleBar.bottom
        anchors.topMargin: 10
        width: 64
        height: 64
        source: window.mPeer ? (window.mPeer.faceImageCache || window.mPeer.defaultFaceImage) : ""
    }
    Column {
        anchors.left: face.right
        anchors.leftMargin: 14
        anchors.right: parent.right
        anchors.rightMargin: 24
        anchors.verticalCenter: face.verticalCenter
        spacing: 6
        Text {
            width: parent.width
            textFormat: Text.PlainText
            elide: Text.ElideRight
            text: window.mPeer ? window.mPeer.name : ""
            font.family: VC.FontFamily_simsun
            font.pointSize: 12
        }
        Text {
            id: signLine
            width: parent.width
            textFormat: Text.PlainText
            elide: Text.ElideRight
            text: window.mPeer ? window.mPeer.signText : ""
            color: "#EAF3FF"
            font.family: VC.FontFamily_simsun
            font.pointSize: VC.FontPointSize_9
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                onEntered: if (signLine.text.length > 0) utility.showToolTip(signLine.text)
                onExited: utility.hideToolTip()
            }
        }
    }

    Rectangle {
        id: body
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.top: face.bottom
        anchors.topMargin: 12
        anchors.bottom: buttons.top
        anchors.bottomMargin: 12
        color: "white"
        border.color: VC.COLOR_OBJECT_BORDER_2

        Flickable {
            anchors.fill: parent
            anchors.margins: 1
            clip: true
            contentHeight: column.height + 24
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: column
                x: 15
                y: 11
                width: parent.width - 30
                spacing: 6
                Repeater {
                    id: fields
                    model: window.fieldRows()
                    Row {
                        spacing: 10
                        VLabel { width: window.labelWidth; text: modelData[0] }
                        VLabel {
                            width: 300
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            text: modelData[1] === undefined || modelData[1] === null ? "" : String(modelData[1])
                        }
                    }
                }
                Row {
                    spacing: 10
                    visible: window.mIsFriend && !window.mIsDovrelTeam
                    VLabel { width: window.labelWidth; text: "备     注：" }
                    VLabel {
                        width: 200
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: window.mIsFriend && String(window.mPeer.alias).length > 0 ? window.mPeer.alias : "-"
                    }
                    VButton {
                        id: remarkNameButton
                        text: "修改备注"
                        onClicked: window.openRemarkName()
                    }
                }
                Item {
                    width: parent.width
                    height: 28
                    visible: window.mIsFriend && !window.mIsDovrelTeam
                    VLabel { anchors.verticalCenter: parent.verticalCenter; text: "备注信息" }
                    VButton {
                        id: remarkInfoButton
                        anchors.right: parent.right
                        text: "编辑"
                        onClicked: window.openRemarkInfo()
                    }
                }
                Repeater {
                    model: window.mIsDovrelTeam ? [] : window.remarkLines()
                    VLabel {
                        width: parent.width
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: modelData
                    }
                }
            }
        }
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        height: 28
        spacing: 10
        VButton {
            id: chatButton
            visible: window.mIsFriend
            text: "发起对话"
            onClicked: window.startChat()
        }
        VButton {
            id: addButton
            visible: !window.mIsFriend
            text: "加为好友"
            onClicked: window.addFriend()
        }
    }
}
