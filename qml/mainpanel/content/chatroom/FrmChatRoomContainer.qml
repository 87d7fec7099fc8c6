import QtQuick 2.15
import QtQuick.Window 2.15
import "../../../utility"
import "../../../rs/VConstant.js" as VC
import "../../../rs/VFunction.js" as VF
import "../../../MainApp.js" as APP
import "VChatRoomRules.js" as Rules

// The one window of the open chat, project and company pages.
VWindow {
    id: window
    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property var mApp: typeof KOBU !== "undefined" ? KOBU : null
    property int mVisibility: Window.Windowed
    readonly property alias mCurrentShowRoom: host.mCurrentShowRoom
    readonly property alias mChatPageWidth: host.mChatPageWidth
    readonly property alias mClosing: host.mClosing
    readonly property alias mMaxShowIndex: host.mMaxShowIndex
    property alias host: host
    property bool _maximizedBeforeShot: false

    width: host.leftBar.width + host.mChatPageWidth
    height: 600
    minimumHeight: 600
    minimumWidth: host.leftBar.width + 720
    visible: false
    noBorder: true
    flags: Qt.Window | Qt.FramelessWindowHint
    borderColor: "#C9C9C9"
    // Desktop composition is off on Linux: the background stays opaque.
    color: dwmEnabled ? "transparent" : "#eee"
    windowTitle: _title()
    windowIcon: _icon()
    moveAreaDoubleClick: function (mouse) {
        if (visibility === Window.Maximized)
            showNormal();
        else
            showMaximized();
    }

    function _title() {
        var page = host.mCurrentShowRoom;
        if (!page)
            return Qt.application.name;
        if (page.windowPage === VC.WINDOWPAGE_CHATROOM)
            return page.nickName ? page.nickName.text : "";
        if (page.windowPage === VC.WINDOWPAGE_PROJECT)
            return Rules.pageProject(page) ? Rules.pageProject(page).name : "";
        return page.mCompanyInfo ? page.mCompanyInfo.name : "";
    }

    function _icon() {
        var user = typeof KOBUUser !== "undefined" && KOBUUser ? KOBUUser.id : "";
        var picture = Rules.pagePicture(host.mCurrentShowRoom, user);
        return picture ? VF.getPictureUrl(picture) : "qrc:/resources/images/tolvaneicon.png";
    }

    function getRoomParent() { return host.getRoomParent(); }
    function addChatPageToWindow(page) {
        host.addChatPageToWindow(page);
        if (page.windowPage === VC.WINDOWPAGE_CHATROOM)
            page.hideChatRoom.connect(window.takeScreenShot);
    }
    function activeChatPageChanged(page) { host.activeChatPageChanged(page); }
    function closeChatRoom(page) { host.closePage(page); }
    function getChatContentX() {
        return x + (host.pageModel.count > 1 ? host.leftBar.width : 0);
    }
    function getChatContentY() { return y; }

    // The close button and the last page: every page goes, then the window.
    function closeAllChatRoom() {
        if (host.mClosing)
            return;
        mVisibility = Window.Windowed;
        showNormal();
        hide();
        host.closeAllPages();
        close();
    }
    function closeAll() {}

    function takeScreenShot() {
        _maximizedBeforeShot = visibility === Window.Maximized;
        hide();
        if (mService && typeof mService.screenShot === "function")
            mService.screenShot();
    }

    function _shotFinished(filePath) {
        if (_maximizedBeforeShot)
            showMaximized();
        else
            show();
        var page = host.mCurrentShowRoom;
        if (filePath && filePath.length > 0 && page && page.windowPage === VC.WINDOWPAGE_CHATROOM)
            page.inputBox_showImage(VF.encodeLocalFile(filePath));
    }

    Connections {
        target: window.mService
        ignoreUnknownSignals: true
        function onFinishPixmap(filePath) { window._shotFinished(filePath); }
    }

    VWindowMainRectangle {
        anchors.fill: parent
    }

    Row {
        id: titleButtons
        z: 2
        anchors.top: parent.top
        anchors.right: parent.right
        VTitleButtons {
            // White pictures would vanish on the page's white header.
            imageInversion: true
            maximizeIconVisible: true
            windowMaxmize: window.visibility === Window.Maximized
            minimizeMouseArea.onClicked: {
                window.mVisibility = window.visibility;
                window.showMinimized();
            }
            maximizeMouseArea.onClicked: window.moveAreaDoubleClick(null)
            closeMouseArea.onClicked: window.closeAllChatRoom()
        }
    }

    VChatPageHost {
        id: host
        anchors.fill: parent
        anchors.margins: 1
        focus: true
        maximized: window.visibility === Window.Maximized
        onResizeWindow: window.width = width
        onCloseWindow: window.closeAllChatRoom()
        onCallForAttention: window.alert(0)
    }
}
