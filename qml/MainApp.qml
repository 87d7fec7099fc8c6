import QtQuick 2.15
import QtQuick.Window 2.15

// Root of the front end: opens, tracks and closes the program's windows.
QtObject {
    id: mainApp
    Component.onCompleted: console.log("MainApp: loaded")
}
