import QtQuick 2.15
import QtWebEngine 1.10

// The profile of the web views that load the service's pages with a token in
// their address: pages, cache and cookies stay in memory and go with it.
WebEngineProfile {
    offTheRecord: true
    httpCacheType: WebEngineProfile.MemoryHttpCache
    persistentCookiesPolicy: WebEngineProfile.NoPersistentCookies
}
