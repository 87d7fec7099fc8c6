import QtQuick 2.15
import QtQuick.Window 2.15
import "../../rs/VConstant.js" as VC
import "../../MainApp.js" as APP
import "search"
import "search/VSearchRules.js" as Rules
import "contact"
import "project"

// The matches of a quick search of the cached contacts, grouped by kind,
// laid over the main content.
Rectangle {
    id: view
    property var mService: KOBUService
    property var mUser: KOBUUser
    property var categories: []
    property int selectedCategory: -1
    property int selectedMatch: -1
    property var sourceWindow: null
    property alias emptyLabel: emptyLabel
    property alias list: list
    property alias contactMenu: contactMenu
    property alias projectMenu: projectMenu

    color: VC.COLOR_THEME_MAINPANELCONTENT

    function show() {
        visible = true;
    }

    function showResult(data) {
        emptyLabel.visible = false;
        categories = [];
        selectedCategory = -1;
        selectedMatch = -1;
        var found = Rules.categoriesOf(mService, data);
        categories = found;
        if (found.length === 0)
            emptyLabel.visible = true;
        else
            select(0, 0);
    }

    function sizes() {
        return categories.map(function (c) { return c.matches.length; });
    }

    function select(category, match) {
        selectedCategory = category;
        selectedMatch = match;
    }

    // The selected match; the first one when nothing is selected.
    function selectedItem() {
        if (categories.length === 0)
            return null;
        if (selectedCategory < 0 || selectedCategory >= categories.length)
            select(0, 0);
        var matches = categories[selectedCategory].matches;
        return selectedMatch >= 0 && selectedMatch < matches.length ? matches[selectedMatch] : null;
    }

    function _step(direction) {
        if (categories.length === 0)
            return;
        if (selectedCategory < 0) {
            select(0, 0);
            return;
        }
        var at = Rules.step(sizes(), selectedCategory, selectedMatch, direction);
        select(at.category, at.match);
    }
    function selectNextItem() { _step(1); }
    function selectPriorItem() { _step(-1); }

    function openSelectItem() {
        openMatch(selectedItem(), false);
    }

    // A double click opens a company's information; Enter its chat room.
    function openMatch(match, byDoubleClick) {
        if (!match || !match.peer)
            return;
        if (match.peerType === 3)
            APP.addProjectInfo(match.peer, 1);
        else if (match.peerType === 2 && byDoubleClick)
            APP.showCompanyInfo(match.peer);
        else
            APP.addChatRoom(match.peer.id, match.peerType);
    }

    function _indexOf(match) {
        for (var c = 0; c < categories.length; ++c) {
            var at = categories[c].matches.indexOf(match);
            if (at >= 0)
                return { "category": c, "match": at };
        }
        return null;
    }

    function showMenu(match) {
        var at = _indexOf(match);
        if (at)
            select(at.category, at.match);
        var type = match.peerType;
        if (type === 3)
            projectMenu.openFor(match.peer);
        else if (type === 0 || type === 1 || type === 2 || type === 4 || type === 5 || type === 7)
            contactMenu.openFor(type, match.peer, -1);
    }

    function _sourceEntries(source) {
        var out = [];
        var list = source[2];
        for (var i = 0; i < list.length; ++i) {
            var peer = list[i] ? Rules.peerOf(mService, source[0], list[i].Id) : null;
            if (peer)
                out.push({ "peer": peer, "peerType": source[0] });
        }
        return out;
    }

    function _window() {
        if (!sourceWindow) {
            var component = Qt.createComponent("search/FrmSourceWindow.qml");
            if (component.status !== Component.Ready) {
                console.log("err:" + component.errorString());
                return null;
            }
            sourceWindow = component.createObject(view);
        }
        return sourceWindow;
    }

    // The screen this view's window is on, in desktop coordinates: the
    // attached Screen follows the item's window to whichever screen it is on.
    function screenArea() {
        return { "x": Screen.virtualX, "y": Screen.virtualY, "width": Screen.width,
                 "height": Screen.height };
    }

    function showSource(button, source) {
        var entries = _sourceEntries(source);
        var window = _window();
        if (!window || entries.length === 0)
            return;
        var global = button.mapToGlobal(0, 0);
        var area = screenArea();
        var height = Math.min(entries.length * 30 + 28, 300);
        var place = Rules.sourcePlace({ "x": global.x, "y": global.y, "width": button.width,
                                        "height": button.height },
                                      { "width": window.width, "height": height }, area);
        window.showAt(place.x, place.y, entries);
    }

    function sourceExited() {
        if (sourceWindow)
            sourceWindow.startFade();
    }

    function openSource(source) {
        var entries = _sourceEntries(source);
        if (sourceWindow)
            sourceWindow.close();
        if (entries.length > 0)
            APP.addChatRoom(entries[0].peer.id, source[0]);
    }

    Connections {
        target: view.mService
        ignoreUnknownSignals: true
        function onSearchCacheContactsFinished(data) { view.showResult(data); }
    }

    VPeerInfoMenu {
        id: contactMenu
        mService: view.mService
        mUser: view.mUser
        mSearchMode: true
    }

    VProjectMenu {
        id: projectMenu
        mService: view.mService
        mUser: view.mUser
        mSearchMode: true
    }

    VSearchListView {
        id: list
        anchors.fill: parent
        view: view
        categories: view.categories
    }

    Text {
        id: emptyLabel
        visible: false
        anchors.horizontalCenter: parent.horizontalCenter
        y: 40
        width: parent.width - 20
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        text: "没有找到符合搜索条件的结果"
        color: VC.COLOR_SIGNTEXT_FONT
        font.family: VC.FontFamily_simsun
        font.pointSize: VC.FontPointSize_9
    }

    Component.onDestruction: {
        if (sourceWindow)
            sourceWindow.destroy();
    }
}
