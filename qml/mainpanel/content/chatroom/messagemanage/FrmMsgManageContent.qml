import QtQuick 2.15
import "../../../../rs/VConstant.js" as VC
import "VMessageManageRules.js" as RULES

// The four tabs of the history window, each list made when first shown.
Item {
    id: content
    property var mService: null
    property var mWindow: null
    property int currentIndex: 0
    property alias tabs: tabRepeater

    // The list of a tab, or null while it was never shown.
    function listAt(index) {
        var loader = tabRepeater.itemAt(index);
        return loader ? loader.item : null;
    }

    Row {
        id: tabBar
        height: 30
        spacing: 2
        Repeater {
            model: RULES.TABS
            Rectangle {
                width: 90
                height: 30
                color: index === content.currentIndex ? "white" : "#DCE9F7"
                Text {
                    anchors.centerIn: parent
                    text: modelData[0]
                    font.family: VC.FontFamily_simsun
                    font.pointSize: VC.FontPointSize_9
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: content.currentIndex = index
                }
            }
        }
    }

    Item {
        anchors.top: tabBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        Repeater {
            id: tabRepeater
            model: RULES.TABS
            Loader {
                id: loader
                anchors.fill: parent
                visible: index === content.currentIndex
                active: false
                onVisibleChanged: if (visible) active = true
                Component.onCompleted: if (visible) active = true
                sourceComponent: VPeerInfoList {
                    anchors.fill: parent
                    anchors.margins: 6
                    mService: content.mService
                    mWindow: content.mWindow
                    mCurrentClickedPeerType: modelData[1]
                }
                onLoaded: item.open(content.mWindow ? content.mWindow.init : false,
                                    content.mWindow ? content.mWindow.mPeerId : "")
            }
        }
    }
}
