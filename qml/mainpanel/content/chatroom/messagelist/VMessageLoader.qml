import QtQuick 2.15
import "VMessageRules.js" as Rules

// The message list's delegate: loads the component of the message's type
// and hands it the row (sender_info, message_info, mode) and the page.
Loader {
    id: loader
    property var messageInfo: null
    property var senderInfo: null
    property string mode: "left"
    property var page: null
    property int listWidth: 500
    property bool _complete: false

    width: listWidth

    function reload() {
        if (!messageInfo) {
            source = "";
            return;
        }
        setSource(Rules.componentFile(messageInfo.messageType), {
            "messageInfo": messageInfo, "senderInfo": senderInfo, "mode": mode, "page": page,
            "listWidth": listWidth
        });
    }

    onMessageInfoChanged: if (_complete) reload()
    onLoaded: {
        item.page = Qt.binding(function () { return loader.page; });
        item.listWidth = Qt.binding(function () { return loader.listWidth; });
        item.mode = Qt.binding(function () { return loader.mode; });
    }
    Component.onCompleted: {
        _complete = true;
        reload();
    }
}
