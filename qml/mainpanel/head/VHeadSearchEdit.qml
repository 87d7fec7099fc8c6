import QtQuick 2.15
import "../../utility"

// The search field of the head: opens the search view on the first typed
// character and searches the cached contacts on every change.
VSearchEdit {
    id: edit
    property var mService: KOBUService
    // The main window (showSearchView, closeSearchView and the selection moves).
    property var frmMain: null
    property bool viewOpen: false

    placeholderText: "搜索:联系人、项目、群"

    onEditChanged: {
        if (!frmMain)
            return;
        if (text.length > 0) {
            if (!viewOpen) {
                viewOpen = true;
                frmMain.showSearchView();
            }
            if (mService && typeof mService.searchCacheContacts === "function")
                mService.searchCacheContacts(text);
        } else if (viewOpen) {
            viewOpen = false;
            frmMain.closeSearchView();
        } else {
            viewOpen = true;
            frmMain.showSearchView();
        }
    }
    onKeyPressed: {
        if (!frmMain)
            return;
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
            frmMain.openSelectItem();
        else if (event.key === Qt.Key_Down)
            frmMain.selectNextItem();
        else if (event.key === Qt.Key_Up)
            frmMain.selectPriorItem();
    }
}
