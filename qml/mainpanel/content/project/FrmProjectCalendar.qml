import QtQuick 2.15
import QtWebEngine 1.10
import "../../../utility"
import "../../../utility/web"
import "../../../rs/VConstant.js" as VC
import "../../../MainApp.js" as APP

// The project calendar: the service's web page in a window; only http and
// https pages are loaded.
VWindow {
    id: window
    property string mUrl: ""
    readonly property bool allowed: /^https?:\/\/[^\/?#\s]+/i.test(mUrl)

    width: 900
    height: 620
    visible: true
    noBorder: true
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "transparent"
    windowTitle: "项目日历"

    VWindowMainRectangle {
        anchors.fill: parent
    }

    VTitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        text: "项目日历"
        color: "transparent"
        closeMouseArea.onClicked: APP.closeProjectCalendar()
        minimizeMouseArea.onClicked: window.showMinimized()
    }

    WebEngineView {
        anchors.top: titleBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 2
        profile: VPrivateWebProfile {}
        url: window.allowed ? window.mUrl : "about:blank"
        // A page may not lead the window away from the web.
        onNavigationRequested: {
            if (!/^(https?:|about:)/i.test(String(request.url)))
                request.action = WebEngineNavigationRequest.IgnoreRequest;
        }
    }
}
