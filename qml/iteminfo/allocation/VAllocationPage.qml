import QtQuick 2.15
import QtWebEngine 1.10
import QtWebChannel 1.0
import "../../utility/web"

// The to-do page's web view. The page reaches one object, "content", whose
// openUrl(url) asks the window to open an address in the system browser.
WebEngineView {
    id: view
    signal openUrlRequested(string url)
    property alias content: content

    profile: VPrivateWebProfile {}
    webChannel: channel

    QtObject {
        id: content
        WebChannel.id: "content"
        function openUrl(url) {
            view.openUrlRequested(url === undefined || url === null ? "" : String(url));
        }
    }

    WebChannel {
        id: channel
        registeredObjects: [content]
    }

    // The page may not lead the view away from the web.
    onNavigationRequested: {
        if (!/^(https?:|about:)/i.test(String(request.url)))
            request.action = WebEngineNavigationRequest.IgnoreRequest;
    }
}
