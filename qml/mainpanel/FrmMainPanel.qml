import QtQuick 2.15
import "../rs/VConstant.js" as VC
import "../rs/VS.js" as VS

// The content area of the main window: the tab view, or the search page
// while a search is shown.
Item {
    id: panel
    property var mApp: KOBU
    property var mUser: KOBUUser
    property var mService: KOBUService
    property var mSearchView: null
    property alias content: contentLoader

    function showSearchView() {
        if (!mSearchView) {
            var view = VS.makeObject(VC.ClassName_FrmSearchView, panel);
            if (view) {
                view.anchors.fill = panel;
                view.visible = true;
                mSearchView = view;
            }
        } else {
            mSearchView.show();
        }
        contentLoader.visible = false;
    }

    function closeSearchView() {
        contentLoader.visible = true;
        if (mSearchView) {
            var view = mSearchView;
            mSearchView = null;
            view.destroy();
        }
    }

    function _searchShown() {
        return mSearchView !== null && mSearchView.visible;
    }
    function openSelectItem() {
        if (_searchShown())
            mSearchView.openSelectItem();
    }
    function selectNextItem() {
        if (_searchShown())
            mSearchView.selectNextItem();
    }
    function selectPriorItem() {
        if (_searchShown())
            mSearchView.selectPriorItem();
    }

    // Takes the focus on a click without starting a window drag.
    MouseArea {
        anchors.fill: parent
        onClicked: panel.forceActiveFocus()
    }

    Loader {
        id: contentLoader
        anchors.fill: parent
    }

    Component.onCompleted: {
        contentLoader.setSource(mApp && mApp.industry === VC.INDUSTRYCODE_XSHY
                                ? "FrmMainContent_XS.qml" : "FrmMainContent.qml",
                                { "mApp": mApp, "mUser": mUser, "mService": mService });
    }
}
