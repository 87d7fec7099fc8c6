import QtQuick 2.15
import "../MainApp.js" as APP
import "../rs/VConstant.js" as VC
import "../rs/VFunction.js" as VF
import "head"
import "../utility"

// The head of the main window: picture, name, signature, tool row, search box.
Item {
    id: head
    property var mUser: KOBUUser
    property var mService: KOBUService
    property var mMainWindow: null
    property alias toolbar: toolbar
    property alias signatureField: signatureField
    property bool editing: false

    height: picture.height + searchBox.height + 30

    function beginEdit() {
        signatureField.text = mUser ? mUser.signText : "";
        editing = true;
        signatureField.selectAll();
        signatureField.forceActiveFocus();
    }

    // A changed signature is saved when online and free of emoji.
    function endEdit() {
        if (!editing)
            return;
        editing = false;
        var text = signatureField.text;
        if (!mUser || text === mUser.signText)
            return;
        if (!mUser.isOnline) {
            APP.showWarning(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
            return;
        }
        if (!VF.checkString(text)) {
            APP.showWarning("", "用户签名目前不支持系统表情");
            return;
        }
        mUser.signText = text;
        mService.saveUserInfo();
    }

    Rectangle {
        id: picture
        x: 10
        y: 12
        width: 68
        height: 68
        radius: utility.openglEnabled ? width / 2 : 0
        color: "transparent"
        border.width: pictureArea.containsMouse ? 2 : 1
        border.color: pictureArea.containsMouse ? VC.COLOR_FACEIMG : "grey"
        clip: true
        VRoundImage {
            anchors.fill: parent
            anchors.margins: parent.border.width
            image.cache: false
            fillMode: Image.PreserveAspectCrop
            source: VF.getPictureUrl(head.mUser ? head.mUser.faceImageCache : "")
        }
        MouseArea {
            id: pictureArea
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: APP.showUserWindow()
        }
    }

    Text {
        id: name
        anchors.left: picture.right
        anchors.leftMargin: 10
        y: picture.y
        width: Math.min(implicitWidth, head.width - x - 10)
        text: head.mUser ? head.mUser.name : ""
        textFormat: Text.PlainText
        color: "white"
        font.bold: true
        font.pointSize: 12
        font.family: VC.FontFamily_simsun
        font.underline: nameArea.containsMouse
        elide: Text.ElideRight
        MouseArea {
            id: nameArea
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: APP.showUserWindow()
        }
    }

    Rectangle {
        id: signature
        anchors.left: name.left
        anchors.top: name.bottom
        anchors.topMargin: 4
        width: head.width - x - 10
        height: 20
        color: head.editing ? "white" : "transparent"
        border.width: signatureArea.containsMouse || head.editing ? 1 : 0
        border.color: VC.COLOR_OBJECT_BORDER

        Text {
            anchors.fill: parent
            anchors.leftMargin: 3
            visible: !head.editing
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            color: "white"
            font.family: VC.FontFamily_simsun
            font.pointSize: VC.FontPointSize_9
            text: head.mUser && head.mUser.signText.length > 0 ? head.mUser.signText : "编辑个性签名"
            textFormat: Text.PlainText
        }
        MouseArea {
            id: signatureArea
            anchors.fill: parent
            visible: !head.editing
            hoverEnabled: true
            onEntered: {
                if (head.mUser && head.mUser.signText.length > 0)
                    utility.showPlainToolTip(head.mUser.signText);
            }
            onExited: utility.hideToolTip()
            onClicked: head.beginEdit()
        }
        TextInput {
            id: signatureField
            anchors.fill: parent
            anchors.leftMargin: 3
            visible: head.editing
            verticalAlignment: TextInput.AlignVCenter
            clip: true
            selectByMouse: true
            maximumLength: VC.MAX_LENGTH_SIGNATURE
            validator: RegExpValidator { regExp: /[^\\';]*/ }
            font.family: VC.FontFamily_simsun
            font.pointSize: VC.FontPointSize_9
            onEditingFinished: head.endEdit()
            onActiveFocusChanged: {
                if (!activeFocus)
                    head.endEdit();
            }
        }
    }

    VHeadToolbar {
        id: toolbar
        anchors.left: name.left
        anchors.right: parent.right
        anchors.top: signature.bottom
        anchors.topMargin: 6
    }

    // Search box: shows the search page while it holds text.
    VHeadSearchEdit {
        id: searchBox
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 6
        mService: head.mService
        frmMain: head.mMainWindow
    }
}
