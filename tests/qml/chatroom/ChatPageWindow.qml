import QtQuick 2.15
import "qrc:/qml/utility"
import "qrc:/qml/mainpanel/content/chatroom" as Chat

// The tests' chat window, made and deleted as the window manager does it:
// pages are made in its page area, and each goes through the window (its
// teardown first), the window itself after its pages.
VWindow {
    id: window
    property alias host: host
    // The service of the window's content; the pages have their own.
    property var mService: null
    // The width the content asked the window for.
    property int windowWidth: 0
    property var _pages: []

    width: 900
    height: 600
    noBorder: true
    visible: true

    Chat.VChatPageHost {
        id: host
        anchors.fill: parent
        mService: window.mService
        animationDuration: 1
        onResizeWindow: window.windowWidth = width
    }

    function makePage(component, properties) {
        var page = component.createObject(host.getRoomParent(), properties || {});
        if (page)
            _pages.push(page);
        return page;
    }

    function removePage(page) {
        var at = _pages.indexOf(page);
        if (at < 0)
            return;
        _pages.splice(at, 1);
        if (page) {
            page.teardown();
            deletePage(page);
        }
    }

    // Hidden first, as the window is when its close button ends it.
    function deleteAll() {
        hide();
        while (_pages.length > 0)
            removePage(_pages[0]);
        deleteWindow();
    }
}
