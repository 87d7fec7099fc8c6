import QtQuick 2.15
import "../utility"
import "../rs/VInputRule.js" as Rule
import "../MainApp.js" as APP

// The company's to-do list: the service's page in a small window. The page
// reaches the window through the object "content" of its web channel.
VWindow {
    id: window
    property string mUrl: ""
    property var mUtility: typeof utility !== "undefined" ? utility : null
    readonly property bool allowed: Rule.isWebUrl(mUrl)
    property alias pageLoader: pageLoader
    property alias progressBar: progressBar

    width: 350
    height: 449
    noBorder: true
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "transparent"
    windowTitle: "待办事项"

    // The page's openUrl: only web addresses go to the system browser.
    function openUrl(url) {
        var text = url === undefined || url === null ? "" : String(url);
        if (!Rule.isWebUrl(text) || !mUtility) {
            console.log("openUrl: refused");
            return false;
        }
        return mUtility.openUrl(text) === true;
    }

    VWindowMainRectangle {
        anchors.fill: parent
    }

    VTitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        text: "待办事项"
        color: "transparent"
        // Kept by the main window until sign-out: closing only hides it.
        closeMouseArea.onClicked: window.hide()
        minimizeMouseArea.onClicked: window.showMinimized()
    }

    Item {
        id: pageArea
        anchors.top: titleBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 2

        VLoading {
            objectName: "allocationLoading"
            anchors.fill: parent
            visible: !window.allowed
        }

        // The one place the web view is made: only once there is an address.
        Loader {
            id: pageLoader
            anchors.fill: parent
            active: window.allowed
            source: "allocation/VAllocationPage.qml"
            onLoaded: item.openUrlRequested.connect(window.openUrl)
        }
        Binding {
            target: pageLoader.item
            when: pageLoader.status === Loader.Ready
            property: "url"
            value: window.mUrl
        }

        Rectangle {
            id: progressBar
            objectName: "allocationProgress"
            property int progress: pageLoader.item ? pageLoader.item.loadProgress : 0
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            height: 3
            width: parent.width * (progress > 100 ? 0 : progress) / 100
            visible: pageLoader.item !== null && pageLoader.item.loading
            color: "#80c342"
            opacity: 0.5
        }
    }
}
