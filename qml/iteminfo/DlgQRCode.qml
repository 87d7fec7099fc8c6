import QtQuick 2.15
import "../utility"
import "../rs/VConstant.js" as VC
import "../rs/VFunction.js" as VF
import "../MainApp.js" as APP

// The QR card of the user (type 1), a company (type 3) or the user's space
// (type 4): a key from the server, its address drawn as a QR picture.
VWindow {
    id: dialog
    property var mUser: KOBUUser
    property var mService: KOBUService
    property var mApp: KOBU
    property string mTitle: "我的名片"
    property int type: 1
    property string mId: ""
    property real mParentWindowX: 0
    property real mParentWindowY: 0
    property real mParentWindowWidth: 0
    property real mParentWindowHeight: 0
    property string qrText: ""
    property string imagePath: ""
    property bool loading: false
    property bool failed: false
    property var _alive: ({ "alive": true })
    property alias image: image
    property alias retryButton: retryButton
    property alias titleBar: titleBar
    readonly property int imageSize: 512
    readonly property string failureText: "获取二维码失败,可能是网络故障,请检测网络后再次尝试"

    width: 300
    height: 360
    visible: true
    noBorder: true
    fixedSize: true
    flags: Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    color: "transparent"

    function closeDialog() {
        // The main window keeps one card; it forgets it as it closes it.
        if (APP.mMainApp && APP.mMainApp.mQRCode === dialog)
            APP.closeQRCode();
        else
            dialog.deleteWindow();
    }

    function _serviceUrl(name) {
        var urls = mApp ? mApp.serviceUrl : null;
        var value = urls ? urls[name] : undefined;
        return value === undefined || value === null ? "" : String(value);
    }

    // The picture goes to ".qrimage" in the user's local cache, named after
    // the id of the card it was drawn for.
    function _draw(text, id) {
        qrText = text;
        var folder = mUser && mUser.localCachePath ? String(mUser.localCachePath()) : "";
        var path = folder.length > 0 && id.length > 0
                ? mService.getQRImg(text, folder + "/.qrimage/" + id + ".png", imageSize) : "";
        imagePath = path ? String(path) : "";
        failed = imagePath.length === 0;
        image.source = "";
        image.source = failed ? "" : VF.encodeLocalFile(imagePath);
    }

    // Every load starts a new card: an answer for an older one is dropped,
    // whatever the card's type, and a card is drawn with the type and id it
    // was asked with.
    function load() {
        failed = false;
        loading = false;
        var ticket = ++_ticket;
        var cardType = type;
        var id = mId;
        if (cardType === 4) {
            _draw(_serviceUrl("spaceAppDesigner") + "?spaceId=" + id, id);
            return;
        }
        loading = true;
        var alive = _alive;
        mService.getQRCode(cardType, id, function (code, text) {
            if (!alive.alive || ticket !== dialog._ticket)
                return;
            dialog.loading = false;
            if (code !== 0) {
                dialog.failed = true;
                APP.showWarning(dialog.mTitle, dialog.failureText);
                return;
            }
            dialog._draw(dialog._serviceUrl("tolvaneAppDownloadUrl") + "?key=" + text, id);
        });
    }

    // Type and id set one after the other (a reused dialog) load once, with both.
    function _reload() {
        if (_completed)
            Qt.callLater(dialog.load);
    }
    onTypeChanged: _reload()
    onMIdChanged: _reload()
    property bool _completed: false
    property int _ticket: 0
    centered: mParentWindowWidth <= 0
    Component.onCompleted: {
        if (mParentWindowWidth > 0) {
            x = mParentWindowX + (mParentWindowWidth - width) / 2;
            y = mParentWindowY + (mParentWindowHeight - height) / 2;
        }
        _completed = true;
        load();
    }
    Component.onDestruction: _alive.alive = false

    Rectangle {
        anchors.fill: parent
        color: VC.COLOR_THEME_CONTENT
        radius: VC.Rectangle_Radius
    }

    VTitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        text: dialog.mTitle
        minimizeIconVisible: false
        closeMouseArea.onClicked: dialog.closeDialog()
    }

    VContent {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: titleBar.bottom
        anchors.bottom: parent.bottom
        focus: true
        Keys.onEscapePressed: dialog.closeDialog()

        Rectangle {
            id: frame
            anchors.horizontalCenter: parent.horizontalCenter
            y: 20
            width: 240
            height: 240
            color: "white"
            border.width: 1
            border.color: VC.COLOR_OBJECT_BORDER

            Image {
                id: image
                objectName: "qrImage"
                anchors.fill: parent
                anchors.margins: 8
                cache: false
                smooth: false
                fillMode: Image.PreserveAspectFit
                visible: !dialog.failed
            }

            VLabel {
                anchors.centerIn: parent
                visible: dialog.loading
                text: "正在获取二维码..."
            }
        }

        VLabel {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: frame.bottom
            anchors.topMargin: 10
            visible: !dialog.failed && !dialog.loading
            text: dialog.type === 4 ? "扫一扫，查看空间" : "扫一扫，加我为好友"
        }

        VButton {
            id: retryButton
            objectName: "qrRetryButton"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: frame.bottom
            anchors.topMargin: 10
            visible: dialog.failed && !dialog.loading
            text: "获取二维码"
            onClicked: dialog.load()
        }
    }
}
