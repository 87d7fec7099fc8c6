import QtQuick 2.15
import QtQuick.Window 2.15
import VWindow 1.0
import "../../CloudApp.js" as CLOUD
import "../filelist/VCloudFileRules.js" as Rules
import "../../../utility"

// The tool bar's "新建" pop-up: a folder, then one entry per new-file type the system
// offers. The content sets mOnChosen (-1 for a folder, else the new-file type); the pop-up
// closes on a choice and 10 ms after the mouse has left it.
VWindow {
    id: popup
    property var mCloudSystem: VCLOUDSYS
    property real mItemX: 0
    property real mItemY: 0
    property var mOnChosen: null
    property int mLeaveInterval: 10
    property var mEntries: [{ "text": "文件夹", "type": -1 }].concat(
                               Rules.newFileEntries(mCloudSystem && mCloudSystem.getShellNew
                                                    ? mCloudSystem.getShellNew() : ""))
    property alias entryList: entryList
    property bool hovered: false

    x: mItemX
    y: mItemY
    width: 220
    height: entryList.count * 28 + 8
    noBorder: true
    fixedSize: true
    topHint: true
    noNotifyIcon: true
    centered: false
    windowGlow: false
    color: "transparent"
    visible: true

    function choose(type) {
        var chosen = mOnChosen;
        CLOUD.closeNewItem();
        if (typeof chosen === "function")
            chosen(type);
    }

    onHoveredChanged: {
        if (hovered)
            leaveTimer.stop();
        else
            leaveTimer.restart();
    }

    Timer {
        id: leaveTimer
        interval: popup.mLeaveInterval
        onTriggered: CLOUD.closeNewItem()
    }

    Rectangle {
        anchors.fill: parent
        color: "#FFFFFF"
        border.color: "#19578B"

        ListView {
            id: entryList
            x: 4
            y: 4
            width: parent.width - 8
            height: parent.height - 8
            interactive: false
            model: popup.mEntries
            delegate: Rectangle {
                width: entryList.width
                height: 28
                color: entryArea.containsMouse ? "#E5F3FF" : "transparent"
                Text {
                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 20
                    text: modelData.text
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 12
                }
                MouseArea {
                    id: entryArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onContainsMouseChanged: popup.hovered = containsMouse
                    onClicked: popup.choose(modelData.type)
                }
            }
        }
    }
}
