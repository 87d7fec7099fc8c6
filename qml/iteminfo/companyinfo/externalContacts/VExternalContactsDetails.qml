import QtQuick 2.15
import "../../../utility"
import "../../../rs/VConstant.js" as VC
import "../../../rs/VFunction.js" as VF
import "../../../MainApp.js" as APP

// Details of one external contact; the user can ask for the contact's
// friendship or chat with a contact that has an account.
VWindow {
    id: dialog
    property var mService: KOBUService
    property var mCompany: null
    property var mContact: null
    readonly property var mPeer: mContact && mContact.peer ? mContact.peer : null
    readonly property bool mIsFriend: mPeer !== null && mPeer.peerType === 1
    property alias addButton: addButton
    property alias chatButton: chatButton

    width: 480
    height: 560
    visible: true
    noBorder: true
    fixedSize: true
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "transparent"
    windowTitle: "外部联系人" + (mPeer ? " - " + mPeer.name + "的信息" : "")

    function reset(company, contact) {
        mCompany = company;
        mContact = contact;
    }

    function closeDialog() {
        if (APP.mMainApp && APP.mMainApp.mExternalContactsDlg === dialog)
            APP.mMainApp.closeDlgExternalContactsDetails();
        else
            dialog.deleteWindow();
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
            if (dialog.mService.deleteBlackContact(peer, true)) {
                APP.removeBlackContact(peer.id, -1);
                APP.showNewApply(peer);
            } else {
                APP.showWarning(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
            }
        });
    }

    function chat() {
        if (!mPeer)
            return;
        APP.addChatRoom(mPeer.id, mPeer.peerType);
        closeDialog();
    }

    Connections {
        target: dialog.mCompany
        ignoreUnknownSignals: true
        function onContactReduce(index, id) {
            if (dialog.mContact && String(id) === dialog.mContact.id)
                dialog.closeDialog();
        }
    }

    Rectangle {
        anchors.fill: parent
        color: VC.COLOR_THEME_CONTENT
        radius: VC.Rectangle_Radius
    }

    Rectangle {
        id: head
        anchors.left: parent.left
        anchors.right: parent.right
        height: 140
        color: VC.COLOR_THEME_TITLE
        VTitleBar {
            id: titleBar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            text: dialog.windowTitle
            minimizeIconVisible: false
            closeMouseArea.onClicked: dialog.closeDialog()
        }
        VRoundImage {
            id: face
            x: 20
            y: 50
            width: 64
            height: 64
            source: dialog.mPeer ? VF.getPictureUrl(dialog.mPeer.faceImageCache
                                                    ? dialog.mPeer.faceImageCache
                                                    : dialog.mPeer.defaultFaceImage)
                                 : "qrc:/resources/images/friend.png"
        }
        Text {
            id: name
            anchors.left: face.right
            anchors.leftMargin: 12
            y: 56
            textFormat: Text.PlainText
            text: dialog.mPeer ? dialog.mPeer.name : (dialog.mContact ? dialog.mContact.name : "")
            color: "white"
            font.bold: true
            font.pointSize: 12
        }
        Text {
            id: sign
            anchors.left: name.left
            anchors.top: name.bottom
            anchors.topMargin: 6
            width: Math.min(implicitWidth, 300)
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: dialog.mPeer ? dialog.mPeer.signText : ""
            color: "white"
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                onEntered: {
                    if (sign.truncated)
                        utility.showPlainToolTip(sign.text);
                }
                onExited: utility.hideToolTip()
            }
        }
    }

    VContent {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: head.bottom
        anchors.bottom: parent.bottom
        focus: true
        Keys.onEscapePressed: dialog.closeDialog()

        Row {
            id: buttons
            x: 20
            y: 12
            spacing: 10
            visible: dialog.mPeer !== null
            VButton {
                id: addButton
                text: "加为好友"
                visible: !dialog.mIsFriend
                onClicked: dialog.addFriend()
            }
            VButton {
                id: chatButton
                text: "发起对话"
                visible: dialog.mIsFriend
                focus: dialog.mIsFriend
                onClicked: dialog.chat()
            }
        }

        Grid {
            x: 20
            anchors.top: buttons.bottom
            anchors.topMargin: 16
            columns: 1
            rowSpacing: 10
            columnSpacing: 8
            Repeater {
                model: dialog.mContact ? [["姓     名：", dialog.mContact.name],
                                          ["手     机：", dialog.mContact.mobilePhone],
                                          ["固定电话：", dialog.mContact.phone],
                                          ["公     司：", dialog.mContact.companyName],
                                          ["职     位：", dialog.mContact.position],
                                          ["地     址：", dialog.mContact.address],
                                          ["备     注：", dialog.mContact.mem]] : []
                delegate: Component {
                    Row {
                        spacing: 8
                        VLabel { width: 80; text: modelData[0]; color: VC.COLOR_SIGNTEXT_FONT }
                        VLabel {
                            width: 340
                            wrapMode: Text.Wrap
                            textFormat: Text.PlainText
                            text: modelData[1]
                        }
                    }
                }
            }
        }
    }
}
