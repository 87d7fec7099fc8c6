import QtQuick 2.15
import "../../../rs/VConstant.js" as VC
import "../../../MainApp.js" as APP

// The chat window's content: the left bar of open pages and the page area.
// One page shows at a time; the window keeps the page's width while the bar
// opens and closes (resizeWindow).
Item {
    id: host
    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property var mCurrentShowRoom: null
    property int mChatPageWidth: 720
    property bool mClosing: false
    property int mMaxShowIndex: 0
    property bool maximized: false
    property int animationDuration: 100
    property alias leftBar: leftBar
    property alias pageModel: pageModel
    property alias pageArea: pageArea
    property alias barList: barList
    // The window asks for its new width: the bar plus the page.
    signal resizeWindow(int width)
    signal closeWindow()
    signal callForAttention()

    function getRoomParent() {
        return pageArea;
    }

    function getGlobalChatRoomCount() {
        return pageModel.count;
    }

    function addChatPageToWindow(page) {
        activeChatPageChanged(page);
        for (var i = pageModel.count - 1; i >= 0; --i) {
            if (!pageModel.get(i).obj_item)
                pageModel.remove(i);
        }
        pageModel.append({ "obj_item": page });
        if (page.windowPage === VC.WINDOWPAGE_CHATROOM) {
            page.newMessage.connect(host.callForAttention);
            page.nullRoom.connect(function () { host.closePage(page); });
            page.closeSelf.connect(function () { host.closeCurrent(); });
        }
        barList.positionViewAtEnd();
        _updateBar();
    }

    function activeChatPageChanged(page) {
        if (!page || page === mCurrentShowRoom)
            return;
        mMaxShowIndex += 1;
        page.mShowIndex = mMaxShowIndex;
        page.visible = true;
        if (page.windowPage === VC.WINDOWPAGE_CHATROOM && page.mRoom) {
            if (mService)
                mService.setChatRoomAllMessageRead(page.mRoom);
            page.mRoom.isActiveChatPage = true;
            if (page.timer)
                page.timer.restart();
        }
        var before = mCurrentShowRoom;
        if (before) {
            before.visible = false;
            if (before.windowPage === VC.WINDOWPAGE_CHATROOM && before.mRoom)
                before.mRoom.isActiveChatPage = false;
        }
        mCurrentShowRoom = page;
    }

    function _indexOf(page) {
        for (var i = 0; i < pageModel.count; ++i) {
            if (pageModel.get(i).obj_item === page)
                return i;
        }
        return -1;
    }

    function closeOne(page, index) {
        if (index >= 0 && index < pageModel.count)
            pageModel.remove(index);
        if (page === mCurrentShowRoom)
            mCurrentShowRoom = null;
        _updateBar();
        if (!page)
            return;
        if (page.windowPage === VC.WINDOWPAGE_CHATROOM)
            APP.removeChatRoomView(page.mPeerType, page.mPeerId);
        else
            APP.removeProjectInfo(page.mPeerType, page.mPeerId);
    }

    function closePage(page) {
        closeOne(page, _indexOf(page));
    }

    // Escape and a page's close: the last page takes the window with it.
    function closeCurrent() {
        if (pageModel.count <= 1) {
            closeWindow();
            return;
        }
        closePage(mCurrentShowRoom);
    }

    function closeAllPages() {
        mClosing = true;
        while (pageModel.count > 0)
            closeOne(pageModel.get(0).obj_item, 0);
        pageModel.clear();
        mCurrentShowRoom = null;
        _updateBar();
        mClosing = false;
    }

    function setDefaultBarWidth(width) {
        if (width < leftBar.mMinWidth || width > leftBar.mMaxWidth)
            return false;
        leftBar.mDefaultWidth = width;
        if (mService)
            mService.setValue("chatWindowLeftBarWidth", width);
        if (leftBar.bIsOpen && !maximized)
            leftBar.width = width;
        return true;
    }

    function _updateBar() {
        var open = pageModel.count >= 2;
        for (var i = 0; i < pageModel.count; ++i) {
            var page = pageModel.get(i).obj_item;
            if (page && page.mSinglePage !== undefined)
                page.mSinglePage = !open;
        }
        leftBar.bIsOpen = open;
        var target = open ? (maximized ? leftBar.mMaxWidth : leftBar.mDefaultWidth) : 0;
        barAnimation.stop();
        if (mClosing || maximized || animationDuration <= 0) {
            leftBar.width = target;
        } else {
            barAnimation.to = target;
            barAnimation.start();
        }
    }

    Component.onCompleted: {
        if (mService) {
            mChatPageWidth = parseInt(mService.value("chatPageWidth", 720), 10) || 720;
            var bar = parseInt(mService.value("chatWindowLeftBarWidth", 175), 10) || 175;
            if (bar >= leftBar.mMinWidth && bar <= leftBar.mMaxWidth)
                leftBar.mDefaultWidth = bar;
        }
    }

    NumberAnimation {
        id: barAnimation
        target: leftBar
        property: "width"
        duration: host.animationDuration
    }

    Rectangle {
        id: leftBar
        property bool bIsOpen: false
        property int mMaxWidth: 200
        property int mMinWidth: 70
        property int mDefaultWidth: 175
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        width: 0
        clip: true
        color: "#3b8fd9"
        onWidthChanged: {
            if (!host.maximized)
                host.resizeWindow(width + host.mChatPageWidth);
        }

        ListView {
            id: barList
            anchors.fill: parent
            model: ListModel { id: pageModel }
            delegate: VChatBarRow {
                width: barList.width
                page: obj_item
                current: obj_item === host.mCurrentShowRoom
                onActivated: host.activeChatPageChanged(obj_item)
                onCloseClicked: host.closeOne(obj_item, index)
            }
        }

        MouseArea {
            id: handle
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.right: parent.right
            width: 2
            cursorShape: Qt.SizeHorCursor
            property real pressX: 0
            onPressed: pressX = mouse.x
            onPositionChanged: {
                if (pressed)
                    host.setDefaultBarWidth(Math.round(leftBar.width + mouse.x - pressX));
            }
        }
    }

    Item {
        id: pageArea
        objectName: "ChatWindowContainer"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: leftBar.right
        anchors.right: parent.right
        function getGlobalChatRoomCount() {
            return pageModel.count;
        }
        onChildrenChanged: {
            for (var i = 0; i < children.length; ++i) {
                if (children[i].windowPage !== undefined)
                    children[i].anchors.fill = pageArea;
            }
        }
    }

    Keys.onEscapePressed: host.closeCurrent()
}
