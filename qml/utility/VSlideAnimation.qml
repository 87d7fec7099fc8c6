import QtQuick 2.15

// Slides a tab page in from the right: x from the page width to 0.
NumberAnimation {
    id: slide
    property var page: null
    target: page
    property: "x"
    to: 0
    duration: 200
    easing.type: Easing.InCubic
    onStopped: if (page) page.x = 0

    function slideIn(item, width) {
        stop();
        page = item;
        item.x = width;
        start();
    }
}
