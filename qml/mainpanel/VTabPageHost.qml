import QtQuick 2.15
import "../rs/VS.js" as VS

// Holds one page of the main content tabs and slides it in when its tab
// becomes current.
Item {
    id: host
    property string className: ""
    property var page: null
    clip: true
    function slideIn() {
        if (!page)
            return;
        slide.stop();
        page.x = width;
        slide.start();
    }
    // Set by the tab once it has loaded this host.
    onClassNameChanged: {
        if (page || className.length === 0)
            return;
        var made = VS.makeObject(className, host);
        if (made) {
            made.width = Qt.binding(function () { return host.width; });
            made.height = Qt.binding(function () { return host.height; });
            page = made;
        }
    }
    NumberAnimation {
        id: slide
        target: host.page
        property: "x"
        to: 0
        duration: 200
        easing.type: Easing.InCubic
    }
}
