import QtQuick 2.15
import VPeerInfo 1.0
import "../utility"
import "../rs/VConstant.js" as VC
import "../rs/VFunction.js" as VF
import "../MainApp.js" as APP

// Sends a friendship request to a person, or a join request to a company
// or a project. States: 0 verification text, 1 remark name, 9 sent.
VWindow {
    id: window
    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property var mUser: typeof KOBUUser !== "undefined" ? KOBUUser : null
    property var mPeer: null
    property int mState: 0
    readonly property int peerType: mPeer ? mPeer.peerType : VPeerInfo.Common
    readonly property bool isJoin: peerType === VPeerInfo.Company || peerType === VPeerInfo.Project
    // "verification", "remark" or "finish".
    property string currentPage: "verification"
    readonly property string title: {
        if (peerType === VPeerInfo.Company)
            return "加入公司";
        if (peerType === VPeerInfo.Project)
            return "加入项目";
        return (mUser ? mUser.name : "") + " - 添加好友";
    }
    readonly property string finishText: {
        if (peerType === VPeerInfo.Company)
            return "你的加入公司请求已经发送成功，请等候公司管理员验证。";
        if (peerType === VPeerInfo.Project)
            return "你的加入项目请求已经发送成功，请等候项目管理员验证。";
        return "你的好友添加请求已经发送成功，正在等待对方确认。";
    }
    property alias verifyEdit: verifyEdit
    property alias remarkField: remarkField
    property alias nextButton: nextButton
    property alias closeButton: closeButton
    property alias finishLabel: finishLabel
    property alias nameLabel: nameLabel

    width: 480
    height: 360
    visible: true
    noBorder: true
    fixedSize: true
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "transparent"
    windowTitle: title

    function close() {
        APP.closeNewApply(mPeer);
        window.deleteWindow();
    }

    function _send(verifyInfo, remark) {
        if (mService && mService.sendApply(mPeer, verifyInfo, remark)) {
            currentPage = "finish";
            mState = 9;
            closeButton.forceActiveFocus();
        } else {
            // Nothing went out for this peer: no finish page.
            APP.showWarning(title, "该请求无法发送");
        }
    }

    function next() {
        if (!mUser || !mUser.isOnline) {
            APP.showWarning(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
            return;
        }
        if (isJoin) {
            _send(VF.trim(verifyEdit.text), "");
        } else if (mState === 0) {
            verifyEdit.text = VF.trim(verifyEdit.text);
            currentPage = "remark";
            mState = 1;
            remarkField.field.forceActiveFocus();
        } else if (mState === 1) {
            _send(verifyEdit.text, VF.trim(remarkField.text));
        }
    }

    function openPeer() {
        if (mPeer)
            APP.showPeerInfo(mPeer);
    }

    VWindowMainRectangle {
        anchors.fill: parent
    }

    VTitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        text: window.title
        color: "transparent"
        closeMouseArea.onClicked: window.close()
        minimizeMouseArea.onClicked: window.showMinimized()
    }

    FocusScope {
        id: body
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: titleBar.bottom
        anchors.bottom: parent.bottom
        focus: true
        Keys.onEscapePressed: window.close()

        Rectangle {
            anchors.fill: parent
            anchors.margins: 4
            color: "#F5F9FD"
        }

        // The peer asked.
        Column {
            id: leftBar
            x: 10
            y: 20
            width: 120
            spacing: 6
            VRoundImage {
                id: face
                anchors.horizontalCenter: parent.horizontalCenter
                width: 100
                height: 100
                source: window.mPeer ? (window.mPeer.faceImageCache
                                        ? window.mPeer.faceImageCache
                                        : window.mPeer.defaultFaceImage) : ""
                onStatusChanged: if (status === Image.Error && window.mPeer)
                                     source = window.mPeer.defaultFaceImage
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: window.openPeer()
                }
            }
            Text {
                id: nameLabel
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: window.mPeer ? window.mPeer.name : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: VC.FontFamily_simsun
                font.pointSize: VC.FontPointSize_9
                font.bold: true
                font.underline: nameArea.containsMouse
                MouseArea {
                    id: nameArea
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: window.openPeer()
                }
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: window.mPeer ? window.mPeer.account : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: VC.COLOR_TEXT_DISABLE
                font.family: VC.FontFamily_simsun
                font.pointSize: VC.FontPointSize_9
            }
        }

        Item {
            id: pages
            anchors.left: leftBar.right
            anchors.leftMargin: 20
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.top: parent.top
            anchors.topMargin: 20
            anchors.bottom: buttons.top
            anchors.bottomMargin: 10

            Item {
                id: verifyPage
                anchors.fill: parent
                visible: opacity > 0
                opacity: window.currentPage === "verification" ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 10 } }
                Text {
                    id: verifyHint
                    text: "请输入验证信息："
                    font.family: VC.FontFamily_simsun
                    font.pointSize: VC.FontPointSize_9
                }
                VTextArea {
                    id: verifyEdit
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: verifyHint.bottom
                    anchors.topMargin: 8
                    height: 80
                    textFormat: TextEdit.PlainText
                    maxLength: 30
                    text: "我是" + (window.mUser ? window.mUser.nick : "")
                }
            }

            Item {
                id: remarkPage
                anchors.fill: parent
                visible: opacity > 0
                opacity: window.currentPage === "remark" ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 10 } }
                Text {
                    id: remarkHint
                    text: "好友备注姓名："
                    font.family: VC.FontFamily_simsun
                    font.pointSize: VC.FontPointSize_9
                }
                VTextField {
                    id: remarkField
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: remarkHint.bottom
                    anchors.topMargin: 8
                    maximumLength: 20
                    placeholderText: "选填"
                    onInputAccept: window.next()
                }
            }

            Item {
                id: finishPage
                anchors.fill: parent
                visible: opacity > 0
                opacity: window.currentPage === "finish" ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 10 } }
                Text {
                    id: finishLabel
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: window.finishText
                    wrapMode: Text.WordWrap
                    font.family: VC.FontFamily_simsun
                    font.pointSize: VC.FontPointSize_9
                }
            }
        }

        Row {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 15
            spacing: 10
            VButton {
                id: nextButton
                visible: window.mState !== 9
                text: "下一步"
                isdefaultStyle: false
                onClicked: window.next()
            }
            VButton {
                id: closeButton
                text: window.mState === 0 ? "关闭" : window.mState === 1 ? "取消" : "完成"
                onClicked: window.close()
            }
        }
    }

    Component.onCompleted: nextButton.forceActiveFocus()
}
