import QtQuick 2.15

// Stands in for the delegate of the same name.
Item {
    readonly property string kind: "VMessageFile"
    readonly property string rowMode: mode
    readonly property var info: message_info
    height: 30
}
